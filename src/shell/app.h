// The program as a whole: what main() runs once the terminal is installed.
#pragma once

// Runs Fairlog on the installed terminal: start-up, then the menu loop. Ends the
// process through the terminal; never returns.
[[noreturn]] void fairlog_main();

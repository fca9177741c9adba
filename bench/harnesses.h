// The whole-program harnesses: the program itself started in a child process
// of its own, once on the real curses terminal through a pseudo-terminal to
// count the bytes it sends, once headless to read its peak memory.
#pragma once

#include <string>

namespace bench {

// Bytes the curses terminal wrote to an xterm-256color pseudo-terminal, 80 x
// 25, for each step of a session at the main menu.
struct TerminalBytes {
    bool ok = false;
    std::string error;
    long long open_pulldown = 0;   // Enter on the bar: the Roster pull-down opens
    long long down = 0;            // one Down in that pull-down
    long long tick = 0;            // one second of the header clock
    long long full = 0;            // a full redraw of the same screen
    long long same_bytes = 0;      // 200 presents of an unchanged screen
    long long same_present_ns = 0; // CPU of one present of an unchanged screen
};
TerminalBytes measure_terminal_output();

// The program's peak resident memory over a run: start-up with the league's
// master files in its data directory, then League Reports, Points List,
// Enter at the paper prompt, and back at the menu.
struct MemoryPeak {
    bool ok = false;
    std::string error;
    long long peak_bytes = 0;       // VmHWM of the run
    long long empty_peak_bytes = 0; // the same run with no league at all
    long long file_bytes = 0;       // FRLMEMBR.DAT + FRLCORSE.DAT
};
MemoryPeak measure_memory();

// The child sides, run by main() for the hidden options.
[[noreturn]] void pty_child(const std::string& dir);
[[noreturn]] void memory_child(const std::string& dir);

}  // namespace bench

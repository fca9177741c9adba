// Fairlog: a golf league's records on a full-screen terminal.
#include "kit/curses_terminal.h"
#include "shell/app.h"

int main() {
    // Command-line arguments are ignored: everything is set from the menus.
    kit::CursesTerminal terminal;
    kit::set_terminal(&terminal);
    fairlog_main();
}

// Fairlog: a golf league's records on a full-screen terminal.
#include <cstdio>

#include "shell/info_options.h"
#include "kit/curses_terminal.h"
#include "shell/app.h"

int main(int argc, char** argv) {
    // --help and --version are answered before the terminal is touched; any
    // other argument is ignored: everything is set from the menus.
    if (const int status = cli::AnswerInfoOptions(argc, argv, stdout, stderr); status >= 0) return status;
    kit::CursesTerminal terminal;
    kit::set_terminal(&terminal);
    fairlog_main();
}

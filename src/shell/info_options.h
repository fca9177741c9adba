// fairlog's own command line: the program is run from its menus and takes no
// arguments, except the two that only tell about it, --help and --version.
// They are answered before anything touches the terminal, so they work from a
// script, a pipe or a terminal curses cannot drive.
#pragma once

#include <cstdio>

namespace cli {

// The text `fairlog --help` prints.
extern const char* const kFairlogUsage;

// When an argument is --help or --version: prints the usage or the version to
// `out` and returns the exit status (0, or 2 when it could not be written).
// Otherwise -1: start the program as ever, the other arguments ignored.
int AnswerInfoOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace cli

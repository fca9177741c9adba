// fairlog's own command line: the program is run from its menus and takes no
// arguments, except the two that only tell about it, --help (or -h) and
// --version. They are answered before anything touches the terminal, so they
// work from a script, a pipe or a terminal curses cannot drive; so is any
// other option, which is refused.
#pragma once

#include <cstdio>

namespace cli {

// The text `fairlog --help` prints, and its usage line alone.
extern const char* const kFairlogUsage;
extern const char* const kFairlogUsageLine;

// Reads the arguments in order, up to a "--". At --help, -h or --version:
// prints the usage or the version to `out` and returns the exit status (0,
// or 2 when it could not be written). At any other word starting with '-'
// (and more): says so on `err` ("fairlog: unknown option --bogus", the
// usage line, where to read more) and returns 2. Otherwise -1: start the
// program as ever, the other arguments ignored.
int AnswerInfoOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace cli

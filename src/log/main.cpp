// fairlog-log: the league's change log, listed, shown and undone from the
// command line; see log/run.h.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "data/change_log.h"
#include "log/run.h"
#include "text/command_line.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    return logcmd::RunLog(words, std::getenv("FAIRDEFS"), changelog::stamp(cli::LocalNow()), stdout, stderr);
}

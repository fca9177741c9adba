// fairlog-log: the league's change log, listed, shown and undone from the
// command line; see log/run.h.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "log/run.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char now[32];
    std::strftime(now, sizeof now, "%m-%d-%Y %H:%M:%S", &local);
    return logcmd::RunLog(words, std::getenv("FAIRDEFS"), now, stdout, stderr);
}

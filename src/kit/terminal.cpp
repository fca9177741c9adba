// The installed terminal. Until one is installed the kit talks to a terminal
// that shows nothing and has no time; waiting on it for a key is a mistake of
// the caller's (a test that forgot its terminal), which stops the process
// loudly rather than quietly ending it as if all were well.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "kit/terminal.h"

namespace kit {
namespace {

class NoTerminal final : public QuietTerminal {
public:
    Event next_event(std::chrono::milliseconds limit) override {
        if (limit.count() <= 0) return {};
        std::fputs("fairlog: the kit waited for a key with no terminal installed\n", stderr);
        std::abort();
    }
};

Terminal*& installed() {
    static NoTerminal none;
    static Terminal* current = &none;
    return current;
}

}  // namespace

void QuietTerminal::exit_program(int status) {
    say_farewell();
    std::_Exit(status);
}

namespace {
std::string& farewell_line() {
    static std::string line;
    return line;
}
}  // namespace

void set_farewell(std::string line) { farewell_line() = std::move(line); }

void say_farewell() {
    const std::string& line = farewell_line();
    if (line.empty()) return;
    // Whatever restored the terminal may still wait in standard output's
    // buffer: it goes first, so the line lands on the restored screen.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void set_terminal(Terminal* terminal) {
    static NoTerminal none;
    installed() = terminal ? terminal : &none;
}

Terminal& terminal() { return *installed(); }

}  // namespace kit

// The installed terminal. Until one is installed the kit talks to a terminal
// that shows nothing and has no time; waiting on it for a key is a mistake of
// the caller's (a test that forgot its terminal), which stops the process
// loudly rather than quietly ending it as if all were well.
#include <cstdio>
#include <cstdlib>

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

void QuietTerminal::exit_program(int status) { std::_Exit(status); }

void set_terminal(Terminal* terminal) {
    static NoTerminal none;
    installed() = terminal ? terminal : &none;
}

Terminal& terminal() { return *installed(); }

}  // namespace kit

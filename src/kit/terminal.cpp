// The installed terminal. Until one is installed the kit talks to a terminal
// that shows nothing and has no time; waiting on it for a key is a mistake of
// the caller's (a test that forgot its terminal), which stops the process
// loudly rather than quietly ending it as if all were well.
#include <cstdio>
#include <cstdlib>

#include "kit/terminal.h"

namespace kit {
namespace {

class NoTerminal final : public Terminal {
public:
    void present(const ScreenBuffer&) override {}
    Event next_event(std::chrono::milliseconds limit) override {
        if (limit.count() <= 0) return {};
        std::fputs("fairlog: the kit waited for a key with no terminal installed\n", stderr);
        std::abort();
    }
    bool break_pending() override { return false; }
    LocalTime now() override { return {}; }
    void sleep(std::chrono::milliseconds) override {}
    void sound(int) override {}
    void nosound() override {}
    bool has_mouse() override { return false; }
    long long free_memory() override { return 0; }
    void run_shell() override {}
    [[noreturn]] void exit_program(int status) override { std::_Exit(status); }
};

Terminal*& installed() {
    static NoTerminal none;
    static Terminal* current = &none;
    return current;
}

}  // namespace

void set_terminal(Terminal* terminal) {
    static NoTerminal none;
    installed() = terminal ? terminal : &none;
}

Terminal& terminal() { return *installed(); }

}  // namespace kit

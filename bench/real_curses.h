// What the benchmark's children on a pty share: the marks they write among
// the bytes the program sends (an APC string, which the terminal ignores and
// the parent finds), and the real curses terminal behind a scripted one.
#pragma once

#include <string_view>

#include "kit/curses_terminal.h"
#include "kit/terminal.h"

namespace bench {

inline constexpr std::string_view kMarkStart = "\x1b_fairlog-bench:";
inline constexpr std::string_view kMarkEnd = "\x1b\\";

// Writes the mark `name` to standard output straight, after whatever stdio
// holds; a child that cannot write it ends (status 5).
void mark(std::string_view name);

// The screen goes to the real curses terminal; no break, sound or shell of
// its own. A scripted terminal gives the keys and the time, at waits only: a
// look without waiting (limit 0) finds nothing typed ahead.
class OnRealCurses : public kit::Terminal {
public:
    explicit OnRealCurses(kit::CursesTerminal& real) : real_(real) {}
    void present(const kit::ScreenBuffer& screen) override { real_.present(screen); }
    bool break_pending() override { return false; }
    void sound(int) override {}
    void nosound() override {}
    void bell() override {}
    bool has_mouse() override { return real_.has_mouse(); }
    long long free_memory() override { return real_.free_memory(); }
    void run_shell() override {}
    [[noreturn]] void exit_program(int status) override { real_.exit_program(status); }

protected:
    kit::CursesTerminal& real_;
};

}  // namespace bench

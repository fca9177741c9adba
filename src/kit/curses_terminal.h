// The terminal for people: the screen buffer shown through ncursesw on the
// controlling terminal, keys and mouse read from it, the real clock, the
// console speaker where there is one, and the user's shell.
#pragma once

#include <chrono>
#include <memory>

#include "kit/terminal.h"

namespace kit {

class CursesTerminal final : public Terminal {
public:
    // Takes over the terminal (locale from the environment; Ctrl-C, SIGTERM and
    // SIGHUP caught from here on). Ends the process with status 1 and a message
    // on standard error when standard input and output are no usable terminal.
    CursesTerminal();
    // Gives the terminal back, if exit_program has not already.
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    // Shows the 80 x 25 buffer at the terminal's top left (only the changes
    // travel). A terminal smaller than that shows a one-line request for a
    // larger window instead until it is resized; nothing shown is lost.
    void present(const ScreenBuffer& screen) override;
    // Waits up to `limit` for a key (codes of keys.h) or a mouse press or wheel
    // step on the screen; Break after Ctrl-C or SIGTERM, Hangup once the
    // terminal has gone. A resize redraws and goes on waiting. Keys typed while
    // the window is too small are dropped.
    Event next_event(std::chrono::milliseconds limit) override;
    // True from Ctrl-C or SIGTERM until next_event reports the Break.
    bool break_pending() override;
    // Local date and time from the system clock.
    LocalTime now() override;
    // Really waits; returns early when Ctrl-Break or a hangup comes.
    void sleep(std::chrono::milliseconds span) override;
    // Tone on the Linux console speaker; silent on any other terminal.
    void sound(int hz) override;
    void nosound() override;
    // Off the Linux console (xterm, tmux, ssh): the terminal's bell, or its
    // flash where it has no bell. On the console the speaker is heard instead.
    void bell() override;
    // Whether the terminal reports mouse events.
    bool has_mouse() override;
    // MemAvailable from /proc/meminfo.
    long long free_memory() override;
    // Leaves screen mode with the screen's text left on the plain terminal,
    // runs $SHELL (else /bin/sh) and waits for it, then redraws everything.
    // Ctrl-C in the shell belongs to the shell.
    void run_shell() override;
    // Silences the speaker, gives the terminal back and exits with `status`.
    [[noreturn]] void exit_program(int status) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kit

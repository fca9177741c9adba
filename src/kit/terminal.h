// The one seam between the kit and the outside world. The kit draws into an
// 80 x 25 buffer of CP437 bytes and PC attributes; a Terminal shows that buffer,
// hands back keys and mouse events, tells the time and waits. Two of them exist:
// the curses terminal for people and the headless one for tests.
#pragma once

#include <chrono>
#include <string>
#include <cstdint>

#include "text/local_time.h"

namespace kit {

constexpr int kRows = 25;
constexpr int kCols = 80;

// One screen position: a code-page-437 byte and a PC attribute byte.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

// What the user sees: the cells, and where the cursor is when it is shown.
struct ScreenBuffer {
    Cell cells[kRows][kCols];
    int cursor_row = 0;
    int cursor_col = 0;
    bool cursor_visible = false;
};

// The wall clock as the program reads it (date and time of day).
using LocalTime = text::LocalTime;

enum class MouseButton { Left, Right, WheelUp, WheelDown };

enum class EventKind {
    None,    // the time limit passed (or the clock was changed) with nothing to read
    Key,     // key holds a code of keys.h
    Mouse,   // mouse_row / mouse_col / button
    Break,   // Ctrl-Break (Ctrl-C, SIGTERM): the program ends at once
    Hangup,  // the terminal went away (SIGHUP): end without drawing
};

struct Event {
    EventKind kind = EventKind::None;
    int key = 0;
    int mouse_row = 0;
    int mouse_col = 0;
    MouseButton button = MouseButton::Left;
};

class Terminal {
public:
    virtual ~Terminal() = default;

    // Shows the buffer. Called before every wait, so only what changed need be sent.
    virtual void present(const ScreenBuffer& screen) = 0;
    // Waits at most `limit` for a key or mouse event; None when nothing came.
    virtual Event next_event(std::chrono::milliseconds limit) = 0;
    // True once Ctrl-Break has been asked for and not yet taken by next_event.
    virtual bool break_pending() = 0;
    // The date and time now.
    virtual LocalTime now() = 0;
    // Waits; the headless terminal only moves its virtual clock on.
    virtual void sleep(std::chrono::milliseconds span) = 0;
    // Speaker tone on (Hz) and off; silent where no speaker can be reached.
    virtual void sound(int hz) = 0;
    virtual void nosound() = 0;
    // The terminal's own bell, for a refused key where no speaker tone can be
    // heard (a flash of the screen on a terminal without a bell); nothing
    // where the speaker sounds, since the refusal's tone was heard.
    virtual void bell() = 0;
    // Whether a pointing device reports events.
    virtual bool has_mouse() = 0;
    // Bytes of memory available to a child program (the DOS-shell test).
    virtual long long free_memory() = 0;
    // Leaves screen mode, runs the user's interactive shell, waits, comes back.
    virtual void run_shell() = 0;
    // Restores the terminal and ends the process with `status`. Never returns.
    [[noreturn]] virtual void exit_program(int status) = 0;
};

// A terminal with nothing behind it: shows nothing, hands back no event, no
// break, no mouse and no memory, keeps the default time, does not wait or
// sound, runs no shell, and ends the process at once on exit_program. The kit's
// stand-in until a terminal is installed, and a base for tests that need one
// call to behave.
class QuietTerminal : public Terminal {
public:
    void present(const ScreenBuffer&) override {}
    Event next_event(std::chrono::milliseconds) override { return {}; }
    bool break_pending() override { return false; }
    LocalTime now() override { return {}; }
    void sleep(std::chrono::milliseconds) override {}
    void sound(int) override {}
    void nosound() override {}
    void bell() override {}
    bool has_mouse() override { return false; }
    long long free_memory() override { return 0; }
    void run_shell() override {}
    [[noreturn]] void exit_program(int status) override;
};

// The terminal the kit talks to. Installed once, before the kit draws.
void set_terminal(Terminal* terminal);
Terminal& terminal();

// A line the program leaves on standard error when it ends, written once the
// terminal has been given back: a message on the screen alone vanishes with
// the screen. Empty (the default) leaves nothing.
void set_farewell(std::string line);
// Writes the farewell line, if any, to standard error (terminals call it in
// exit_program, after restoring the terminal).
void say_farewell();

}  // namespace kit

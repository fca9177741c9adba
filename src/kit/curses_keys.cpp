/*
 * Translates characters, curses key codes and mouse button bits into the program's own codes.
 * Characters and function keys need separate functions because their numbers overlap, so the
 * caller must know which kind of read it had. No state is kept, and input without a meaning yields
 * 0 or an empty optional.
 */
#include "kit/curses_keys.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "text/cp437.h"
#include "kit/keys.h"

namespace kit {

int key_for_character(char32_t ch) {
    switch (ch) {
    case U'\r':
    case U'\n': return key::Enter;
    case 0x7F:
    case 0x08: return key::Backspace;
    case 0x00: return 0;   // Ctrl-Space: nothing the PC would pass on
    default: break;
    }
    // Tested after the switch, which has already taken CR, LF and Ctrl-H; Ctrl-A, for instance,
    // stays 1.
    if (ch < 0x20) return static_cast<int>(ch);
    return text::unicode_to_cp437(ch);
}

int key_for_function_key(int curses_key) {
    // Curses numbers function keys consecutively, so F3 is 0x3B + 2 = 0x3D, returned as 0x3D00.
    if (curses_key >= KEY_F(1) && curses_key <= KEY_F(10))
        return (0x3B + (curses_key - KEY_F(1))) << 8;   // F1-F10 are 0x3B-0x44
    switch (curses_key) {
    case KEY_F(11): return 0x8500;
    case KEY_F(12): return 0x8600;
    case KEY_UP: return key::Up;
    case KEY_DOWN: return key::Down;
    case KEY_LEFT: return key::Left;
    case KEY_RIGHT: return key::Right;
    case KEY_PPAGE:
    case KEY_A3: return key::PgUp;
    case KEY_NPAGE:
    case KEY_C3: return key::PgDn;
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND: return key::Home;     // some terminals send Find for Home
    case KEY_END:
    case KEY_C1:
    case KEY_LL:
    case KEY_SELECT: return key::End;    // ... and Select for End
    case KEY_IC: return key::Insert;
    case KEY_DC: return key::Delete;
    case KEY_BTAB: return key::ShiftTab;
    case KEY_BACKSPACE: return key::Backspace;
    case KEY_ENTER: return key::Enter;
    default: return 0;
    }
}

std::uint64_t wanted_mouse_events() {
    // Each bit requested here has a button in button_for_mouse; the two lists must stay in step.
    return static_cast<std::uint64_t>(BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON3_PRESSED |
                                      BUTTON3_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED);
}

std::optional<MouseButton> button_for_mouse(std::uint64_t bstate) {
    const auto has = [bstate](mmask_t m) { return (bstate & static_cast<std::uint64_t>(m)) != 0; };
    if (has(BUTTON1_PRESSED) || has(BUTTON1_CLICKED)) return MouseButton::Left;
    if (has(BUTTON3_PRESSED) || has(BUTTON3_CLICKED)) return MouseButton::Right;
    if (has(BUTTON4_PRESSED)) return MouseButton::WheelUp;
    if (has(BUTTON5_PRESSED)) return MouseButton::WheelDown;
    return std::nullopt;
}

}  // namespace kit

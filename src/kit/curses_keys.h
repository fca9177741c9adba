// What the keyboard and the mouse say, in the program's own terms: the curses
// terminal reads with curses and asks these pure functions what each read
// means, so the mapping can be checked without a terminal.
#pragma once

#include <cstdint>
#include <optional>

#include "kit/terminal.h"

namespace kit {

// The key code (keys.h) of a character read from the keyboard, as a Unicode
// code point. Enter arrives as CR or LF, Backspace as DEL or Ctrl-H; other
// control characters are their byte, as on the PC; printable characters are
// their CP437 byte. 0 when the character means nothing to the program.
int key_for_character(char32_t ch);

// The key code of a curses function key (KEY_UP, KEY_F(1), KEY_BTAB, ...):
// the PC scan code in the high byte, or Enter/Backspace as their characters.
// 0 for keys the program has no use for (and for KEY_MOUSE and KEY_RESIZE,
// which the terminal handles itself).
int key_for_function_key(int curses_key);

// The mouse events the terminal asks curses to report (a curses mmask_t).
std::uint64_t wanted_mouse_events();

// The button a curses mouse event (its bstate) stands for: a press of the left
// or right button, or a wheel step. Empty for releases and anything else.
std::optional<MouseButton> button_for_mouse(std::uint64_t bstate);

}  // namespace kit

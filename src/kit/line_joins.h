// Where drawn lines meet: the CP437 line characters described by their arms
// (the neighbours a character reaches, and whether its up-down and its
// left-right strokes are single or double), and the joining of two lines in one
// cell. All forty line characters 0xB3 to 0xDA are covered: every T, corner and
// crossing of single and double lines, mixed ones included.
#pragma once

#include <cstdint>

namespace kit::detail {

// Arms as bits. A character's two up-down arms share one weight, and so do its
// two left-right arms; the weight bit counts only with an arm on its axis.
using Arms = std::uint8_t;
constexpr Arms kArmUp = 0x01;
constexpr Arms kArmDown = 0x02;
constexpr Arms kArmLeft = 0x04;
constexpr Arms kArmRight = 0x08;
constexpr Arms kDoubleDown = 0x10;    // the up-down arms are double
constexpr Arms kDoubleAcross = 0x20;  // the left-right arms are double
constexpr Arms kUpDown = kArmUp | kArmDown;
constexpr Arms kAcross = kArmLeft | kArmRight;

// The arms a CP437 byte shows; 0 for any byte that is not a line character.
Arms arms_of(std::uint8_t ch);

// The line character with these arms. An axis with one arm and nothing across
// it is drawn as the straight line (CP437 has no half lines). 0 without arms.
std::uint8_t glyph_of(Arms arms);

// The arms of a cell that held `have` once a line with arms `add` is drawn
// through it: all arms of both, and on each axis the new line's weight where it
// has arms there (a single line drawn along a double one leaves it single).
Arms join_arms(Arms have, Arms add);

}  // namespace kit::detail

// Code page 437, the character set the program, its screen and its files use,
// and how its bytes are shown on a Linux terminal: as Unicode where the locale
// is UTF-8, else as ASCII and the terminal's line-drawing set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// The Unicode character the PC shows for a byte, control range included
// (0x01 is a smiley, 0xB0 light shade, 0xC9 the double top-left corner,
// 0xFB the check mark). NUL shows as a blank.
char32_t cp437_to_unicode(std::uint8_t byte);

// The byte a typed character stands for: printable ASCII as itself, the upper
// half by its PC glyph (U+00E9 is 0x82). 0 when code page 437 has no such
// character or it is a control character.
std::uint8_t unicode_to_cp437(char32_t ch);

// How a byte is shown where only ASCII and the terminal's alternate (line
// drawing) set exist. With line_set, ch is the VT100 letter of the alternate
// character ('l' top-left corner, 'q' horizontal line, 'a' shade...); double
// lines become single ones. Printable ASCII is itself, an accented letter its
// plain one (ñ is 'n', Ñ 'N'; text/letter_fold.h); anything else is '?'.
struct NarrowGlyph {
    char ch = '?';
    bool line_set = false;
    bool operator==(const NarrowGlyph&) const = default;
};
NarrowGlyph cp437_narrow(std::uint8_t byte);

// A CP437 string in UTF-8.
std::string cp437_to_utf8(std::string_view text);

// One Unicode character in UTF-8.
std::string utf8_encode(char32_t ch);

}  // namespace text

// How a PC attribute byte (foreground bits 0-3, background bits 4-6, blink bit
// 7) is shown on a terminal with 16 or more, 8, or no colours. Pure: the curses
// terminal turns the style into colour pairs and attributes.
#pragma once

#include <cstdint>

namespace kit {

enum class ColorDepth {
    None,     // monochrome: reverse video stands for a light background
    Eight,    // eight colours: a bright foreground is shown bold
    Sixteen,  // sixteen or more: every PC colour has its own
};

// The depth a terminal reporting `colors` colours (curses COLORS; 0 when it has
// none) is driven at.
ColorDepth color_depth_for(int colors);

// The terminal's number for a PC colour 0-15. The PC counts 1 blue, 4 red, 3
// cyan, 6 brown; terminals count 1 red, 4 blue, 6 cyan, 3 yellow. Bright
// colours (8-15) stay 8 above their dark ones.
int terminal_color(int pc_color);

// What a cell with this attribute looks like on the terminal.
struct TextStyle {
    int fg = -1;           // terminal colour, -1 with ColorDepth::None
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const TextStyle&) const = default;
};
TextStyle style_for(std::uint8_t attr, ColorDepth depth);

}  // namespace kit

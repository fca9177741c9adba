#include "kit/pc_colors.h"

namespace kit {

ColorDepth color_depth_for(int colors) {
    if (colors >= 16) return ColorDepth::Sixteen;
    if (colors >= 8) return ColorDepth::Eight;
    return ColorDepth::None;
}

int terminal_color(int pc_color) {
    // Blue and red trade places, and so do cyan and brown (yellow).
    static constexpr int kDark[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kDark[pc_color & 7] + (pc_color & 8);
}

TextStyle style_for(std::uint8_t attr, ColorDepth depth) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    TextStyle style;
    style.blink = (attr & 0x80) != 0;
    switch (depth) {
    case ColorDepth::Sixteen:
        style.fg = terminal_color(fg);
        style.bg = terminal_color(bg);
        break;
    case ColorDepth::Eight:
        style.fg = terminal_color(fg & 7);
        style.bg = terminal_color(bg);
        style.bold = (fg & 8) != 0;
        break;
    case ColorDepth::None:
        // Green, cyan, brown and grey are the light backgrounds: bars, fields
        // and the status line stand out from the dark windows they sit on.
        style.reverse = bg == 2 || bg == 3 || bg == 6 || bg == 7;
        style.bold = (fg & 8) != 0;
        break;
    }
    return style;
}

}  // namespace kit

// The named screen attributes every window, menu, list and form reads at the
// moment it draws, so a colour change shows in the next thing drawn.
#pragma once

#include <cstdint>

// A PC text attribute: foreground bits 0-3, background bits 4-6, blink bit 7.
union ATTRIB {
    std::uint16_t attr;
    struct ATTRIB_SEP {
        std::uint16_t for_col : 4;
        std::uint16_t back_col : 3;
        std::uint16_t blink : 1;
        std::uint16_t high : 8;
    } set;
};
using ATTRIB_SEP = ATTRIB::ATTRIB_SEP;

struct ScreenAttributes {
    ATTRIB backdrop{0}, header{0}, help{0}, borders{0}, windows{0}, Qsel{0},
        nosel{0}, bars{0}, desc{0}, field{0}, spawn{0}, shadow{0};
};

// The one set of attributes of the program.
extern ScreenAttributes attrs;

// Gives every attribute its starting colours (foreground and background only:
// blink and the high byte stay as they were).
void InitColors();

// The seven attributes the set-up file stores, in its order (0 borders,
// windows, Qsel, nosel, bars, desc, 6 field); their starting values are
// kDefaultStoredColors (data/setup_line.h).
ATTRIB* StoredColor(int i);

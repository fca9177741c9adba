/*
 * Fills the shared table of screen attributes with its starting colours, each given as one PC
 * attribute byte.
 */
#include "shell/attributes.h"

ScreenAttributes attrs;

namespace {
// 0x4E splits into foreground 14 and background 4; bit 7 is ignored.
void colours(ATTRIB& a, unsigned value) {
    a.set.for_col = value & 0x0F;
    a.set.back_col = (value >> 4) & 0x07;
}
}  // namespace

void InitColors() {
    colours(attrs.backdrop, 0x17);
    colours(attrs.header, 0x31);
    colours(attrs.help, 0x4E);
    colours(attrs.borders, 0x1E);
    colours(attrs.windows, 0x1E);
    colours(attrs.Qsel, 0x1C);
    colours(attrs.nosel, 0x13);
    colours(attrs.bars, 0x70);
    colours(attrs.desc, 0x1F);
    colours(attrs.field, 0x31);
    colours(attrs.spawn, 0x07);
    colours(attrs.shadow, 0x07);
}

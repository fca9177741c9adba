/*
 * Holds the shared attributes and sets their starting colours from packed bytes.
 */
#include "ui/attributes.h"

#include "data/setup_line.h"

ScreenAttributes attrs;

namespace {
void colours(ATTRIB& a, unsigned value) {
    // 0x4E splits into foreground 14 and background 4; bit 7 is masked off.
    a.set.for_col = value & 0x0F;
    a.set.back_col = (value >> 4) & 0x07;
}
}  // namespace

void InitColors() {
    colours(attrs.backdrop, 0x17);
    colours(attrs.header, 0x31);
    colours(attrs.help, 0x4E);
    for (int i = 0; i < 7; ++i) colours(*StoredColor(i), kDefaultStoredColors[i]);
    colours(attrs.spawn, 0x07);
    colours(attrs.shadow, 0x07);
}

// The pointer leads into attrs itself; i must be 0 to 6.
ATTRIB* StoredColor(int i) {
    ATTRIB* const stored[7] = {&attrs.borders, &attrs.windows, &attrs.Qsel, &attrs.nosel,
                               &attrs.bars,    &attrs.desc,    &attrs.field};
    return stored[i];
}

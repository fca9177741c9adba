/*
 * Checks how PC text attributes turn into terminal colours and styles, and how the amount of
 * available memory is read from meminfo text. An attribute byte holds the foreground in its low
 * four bits, the background in the next three and blinking in the top bit. The terminal's colour
 * count selects a depth, and the depth decides whether those parts become colours, bold or reverse
 * video. The memory test stands apart and shares nothing with the colour tests.
 */
#include "kit/pc_colors.h"

#include <gtest/gtest.h>

#include "kit/host_memory.h"

namespace {

using kit::ColorDepth;
using kit::TextStyle;

// Both numberings build a colour from three bits but swap red and blue, so PC 1 becomes 4 and PC 4
// becomes 1. The brightness bit stays: 9 becomes 12.
TEST(PcColors, PcColourNumbersMapToTerminalOrder) {
    // black blue green cyan red magenta brown grey, then the bright ones.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(kit::terminal_color(pc), expected[pc]) << pc;
}

TEST(PcColors, DepthFollowsTheTerminalsColourCount) {
    // Counts between two depths fall to the lower one: 15 is treated as eight colours and 2 as
    // none.
    EXPECT_EQ(kit::color_depth_for(0), ColorDepth::None);
    EXPECT_EQ(kit::color_depth_for(2), ColorDepth::None);
    EXPECT_EQ(kit::color_depth_for(8), ColorDepth::Eight);
    EXPECT_EQ(kit::color_depth_for(15), ColorDepth::Eight);
    EXPECT_EQ(kit::color_depth_for(16), ColorDepth::Sixteen);
    EXPECT_EQ(kit::color_depth_for(256), ColorDepth::Sixteen);
}

TEST(PcColors, AttributesBecomeStylesAtEachDepth) {
    struct Case {
        std::uint8_t attr;
        ColorDepth depth;
        TextStyle style;
    };
    // For example, 0x9E has foreground 14, which maps to 11, and a high digit of 9, which is blink
    // plus background 1, mapped to 4. With eight colours, the 14 of 0x1E loses its bright bit,
    // becomes colour 3 and is shown bold.
    const Case cases[] = {
        // yellow on blue (window borders), blue on cyan (header), black on grey (bars)
        {0x1E, ColorDepth::Sixteen, {.fg = 11, .bg = 4}},
        {0x31, ColorDepth::Sixteen, {.fg = 4, .bg = 6}},
        {0x70, ColorDepth::Sixteen, {.fg = 0, .bg = 7}},
        {0x4E, ColorDepth::Sixteen, {.fg = 11, .bg = 1}},
        {0x9E, ColorDepth::Sixteen, {.fg = 11, .bg = 4, .blink = true}},
        // eight colours: the bright half is shown bold
        {0x1E, ColorDepth::Eight, {.fg = 3, .bg = 4, .bold = true}},
        {0x13, ColorDepth::Eight, {.fg = 6, .bg = 4}},
        {0xF0, ColorDepth::Eight, {.fg = 0, .bg = 7, .blink = true}},
        // no colours: light backgrounds in reverse video
        {0x70, ColorDepth::None, {.reverse = true}},
        {0x31, ColorDepth::None, {.reverse = true}},
        {0x71, ColorDepth::None, {.reverse = true}},
        {0x17, ColorDepth::None, {}},
        {0x1F, ColorDepth::None, {.bold = true}},
        {0x07, ColorDepth::None, {}},
        {0x8E, ColorDepth::None, {.bold = true, .blink = true}},
    };
    for (const auto& c : cases) {
        const TextStyle got = kit::style_for(c.attr, c.depth);
        // The attribute is cast to int because a uint8_t would be streamed as a character.
        EXPECT_EQ(got, c.style) << "attr 0x" << std::hex << int(c.attr) << " depth "
                                << static_cast<int>(c.depth) << ": fg " << std::dec << got.fg
                                << " bg " << got.bg << " bold " << got.bold << " blink "
                                << got.blink << " reverse " << got.reverse;
    }
}

TEST(HostMemory, MemAvailableIsReadInBytes) {
    const char* meminfo =
        "MemTotal:       16314800 kB\n"
        "MemFree:          900000 kB\n"
        "MemAvailable:    8000000 kB\n"
        "Buffers:          123456 kB\n";
    // A kB here is 1024 bytes. The product exceeds 32 bits, hence the LL.
    EXPECT_EQ(kit::mem_available_bytes(meminfo), 8000000LL * 1024);
    EXPECT_EQ(kit::mem_available_bytes("MemAvailable: 68 kB"), 68 * 1024);
    // An absent entry, a missing number, an overflow and empty text all give -1, and MemFree is
    // not taken as a substitute.
    EXPECT_EQ(kit::mem_available_bytes("MemTotal: 100 kB\nMemFree: 50 kB\n"), -1);
    EXPECT_EQ(kit::mem_available_bytes("MemAvailable:   kB\n"), -1);
    EXPECT_EQ(kit::mem_available_bytes("MemAvailable: 99999999999999999999999 kB\n"), -1);
    EXPECT_EQ(kit::mem_available_bytes(""), -1);
}

}  // namespace

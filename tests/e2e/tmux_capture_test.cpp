// The colour reader of the tmux helper, on captures as tmux writes them.
#include <gtest/gtest.h>

#include "support/tmux.h"

namespace {

TEST(TmuxCapture, ColourSequencesGiveEachCellItsColours) {
    const auto rows = ft::parse_styled_capture(
        "\x1b[93m\x1b[44m\xe2\x95\x94x\x1b[39m\x1b[49m y\n"
        "\x1b[1m\x1b[38;5;200mZ\x1b[0m\x1b[7;5;100m!\n"
        "\x1b[mq\n");
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0][0].ch, "╔");
    // 93 is a bright foreground: 93 - 90 + 8 = 11 in the 256-colour numbering.
    EXPECT_EQ(rows[0][0].fg, 11);
    EXPECT_EQ(rows[0][0].bg, 4);
    EXPECT_EQ(rows[0][1].fg, 11);
    // Codes 39 and 49 restored the default colours before this blank, and the default reads as -1.
    EXPECT_EQ(rows[0][2].fg, -1);
    EXPECT_EQ(rows[0][3].ch, "y");
    ASSERT_EQ(rows[1].size(), 2u);
    EXPECT_TRUE(rows[1][0].bold);
    EXPECT_EQ(rows[1][0].fg, 200);
    EXPECT_FALSE(rows[1][1].bold);
    EXPECT_TRUE(rows[1][1].reverse);
    EXPECT_TRUE(rows[1][1].blink);
    // 100 is a bright background: 100 - 100 + 8 = 8.
    EXPECT_EQ(rows[1][1].bg, 8);
    EXPECT_FALSE(rows[2][0].reverse);
}

TEST(TmuxCapture, LineDrawingSetShowsAsLines) {
    // The last literal is split because a hex escape takes in every hex digit after it, and a is
    // one.
    const auto rows = ft::parse_styled_capture("\x0elqk\x0f" "q\nx\n\x0f" "a");
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0][0].ch, "┌");
    EXPECT_EQ(rows[0][1].ch, "─");
    EXPECT_EQ(rows[0][2].ch, "┐");
    EXPECT_EQ(rows[0][3].ch, "q");
    // 0x0F ended the line-drawing set on the row above, so x stays a letter.
    EXPECT_EQ(rows[1][0].ch, "x");
    EXPECT_EQ(rows[2][0].ch, "a");
}

}  // namespace

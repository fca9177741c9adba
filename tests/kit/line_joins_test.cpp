// Lines that meet: whline and wvline make crossings, T's and corners of single
// and double lines in either drawing order, and join the window's border where
// they reach it.
#include <functional>
#include <string>
#include <vector>

#include "text/cp437.h"
#include "kit/line_joins.h"
#include "kit_fixture.h"

namespace {

using kit_test::KitTest;
using LineJoins = KitTest;

constexpr int S = BOX_SINGLE, D = BOX_DOUBLE;

// The window of every case: screen rows 2 to 12, columns 2 to 30, so the
// inside is 9 rows by 27 columns. Positions below are inside ones; row -1 and
// 9, column -1 and 27 are the border.
constexpr int kTop = 2, kLeft = 2, kBottom = 12, kRight = 30;

struct Cell {
    int row, col;
    const char* glyph;   // as the screen shows it
};

struct JoinCase {
    const char* what;
    int border;
    std::function<void()> draw;
    std::vector<Cell> cells;
};

std::string shown(int row, int col) {
    const auto& s = screen_now();
    return text::cp437_to_utf8(std::string(1, static_cast<char>(s.cells[kTop + 1 + row][kLeft + 1 + col].ch)));
}

TEST_F(LineJoins, EachMeetingShowsTheCharacterTheTwoLinesMake) {
    const JoinCase cases[] = {
        // Crossings, in every weight.
        {"double crossing", D, [] { whline(4, 2, 10, D, 7); wvline(2, 6, 5, D, 7); }, {{4, 6, "╬"}, {3, 6, "║"}, {4, 5, "═"}}},
        {"single crossing", D, [] { whline(4, 2, 10, S, 7); wvline(2, 6, 5, S, 7); }, {{4, 6, "┼"}}},
        {"double across, single down", D, [] { whline(4, 2, 10, D, 7); wvline(2, 6, 5, S, 7); }, {{4, 6, "╪"}}},
        {"single across, double down", D, [] { wvline(2, 6, 5, D, 7); whline(4, 2, 10, S, 7); }, {{4, 6, "╫"}}},
        // T's: the line that ends on the other one, drawn after it or before.
        {"down from a line", D, [] { whline(4, 2, 10, D, 7); wvline(4, 6, 3, D, 7); }, {{4, 6, "╦"}, {5, 6, "║"}}},
        {"down from a line drawn later", D, [] { wvline(4, 6, 3, D, 7); whline(4, 2, 10, D, 7); }, {{4, 6, "╦"}}},
        {"up to a line", D, [] { whline(4, 2, 10, D, 7); wvline(2, 6, 3, D, 7); }, {{4, 6, "╩"}}},
        {"up to a line drawn later", D, [] { wvline(2, 6, 3, D, 7); whline(4, 2, 10, D, 7); }, {{4, 6, "╩"}}},
        {"right from a line", D, [] { wvline(2, 6, 5, D, 7); whline(4, 6, 5, D, 7); }, {{4, 6, "╠"}}},
        {"left to a line", D, [] { whline(4, 2, 5, D, 7); wvline(2, 6, 5, D, 7); }, {{4, 6, "╣"}}},
        {"single down from a double line", D, [] { whline(4, 2, 10, D, 7); wvline(4, 6, 3, S, 7); }, {{4, 6, "╤"}}},
        {"single up to a double line", D, [] { whline(4, 2, 10, D, 7); wvline(2, 6, 3, S, 7); }, {{4, 6, "╧"}}},
        {"single right from a double line", D, [] { wvline(2, 6, 5, D, 7); whline(4, 6, 5, S, 7); }, {{4, 6, "╟"}}},
        {"single left to a double line", D, [] { wvline(2, 6, 5, D, 7); whline(4, 2, 5, S, 7); }, {{4, 6, "╢"}}},
        {"single down from a single line", D, [] { whline(4, 2, 10, S, 7); wvline(4, 6, 3, S, 7); }, {{4, 6, "┬"}}},
        // Corners: two lines that both end in one cell.
        {"double corner", D, [] { wvline(2, 6, 3, D, 7); whline(4, 6, 5, D, 7); }, {{4, 6, "╚"}}},
        {"single corner", D, [] { wvline(4, 6, 3, S, 7); whline(4, 2, 5, S, 7); }, {{4, 6, "┐"}}},
        {"single down, double across", D, [] { wvline(2, 6, 3, S, 7); whline(4, 6, 5, D, 7); }, {{4, 6, "╘"}}},
        // A later line through a junction, and lines laid over lines.
        {"a T crossed on", D, [] { whline(4, 2, 10, D, 7); wvline(4, 6, 3, D, 7); wvline(2, 6, 3, D, 7); }, {{4, 6, "╬"}}},
        {"single along double", D, [] { whline(4, 2, 10, D, 7); whline(4, 2, 10, S, 7); }, {{4, 5, "─"}}},
        {"single down through a double crossing", D,
         [] { whline(4, 2, 10, D, 7); wvline(2, 6, 5, D, 7); wvline(2, 6, 5, S, 7); }, {{4, 6, "╪"}}},
        {"a one-cell line", D, [] { wvline(2, 6, 5, D, 7); whline(4, 6, 1, D, 7); }, {{4, 6, "╬"}}},
        // Text ends a line where it stands; a line character written as text joins as drawn.
        {"text over a crossing", D,
         [] { wvline(2, 6, 5, D, 7); wprints(4, 6, 7, "x"); whline(4, 2, 10, D, 7); }, {{4, 6, "═"}, {3, 6, "║"}}},
        {"a line character written as text", D, [] { wprints(4, 6, 7, "\xBA"); whline(4, 2, 10, D, 7); }, {{4, 6, "╬"}}},

        // The border: a line that reaches the inside's edge joins it.
        {"double across a double border", D, [] { whline(4, 0, 27, D, 7); }, {{4, -1, "╠"}, {4, 27, "╣"}, {4, 0, "═"}}},
        {"double down a double border", D, [] { wvline(0, 10, 9, D, 7); }, {{-1, 10, "╦"}, {9, 10, "╩"}, {0, 10, "║"}}},
        {"single across a double border", D, [] { whline(4, 0, 27, S, 7); }, {{4, -1, "╟"}, {4, 27, "╢"}}},
        {"single down a double border", D, [] { wvline(0, 10, 9, S, 7); }, {{-1, 10, "╤"}, {9, 10, "╧"}}},
        {"double across a single border", S, [] { whline(4, 0, 27, D, 7); }, {{4, -1, "╞"}, {4, 27, "╡"}}},
        {"double down a single border", S, [] { wvline(0, 10, 9, D, 7); }, {{-1, 10, "╥"}, {9, 10, "╨"}}},
        {"single across a single border", S, [] { whline(4, 0, 27, S, 7); }, {{4, -1, "├"}, {4, 27, "┤"}}},
        {"a line the window cuts short", D, [] { whline(4, -5, 100, D, 7); }, {{4, -1, "╠"}, {4, 27, "╣"}}},
        {"a line that stops short", D, [] { whline(4, 1, 25, D, 7); }, {{4, -1, "║"}, {4, 27, "║"}}},
        {"the grid of a score window", D,
         [] {
             whline(2, 0, 27, D, 7);
             wvline(2, 5, 7, D, 7);
         },
         {{2, -1, "╠"}, {2, 5, "╦"}, {2, 27, "╣"}, {9, 5, "╩"}, {-1, 5, "═"}}},
        {"a line ending on a corner row", D, [] { whline(0, 0, 27, D, 7); wvline(0, 0, 9, D, 7); },
         {{0, 0, "╬"}, {-1, -1, "╔"}, {-1, 0, "╦"}, {0, -1, "╠"}}},
        {"text over a line's end", D, [] { whline(4, 0, 27, D, 7); wprints(4, 0, 7, "x"); },
         {{4, -1, "║"}, {4, 27, "╣"}}},
        {"a title in the border", D, [] { wtitle(" T ", TLEFT, 7); wvline(0, 1, 9, D, 7); }, {{-1, 1, "T"}, {9, 1, "╩"}}},
        {"a title given after the lines", D, [] { whline(0, 0, 27, D, 7); wvline(0, 5, 9, D, 7); wtitle(" T ", TRIGHT, 7); },
         {{-1, 5, "╦"}, {0, -1, "╠"}, {-1, 25, "T"}}},
        {"a cleared window", D, [] { whline(4, 0, 27, D, 7); wclear(); }, {{4, -1, "║"}, {4, 0, " "}}},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(wopen(kTop, kLeft, kBottom, kRight, c.border, 0x1E, 0x1E), 0);
        c.draw();
        for (const Cell& cell : c.cells)
            EXPECT_EQ(shown(cell.row, cell.col), cell.glyph) << "at " << cell.row << "," << cell.col;
        wclose();
    }
}

TEST_F(LineJoins, AGrownWindowsLinesStopShortOfItsNewBorder) {
    wopen(kTop, kLeft, kBottom - 4, kRight - 10, BOX_DOUBLE, 0x1E, 0x1E);   // 5 rows by 17 columns
    whline(2, 0, 17, BOX_DOUBLE, 7);
    wvline(0, 4, 5, BOX_DOUBLE, 7);
    EXPECT_EQ(shown(2, 17), "╣");
    EXPECT_EQ(shown(5, 4), "╩");
    wsize(kBottom, kRight);
    EXPECT_EQ(shown(2, -1), "╠") << "the left end still meets the border";
    EXPECT_EQ(shown(-1, 4), "╦");
    EXPECT_EQ(shown(2, 27), "║");
    EXPECT_EQ(shown(9, 4), "═");
    wclose();
}

TEST_F(LineJoins, ClosingGivesBackWhatTheJoinedBorderCovered) {
    patterned_backdrop();
    const auto bare = snap();
    wopen(kTop, kLeft, kBottom, kRight, BOX_DOUBLE, 0x1E, 0x1E);
    whline(4, 0, 27, BOX_DOUBLE, 7);
    wclose();
    EXPECT_EQ(snap(), bare);
}

// Every one of the forty line characters is described by its arms and made
// again from them; no other byte has arms.
TEST(LineCharacters, EachIsMadeAgainFromItsArms) {
    int lines = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const kit::detail::Arms arms = kit::detail::arms_of(byte);
        if (b >= 0xB3 && b <= 0xDA) {
            ++lines;
            EXPECT_EQ(kit::detail::glyph_of(arms), byte) << std::hex << b;
        } else {
            EXPECT_EQ(arms, 0) << std::hex << b;
        }
    }
    EXPECT_EQ(lines, 40);
    EXPECT_EQ(kit::detail::glyph_of(0), 0);
    EXPECT_EQ(kit::detail::glyph_of(kit::detail::kArmUp | kit::detail::kDoubleDown), 0xBA) << "a lone arm is a line";
}

}  // namespace

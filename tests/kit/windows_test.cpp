// Windows: borders, titles, border messages, shadows, resizing, and the
// screen given back exactly as it was when windows close in any order.
#include <climits>
#include <cstring>
#include <string>

#include "kit_fixture.h"

namespace {

using kit_test::KitTest;

using Windows = KitTest;

// Reads from a saved snapshot, where text() reads the screen as it is now. The range is not
// checked, so the caller keeps `row` and `col + width` within the screen.
std::string bare_text(const KitTest::Snapshot& s, int row, int col, int width) {
    std::string out;
    for (int c = col; c < col + width; ++c) out += static_cast<char>(s.cells[row][c].ch);
    return out;
}

// The expected character codes of one border type: four corners, then the horizontal and the
// vertical line.
struct BorderCase {
    int type;
    unsigned char tl, tr, bl, br, across, down;
};

TEST_F(Windows, EachBorderTypeDrawsItsCharactersInTheBorderAttribute) {
    const BorderCase cases[] = {
        {BOX_SINGLE, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
        {BOX_DOUBLE, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
        {BOX_SNGDBL, 0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    };
    for (const BorderCase& b : cases) {
        SCOPED_TRACE(b.type);
        // Corners are inclusive: rows 2 to 6 and columns 3 to 10 leave an inside of rows 3 to 5
        // and columns 4 to 9, six cells wide. The two attributes differ so that border and inside
        // cannot be mistaken for each other.
        ASSERT_NE(wopen(2, 3, 6, 10, b.type, 0x1E, 0x31), 0);
        EXPECT_EQ(ch(2, 3), b.tl);
        EXPECT_EQ(ch(2, 10), b.tr);
        EXPECT_EQ(ch(6, 3), b.bl);
        EXPECT_EQ(ch(6, 10), b.br);
        for (int c = 4; c <= 9; ++c) {
            EXPECT_EQ(ch(2, c), b.across);
            EXPECT_EQ(ch(6, c), b.across);
            EXPECT_EQ(attr(6, c), 0x1E);
        }
        for (int r = 3; r <= 5; ++r) {
            EXPECT_EQ(ch(r, 3), b.down);
            EXPECT_EQ(ch(r, 10), b.down);
            EXPECT_EQ(attr(r, 10), 0x1E);
            EXPECT_EQ(text(r, 4, 6), "      ");
            EXPECT_EQ(attr(r, 4), 0x31);
        }
        // Inside coordinates start inside the border.
        wprints(0, 0, 0x4F, "x");
        EXPECT_EQ(ch(3, 4), 'x');
        EXPECT_EQ(attr(3, 4), 0x4F);
        wclose();
    }
}

TEST_F(Windows, ABorderlessWindowIsAllInsideAndTakesTheFillCharacter) {
    // The fill character is taken when a window opens, so it is set before wopen(). It stays in
    // force for later windows until it is set back, as is done right after.
    wfillch(0xB0);
    ASSERT_NE(wopen(0, 0, 24, 79, BOX_NONE, 0x31, 0x17), 0);
    wfillch(' ');
    EXPECT_EQ(ch(0, 0), 0xB0);
    EXPECT_EQ(ch(24, 79), 0xB0);
    EXPECT_EQ(attr(12, 40), 0x17);
    wprints(0, 0, 0x17, "top left");
    EXPECT_EQ(text(0, 0, 8), "top left");
    // A title needs a border to stand in, so the call reports 1.
    EXPECT_EQ(wtitle("no border", TLEFT, 0x17), 1);
    // The next window takes the blank again.
    wopen(5, 5, 7, 7, BOX_NONE, 0, 0x07);
    EXPECT_EQ(ch(6, 6), ' ');
}

TEST_F(Windows, ClosingInAnyOrderGivesBackExactlyWhatWasCovered) {
    patterned_backdrop();
    const auto bare = snap();
    const int a = wopen(3, 5, 12, 40, BOX_DOUBLE, 0x1E, 0x1E);
    wprints(0, 0, 0x1E, "window a");
    const auto with_a = snap();
    // Shares rows 8 to 12 and columns 30 to 40 with a, and its shadow falls on cells beyond that.
    const int b = wopen(8, 30, 20, 70, BOX_SINGLE, 0x2F, 0x2F);   // overlaps a
    wshadow(0x07);
    const auto with_ab = snap();
    const int c = wopen(10, 35, 14, 50, BOX_SNGDBL, 0x4E, 0x4E);   // inside b, over a's edge
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(snap(), with_ab);

    // wclose() acts on the active window, and the one opened before it becomes active again. Each
    // step is compared with the snapshot taken when that window was on top.
    wclose();   // c, the active one
    EXPECT_EQ(snap(), with_ab);
    EXPECT_EQ(whandle(), b);
    wclose();
    EXPECT_EQ(snap(), with_a);
    wclose();
    EXPECT_EQ(snap(), bare);
    EXPECT_EQ(wclose(), 1) << "nothing left to close";

    // Taken out from the middle, a window leaves the others as they were.
    wopen(3, 5, 12, 40, BOX_DOUBLE, 0x1E, 0x1E);
    wprints(0, 0, 0x1E, "window a");
    const int b2 = wopen(8, 30, 20, 70, BOX_SINGLE, 0x2F, 0x2F);
    wshadow(0x07);
    const int c2 = wopen(10, 35, 14, 50, BOX_SNGDBL, 0x4E, 0x4E);
    // b2 lies between the other two and has a shadow. Both must go while c2 still covers part of
    // them.
    EXPECT_EQ(wclosewin(b2), 0);
    EXPECT_EQ(whandle(), c2) << "closing another window leaves the active one";
    wclose();
    // c2 was opened over b2, so this would fail if closing c2 brought back cells of b2 instead of
    // those of the first window.
    EXPECT_EQ(snap(), with_a);
}

TEST_F(Windows, AShadowDarkensTheCellsRightAndBelowAndStopsAtTheScreenEdge) {
    patterned_backdrop();
    const auto bare = snap();
    wopen(10, 10, 12, 20, BOX_SINGLE, 0x1E, 0x1E);
    wshadow(0x07);
    // The window ends at row 12 and column 20, so its shadow is column 21 from row 11 and row 13
    // from column 11, each moved one cell from the window's corner.
    for (int r = 11; r <= 13; ++r) {
        EXPECT_EQ(attr(r, 21), 0x07) << r;
        EXPECT_EQ(ch(r, 21), bare.cells[r][21].ch) << "the character stays";
    }
    for (int c = 11; c <= 21; ++c) EXPECT_EQ(attr(13, c), 0x07) << c;
    EXPECT_EQ(attr(13, 10), bare.cells[13][10].attr) << "one column in from the left";
    EXPECT_EQ(attr(10, 21), bare.cells[10][21].attr) << "one row down from the top";
    wclose();
    EXPECT_EQ(snap(), bare);

    // At the bottom-right corner there is nowhere to put it: nothing breaks.
    wopen(20, 70, 24, 79, BOX_DOUBLE, 0x1E, 0x1E);
    // A shadow that falls wholly off the screen still counts as success.
    EXPECT_EQ(wshadow(0x07), 0);
    EXPECT_EQ(ch(24, 79), 0xBC);
    wclose();
    EXPECT_EQ(snap(), bare);
}

TEST_F(Windows, TitlesStandLeftCentredOrRightInTheTopBorder) {
    struct Case {
        int pos;
        const char* title;
        // Screen column where the title starts. Left is next to the corner, 11. Centred is 10 +
        // (20 - 4) / 2 = 18, or 16 for the eight characters of "[ Help ]". Right ends before the
        // corner at 29, so four characters start at 25.
        int col;
    };
    // Columns 10 to 29: 20 wide.
    const Case cases[] = {{TLEFT, " ab ", 11}, {TCENTER, " ab ", 18}, {TRIGHT, " ab ", 25},
                          {TCENTER, "[ Help ]", 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::to_string(c.pos));
        wopen(5, 10, 9, 29, BOX_DOUBLE, 0x1E, 0x1E);
        ASSERT_EQ(wtitle(c.title, c.pos, 0x4F), 0);
        const int len = static_cast<int>(std::strlen(c.title));
        EXPECT_EQ(text(5, c.col, len), c.title);
        EXPECT_EQ(attr(5, c.col), 0x4F);
        // A title at column 11 has the corner on its left and not a piece of the line, so the
        // check is left out there.
        if (c.col > 11) {
            EXPECT_EQ(ch(5, c.col - 1), 0xCD);
        }
        wclose();
    }
    // Too long: cut so that both corners stay.
    wopen(5, 10, 9, 19, BOX_SINGLE, 0x1E, 0x1E);
    wtitle("a title far too long", TCENTER, 0x1E);
    EXPECT_EQ(ch(5, 10), 0xDA);
    EXPECT_EQ(ch(5, 19), 0xBF);
    // Columns 11 to 18 are free between the corners, and the text keeps its first eight characters
    // even though it is to be centred.
    EXPECT_EQ(text(5, 11, 8), "a title ");
}

TEST_F(Windows, MessagesGoIntoTheTopOrBottomBorderAtTheirOffset) {
    wopen(3, 8, 21, 71, BOX_SINGLE, 0x4E, 0x4E);
    // The third argument counts from the window's left column: 8 + 5 = 13. The second chooses the
    // bottom border with 1 and the top with 0.
    EXPECT_EQ(wmessage("[ Press <ESC> to EXIT ]", 1, 5, 0x4E), 0);
    EXPECT_EQ(text(21, 13, 23), "[ Press <ESC> to EXIT ]");
    EXPECT_EQ(wmessage("PgUp/PgDn", 1, 52, 0x4E), 0);
    EXPECT_EQ(text(21, 60, 9), "PgUp/PgDn");
    EXPECT_EQ(wmessage("top", 0, 2, 0x4E), 0);
    EXPECT_EQ(text(3, 10, 3), "top");
    // Where it would reach the corner the text is cut.
    wmessage("0123456789", 1, 60, 0x4E);
    // 8 + 60 = 68, and the corner is at 71, so three characters fit.
    EXPECT_EQ(text(21, 68, 3), "012");
    EXPECT_EQ(ch(21, 71), 0xD9);
}

TEST_F(Windows, ResizingKeepsTheContentsAndRedrawsTheBorderAndTitle) {
    patterned_backdrop();
    const auto bare = snap();
    // Two rows hold nothing but the border. There is no inside row to write to until the window
    // grows.
    wopen(12, 30, 13, 35, BOX_DOUBLE, 0x1E, 0x2E);
    wtitle("t", TLEFT, 0x1E);
    // wsize() takes the new lower right corner in screen coordinates, and the upper left one stays
    // where it is.
    ASSERT_EQ(wsize(15, 50), 0);
    wprints(0, 0, 0x2E, "kept");
    ASSERT_EQ(wsize(16, 60), 0);
    EXPECT_EQ(text(13, 31, 4), "kept");
    EXPECT_EQ(ch(12, 31), 't');
    EXPECT_EQ(ch(16, 60), 0xBC);
    EXPECT_EQ(ch(15, 50), ' ') << "the old corner is inside now";
    EXPECT_EQ(attr(15, 50), 0x2E);
    // Shrinking gives back what the bigger window covered.
    ASSERT_EQ(wsize(13, 35), 0);
    // These cells lay inside the window while it reached row 16, column 60, and must show the
    // backdrop again.
    EXPECT_EQ(text(14, 36, 10), bare_text(bare, 14, 36, 10));
    // A corner beyond the screen is pulled back to its edge.
    EXPECT_EQ(wsize(40, 100), 0);
    EXPECT_EQ(ch(24, 79), 0xBC);
    wclose();
    EXPECT_EQ(snap(), bare);
}

TEST_F(Windows, HandlesAreNeverReusedAndBadCornersAreRefused) {
    const int a = wopen(1, 1, 5, 5, BOX_SINGLE, 7, 7);
    wclose();
    // Same place and size as the closed window, so a handle made from the position would come out
    // equal.
    const int b = wopen(1, 1, 5, 5, BOX_SINGLE, 7, 7);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    // Corners off each side of the screen, then a lower right corner above or left of the upper
    // left one, and last a single row, which has no room for a top and a bottom border.
    const int refused[][4] = {{-1, 0, 5, 5}, {0, -1, 5, 5}, {0, 0, 25, 5}, {0, 0, 5, 80},
                              {5, 0, 4, 5},  {0, 5, 5, 4},  {3, 3, 3, 9}};
    for (const auto& r : refused) {
        EXPECT_EQ(wopen(r[0], r[1], r[2], r[3], BOX_SINGLE, 7, 7), 0)
            << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
        EXPECT_EQ(whandle(), b) << "a refused window changes nothing";
    }
    EXPECT_EQ(wactiv(a), 1) << "a closed window cannot be made active";
}

TEST_F(Windows, TextIsCutAtTheInsideEdgeAndNothingBreaksOnBadInput) {
    patterned_backdrop();
    const auto bare = snap();
    wopen(5, 5, 7, 14, BOX_SINGLE, 0x1E, 0x1E);   // inside: row 6, columns 6-13
    // Inside column 4 is screen column 10, which leaves four cells before the border. Cut text
    // still returns 0.
    EXPECT_EQ(wprints(0, 4, 0x1E, "0123456789"), 0);
    EXPECT_EQ(text(6, 10, 4), "0123");
    EXPECT_EQ(ch(6, 14), 0xB3) << "the border stays";
    // Starting three columns too far left loses "abc", and "def" begins at the first inside cell.
    EXPECT_EQ(wprints(0, -3, 0x1E, "abcdef"), 0);
    EXPECT_EQ(text(6, 6, 3), "def");
    // A row outside the window is refused with 1, unlike text that is merely cut.
    EXPECT_EQ(wprints(1, 0, 0x1E, "below"), 1);
    EXPECT_EQ(wprints(-1, 0, 0x1E, "above"), 1);
    EXPECT_EQ(wprints(0, 0, 0x1E, nullptr), 1);
    EXPECT_EQ(wcenters(0, 0x1E, "a text wider than the window"), 0);
    EXPECT_EQ(ch(6, 14), 0xB3);
    EXPECT_EQ(wgotoxy(3, 0), 1);
    // Lines stop at the border and join it (╡, ╨).
    EXPECT_EQ(whline(0, 0, 500, BOX_DOUBLE, 0x1E), 0);
    EXPECT_EQ(ch(6, 14), 0xB5);
    EXPECT_EQ(wvline(0, 0, 500, BOX_DOUBLE, 0x1E), 0);
    EXPECT_EQ(ch(7, 6), 0xD0);
    wtitle(nullptr, TLEFT, 0x1E);
    wmessage(nullptr, 0, 0, 0x1E);
    prints(-1, 0, 7, "off");
    prints(24, 78, 7, "cut");
    printsontop(30, 0, 7, "off");
    // "cut" starts at column 78, so 'u' lands in the last cell and 't' is dropped.
    EXPECT_EQ(ch(24, 79), 'u');
    wclose();
    // With no window open, each of these calls returns 1.
    EXPECT_EQ(wprints(0, 0, 7, "no window"), 1);
    EXPECT_EQ(wputs("no window"), 1);
    EXPECT_EQ(wsize(10, 10), 1);
    EXPECT_EQ(wshadow(7), 1);
    EXPECT_EQ(wclear(), 1);
    EXPECT_EQ(text(6, 6, 8), bare_text(bare, 6, 6, 8)) << "closing gives it back";
}

TEST_F(Windows, ExtremeCoordinatesAreHarmless) {
    patterned_backdrop();
    EXPECT_EQ(wopen(INT_MIN, INT_MIN, INT_MAX, INT_MAX, BOX_SINGLE, 7, 7), 0);
    wopen(5, 5, 10, 30, BOX_SINGLE, 0x1E, 0x1E);
    const auto before = snap();
    // INT_MIN + INT_MAX is -1, so this line ends one cell before the first inside column.
    whline(0, INT_MIN, INT_MAX, BOX_SINGLE, 0x1E);   // ends left of the window
    EXPECT_EQ(text(6, 6, 24), std::string(24, ' '));
    // This one starts far to the left and ends far to the right. Its visible part is the whole
    // inside width, columns 6 to 29, 24 cells.
    whline(0, -1000000, INT_MAX, BOX_SINGLE, 0x1E);
    EXPECT_EQ(text(6, 6, 24), std::string(24, '\xC4')) << "only the part inside is drawn";
    wvline(INT_MIN, 0, INT_MAX, BOX_SINGLE, 0x1E);
    wprints(0, INT_MAX, 0x1E, "x");
    wprints(0, INT_MIN, 0x1E, "x");
    wmessage("x", 1, INT_MAX, 0x1E);
    wmessage("x", 1, INT_MIN, 0x1E);
    wcenters(INT_MAX, 0x1E, "x");
    prints(0, INT_MAX, 7, "x");
    prints(0, INT_MIN, 7, "x");
    wmenubegc();
    wmenuitem(0, INT_MIN, "far left", 'f', 1, 0, nullptr, 0);
    wmenuitxt(INT_MAX, INT_MAX, 7, "nowhere");
    wmenuitem(0, INT_MAX, "far right", 'r', 2, 0, nullptr, 0);
    wmenuend(1, M_VERT, INT_MAX, INT_MAX, 7, 7, 7, 7);
    // Neither item has a place in the window, yet the menu still answers its selection letter and
    // returns the second item's number.
    keys({'r'});
    EXPECT_EQ(wmenuget(), 2);
    char buf[8] = "";
    winpbeg(7, 7);
    // The field is accepted at an impossible position, and reading it must still end on Enter.
    EXPECT_EQ(winpdef(INT_MAX, INT_MIN, buf, "##", 0, 0, nullptr, 0), 0);
    keys({key::Enter});
    EXPECT_EQ(winpread(), 0);
    EXPECT_EQ(ch(10, 5), 0xC0) << "the border stands";
    (void)before;
}

TEST_F(Windows, ACoveredWindowCanBeWrittenAndShowsItOnceUncovered) {
    const int header = wopen(0, 0, 3, 79, BOX_SINGLE, 0x31, 0x31);
    const int top = wopen(0, 20, 10, 60, BOX_DOUBLE, 0x1E, 0x1E);
    // Making the header active directs the writes to it but does not bring it to the front, as the
    // two checks below show.
    wactiv(header);
    wcenters(0, 0x31, "New Header");
    // "New Header" is centred in 78 inside columns: 1 + (78 - 10) / 2 = 35.
    EXPECT_EQ(text(1, 35, 10), std::string(10, ' ')) << "still covered";
    EXPECT_EQ(attr(1, 35), 0x1E);
    // wclose() closes the active window, so `top` has to be active again or the header would go
    // instead.
    wactiv(top);
    wclose();
    EXPECT_EQ(text(1, 35, 10), "New Header");
}

TEST_F(Windows, TheBottomLayerLiesBeneathAndTheTopLayerOverEverything) {
    // cclrscrn() and prints() write beneath the windows. That is why the title vanishes under the
    // full-screen window and is there again once both windows are closed.
    cclrscrn(0x19);
    prints(0, 1, 0x13, "Fairlog V1.0");
    EXPECT_EQ(text(0, 1, 12), "Fairlog V1.0");
    wopen(0, 0, 24, 79, BOX_NONE, 0x17, 0x17);
    EXPECT_EQ(text(0, 1, 12), std::string(12, ' '));
    printsontop(2, 5, 0x31, "07-04-1990");
    EXPECT_EQ(text(2, 5, 10), "07-04-1990");
    EXPECT_EQ(attr(2, 5), 0x31);
    // A window drawn over it later covers it (until it is written again).
    wopen(1, 1, 5, 20, BOX_SINGLE, 0x1E, 0x1E);
    EXPECT_EQ(text(2, 5, 10), std::string(10, ' '));
    wclose();
    wclose();
    EXPECT_EQ(text(0, 1, 12), "Fairlog V1.0");
    printsontop(2, 5, 0x31, "07-04-1990");
    // Clearing also takes away text written with printsontop(), not just the bottom layer.
    cclrscrn(0x07);
    EXPECT_EQ(text(2, 5, 10), std::string(10, ' '));
    EXPECT_EQ(attr(0, 1), 0x07);
}

TEST_F(Windows, PutsWrapsAtTheEdgeAndScrollsAtTheBottom) {
    wopen(0, 0, 3, 5, BOX_SINGLE, 7, 0x1E);   // inside 2 rows of 4
    wputs("abcdef");
    EXPECT_EQ(text(1, 1, 4), "abcd");
    EXPECT_EQ(text(2, 1, 4), "ef  ");
    // The position is kept between calls. It stands after "ef" on the last inside row, so the
    // newline moves the contents up by one.
    wputs("\ngh");
    EXPECT_EQ(text(1, 1, 4), "ef  ") << "scrolled up";
    EXPECT_EQ(text(2, 1, 4), "gh  ");
    // The row scrolled in takes the inside attribute, 0x1E, and not the border's 7.
    EXPECT_EQ(attr(2, 1), 0x1E);
}

TEST_F(Windows, RecolouringChangesBorderAndInsideButKeepsTheCharacters) {
    wopen(2, 2, 5, 12, BOX_DOUBLE, 0x1E, 0x1E);
    wprints(0, 0, 0x1C, "S");
    wprints(0, 1, 0x1E, "election");
    // The first attribute goes to the border and the second to each inside cell, so the separate
    // colour of the 'S' is lost, and blank cells change too.
    wchgattr(0x2F, 0x2E);
    EXPECT_EQ(attr(2, 2), 0x2F);
    EXPECT_EQ(attr(3, 3), 0x2E);
    EXPECT_EQ(ch(3, 3), 'S');
    EXPECT_EQ(attr(4, 5), 0x2E);
}

}  // namespace

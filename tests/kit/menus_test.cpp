// Menus: a small tree of a bar, pull-downs and a submenu, driven by letters,
// arrows, Esc and the mouse; and single menus that return their tags.
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace {

using kit_test::KitTest;

constexpr int kText = 0x1E, kQsel = 0x1C, kNosel = 0x13, kBars = 0x70, kDesc = 0x1F;

std::vector<std::string> calls;
bool open_saw_pulldown = false;

void Open() {
    calls.push_back("open");
    // The handler runs with its pull-down still on screen.
    open_saw_pulldown = screen_now().cells[6][0].ch == 0xC9;
}
void Print() { calls.push_back("print"); }
void Colors() { calls.push_back("colors"); }
void RunIt() { calls.push_back("run"); }
void Nested() {
    // A handler may run a menu of its own.
    wopen(15, 40, 18, 60, BOX_SNGDBL, kText, kText);
    wmenubegc();
    wmenuitem(0, 0, "Yes", 'Y', 1, 0, nullptr, 0);
    wmenuitem(1, 0, "No ", 'N', 0, 0, nullptr, 0);
    wmenuend(1, M_VERT, 79, 0, kText, kQsel, kNosel, kBars);
    calls.push_back("nested " + std::to_string(wmenuget()));
    wclose();
}

// Bar at rows 4-8 (inside row 0 holds the entries, row 2 the descriptions):
//   File   pull-down rows 6-11, cols 0-15: Open, --, Print, Nested, Quit(8)
//   Edit   pull-down rows 6-9, cols 10-25: Setup (submenu rows 8-11, cols 20-35: One, Two), Keep
//   Run    handler, no pull-down
//   Help   pull-down rows 6-8, cols 40-55: About
class Menus : public KitTest {
public:
    void SetUp() override {
        KitTest::SetUp();
        calls.clear();
        open_saw_pulldown = false;
        bar = wopen(4, 0, 8, 79, BOX_SINGLE, kText, kText);
    }

    void pull(int srow, int scol, int erow, int ecol) {
        wmenubeg(srow, scol, erow, ecol, BOX_DOUBLE, kText, kText);
    }
    void end(int first, int kind, int width) {
        wmenuend(first, kind, width, 0, kText, kQsel, kNosel, kBars);
    }

    void build() {
        wmenubegc();
        wmenuitem(0, 2, "File", 'F', 1, M_HASPD, nullptr, 1);
        wmenuitxt(2, 2, kDesc, "Open or print a file");
        pull(6, 0, 11, 15);
        wmenuitem(0, 1, "Open  ", 'O', 11, 0, Open, 11);
        wmenuitem(1, 1, "------", '-', 0, M_NOSEL, nullptr, 0);
        wmenuitem(2, 1, "Print ", 'P', 12, 0, Print, 12);
        wmenuitem(3, 1, "Nested", 'N', 13, 0, Nested, 13);
        wmenuitem(4, 1, "Quit  ", 'Q', 14, M_CLALL, Colors, 14);
        end(11, M_VERT | M_PD, 6);
        wmenuitem(0, 10, "Edit", 'E', 2, M_HASPD, nullptr, 2);
        wmenuitxt(2, 2, kDesc, "Change things");
        pull(6, 10, 9, 25);
        wmenuitem(0, 1, "Setup", 'S', 21, M_HASPD, nullptr, 21);
        wmenubeg(8, 20, 11, 35, BOX_DOUBLE, kText, kText);
        wmenuitem(0, 1, "One", 'O', 211, 0, Print, 211);
        wmenuitem(1, 1, "Two", 'T', 212, 0, nullptr, 212);   // no handler: closes the submenu
        end(211, M_VERT, 3);
        wmenuitem(1, 1, "Keep", 'K', 22, 0, Print, 22);
        end(21, M_VERT | M_PD, 5);
        wmenuitem(0, 20, "Run", 'R', 3, 0, RunIt, 3);
        wmenuitem(0, 30, "Help", 'H', 4, M_HASPD, nullptr, 4);
        pull(6, 40, 8, 55);
        wmenuitem(0, 1, "About", 'A', 41, 0, Print, 41);
        end(41, M_VERT | M_PD, 5);
        wmenuend(1, M_HORZ | M_SAVE, 0, 0, kText, kQsel, kNosel, kBars);
    }

    // Runs the tree until the script runs dry; the screen then is the one the
    // menus waited on.
    void run_until_dry() {
        build();
        EXPECT_THROW(wmenuget(), kit_test::ScriptEnded);
    }
    int run() {
        build();
        return wmenuget();
    }

    static bool pulldown_at(int row, int col) { return ch(row, col) == 0xC9; }
    // Which inside row of a pull-down (its box's top row and left column) is under the bar.
    static int bar_row(int top, int left) {
        for (int r = top + 1; r < top + 8 && r < kit::kRows; ++r)
            if (attr(r, left + 2) == kBars) return r - top - 1;
        return -1;
    }

    int bar = 0;
};

TEST_F(Menus, LettersOpenPullDownsAndRunHandlersWithTheMenuStillUp) {
    typed("FP");
    run_until_dry();
    EXPECT_EQ(calls, std::vector<std::string>{"print"});
    EXPECT_TRUE(pulldown_at(6, 0));
    EXPECT_EQ(bar_row(6, 0), 2) << "back on Print after its handler";
    EXPECT_EQ(whelpcurrent(), 12);

    kit_reset();
    calls.clear();
    bar = wopen(4, 0, 8, 79, BOX_SINGLE, kText, kText);
    typed("fo");   // letters are case-blind
    run_until_dry();
    EXPECT_EQ(calls, std::vector<std::string>{"open"});
    EXPECT_TRUE(open_saw_pulldown);
}

TEST_F(Menus, TheBarSkipsUnselectableItemsAndGoesRoundTheEnds) {
    keys({key::Enter, key::Down});
    run_until_dry();
    EXPECT_EQ(bar_row(6, 0), 2) << "Down from Open skips the line to Print";
    kit_reset();
    bar = wopen(4, 0, 8, 79, BOX_SINGLE, kText, kText);
    keys({key::Enter, key::Up, key::Up, key::Up, key::Down});
    run_until_dry();
    EXPECT_EQ(bar_row(6, 0), 3) << "Up from Open round to Quit, then Nested, Print; Down to Nested";
}

TEST_F(Menus, LeftAndRightGoFromOnePullDownToItsNeighbours) {
    keys({key::Enter, key::Right});
    run_until_dry();
    EXPECT_FALSE(pulldown_at(6, 0)) << "File's pull-down closed";
    EXPECT_TRUE(pulldown_at(6, 10)) << "Edit's opened";
    EXPECT_EQ(text(7, 3, 7), "Change ") << "Edit's description, up to its pull-down";

    kit_reset();
    bar = wopen(4, 0, 8, 79, BOX_SINGLE, kText, kText);
    // Right from Edit lands on Run, which has no pull-down: the bar waits there.
    keys({'E', key::Right});
    run_until_dry();
    EXPECT_FALSE(pulldown_at(6, 10));
    EXPECT_EQ(attr(5, 21), kBars) << "Run is current";
    EXPECT_TRUE(calls.empty()) << "moving onto Run does not run it";

    kit_reset();
    bar = wopen(4, 0, 8, 79, BOX_SINGLE, kText, kText);
    keys({'F', key::Left});   // round the end of the bar, to Help
    run_until_dry();
    EXPECT_TRUE(pulldown_at(6, 40));
}

TEST_F(Menus, EscClosesOneLevelAndLeavesTheOutermostWithMinusOne) {
    keys({'E', 'S', key::Esc});
    run_until_dry();
    EXPECT_FALSE(pulldown_at(8, 20)) << "the submenu closed";
    EXPECT_TRUE(pulldown_at(6, 10)) << "its pull-down stays";
    EXPECT_EQ(whelpcurrent(), 21) << "the category of Setup is current again";

    kit_reset();
    bar = wopen(4, 0, 8, 79, BOX_SINGLE, kText, kText);
    keys({'E', 'S', key::Esc, key::Esc, key::Esc});
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(whandle(), bar) << "the pull-downs' windows are closed";
}

TEST_F(Menus, WithTheEscSwitchOffEscDoesNothing) {
    wsetesc(false);
    keys({'F', key::Esc, key::Esc});
    run_until_dry();
    EXPECT_TRUE(pulldown_at(6, 0));
}

TEST_F(Menus, AnItemThatEndsAllMenusReturns32765AfterItsHandler) {
    keys({'F', 'Q'});
    EXPECT_EQ(run(), MENU_CLOSED_ALL);
    EXPECT_EQ(calls, std::vector<std::string>{"colors"});
    EXPECT_EQ(whandle(), bar);
    EXPECT_FALSE(pulldown_at(6, 0));
}

TEST_F(Menus, AnItemWithoutHandlerInsideASubmenuClosesThatSubmenu) {
    keys({'E', 'S', 'T'});
    run_until_dry();
    EXPECT_FALSE(pulldown_at(8, 20));
    EXPECT_TRUE(pulldown_at(6, 10));
    EXPECT_EQ(bar_row(6, 10), 0) << "back on Setup";
}

TEST_F(Menus, AHandlerMayRunAMenuOfItsOwn) {
    keys({'F', 'N', key::Down, key::Enter});
    run_until_dry();
    EXPECT_EQ(calls, std::vector<std::string>{"nested 0"});
    EXPECT_TRUE(pulldown_at(6, 0));
    EXPECT_EQ(bar_row(6, 0), 3);
}

TEST_F(Menus, QuickSelectLettersAreLitWhereTheyFirstStand) {
    wopen(10, 10, 15, 40, BOX_DOUBLE, kText, kText);
    wmenubegc();
    wmenuitem(0, 1, "PlaYer History", 'Y', 1, 0, nullptr, 0);
    wmenuitem(1, 1, "Screen Colors", 'C', 2, 0, nullptr, 0);
    wmenuitem(2, 1, "abc", 'B', 3, 0, nullptr, 0);   // only in the other case
    wmenuitem(3, 1, "-- line --", '-', 0, M_NOSEL, nullptr, 0);
    wmenuend(1, M_VERT, 0, 0, kText, kQsel, kNosel, kBars);
    EXPECT_THROW(wmenuget(), kit_test::ScriptEnded);
    for (int c = 12; c < 12 + 14; ++c) EXPECT_EQ(attr(11, c), kBars) << "current: all in the bar";
    EXPECT_EQ(attr(12, 12 + 7), kQsel);
    EXPECT_EQ(attr(12, 12 + 1), kText) << "the small c of Screen is not it";
    EXPECT_EQ(attr(13, 12 + 1), kQsel);
    for (int c = 12; c < 22; ++c) EXPECT_EQ(attr(14, c), kNosel);
}

TEST_F(Menus, ABarWiderThanTheWindowIsCutAndTheTextSitsAtItsOffset) {
    // A Yes/No box: inside columns 6-21 (16 wide), text offset 7.
    wopen(10, 5, 13, 22, BOX_SNGDBL, kText, kText);
    wmenubegc();
    wmenuitem(0, 0, "Yes", 'Y', 1, 0, nullptr, 0);
    wmenuitem(1, 0, "No ", 'N', 0, 0, nullptr, 0);
    wmenuend(0, M_VERT, 79, 7, kText, kQsel, kNosel, kBars);
    keys({key::Up});
    EXPECT_THROW(wmenuget(), kit_test::ScriptEnded);
    EXPECT_EQ(text(11, 13, 3), "Yes");
    EXPECT_EQ(attr(11, 6), kBars);
    EXPECT_EQ(attr(11, 21), kBars);
    EXPECT_EQ(ch(11, 22), 0xBA) << "the border stays";
    EXPECT_EQ(attr(12, 6), kText);
    EXPECT_EQ(attr(12, 13), kQsel);
}

TEST_F(Menus, ASingleMenuReturnsTheTagOfTheItemChosen) {
    struct Case {
        std::vector<int> keys;
        int result;
    };
    const Case cases[] = {
        {{key::Enter}, 0},           // first current: the item tagged 0
        {{'y'}, 1},
        {{key::Up, key::Enter}, 1},
        {{key::Esc}, -1},
    };
    for (const Case& c : cases) {
        wopen(10, 5, 13, 22, BOX_SNGDBL, kText, kText);
        wmenubegc();
        wmenuitem(0, 0, "Yes", 'Y', 1, 0, nullptr, 0);
        wmenuitem(1, 0, "No ", 'N', 0, 0, nullptr, 0);
        wmenuend(0, M_VERT, 79, 7, kText, kQsel, kNosel, kBars);
        for (int k : c.keys) keys({k});
        EXPECT_EQ(wmenuget(), c.result);
        wclose();
    }
}

TEST_F(Menus, DescriptionsShowWhileTheirItemIsCurrent) {
    prints(7, 2, 0x17, "under");   // beneath every window: never seen
    keys({key::Right});
    run_until_dry();
    EXPECT_EQ(text(7, 3, 13), "Change things");
    EXPECT_EQ(attr(7, 3), kDesc);
    kit_reset();
    bar = wopen(4, 0, 8, 79, BOX_SINGLE, kText, kText);
    keys({key::Right, key::Right});   // Run has no description: what was there comes back
    run_until_dry();
    EXPECT_EQ(text(7, 3, 13), std::string(13, ' '));
    EXPECT_EQ(attr(7, 3), kText);
}

TEST_F(Menus, ItemsMakeTheirHelpCategoryCurrentAndHandlersGetItBack) {
    whelpcat(99);
    keys({key::Right, key::Right});
    run_until_dry();
    EXPECT_EQ(whelpcurrent(), 3);
    kit_reset();
    bar = wopen(4, 0, 8, 79, BOX_SINGLE, kText, kText);
    whelpcat(99);
    keys({'F', key::Esc, key::Esc});
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(whelpcurrent(), 99) << "as it was before the menu";
}

TEST_F(Menus, AMenuThatKeepsItsPlaceReopensOnTheItemLeft) {
    const int win = wopen(10, 35, 19, 57, BOX_DOUBLE, kText, kText);
    auto colours = [] {
        wmenubegc();
        const char* items[] = {"Border ", "Window ", "Select ", "Bar    "};
        for (int i = 0; i < 4; ++i) wmenuitem(i, 1, items[i], items[i][0], i + 1, 0, nullptr, 0);
        wmenuend(0, M_VERT | M_SAVE, 7, 0, kText, kQsel, kNosel, kBars);
    };
    colours();
    keys({key::Down, key::Down, key::Enter});
    EXPECT_EQ(wmenuget(), 3);
    colours();
    keys({key::Enter});
    EXPECT_EQ(wmenuget(), 3) << "built again in the same window, it starts where it was left";
    wclosewin(win);
    wopen(10, 35, 19, 57, BOX_DOUBLE, kText, kText);
    colours();
    keys({key::Enter});
    EXPECT_EQ(wmenuget(), 1) << "a new window is a new menu";
}

TEST_F(Menus, TheMousePicksAnItemAndItsRightButtonIsEsc) {
    click(5, 3);   // "File" on the bar
    click(9, 3);   // "Print" in its pull-down
    click(0, 0, kit::MouseButton::Right);
    run_until_dry();
    EXPECT_EQ(calls, std::vector<std::string>{"print"});
    EXPECT_FALSE(pulldown_at(6, 0));
    // A click on the bar while a pull-down is open goes to the bar.
    kit_reset();
    calls.clear();
    bar = wopen(4, 0, 8, 79, BOX_SINGLE, kText, kText);
    click(5, 3);
    click(5, 21);
    run_until_dry();
    EXPECT_EQ(calls, std::vector<std::string>{"run"});
}

// A click acts only on an entry: on a pull-down's frame, on an entry nobody
// can pick, on blank space in the bar's window or outside every menu it does
// nothing (the pull-down stays, no handler runs); the right button still
// closes one level.
TEST_F(Menus, AClickOffTheEntriesDoesNothing) {
    click(5, 3);    // "File" opens its pull-down
    click(6, 0);    // its top-left corner
    click(9, 15);   // its right border
    click(8, 3);    // the "------" entry, which cannot be picked
    click(7, 60);   // blank space of the bar's window, beside the pull-down
    click(20, 70);  // outside every window
    run_until_dry();
    EXPECT_TRUE(calls.empty()) << calls.front();
    EXPECT_TRUE(pulldown_at(6, 0));
    EXPECT_EQ(bar_row(6, 0), 0) << "the bar stays on Open";

    // Nor does a click on the single menu's frame answer it.
    kit_reset();
    wopen(15, 40, 18, 60, BOX_SNGDBL, kText, kText);
    wmenubegc();
    wmenuitem(0, 0, "Yes", 'Y', 1, 0, nullptr, 0);
    wmenuitem(1, 0, "No ", 'N', 0, 0, nullptr, 0);
    wmenuend(1, M_VERT, 79, 0, kText, kQsel, kNosel, kBars);
    click(15, 40);
    click(18, 50);
    click(17, 41);   // "No"
    EXPECT_EQ(wmenuget(), 0);
}

TEST_F(Menus, NothingBreaksOnAMenuNeverDefinedOrLeftHalfDefined) {
    EXPECT_EQ(wmenuget(), -1);
    wmenuitem(0, 0, "orphan", 'O', 1, 0, nullptr, 0);
    wmenuitxt(0, 0, 7, "orphan");
    wmenuend(0, M_VERT, 0, 0, 7, 7, 7, 7);
    EXPECT_EQ(wmenuget(), -1);
    // Every item unselectable: the menu has nothing to offer.
    wmenubegc();
    wmenuitem(0, 0, "--", '-', 0, M_NOSEL, nullptr, 0);
    wmenuend(0, M_VERT, 0, 0, 7, 7, 7, 7);
    EXPECT_EQ(wmenuget(), -1);
    // An item text longer than the window is cut at its edge.
    wmenubegc();
    wmenuitem(0, 70, "a very long item text", 'a', 5, 0, nullptr, 0);
    wmenuend(5, M_VERT, 0, 0, 7, 7, 7, 7);
    keys({key::Enter});
    EXPECT_EQ(wmenuget(), 5);
    EXPECT_EQ(ch(5, 79), 0xB3);
}

}  // namespace

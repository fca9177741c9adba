// The menu tree: every pull-down and submenu at its corners with its entries,
// letters and colours, and the way the bar and its descriptions move.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "spine_support.h"
#include "support/session.h"

namespace {

using namespace spine_test;

// Describes the menu tree as a table and checks the screen against it, then tests how the bar and
// the pull-downs move. Menus holds one entry for each pull-down and submenu; SpineMenu runs once
// per entry, types the keys that open it in a fresh session and compares frame, texts and colours
// row by row. The movement tests keep their own corner numbers and mostly read the current entry
// from the screen through BarRow. A menu that grows therefore has to be changed in the table and
// in those tests.
struct Item {
    const char* text;
    char letter;   // 0: not selectable
};

// What one menu looks like just after it opens. The rows follow from the order of items: entry i
// stands on row box.srow + 1 + i, so the box needs erow = srow + number of entries + 1. Roster has
// 11 entries on rows 7 to 17 and its bottom border on 18.
struct Menu {
    const char* name;
    std::vector<ft::Keys> open;
    Box box;
    int current;   // index of the entry current when it opens
    // Width of the bar in cells, which need not match the text: in the Exit box it is 17 while Yes
    // takes 10, and in Team it is 15 though Absences and Subs takes 17.
    int highlight;
    std::vector<Item> items;
};

// Names the menu in test names and messages.
void PrintTo(const Menu& m, std::ostream* os) { *os << m.name; }

const std::vector<Menu>& Menus() {
    // A static local is built on the first call, so the table is ready whenever gtest asks for the
    // parameters.
    static const std::vector<Menu> menus = {
        {"Roster", {'R'}, {6, 0, 18, 23}, 0, 20,
         {{"Add A Player        ", 'A'}, {"Delete A Player     ", 'D'},
          {"Change Player Status", 'C'}, {"Edit A Player       ", 'E'}, {"  -- REPORTS --     ", 0},
          {"Full Roster         ", 'F'}, {"League Roster       ", 'L'},
          {"PlaYer History      ", 'Y'}, {"Per Course History  ", 'P'}, {"Cards Of A Player   ", 'O'},
          {"Handicap Record     ", 'H'}}},
        // The league nights' four entries, and two columns more for "Absences and Subs".
        {"Team", {'T'}, {6, 16, 15, 36}, 0, 15,
         {{"Define a Team  ", 'D'}, {"Clear All Teams", 'C'}, {"Schedule Weeks ", 'S'},
          {"Absences and Subs", 'A'}, {" -- REPORTS -- ", 0}, {"Team Scores    ", 'T'},
          {"Match Standings", 'M'}, {"Weekly Results ", 'W'}}},
        // Four rows taller than the six entries of old: Rotating Pairs, Entry Codes, Skins, Handicap List.
        {"League", {'L'}, {6, 30, 17, 47}, 0, 14,
         {{"Points List   ", 'P'}, {"Average Scores", 'A'}, {"A,B,C,D List  ", 'B'},
          {"A,B,C,D,E List", 'C'}, {"Foursome List ", 'F'}, {"FiVesome List ", 'V'},
          {"Rotating Pairs", 'R'}, {"Entry Codes   ", 'E'}, {"Skins         ", 'S'},
          {"Handicap List ", 'H'}}},
        {"Courses", {'C'}, {6, 41, 12, 59}, 0, 15,
         {{"Add a Course  ", 'A'}, {"Edit a Course  ", 'E'}, {"Delete a Course", 'D'}, {"Course Ranking", 'C'},
          {"Handicap Data  ", 'H'}}},
        // Phone Cards after Undo, the pull-down two columns wider for it; New Season just before Exit.
        {"Options", {'O'}, {6, 63, 13, 77}, 0, 9,
         {{"Set-up   ", 'S'}, {"DOS Shell", 'D'}, {"Undo     ", 'U'}, {"Phone Cards", 'P'}, {"New Season", 'N'},
          {"Exit     ", 'E'}}},
        {"Set-up", {'O', 'S'}, {8, 40, 17, 72}, 0, 29,
         {{"Points Equivalents           ", 'P'}, {"Number of Scores to Keep     ", 'N'},
          {"Screen Colors                ", 'C'}, {"Diagnostics On/Off           ", 'D'},
          {"Directory Path for Data Files", 'F'}, {"Header Definition            ", 'H'},
          {"Save Set-up to Disk          ", 'S'}, {"Handicap Rules               ", 'R'}}},
        {"Exit", {'O', 'E'}, {8, 50, 13, 70}, 2, 17,
         {{"   Confirm Exit", 0}, {"   ------------", 0}, {"       Yes", 'Y'},
          {"       No", 'N'}}},
    };
    return menus;
}

class SpineMenu : public ::testing::TestWithParam<Menu> {};

TEST_P(SpineMenu, OpensAtItsCornersWithItsEntriesLettersAndColours) {
    const Menu& m = GetParam();
    ft::Session app;
    app.screen();
    for (const ft::Keys& k : m.open) app.type({k});
    const ft::Screen& s = app.screen();
    ASSERT_TRUE(HasBox(s, m.box, true, kBorders));
    const int col = m.box.scol + 2;   // inside column 1
    for (std::size_t i = 0; i < m.items.size(); ++i) {
        const Item& it = m.items[i];
        const std::string text = it.text;
        const int row = m.box.srow + 1 + static_cast<int>(i);
        const int len = static_cast<int>(text.size());
        SCOPED_TRACE(text);
        EXPECT_EQ(s.text(row, col, len), text);
        if (it.letter == 0) {
            EXPECT_TRUE(AllInAttr(s, row, col, len, kNosel));
            continue;
        }
        // For Yes in the Exit box the text starts at column 52 and Y has index 7, giving 59.
        const int lit = col + LetterIndex(text, it.letter);
        if (static_cast<int>(i) == m.current) {
            EXPECT_TRUE(AllInAttr(s, row, col, m.highlight, kBars, lit));
        } else {
            EXPECT_EQ(s.attr(row, lit), kQsel);
            EXPECT_TRUE(AllInAttr(s, row, col, len, kWindows, lit));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tree, SpineMenu, ::testing::ValuesIn(Menus()),
                         [](const auto& p) {
                             // gtest takes only letters, digits and underscores in these names, so
                             // Set-up becomes Setup.
                             std::string n = p.param.name;
                             std::erase(n, '-');
                             return n;
                         });

// The bar moves entry by entry; each entry's description stands on row 7.
TEST(SpineBar, ShowsEachEntrysDescriptionWhileItIsCurrent) {
    struct Case {
        int col;
        const char* text;
        const char* description;
    };
    const Case cases[] = {
        {3, "Roster Maint.", "Add Players, Print Rosters or Histories                   "},
        {19, "Team Maint.", "Define a team, Erase all teams, Print team scores         "},
        {33, "League Reports", "Points list, Avg scores, ABCD & E list, Four/Fivesome list"},
        {50, "Courses", "Add a course, Course ranking printout                     "},
        {60, "Scores", "Enter current scores                                      "},
        {69, "Options", "Set-up, DOS Shell, Exit program                           "},
    };
    ft::Session app;
    for (const Case& c : cases) {
        // The bar starts on the entry at column 3, so the first case needs no key; each later one
        // is one step to the right.
        if (c.col != 3) app.type(key::Right);
        const ft::Screen& s = app.screen();
        SCOPED_TRACE(c.text);
        // The padding to 58 cells makes sure that nothing of a longer description before it is
        // left standing.
        EXPECT_EQ(s.text(7, 3, 58), c.description);
        EXPECT_TRUE(AllInAttr(s, 7, 3, 58, kDesc));
        EXPECT_EQ(s.attr(5, c.col + 1), kBars);
    }
}

// Rows of the bar inside a pull-down: the entry under the bar, by its row.
int BarRow(const ft::Screen& s, Box b, int highlight) {
    for (int r = b.srow + 1; r < b.erow; ++r)
        if (s.attr(r, b.scol + 2 + highlight - 1) == kBars) return r;
    return -1;
}

TEST(SpinePullDown, ArrowsSkipTheUnselectableEntries) {
    ft::Session app;
    // Three steps reach Edit A Player on row 10, and the fourth passes over the REPORTS heading on
    // row 11 to row 12.
    app.type('R', key::Down, key::Down, key::Down, key::Down);
    EXPECT_EQ(BarRow(app.screen(), {6, 0, 17, 23}, 20), 12) << "Full Roster";
    app.type(key::Up);
    EXPECT_EQ(BarRow(app.screen(), {6, 0, 17, 23}, 20), 10) << "Edit A Player";

    ft::Session team;
    team.type('T', key::Down, key::Down, key::Down, key::Down);
    EXPECT_EQ(BarRow(team.screen(), {6, 16, 15, 36}, 15), 12) << "Team Scores";

    ft::Session exit;
    exit.type('O', 'E', key::Down);
    EXPECT_EQ(BarRow(exit.screen(), {8, 50, 13, 70}, 17), 12) << "No";
}

TEST(SpinePullDown, AHyphenSelectsNothing) {
    ft::Session app;
    // The REPORTS heading has hyphens in it, so a search for the typed character could land there;
    // the bar must stay on row 7, the first entry.
    app.type('R', '-');
    const ft::Screen& s = app.screen();
    EXPECT_TRUE(HasBox(s, {6, 0, 18, 23}, true, kBorders));
    EXPECT_EQ(BarRow(s, {6, 0, 18, 23}, 20), 7);
    EXPECT_TRUE(app.running());
}

TEST(SpinePullDown, LeftAndRightMoveToTheNeighbouringPullDown) {
    ft::Session app;
    app.type('R', key::Right);
    const ft::Screen& s = app.screen();
    EXPECT_TRUE(HasBox(s, {6, 16, 15, 36}, true, kBorders));
    EXPECT_EQ(s.ch(17, 0), kShade) << "the Roster pull-down has closed";
    // The description shows to the left of the pull-down that covers the rest.
    EXPECT_EQ(s.text(7, 3, 13), "Define a team");
    app.type(key::Left);
    EXPECT_TRUE(HasBox(app.screen(), {6, 0, 18, 23}, true, kBorders));
}

TEST(SpinePullDown, EscClosesItAndLeavesTheBarOnItsEntry) {
    ft::Session app;
    app.type('L', key::Esc);
    const ft::Screen& s = app.screen();
    // Row 13, column 30 was on the left border of the League pull-down.
    EXPECT_EQ(s.ch(13, 30), kShade);
    EXPECT_EQ(s.attr(5, 34), kBars) << "League Reports stays current";
    EXPECT_TRUE(app.running());
}

}  // namespace

// The ways out: Esc on the bar and its confirmation, the Exit submenu, and
// Ctrl-Break wherever the program is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "spine_support.h"
#include "support/session.h"

namespace {

using namespace spine_test;

// Tries the different ways out and checks either that the program ended or that the right menu is
// back. EndedCleanly is the test for an end: not running, status 0, a blank screen and a visible
// cursor. The Confirm Exit box is reached from the bar with Esc or through Options and Exit, and a
// No leads back differently: from the bar to its first entry, from the submenu to Options with
// Exit current. Ctrl-Break skips the question altogether.
constexpr Box kConfirm{8, 50, 13, 70};

// The program has ended with status 0 and left a blank screen in attribute 7.
::testing::AssertionResult EndedCleanly(ft::Session& app) {
    const ft::Screen& s = app.screen();
    // Has to come before exit_status, which waits for the program to end; on one still running the
    // test would wait there instead of printing its screen.
    if (app.running()) return ::testing::AssertionFailure() << "still running\n" << s.dump();
    if (app.exit_status() != 0)
        return ::testing::AssertionFailure() << "exit status " << app.exit_status();
    for (int r = 0; r < kit::kRows; ++r)
        for (int c = 0; c < kit::kCols; ++c)
            if (s.ch(r, c) != ' ' || s.attr(r, c) != 0x07)
                return ::testing::AssertionFailure()
                       << "(" << r << "," << c << ") not cleared\n" << s.dump();
    if (!s.cells.cursor_visible) return ::testing::AssertionFailure() << "cursor hidden";
    return ::testing::AssertionSuccess();
}

TEST(SpineExit, EscOnTheBarAsksAndEscThereDoesNothing) {
    ft::Session app;
    app.type(key::Esc);
    const ft::Screen& s = app.screen();
    ASSERT_TRUE(HasBox(s, kConfirm, true, kBorders));
    EXPECT_EQ(s.text(9, 52, 15), "   Confirm Exit");
    EXPECT_TRUE(AllInAttr(s, 9, 52, 15, kNosel));
    EXPECT_EQ(s.text(10, 52, 15), "   ------------");
    EXPECT_EQ(s.text(11, 52, 10), "       Yes");
    // The last argument leaves out column 59, where the Y of Yes stands: the text starts at 52 and
    // has seven spaces before it.
    EXPECT_TRUE(AllInAttr(s, 11, 52, 17, kBars, 59)) << "Yes is offered first";
    EXPECT_EQ(s.text(12, 52, 9), "       No");
    EXPECT_EQ(s.attr(12, 59), kQsel);

    app.type(key::Esc, key::Esc);
    EXPECT_TRUE(app.running());
    EXPECT_TRUE(HasBox(app.screen(), kConfirm, true, kBorders));
    EXPECT_EQ(app.screen().text(9, 52, 15), "   Confirm Exit");
}

TEST(SpineExit, NoRebuildsTheBarOnItsFirstEntry) {
    ft::Session app;
    // Two steps right put the bar on League Reports, so its return to Roster Maint. after No can
    // be seen.
    app.type(key::Right, key::Right, key::Esc);
    ASSERT_TRUE(app.screen().shows("Confirm Exit"));
    app.type('N');
    const ft::Screen& s = app.screen();
    EXPECT_FALSE(s.shows("Confirm Exit")) << s.dump();
    // A cell from inside the closed box, between its rows 8 and 13, showing the backdrop again.
    EXPECT_EQ(s.ch(11, 60), kShade);
    EXPECT_TRUE(AllInAttr(s, 5, 4, 12, kBars)) << "Roster Maint. is current again";
    EXPECT_EQ(s.attr(5, 34), kWindows);
    EXPECT_EQ(s.text(7, 3, 58), "Add Players, Print Rosters or Histories                   ");

    // Esc works again on the rebuilt bar: it asks once more.
    app.type(key::Esc);
    EXPECT_TRUE(app.screen().shows("Confirm Exit"));
    // N closes the question, R opens the Roster pull-down, and this Esc must close that without
    // asking.
    app.type('N', 'R', key::Esc);
    EXPECT_FALSE(app.screen().shows("Confirm Exit")) << "Esc closes a pull-down again";
    EXPECT_TRUE(app.running());
}

// Only a click on Yes or No answers "Confirm Exit" (rows 8-13, columns
// 50-70). Its frame, its "Confirm Exit" and dashes (entries nobody can pick),
// the blank beside the answers and the screen around it leave the program
// running and the question up; a click on No closes the box.
TEST(SpineExit, OnlyAClickOnYesOrNoAnswers) {
    const struct {
        int row, col;
        const char* where;
    } misses[] = {
        {8, 50, "top-left corner"}, {8, 60, "top border"},   {13, 55, "bottom border"},
        {10, 70, "right border"},   {9, 55, "Confirm Exit"}, {10, 56, "the dashes"},
        {11, 69, "blank beside Yes"}, {5, 5, "the menu bar"}, {20, 20, "the backdrop"},
    };
    ft::Session app;
    app.type(key::Esc);
    ASSERT_TRUE(HasBox(app.screen(), kConfirm, true, kBorders));
    // One session takes these clicks in turn, so a click that closed the box would fail its own
    // check and those after it.
    for (const auto& m : misses) {
        app.click(m.row, m.col);
        const ft::Screen& s = app.screen();
        EXPECT_TRUE(app.running()) << m.where;
        EXPECT_TRUE(s.shows("Confirm Exit")) << m.where << "\n" << s.dump();
    }
    app.click(12, 59);   // No
    const ft::Screen& s = app.screen();
    EXPECT_TRUE(app.running());
    EXPECT_FALSE(s.shows("Confirm Exit")) << s.dump();
    // And a click on Yes ends it.
    app.type(key::Esc);
    ASSERT_TRUE(app.screen().shows("Confirm Exit"));
    app.click(11, 59);
    EXPECT_TRUE(EndedCleanly(app));
}

TEST(SpineExit, YesOrEnterEndsTheProgram) {
    // The last way starts on Yes; the first Down goes to No and the second wraps round to Yes past
    // the two heading rows, so Enter still ends the program.
    const std::vector<std::vector<ft::Keys>> ways = {
        {key::Esc, 'Y'}, {key::Esc, 'y'}, {key::Esc, key::Enter},
        {'O', 'E', 'Y'}, {'O', 'E', key::Enter}, {'O', 'E', key::Down, key::Down, key::Enter},
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE("way " + std::to_string(i));
        ft::Session app;
        for (const ft::Keys& k : ways[i]) app.type({k});
        EXPECT_TRUE(EndedCleanly(app));
    }
}

TEST(SpineExit, NoOrEscInTheExitSubmenuGoesBackToOptionsOnExit) {
    for (ft::Keys answer : {ft::Keys('N'), ft::Keys(key::Esc)}) {
        ft::Session app;
        app.type('O', 'E');
        app.type({answer});
        const ft::Screen& s = app.screen();
        EXPECT_TRUE(app.running());
        EXPECT_FALSE(s.shows("Confirm Exit")) << s.dump();
        EXPECT_TRUE(HasBox(s, {6, 63, 13, 77}, true, kBorders));
        // Exit is the sixth entry of a box whose top border is row 6, hence row 12.
        EXPECT_EQ(s.text(12, 65, 9), "Exit     ");
        EXPECT_TRUE(AllInAttr(s, 12, 65, 9, kBars, 65)) << "Exit stays current";
    }
}

TEST(SpineBreak, CtrlCEndsTheProgramAtOnceWherever) {
    struct Case {
        const char* where;
        std::vector<ft::Keys> keys;
    };
    const Case cases[] = {
        {"on the bar", {}},
        {"in a pull-down", {'R', key::Down}},
        {"in a submenu", {'O', 'S'}},
        {"in the exit confirmation", {key::Esc}},
        {"in the Exit submenu", {'O', 'E'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ft::Session app;
        // Asking for the screen lets the program reach the menus before any key or Ctrl-Break; a
        // break during start-up has its own test below.
        app.screen();
        for (const ft::Keys& k : c.keys) app.type({k});
        app.screen();
        app.ctrl_break();
        EXPECT_TRUE(EndedCleanly(app));
    }
}

TEST(SpineBreak, CtrlCDuringStartUpEndsIt) {
    ft::TempDir dir;
    ft::Session app(InDir(dir));
    app.ctrl_break();
    EXPECT_TRUE(EndedCleanly(app));
}

}  // namespace

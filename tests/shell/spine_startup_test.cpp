// The program as it starts: the first set-up file, the title, and the screen
// the menu loop waits on, cell for cell.
#include <gtest/gtest.h>

#include "shell/clock.h"
#include "spine_support.h"
#include "support/session.h"

namespace {

using namespace spine_test;

// The seven numbers after the 20 are screen colours in decimal, which spine_support.h repeats in
// hex: 28 is kQsel (0x1C), 112 is kBars (0x70), 49 is kHeader (0x31). Change both together. The
// file is compared byte for byte, so the double spaces and the lack of a newline after the ~
// count.
constexpr const char* kDefaultSetup =
    "1 2 4 8 16  20  30 30 28 19 112 31 49  1  ./ The Fairlog~";

TEST(SpineFirstStart, CreatesTheSetUpFileWithItsMessages) {
    ft::TempDir dir;
    ft::Session app(InDir(dir));
    app.screen();
    // screen() comes first because it lets the program run on to its wait for a key, when both
    // messages have come and gone. The times can be compared exactly, as a timed wait moves a
    // virtual clock.
    EXPECT_EQ(app.shown_for("No Set-up file found... Creating new FRLSETUP.DAT"), 2000);
    EXPECT_EQ(app.shown_for("Now saving set-up parameters to disk"), 1000);
    EXPECT_EQ(ft::read_file(dir / "FRLSETUP.DAT"), kDefaultSetup);
    EXPECT_TRUE(app.running());
}

TEST(SpineFirstStart, PutsTheSetUpFileInTheFairdefsDirectory) {
    ft::TempDir dir, defs;
    ft::SessionOptions options = InDir(dir);
    // Two directories tell the cases apart: the file must turn up in the one FAIRDEFS names and be
    // absent from the working directory.
    options.env = {{"FAIRDEFS", defs.path().string()}};
    ft::Session app(options);
    app.screen();
    EXPECT_EQ(ft::read_file(defs / "FRLSETUP.DAT"), kDefaultSetup);
    EXPECT_FALSE(std::filesystem::exists(dir / "FRLSETUP.DAT"));
}

TEST(SpineFirstStart, ShowsTheTitleForOnePointTwoSecondsOnTheClearedScreen) {
    ft::Session app;
    app.screen();
    EXPECT_EQ(app.shown_for("Fairlog V1.0"), 1200);
    const ft::Frame* title = nullptr;
    for (const ft::Frame& f : app.frames())
        if (f.screen.shows("Fairlog V1.0")) { title = &f; break; }
    // An ASSERT, since the lines below read through the pointer; with no title frame the test must
    // stop here.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->screen.text(0, 1, 12), "Fairlog V1.0");
    EXPECT_TRUE(AllInAttr(title->screen, 0, 1, 12, 0x13));
    EXPECT_EQ(title->screen.attr(0, 0), 0x19);
    EXPECT_EQ(title->screen.attr(12, 40), 0x19);
    EXPECT_EQ(title->screen.ch(12, 40), ' ');
}

TEST(SpineFirstStart, ReportsAMissingMouseForOneSecond) {
    ft::SessionOptions no_mouse;
    no_mouse.mouse = false;
    ft::Session without(no_mouse);
    without.screen();
    EXPECT_EQ(without.shown_for("No Mouse Found on System"), 1000);
    ft::Session with;
    with.screen();
    EXPECT_EQ(with.shown_for("No Mouse Found on System"), 0);
}

// The screen the menu loop waits on after a first start with the defaults.
class SpineStartScreen : public ::testing::Test {
protected:
    // app must be declared before s, because members are initialised in this order and s is bound
    // to what app.screen() returns. Each test gets a session of its own, and tests that change the
    // clock read a fresh app.screen() rather than s.
    ft::Session app;
    const ft::Screen& s = app.screen();
};

TEST_F(SpineStartScreen, HeaderWindowHoldsTheCentredHeaderAndTheClock) {
    EXPECT_TRUE(HasBox(s, {0, 0, 3, 79}, false, kHeader));
    // "The Fairlog" centred in the 78 inside columns.
    EXPECT_EQ(s.text(1, 34, 11), "The Fairlog");
    EXPECT_TRUE(AllInAttr(s, 1, 1, 78, kHeader));
    // Of the 78 columns, 67 stay blank round the 11 characters: 33 on the left, columns 1 to 33,
    // and 34 on the right.
    EXPECT_EQ(s.text(1, 1, 33), std::string(33, ' '));
    // 13:05:09 on 4 July 1990.
    app.set_time({1990, 7, 4, 13, 5, 9});
    const ft::Screen& now = app.screen();
    EXPECT_EQ(now.text(2, 5, 10), "07-04-1990");
    EXPECT_EQ(now.text(2, 65, 8), "01:05:09");
    EXPECT_TRUE(AllInAttr(now, 2, 1, 78, kHeader));
}

TEST_F(SpineStartScreen, MenuBarWindowHoldsTheBarTheLineAndTheDescription) {
    EXPECT_TRUE(HasBox(s, {4, 0, 8, 79}, false, kBorders));
    struct BarEntry {
        int col;
        const char* text;
    };
    const BarEntry bar[] = {{3, "Roster Maint."}, {19, "Team Maint."},
                            {33, "League Reports"}, {50, "Courses"},
                            {60, "Scores"},         {69, "Options"}};
    for (const BarEntry& e : bar) {
        const int len = static_cast<int>(std::string(e.text).size());
        EXPECT_EQ(s.text(5, e.col, len), e.text);
        if (e.col == 3) {
            EXPECT_TRUE(AllInAttr(s, 5, 3, len, kBars, 3)) << "the first entry is current";
        } else {
            // "Team Maint." has its T at column 19 in kQsel and the other ten characters, columns
            // 20 to 29, in kWindows.
            EXPECT_EQ(s.attr(5, e.col), kQsel) << e.text;
            EXPECT_TRUE(AllInAttr(s, 5, e.col + 1, len - 1, kWindows)) << e.text;
        }
    }
    for (int c = 1; c <= 78; ++c) {
        EXPECT_EQ(s.ch(6, c), kSingleH) << "column " << c;
        EXPECT_EQ(s.attr(6, c), kBorders) << "column " << c;
    }
    EXPECT_EQ(s.text(7, 3, 58), "Add Players, Print Rosters or Histories                   ");
    EXPECT_TRUE(AllInAttr(s, 7, 3, 58, kDesc));
}

TEST_F(SpineStartScreen, BackdropAndStatusLineFillTheRest) {
    for (int r = 9; r <= 23; ++r)
        for (int c = 0; c < 80; ++c) {
            // ASSERT stops at the first wrong cell: 1200 cells are compared, and a failure here
            // prints the whole screen.
            ASSERT_EQ(s.ch(r, c), kShade) << r << "," << c << "\n" << s.dump();
            ASSERT_EQ(s.attr(r, c), kBackdrop) << r << "," << c;
        }
    EXPECT_EQ(s.row(24), std::string(29, ' ') + " Press [F1] for Help " + std::string(30, ' '));
    EXPECT_TRUE(AllInAttr(s, 24, 0, 80, kStatus));
    EXPECT_FALSE(s.cells.cursor_visible);
}

TEST_F(SpineStartScreen, ClockFollowsTheTimeWhileAKeyIsAwaited) {
    struct Case {
        text::LocalTime at;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {{2001, 12, 31, 0, 30, 0}, "12-31-2001", "00:30:00"},
        {{2001, 1, 2, 23, 59, 59}, "01-02-2001", "11:59:59"},
        {{2001, 1, 2, 12, 0, 1}, "01-02-2001", "12:00:01"},
    };
    for (const Case& c : cases) {
        // No key is typed: setting the clock makes next_event return without one, the idle hook
        // runs, and the program waits again with the new time on show.
        app.set_time(c.at);
        const ft::Screen& now = app.screen();
        EXPECT_EQ(now.text(2, 5, 10), c.date);
        EXPECT_EQ(now.text(2, 65, 8), c.time);
        EXPECT_EQ(now.attr(2, 65), kHeader);
    }
}

TEST_F(SpineStartScreen, ClockStaysUpWhileAPullDownIsOpen) {
    app.type('R');
    app.set_time({1999, 3, 8, 14, 7, 30});
    const ft::Screen& now = app.screen();
    EXPECT_EQ(now.text(2, 5, 10), "03-08-1999");
    EXPECT_EQ(now.text(2, 65, 8), "02:07:30");
}

// The clock's dial: a 12-hour clock without AM/PM, the date with the full year.
TEST(SpineClock, FormatsDateAndTwelveHourTime) {
    struct Case {
        int hour;
        const char* time;
    };
    const Case cases[] = {{0, "00:05:09"},  {1, "01:05:09"},  {11, "11:05:09"},
                          {12, "12:05:09"}, {13, "01:05:09"}, {23, "11:05:09"}};
    for (const Case& c : cases) {
        // The day stands before the month and the minute before the hour in these two arguments:
        // {1990, 4, 7} is 4 July, and {5, 13, 0, 9} is 13:05:09, shown as 01:05:09.
        const ClockText text = FormatClock({1990, 4, 7}, {5, c.hour, 0, 9});
        EXPECT_STREQ(text.time, c.time) << "hour " << c.hour;
        EXPECT_STREQ(text.date, "07-04-1990");
    }
}

// The help file's name is the data path and FAIRLOG.HLP joined as they are, and
// the help window gets its shadow and its Esc note.
TEST(SpineHelp, LooksForTheHelpFileInTheDataPath) {
    ft::TempDir dir;
    // Written before the session starts, so the program finds a set-up file instead of creating
    // one. No league directory is made, so the help file cannot be there.
    ft::write_file(dir / "FRLSETUP.DAT",
                   "1 2 4 8 16  20  30 30 28 19 112 31 49  1  ./league/ The Fairlog~");
    ft::Session app(InDir(dir));
    app.type(key::F1);
    const ft::Screen& s = app.screen();
    EXPECT_TRUE(s.shows("Help file not found:  ./league/FAIRLOG.HLP")) << s.dump();
    EXPECT_EQ(s.text(21, 13, 23), "[ Press <ESC> to EXIT ]");
    EXPECT_TRUE(AllInAttr(s, 21, 13, 23, 0x4E));
    // The shadow: one column to the right and one row below, in attribute 7.
    EXPECT_EQ(s.attr(22, 40), 0x07);
    EXPECT_EQ(s.attr(12, 72), 0x07);
}

}  // namespace

// The screen-test driver itself: a dialog run in a child on the headless
// terminal, with scripted keys, a virtual clock, recorded frames and tones,
// and the child's working directory, environment and exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/kit.h"
#include "support/session.h"

namespace {

// A message for `ms` virtual milliseconds, then a key wait showing "ready".
void TimedMessage(const char* text, unsigned ms) {
    // The box covers rows 15 to 17, which leaves one inside row, row 0 of the window. It stays
    // open for the whole delay and closes at its end, so the text is on the screen for exactly
    // `ms`.
    wopen(15, 10, 17, 65, BOX_DOUBLE, 0x1E, 0x1E);
    wprints(0, 5, 0x1E, text);
    delay(ms);
    wclose();
}

TEST(Session, RecordsEachScreenShownAndForHowLong) {
    ft::Session s([] {
        prints(0, 0, 0x07, "title");
        delay(1200);
        TimedMessage("first message", 2000);
        TimedMessage("second message", 500);
        prints(1, 0, 0x07, "ready");
        getxch();
        TimedMessage("after the key", 300);
        getxch();
    });
    const ft::Screen& first = s.screen();
    EXPECT_EQ(first.text(1, 0, 5), "ready");
    EXPECT_FALSE(first.shows("message"));
    // 1200 before the messages, then 2000 and 500 under them, make 3700. The title on row 0 is
    // never covered, because the message boxes begin at row 15.
    EXPECT_EQ(s.shown_for("title"), 3700) << "under the messages, it still stands";
    EXPECT_EQ(s.shown_for("first message"), 2000);
    EXPECT_EQ(s.shown_for("second message"), 500);
    EXPECT_EQ(s.now_ms(), 3700);
    ASSERT_FALSE(s.frames().empty());
    EXPECT_EQ(s.frames().front().at_ms, 0);
    EXPECT_EQ(s.frames().front().screen.text(0, 0, 5), "title");

    // Answers the first getxch(), and the program runs on to the second. The frames are dropped at
    // the key but the clock is not: 3700 + 300 gives the 4000 below.
    s.type('x');
    EXPECT_EQ(s.shown_for("first message"), 0) << "frames start again at each key";
    EXPECT_EQ(s.shown_for("after the key"), 300);
    EXPECT_EQ(s.now_ms(), 4000);
}

TEST(Session, TypesKeysAndStringsOneWaitAtATime) {
    ft::Session s([] {
        wopen(5, 5, 7, 40, BOX_SINGLE, 0x1E, 0x1E);
        std::string got;
        for (;;) {
            const int k = getxch();
            // Enter is tested before the key is appended, so it ends the loop without becoming
            // part of the text.
            if (k == key::Enter) break;
            got += k == key::F1 ? '!' : static_cast<char>(k);
            wprints(0, 0, 0x1E, got.c_str());
        }
        wprints(0, 0, 0x1E, "done");
        getxch();
    });
    s.type("abc", key::F1, 'd');
    // The window's corner is at row 5, column 5, and the border takes one cell, so its inside 0,0
    // is screen row 6, column 6. F1 arrives as a key code and is shown as '!'.
    EXPECT_EQ(s.screen().text(6, 6, 5), "abc!d");
    s.type(std::string("ef"), key::Enter);
    // Four cells are compared because the longer "abc!def" stood on this row before.
    EXPECT_EQ(s.screen().text(6, 6, 4), "done");
    EXPECT_TRUE(s.running());
}

TEST(Session, TheClockIsVirtualAndCanBeSet) {
    ft::SessionOptions o;
    // Two seconds before midnight, so that the three-second delay has to carry into the next day.
    o.start = {1990, 7, 4, 23, 59, 58};
    ft::Session s(
        [] {
            // The clock line is drawn by the idle callback and not by the loop below. That is how
            // set_time() can change the screen later in the test without a key being typed.
            kbidle([] {
                const text::LocalTime t = kit::terminal().now();
                char line[40];
                std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month,
                              t.day, t.hour, t.minute, t.second);
                printsontop(2, 5, 0x31, line);
            });
            delay(3000);
            for (;;) getxch();
        },
        o);
    EXPECT_EQ(s.screen().text(2, 5, 19), "1990-07-05 00:00:01") << "3 s later, past midnight";
    s.set_time({2001, 12, 31, 0, 30, 0});
    EXPECT_EQ(s.screen().text(2, 5, 19), "2001-12-31 00:30:00");
}

TEST(Session, ReportsTheExitStatusAndTheLastScreen) {
    struct Case {
        const char* name;
        void (*body)();
        int status;
    };
    const Case cases[] = {
        {"returns", [] { getxch(); }, 0},
        {"exit 3", [] {
             // Holds the program at a key wait first, so that the test can see it running before
             // it leaves.
             getxch();
             prints(0, 0, 7, "leaving");
             // Presented by hand, because exit_program() follows at once and no further key wait
             // comes to show the text.
             kit_present();
             kit::terminal().exit_program(3);
         },
         3},
        {"default Ctrl-Break", [] { for (;;) getxch(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ft::Session s(c.body);
        EXPECT_TRUE(s.running());
        // The third body reads keys for ever, so a typed key would not end it. Its function
        // pointer serves as the mark that picks Ctrl-Break.
        if (c.body == cases[2].body) s.ctrl_break();
        else s.type('x');
        EXPECT_FALSE(s.running());
        EXPECT_EQ(s.exit_status(), c.status);
        if (c.status == 3) {
            EXPECT_TRUE(s.screen().shows("leaving"));
        }
    }
}

TEST(Session, AHangUpEndsTheProgramWithoutDrawing) {
    ft::Session s([] {
        prints(0, 0, 7, "before");
        for (;;) getxch();
    });
    // The result is dropped. The call stands before the hang-up so that "before" has been drawn by
    // then.
    s.screen();
    s.hangup();
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.exit_status(), 0);
    EXPECT_TRUE(s.screen().shows("before"));
}

TEST(Session, RecordsTonesInOrder) {
    ft::Session s([] {
        sound(440);
        delay(1);
        sound(10);   // ignored
        nosound();
        getxch();
    });
    s.screen();
    // The tone of 10 leaves no entry, and nosound() is recorded as 0.
    EXPECT_EQ(s.tones(), (std::vector<int>{440, 0}));
}

TEST(Session, RunsInItsDirectoryWithItsEnvironment) {
    ft::TempDir dir;
    ft::write_file(dir / "IN.TXT", "from the test");
    ft::SessionOptions o;
    o.dir = dir.path();
    o.env = {{"FAIRPRN", "|lp"}};
    // The variable is set in the test's own process just before the session starts, so the "-" in
    // OUT.TXT shows that the child had it taken away.
    o.unset_env = {"FAIRDEFS"};
    ::setenv("FAIRDEFS", "/nowhere", 1);
    ft::Session s(
        [] {
            const std::string in = ft::read_file("IN.TXT");
            const char* prn = std::getenv("FAIRPRN");
            const char* defs = std::getenv("FAIRDEFS");
            // getenv() gives null for an unset variable, which must not be added to a std::string,
            // hence the "-". The value "|lp" brings its own bar, so two bars stand together in the
            // expected text.
            ft::write_file("OUT.TXT", in + "|" + (prn ? prn : "-") + "|" + (defs ? defs : "-"));
            getxch();
        },
        o);
    s.screen();
    ::unsetenv("FAIRDEFS");
    EXPECT_EQ(s.dir(), dir.path());
    EXPECT_EQ(ft::read_file(dir / "OUT.TXT"), "from the test||lp|-");
    EXPECT_EQ(ft::read_file(dir / "MISSING.TXT"), "");

    ft::Session fresh([] { getxch(); });
    fresh.screen();
    EXPECT_TRUE(std::filesystem::is_directory(fresh.dir())) << "a fresh directory of its own";
}

TEST(Session, MapsTheAttributesBesideTheText) {
    ft::Session s([] {
        cclrscrn(0x07);
        wopen(0, 0, 2, 3, BOX_SINGLE, 0x1E, 0x31);
        getxch();
    });
    const std::string map = s.screen().attr_map();
    // Row 1 of the map: border, two inside cells, border, then 76 cells of background, 80 in all.
    EXPECT_NE(map.find(" 1 |ACCA" + std::string(76, 'B') + "|"), std::string::npos) << map;
    EXPECT_NE(map.find("A=0x1E B=0x07 C=0x31"), std::string::npos) << map;
}

TEST(Session, TheMouseAndOptionsReachTheProgram) {
    ft::SessionOptions o;
    o.mouse = false;
    o.free_memory = 1234;
    ft::Session s(
        [] {
            char line[40];
            std::snprintf(line, sizeof line, "mouse %d memory %lld", msinit(),
                          kit::terminal().free_memory());
            prints(0, 0, 7, line);
            prints(1, 0, 7, getxch() == key::Enter ? "clicked" : "other");
            getxch();
        },
        o);
    // The twentieth cell is the blank after the number, which shows that no further digit follows
    // 1234.
    EXPECT_EQ(s.screen().text(0, 0, 20), "mouse 0 memory 1234 ");
    // The program sees the click as Enter from getxch(), even though msinit() reported no mouse.
    s.click(5, 5);
    EXPECT_TRUE(s.screen().shows("clicked"));
}

// The whole program on the driver: it starts, waits on its menu bar, and
// ends through the exit question with status 0.
TEST(Session, RunsTheWholeProgramToItsEnd) {
    ft::Session app;
    const ft::Screen& start = app.screen();
    EXPECT_TRUE(start.shows("Roster Maint.")) << start.dump();
    EXPECT_EQ(app.shown_for("Fairlog V1.0"), 1200) << "the title, before the first wait";
    // Esc at the menu bar brings up the exit question, and the 'Y' further down answers it.
    app.type(key::Esc);
    EXPECT_EQ(app.shown_for("Fairlog V1.0"), 0) << "frames start again with the key";
    EXPECT_TRUE(app.screen().shows("Confirm Exit")) << app.screen().dump();
    app.type('Y');
    EXPECT_FALSE(app.running());
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.screen().row(12), std::string(80, ' ')) << "the screen is cleared on the way out";
}

}  // namespace

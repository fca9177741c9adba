// "DOS Shell": the notice, the shell, and the screen given back as it was.
#include <gtest/gtest.h>

#include <string>

#include "spine_support.h"
#include "support/session.h"

namespace {

using namespace spine_test;

// Picks the DOS Shell entry of the Options pull-down and checks two outcomes: with enough memory
// the notice shows and the menu comes back cell for cell, and with too little a refusal shows
// instead. The notice is gone by the time the menu is back, so the tests look for it in the
// recorded frames and not in the final screen.
constexpr const char* kNotice = "Type 'EXIT' to return to Fairlog";
constexpr const char* kNoMemory = "Not enough memory to load DOS: Cannot SPAWN";

TEST(SpineDosShell, ShowsTheNoticeThenGivesTheMenuBackAsItWas) {
    ft::Session app;
    app.type('O', key::Down);
    // A copy, where after is a reference: it has to keep the menu as it was before Enter.
    const ft::Screen before = app.screen();
    app.type(key::Enter);
    const ft::Screen& after = app.screen();

    bool noticed = false;
    for (const ft::Frame& f : app.frames()) {
        if (f.screen.text(0, 0, 32) != kNotice) continue;
        noticed = true;
        EXPECT_TRUE(AllInAttr(f.screen, 0, 0, 80, 0x07));
        EXPECT_EQ(f.screen.row(12), std::string(80, ' '));
        EXPECT_TRUE(f.screen.cells.cursor_visible);
    }
    EXPECT_TRUE(noticed) << "the notice was never shown";
    EXPECT_EQ(app.shown_for(kNoMemory), 0);

    for (int r = 0; r < kit::kRows; ++r)
        for (int c = 0; c < kit::kCols; ++c)
            ASSERT_EQ(after.cells.cells[r][c], before.cells.cells[r][c])
                << r << "," << c << "\nbefore:\n" << before.dump() << "after:\n" << after.dump();
    EXPECT_FALSE(after.cells.cursor_visible);
    EXPECT_EQ(after.text(8, 65, 9), "DOS Shell");
    // Column 66 and not 65, where the entry's letter D stands, which the menus colour apart.
    EXPECT_EQ(after.attr(8, 66), kBars);
    EXPECT_TRUE(app.running());
}

TEST(SpineDosShell, RefusesWithTooLittleMemory) {
    struct Case {
        long long free;
        bool runs;
    };
    // 69999 and 70000 stand on either side of the limit: one less refuses, the exact figure runs.
    for (const Case c : {Case{69999, false}, Case{0, false}, Case{70000, true}}) {
        SCOPED_TRACE(c.free);
        ft::SessionOptions options;
        options.free_memory = c.free;
        ft::Session app(options);
        app.type('O', 'D');
        const ft::Screen& s = app.screen();
        EXPECT_EQ(app.shown_for(kNoMemory), c.runs ? 0 : 2000);
        bool noticed = false;
        for (const ft::Frame& f : app.frames()) noticed |= f.screen.shows(kNotice);
        EXPECT_EQ(noticed, c.runs);
        EXPECT_FALSE(s.shows(kNoMemory)) << "the message closes";
        EXPECT_EQ(s.attr(8, 68), kBars) << "back on DOS Shell";
    }
}

}  // namespace

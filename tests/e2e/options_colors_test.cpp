// A colour changed in the colour editor of the built program, in a real
// terminal: saved with "Save Set-up to Disk", it is in FRLSETUP.DAT and on
// screen again after a restart.
#include <gtest/gtest.h>

#include <string>

#include "support/league_fixture.h"
#include "ui/league.h"
#include "support/tmux.h"

namespace {

bool Shows(ft::TmuxSession& tmux, const std::string& needle) {
    for (const std::string& line : tmux.lines())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

// Whether the menu bar's "Team Maint." (its 'e': neither the lit letter nor
// under the bar) is in these colours, the window text colour.
bool BarTextIs(ft::TmuxSession& tmux, int fg, int bg) {
    const auto cells = tmux.cells();
    return cells.size() > 5 && cells[5].size() > 20 && cells[5][20].fg == fg && cells[5][20].bg == bg;
}

class OptionsColors : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ft::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    }
};

// Terminal colours: 11 bright yellow, 4 blue, 2 green.
TEST_F(OptionsColors, AWindowTextColourSavedToDiskComesBackAfterARestart) {
    ft::LeagueOptions options;
    options.setup.diag_flg = 0;
    ft::TempLeague league({}, {}, options);
    const std::string defaults = ft::setup_line(options.setup);
    ft::TmuxOptions topts;
    topts.dir = league.dir();
    {
        ft::TmuxSession tmux(topts);
        ASSERT_TRUE(tmux.started());
        ASSERT_TRUE(tmux.wait_for("Press [F1] for Help", std::chrono::seconds(20))) << tmux.dump();
        ASSERT_TRUE(tmux.wait_until([&] { return BarTextIs(tmux, 11, 4); })) << tmux.dump();

        tmux.keys({"O", "S", "C"});
        ASSERT_TRUE(tmux.wait_for(" Set-up Menu ")) << tmux.dump();
        tmux.keys({"W"});
        ASSERT_TRUE(tmux.wait_for("Background - Down Arrow")) << tmux.dump();
        tmux.keys({"Down"});
        // The key window's text, yellow on green now.
        ASSERT_TRUE(tmux.wait_until([&] {
            const auto cells = tmux.cells();
            return cells.size() > 16 && cells[16].size() > 17 && cells[16][17].fg == 11 &&
                   cells[16][17].bg == 2;
        })) << tmux.dump();
        tmux.keys({"Escape"});
        ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, "Key Definitions"); })) << tmux.dump();
        tmux.keys({"Escape"});
        // The menus come back rebuilt in the new colour, on "Screen Colors".
        ASSERT_TRUE(tmux.wait_until([&] {
            return !Shows(tmux, "Set-up Menu") && Shows(tmux, "Save Set-up to Disk") &&
                   BarTextIs(tmux, 11, 2);
        })) << tmux.dump();
        EXPECT_EQ(league.bytes("FRLSETUP.DAT"), defaults) << "nothing saved yet";

        tmux.keys({"S"});
        ASSERT_TRUE(tmux.wait_until([&] { return league.bytes("FRLSETUP.DAT") != defaults; }))
            << tmux.dump();
        EXPECT_EQ(league.bytes("FRLSETUP.DAT"),
                  "1 2 4 8 16  20  30 46 28 19 112 31 49  0  ./ The Fairlog~");

        tmux.keys({"Escape", "Escape", "Escape"});
        ASSERT_TRUE(tmux.wait_for("Confirm Exit")) << tmux.dump();
        tmux.keys({"Y"});
        ASSERT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
    }
    {
        ft::TmuxSession tmux(topts);
        ASSERT_TRUE(tmux.started());
        ASSERT_TRUE(tmux.wait_for("Press [F1] for Help", std::chrono::seconds(20))) << tmux.dump();
        ASSERT_TRUE(tmux.wait_until([&] { return BarTextIs(tmux, 11, 2); })) << tmux.dump();
        // A pull-down's entries too; its border keeps the border colour.
        tmux.keys({"O"});
        ASSERT_TRUE(tmux.wait_for("DOS Shell")) << tmux.dump();
        const auto cells = tmux.cells();
        ASSERT_GT(cells.size(), 8u);
        EXPECT_EQ(cells[8][68].fg, 11) << tmux.dump();
        EXPECT_EQ(cells[8][68].bg, 2);
        EXPECT_EQ(cells[6][65].bg, 4);
        tmux.keys({"Escape", "Escape"});
        ASSERT_TRUE(tmux.wait_for("Confirm Exit")) << tmux.dump();
        tmux.keys({"Y"});
        EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
    }
}

}  // namespace

// The built program started by a user in an empty directory: the first screen
// it shows in a real terminal, the set-up file it creates, and the way out.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/tmux.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a missing set-up file shows up as a failed comparison.
std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SpineFirstScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ft::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(SpineFirstScreen, StartsInAnEmptyDirectoryAndEndsThroughTheExitQuestion) {
    // No options are given, so the session picks the directory and puts no set-up file there; the
    // program has to start from its own defaults.
    ft::TmuxSession tmux;
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for("Press [F1] for Help", std::chrono::seconds(20))) << tmux.dump();
    ASSERT_TRUE(tmux.wait_for("Add Players, Print Rosters or Histories")) << tmux.dump();

    // Read while the program is still running: the file is created at start-up, not on the way
    // out.
    EXPECT_EQ(FileText(tmux.dir() / "FRLSETUP.DAT"),
              "1 2 4 8 16  20  30 30 28 19 112 31 49  1  ./ The Fairlog~");

    const std::vector<std::string> lines = tmux.lines();
    // Guards the indexes below, which go up to row 24.
    ASSERT_GE(lines.size(), 25u);
    // rfind with position 0 tests for a prefix. Line characters take several bytes in UTF-8, so
    // offsets in these strings are not screen columns; checks by column use the cells instead.
    EXPECT_EQ(lines[0].rfind("┌───", 0), 0u) << tmux.dump();
    EXPECT_NE(lines[1].find("│                                 The Fairlog"), std::string::npos);
    EXPECT_NE(lines[5].find("│  Roster Maint.   Team Maint.   League Reports   Courses   Scores"
                            "   Options   │"),
              std::string::npos)
        << tmux.dump();
    EXPECT_NE(lines[12].find("░░░░░░░░"), std::string::npos);
    EXPECT_NE(lines[24].find("Press [F1] for Help"), std::string::npos);

    const auto cells = tmux.cells();
    ASSERT_GE(cells.size(), 25u);
    ASSERT_GE(cells[5].size(), 20u);
    // Colours are terminal numbers: 0 to 7 are the plain ones and adding 8 makes them bright, so
    // yellow 3 becomes 11 and red 1 becomes 9.
    EXPECT_EQ(cells[4][0].fg, 11) << "menu-bar border: bright yellow";
    EXPECT_EQ(cells[4][0].bg, 4) << "on blue";
    EXPECT_EQ(cells[1][34].fg, 4) << "header: blue";
    EXPECT_EQ(cells[1][34].bg, 6) << "on cyan";
    EXPECT_EQ(cells[5][3].bg, 7) << "the current bar entry under the grey bar";
    // The border is column 0 and two blanks follow, so "Roster Maint." fills columns 3 to 15;
    // after three more blanks the T stands in column 19.
    EXPECT_EQ(cells[5][19].fg, 9) << "Team Maint.'s T lit in light red";

    // A pull-down: double lines in the border colours.
    tmux.keys({"R"});
    ASSERT_TRUE(tmux.wait_for("╔══")) << tmux.dump();
    // A fresh snapshot, as the earlier one still holds the screen from before the pull-down
    // opened.
    const auto pulled = tmux.cells();
    EXPECT_EQ(pulled[6][0].ch, "╔");
    EXPECT_EQ(pulled[6][0].fg, 11);
    EXPECT_EQ(pulled[6][0].bg, 4);
    EXPECT_TRUE(tmux.wait_for("PlaYer History"));

    // One Escape for the pull-down, one for the bar, which then asks before leaving.
    tmux.keys({"Escape", "Escape"});
    ASSERT_TRUE(tmux.wait_for("Confirm Exit")) << tmux.dump();
    tmux.keys({"Y"});
    EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
}

}  // namespace

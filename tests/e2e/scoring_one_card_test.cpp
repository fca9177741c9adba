// One score card entered through the built program in a real terminal: the
// player and course lists, the grid with its points, the two questions, and
// what lands in the score file and the member file.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/league_fixture.h"
#include "ui/league.h"
#include "support/tmux.h"

namespace {

bool Shows(ft::TmuxSession& tmux, const std::string& needle) {
    for (const std::string& line : tmux.lines())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

class ScoringOneCard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ft::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(ScoringOneCard, StoresALeagueCardAndMovesThePlayersPoints) {
    ft::LeagueOptions options;
    options.setup.diag_flg = 1;
    // Smith starts with 18 points and no entries, the figures the checks at the end are measured
    // against. The pars add up to 36, while the course rating is 35.5, so a result shows which of
    // the two was used.
    ft::TempLeague league({ft::member(7, "Carl", "Jones"), ft::member(1234, "Adam", "Smith", 1, 0.0f, 18)},
                          {ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5})}, options);
    ft::TmuxOptions topts;
    topts.dir = league.dir();
    ft::TmuxSession tmux(topts);
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for("Press [F1] for Help", std::chrono::seconds(20))) << tmux.dump();

    tmux.keys({"S"});
    ASSERT_TRUE(tmux.wait_for(" Select Player ")) << tmux.dump();
    ASSERT_TRUE(tmux.wait_for("   Smith, Adam")) << tmux.dump();
    // Jones comes first in the list; Down moves to Smith.
    tmux.keys({"Down", "Enter"});
    ASSERT_TRUE(tmux.wait_for("Select course")) << tmux.dump();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for(" Enter Course Score ")) << tmux.dump();
    ASSERT_TRUE(tmux.wait_for("Player's Name: Smith, Adam")) << tmux.dump();
    ASSERT_TRUE(tmux.wait_for("Course Name  : North Nine")) << tmux.dump();

    // One stroke count and one Enter for each of the nine holes; the ninth Enter brings up the
    // question whether to record.
    for (const char* stroke : {"5", "4", "3", "6", "5", "4", "4", "3", "5"}) tmux.keys({stroke, "Enter"});
    // A hole played in par gives 2 points and one stroke over gives 1. Hole 1 is 5 on a par 4, so
    // 1; hole 2 is 4 on a par 4, so 2; hole 4 is 6 on a par 5, so 1. Three holes are one over: 3 x
    // 1 + 6 x 2 = 15.
    ASSERT_TRUE(tmux.wait_for("[ Record Score ]")) << tmux.dump();
    // Points 1 2 2 1 1 2 2 2 2 under the holes, 39 strokes and 15 points.
    ASSERT_TRUE(tmux.wait_for("Pts ║ 1 ║ 2 ║ 2 ║ 1 ║ 1 ║ 2 ║ 2 ║ 2 ║ 2 ║ 15  ║")) << tmux.dump();
    EXPECT_TRUE(Shows(tmux, "║ 5 ║ 4 ║ 3 ║ 6 ║ 5 ║ 4 ║ 4 ║ 3 ║ 5 ║ 39  ║")) << tmux.dump();

    tmux.keys({"Y"});
    ASSERT_TRUE(tmux.wait_for(" Is This Score for League Records ")) << tmux.dump();
    tmux.keys({"Y"});
    // Saving returns to the player list, ready for another card. Both conditions are needed: the
    // grid gone and the list back.
    ASSERT_TRUE(tmux.wait_until([&] {
        return !Shows(tmux, "Enter Course Score") && Shows(tmux, " Select Player ");
    })) << tmux.dump();

    const std::vector<std::string> lines = league.score_lines(1234);
    // An ASSERT, because lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 1u);
    // The stored line holds the strokes, the course name with its rating, the pars, and then the
    // time and date. Those last two change from run to run, so only their digit pattern is
    // matched.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("5 4 3 6 5 4 4 3 5 North Nine: 35\\.5 "
                                                      "4 4 3 5 4 4 4 3 5 \\d\\d:\\d\\d:\\d\\d "
                                                      "\\d\\d-\\d\\d-\\d\\d\\d\\d")))
        << lines[0];
    // Checked on the raw bytes, since the pattern above covers only the text of the line and not
    // its ending.
    EXPECT_EQ(league.bytes("1234.DAT").substr(league.bytes("1234.DAT").size() - 2), "\r\n");
    const std::vector<member_rec> members = league.members();
    ASSERT_EQ(members.size(), 2u);
    // 39 strokes less the par of 36 is 3.0; measured against the rating it would be 3.5. The value
    // is exact in a float, so comparing with == is sound.
    EXPECT_EQ(members[1].avg, 3.0f);
    EXPECT_EQ(members[1].num_of_entrys, 1);
    // The card's 15 points pull the old 18 down to 16: the figure moves towards the new card but
    // is not replaced by it.
    EXPECT_EQ(members[1].points, 16);
    // Jones, who played no card, must stay as he was.
    EXPECT_EQ(members[0].num_of_entrys, 0);

    tmux.keys({"Escape"});
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, " Select Player "); })) << tmux.dump();
    tmux.keys({"Escape"});
    ASSERT_TRUE(tmux.wait_for("Confirm Exit")) << tmux.dump();
    tmux.keys({"Y"});
    EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
}

}  // namespace

// The built program in a real terminal: a user corrects players with Edit A
// Player (a new name, a new I.D. that takes the score files along, an I.D.
// another player has) and takes the last correction back with Undo.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "roster/roster_fixture.h"
#include "support/league_fixture.h"
#include "support/tmux.h"

namespace {

using namespace std::chrono_literals;

class RosterEdit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ft::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    }
};

// Takes one look at the screen and does not wait, so callers wrap it in wait_until to see a text
// disappear. The search goes line by line: a needle broken over two rows is not found.
bool Shows(ft::TmuxSession& tmux, std::string_view needle) {
    for (const std::string& line : tmux.lines())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

TEST_F(RosterEdit, ARenameANewIdAndAnIdInUse) {
    ft::TempLeague league({ft::member(1, "Ada", "Ames", 1, 0.0f, 4), ft::member(2, "Bo", "Baker", 1, 0.0f, 6)}, {},
                          roster_test::Diagnostics(false));
    // The same text goes into both of Baker's files, so one string can later prove that each
    // arrived whole under its new name and came back after the undo.
    const std::string card = ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, ft::course("North Nine"));
    league.write_scores(2, {card});
    league.write_archive(2, {card});
    ft::TmuxOptions options;
    options.dir = league.dir();
    ft::TmuxSession tmux(options);
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for("Add Players, Print Rosters or Histories", 20s)) << tmux.dump();

    // Roster Maint. > Edit A Player > Ames: a new first name.
    tmux.keys({"R"});
    ASSERT_TRUE(tmux.wait_for("Edit A Player")) << tmux.dump();
    tmux.keys({"E"});
    ASSERT_TRUE(tmux.wait_for("Ames, Ada")) << tmux.dump();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("Last Name          : Ames")) << tmux.dump();
    // The form has five fields, each passed with Enter: I.D., first name, last name, membership
    // and points. This Enter keeps the I.D.; the four after the new name finish that field and
    // carry the other three through to the save.
    tmux.keys({"Enter"});
    tmux.type("Adam");
    tmux.keys({"Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, " Edit Player "); })) << tmux.dump();
    // Comparing the whole file also proves that Ames kept his 4 points and that Baker's record was
    // not disturbed.
    ASSERT_TRUE(tmux.wait_until([&] {
        return league.bytes("FRLMEMBR.DAT") == roster_test::Bytes({1, "Adam", "Ames", 1, 4}) +
                                                    roster_test::Bytes({2, "Bo", "Baker", 1, 6});
    })) << tmux.dump();

    // Baker's I.D. becomes 75: his score files follow.
    tmux.keys({"E"});
    ASSERT_TRUE(tmux.wait_for("Baker, Bo")) << tmux.dump();
    // Ames stands first in the list, so one Down reaches Baker.
    tmux.keys({"Down", "Enter"});
    ASSERT_TRUE(tmux.wait_for("Last Name          : Baker")) << tmux.dump();
    // Typing replaces what the field holds: the 2 becomes 75, not 275.
    tmux.type("75");
    tmux.keys({"Enter", "Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(tmux.wait_until([&] { return league.has("75.DAT") && league.has("75B.DAT"); })) << tmux.dump();
    EXPECT_FALSE(league.has("2.DAT"));
    EXPECT_FALSE(league.has("2B.DAT"));
    EXPECT_EQ(league.bytes("75.DAT"), card);
    EXPECT_EQ(league.bytes("75B.DAT"), card);
    // The score files being in place does not prove the member file is written, so it is polled
    // separately. The size is tested first because a read during the rewrite could give fewer than
    // two records, and index 1 would be out of range.
    ASSERT_TRUE(tmux.wait_until([&] { return league.members().size() == 2 && league.members()[1].clocknum == 75; }))
        << tmux.dump();

    // Ames may not take Baker's new I.D.
    tmux.keys({"E"});
    ASSERT_TRUE(tmux.wait_for("Ames, Adam")) << tmux.dump();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("Last Name          : Ames")) << tmux.dump();
    tmux.type("75");
    tmux.keys({"Enter", "Enter", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(tmux.wait_for("This Player Number has already been assigned")) << tmux.dump();
    // No key is sent here: the message has to go away by itself, and the limit of 5 s leaves it
    // time to do so.
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, "already been assigned"); }, 5s)) << tmux.dump();
    // The refused I.D. leaves the form open, so it takes an Escape to abandon the edit.
    tmux.keys({"Escape"});
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, " Edit Player "); })) << tmux.dump();
    EXPECT_EQ(league.members()[0].clocknum, 1);

    // Options > Undo: the new I.D. is taken back, files and all.
    tmux.keys({"Escape"});
    // The pull-down must be closed before O is sent, so that the bar takes the letter as Options.
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, "Edit A Player"); })) << tmux.dump();
    tmux.keys({"O"});
    ASSERT_TRUE(tmux.wait_for("Undo")) << tmux.dump();
    tmux.keys({"U"});
    // The offer names Baker's edit although Ames was tried after it: a refused edit changes
    // nothing and so leaves nothing to undo. The text gives the old I.D. first, then the one it
    // became.
    ASSERT_TRUE(tmux.wait_for("Undo: Edited Baker, Bo (I.D. 2), I.D. now 75")) << tmux.dump();
    tmux.keys({"Y"});
    ASSERT_TRUE(tmux.wait_for("Undone: Edited Baker, Bo")) << tmux.dump();
    ASSERT_TRUE(tmux.wait_until([&] { return league.has("2.DAT") && !league.has("75.DAT"); })) << tmux.dump();
    EXPECT_EQ(league.bytes("2B.DAT"), card);
    // Undo restores the record in its old place, still second in the file, as well as the names of
    // the score files.
    EXPECT_EQ(league.members()[1].clocknum, 2);
}

}  // namespace

// The built program in a real terminal: a user adds a player and a course and
// finds them, byte for byte, in the master files the program leaves behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "roster/roster_fixture.h"
#include "ui/league.h"
#include "support/league_fixture.h"
#include "support/tmux.h"

namespace {

using namespace std::chrono_literals;

class RosterAdd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ft::tmux_available()) GTEST_SKIP() << "tmux is not installed";
    }
};

bool Shows(ft::TmuxSession& tmux, std::string_view needle) {
    for (const std::string& line : tmux.lines())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

// The 61 bytes of the course typed below.
std::string PineHills() {
    std::string out(31, '\0');
    out.replace(0, 10, "Pine Hills");
    const float rating = 36.5f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &rating, 4);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    out += std::string(2, '\0');   // entry 0 of the pars, unused
    for (int par : {4, 5, 3, 4, 4, 5, 3, 4, 4}) {
        out += static_cast<char>(par);
        out += '\0';
    }
    out += std::string(6, '\0');   // the unused mark and the link slot
    return out;
}

TEST_F(RosterAdd, APlayerAndACourseTypedInReachTheirFiles) {
    ft::TempLeague league({}, {}, roster_test::Diagnostics(false));
    ft::TmuxOptions options;
    options.dir = league.dir();
    ft::TmuxSession tmux(options);
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for("Add Players, Print Rosters or Histories", 20s)) << tmux.dump();

    // Roster Maint. > Add A Player.
    tmux.keys({"R"});
    ASSERT_TRUE(tmux.wait_for("Change Player Status")) << tmux.dump();
    tmux.keys({"A"});
    ASSERT_TRUE(tmux.wait_for("Player I.D. Number : 001")) << tmux.dump();
    tmux.keys({"Enter"});
    tmux.type("Ada");
    tmux.keys({"Enter"});
    tmux.type("Mc Donald");
    tmux.keys({"Enter", "Enter"});
    tmux.type("7");
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("Player I.D. Number : 002")) << tmux.dump();
    tmux.keys({"Escape"});
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, " Add Player "); })) << tmux.dump();
    ASSERT_TRUE(tmux.wait_until([&] { return league.bytes("FRLMEMBR.DAT").size() == 50; }))
        << tmux.dump();
    EXPECT_EQ(league.bytes("FRLMEMBR.DAT"), roster_test::Bytes({{1, "Ada", "Mc Donald", 1, 7}}));

    // Back on the bar, then Courses > Add a Course.
    tmux.keys({"Escape"});
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, "Change Player Status"); })) << tmux.dump();
    tmux.keys({"C"});
    ASSERT_TRUE(tmux.wait_for("Course Ranking")) << tmux.dump();
    tmux.keys({"A"});
    ASSERT_TRUE(tmux.wait_for(" Add New Course ")) << tmux.dump();
    tmux.type("Pine Hills");
    tmux.keys({"Enter"});
    tmux.type("365");
    tmux.keys({"Enter"});
    for (const char* par : {"4", "5", "3", "4", "4", "5", "3", "4", "4"}) {
        tmux.type(par);
        tmux.keys({"Enter"});
    }
    ASSERT_TRUE(tmux.wait_for(" Save Course ")) << tmux.dump();
    EXPECT_TRUE(Shows(tmux, "36.5")) << tmux.dump();
    tmux.keys({"Y"});
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, "Pine Hills"); })) << tmux.dump();
    tmux.keys({"Escape"});
    ASSERT_TRUE(tmux.wait_until([&] { return league.bytes("FRLCORSE.DAT").size() == 61; }))
        << tmux.dump();
    EXPECT_EQ(league.bytes("FRLCORSE.DAT"), PineHills());

    // And out through the exit question.
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, " Add New Course "); })) << tmux.dump();
    tmux.keys({"Escape"});
    ASSERT_TRUE(tmux.wait_until([&] { return !Shows(tmux, "Course Ranking"); })) << tmux.dump();
    tmux.keys({"Escape"});
    ASSERT_TRUE(tmux.wait_for("Confirm Exit")) << tmux.dump();
    tmux.keys({"Y"});
    EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.dump();
    // The player is still there after the course file was written.
    EXPECT_EQ(league.bytes("FRLMEMBR.DAT"), roster_test::Bytes({{1, "Ada", "Mc Donald", 1, 7}}));
}

}  // namespace

// Rotating Pairs through the whole program: its entry at the end of the League
// pull-down, the tick list, the group size, the report's bytes, and the round
// kept for the record only when the user says Yes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/records.h"
#include "data/rotation/history_file.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::member;
using ft::Session;

constexpr const char* kPrompt = "Press <ENTER> to begin printing... <ESC> to abort";
constexpr const char* kKeep = " Keep these pairings for the record? ";

std::vector<member_rec> Eleven() {
    std::vector<member_rec> players;
    for (int i = 0; i < 11; ++i) {
        std::string last = "Player";
        last += static_cast<char>('A' + i);
        players.push_back(member(100 + i, "Al", last, 1, static_cast<float>(i) - 3.0f, 10));
    }
    return players;
}

struct Fixture {
    Fixture() : tmp(Eleven(), {}, quiet()) {}
    static ft::LeagueOptions quiet() {
        ft::LeagueOptions o;
        o.setup.diag_flg = 0;
        return o;
    }
    ft::SessionOptions options() const {
        ft::SessionOptions o = tmp.options();
        o.env = {{"FAIRPRN", (tmp / "printer.out").string()}};
        return o;
    }
    std::string printed() const { return ft::read_file(tmp / "printer.out"); }
    bool has_history() const { return tmp.has(kPairingHistoryName); }
    ft::TempLeague tmp;
};

// Every player ticked, groups of four, printed; the keep question answered.
void PrintElevenInFours(Session& app, ft::Keys answer) {
    app.screen();
    app.type('L', 'R');
    for (int i = 0; i < 11; ++i) app.type(key::Enter);   // the bar moves on after each tick
    app.type(key::Esc);
    ASSERT_TRUE(app.screen().shows(" Group Size ")) << app.screen().dump();
    app.type('F');
    ASSERT_TRUE(app.screen().shows(kPrompt)) << app.screen().dump();
    app.type(key::Enter);
    ASSERT_TRUE(app.screen().shows(kKeep)) << app.screen().dump();
    app.type({answer});
    app.screen();   // the program has gone back to the menus
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(RotatingPairs, TheEntryFollowsFiVesomeListAndTheOthersStay) {
    Fixture f;
    Session app(f.options());
    app.screen();
    app.type('L');
    const ft::Screen& s = app.screen();
    EXPECT_EQ(s.text(12, 32, 14), "FiVesome List ") << s.dump();
    EXPECT_EQ(s.text(13, 32, 14), "Rotating Pairs") << s.dump();
    EXPECT_EQ(s.text(14, 32, 14), "Entry Codes   ") << s.dump();   // which follows it
    EXPECT_EQ(s.text(15, 32, 14), "Skins         ") << s.dump();   // then the league nights' entry
    EXPECT_EQ(s.text(16, 32, 14), "Handicap List ") << s.dump();   // then the handicaps'
    EXPECT_EQ(s.ch(17, 30), 0xC8) << s.dump();   // the pull-down's bottom corner four rows lower
}

TEST(RotatingPairs, ElevenPlayersInFoursMakeGroupsOfFourFourAndThreeAndYesKeepsTheRound) {
    Fixture f;
    Session app(f.options());
    PrintElevenInFours(app, 'Y');
    const std::string report = f.printed();
    EXPECT_EQ(Count(report, "Group "), 3) << report;
    int rows = 0;
    for (char c = 'A'; c < 'A' + 11; ++c) rows += Count(report, std::string("Player") + c + ", Al");
    EXPECT_EQ(rows, 11) << "every player once: " << report;
    EXPECT_EQ(report.back(), '\f');
    ASSERT_TRUE(f.has_history());
    const rotation::History history = rotation::parse_history(f.tmp.bytes(kPairingHistoryName));
    ASSERT_EQ(history.rounds.size(), 1u);
    std::vector<std::size_t> sizes;
    for (const auto& group : history.rounds[0].groups) sizes.push_back(group.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 4, 3}));
    // Kept through the change log, so Undo takes the round back.
    app.type(key::Esc, 'O', 'U');   // from the League pull-down to Options, Undo
    ASSERT_TRUE(app.screen().shows("Pairings of 07-04-1990 kept for the record")) << app.screen().dump();
    app.type('Y');
    app.screen();
    EXPECT_FALSE(f.has_history());
    EXPECT_TRUE(app.running());
}

TEST(RotatingPairs, NoKeepsNothingAndASecondPrintTheSameDayReplacesTheRound) {
    {
        Fixture f;
        Session app(f.options());
        PrintElevenInFours(app, 'N');
        EXPECT_FALSE(f.printed().empty());
        EXPECT_FALSE(f.has_history());
    }
    Fixture f;
    Session app(f.options());
    PrintElevenInFours(app, 'Y');
    const std::string first = f.tmp.bytes(kPairingHistoryName);
    PrintElevenInFours(app, key::Enter);   // the bar starts on Yes
    const std::string second = f.tmp.bytes(kPairingHistoryName);
    EXPECT_EQ(rotation::parse_history(second).rounds.size(), 1u) << second;
    // The same day, the same players: the same draw, so the same record.
    EXPECT_EQ(second, first);
}

TEST(RotatingPairs, FewerThanThreePlayersIsRefused) {
    Fixture f;
    Session app(f.options());
    app.screen();
    app.type('L', 'R', key::Enter, key::Enter, key::Esc);
    EXPECT_EQ(app.shown_for("Not enough players have been selected"), 3000);
    EXPECT_FALSE(app.screen().shows(" Group Size "));
    EXPECT_FALSE(std::filesystem::exists(f.tmp / "printer.out"));
}

}  // namespace

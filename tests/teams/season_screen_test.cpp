// A three-week season through the whole program: the schedule drawn, a
// rainout moved, a substitute named, the Weekly Results and Match Standings
// printed byte for byte, and every one of those changes taken back by
// Options, Undo, file by file. Then New Season: the season kept read-only in
// SEASONS/2026, readable by fairlog-publish, and its clearing undone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/league_fixture.h"
#include "support/run_program.h"
#include "support/session.h"
#include "teams_fixture.h"

namespace {

using ft::Session;
using namespace teams_test;

const course_rec kNorth = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});

text::LocalTime night(int month, int day) { return text::LocalTime{2026, month, day, 21, 15, 0}; }

// Team 1: Ames and Baker; team 2: Cole; team 3: Dunn; Evans plays for none.
std::vector<member_rec> Players() {
    return {ft::member(1, "Al", "Ames", 1, 0.0f, 12), ft::member(2, "Bo", "Baker", 1, 0.0f, 14),
            ft::member(3, "Cy", "Cole", 1, 0.0f, 16), ft::member(4, "Di", "Dunn", 1, 0.0f, 15),
            ft::member(5, "Ed", "Evans", 1, 0.0f, 13)};
}

constexpr const char* kTeams = "1 Ames Al 1\r\n1 Baker Bo 2\r\n2 Cole Cy 3\r\n3 Dunn Di 4\r\n";

struct SeasonLeague {
    SeasonLeague() : tmp(Players(), {kNorth}, Quiet()) {
        tmp.write("FRLTEAMS.DAT", kTeams);
        // Week 1, 05-05: team 1 (Ames, and Evans for Baker) against team 2 (Cole).
        // Week 2, played 05-19 after the rain: team 2 against team 3.
        // Week 3, 05-26: team 1 against team 3.
        tmp.write_scores(1, {ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorth, night(5, 5)),    // 15
                             ft::score_line({4, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, night(5, 26))});  // 18
        tmp.write_scores(2, {ft::score_line({5, 5, 4, 6, 5, 5, 5, 4, 6}, kNorth, night(5, 26))});  // 9
        tmp.write_scores(3, {ft::score_line({4, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, night(5, 5)),    // 18
                             ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorth, night(5, 19))}); // 15
        tmp.write_scores(4, {ft::score_line({4, 4, 3, 5, 4, 4, 4, 2, 5}, kNorth, night(5, 19)),    // 20
                             ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorth, night(5, 26))}); // 15
        tmp.write_scores(5, {ft::score_line({4, 3, 3, 5, 4, 4, 4, 3, 5}, kNorth, night(5, 5))});   // 20
    }
    ft::SessionOptions options() const {
        ft::SessionOptions o = tmp.options();
        o.env = {{"FAIRPRN", (tmp / "printer.out").string()}};
        o.start = text::LocalTime{2026, 5, 1, 18, 0, 0};
        return o;
    }
    std::string printed() const { return tmp.bytes("printer.out"); }
    ft::TempLeague tmp;
};

std::string Dump(Session& app) { return app.screen().dump(); }

// Undo in the open Options pull-down, past the offer to take back the undo
// just made; the change's description is shown before and after.
void Undo(Session& app, const std::string& description) {
    app.type('U');
    if (app.screen().shows(" Take Back The Undo ")) app.type('N');
    ASSERT_TRUE(app.screen().shows("Undo: " + description.substr(0, 40))) << Dump(app);
    app.type('Y');
    EXPECT_GT(app.shown_for("Undone: " + description.substr(0, 40)), 0);
}

std::string Crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(SeasonScreen, AThreeWeekSeasonAndUndoOfEachChange) {
    SeasonLeague league;
    Session app(league.options());
    // Schedule Weeks: three Tuesdays from 05-05-2026.
    Open(app, 'S');
    ASSERT_TRUE(app.screen().shows("First night (MM-DD-YYYY):")) << Dump(app);
    app.type("05052026", key::Enter, "3", key::Enter, "Tuesday", key::Enter);
    EXPECT_GT(app.shown_for("Schedule drawn: 3 weeks, 3 teams"), 0) << Dump(app);
    const std::string drawn =
        "schedule weekday 2 teams 1 2 3\r\n"
        "2026-05-05 week 1 play 1-2 bye 3\r\n"
        "2026-05-12 week 2 play 2-3 bye 1\r\n"
        "2026-05-19 week 3 play 1-3 bye 2\r\n";
    EXPECT_EQ(league.tmp.bytes("SCHEDULE.DAT"), drawn);

    // Week 2 rained out: played a week later, and week 3 after it.
    app.type('S');
    ASSERT_TRUE(app.screen().shows("Week 2   Tue 05-12-2026  2-3 bye 1")) << Dump(app);
    Pick(app, 3);
    ASSERT_TRUE(app.screen().shows(" Rained Out ")) << Dump(app);
    app.type('M');
    ASSERT_TRUE(app.screen().shows("Week 2   Tue 05-12-2026  rained out")) << Dump(app);
    app.type(key::Esc);
    const std::string moved =
        "schedule weekday 2 teams 1 2 3\r\n"
        "2026-05-05 week 1 play 1-2 bye 3\r\n"
        "2026-05-12 week 2 rained-out\r\n"
        "2026-05-19 week 2 play 2-3 bye 1\r\n"
        "2026-05-26 week 3 play 1-3 bye 2\r\n";
    EXPECT_EQ(league.tmp.bytes("SCHEDULE.DAT"), moved);

    // Week 1: Baker absent, Evans plays for him.
    app.type('A');
    Pick(app, 0);   // the night
    Pick(app, 0);   // Mark a player absent
    ASSERT_TRUE(app.screen().shows("Team 1  Baker, Bo")) << Dump(app);
    Pick(app, 1);
    ASSERT_TRUE(app.screen().shows(" Name A Substitute ")) << Dump(app);
    app.type('Y');
    ASSERT_TRUE(app.screen().shows("Evans, Ed")) << Dump(app);
    // Dunn's team has the bye, so he may substitute too.
    EXPECT_TRUE(app.screen().shows("Dunn, Di")) << Dump(app);
    Pick(app, 1);
    ASSERT_TRUE(app.screen().shows("Team 1  Baker, Bo: sub Evans, Ed")) << Dump(app);
    app.type(key::Esc);
    EXPECT_EQ(league.tmp.bytes("ABSENCES.DAT"), "2026-05-05 team 1 absent 2 sub 5\r\n");

    // The season is played; the Weekly Results of week 1.
    app.set_time(text::LocalTime{2026, 5, 27, 10, 0, 0});
    app.type('W');
    Pick(app, 0);
    ASSERT_TRUE(app.screen().shows(" Position paper in printer ")) << Dump(app);
    app.type(key::Enter);
    app.screen();
    const std::string expected_weekly =
        "              The Fairlog - Weekly Results\n"
        "                         10:00 AM  May 27, 2026\n"
        "\n"
        "Week 1 - Tuesday 05-05-2026\n"
        "\n"
        "Cards of the night\n"
        "Name                             Player # Course          Str Pts Shoot  Rel\n"
        "Ames, Al                                1 North Nine       39  15    12   +3\n"
        "Cole, Cy                                3 North Nine       36  18    16   +2\n"
        "Evans, Ed                               5 North Nine       35  20    13   +7\n"
        "\n"
        "Team 1 against Team 2\n"
        "    Player                           Pts Shoot  Rel\n"
        "  Team 1\n"
        "    Ames, Al                          15    12   +3\n"
        "    Baker, Bo                         absent\n"
        "      sub Evans, Ed                   20    13   +7\n"
        "  Total for team 1 = +10\n"
        "  Team 2\n"
        "    Cole, Cy                          18    16   +2\n"
        "  Total for team 2 = +2\n"
        "  Winner: Team 1\n"
        "\n"
        "Team 3 has the bye\n"
        "\n"
        "Skins on North Nine (gross)\n"
        "Hole  Par  Low  At Low  Skins  Won by\n"
        "   1    4    4       2         carried: 1\n"
        "   2    4    3       1      2  Evans, Ed\n"
        "   3    3    3       3         carried: 1\n"
        "   4    5    5       2         carried: 2\n"
        "   5    4    4       2         carried: 3\n"
        "   6    4    4       3         carried: 4\n"
        "   7    4    4       3         carried: 5\n"
        "   8    3    3       3         carried: 6\n"
        "   9    5    5       3         carried: 7\n"
        "Carried to the next night: 7 skins\n"
        "\n"
        "Skins won\n"
        "  Evans, Ed                            2\n"
        "\n"
        "Standings after week 1 (2 points a win, 1 a tie)\n"
        "Team  Played  Won  Tied  Lost  Points  Relative\n"
        "   1       1    1     0     0       2       +10\n"
        "   2       1    0     0     1       0        +2\n"
        "   3       0    0     0     0       0        +0\n"
        "\f";
    EXPECT_EQ(league.printed(), Crlf(expected_weekly));
    EXPECT_EQ(league.tmp.bytes("RESULTS.DAT"), "2026-05-05 1 12\r\n2026-05-05 5 13\r\n2026-05-05 3 16\r\n");

    std::remove((league.tmp / "printer.out").c_str());
    app.type('M');
    app.type(key::Enter);
    app.screen();
    const std::string expected_standings =
        "              The Fairlog - Match Standings\n"
        "                         10:00 AM  May 27, 2026\n"
        "\n"
        "Week 1 - Tuesday 05-05-2026\n"
        "  Team 1    +10  beat    Team 2     +2\n"
        "  Team 3 had the bye\n"
        "\n"
        "Week 2 - Tuesday 05-12-2026 - rained out: week 2 played 05-19-2026\n"
        "\n"
        "Week 2 - Tuesday 05-19-2026\n"
        "  Team 2     -1  lost to Team 3     +5\n"
        "  Team 1 had the bye\n"
        "\n"
        "Week 3 - Tuesday 05-26-2026\n"
        "  Team 1     +1  beat    Team 3     +0\n"
        "  Team 2 had the bye\n"
        "\n"
        "Standings after week 3 (2 points a win, 1 a tie)\n"
        "Team  Played  Won  Tied  Lost  Points  Relative\n"
        "   1       2    2     0     0       4       +11\n"
        "   3       2    1     0     1       2        +5\n"
        "   2       2    0     0     2       0        +1\n"
        "\f";
    EXPECT_EQ(league.printed(), Crlf(expected_standings));
    // The nights after week 1 are kept too.
    EXPECT_EQ(league.tmp.bytes("RESULTS.DAT"),
              "2026-05-05 1 12\r\n2026-05-05 5 13\r\n2026-05-05 3 16\r\n2026-05-19 3 16\r\n2026-05-19 4 15\r\n"
              "2026-05-26 1 12\r\n2026-05-26 2 14\r\n2026-05-26 4 15\r\n");

    app.type(key::Esc, 'O');
    Undo(app, "Results kept for the match standings");
    EXPECT_EQ(league.tmp.bytes("RESULTS.DAT"), "2026-05-05 1 12\r\n2026-05-05 5 13\r\n2026-05-05 3 16\r\n");
    Undo(app, "Results of 05-05-2026 kept for the standings");
    EXPECT_FALSE(league.tmp.has("RESULTS.DAT"));
    Undo(app, "Absent 05-05-2026: Baker, Bo (team 1), sub Evans, Ed");
    EXPECT_FALSE(league.tmp.has("ABSENCES.DAT"));
    Undo(app, "Rained out 05-12-2026: week 2 and later moved a week");
    EXPECT_EQ(league.tmp.bytes("SCHEDULE.DAT"), drawn);
    Undo(app, "Schedule drawn: 3 weeks from 05-05-2026 for 3 teams");
    EXPECT_FALSE(league.tmp.has("SCHEDULE.DAT"));
}

// New Season: the data directory as it stands goes into SEASONS/2026,
// read-only; the new season keeps players, courses, cards and settings,
// clears the schedule, absences and results (and here the teams), and Undo
// puts them back.
TEST(SeasonScreen, NewSeasonKeepsTheSeasonReadOnlyAndClearsItsNights) {
    SeasonLeague league;
    league.tmp.write("SCHEDULE.DAT", "schedule weekday 2 teams 1 2 3\r\n2026-05-05 week 1 play 1-2 bye 3\r\n");
    league.tmp.write("ABSENCES.DAT", "2026-05-05 team 1 absent 2 sub 5\r\n");
    league.tmp.write("RESULTS.DAT", "2026-05-05 1 12\r\n");
    league.tmp.write("NIGHTSET.DAT", "absent fixed fixed -2 cards 5 win 2 tie 1 skins split\r\n");
    const std::vector<std::string> before = league.tmp.files();
    std::vector<std::string> bytes;
    for (const std::string& name : before) bytes.push_back(league.tmp.bytes(name));

    Session app(league.options());
    app.screen();
    app.type('O', 'N');
    ASSERT_TRUE(app.screen().shows("The season is kept in SEASONS/2026; a new one begins")) << Dump(app);
    ASSERT_TRUE(app.screen().shows(" Start A New Season ")) << Dump(app);
    app.type('Y');
    ASSERT_TRUE(app.screen().shows(" Keep The Teams ")) << Dump(app);
    app.type('N');
    EXPECT_GT(app.shown_for("New season begun; the last is in SEASONS/2026"), 0) << Dump(app);

    // The copy: every file as it was, each read-only, in a read-only directory.
    const std::filesystem::path kept = league.tmp / "SEASONS" / "2026";
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i]);
        EXPECT_EQ(ft::read_file(kept / before[i]), bytes[i]);
        struct stat st {};
        ASSERT_EQ(::stat((kept / before[i]).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u);
    }
    struct stat dir {};
    ASSERT_EQ(::stat(kept.c_str(), &dir), 0);
    EXPECT_EQ(dir.st_mode & 0777, 0555u);
    EXPECT_FALSE(std::filesystem::exists(league.tmp / "SEASONS" / ".2026.part"));

    // The new season.
    for (const char* gone : {"SCHEDULE.DAT", "ABSENCES.DAT", "RESULTS.DAT", "FRLTEAMS.DAT"})
        EXPECT_FALSE(league.tmp.has(gone)) << gone;
    for (const char* stays : {"NIGHTSET.DAT", "FRLMEMBR.DAT", "FRLCORSE.DAT", "1.DAT"})
        EXPECT_TRUE(league.tmp.has(stays)) << stays;

    // fairlog-publish reads the kept season like any league.
    const std::filesystem::path site = league.tmp / "site";
    const ft::Outcome published = ft::RunProgram(
        {{FAIRLOG_BUILD_DIR "/fairlog-publish", "--data", kept.string(), site.string()}, league.tmp.dir(), {}});
    EXPECT_EQ(published.status, 0) << published.err;
    EXPECT_NE(ft::read_file(site / "schedule.html").find("05-05-2026"), std::string::npos);

    // Undo brings the nights and the teams back; the kept season stays.
    app.type('U');
    ASSERT_TRUE(app.screen().shows("Undo: New season: the last kept in SEASONS/2026")) << Dump(app);
    app.type('Y');
    app.screen();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(league.tmp.bytes(before[i]), bytes[i]) << before[i];
    EXPECT_TRUE(std::filesystem::exists(kept / "FRLMEMBR.DAT"));

    // A second new season the same year is kept beside the first.
    app.type('N', 'Y', 'Y');
    EXPECT_GT(app.shown_for("New season begun; the last is in SEASONS/2026-2"), 0) << Dump(app);
    EXPECT_TRUE(league.tmp.has("FRLTEAMS.DAT")) << "the teams were kept this time";
    // The test directory can be removed again.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_all);
    std::filesystem::permissions(league.tmp / "SEASONS" / "2026-2", std::filesystem::perms::owner_all);
}

}  // namespace

/*
 * Checks that team assignments survive the trip from member records to the text of the team file
 * and back. The writer turns records that carry a team number into lines of team, last name, first
 * name and clock number. The reader parses such lines singly or as a whole file, and mark_teams
 * then puts the team numbers back on the members. All of it works on strings in memory, so no test
 * here needs a file on disk.
 */
#include "data/team_file.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "support/league_fixture.h"

namespace {

// A player on team `team` (his working mark), as Define a Team leaves him.
member_rec on_team(std::int32_t clock, const char* first, const char* last, int team) {
    // The fixed 1 and zeros keep the test players alike in all but clock number, names and team.
    return ft::member(clock, first, last, 1, 0.0f, 0, 0, team);
}

TEST(TeamFileWriter, TeamOrderThenMemberListOrder) {
    // Teams stand out of order here, 2, 1, 0, 1, 3, to tell sorting by team from list order. With
    // 2 as the highest team, Baker and Dunn come out first in list order, then Ames; Cole on team
    // 0 and Eck on team 3 get no line.
    const std::vector<member_rec> members = {
        on_team(11, "Al", "Ames", 2), on_team(12, "Bo", "Baker", 1), on_team(13, "Cy", "Cole", 0),
        on_team(14, "Di", "Dunn", 1), on_team(15, "Ed", "Eck", 3)};
    EXPECT_EQ(teams::team_file_text(members, 2),
              "1 Baker Bo 12\r\n"
              "1 Dunn Di 14\r\n"
              "2 Ames Al 11\r\n");
    EXPECT_EQ(teams::team_file_text(members, 0), "");
}

TEST(TeamFileWriter, WritesNamesAsTheyStand) {
    // The team written is the first argument, 12, not the record's 0. An empty first name still
    // keeps its separators, which leaves two blanks before the clock number.
    EXPECT_EQ(teams::team_line_text(12, on_team(1234, "", "Van Dyke", 0)), "12 Van Dyke  1234\r\n");
}

struct LineCase {
    const char* text;
    int teamnum;
    const char* last;
    const char* first;
    std::int32_t clocknum;
};

class TeamLineReader : public ::testing::TestWithParam<LineCase> {};

TEST_P(TeamLineReader, TeamFirstClockLastNamesBetween) {
    const LineCase& c = GetParam();
    const auto line = teams::parse_team_line(c.text);
    // An assertion that ends the test, because the checks below dereference the optional.
    ASSERT_TRUE(line.has_value()) << c.text;
    EXPECT_EQ(line->teamnum, c.teamnum);
    EXPECT_EQ(line->last_name, c.last);
    EXPECT_EQ(line->first_name, c.first);
    EXPECT_EQ(line->clocknum, c.clocknum);
}

// The names split at their last blank, so "Van Dyke John" gives "Van Dyke" and "John", and "Smith
// " gives an empty first name. CRLF, a bare LF and no line end are all accepted, and 2147483647 is
// the largest clock number 32 signed bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Table, TeamLineReader,
    ::testing::Values(LineCase{"1 Smith John 1234\r\n", 1, "Smith", "John", 1234},
                      LineCase{"12 Van Dyke John 77\r\n", 12, "Van Dyke", "John", 77},
                      LineCase{"3 De La Cruz Ana 5", 3, "De La Cruz", "Ana", 5},
                      LineCase{"2 Smith  1234\r\n", 2, "Smith", "", 1234},
                      LineCase{"4 Lee Bo 2147483647\n", 4, "Lee", "Bo", 2147483647}));

TEST(TeamLineReader, RefusesLinesWithoutTeamNamesAndClock) {
    // A number must fill its whole word and stay in range: 12x fails, and so do team 0, team 32768
    // (one past the signed 16-bit maximum) and a clock number too large for 32 bits.
    for (const char* bad : {"", "\r\n", "garbage", "1 Smith", "1 1234", "x Smith John 5",
                            "1 Smith John 12x", "0 Smith John 5", "-1 Smith John 5",
                            "32768 Smith John 5", "1 Smith John 99999999999"})
        EXPECT_FALSE(teams::parse_team_line(bad).has_value()) << '"' << bad << '"';
}

TEST(TeamFileReader, DamagedLinesAreSkippedAndLaterLinesKept) {
    const auto lines = teams::read_team_file(
        "1 Ames Al 11\r\n"
        "rubbish here\r\n"
        "\r\n"
        "1 Van Dyke John 12\r\n"
        "2 Cole Cy 13");  // no line end on the last line
    // Five lines went in and three come out; the count must hold before the lines are indexed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].clocknum, 11);
    EXPECT_EQ(lines[1].last_name, "Van Dyke");
    EXPECT_EQ(lines[2].teamnum, 2);
    EXPECT_EQ(teams::last_team_number(lines), 2);
    EXPECT_EQ(teams::last_team_number({}), 0);
}

TEST(TeamFileReader, ReadsBackWhatTheWriterWrote) {
    std::vector<member_rec> members = {on_team(11, "Al", "Ames", 1), on_team(12, "", "Van Dyke", 2),
                                       on_team(13, "Cy", "Cole", 2)};
    const auto lines = teams::read_team_file(teams::team_file_text(members, 2));
    // With the marks cleared, the teams checked below can only have come from the text.
    for (member_rec& m : members) m.other_info = 0;
    teams::mark_teams(members, lines);
    EXPECT_EQ(members[0].other_info, 1);
    EXPECT_EQ(members[1].other_info, 2);
    EXPECT_EQ(members[2].other_info, 2);
    EXPECT_EQ(teams::last_team_number(lines), 2);
}

TEST(TeamFileReader, LineOfAnUnknownPlayerMarksNobody) {
    std::vector<member_rec> members = {on_team(11, "Al", "Ames", 0)};
    teams::mark_teams(members, teams::read_team_file("1 Gone Guy 999\r\n2 Ames Al 11\r\n"));
    EXPECT_EQ(members[0].other_info, 2);
}

}  // namespace

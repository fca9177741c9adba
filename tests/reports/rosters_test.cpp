/*
 * Checks the full and the member roster as printer bytes, from the headings to the closing form
 * feed. The tests hand roster_text a league and a choice of players, then compare the whole string
 * or count rows and form feeds page by page. Page breaks get the closest look, because a full page
 * and the end of the report each bring a form feed of their own. The last test follows the
 * optional hook and compares its players with those roster_players selects.
 */
#include "data/reports/rosters.h"

#include <gtest/gtest.h>

#include "report_fixtures.h"

using namespace fixtures;
using reports::roster_text;

namespace {

const std::string kFullHeading =
    "\r\n\r\n          The Fairlog - Full Roster\r\n\r\n\r\n"
    "          Name                   Player #  Points  Avg\r\n\r\n";

// A roster row: the name in 32 columns, the number in 9, the points in 2, the
// signed average unpadded.
TEST(Roster, PrintsEachPlayersRowUnderTheHeadings) {
    League l = league_of({ft::member(1234, "John", "Smith", 1, 3.5f, 12),
                          ft::member(7, "Al", "Young", 0, -0.5f, 4),
                          ft::member(56789, "", "Zorn", 1, 0.0f, 0)});
    EXPECT_EQ(roster_text(l, reports::kEveryPlayer, "The Fairlog"),
              kFullHeading +
                  "Smith, John                          1234   12   +3.50\r\n"
                  "Young, Al                               7    4   -0.50\r\n"
                  "Zorn,                               56789    0   +0.00\r\n"
                  "\f");
}

TEST(Roster, FiftyFivePlayersPutTheLastOnPageTwo) {
    League l = league_of(numbered_players(55));
    std::string expected = kFullHeading;
    // Averages are quarters, exact at two decimals, so rounding plays no part. Player 54 ends page
    // one with 24 points and +13.50; player 55 stands on page two with no heading above.
    for (int n = 1; n <= 55; ++n) {
        char name[40], numbers[40];
        std::snprintf(name, sizeof name, "P%03d, First", n);
        std::snprintf(numbers, sizeof numbers, "%9d   %2d   %+.2f", 1000 + n, n % 30, n / 4.0);
        expected += row(name, numbers);
        if (n == 54) expected += '\f';
    }
    expected += '\f';
    EXPECT_EQ(roster_text(l, reports::kEveryPlayer, "The Fairlog"), expected);
}

TEST(Roster, FiftyFourPlayersEjectAnEmptyPage) {
    const std::string text = roster_text(league_of(numbered_players(54)), reports::kEveryPlayer, "H");
    // With fewer than four characters the subtraction below would wrap round to a huge position
    // and substr would throw.
    ASSERT_GE(text.size(), 4u);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\f\f");
    EXPECT_EQ(count_of(text, "\f"), 2);
}

TEST(Roster, LeagueRosterSkipsNonMembersWithoutCountingThem) {
    // 54 members with a non-member after every sixth: the page still breaks
    // after the 54th member, never after a skipped player.
    std::vector<member_rec> players;
    for (const member_rec& m : numbered_players(54)) {
        players.push_back(m);
        // Clock numbers run from 1001 to 1054, so the nine guests follow 1002, 1008 and so on to
        // 1050. If skipped players were counted, the page would break after P046, as eight guests
        // come before it.
        if (m.clocknum % 6 == 0) players.push_back(ft::member(m.clocknum + 5000, "Non", "Guest", 0));
    }
    const std::string text = roster_text(league_of(players), reports::kLeagueMembers, "The Fairlog");
    EXPECT_EQ(text.find("Guest"), std::string::npos);
    EXPECT_EQ(text.rfind("\r\n\r\n          The Fairlog - Member Roster\r\n\r\n\r\n"
                         "          Name                   Player #  Points  Avg\r\n\r\nP001, First ",
                         0),
              0u);
    const auto parts = pages(text);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(count_of(parts[0], "\r\nP0"), 54);
    EXPECT_EQ(parts[1], "");
    EXPECT_EQ(parts[2], "");
}

TEST(Roster, NoPlayersPrintsHeadingsAndFormFeed) {
    EXPECT_EQ(roster_text(League{}, reports::kEveryPlayer, "The Fairlog"), kFullHeading + "\f");
    League guests = league_of({ft::member(1, "A", "Guest", 0)});
    EXPECT_EQ(roster_text(guests, reports::kLeagueMembers, "X"),
              "\r\n\r\n          X - Member Roster\r\n\r\n\r\n"
              "          Name                   Player #  Points  Avg\r\n\r\n\f");
}

TEST(Roster, HookNamesEachPrintedPlayerInPrintOrder) {
    League l = league_of({ft::member(1, "A", "Ames", 1), ft::member(2, "B", "Baker", 0), ft::member(3, "C", "Cole", 1)});
    std::vector<std::int32_t> seen;
    // The hook must run for Ames and Cole but not for Baker, who is no league member and gets no
    // row.
    roster_text(l, reports::kLeagueMembers, "H",
                [&](const member_rec& m) { seen.push_back(m.clocknum); });
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 3}));
    const auto listed = reports::roster_players(l, reports::kLeagueMembers);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1]->clocknum, 3);
    EXPECT_EQ(reports::roster_players(l, reports::kEveryPlayer).size(), 3u);
}

}  // namespace

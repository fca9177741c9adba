/*
 * Builds small leagues and score cards in memory, turns them into the text of the Team Scores
 * report and compares that text with exact strings or with its pages. The card helper makes one
 * team line with its score card, and sheet renders a list of them with fixed points, title and
 * clock, so the bytes can be spelled out. Most of the tests then look at signs, totals, page
 * breaks and teams that must stay silent. One test covers the step before the sheet: picking a
 * player's latest card from the bytes of a score file.
 */
#include "data/reports/team_sheet.h"

#include <gtest/gtest.h>

#include "report_fixtures.h"

using namespace fixtures;
using reports::TeamCard;
using reports::team_sheet_text;

namespace {

// The date and time must agree with what july_fourth() gives to sheet(). The heading comes once,
// at the start of the report; later pages do not repeat it.
const std::string kHeading =
    "              The Fairlog - Team Scores Report\r\n"
    "                         1:05 PM  July 4, 1990\r\n"
    "\r\n";

// Passing std::nullopt makes a team line whose player has no card. Otherwise the North Nine card
// is used, which is worth 15 points, so a player's relative points are 15 minus the last argument
// of member().
TeamCard card(int team, const member_rec& m, std::optional<score_rec> latest = north_nine_card()) {
    TeamCard c;
    c.line.teamnum = team;
    c.line.last_name = m.last_name;
    c.line.first_name = m.first_name;
    c.line.clocknum = m.clocknum;
    c.latest = std::move(latest);
    return c;
}

std::string sheet(const League& l, const std::vector<TeamCard>& cards) {
    return team_sheet_text(l, cards, kBuiltInPoints, "The Fairlog", july_fourth());
}

// Par earns 2 points and one over par earns 1: six pars and three bogeys give 12 + 3 = 15, and 15
// - 12 = +3. With one player the team total is the same figure.
TEST(TeamSheet, OnePlayerTeamPrintsBannerBlockAndTotal) {
    League l;
    l.members = {ft::member(1234, "John", "Smith", 1, 3.0f, 12)};
    EXPECT_EQ(sheet(l, {card(1, l.members[0])}),
              kHeading +
                  "    ************ Scores for Team #1 ***********\r\n"
                  "Team #1 - John Smith \r\n"
                  "North Nine -- 06-15-1989 14:02:33\r\n"
                  "Par    4 4 3 5 4 4 4 3 5 = 36\r\n"
                  "Score  5 4 3 6 5 4 4 3 5 = 39\r\n"
                  "Points 1 2 2 1 1 2 2 2 2 = 15    Relative points = +3\r\n"
                  "\r\n"
                  "Total Points for team #1 = +3\r\n"
                  "\r\n"
                  "\r\n"
                  "\f");
}

// Team 1 adds 15 - 15 = +0 and 15 - 19 = -4 to get -4; team 2 has 15 - 10 = +5. Zero carries a
// plus sign, and the sum starts afresh for each team.
TEST(TeamSheet, TotalsAddRelativePointsWithTheirSigns) {
    League l;
    l.members = {ft::member(1, "Al", "Ames", 1, 0, 15), ft::member(2, "Bo", "Baker", 1, 0, 19),
                 ft::member(3, "Cy", "Cole", 1, 0, 10)};
    const std::string text = sheet(l, {card(1, l.members[0]), card(1, l.members[1]), card(2, l.members[2])});
    EXPECT_NE(text.find("= 15    Relative points = +0\r\n"), std::string::npos);
    EXPECT_NE(text.find("= 15    Relative points = -4\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nTotal Points for team #1 = -4\r\n\r\n\r\n"
                        "    ************ Scores for Team #2 ***********\r\n"
                        "Team #2 - Cy Cole \r\n"),
              std::string::npos);
    const std::string end = "\r\nTotal Points for team #2 = +5\r\n\r\n\r\n\f";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(TeamSheet, TeamWithoutCardsPrintsNothingNotEvenItsBanner) {
    League l;
    l.members = {ft::member(1, "Al", "Ames", 1, 0, 15), ft::member(2, "Bo", "Baker", 1, 0, 15),
                 ft::member(3, "Cy", "Cole", 1, 0, 15), ft::member(4, "Di", "Dunn", 1, 0, 15)};
    const std::string text = sheet(l, {card(1, l.members[0]), card(2, l.members[1], std::nullopt),
                                       card(2, l.members[2], std::nullopt), card(3, l.members[3])});
    // Both spellings are searched because the banner and the player's line say "Team" while the
    // total line says "team".
    EXPECT_EQ(text.find("Team #2"), std::string::npos);
    EXPECT_EQ(text.find("team #2"), std::string::npos);
    EXPECT_NE(text.find("Total Points for team #1 = +0\r\n\r\n\r\n"
                        "    ************ Scores for Team #3 ***********\r\n"),
              std::string::npos);
}

TEST(TeamSheet, TenPlayersBreakThePageAfterTheNinthBlock) {
    League l;
    l.members = numbered_players(10);
    std::vector<TeamCard> cards;
    for (const member_rec& m : l.members) cards.push_back(card(1, m));
    const auto parts = pages(sheet(l, cards));
    // The report ends in a form feed, so splitting at the feeds leaves an empty last part: two
    // printed pages give three parts.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(count_of(parts[0], "Relative points"), 9);
    // The first page stops after the blank line of the ninth block. The total has to wait for the
    // tenth player.
    EXPECT_EQ(parts[0].substr(parts[0].size() - 4), "\r\n\r\n");
    // The tenth block opens the page with no heading or banner.
    EXPECT_EQ(parts[1].rfind("Team #1 - First P010 \r\n", 0), 0u);
    EXPECT_EQ(count_of(parts[1], "Relative points"), 1);
    // Ten cards of 15 points make 150, and the players' own points add up to 55, which leaves +95.
    // The sum therefore carries over the page break.
    const std::string end = "\r\n\r\nTotal Points for team #1 = +95\r\n\r\n\r\n";
    EXPECT_EQ(parts[1].substr(parts[1].size() - end.size()), end);
    EXPECT_EQ(parts[2], "");
}

TEST(TeamSheet, BannersAndTotalsCountTowardsThePage) {
    // One player a team counts 4 + 6 + 1 per team: the fifth team's block takes
    // the page to 54, yet its total stays on that page, under its player; the
    // page ends after it and the next team opens the next page.
    League l;
    l.members = numbered_players(6);
    std::vector<TeamCard> cards;
    int team = 0;
    for (const member_rec& m : l.members) cards.push_back(card(++team, m));
    const auto parts = pages(sheet(l, cards));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(count_of(parts[0], "Relative points"), 5);
    const std::string total5 = "Relative points = +10\r\n\r\nTotal Points for team #5 = +10\r\n\r\n\r\n";
    // Without this guard a page shorter than the expected ending would wrap the unsigned
    // subtraction below, and substr would throw.
    ASSERT_GE(parts[0].size(), total5.size());
    EXPECT_EQ(parts[0].substr(parts[0].size() - total5.size()), total5);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the page opens with the banner.
    EXPECT_EQ(parts[1].rfind("    ************ Scores for Team #6 ***********\r\n", 0), 0u);
    EXPECT_EQ(parts[2], "");
}

// Whatever the sizes of the teams, a team's total is on the page of its last
// player: no page opens with a total, and every total follows its team's
// last block on the same page.
TEST(TeamSheet, ATeamsTotalIsNeverAfterAFormFeed) {
    // Sizes up to ten include a team longer than the nine blocks that fit on the first page, so a
    // team split over two pages is tried too.
    for (int size = 1; size <= 10; ++size) {
        SCOPED_TRACE("players a team: " + std::to_string(size));
        League l;
        l.members = numbered_players(40);
        std::vector<TeamCard> cards;
        // Integer division deals the players out in order: with three a team, players 0 to 2 go to
        // team 1 and player 39 goes alone to team 14.
        for (std::size_t i = 0; i < l.members.size(); ++i)
            cards.push_back(card(static_cast<int>(i) / size + 1, l.members[i]));
        const auto parts = pages(sheet(l, cards));
        int totals = 0;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const std::string& page = parts[p];
            EXPECT_NE(page.rfind("Total Points", 0), 0u) << "page " << p + 1 << " opens with a total";
            for (std::size_t at = page.find("Total Points for team #"); at != std::string::npos;
                 at = page.find("Total Points for team #", at + 1)) {
                ++totals;
                // The searched text is 23 characters long, so the number starts right after it;
                // stoi stops at the blank that follows.
                const int team = std::stoi(page.substr(at + 23));
                // The dash after the number sets a player's line apart from the banner, and keeps
                // team 1 from matching team 10.
                const std::string last_block = "Team #" + std::to_string(team) + " - ";
                EXPECT_NE(page.rfind(last_block, at), std::string::npos)
                    << "team " << team << "'s total is on a page without its players";
            }
        }
        // Rounded up, so that a short last team counts: 40 players in threes give 42 / 3 = 14
        // totals. This also catches a total that is missing or printed twice.
        EXPECT_EQ(totals, (40 + size - 1) / size);
    }
}

TEST(TeamSheet, EmptyTeamFilePrintsHeadingAndFormFeed) {
    EXPECT_EQ(sheet(League{}, {}), kHeading + "\f");
}

// A line without its player is passed over even though it has a card. Team 1 still prints for
// Ames, while team 2, with nobody else, loses its banner and total as well.
TEST(TeamSheet, LineOfAPlayerNoLongerOnTheListPrintsNothing) {
    League l;
    l.members = {ft::member(1, "Al", "Ames", 1, 0, 15)};
    const member_rec gone = ft::member(999, "Guy", "Gone", 1, 0, 0);
    const std::string text = sheet(l, {card(1, gone), card(1, l.members[0]), card(2, gone)});
    EXPECT_EQ(text.find("Gone"), std::string::npos);
    EXPECT_EQ(count_of(text, "Relative points"), 1);
    EXPECT_EQ(text.find("Team #2"), std::string::npos);
    EXPECT_FALSE(reports::team_card_prints(l, card(1, gone)));
    EXPECT_TRUE(reports::team_card_prints(l, card(1, l.members[0])));
    EXPECT_EQ(reports::find_player(l, 999), nullptr);
}

TEST(LatestCard, TheLastLineThatHoldsACard) {
    const std::string first = kNorthNineLine + "\r\n";
    const std::string last = "4 4 3 5 4 4 4 3 5 South: 36.0 4 4 3 5 4 4 4 3 5 09:05:07 03-01-2026\r\n";
    // The blank line at the end is skipped, so the South card above it is the latest one.
    ScoreReader two = ScoreReader::from_bytes(first + last + "\r\n");
    const auto card = reports::latest_card(two);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->course_name, "South");
    ScoreReader empty = ScoreReader::from_bytes("");
    EXPECT_FALSE(reports::latest_card(empty).has_value());
    // The last line breaks off after three scores. The answer is then no card at all, not the
    // whole card on the line before it.
    ScoreReader damaged = ScoreReader::from_bytes(first + "4 4 3 South: 36.0\r\n");
    EXPECT_FALSE(reports::latest_card(damaged).has_value());
}

TEST(TeamSheet, NamesWithBlanksPrintAsTheMemberListHoldsThem) {
    League l;
    l.members = {ft::member(77, "Mary Ann", "Van Dyke", 1, 0, 15)};
    // The line's names are changed below but its clocknum stays 77, so the expected text can come
    // only from the member list.
    TeamCard c = card(1, l.members[0]);
    c.line.last_name = "Van Dyke Mary";  // how the line's names split
    c.line.first_name = "Ann";
    EXPECT_NE(sheet(l, {c}).find("Team #1 - Mary Ann Van Dyke \r\n"), std::string::npos);
}

}  // namespace

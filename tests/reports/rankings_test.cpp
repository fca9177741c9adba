/*
 * Checks the text of the points and averages rankings against literal printer bytes, carriage
 * returns included, for small leagues built in memory. rank_list_text gets a league, a choice of
 * list and a report header, and returns the whole report as one string, which the tests compare in
 * full or split at its form feeds. The last two tests go below the text, to the comparators and to
 * sort_by_points, where ties and extreme points can be checked without reading rows.
 */
#include "data/reports/rankings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "report_fixtures.h"
#include "data/ranking_order.h"

using namespace fixtures;
using reports::rank_list_text;

namespace {

const std::string kPointsHeading =
    "                The Fairlog - Points Ranking\r\n"
    "                              * Denotes League Member\r\n\r\n"
    "          Name                   Player #  Points   Avg\r\n\r\n";
const std::string kAveragesHeading =
    "                The Fairlog - Averages Ranking\r\n"
    "                              * Denotes League Member\r\n\r\n"
    "          Name                   Player #  Points   Avg\r\n\r\n";

TEST(Ranking, MemberRowPutsEachValueInItsColumns) {
    League l = league_of({ft::member(1234, "John", "Smith", 1, 3.5f, 12)});
    const std::string text = rank_list_text(l, reports::kPointsRanking, "The Fairlog");
    const std::string row = "Smith, John                          1234   12    +3.50 *\r\n";
    EXPECT_EQ(text, kPointsHeading + row + "\f");
    // The offsets add up from the row's fields: 32 for the name, 9 for the number, 3 blanks, so
    // points start at 44; 2 and 3 blanks more put the average at 49.
    EXPECT_EQ(row.substr(32, 9), "     1234");
    EXPECT_EQ(row.substr(44, 2), "12");
    EXPECT_EQ(row.substr(49, 6), " +3.50");
    EXPECT_EQ(row[56], '*');  // column 57
}

TEST(Ranking, PointsRunFromMostToFewestAveragesFromLowest) {
    League l = league_of({ft::member(1, "Al", "Ames", 0, -2.25f, 4),
                          ft::member(22, "Bo", "Baker", 1, 0.0f, 18),
                          ft::member(333, "Cy", "Cole", 0, 6.75f, 9)});
    // The league is listed in order of average, so only the points ranking has to move anyone: 18,
    // 9, 4. A player outside the league gets a blank for the star, which keeps the row's length.
    EXPECT_EQ(rank_list_text(l, reports::kPointsRanking, "The Fairlog"),
              kPointsHeading +
                  "Baker, Bo                              22   18    +0.00 *\r\n"
                  "Cole, Cy                              333    9    +6.75  \r\n"
                  "Ames, Al                                1    4    -2.25  \r\n"
                  "\f");
    EXPECT_EQ(rank_list_text(l, reports::kAverageRanking, "The Fairlog"),
              kAveragesHeading +
                  "Ames, Al                                1    4    -2.25  \r\n"
                  "Baker, Bo                              22   18    +0.00 *\r\n"
                  "Cole, Cy                              333    9    +6.75  \r\n"
                  "\f");
}

TEST(Ranking, SixtyPlayersFillOnePageAndSixRowsOfTheNext) {
    const std::string text = rank_list_text(league_of(numbered_players(60)), reports::kAverageRanking, "H");
    const auto parts = pages(text);
    ASSERT_EQ(parts.size(), 3u);
    // The heading ends in a line end, so P001 is counted like the rows after it.
    EXPECT_EQ(count_of(parts[0], "\r\nP0"), 54);
    EXPECT_NE(parts[0].find("P054, First"), std::string::npos);
    EXPECT_EQ(parts[1].rfind("P055, First", 0), 0u);  // no heading on page two
    EXPECT_EQ(count_of(parts[1], "\r\n"), 6);
    EXPECT_EQ(parts[2], "");
}

TEST(Ranking, NoPlayersPrintsTheHeadingsAndAFormFeed) {
    EXPECT_EQ(rank_list_text(League{}, reports::kPointsRanking, "The Fairlog"), kPointsHeading + "\f");
    EXPECT_EQ(rank_list_text(League{}, reports::kAverageRanking, "The Fairlog"), kAveragesHeading + "\f");
}

TEST(Ranking, ComparatorsGiveTheSortOrderContract) {
    const member_rec low = ft::member(1, "", "A", 1, 1.5f, 20);
    const member_rec high = ft::member(2, "", "B", 1, 4.0f, 6);
    EXPECT_EQ(CompareAverages(&low, &high), -1);
    EXPECT_EQ(CompareAverages(&high, &low), 1);
    EXPECT_EQ(CompareAverages(&low, &low), 0);
    // The result is the second player's points less the first's, 6 - 20 = -14, so a negative value
    // puts the player with more points first.
    EXPECT_EQ(ComparePoints(&low, &high), -14);
    EXPECT_EQ(ComparePoints(&high, &low), 14);
}

// The points order is the stable order of ComparePoints whatever the points:
// ties in list order, the ends of the 16-bit range, one value for all, and
// players handed over in an order that is not the list's.
TEST(Ranking, PointsOrderIsTheStableOrderOfTheComparator) {
    const std::vector<std::vector<std::int16_t>> cases = {
        {},
        {5},
        {3, 3, 3, 3},
        {1, 9, 1, 9, 4, 9, 1},
        {INT16_MIN, INT16_MAX, 0, INT16_MIN, -1, INT16_MAX, 0},
        {-3, -7, -3, 12, -7, 0, 12, 12},
    };
    for (const auto& points : cases) {
        std::vector<member_rec> players;
        for (std::size_t i = 0; i < points.size(); ++i)
            players.push_back(ft::member(static_cast<std::int32_t>(i), "F", "L", 0, 0.0f, points[i]));
        std::vector<const member_rec*> order;
        // Handing the players over backwards tells a stable sort from one that breaks ties by list
        // position. For 1, 9, 1, 9, 4, 9, 1 the result must be players 5, 3, 1, then 4, then 6, 2,
        // 0. Pointers are taken only once the vector is full, as growing it could move the
        // players.
        for (auto it = players.rbegin(); it != players.rend(); ++it) order.push_back(&*it);
        std::vector<const member_rec*> expected = order;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const member_rec* a, const member_rec* b) { return ComparePoints(a, b) < 0; });
        sort_by_points(order);
        EXPECT_EQ(order, expected) << "with " << points.size() << " players";
    }
}

}  // namespace

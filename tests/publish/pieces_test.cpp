// The pure pieces of fairlog-publish on small cases the whole-league runs do
// not reach: escaping, signed decimals, team totals with deleted and cardless
// players, and the chart at its edges (no card, one card, all cards equal).
#include <gtest/gtest.h>

#include <unordered_map>

#include "publish/chart.h"
#include "publish/html.h"
#include "publish/team_totals.h"
#include "site_reader.h"
#include "support/league_fixture.h"

namespace {

TEST(PublishHtml, EscapesTheFiveCharactersAndConvertsCodePage437) {
    EXPECT_EQ(publish::Escape("a&b<c>\"d'e"), "a&amp;b&lt;c&gt;&quot;d&#39;e");
    EXPECT_EQ(publish::Escape("&amp;"), "&amp;amp;");
    EXPECT_EQ(publish::Name("M\x81ller & Pe\xA4" "a"), "M\u00fcller &amp; Pe\u00f1a");
}

TEST(PublishHtml, DecimalsAsTheReportsPrintThem) {
    struct Case {
        double v;
        int places;
        bool sign;
        const char* text;
    } const cases[] = {
        {10.333333, 2, true, "+10.33"}, {-1.25, 2, true, "-1.25"}, {-0.001, 2, true, "+0.00"},
        {-0.001, 2, false, "0.00"},     {35.5, 1, false, "35.5"},  {0.0, 2, true, "+0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(publish::Decimals(c.v, c.places, c.sign), c.text) << c.v;
    EXPECT_EQ(publish::Signed(3), "+3");
    EXPECT_EQ(publish::Signed(0), "0");
    EXPECT_EQ(publish::Signed(-2), "-2");
}

score_rec card(std::array<int, 9> strokes, std::array<int, 9> pars) {
    score_rec c;
    for (int h = 0; h < 9; ++h) {
        c.r_score[h] = strokes[h];
        c.r_par[h] = pars[h];
    }
    return c;
}

TEST(PublishTeamTotals, EachLineCountsItsLatestCardLessItsPointsToShootFor) {
    const int table[5] = {1, 2, 4, 8, 16};
    const std::array<int, 9> par4{4, 4, 4, 4, 4, 4, 4, 4, 4};
    // Number 5 is on the list twice: the first one counts, as on the sheet.
    const std::vector<member_rec> members{ft::member(5, "Ann", "Abel", 1, 0, 10), ft::member(6, "Ben", "Bird", 1, 0, 30),
                                          ft::member(7, "Cy", "Cole", 1, 0, 4), ft::member(5, "Dup", "Dupe", 1, 0, 99)};
    const std::unordered_map<std::int32_t, long long> latest{
        {5, publish::CardPoints(card({4, 4, 4, 4, 4, 4, 4, 4, 4}, par4), table)},   // nine pars: 18 points
        {6, publish::CardPoints(card({3, 5, 4, 4, 4, 4, 4, 4, 4}, par4), table)},   // a birdie, a bogey, seven pars: 19
        {99, publish::CardPoints(card({3, 3, 3, 3, 3, 3, 3, 3, 3}, par4), table)},  // a deleted player's number: not that card
    };
    const std::vector<teams::TeamLine> lines{
        {1, "Abel", "Ann", 5}, {1, "Gone", "Guy", 99}, {2, "Bird", "Ben", 6}, {2, "Cole", "Cy", 7}, {3, "Cole", "Cy", 7}};
    const auto teams = publish::TeamTotals(lines, members, latest);
    ASSERT_EQ(teams.size(), 3u);

    EXPECT_EQ(teams[0].teamnum, 1);
    EXPECT_TRUE(teams[0].counted);
    EXPECT_EQ(teams[0].total, 18 - 10);
    ASSERT_EQ(teams[0].entries.size(), 2u);
    EXPECT_EQ(teams[0].entries[0].player, &members[0]);
    EXPECT_EQ(teams[0].entries[0].card_points, 18);
    EXPECT_EQ(teams[0].entries[1].player, nullptr);
    EXPECT_FALSE(teams[0].entries[1].relative);

    EXPECT_EQ(teams[1].total, 19 - 30);
    EXPECT_EQ(teams[1].entries[0].relative, -11);
    EXPECT_FALSE(teams[1].entries[1].card_points);   // Cole has no card

    EXPECT_FALSE(teams[2].counted);
    EXPECT_EQ(teams[2].total, 0);
}

TEST(PublishChart, OnePointPerCardAndNoArithmeticAtTheEdges) {
    EXPECT_EQ(publish::CardChart({}).find("<circle"), std::string::npos);
    EXPECT_EQ(publish::CardChart({}).find("<svg"), std::string::npos);

    const std::string one = publish::CardChart({{"07-04-1990", 0, 0}});
    EXPECT_EQ(publish_test::Count(one, "<circle class=\"card-strokes\""), 1u);
    EXPECT_EQ(publish_test::Count(one, "<circle class=\"card-points\""), 1u);
    EXPECT_EQ(one.find("<polyline"), std::string::npos);

    const std::string flat = publish::CardChart({{"a", 2, 9}, {"b", 2, 9}, {"c", 2, 9}});
    EXPECT_EQ(publish_test::Count(flat, "<circle "), 6u);
    EXPECT_EQ(publish_test::Count(flat, "<polyline"), 2u);
    for (const std::string& chart : {one, flat}) {
        EXPECT_EQ(chart.find("nan"), std::string::npos);
        EXPECT_EQ(chart.find("inf"), std::string::npos);
    }
    // Below par and above: both ends are labelled, with their signs.
    const std::string mixed = publish::CardChart({{"a", -3, 20}, {"b", 5, 12}});
    EXPECT_NE(mixed.find(">-3</text>"), std::string::npos);
    EXPECT_NE(mixed.find(">+5</text>"), std::string::npos);
    EXPECT_NE(mixed.find("<title>a: -3 to par</title>"), std::string::npos);
}

}  // namespace

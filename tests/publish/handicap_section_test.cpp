// The standings site's handicaps: the ranking by handicap index (league, nine
// holes) on the index page and the record on each player's page, from the
// built command on a league with handicaps on; nothing of them while off.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/file_names.h"
#include "publish/handicap_section.h"
#include "run_publish.h"
#include "site_reader.h"
#include "support/handicap_league.h"
#include "support/session.h"

namespace {

using publish_test::Rows;
using publish_test::TableRows;
using publish_test::Text;

// Runs the command on the league named by --data, with the site in a directory of its own under
// `out`, and returns the files by their path in it. A failed run is recorded with EXPECT, so the
// caller goes on and its `at` throws when a page is absent.
std::map<std::string, std::string> Publish(ft::HandicapLeague& league, const ft::TempDir& out) {
    const auto r = publish_test::RunPublish({"--data", league.data().dir().string(), (out.path() / "site").string()},
                                            out.path(), std::nullopt);
    EXPECT_EQ(r.status, 0) << r.err;
    return publish_test::ReadTree(out.path() / "site");
}

TEST(PublishHandicaps, TheIndexRanksThePlayersAndEachPageHoldsHisRecord) {
    ft::HandicapLeague league;
    ft::TempDir out;
    const auto site = Publish(league, out);
    const std::string& index = site.at("index.html");
    EXPECT_NE(index.find("<h2 id=\"handicap-index\">Handicap Index (league, nine holes)</h2>"), std::string::npos);
    const Rows ranking = TableRows(index, "handicaps");
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(Text(ranking[0][1]), "Adams, Carl");
    EXPECT_EQ(ranking[0][3], "1.6");
    EXPECT_EQ(ranking[0][4], "5");
    EXPECT_EQ(Text(ranking[1][1]), "Baker, Dan");
    // A player without an index still has a row, after those with one, and shows "--" in place of
    // a figure.
    EXPECT_EQ(ranking[1][3], "--");
    EXPECT_EQ(ranking[2][4], "0");
    // Leaving off the first letter lets one search cover both "Official" and "official".
    EXPECT_EQ(index.find("fficial"), std::string::npos);

    const std::string& adams = site.at("players/7.html");
    EXPECT_NE(adams.find("Handicap index (league, nine holes): 1.6, 5 scores on record."), std::string::npos);
    const Rows record = TableRows(adams, "handicap");
    ASSERT_EQ(record.size(), 5u);
    EXPECT_EQ(record[3][1], "06-22-2026");
    EXPECT_EQ(record[3][4], "7");    // playing handicap
    EXPECT_EQ(record[3][5], "30");   // net
    EXPECT_EQ(record[3][9], "1.6*");
    EXPECT_EQ(record[3][10], "0.6");
    // The card's own 1.6 is the lowest of the first four, so it alone is averaged: 1.6 less 1.0
    // gives the 0.6 in column 10. The page's heading says 1.6 because a fifth score follows this
    // row.
    EXPECT_EQ(Text(record[3][11]), "course handicap 7, playing 7; index 6.9 -> 0.6: lowest 1 of 4 (#4 1.6) "
                                   "averaged 1.6 less 1.0 = 0.6 (worked out when handicaps were turned on)");
    EXPECT_EQ(TableRows(site.at("players/56789.html"), "handicap").size(), 0u);
}

TEST(PublishHandicaps, NothingOfThemWhileHandicapsAreOff) {
    ft::HandicapLeague league;
    league.data().write(kHandicapRulesName, "HANDICAPS OFF ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON\r\n");
    ft::TempDir out;
    const auto site = Publish(league, out);
    EXPECT_EQ(site.at("index.html").find("andicap"), std::string::npos);
    EXPECT_EQ(site.at("players/7.html").find("andicap"), std::string::npos);
}

TEST(PublishHandicaps, APlusIndexSortsBelowZeroAndShowsItsPlus) {
    publish::LeagueRecords league;
    league.members = {ft::member(1, "A", "Ames"), ft::member(2, "B", "Bell")};
    league.handicaps.emplace();
    handicap::Entry e;
    e.date = "06-01-2026";
    e.diff10 = -31;
    e.record = 3;
    e.index10 = -51;
    // The entry is copied into the list here, so changing index10 below for the other player
    // leaves this one at -51. Figures are in tenths: -51 shows as +5.1 and 20 would be 2.0.
    league.handicaps->by_player[2] = {e};
    e.index10 = 20;
    league.handicaps->by_player[1] = {e};
    const Rows rows = TableRows(publish::HandicapRanking(league), "handicaps");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Text(rows[0][1]), "Bell, B");
    EXPECT_EQ(rows[0][3], "+5.1");
    // The cell keeps the signed tenths in data-v, since the shown "+5.1" read as a number would
    // sort above zero.
    EXPECT_NE(publish::HandicapRanking(league).find("data-v=\"-51\">+5.1</td>"), std::string::npos);
}

}  // namespace

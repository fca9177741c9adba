// What a club found missing in the site, each on the 16-player league of
// site_league.h (or a league made for the case): the standings say how far
// they go, the rankings say what their figures are and share places, the
// pages say what they hold in plain words and carry what screen readers
// need, a league of 32,767 players gives an index a browser opens, and a
// --data that names no league leaves the site alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "data/file_names.h"
#include "data/team_file.h"
#include "run_publish.h"
#include "site_league.h"
#include "site_reader.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;
using publish_test::ReadTree;
using publish_test::Column;
using publish_test::Rows;
using publish_test::TableRows;
using publish_test::Text;

class SiteMends : public ::testing::Test {
protected:
    std::map<std::string, std::string> publish() {
        const auto run =
            publish_test::RunPublish({(league.scratch() / "site").string()}, league.scratch(), league.setup_dir().string());
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadTree(league.scratch() / "site");
    }
    publish_test::SiteLeague league;
};

TEST_F(SiteMends, EveryPageSaysHowFarTheStandingsGoAndHasItsMainPart) {
    // The last card of the league is Ahern's of 08-01-2025 (the fixture's cards go month by month).
    for (const auto& [path, bytes] : publish()) {
        if (!path.ends_with(".html")) continue;
        EXPECT_EQ(publish_test::Count(bytes, "<p class=\"standings\">Standings after 08-01-2025</p>"), 1u) << path;
        EXPECT_EQ(publish_test::Count(bytes, "<main>"), 1u) << path;
        EXPECT_EQ(publish_test::Count(bytes, "</main>"), 1u) << path;
    }
    // No cards at all: it says so.
    for (const member_rec& m : league.members()) {
        std::error_code ec;
        fs::remove(league.data().dir() / ("" + std::to_string(m.clocknum) + ".DAT"), ec);
        fs::remove(league.data().dir() / ("" + std::to_string(m.clocknum) + "B.DAT"), ec);
    }
    EXPECT_NE(publish().at("index.html").find("<p class=\"standings\">No cards on file yet</p>"), std::string::npos);
}

TEST_F(SiteMends, TheRankingsNameTheirFiguresAndShareTiedPlaces) {
    const std::string index = publish().at("index.html");
    EXPECT_NE(index.find("<th id=\"points-points\" scope=\"col\" class=\"num\">Points to shoot for</th>"),
              std::string::npos);
    EXPECT_EQ(index.find(">Points</th>"), std::string::npos);
    // Points: Ahern and Smith 14; Bolaños, Dunn and O'Brien 12. Averages: Dunn, Evans and Peña +2.00.
    EXPECT_EQ(Column(TableRows(index, "points"), 0),
              std::vector<std::string>({"1", "T2", "T2", "T4", "T4", "T4", "7", "8", "9", "10", "11", "12", "13", "14",
                                        "15", "16"}));
    const Rows averages = TableRows(index, "average");
    std::vector<std::string> places;
    for (const auto& row : averages) places.push_back(Text(row[0]) + " " + Text(row[3]));
    EXPECT_EQ(places, std::vector<std::string>({"1 -1.25", "2 -0.50", "3 +0.00", "4 No rounds yet", "5 +1.00",
                                                "6 +1.50", "T7 +2.00", "T7 +2.00", "T7 +2.00", "T10 +3.50",
                                                "T10 +3.50", "12 +4.75", "13 +6.20", "14 +8.00", "15 +10.33",
                                                "16 +12.00"}));
    // The place sorts as a number; the rows come sorted by it, and the header says so.
    EXPECT_EQ(TableRows(index, "points")[1][0], "T2");
    EXPECT_NE(index.find("<td class=\"num\" data-v=\"2\">T2</td>"), std::string::npos);
    for (const char* id : {"points-rank", "average-rank", "courses-rank", "teams-team"})
        EXPECT_EQ(publish_test::AttributeOf(index, id, "aria-sort"), "ascending") << id;
}

TEST_F(SiteMends, PagesSayWhatTheyHoldInPlainWords) {
    const auto files = publish();
    const std::regex his("\\bhis\\b", std::regex::icase);
    for (const auto& [path, bytes] : files) {
        EXPECT_FALSE(std::regex_search(Text(bytes), his)) << path;
        EXPECT_EQ(bytes.find(">archive<"), std::string::npos) << path;
        EXPECT_EQ(bytes.find(">active<"), std::string::npos) << path;
    }
    // Young has no rounds and no cards.
    const std::string young = files.at("players/8.html");
    EXPECT_NE(young.find("<dt>Average</dt><dd>No rounds yet</dd>"), std::string::npos);
    EXPECT_NE(young.find("<p class=\"empty\">Young, Zoe has no cards on file yet.</p>"), std::string::npos);
    EXPECT_EQ(young.find("<table"), std::string::npos);
    EXPECT_EQ(young.find("<svg"), std::string::npos);
    EXPECT_NE(files.at("index.html").find("<td class=\"num\" data-v=\"1e9\">No rounds yet</td>"), std::string::npos);
    // A player with cards: older and recent, and the chart told in words.
    const std::string ahern = files.at("players/7.html");
    EXPECT_NE(ahern.find("<th id=\"cards-kept\" scope=\"col\" class=\"minor\">Recent or older</th>"), std::string::npos);
    EXPECT_EQ(Column(TableRows(ahern, "cards"), 7),
              std::vector<std::string>({"older", "older", "older", "recent", "recent", "recent"}));
    EXPECT_NE(ahern.find("aria-label=\"Strokes relative to par and points, card by card: 6 cards, from +3 to +6 to par\""),
              std::string::npos);
    EXPECT_NE(ahern.find("<figcaption>6 cards, from +3 to +6 to par, oldest first.</figcaption>"), std::string::npos);
    // The par table's headers all say what they head.
    const std::string course = files.at("courses/1.html");
    const std::size_t pars = course.find("<table id=\"pars\">");
    const std::string table = course.substr(pars, course.find("</table>", pars) - pars);
    EXPECT_EQ(publish_test::Count(table, "<th "), 12u);
    EXPECT_EQ(publish_test::Count(table, "<th scope=\"col\""), 10u);
    EXPECT_EQ(publish_test::Count(table, "<th scope=\"row\""), 2u);
}

// A card is kept as a few numbers until its pages are made: one whose sums
// do not fit the small form comes out whole all the same.
TEST(SiteCards, ACardOfHugeNumbersShowsThemWhole) {
    const std::vector<course_rec> courses{ft::course("Lakeside", 34.5f)};
    ft::TempLeague data({ft::member(1, "Ann", "Able", 1, 0.0f, 10, 1)}, courses);
    data.write_scores(1, {ft::score_line({1000000000, 1000000000, 1000000000, 1000000000, 1000000000, 1000000000,
                                          1000000000, 1000000000, 1000000000},
                                         courses[0], {2026, 5, 1, 18, 0, 0, 0})});
    const fs::path scratch = publish_test::FreshDir("fairlog-publish-huge");
    const auto run = publish_test::RunPublish({"--data", data.dir().string(), (scratch / "site").string()}, scratch,
                                              scratch.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto files = ReadTree(scratch / "site");
    const Rows player = TableRows(files.at("players/1.html"), "cards");
    ASSERT_EQ(player.size(), 1u);
    EXPECT_EQ(Text(player[0][3]) + " " + Text(player[0][4]) + " " + Text(player[0][5]), "9000000000 36 +8999999964");
    const Rows course = TableRows(files.at("courses/1.html"), "cards");
    ASSERT_EQ(course.size(), 1u);
    EXPECT_EQ(Text(course[0][2]) + " " + Text(course[0][3]), "9000000000 +8999999964");
    fs::remove_all(scratch);
}

// 32,767 players, the most the league holds, each with a card: the index
// stays within 1 MB and the rankings go on over pages of their own, linked
// in order, with every player on exactly one page of each; the search box's
// list has everybody.
TEST(SiteAtScale, TheIndexOf32767PlayersStaysWithin1MB) {
    constexpr int kPlayers = 32767;
    std::vector<member_rec> members;
    for (int i = 0; i < kPlayers; ++i) {
        char last[16];
        std::snprintf(last, sizeof last, "Player%05d", i);
        members.push_back(ft::member(i + 1, "Firstname", last, i % 3 != 0, static_cast<float>(i % 40) / 4,
                                     static_cast<int>(i % 30), 5, i / 4 % 8 + 1));
    }
    const std::vector<course_rec> courses{ft::course("Lakeside", 34.5f), ft::course("Moor", 35.0f)};
    ft::TempLeague data(members, courses);
    data.write(kTeamFileName, teams::team_file_text(members, 8));
    for (int i = 0; i < kPlayers; ++i)
        data.write_scores(i + 1, {ft::score_line({4, 5, 4, 3, 4, 5, 4, 4, 4}, courses[static_cast<std::size_t>(i % 2)],
                                                 {2026, 5, 1 + i % 28, 18, 0, 0, 0})});
    const fs::path scratch = publish_test::FreshDir("fairlog-publish-scale");
    const auto run = publish_test::RunPublish({"--data", data.dir().string(), (scratch / "site").string()}, scratch,
                                              scratch.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path site = scratch / "site";
    EXPECT_LE(fs::file_size(site / "index.html"), 1u << 20);
    const std::string index = [&] {
        std::ifstream in(site / "index.html", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    EXPECT_EQ(TableRows(index, "points").size(), 500u);
    const std::size_t pages = (kPlayers + 499) / 500;
    std::size_t rows = 0;
    for (std::size_t n = 2; n <= pages; ++n) {
        const fs::path page = site / "rankings" / ("points-" + std::to_string(n) + ".html");
        ASSERT_TRUE(fs::exists(page)) << page;
        EXPECT_LE(fs::file_size(page), 1u << 20);
        std::ifstream in(page, std::ios::binary);
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rows += TableRows(html, "points").size();
        EXPECT_NE(html.find("<span aria-current=\"page\">" + std::to_string(n) + "</span>"), std::string::npos);
    }
    EXPECT_EQ(rows + 500, static_cast<std::size_t>(kPlayers));
    EXPECT_FALSE(fs::exists(site / "rankings" / ("points-" + std::to_string(pages + 1) + ".html")));
    EXPECT_NE(index.find("<a href=\"rankings/points-2.html\">2</a>"), std::string::npos);
    std::ifstream list(site / "players.js", std::ios::binary);
    const std::string players((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    EXPECT_EQ(publish_test::Count(players, ",\"Player"), static_cast<std::size_t>(kPlayers));
    // One style sheet and one script for every page, none inline.
    EXPECT_EQ(index.find("<style"), std::string::npos);
    EXPECT_EQ(index.find("<script>"), std::string::npos);
    fs::remove_all(scratch);
}

// Run from a league's directory, --data naming an empty directory is no
// league: refused, and the live site stays as it is.
TEST(SiteData, ADataDirectoryWithoutALeagueIsRefusedAndTheSiteKept) {
    publish_test::SiteLeague league;
    ft::TempLeague here({ft::member(1, "Ann", "Able")}, {ft::course("Lakeside")});   // the league the command runs in
    const fs::path site = league.scratch() / "site";
    ASSERT_EQ(publish_test::RunPublish({site.string()}, here.dir(), std::nullopt).status, 0);
    const auto before = ReadTree(site);
    const fs::path empty = publish_test::FreshDir("fairlog-publish-empty");
    const auto run = publish_test::RunPublish({"--data", empty.string(), site.string()}, here.dir(), std::nullopt);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "fairlog-publish: " + empty.string() + "/: no league here (no FRLSETUP.DAT, no FRLMEMBR.DAT)\n");
    EXPECT_EQ(ReadTree(site), before);
    fs::remove_all(empty);
}

}  // namespace

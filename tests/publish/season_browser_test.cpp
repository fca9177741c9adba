// The league-night pages of the site in headless Chromium: the schedule, the
// team standings and a night, with their rows, their links and a sort by a
// click. The league is the site tests' own (site_league.h) with a season of
// Tuesdays added: week 1 on 09-02-2025, week 2 rained out on 09-09 and played
// on 09-16, week 3 still to come. Skipped, saying so, only when Chromium is
// not installed or cannot start on this machine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_publish.h"
#include "site_league.h"
#include "site_reader.h"
#include "support/league_fixture.h"
#include "support/devtools.h"

namespace {

namespace fs = std::filesystem;
using publish_test::Outcome;
using publish_test::Column;
using publish_test::Rows;
using publish_test::TableRows;
using publish_test::Text;

class SeasonBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        add_season();
        const Outcome published = publish_test::RunPublish({site().string()}, league_.scratch(),
                                                           league_.setup_dir().string());
        ASSERT_EQ(published.status, 0) << published.err;
        chromium_ = devtools::FindChromium();
        if (chromium_.empty()) GTEST_SKIP() << "skipped: chromium is not installed (Debian package chromium)";
        const fs::path probe = league_.scratch() / "probe.html";
        std::ofstream(probe) << "<!DOCTYPE html><p id=probe>ok</p>";
        const Outcome run = browse(probe);
        fs::remove(probe);
        if (run.out.find("<p id=\"probe\">ok</p>") == std::string::npos)
            GTEST_SKIP() << "skipped: chromium cannot run here (status " << run.status << "): "
                         << run.err.substr(0, 600);
    }

    // Every player plays both nights but Young, absent in week 1 with no
    // substitute; Ray (all of whose cards are archived) plays for his team too.
    void add_season() {
        ft::TempLeague& data = league_.data();
        data.write("SCHEDULE.DAT",
                   "schedule weekday 2 teams 1 2 3 4\r\n"
                   "2025-09-02 week 1 play 1-4 2-3\r\n"
                   "2025-09-09 week 2 rained-out\r\n"
                   "2025-09-16 week 2 play 1-2 3-4\r\n"
                   "2025-09-23 week 3 play 1-3 2-4\r\n");
        data.write("ABSENCES.DAT", "2025-09-02 team 4 absent 8 sub none\r\n");
        const course_rec& lakeside = league_.courses()[0];
        for (const member_rec& m : league_.members()) {
            std::vector<std::string> lines = data.score_lines(m.clocknum);
            const int shift = m.clocknum % 3;   // some variety between players
            std::array<int, 9> strokes{};
            for (int h = 0; h < 9; ++h) strokes[h] = lakeside.pars[h + 1] + (h + shift) % 3 - 1;
            if (m.clocknum != 8) lines.push_back(ft::score_line(strokes, lakeside, {2025, 9, 2, 21, 0, 0}));
            strokes[0] += 1;
            lines.push_back(ft::score_line(strokes, lakeside, {2025, 9, 16, 21, 0, 0}));
            data.write_scores(m.clocknum, lines);
        }
    }

    fs::path site() const { return league_.scratch() / "site"; }

    Outcome browse(const fs::path& page, const std::string& fragment = "") {
        return devtools::RunHeadless(chromium_, {"--dump-dom"}, "file://" + page.string() + fragment, league_.scratch());
    }

    std::string dom(const std::string& page, const std::string& fragment = "") {
        const Outcome run = browse(site() / page, fragment);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    std::string chromium_;
    publish_test::SiteLeague league_;
};

bool links_to(const std::string& html, const std::string& href) {
    const std::vector<std::string> hrefs = publish_test::Hrefs(html);
    return std::find(hrefs.begin(), hrefs.end(), href) != hrefs.end();
}

TEST_F(SeasonBrowser, TheScheduleHasEveryNightAndLinksThosePlayed) {
    const std::string page = dom("schedule.html");
    const Rows rows = TableRows(page, "schedule");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Column(rows, 0), (std::vector<std::string>{"1", "2", "2", "3"}));
    EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{"Tuesday 09-02-2025", "Tuesday 09-09-2025",
                                                         "Tuesday 09-16-2025", "Tuesday 09-23-2025"}));
    EXPECT_EQ(Column(rows, 2)[0], "Team 1 v Team 4, Team 2 v Team 3");
    EXPECT_EQ(Column(rows, 4), (std::vector<std::string>{"played", "rained out", "played", "to come"}));
    EXPECT_TRUE(links_to(page, "nights/2025-09-02.html"));
    EXPECT_TRUE(links_to(page, "nights/2025-09-16.html"));
    EXPECT_FALSE(links_to(page, "nights/2025-09-23.html"));
    EXPECT_NE(page.find("As of week 2, Tuesday 09-16-2025"), std::string::npos);
    // And every page of the site links to the season's pages.
    for (const char* other : {"index.html", "players/7.html"}) {
        const std::string html = dom(other);
        const std::string root = std::string(other) == "index.html" ? "" : "../";
        EXPECT_TRUE(links_to(html, root + "schedule.html")) << other;
        EXPECT_TRUE(links_to(html, root + "teams.html")) << other;
    }
}

TEST_F(SeasonBrowser, TheTeamStandingsAddUpWeekByWeek) {
    const std::string page = dom("teams.html");
    const Rows table = TableRows(page, "standings");
    ASSERT_EQ(table.size(), 4u);
    // Four matches played, two match points each between the two teams.
    long long points = 0, played = 0;
    for (const std::string& v : Column(table, 6)) points += std::stoll(v);
    for (const std::string& v : Column(table, 2)) played += std::stoll(v);
    EXPECT_EQ(points, 8);
    EXPECT_EQ(played, 8);
    std::vector<long long> by_points;
    for (const std::string& v : Column(table, 6)) by_points.push_back(std::stoll(v));
    EXPECT_TRUE(std::is_sorted(by_points.rbegin(), by_points.rend()));
    // Week by week: two matches, the rain-out, two matches.
    const Rows weeks = TableRows(page, "weeks");
    ASSERT_EQ(weeks.size(), 5u);
    EXPECT_EQ(Text(weeks[2][2]), "rained out");
    EXPECT_EQ(Text(weeks[0][2]), "Team 1 v Team 4");
    // Sorted by the relative points, most first, by clicks on the header.
    const std::string sorted = dom("teams.html", "#sort=standings-relative,standings-relative");
    EXPECT_EQ(publish_test::AttributeOf(sorted, "standings-relative", "aria-sort"), "descending");
    std::vector<long long> relative;
    for (const std::string& v : Column(TableRows(sorted, "standings"), 7)) relative.push_back(std::stoll(v));
    ASSERT_EQ(relative.size(), 4u);
    EXPECT_TRUE(std::is_sorted(relative.rbegin(), relative.rend()));
}

TEST_F(SeasonBrowser, ANightShowsItsCardsMatchesSkinsAndTheStandingsAfterIt) {
    const std::string page = dom("nights/2025-09-02.html");
    // Fifteen cards: Young was absent.
    const Rows cards = TableRows(page, "cards");
    EXPECT_EQ(cards.size(), 15u);
    const std::vector<std::string> ids = Column(cards, 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "8"), 0);
    // Each match: its teams' players and a total each; team 4 counts Young's
    // absence and the old team line of a player no longer on file.
    const Rows first = TableRows(page, "match-1");
    ASSERT_EQ(first.size(), 4u + 1u + 5u + 1u);
    EXPECT_EQ(Text(first[4][1]), "Total");
    EXPECT_EQ(Text(first.back()[1]), "Total");
    bool young_absent = false;
    for (const auto& row : first)
        if (Text(row[1]) == "Young, Zoe") young_absent = Text(row[5]) == "absent (absent value)";
    EXPECT_TRUE(young_absent);
    EXPECT_EQ(TableRows(page, "match-2").size(), 4u + 1u + 4u + 1u);
    EXPECT_EQ(TableRows(page, "skins").size(), 9u);
    EXPECT_EQ(TableRows(page, "standings").size(), 4u);
    EXPECT_TRUE(links_to(page, "../nights/2025-09-16.html")) << "the next night";
    EXPECT_TRUE(links_to(page, "../schedule.html"));
    EXPECT_TRUE(links_to(page, "../players/7.html"));
    // The cards sorted by points, most first.
    const std::string sorted = dom("nights/2025-09-02.html", "#sort=cards-points,cards-points");
    EXPECT_EQ(publish_test::AttributeOf(sorted, "cards-points", "aria-sort"), "descending");
    std::vector<long long> points;
    for (const std::string& v : Column(TableRows(sorted, "cards"), 4)) points.push_back(std::stoll(v));
    ASSERT_EQ(points.size(), 15u);
    EXPECT_TRUE(std::is_sorted(points.rbegin(), points.rend()));
}

}  // namespace

// fairlog-publish run as a user runs it, on the 16-player league of
// site_league.h: every page there and linked, the rankings in the printed
// reports' order, each player's cards and chart, names shown right and
// escaped, nothing written outside OUTDIR, a second run replacing the site
// whole, and the ways it refuses (damaged files, an OUTDIR it must not touch,
// a bad command line) leaving OUTDIR as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/record_codec.h"
#include "data/score_file.h"
#include "text/cp437.h"
#include "data/reports/course_ranking.h"
#include "data/reports/rankings.h"
#include "data/reports/team_sheet.h"
#include "run_publish.h"
#include "site_league.h"
#include "site_reader.h"
#include "data/score_line.h"
#include "data/file_names.h"

namespace {

namespace fs = std::filesystem;
using publish_test::Outcome;
using publish_test::ReadTree;
using publish_test::Column;
using publish_test::Rows;
using publish_test::TableRows;
using publish_test::Text;

// Each test gets its own league and scratch directory. OUTDIR is the scratch directory's "site",
// so tests can list the scratch directory to see whether a run left anything beside it.
class PublishCommand : public ::testing::Test {
protected:
    // Takes the whole command line, for runs with options, mistakes or another OUTDIR; the form
    // without arguments below names the usual OUTDIR.
    Outcome publish(std::vector<std::string> args) {
        return publish_test::RunPublish(std::move(args), scratch(), league.setup_dir().string());
    }
    Outcome publish() { return publish({outdir().string()}); }
    fs::path scratch() const { return league.scratch(); }
    fs::path outdir() const { return scratch() / "site"; }
    // Reads the tree from disk at every call, so a test that compares before and after must keep
    // the earlier result in a variable.
    std::map<std::string, std::string> site() const { return ReadTree(outdir()); }

    // The program's own League of the fixture's lists, for its printed reports.
    League lists() const {
        // Members and courses are enough for the reports used here; cards are handed to the team
        // sheet separately.
        League l;
        l.members = league.members();
        l.courses = league.courses();
        return l;
    }

    publish_test::SiteLeague league;
};

// Splits at line feeds and drops one carriage return before each. A blank line in the middle is
// kept and a final line without a line feed counts, but a closing line feed adds no empty line:
// "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The player numbers of a printed ranking, top to bottom.
std::vector<std::string> printed_ranking(const League& l, int which) {
    std::vector<std::string> ids;
    // A player's row is 32 columns of rank and name, then the I.D., a whole number, a signed
    // figure with two decimals, and a star or blank. Skipping the first 32 columns by width keeps
    // digits there from being taken for the I.D.; headings do not match and are passed over.
    const std::regex row(R"(^.{32}\s*(\d+)\s+-?\d+\s+[+-]\d+\.\d\d [* ]$)");
    for (const std::string& line : lines_of(reports::rank_list_text(l, which, "H"))) {
        std::smatch m;
        if (std::regex_match(line, m, row)) ids.push_back(m[1]);
    }
    return ids;
}

std::string cp437(std::string_view text) { return text::cp437_to_utf8(text); }

TEST_F(PublishCommand, EveryPageIsThereAndEveryLinkLeadsToAFileOfTheSite) {
    const Outcome run = publish();
    ASSERT_EQ(run.status, 0) << run.err;
    // A run that succeeds says nothing on either stream.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");

    const auto files = site();
    // Five fixed files, a page for each of the 16 members and three course pages make 24.
    // Comparing whole sets fails on a file too many as well as on one missing.
    std::set<std::string> expected{"index.html", ".fairlog-publish", "site.css", "site.js", "players.js"};
    for (const member_rec& m : league.members()) expected.insert("players/" + std::to_string(m.clocknum) + ".html");
    for (int n = 1; n <= 3; ++n) expected.insert("courses/" + std::to_string(n) + ".html");
    std::set<std::string> found;
    for (const auto& [path, bytes] : files) found.insert(path);
    EXPECT_EQ(found, expected);
    EXPECT_NE(files.at("site.css").find("@media print"), std::string::npos);

    std::set<std::string> linked;
    for (const auto& [path, bytes] : files) {
        if (!path.ends_with(".html")) continue;
        // Nothing fetched from anywhere: every link, style sheet and script is a file of the site.
        EXPECT_EQ(bytes.find("://"), std::string::npos) << path;
        // Style rules can fetch files too, by url( or @import, and the link check below would not
        // see those.
        EXPECT_EQ(bytes.find("url("), std::string::npos) << path;
        EXPECT_EQ(bytes.find("@import"), std::string::npos) << path;
        EXPECT_NE(bytes.find("<meta name=\"viewport\""), std::string::npos) << path;
        // One style sheet and one script tag a page; a second of either fails here even if its
        // file exists.
        EXPECT_EQ(publish_test::Count(bytes, "<link "), 1u) << path;
        EXPECT_EQ(publish_test::Count(bytes, " src="), 1u) << path;
        std::vector<std::string> targets = publish_test::Hrefs(bytes);
        // The blank before src keeps attributes that merely end in "src" from matching. The
        // targets found join the href ones, so both kinds go through the same check.
        const std::regex src(R"re( src="([^"]*)")re");
        for (std::sregex_iterator it(bytes.begin(), bytes.end(), src), end; it != end; ++it) targets.push_back((*it)[1]);
        // Each target is a copy because the part from '#' on is cut off it below.
        for (std::string href : targets) {
            // A bare fragment stays on its own page, so its id is looked for in these same bytes
            // and it does not count as a link to the page.
            if (href.starts_with("#")) {
                EXPECT_NE(bytes.find("id=\"" + href.substr(1) + "\""), std::string::npos) << path << " " << href;
                continue;
            }
            std::string anchor;
            if (const std::size_t hash = href.find('#'); hash != std::string::npos) {
                anchor = href.substr(hash + 1);
                href.erase(hash);
            }
            // Links are relative to the page that holds them: "../courses/2.html" on
            // players/2.html becomes players/../courses/2.html and then courses/2.html, the form
            // of the keys in `files`. This works on the text alone and does not touch the disk.
            const fs::path target = (fs::path(path).parent_path() / href).lexically_normal();
            // The test must stop here on a dead link, because the anchor check below looks the
            // target up with `at`.
            ASSERT_TRUE(files.count(target.generic_string())) << path << " links to " << href;
            if (!anchor.empty()) {
                EXPECT_NE(files.at(target.generic_string()).find("id=\"" + anchor + "\""), std::string::npos)
                    << path << " links to " << href << "#" << anchor;
            }
            linked.insert(target.generic_string());
        }
    }
    // Every page can be reached.
    for (const std::string& page : expected) {
        // The index is where a reader starts, so it needs no link to it; the other pages do.
        if (page != "index.html" && page.ends_with(".html")) {
            EXPECT_TRUE(linked.count(page)) << page;
        }
    }
}

TEST_F(PublishCommand, RankingsAreInThePrintedReportsOrder) {
    ASSERT_EQ(publish().status, 0);
    const std::string index = site().at("index.html");
    const League l = lists();

    const Rows points = TableRows(index, "points");
    const Rows averages = TableRows(index, "average");
    ASSERT_EQ(points.size(), 16u);
    ASSERT_EQ(averages.size(), 16u);
    // Column 2 holds the I.D. in both tables. Comparing I.D.s checks the order without depending
    // on how the report pads or shortens names.
    EXPECT_EQ(Column(points, 2), printed_ranking(l, reports::kPointsRanking));
    EXPECT_EQ(Column(averages, 2), printed_ranking(l, reports::kAverageRanking));
    // The top of each, cell by cell: rank, name, I.D., the ranking's figure, the other, member.
    EXPECT_EQ(Column({points[0]}, 0), std::vector<std::string>({"1"}));
    EXPECT_EQ(points[0][1], "<a href=\"players/2.html\">Gr\u00fcn, Karl</a>");
    // The two tables put their own figure first: points then average here, average then points in
    // the averages table below.
    EXPECT_EQ(Text(points[0][3]) + " " + Text(points[0][4]) + " " + Text(points[0][5]), "16 +0.00 yes");
    EXPECT_EQ(Text(averages[0][1]) + " " + Text(averages[0][3]) + " " + Text(averages[0][4]), "Bola\u00f1os, Ana -1.25 12");
    // The averages run from the lowest to the highest: -1.25 leads and +12.00 is in the sixteenth
    // and last row.
    EXPECT_EQ(Text(averages[15][1]) + " " + Text(averages[15][3]), "Van Dyke, Bob +12.00");

    std::vector<std::string> printed_courses;
    for (const std::string& line : lines_of(reports::course_ranking_text(l, "H"))) {
        // A course line has its name in the first 31 columns and the rating after them; lines that
        // are shorter or have no decimal point are headings or blank.
        if (line.size() < 31 || line.find('.') == std::string::npos) continue;
        std::string name = line.substr(0, 31);
        // Cuts the padding after the name. On an all-blank field the search gives npos, and npos +
        // 1 is 0, so the whole field goes rather than the erase failing.
        name.erase(name.find_last_not_of(' ') + 1);
        printed_courses.push_back(name + " " + line.substr(31));
    }
    const Rows courses = TableRows(index, "courses");
    std::vector<std::string> shown;
    for (const auto& row : courses) shown.push_back(Text(row.at(1)) + " " + Text(row.at(2)));
    EXPECT_EQ(shown, printed_courses);
    // The written-out list also pins the order, highest rating first, and keeps the comparison
    // above from passing on two empty lists.
    EXPECT_EQ(shown, std::vector<std::string>({"Pine Valley East 36.0", "St. Andrew's Nine 35.5", "Lakeside 34.5"}));
    // Course pages are numbered by the course's place in the league's list, not by its rank: the
    // top-rated course is the second on the list.
    EXPECT_EQ(courses[0][1], "<a href=\"courses/2.html\">Pine Valley East</a>");
}

TEST_F(PublishCommand, TeamTotalsAreTheTeamSheetsTotals) {
    ASSERT_EQ(publish().status, 0);
    const std::string index = site().at("index.html");

    // The printed sheet's totals, from each line's latest card of the active file.
    const League l = lists();
    // The sheet takes one entry for each team line, in the file's order, and an entry without a
    // card must still be there for its line to be printed.
    std::vector<reports::TeamCard> cards;
    for (const teams::TeamLine& line : teams::read_team_file(league.data().bytes(kTeamFileName))) {
        reports::TeamCard card{line, std::nullopt};
        const auto active = league.data().score_lines(line.clocknum);
        score_rec rec;
        // The last line of the active file is the latest card. An empty file, or a line that
        // cannot be read as a card, leaves the entry without one; archived cards are not looked
        // at, as they do not count here.
        if (!active.empty() && ReadScoreRec(active.back(), rec)) card.latest = rec;
        cards.push_back(card);
    }
    std::vector<std::string> printed;
    const std::regex total(R"(^Total Points for team #(\d+) = ([+-]\d+)\s*$)");
    // An empty time is enough, since the lines picked out below carry only the team's number and
    // its total.
    for (const std::string& line :
         lines_of(reports::team_sheet_text(l, cards, publish_test::SiteLeague::kPoints, "H", text::LocalTime{}))) {
        std::smatch m;
        if (std::regex_match(line, m, total)) printed.push_back(std::string(m[1]) + " " + std::string(m[2]));
    }
    // Without this count, a pattern that matched nothing would leave an empty list to compare
    // with.
    ASSERT_EQ(printed.size(), 4u);

    std::vector<std::string> shown;
    const Rows teams = TableRows(index, "teams");
    for (const auto& row : teams) shown.push_back(Text(row.at(0)) + " " + Text(row.at(2)));
    EXPECT_EQ(shown, printed);
    // Ray's cards are all archived and Young has none; the deleted player's line shows its own names.
    const std::string team1 = teams.at(0).at(1), team4 = teams.at(3).at(1);
    // These look at the raw cell, not its Text, so the escaping of the name and the closing link
    // tag are checked along with the note that follows them.
    EXPECT_NE(team1.find("Ray, &lt;Bo&gt;</a> (no card)"), std::string::npos) << team1;
    EXPECT_NE(team4.find("Young, Zoe</a> (no card)"), std::string::npos) << team4;
    EXPECT_NE(team4.find("Old, Timer (not on the member list)"), std::string::npos) << team4;
}

TEST_F(PublishCommand, APlayersPageListsAllTheCardsOlderFirstAndChartsEachOne) {
    ASSERT_EQ(publish().status, 0);
    const auto files = site();
    std::size_t total = 0;
    // The fixture's own record of each card is the yardstick: its order, older cards first, must
    // be the order of the rows, and its figures must be the cells.
    for (const member_rec& m : league.members()) {
        const std::string page = files.at("players/" + std::to_string(m.clocknum) + ".html");
        const auto& cards = league.cards(m.clocknum);
        const Rows rows = TableRows(page, "cards");
        // The loop below indexes the rows by card, so a wrong count has to end the test here.
        ASSERT_EQ(rows.size(), cards.size()) << m.clocknum;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const auto& c = cards[i];
            // The fixture counts courses from 0 and keeps their names as code page 437 record
            // fields, so the name is converted before it is compared with the page.
            const std::string course = cp437(field_text(league.courses()[c.course].course_name));
            // The to-par cell gets a plus only above par, as to_string already writes the minus:
            // 39 strokes on par 36 give "+3", 36 give "0" and 35 give "-1".
            std::vector<std::string> expected{std::to_string(i + 1),
                                              c.date,
                                              course,
                                              std::to_string(c.strokes),
                                              std::to_string(c.par),
                                              (c.strokes > c.par ? "+" : "") + std::to_string(c.strokes - c.par),
                                              std::to_string(c.points),
                                              c.archived ? "older" : "recent"};
            std::vector<std::string> shown;
            for (const std::string& cell : rows[i]) shown.push_back(Text(cell));
            EXPECT_EQ(shown, expected) << m.clocknum << " card " << i << ": " << c.line;
            // The page number is the fixture's course number plus one, so course 0 is
            // courses/1.html; "../" is needed because player pages are a directory down.
            EXPECT_EQ(publish_test::Hrefs(rows[i][2]),
                      std::vector<std::string>{"../courses/" + std::to_string(c.course + 1) + ".html"});
        }
        // The chart has two series, and each must have a dot for every card. This holds for a
        // player without cards as well, where both counts are 0.
        EXPECT_EQ(publish_test::Count(page, "<circle class=\"card-strokes\""), cards.size()) << m.clocknum;
        EXPECT_EQ(publish_test::Count(page, "<circle class=\"card-points\""), cards.size()) << m.clocknum;
        EXPECT_NE(page.find("<dd id=\"card-count\">" + std::to_string(cards.size()) + "</dd>"), std::string::npos);
        total += cards.size();
    }
    // Guards the loop itself: a fixture that lost its cards would otherwise match empty tables and
    // pass.
    EXPECT_EQ(total, 60u);

    // The facts of one player, and a course page's cards.
    const std::string quinn = files.at("players/77.html");
    // The facts are matched as one piece, which fixes their labels and their order as well as
    // their values.
    EXPECT_NE(quinn.find("<dt>I.D.</dt><dd id=\"player-id\">77</dd><dt>Status</dt><dd>Not a league member</dd>"
                         "<dt>Average</dt><dd>+8.00</dd><dt>Points to shoot for</dt><dd>5</dd>"),
              std::string::npos);
    std::size_t on_courses = 0;
    for (int n = 1; n <= 3; ++n) {
        const std::string page = files.at("courses/" + std::to_string(n) + ".html");
        on_courses += TableRows(page, "cards").size();
    }
    // A card is played on one course, so the three course pages together must list the same 60
    // cards as the players' pages, none dropped and none twice.
    EXPECT_EQ(on_courses, 60u);
    const std::string lakeside = files.at("courses/1.html");
    EXPECT_NE(lakeside.find("<dt>Rating</dt><dd>34.5</dd><dt>Par</dt><dd>34</dd>"), std::string::npos);
}

TEST_F(PublishCommand, TheLatestPairingsKeptAreShownWithLinksToThePlayers) {
    {
        // The first run has no pairing history, and shows that neither the page nor any mention of
        // it appears. The block keeps its results apart from those of the second run.
        const Outcome run = publish();
        ASSERT_EQ(run.status, 0) << run.err;
        const auto files = site();
        EXPECT_FALSE(files.count("pairings.html")) << "no pairings kept, no page";
        for (const auto& [path, bytes] : files) EXPECT_EQ(bytes.find("Latest Pairings"), std::string::npos) << path;
    }
    const std::int32_t a = league.members()[0].clocknum, b = league.members()[1].clocknum,
                       c = league.members()[2].clocknum;
    // Two rounds on file, the later one shown; a damaged line is passed over.
    league.data().write(kPairingHistoryName,
                        "12-18-2026 1 " + std::to_string(c) + " " + std::to_string(a) + "\r\n"
                        "damaged\r\n"
                        "12-25-2026 1 " + std::to_string(a) + " " + std::to_string(b) + "\r\n"
                        "12-25-2026 2 " + std::to_string(c) + " 999999\r\n");
    // Publishing again into the same OUTDIR adds the page. The two lines dated 12-25-2026 are one
    // round, so players of both are expected below, while 999999 is the number of no member.
    const Outcome run = publish();
    ASSERT_EQ(run.status, 0) << run.err;
    // Every page's navigation leads to them.
    const auto files = site();
    for (const auto& [path, bytes] : files) {
        if (!path.ends_with(".html")) continue;
        // The way back to the top of the site: nothing for index.html, "../" for a page such as
        // players/7.html.
        const std::string root = path.find('/') == std::string::npos ? "" : "../";
        EXPECT_NE(bytes.find("<a href=\"" + root + "pairings.html\">Latest Pairings</a></nav>"), std::string::npos)
            << path;
    }
    const std::string page = files.at("pairings.html");
    const std::size_t at = page.find("<h1>Latest Pairings</h1>");
    ASSERT_NE(at, std::string::npos) << page;
    // Cuts the text from the heading to the end of the list, so that the links counted below are
    // the players' and not those of the navigation above it.
    const std::string section = page.substr(at, page.find("</ol>", at) - at);
    EXPECT_NE(section.find("12-25-2026"), std::string::npos) << section;
    EXPECT_EQ(section.find("12-18-2026"), std::string::npos) << section;
    // The links follow the file's order, the first line's two players and then the second's one.
    // The unknown number gives no link, so three are expected for four players; it is shown as
    // text instead.
    EXPECT_EQ(publish_test::Hrefs(section),
              (std::vector<std::string>{"players/" + std::to_string(a) + ".html",
                                        "players/" + std::to_string(b) + ".html",
                                        "players/" + std::to_string(c) + ".html"}));
    EXPECT_NE(section.find("player #999999"), std::string::npos) << section;
}

TEST_F(PublishCommand, NamesShowAsUtf8AndEscaped) {
    ASSERT_EQ(publish().status, 0);
    const auto files = site();
    const std::string index = files.at("index.html");
    // The header, from the set-up file, is the title.
    EXPECT_NE(index.find("<title>Oak &amp; Pine&#39;s &lt;Gr\u00fcn&gt; League - Standings</title>"),
              std::string::npos);
    EXPECT_NE(index.find("<h1>Oak &amp; Pine&#39;s &lt;Gr\u00fcn&gt; League</h1>"), std::string::npos);
    struct Case {
        std::int32_t clock;
        const char* h1;
    };
    // Between them these names hold the five characters HTML must escape and letters beyond ASCII.
    // Each is looked for as its own page's heading and as a link's text on the index, since the
    // two are written in different places.
    for (const Case& c : {Case{50, "D&#39;Arcy, Sean"}, Case{12, "Dunn, &quot;Red&quot;"},
                          Case{40, "Evans, Jo &amp; Al"}, Case{9, "M\u00fcller, J\u00fcrgen"},
                          Case{31, "Bola\u00f1os, Ana"}, Case{64, "O&#39;Neil, Ren\u00e9e"},
                          Case{19, "Ray, &lt;Bo&gt;"}}) {
        const std::string page = files.at("players/" + std::to_string(c.clock) + ".html");
        EXPECT_NE(page.find(std::string("<h1>") + c.h1 + "</h1>"), std::string::npos) << c.h1;
        EXPECT_NE(index.find(std::string(">") + c.h1 + "</a>"), std::string::npos) << c.h1;
    }
    EXPECT_NE(files.at("courses/3.html").find("<h1>St. Andrew&#39;s Nine</h1>"), std::string::npos);
    // No raw code page 437 byte and no unescaped name on any page; the
    // search box's list holds the names as JavaScript strings.
    EXPECT_NE(files.at("players.js").find("[50,\"D'Arcy, Sean\"],\n[12,\"Dunn, \\\"Red\\\"\"],"), std::string::npos)
        << files.at("players.js");
    EXPECT_NE(files.at("players.js").find("[19,\"Ray, \\u003cBo>\"]"), std::string::npos) << files.at("players.js");
    for (const auto& [path, bytes] : files) {
        // Only the pages are searched, because players.js rightly holds D'Arcy with a plain
        // apostrophe.
        if (!path.ends_with(".html")) continue;
        // Byte 81 is the u with two dots in code page 437. UTF-8 writes that letter as C3 BC, so
        // an 81 here would be a byte put on the page unconverted.
        EXPECT_EQ(bytes.find("\x81"), std::string::npos) << path;
        EXPECT_EQ(bytes.find("<Bo>"), std::string::npos) << path;
        EXPECT_EQ(bytes.find("D'Arcy"), std::string::npos) << path;
    }
}

TEST_F(PublishCommand, WritesNothingOutsideOutdirAndASecondRunReplacesItWhole) {
    // The league's data and set-up are read before the first run, so the comparison at the end
    // covers every run in between.
    const auto data_before = ReadTree(league.data().dir());
    const auto setup_before = ReadTree(league.setup_dir());
    ASSERT_EQ(publish().status, 0);
    const auto first = site();

    // A stale file, a planted link into a directory outside, and a link in
    // place of a page directory: the next run must neither follow nor keep them.
    const fs::path outside = publish_test::FreshDir("fairlog-publish-outside");
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the command runs.
    std::ofstream(outside / "keep.txt") << "mine";
    std::ofstream(outdir() / "stale.html") << "old";
    fs::create_directory_symlink(outside, outdir() / "elsewhere");
    // The real directory has to go first, since a link cannot be made under a name already taken.
    fs::remove_all(outdir() / "courses");
    fs::create_directory_symlink(outside, outdir() / "courses");

    const Outcome again = publish();
    ASSERT_EQ(again.status, 0) << again.err;
    // Equal to the first run byte for byte: the planted files are gone, the course pages are back,
    // and nothing in the site may change from run to run on the same league.
    EXPECT_EQ(site(), first);
    // symlink_status looks at the entry itself. The plain status would follow a link left in place
    // and call it a directory too.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(outdir() / "courses")));
    EXPECT_EQ(ReadTree(outside), (std::map<std::string, std::string>{{"keep.txt", "mine"}}));
    fs::remove_all(outside);

    // Beside OUTDIR nothing is left (no temporary directory); the league is as it was.
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(scratch())) beside.push_back(e.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"site"});
    EXPECT_EQ(ReadTree(league.data().dir()), data_before);
    EXPECT_EQ(ReadTree(league.setup_dir()), setup_before);

    // An empty directory is taken too, and "--data" names the league.
    fs::remove_all(outdir());
    fs::create_directory(outdir());
    // The slash after OUTDIR must make no difference to which directory is meant or where the site
    // lands.
    const Outcome with_data =
        publish_test::RunPublish({"--data", league.data().dir().string(), outdir().string() + "/"}, scratch(),
                                 league.setup_dir().string());
    ASSERT_EQ(with_data.status, 0) << with_data.err;
    EXPECT_EQ(site(), first);
}

// Bytes that make each of the league's files damaged, with the message each gives.
struct Damage {
    // One case: the file to spoil, its new contents, and the part of the message after the
    // program's name and the file's path.
    const char* file;
    std::string bytes;
    std::string what;
};

TEST_F(PublishCommand, DamagedInputsAreRefusedAndLeaveOutdirUntouched) {
    ASSERT_EQ(publish().status, 0);
    const auto before = site();
    const std::string members = league.data().bytes("FRLMEMBR.DAT");
    const std::string courses = league.data().bytes("FRLCORSE.DAT");
    const std::string cards = league.data().bytes("12.DAT");
    const std::string teams = league.data().bytes(kTeamFileName);
    // Records have a fixed size, so three bytes off a whole file leave a last piece of record size
    // less 3, and one byte added leaves 1. The third line given to 12.DAT stops after three
    // scores, so hole 4 is the first one missing.
    const Damage cases[] = {
        {"FRLMEMBR.DAT", members.substr(0, members.size() - 3),
         "its " + std::to_string(members.size() - 3) + " bytes are not a whole number of " +
             std::to_string(kMemberRecSize) + "-byte player records (" + std::to_string(kMemberRecSize - 3) +
             " bytes left over)"},
        {"FRLCORSE.DAT", courses + "x", "its " + std::to_string(courses.size() + 1) +
                                            " bytes are not a whole number of " + std::to_string(kCourseRecSize) +
                                            "-byte course records (1 bytes left over)"},
        {"12.DAT", cards + "4 4 4\r\n", "line 3: cut short: the score of hole 4 is missing"},
        {kTeamFileName, teams + "x\r\n", "line 18: not a team line (team number, last name, first name, player number)"},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.file);
        // One file at a time is spoiled and then put back, so the message can be checked to name
        // that file.
        league.data().write(d.file, d.bytes);
        const Outcome run = publish();
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "fairlog-publish: " + (league.data().dir() / d.file).string() + ": " + d.what + "\n");
        // The old site is still whole, and the count below shows that no half-written directory
        // was left beside it.
        EXPECT_EQ(site(), before);
        std::size_t beside = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(scratch())) ++beside;
        EXPECT_EQ(beside, 1u);
        // Puts the original back before the next case. The names are compared as std::string
        // because comparing two char pointers would compare addresses, not text.
        league.data().write(d.file, d.file == std::string("FRLMEMBR.DAT")   ? members
                                    : d.file == std::string("FRLCORSE.DAT") ? courses
                                    : d.file == std::string("12.DAT")       ? cards
                                                                            : teams);
    }
}

TEST_F(PublishCommand, AnOutdirItMustNotTouchIsRefused) {
    const fs::path file = scratch() / "plain";
    std::ofstream(file) << "x";
    const fs::path foreign = scratch() / "foreign";
    fs::create_directory(foreign);
    std::ofstream(foreign / "notes.txt") << "mine";
    const fs::path link = scratch() / "link";
    fs::create_directory_symlink(foreign, link);
    const bool root = ::geteuid() == 0;
    // Root writes through any mode bits; a file system that refuses writes stands in.
    const fs::path locked_parent = root ? fs::path("/sys") : scratch() / "locked";
    if (!root) {
        fs::create_directory(locked_parent);
        // The directory can still be read and entered, so it passes for a usable parent and the
        // refusal comes from trying to write in it.
        fs::permissions(locked_parent, fs::perms::owner_read | fs::perms::owner_exec);
    }
    struct Case {
        // The message is only the start of what is printed, as some refusals go on with further
        // words, such as the system's reason for a failed write.
        std::string outdir;
        std::string message;   // how stderr starts
    };
    const Case cases[] = {
        {(scratch() / "missing" / "site").string(), (scratch() / "missing").string() + ": no such directory to put the site in"},
        {(file / "site").string(), file.string() + ": is not a directory, so the site cannot go in it"},
        {file.string(), file.string() + ": exists and is not a directory"},
        {foreign.string(), foreign.string() + ": is not empty and is not a site fairlog-publish wrote (it has no .fairlog-publish)"},
        {link.string(), link.string() + ": is a symbolic link; name the directory itself"},
        {league.data().dir().string(), league.data().dir().string() + ": is not empty and is not a site"},
        {(locked_parent / "site").string(), locked_parent.string() + ": the site cannot be written there: "},
        {"/", "/: OUTDIR must end in the name of the directory to create or replace"},
    };
    // The data directory is itself one of the OUTDIRs tried, so its contents are compared
    // afterwards.
    const auto data_before = ReadTree(league.data().dir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outdir);
        const Outcome run = publish({c.outdir});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with("fairlog-publish: " + c.message)) << run.err;
    }
    // One look covers two cases, the directory named outright and the link that leads to it.
    EXPECT_EQ(ReadTree(foreign), (std::map<std::string, std::string>{{"notes.txt", "mine"}}));
    EXPECT_EQ(ReadTree(league.data().dir()), data_before);
    if (!root) fs::permissions(locked_parent, fs::perms::owner_all);

    // A site holding the data directory is not replaced even when it is a site.
    const fs::path holder = scratch() / "holder";
    // A real site is published first, so the directory would be accepted for replacement and the
    // data directory inside it is the one ground left to refuse.
    ASSERT_EQ(publish({holder.string()}).status, 0);
    fs::create_directory(holder / "league");
    fs::copy_file(league.data().dir() / "FRLMEMBR.DAT", holder / "league" / "FRLMEMBR.DAT");
    // Replacing a site removes everything in it, which here would take the league's own files
    // along.
    const Outcome inside = publish_test::RunPublish({"--data", (holder / "league").string(), holder.string()},
                                                    scratch(), league.setup_dir().string());
    EXPECT_EQ(inside.status, 2);
    EXPECT_EQ(inside.err, "fairlog-publish: " + holder.string() +
                              ": holds the league's data directory; name another directory for the site\n");
}

TEST_F(PublishCommand, HelpAndCommandLineMistakes) {
    const Outcome help = publish({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: fairlog-publish [--data DIR] OUTDIR\n\nWrites the Fairlog league's standings"))
        << help.out;
    EXPECT_EQ(help.err, "");
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The value of --data may follow as the next word or after "="; an empty one counts as
    // missing. Both spellings are the same option, so one of each is "given twice".
    const Case cases[] = {
        {{}, "no OUTDIR named"},
        {{"a", "b"}, "one OUTDIR at a time: b follows a"},
        {{"--out", "a"}, "unknown option --out"},
        {{"a", "--data"}, "option --data needs a value"},
        {{"--data=", "a"}, "option --data needs a value"},
        {{"--data", "x", "--data=y", "a"}, "option --data given twice"},
    };
    for (const Case& c : cases) {
        // The first case passes an empty list, which is a run without arguments, not the short
        // form of publish() that fills in OUTDIR.
        const Outcome run = publish(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("fairlog-publish: ") + c.error +
                               "\nUsage: fairlog-publish [--data DIR] OUTDIR\nTry 'fairlog-publish --help'.\n");
        EXPECT_EQ(run.out, "");
    }
    // Nothing was made.
    std::size_t made = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(scratch())) ++made;
    EXPECT_EQ(made, 0u);
}

}  // namespace

namespace {

// What killed runs left beside OUTDIR goes at the next run into it; nothing
// else there does: not another OUTDIR's, not a name of another shape, not a
// file or a link under such a name (nor what the link points at), and not the
// new directory of a run still going (it holds a lock on it).
TEST_F(PublishCommand, TheNextRunClearsWhatKilledRunsLeftBesideOutdirAndNothingElse) {
    ASSERT_EQ(publish().status, 0);
    const fs::path outside = publish_test::FreshDir("fairlog-publish-outside");
    std::ofstream(outside / "keep.txt") << "mine";
    // The shape to be cleared is a dot, OUTDIR's name, ".new-" or ".old-", and six letters or
    // digits.
    const std::vector<std::string> leftovers{".site.new-Ab3xY9", ".site.new-000000", ".site.old-QQQQQQ"};
    for (const std::string& name : leftovers) {
        // Each leftover has a page directory and a link out of it, so clearing must go down into
        // directories yet remove a link without following it.
        fs::create_directories(scratch() / name / "players");
        std::ofstream(scratch() / name / "index.html") << "half";
        std::ofstream(scratch() / name / "players" / "7.html") << "half";
        fs::create_directory_symlink(outside, scratch() / name / "elsewhere");
    }
    // The first four names miss the shape: five characters at the end, seven, another OUTDIR's
    // name, no leading dot. The last three fit it exactly, so they can stay only for what they
    // are: a file, a link, a locked directory.
    const std::vector<std::string> others{".site.new-short", ".site.new-Ab3xY9x", ".other.new-Ab3xY9", "site.new-Ab3xY9",
                                          ".site.new-FILE01", ".site.new-LINK01", ".site.new-HELD01"};
    for (const std::string& name : others) {
        if (name == ".site.new-FILE01") {
            std::ofstream(scratch() / name) << "a file";
        } else if (name == ".site.new-LINK01") {
            fs::create_directory_symlink(outside, scratch() / name);
        } else {
            fs::create_directory(scratch() / name);
            std::ofstream(scratch() / name / "index.html") << "kept";
        }
    }
    // A run still writing holds its new directory locked.
    const int held = ::open((scratch() / ".site.new-HELD01").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    // The lock belongs to this open descriptor, so it has to stay open while the command runs;
    // closing it lets the lock go.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    const Outcome run = publish();
    ::close(held);
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> beside;
    for (const auto& e : fs::directory_iterator(scratch())) beside.insert(e.path().filename().string());
    // What remains must be exactly these names and the site: a leftover still there fails, and so
    // does one of the others gone.
    std::set<std::string> expected(others.begin(), others.end());
    expected.insert("site");
    EXPECT_EQ(beside, expected);
    // Links to this directory stood inside the three leftovers and under the LINK01 name; the file
    // in it must have survived the clearing of the first and the passing over of the second.
    EXPECT_EQ(ReadTree(outside), (std::map<std::string, std::string>{{"keep.txt", "mine"}}));
    // The directory's name alone would not show that it was left alone, so its contents are
    // compared too.
    EXPECT_EQ(ReadTree(scratch() / ".site.new-HELD01"), (std::map<std::string, std::string>{{"index.html", "kept"}}));
    fs::remove_all(outside);
}

}  // namespace

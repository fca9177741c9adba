/*
 * Builds the site's pages from the league's records and the players' cards. The constructor notes
 * which player owns each clock number, add_member stores one member's cards, and finish, called
 * once the cards are in, works out the rankings and team totals and hands the pages to the emit
 * callback one by one. The page writers share one Site, which borrows the league and the card
 * store, so both must stay alive and unchanged until finish returns. The first emit that fails
 * ends the build, and the index is written last.
 */
#include "publish/pages.h"

#include <algorithm>
#include <unordered_set>

#include "data/ranking_order.h"
#include "data/reports/course_ranking.h"
#include "data/score_line.h"
#include "publish/card_store.h"
#include "publish/chart.h"
#include "publish/handicap_section.h"
#include "publish/html.h"
#include "publish/page_assets.h"
#include "publish/page_parts.h"
#include "publish/team_totals.h"
#include "text/cp437.h"

namespace publish {

namespace {

// Everything the pages share, worked out once the cards are read.
struct Site {
    // The rankings below hold pointers into this league's members and courses, so those lists must
    // not grow or move while a Site is in use.
    const LeagueRecords& league;
    CardStore& cards;
    SiteFacts facts;
    std::vector<const member_rec*> by_points, by_average;
    std::vector<const course_rec*> by_rating;
    std::vector<TeamTotal> teams;
    // The teams' table a row per team, a team of many players over rows of
    // kTeamLinesPerRow: {team, its first line, the line after the row}.
    struct TeamRow {
        // The index of the team in teams, then the range of its entries on this row; last itself
        // is not included.
        std::size_t team, first, last;
    };
    std::vector<TeamRow> team_rows;
};

constexpr std::size_t kTeamLinesPerRow = 12;

// No rows still make one page, so an empty table or a course without cards is written all the
// same. Otherwise the division rounds up: 500 rows give 1 page, 501 give 2.
std::size_t pages_for(std::size_t rows) { return rows == 0 ? 1 : (rows + kRowsPerPage - 1) / kRowsPerPage; }

// Rows [first, last) of page `page` (from 1) of a table of `rows`.
std::pair<std::size_t, std::size_t> rows_of(std::size_t page, std::size_t rows) {
    // For 501 rows page 2 is [500, 501). The two min calls keep a page past the end empty instead
    // of out of bounds; page must be at least 1, or the subtraction wraps around.
    const std::size_t first = std::min(rows, (page - 1) * kRowsPerPage);
    return {first, std::min(rows, first + kRowsPerPage)};
}

// The date sorts as YYYY-MM-DD HH:MM:SS; it shows as the league writes it.
Cell date_cell(std::int64_t when) {
    const std::string date = DateOf(when);
    // The time is part of the sort value so that two cards of the same day sort in the order they
    // were played.
    return Cell{date, IsoDate(date) + " " + TimeOf(when)};
}

long long par_total(const course_rec& c) {
    long long total = 0;
    // The holes sit at indexes 1 to 9 of pars; index 0 is not read.
    for (int hole = 1; hole <= 9; ++hole) total += c.pars[hole];
    return total;
}

// ---- the long tables of the index: the first page on the index, the rest on pages of their own ----

// One of the index's tables: how its rows are made and where its pages go.
struct LongTable {
    const char* id;        // the table's id, and its pages' name: rankings/<id>-<n>.html
    const char* heading;   // the <h2> and its anchor on the index
    const char* anchor;
    // For the teams this counts entries of team_rows, so a large team counts more than once and
    // the paging works on rows, not on teams.
    std::size_t rows;
    // The table on one page: rows [first, last), links from `root`.
    void (*write)(PageSink& out, const Site& site, std::size_t first, std::size_t last, const std::string& root);
};

// The path is from the site's top; a caller inside a folder has to put ../ in front of it.
std::string table_page_path(const char* id, std::size_t n) {
    return "rankings/" + std::string(id) + "-" + std::to_string(n) + ".html";
}

// Page `page` of a long table as it stands on the index (page 1, root "")
// or on its own page (root "../").
void long_table(PageSink& out, const Site& site, const LongTable& t, std::size_t page, const std::string& root) {
    const std::size_t pages = pages_for(t.rows);
    const auto [first, last] = rows_of(page, t.rows);
    // Page 1 has no file of its own, so its link goes to the heading on the index. The others live
    // in rankings: from the index page 3 of the points is rankings/points-3.html, from page 2 it
    // is ../rankings/points-3.html.
    const std::string pager = Pager(std::string(t.heading) + " pages", page, pages, [&](std::size_t n) {
        if (n == 1) return root + "index.html#" + t.anchor;
        return (root.empty() ? "" : "../") + table_page_path(t.id, n);
    });
    out << pager;
    t.write(out, site, first, last, root);
    // More than one page also means there are rows, so first + 1 is a real row number here.
    if (pages > 1)
        out << "<p class=\"note\">Rows " << std::to_string(first + 1) << " to " << std::to_string(last) << " of "
            << std::to_string(t.rows) << "; a click on a heading sorts this page.</p>\n";
}

// Whether the players at `a` and `b` of `order` rank equal.
template <class Compare>
bool ties(const std::vector<const member_rec*>& order, std::size_t a, std::size_t b, Compare compare) {
    // Asking about the row after the last one is allowed and gives false. The index a is not
    // checked, so callers make sure that k is above 0 before they pass k - 1.
    return b < order.size() && compare(order[a], order[b]) == 0;
}

void ranking_rows(PageSink& out, const Site& site, std::size_t first, std::size_t last, const std::string& root,
                  bool by_points) {
    const std::vector<const member_rec*>& order = by_points ? site.by_points : site.by_average;
    // This has to be the comparison that matches the list's order: ties are found by looking at
    // neighbours alone, which works because equal players stand together.
    const auto compare = by_points ? ComparePoints : CompareAverages;
    const std::vector<Column> columns{{"rank", "#", true},
                                      {"name", "Name"},
                                      {"id", "I.D.", true, true},
                                      by_points ? Column{"points", "Points to shoot for", true} : Column{"avg", "Avg", true},
                                      by_points ? Column{"avg", "Avg", true} : Column{"points", "Points to shoot for", true},
                                      {"member", "League Member", false, true}};
    TableHead(out, by_points ? "points" : "average", columns, "", 0);
    // Places shared by equal players: the first of a run gives its place to the run.
    std::size_t start = first;
    while (start > 0 && ties(order, start - 1, start, compare)) --start;
    std::size_t place = start + 1;
    for (std::size_t k = first; k < last; ++k) {
        // The place jumps over the players who shared the one before. With indexes 1 and 2 equal,
        // the places run 1, T2, T2, 4.
        if (k > first && !ties(order, k - 1, k, compare)) place = k + 1;
        const member_rec& m = *order[k];
        // Both neighbours are looked at in the full order, not just on this page, so a tie cut by
        // a page break keeps its T on both sides.
        const bool shared = (k > 0 && ties(order, k - 1, k, compare)) || ties(order, k, k + 1, compare);
        const Cell points = NumberCell(m.points);
        // A player without rounds has no average to sort by; 1e9 puts such players after the real
        // averages when the column sorts upwards.
        const Cell avg = m.num_of_entrys > 0 ? DecimalCell(m.avg, 2, true) : Cell{AverageText(m), "1e9"};
        // The cells must stand in the order of columns above, where points and average change
        // places depending on the ranking.
        TableRow(out, columns,
                 {NumberCell(static_cast<long long>(place), Place(place, shared)),
                  TextCell(Link(root + PlayerPage(m.clocknum), PlayerName(m))), NumberCell(m.clocknum),
                  by_points ? points : avg, by_points ? avg : points, TextCell(m.status != 0 ? "yes" : "no")});
    }
    TableFoot(out);
}

// This and average_rows fix by_points so that the one ranking routine fits the function pointer in
// LongTable.
void points_rows(PageSink& out, const Site& site, std::size_t first, std::size_t last, const std::string& root) {
    ranking_rows(out, site, first, last, root, true);
}
void average_rows(PageSink& out, const Site& site, std::size_t first, std::size_t last, const std::string& root) {
    ranking_rows(out, site, first, last, root, false);
}

void course_rows(PageSink& out, const Site& site, std::size_t first, std::size_t last, const std::string& root) {
    const std::vector<Column> columns{{"rank", "#", true}, {"course", "Course"}, {"rating", "Rating", true},
                                      {"par", "Par", true}};
    TableHead(out, "courses", columns, "", 0);
    const auto& order = site.by_rating;
    // Courses tie when their ratings are exactly equal as stored, even though the table shows one
    // decimal. As in ties, an index b past the end gives false, but a is not checked.
    const auto same = [&](std::size_t a, std::size_t b) {
        return b < order.size() && order[a]->course_slope == order[b]->course_slope;
    };
    // The same walk back as in ranking_rows, so a tie that began on an earlier page keeps its
    // place number here.
    std::size_t start = first;
    while (start > 0 && same(start - 1, start)) --start;
    std::size_t place = start + 1;
    for (std::size_t k = first; k < last; ++k) {
        if (k > first && !same(k - 1, k)) place = k + 1;
        const course_rec* c = order[k];
        // A course's page is named by its position in the league's list, not by its rank. The
        // subtraction holds because by_rating points into that very list.
        const auto index = static_cast<std::size_t>(c - site.league.courses.data());
        const bool shared = (k > 0 && same(k - 1, k)) || same(k, k + 1);
        TableRow(out, columns,
                 {NumberCell(static_cast<long long>(place), Place(place, shared)),
                  TextCell(Link(root + CoursePage(index), Name(field_text(c->course_name)))),
                  DecimalCell(c->course_slope, 1, false), NumberCell(par_total(*c))});
    }
    TableFoot(out);
}

void team_rows(PageSink& out, const Site& site, std::size_t first, std::size_t last, const std::string& root) {
    const std::vector<Column> columns{{"team", "Team", true}, {"players", "Players and their relative points"},
                                      {"total", "Total", true}};
    // The teams come in the order TeamTotals gives them. The header may claim an ascending sort
    // only if the numbers really rise, so otherwise -1 marks no column.
    const bool in_order = std::is_sorted(site.teams.begin(), site.teams.end(),
                                         [](const TeamTotal& a, const TeamTotal& b) { return a.teamnum < b.teamnum; });
    TableHead(out, "teams", columns, "", in_order ? 0 : -1);
    for (std::size_t k = first; k < last; ++k) {
        const Site::TeamRow& row = site.team_rows[k];
        const TeamTotal& team = site.teams[row.team];
        // A row that starts past the team's first entry opens with this note, and since players is
        // then not empty, a line break follows before the first name.
        std::string players = row.first > 0 ? "(continued)" : "";
        for (std::size_t n = row.first; n < row.last; ++n) {
            const TeamEntry& e = team.entries[n];
            if (!players.empty()) players += "<br>";
            // An entry without a member record has no page to link to, so its name comes from the
            // team line as plain text.
            if (e.player) {
                players += Link(root + PlayerPage(e.player->clocknum), PlayerName(*e.player));
            } else {
                std::string name = e.line.last_name;
                if (!e.line.first_name.empty()) name += ", " + e.line.first_name;
                players += Name(name) + " (not on the member list)";
            }
            // Without relative points a member is marked as having no card; someone off the member
            // list already carries a note and gets nothing more.
            players += e.relative ? " " + Signed(*e.relative) : std::string(e.player ? " (no card)" : "");
        }
        // A continued row repeats the team's number and total, which are for the whole team and
        // not for the players on that row. A team with no counted card shows words in place of a
        // total of 0.
        TableRow(out, columns,
                 {NumberCell(team.teamnum), TextCell(players),
                  team.counted ? NumberCell(team.total, Signed(team.total)) : Cell{"no card", ""}});
    }
    TableFoot(out);
}

std::vector<LongTable> long_tables(const Site& site) {
    // The order here is the order on the index. The ids must equal those the row writers give to
    // TableHead, the anchors are the ones PageHead's navigation points at, and index_page picks
    // out average and teams by id.
    return {{"points", "Points Ranking", "points-ranking", site.by_points.size(), points_rows},
            {"average", "Averages Ranking", "average-ranking", site.by_average.size(), average_rows},
            {"courses", "Course Ranking", "course-ranking", site.by_rating.size(), course_rows},
            {"teams", "Teams", "team-totals", site.team_rows.size(), team_rows}};
}

// ---- the index -------------------------------------------------------------------------------

void search_box(PageSink& out) {
    // Written hidden, so a browser that does not run the script shows no box that does nothing.
    out << "<form class=\"find\" role=\"search\" hidden><label for=\"find\">Find a player</label> "
           "<input id=\"find\" type=\"search\" autocomplete=\"off\" placeholder=\"Name or I.D.\">"
           "<ul id=\"found\" aria-live=\"polite\"></ul></form>\n";
}

void index_page(PageSink& out, const Site& site) {
    const LeagueRecords& league = site.league;
    PageHead(out, site.facts, site.facts.header + " - Standings", "", true);
    PageTitle(out, site.facts, site.facts.header);
    search_box(out);
    out << "<p class=\"note\">Click a column heading to sort by it; click again to reverse.</p>\n";
    for (const LongTable& t : long_tables(site)) {
        out << "<h2 id=\"" << t.anchor << "\">" << t.heading << "</h2>\n";
        // Wrapped in a string_view so that the text is compared, not the two pointers.
        if (std::string_view(t.id) == "teams")
            out << "<p class=\"note\">Each player counts the latest card: its points less the player's points to "
                   "shoot for.</p>\n";
        long_table(out, site, t, 1, "");
        // The handicap ranking (empty while handicaps are off) after the averages.
        if (std::string_view(t.id) == "average") out << HandicapRanking(league);
    }
    // The five values run from bogey at 0 up to double eagle at 4; the sentence below depends on
    // that order.
    const int* eq = league.points_eq;
    out << "<p class=\"note\">Points per hole: Bogey " << std::to_string(eq[0]) << ", Par " << std::to_string(eq[1])
        << ", Birdie " << std::to_string(eq[2]) << ", Eagle " << std::to_string(eq[3]) << ", Double Eagle "
        << std::to_string(eq[4]) << ".</p>\n";
    PageFoot(out, "");
}

// Page `page` (2 or more) of a long table.
void table_page(PageSink& out, const Site& site, const LongTable& t, std::size_t page) {
    const std::string title = std::string(t.heading) + ", page " + std::to_string(page);
    PageHead(out, site.facts, title + " - " + site.facts.header, "../", false);
    PageTitle(out, site.facts, site.facts.header);
    out << "<h2 id=\"" << t.anchor << "\">" << title << "</h2>\n";
    long_table(out, site, t, page, "../");
    PageFoot(out, "../");
}

// ---- a player's page ------------------------------------------------------------------------

// `members`: every member under the player's clock number (they share the
// score files), the page's player first.
void player_page(PageSink& out, const Site& site, const std::vector<std::size_t>& members) {
    // The list must not be empty. The facts at the top are those of its first member alone, while
    // the cards below are those of the whole list.
    const member_rec& m = site.league.members[members.front()];
    const CardStore& cards = site.cards;
    // Member i's cards are the numbers from first(i) up to, but not including, first(i + 1). For
    // members 3 and 7 this takes that range for 3 and then the one for 7.
    std::vector<std::size_t> shown;
    for (const std::size_t i : members)
        for (std::size_t n = cards.first(i); n < cards.first(i + 1); ++n) shown.push_back(n);
    const std::string name = PlayerName(m);
    PageHead(out, site.facts, name + " - " + site.facts.header, "../", false);
    PageTitle(out, site.facts, name);
    std::string facts = "<dl class=\"facts\">";
    facts += "<dt>I.D.</dt><dd id=\"player-id\">" + std::to_string(m.clocknum) + "</dd>";
    facts += "<dt>Status</dt><dd>" + std::string(m.status != 0 ? "League member" : "Not a league member") + "</dd>";
    facts += "<dt>Average</dt><dd>" + AverageText(m) + "</dd>";
    facts += "<dt>Points to shoot for</dt><dd>" + std::to_string(m.points) + "</dd>";
    facts += "<dt>Rounds in the average</dt><dd>" + std::to_string(m.num_of_entrys) + "</dd>";
    facts += "<dt>Cards on file</dt><dd id=\"card-count\">" + std::to_string(shown.size()) + "</dd></dl>\n";
    out << facts << HandicapRecordSection(site.league, m);
    // With nothing to draw or list, the page ends here; it needs its own PageFoot because the
    // normal one is not reached.
    if (shown.empty()) {
        out << "<p class=\"empty\">" << name << " has no cards on file yet.</p>\n";
        PageFoot(out, "../");
        return;
    }
    std::vector<ChartPoint> chart;
    chart.reserve(shown.size());
    for (const std::size_t n : shown) chart.push_back({DateOf(cards[n].when), cards[n].vs_par(), cards[n].points});
    out << "<h2>Cards over time</h2>\n" << CardChart(chart) << "<h2>Cards</h2>\n";
    const std::vector<Column> columns{{"n", "#", true, true},        {"date", "Date", false, false, true},
                                      {"course", "Course"},          {"strokes", "Strokes", true, true},
                                      {"par", "Par", true, true},    {"vspar", "To Par", true},
                                      {"points", "Points", true},    {"kept", "Recent or older", false, true}};
    TableHead(out, "cards", columns, "The older cards first, then the recent ones, each oldest first.", 0);
    // The running number is also the sort value of the first column, so sorting by it brings back
    // the order the page was written in.
    long long k = 0;
    for (const std::size_t n : shown) {
        const CardLine c = cards[n];
        // A negative course stands for one that is not in the league's list: its name comes from
        // the card store and there is no page to link to. The test has to come before the cast,
        // which would turn a negative into a huge index.
        const std::string course =
            c.course < 0 ? Name(cards.unknown_course(c.course))
                         : Link("../" + CoursePage(static_cast<std::size_t>(c.course)),
                                Name(field_text(site.league.courses[static_cast<std::size_t>(c.course)].course_name)));
        TableRow(out, columns,
                 {NumberCell(++k), date_cell(c.when), TextCell(course), NumberCell(c.strokes), NumberCell(c.par),
                  NumberCell(c.vs_par(), Signed(c.vs_par())), NumberCell(c.points), TextCell(c.older ? "older" : "recent")});
    }
    TableFoot(out);
    PageFoot(out, "../");
}

// ---- a course's page ------------------------------------------------------------------------

std::string course_page_path(std::size_t course, std::size_t page) {
    // The course at index 4 has courses/5.html as its first page and courses/5-2.html as its
    // second. The first page keeps the plain name because CoursePage is what other pages link to.
    return page == 1 ? CoursePage(course)
                     : "courses/" + std::to_string(course + 1) + "-" + std::to_string(page) + ".html";
}

// Page `page` of a course's cards, oldest first (`played`, all of them).
void course_page(PageSink& out, const Site& site, std::size_t index, const std::vector<std::uint32_t>& played,
                 std::size_t page) {
    const course_rec& c = site.league.courses[index];
    const std::string name = Name(field_text(c.course_name));
    // A course without cards still counts as one page, so its rating and pars are shown.
    const std::size_t pages = pages_for(played.size());
    PageHead(out, site.facts, name + (page > 1 ? ", page " + std::to_string(page) : "") + " - " + site.facts.header,
             "../", false);
    PageTitle(out, site.facts, name);
    std::string body = "<dl class=\"facts\">";
    body += "<dt>Rating</dt><dd>" + Decimals(c.course_slope, 1, false) + "</dd>";
    body += "<dt>Par</dt><dd>" + std::to_string(par_total(c)) + "</dd></dl>\n";
    body += "<div class=\"table-wrap\"><table id=\"pars\"><thead><tr><th scope=\"row\">Hole</th>";
    for (int hole = 1; hole <= 9; ++hole) body += "<th scope=\"col\" class=\"num\">" + std::to_string(hole) + "</th>";
    body += "<th scope=\"col\" class=\"num\">Total</th></tr></thead>\n<tbody><tr><th scope=\"row\">Par</th>";
    for (int hole = 1; hole <= 9; ++hole) body += "<td class=\"num\">" + std::to_string(c.pars[hole]) + "</td>";
    body += "<td class=\"num\">" + std::to_string(par_total(c)) + "</td></tr></tbody></table></div>\n";
    body += "<h2>Cards played here</h2>\n";
    out << body;
    if (played.empty()) {
        out << "<p class=\"empty\">No cards played here yet.</p>\n";
        PageFoot(out, "../");
        return;
    }
    // The paths are from the site's top and this page is inside courses, so each link goes up one
    // folder first.
    out << Pager("Cards pages", page, pages, [&](std::size_t n) { return "../" + course_page_path(index, n); });
    const std::vector<Column> columns{{"date", "Date", false, false, true}, {"player", "Player"},
                                      {"strokes", "Strokes", true, true},   {"vspar", "To Par", true},
                                      {"points", "Points", true}};
    TableHead(out, "cards", columns, "", 0);
    const auto [first, last] = rows_of(page, played.size());
    for (std::size_t k = first; k < last; ++k) {
        // The list played holds card numbers, not cards; the card then gives the member's index.
        const CardLine p = site.cards[played[k]];
        const member_rec& who = site.league.members[p.member];
        // The link goes by clock number, so members who share a number lead to the same page while
        // the name shown is the card's own player.
        TableRow(out, columns,
                 {date_cell(p.when), TextCell(Link("../" + PlayerPage(who.clocknum), PlayerName(who))),
                  NumberCell(p.strokes), NumberCell(p.vs_par(), Signed(p.vs_par())), NumberCell(p.points)});
    }
    TableFoot(out);
    if (pages > 1)
        out << "<p class=\"note\">Cards " << std::to_string(first + 1) << " to " << std::to_string(last) << " of "
            << std::to_string(played.size()) << ", oldest first.</p>\n";
    PageFoot(out, "../");
}

// ---- the latest pairings ------------------------------------------------------------------------

// The latest round of Rotating Pairs kept for the record: each group in the
// order it goes off, its players by name (a clock number no longer on the
// member list shows as such).
void pairings_page(PageSink& out, const Site& site, const std::unordered_map<std::int32_t, const member_rec*>& first) {
    // The pairings must be there: finish calls this only when facts.pairings is set, which checks
    // that they exist and have groups.
    const rotation::Round& round = *site.league.pairings;
    PageHead(out, site.facts, "Latest Pairings - " + site.facts.header, "", false);
    PageTitle(out, site.facts, "Latest Pairings");
    out << "<p class=\"note\">The round of " << Name(round.date) << ".</p>\n<ol class=\"pairings\">\n";
    for (const auto& group : round.groups) {
        std::string html = "<li>";
        bool first_one = true;
        for (const std::int32_t clock : group) {
            if (!first_one) html += ", ";
            first_one = false;
            const auto who = first.find(clock);
            // This page lies at the site's top, so PlayerPage needs no prefix. For a shared number
            // the name is that of its first player.
            html += who != first.end() ? Link(PlayerPage(clock), PlayerName(*who->second))
                                       : "player #" + std::to_string(clock);
        }
        out << html << "</li>\n";
    }
    out << "</ol>\n";
    PageFoot(out, "");
}

// ---- the search box's list ------------------------------------------------------------------

// A string as JavaScript writes one, in double quotes.
std::string js_string(std::string_view utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        // Without the cast a byte of 0x80 or more could be negative, pass for a control character
        // and break up a UTF-8 letter. As it is, such bytes are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == '<') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

void player_list(PageSink& out, const LeagueRecords& league,
                 const std::unordered_map<std::int32_t, const member_rec*>& first) {
    out << "window.fairlogPlayers = [\n";
    for (const member_rec& m : league.members) {
        // One entry per clock number, to match the single page it has. The lookup cannot fail,
        // since the constructor entered every member's number.
        if (first.at(m.clocknum) != &m) continue;
        const std::string_view given = field_text(m.first_name);
        // Built from the stored bytes and not with PlayerName, whose text is escaped for HTML;
        // here the name is turned into UTF-8 and then escaped as a JavaScript string.
        std::string name(field_text(m.last_name));
        if (!given.empty()) name += ", " + std::string(given);
        out << "[" << std::to_string(m.clocknum) << "," << js_string(text::cp437_to_utf8(name)) << "],\n";
    }
    out << "];\n";
}

}  // namespace

// This path and CoursePage's are from the site's top; pages in a folder add ../ themselves.
std::string PlayerPage(std::int32_t clocknum) { return "players/" + std::to_string(clocknum) + ".html"; }
// The number is the position in the course list plus 1, so index 0 is courses/1.html, and a
// reordered list changes which course a page is about.
std::string CoursePage(std::size_t index) { return "courses/" + std::to_string(index + 1) + ".html"; }

// ---- the builder ---------------------------------------------------------------------------

struct SiteBuilder::State {
    const LeagueRecords& league;
    CardStore cards;
    std::unordered_map<std::int32_t, const member_rec*> first;   // a clock number to its first player

    explicit State(const LeagueRecords& l) : league(l), cards(l.members, l.courses, l.points_eq) {
        // emplace leaves an existing entry alone, so the earliest member with a number keeps it.
        // The comparisons with &m further on rely on these pointers into the league's own list.
        for (const member_rec& m : l.members) first.emplace(m.clocknum, &m);
        // The team totals need the latest card of the players on the team lines, so they are asked
        // for here, before add_member brings in any card.
        for (const teams::TeamLine& line : l.teams) cards.want_latest(line.clocknum);
    }
};

// The league is kept by reference and must outlive the builder.
SiteBuilder::SiteBuilder(const LeagueRecords& league) : state_(std::make_unique<State>(league)) {}
// Defined here because the unique_ptr needs the complete State to destroy it.
SiteBuilder::~SiteBuilder() = default;

// Stores the cards and writes no page, which is why emit is unused: course pages, totals and the
// standings date depend on the cards of other members too. The index i is the member's position in
// the league's list.
bool SiteBuilder::add_member(std::size_t i, const std::vector<strict::StoredCard>& cards, const EmitPage&) {
    state_->cards.add(i, cards);
    return true;
}

bool SiteBuilder::finish(const EmitPage& emit) {
    State& s = *state_;
    const LeagueRecords& league = s.league;
    Site site{league, s.cards, {}, {}, {}, {}, {}, {}};
    site.facts.header = Name(league.header);
    // A last_when of 0 means that no card has come in.
    site.facts.standings = s.cards.last_when() ? "Standings after " + DateOf(s.cards.last_when())
                                               : "No cards on file yet";
    site.facts.pairings = league.pairings && !league.pairings->groups.empty();
    site.facts.season = league.season;
    for (const member_rec& m : league.members) site.by_points.push_back(&m);
    // Copied before the sort, so both rankings start from the order of the member list.
    site.by_average = site.by_points;
    sort_by_points(site.by_points);
    sort_by_average(site.by_average);
    League lists;
    // The ranking works on this copy and returns pointers into it. Below, each pointer is turned
    // into an index and then into a pointer to the league's own course, which course_rows needs to
    // work out the page's number.
    lists.courses = league.courses;
    for (const course_rec* c : reports::courses_by_rating(lists))
        site.by_rating.push_back(&league.courses[static_cast<std::size_t>(c - lists.courses.data())]);
    site.teams = TeamTotals(league.teams, league.members, s.cards.latest_points());
    // A team of 30 entries becomes the rows [0, 12), [12, 24) and [24, 30). The test for first ==
    // 0 gives a team with no entries one empty row, so it still appears.
    for (std::size_t t = 0; t < site.teams.size(); ++t) {
        const std::size_t lines = site.teams[t].entries.size();
        for (std::size_t first = 0; first == 0 || first < lines; first += kTeamLinesPerRow)
            site.team_rows.push_back({t, first, std::min(lines, first + kTeamLinesPerRow)});
    }

    if (!emit(kStyleFile, [](PageSink& out) { out << kStyle; })) return false;
    if (!emit(kScriptFile, [](PageSink& out) { out << kScript; })) return false;
    if (!emit(kPlayerListFile, [&](PageSink& out) { player_list(out, league, s.first); })) return false;

    // Each player's page once, under the first player with the number.
    std::unordered_map<std::int32_t, std::vector<std::size_t>> shared;   // numbers with more than one player
    // Gathers the members who are not the first with their number, so that their cards can join
    // the first one's page.
    for (std::size_t i = 0; i < league.members.size(); ++i)
        if (s.first.at(league.members[i].clocknum) != &league.members[i]) shared[league.members[i].clocknum].push_back(i);
    for (std::size_t i = 0; i < league.members.size(); ++i) {
        const member_rec& m = league.members[i];
        // A second page for the same number would have the same path as the first.
        if (s.first.at(m.clocknum) != &m) continue;
        std::vector<std::size_t> members{i};
        if (const auto more = shared.find(m.clocknum); more != shared.end())
            members.insert(members.end(), more->second.begin(), more->second.end());
        // The page is made inside this call from references to local variables, so emit must run
        // the function before it returns and not keep it for later.
        if (!emit(PlayerPage(m.clocknum), [&](PageSink& out) { player_page(out, site, members); })) return false;
    }
    for (std::size_t i = 0; i < league.courses.size(); ++i) {
        // Fetched once per course, as its pages all slice the same list.
        const std::vector<std::uint32_t> played = s.cards.course_cards(i);
        for (std::size_t page = 1; page <= pages_for(played.size()); ++page)
            if (!emit(course_page_path(i, page), [&](PageSink& out) { course_page(out, site, i, played, page); }))
                return false;
    }
    // Starts at 2 because page 1 is part of the index.
    for (const LongTable& t : long_tables(site))
        for (std::size_t page = 2; page <= pages_for(t.rows); ++page)
            if (!emit(table_page_path(t.id, page), [&](PageSink& out) { table_page(out, site, t, page); })) return false;
    if (site.facts.pairings && !emit("pairings.html", [&](PageSink& out) { pairings_page(out, site, s.first); }))
        return false;
    // Comes last, so the index is not written unless the pages emitted before it succeeded; its
    // own result is the result of the build.
    return emit("index.html", [&](PageSink& out) { index_page(out, site); });
}

}  // namespace publish

#include "publish/pages.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "data/score_line.h"
#include "publish/chart.h"
#include "publish/handicap_section.h"
#include "publish/html.h"
#include "publish/page_assets.h"
#include "publish/team_totals.h"
#include "data/reports/course_ranking.h"
#include "data/ranking_order.h"

namespace publish {

namespace {

// ---- pieces of a page ----------------------------------------------------------

// A whole page: `root` leads from the page to the site's top ("" or "../").
std::string page(const std::string& title, const std::string& root, const std::string& body) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"generator\" content=\"fairlog-publish\">\n<title>" +
        title + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
    if (!root.empty()) html += "<nav><a href=\"" + root + "index.html\">Standings</a></nav>\n";
    html += body;
    html += "<script>" + std::string(kScript) + "</script>\n</body>\n</html>\n";
    return html;
}

struct Column {
    const char* key;     // the header's id is "<table>-<key>"
    const char* label;
    bool numeric;
};

// A cell: its text (already escaped) and, when it sorts by something else, that.
struct Cell {
    std::string html;
    std::string sort;    // data-v; empty for none
    bool numeric = false;
};

Cell text(std::string html) { return Cell{std::move(html), "", false}; }
Cell number(long long v, std::string shown) { return Cell{std::move(shown), std::to_string(v), true}; }
Cell number(long long v) { return number(v, std::to_string(v)); }
Cell decimal(double v, int places, bool sign) {
    return Cell{Decimals(v, places, sign), Decimals(v, places + 2, false), true};
}

std::string table(const std::string& id, const std::vector<Column>& columns,
                  const std::vector<std::vector<Cell>>& rows, const std::string& caption) {
    std::string html = "<div class=\"table-wrap\"><table class=\"sortable\" id=\"" + id + "\">";
    if (!caption.empty()) html += "<caption class=\"note\">" + caption + "</caption>";
    html += "<thead><tr>";
    for (const Column& c : columns)
        html += "<th id=\"" + id + "-" + c.key + "\" scope=\"col\"" + (c.numeric ? " class=\"num\"" : "") + ">" +
                c.label + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const auto& row : rows) {
        html += "<tr>";
        for (const Cell& cell : row) {
            html += "<td";
            if (cell.numeric) html += " class=\"num\"";
            if (!cell.sort.empty()) html += " data-v=\"" + Escape(cell.sort) + "\"";
            html += ">" + cell.html + "</td>";
        }
        html += "</tr>\n";
    }
    html += "</tbody></table></div>\n";
    return html;
}

// ---- the league's words --------------------------------------------------------------

// "Last, First", or the last name alone, as escaped UTF-8.
std::string player_name(const member_rec& m) {
    const std::string_view first = field_text(m.first_name);
    std::string name(field_text(m.last_name));
    if (!first.empty()) name += ", " + std::string(first);
    return Name(name);
}

std::string link(const std::string& href, const std::string& html) {
    return "<a href=\"" + Escape(href) + "\">" + html + "</a>";
}

std::string member_word(const member_rec& m) { return m.status != 0 ? "yes" : "no"; }

// One card worked out: totals and points with the league's table.
struct CardFacts {
    long long strokes = 0, par = 0, points = 0;
    long long vs_par() const { return strokes - par; }
};

CardFacts facts(const score_rec& card, const int (&points_eq)[5]) {
    CardFacts f;
    for (int hole = 0; hole < 9; ++hole) {
        f.strokes += card.r_score[hole];
        f.par += card.r_par[hole];
    }
    f.points = CardPoints(card, points_eq);
    return f;
}

// The date sorts as YYYY-MM-DD HH:MM:SS; it shows as the league writes it.
Cell date_cell(const score_rec& card) {
    return Cell{Escape(card.play_date), IsoDate(card.play_date) + " " + card.play_time, false};
}

// Course names as the cards hold them, to the first course of that name.
using CourseIndex = std::unordered_map<std::string, std::size_t>;

CourseIndex course_index(const std::vector<course_rec>& courses) {
    CourseIndex index;
    for (std::size_t i = 0; i < courses.size(); ++i) index.emplace(std::string(field_text(courses[i].course_name)), i);
    return index;
}

long long par_total(const course_rec& c) {
    long long total = 0;
    for (int hole = 1; hole <= 9; ++hole) total += c.pars[hole];
    return total;
}

// ---- the index -----------------------------------------------------------------------

std::string ranking(const std::string& id, std::vector<const member_rec*> order, bool by_points,
                    const std::string& root) {
    if (by_points) {
        sort_by_points(order);
    } else {
        sort_by_average(order);
    }
    std::vector<std::vector<Cell>> rows;
    long long place = 0;
    for (const member_rec* m : order) {
        std::vector<Cell> row{number(++place), text(link(root + PlayerPage(m->clocknum), player_name(*m))),
                              number(m->clocknum)};
        Cell points = number(m->points), avg = decimal(m->avg, 2, true);
        if (by_points) {
            row.push_back(points);
            row.push_back(avg);
        } else {
            row.push_back(avg);
            row.push_back(points);
        }
        row.push_back(text(member_word(*m)));
        rows.push_back(std::move(row));
    }
    const Column points_col{"points", "Points", true}, avg_col{"avg", "Avg", true};
    return table(id,
                 {{"rank", "#", true}, {"name", "Name", false}, {"id", "I.D.", true}, by_points ? points_col : avg_col,
                  by_points ? avg_col : points_col, {"member", "League Member", false}},
                 rows, "");
}

std::string course_ranking(const LeagueRecords& league) {
    League lists;
    lists.courses = league.courses;
    std::vector<std::vector<Cell>> rows;
    long long place = 0;
    for (const course_rec* c : reports::courses_by_rating(lists)) {
        const auto index = static_cast<std::size_t>(c - lists.courses.data());
        rows.push_back({number(++place), text(link(CoursePage(index), Name(field_text(c->course_name)))),
                        decimal(c->course_slope, 1, false), number(par_total(*c))});
    }
    return table("courses", {{"rank", "#", true}, {"course", "Course", false}, {"rating", "Rating", true},
                             {"par", "Par", true}},
                 rows, "");
}

std::string team_table(const LeagueRecords& league) {
    std::unordered_map<std::int32_t, score_rec> latest;
    for (const strict::StoredCard& c : league.cards)
        if (!c.archived) latest[c.player->clocknum] = c.card;
    std::vector<std::vector<Cell>> rows;
    for (const TeamTotal& team : TeamTotals(league.teams, league.members, latest, league.points_eq)) {
        std::string players;
        for (const TeamEntry& e : team.entries) {
            if (!players.empty()) players += "<br>";
            if (e.player) {
                players += link(PlayerPage(e.player->clocknum), player_name(*e.player));
            } else {
                std::string name = e.line.last_name;
                if (!e.line.first_name.empty()) name += ", " + e.line.first_name;
                players += Name(name) + " (not on the member list)";
            }
            players += e.relative ? " " + Signed(*e.relative) : std::string(e.player ? " (no card)" : "");
        }
        rows.push_back({number(team.teamnum), text(players),
                        team.counted ? number(team.total, Signed(team.total)) : Cell{"no card", "", true}});
    }
    return table("teams", {{"team", "Team", true}, {"players", "Players and their relative points", false},
                           {"total", "Total", true}},
                 rows, "");
}

// The latest round of Rotating Pairs kept for the record: each group in the
// order it goes off, its players by name (a clock number no longer on the
// member list shows as such).
std::string pairings_list(const LeagueRecords& league) {
    std::string html = "<p class=\"note\">The round of " + Name(league.pairings->date) + ".</p>\n<ol class=\"pairings\">\n";
    for (const auto& group : league.pairings->groups) {
        html += "<li>";
        bool first = true;
        for (const std::int32_t clock : group) {
            if (!first) html += ", ";
            first = false;
            const member_rec* who = nullptr;
            for (const member_rec& m : league.members)
                if (m.clocknum == clock) {
                    who = &m;
                    break;
                }
            html += who ? link(PlayerPage(clock), player_name(*who)) : "player #" + std::to_string(clock);
        }
        html += "</li>\n";
    }
    return html + "</ol>\n";
}

std::string index_page(const LeagueRecords& league) {
    std::vector<const member_rec*> players;
    for (const member_rec& m : league.members) players.push_back(&m);
    const std::string title = Name(league.header);
    std::string body = "<h1>" + title + "</h1>\n";
    body += "<nav><a href=\"#points-ranking\">Points</a><a href=\"#average-ranking\">Averages</a>"
            "<a href=\"#course-ranking\">Courses</a><a href=\"#team-totals\">Teams</a></nav>\n";
    body += "<p class=\"note\">Click a column heading to sort by it; click again to reverse.</p>\n";
    body += "<h2 id=\"points-ranking\">Points Ranking</h2>\n" + ranking("points", players, true, "");
    body += "<h2 id=\"average-ranking\">Averages Ranking</h2>\n" + ranking("average", players, false, "");
    body += HandicapRanking(league);
    body += "<h2 id=\"course-ranking\">Course Ranking</h2>\n" + course_ranking(league);
    body += "<h2 id=\"team-totals\">Teams</h2>\n";
    body += "<p class=\"note\">Each player counts his latest card: its points less his points to shoot for.</p>\n";
    body += team_table(league);
    if (league.pairings && !league.pairings->groups.empty()) {
        body += "<h2 id=\"pairings\">Latest Pairings</h2>\n";
        body += pairings_list(league);
    }
    const int* eq = league.points_eq;
    body += "<p class=\"note\">Points per hole: Bogey " + std::to_string(eq[0]) + ", Par " + std::to_string(eq[1]) +
            ", Birdie " + std::to_string(eq[2]) + ", Eagle " + std::to_string(eq[3]) + ", Double Eagle " +
            std::to_string(eq[4]) + ".</p>\n";
    return page(title + " - Standings", "", body);
}

// ---- a player's page -------------------------------------------------------------------

std::string player_page(const LeagueRecords& league, const member_rec& m, const CourseIndex& courses) {
    std::vector<std::vector<Cell>> rows;
    std::vector<ChartPoint> chart;
    long long n = 0;
    for (const strict::StoredCard& stored : league.cards) {
        if (stored.player->clocknum != m.clocknum) continue;
        const score_rec& card = stored.card;
        const CardFacts f = facts(card, league.points_eq);
        const auto course = courses.find(card.course_name);
        const std::string course_html = course == courses.end()
                                            ? Name(card.course_name)
                                            : link("../" + CoursePage(course->second), Name(card.course_name));
        rows.push_back({number(++n), date_cell(card), text(course_html), number(f.strokes), number(f.par),
                        number(f.vs_par(), Signed(f.vs_par())), number(f.points),
                        text(stored.archived ? "archive" : "active")});
        chart.push_back({Escape(card.play_date), f.vs_par(), f.points});
    }
    const std::string name = player_name(m);
    std::string body = "<h1>" + name + "</h1>\n<dl class=\"facts\">";
    body += "<dt>I.D.</dt><dd id=\"player-id\">" + std::to_string(m.clocknum) + "</dd>";
    body += "<dt>Status</dt><dd>" + std::string(m.status != 0 ? "League member" : "Not a league member") + "</dd>";
    body += "<dt>Average</dt><dd>" + Decimals(m.avg, 2, true) + "</dd>";
    body += "<dt>Points to shoot for</dt><dd>" + std::to_string(m.points) + "</dd>";
    body += "<dt>Rounds in the average</dt><dd>" + std::to_string(m.num_of_entrys) + "</dd>";
    body += "<dt>Cards on file</dt><dd id=\"card-count\">" + std::to_string(rows.size()) + "</dd></dl>\n";
    body += HandicapRecordSection(league, m);
    body += "<h2>Cards over time</h2>\n" + CardChart(chart);
    body += "<h2>Cards</h2>\n";
    body += table("cards",
                  {{"n", "#", true}, {"date", "Date", false}, {"course", "Course", false},
                   {"strokes", "Strokes", true}, {"par", "Par", true}, {"vspar", "To Par", true},
                   {"points", "Points", true}, {"file", "File", false}},
                  rows, "The archived cards first, then the active ones, each oldest first.");
    return page(name + " - " + Name(league.header), "../", body);
}

// ---- a course's page -------------------------------------------------------------------

// `owns_cards`: the cards name their course, so they are the first course's of that name.
std::string course_page(const LeagueRecords& league, const course_rec& c, const std::string& name, bool owns_cards) {
    std::string body = "<h1>" + Name(name) + "</h1>\n<dl class=\"facts\">";
    body += "<dt>Rating</dt><dd>" + Decimals(c.course_slope, 1, false) + "</dd>";
    body += "<dt>Par</dt><dd>" + std::to_string(par_total(c)) + "</dd></dl>\n";
    body += "<div class=\"table-wrap\"><table id=\"pars\"><thead><tr><th scope=\"row\">Hole</th>";
    for (int hole = 1; hole <= 9; ++hole) body += "<th class=\"num\">" + std::to_string(hole) + "</th>";
    body += "<th class=\"num\">Total</th></tr></thead>\n<tbody><tr><th scope=\"row\">Par</th>";
    for (int hole = 1; hole <= 9; ++hole) body += "<td class=\"num\">" + std::to_string(c.pars[hole]) + "</td>";
    body += "<td class=\"num\">" + std::to_string(par_total(c)) + "</td></tr></tbody></table></div>\n";

    // Oldest first by the card's own date and time.
    std::vector<const strict::StoredCard*> played;
    for (const strict::StoredCard& stored : league.cards)
        if (owns_cards && stored.card.course_name == name) played.push_back(&stored);
    const auto when = [](const strict::StoredCard* s) { return IsoDate(s->card.play_date) + s->card.play_time; };
    std::stable_sort(played.begin(), played.end(),
                     [&](const strict::StoredCard* a, const strict::StoredCard* b) { return when(a) < when(b); });
    std::vector<std::vector<Cell>> rows;
    for (const strict::StoredCard* s : played) {
        const CardFacts f = facts(s->card, league.points_eq);
        rows.push_back({date_cell(s->card), text(link("../" + PlayerPage(s->player->clocknum), player_name(*s->player))),
                        number(f.strokes), number(f.vs_par(), Signed(f.vs_par())), number(f.points)});
    }
    body += "<h2>Cards played here</h2>\n";
    body += table("cards",
                  {{"date", "Date", false}, {"player", "Player", false}, {"strokes", "Strokes", true},
                   {"vspar", "To Par", true}, {"points", "Points", true}},
                  rows, "");
    return page(Name(name) + " - " + Name(league.header), "../", body);
}

}  // namespace

std::string PlayerPage(std::int32_t clocknum) { return "players/" + std::to_string(clocknum) + ".html"; }
std::string CoursePage(std::size_t index) { return "courses/" + std::to_string(index + 1) + ".html"; }

std::vector<SiteFile> BuildSite(const LeagueRecords& league) {
    std::vector<SiteFile> files;
    files.push_back({"index.html", index_page(league)});
    const CourseIndex courses = course_index(league.courses);
    std::unordered_set<std::int32_t> done;
    for (const member_rec& m : league.members)
        if (done.insert(m.clocknum).second) files.push_back({PlayerPage(m.clocknum), player_page(league, m, courses)});
    for (std::size_t i = 0; i < league.courses.size(); ++i) {
        const std::string name(field_text(league.courses[i].course_name));
        files.push_back({CoursePage(i), course_page(league, league.courses[i], name, courses.at(name) == i)});
    }
    return files;
}

}  // namespace publish

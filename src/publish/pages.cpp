#include "publish/pages.h"

#include <algorithm>
#include <unordered_set>

#include "data/ranking_order.h"
#include "data/reports/course_ranking.h"
#include "data/score_line.h"
#include "publish/chart.h"
#include "publish/html.h"
#include "publish/page_assets.h"
#include "publish/team_totals.h"

namespace publish {

namespace {

// ---- pieces of a page ----------------------------------------------------------

// A whole page is its head, its body and its foot: `root` leads from the
// page to the site's top ("" or "../").
void page_head(PageSink& out, const std::string& title, const std::string& root) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"generator\" content=\"fairlog-publish\">\n<title>"
        << title << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n";
    if (!root.empty()) out << "<nav><a href=\"" << root << "index.html\">Standings</a></nav>\n";
}

void page_foot(PageSink& out) { out << "<script>" << kScript << "</script>\n</body>\n</html>\n"; }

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

// A table is its head, a row at a time, and its foot.
void table_head(PageSink& out, const std::string& id, const std::vector<Column>& columns, const std::string& caption) {
    out << "<div class=\"table-wrap\"><table class=\"sortable\" id=\"" << id << "\">";
    if (!caption.empty()) out << "<caption class=\"note\">" << caption << "</caption>";
    out << "<thead><tr>";
    for (const Column& c : columns)
        out << "<th id=\"" << id << "-" << c.key << "\" scope=\"col\"" << (c.numeric ? " class=\"num\"" : "") << ">"
            << c.label << "</th>";
    out << "</tr></thead>\n<tbody>\n";
}

void table_row(PageSink& out, const std::vector<Cell>& row) {
    std::string html = "<tr>";
    for (const Cell& cell : row) {
        html += "<td";
        if (cell.numeric) html += " class=\"num\"";
        if (!cell.sort.empty()) html += " data-v=\"" + Escape(cell.sort) + "\"";
        html += ">" + cell.html + "</td>";
    }
    html += "</tr>\n";
    out << html;
}

void table_foot(PageSink& out) { out << "</tbody></table></div>\n"; }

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
Cell date_cell(std::string_view play_date, std::string_view play_time) {
    return Cell{Escape(play_date), IsoDate(play_date) + " " + std::string(play_time), false};
}

long long par_total(const course_rec& c) {
    long long total = 0;
    for (int hole = 1; hole <= 9; ++hole) total += c.pars[hole];
    return total;
}

// A card as a course page needs it, in a few numbers: what the page shows
// and the order it shows them in.
struct PlayedCard {
    std::int64_t when = 0;      // YYYYMMDDhhmmss, from the card's date and time
    std::uint32_t member = 0;   // who played it: the place in the member list
    std::uint32_t seq = 0;      // the order the cards were read in, for equal times
    long long strokes = 0, vs_par = 0, points = 0;
};

int digits(std::string_view s, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + (s[at + i] - '0');
    return v;
}

// The strict reader has passed the date as MM-DD-YYYY and the time as HH:MM:SS.
std::int64_t when_of(const score_rec& card) {
    const std::string_view d = card.play_date, t = card.play_time;
    const std::int64_t day = digits(d, 6, 4) * 10000LL + digits(d, 0, 2) * 100 + digits(d, 3, 2);
    return day * 1000000 + digits(t, 0, 2) * 10000 + digits(t, 3, 2) * 100 + digits(t, 6, 2);
}

void two(std::string& s, long long v) {
    s += static_cast<char>('0' + v / 10 % 10);
    s += static_cast<char>('0' + v % 10);
}

// MM-DD-YYYY and HH:MM:SS again.
std::string date_of(std::int64_t when) {
    const long long day = when / 1000000;
    std::string s;
    two(s, day / 100 % 100);
    s += '-';
    two(s, day % 100);
    s += '-';
    two(s, day / 1000000);
    two(s, day / 10000 % 100);
    return s;
}

std::string time_of(std::int64_t when) {
    const long long t = when % 1000000;
    std::string s;
    two(s, t / 10000);
    s += ':';
    two(s, t / 100 % 100);
    s += ':';
    two(s, t % 100);
    return s;
}

// A course's cards as they come, kept in blocks so that a growing list never
// holds two copies of itself.
class PlayedCards {
public:
    void push(const PlayedCard& card) {
        if (count_ % kBlock == 0) blocks_.push_back(std::make_unique<PlayedCard[]>(kBlock));
        blocks_[count_ / kBlock][count_ % kBlock] = card;
        ++count_;
    }
    // Every card, oldest first (equal times in the order read); the blocks go.
    std::vector<PlayedCard> take_sorted() {
        std::vector<PlayedCard> all;
        all.reserve(count_);
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            const std::size_t n = std::min(kBlock, count_ - i * kBlock);
            all.insert(all.end(), blocks_[i].get(), blocks_[i].get() + n);
            blocks_[i].reset();
        }
        blocks_.clear();
        count_ = 0;
        std::sort(all.begin(), all.end(), [](const PlayedCard& a, const PlayedCard& b) {
            return a.when != b.when ? a.when < b.when : a.seq < b.seq;
        });
        return all;
    }

private:
    static constexpr std::size_t kBlock = 1024;
    std::vector<std::unique_ptr<PlayedCard[]>> blocks_;
    std::size_t count_ = 0;
};

// ---- the index -----------------------------------------------------------------------

void ranking(PageSink& out, const std::string& id, std::vector<const member_rec*> order, bool by_points,
             const std::string& root) {
    if (by_points) {
        sort_by_points(order);
    } else {
        sort_by_average(order);
    }
    const Column points_col{"points", "Points", true}, avg_col{"avg", "Avg", true};
    table_head(out, id,
               {{"rank", "#", true}, {"name", "Name", false}, {"id", "I.D.", true}, by_points ? points_col : avg_col,
                by_points ? avg_col : points_col, {"member", "League Member", false}},
               "");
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
        table_row(out, row);
    }
    table_foot(out);
}

void course_ranking(PageSink& out, const LeagueRecords& league) {
    League lists;
    lists.courses = league.courses;
    table_head(out, "courses",
               {{"rank", "#", true}, {"course", "Course", false}, {"rating", "Rating", true}, {"par", "Par", true}},
               "");
    long long place = 0;
    for (const course_rec* c : reports::courses_by_rating(lists)) {
        const auto index = static_cast<std::size_t>(c - lists.courses.data());
        table_row(out, {number(++place), text(link(CoursePage(index), Name(field_text(c->course_name)))),
                        decimal(c->course_slope, 1, false), number(par_total(*c))});
    }
    table_foot(out);
}

using FirstByClock = std::unordered_map<std::int32_t, const member_rec*>;
using LatestCards = std::unordered_map<std::int32_t, score_rec>;

void team_table(PageSink& out, const LeagueRecords& league, const LatestCards& latest) {
    table_head(out, "teams",
               {{"team", "Team", true}, {"players", "Players and their relative points", false},
                {"total", "Total", true}},
               "");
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
        table_row(out, {number(team.teamnum), text(players),
                        team.counted ? number(team.total, Signed(team.total)) : Cell{"no card", "", true}});
    }
    table_foot(out);
}

// The latest round of Rotating Pairs kept for the record: each group in the
// order it goes off, its players by name (a clock number no longer on the
// member list shows as such).
void pairings_list(PageSink& out, const LeagueRecords& league, const FirstByClock& players) {
    out << "<p class=\"note\">The round of " << Name(league.pairings->date) << ".</p>\n<ol class=\"pairings\">\n";
    for (const auto& group : league.pairings->groups) {
        std::string html = "<li>";
        bool first = true;
        for (const std::int32_t clock : group) {
            if (!first) html += ", ";
            first = false;
            const auto who = players.find(clock);
            html += who != players.end() ? link(PlayerPage(clock), player_name(*who->second))
                                         : "player #" + std::to_string(clock);
        }
        out << html << "</li>\n";
    }
    out << "</ol>\n";
}

void index_page(PageSink& out, const LeagueRecords& league, const FirstByClock& players, const LatestCards& latest) {
    std::vector<const member_rec*> order;
    order.reserve(league.members.size());
    for (const member_rec& m : league.members) order.push_back(&m);
    const std::string title = Name(league.header);
    page_head(out, title + " - Standings", "");
    out << "<h1>" << title << "</h1>\n";
    out << "<nav><a href=\"#points-ranking\">Points</a><a href=\"#average-ranking\">Averages</a>"
           "<a href=\"#course-ranking\">Courses</a><a href=\"#team-totals\">Teams</a></nav>\n";
    out << "<p class=\"note\">Click a column heading to sort by it; click again to reverse.</p>\n";
    out << "<h2 id=\"points-ranking\">Points Ranking</h2>\n";
    ranking(out, "points", order, true, "");
    out << "<h2 id=\"average-ranking\">Averages Ranking</h2>\n";
    ranking(out, "average", order, false, "");
    out << "<h2 id=\"course-ranking\">Course Ranking</h2>\n";
    course_ranking(out, league);
    out << "<h2 id=\"team-totals\">Teams</h2>\n";
    out << "<p class=\"note\">Each player counts his latest card: its points less his points to shoot for.</p>\n";
    team_table(out, league, latest);
    if (league.pairings && !league.pairings->groups.empty()) {
        out << "<h2 id=\"pairings\">Latest Pairings</h2>\n";
        pairings_list(out, league, players);
    }
    const int* eq = league.points_eq;
    out << "<p class=\"note\">Points per hole: Bogey " << std::to_string(eq[0]) << ", Par " << std::to_string(eq[1])
        << ", Birdie " << std::to_string(eq[2]) << ", Eagle " << std::to_string(eq[3]) << ", Double Eagle "
        << std::to_string(eq[4]) << ".</p>\n";
    page_foot(out);
}

// ---- a player's page -------------------------------------------------------------------

using CourseIndex = std::unordered_map<std::string, std::size_t>;

// `cards` are the player's, `copies` times over (every player on the member
// list under his clock number has the same files).
void player_page(PageSink& out, const LeagueRecords& league, const member_rec& m,
                 const std::vector<strict::StoredCard>& cards, std::size_t copies, const CourseIndex& courses) {
    const std::size_t count = cards.size() * copies;
    const std::string name = player_name(m);
    page_head(out, name + " - " + Name(league.header), "../");
    std::string body = "<h1>" + name + "</h1>\n<dl class=\"facts\">";
    body += "<dt>I.D.</dt><dd id=\"player-id\">" + std::to_string(m.clocknum) + "</dd>";
    body += "<dt>Status</dt><dd>" + std::string(m.status != 0 ? "League member" : "Not a league member") + "</dd>";
    body += "<dt>Average</dt><dd>" + Decimals(m.avg, 2, true) + "</dd>";
    body += "<dt>Points to shoot for</dt><dd>" + std::to_string(m.points) + "</dd>";
    body += "<dt>Rounds in the average</dt><dd>" + std::to_string(m.num_of_entrys) + "</dd>";
    body += "<dt>Cards on file</dt><dd id=\"card-count\">" + std::to_string(count) + "</dd></dl>\n";
    std::vector<ChartPoint> chart;
    chart.reserve(count);
    for (std::size_t copy = 0; copy < copies; ++copy)
        for (const strict::StoredCard& stored : cards) {
            const CardFacts f = facts(stored.card, league.points_eq);
            chart.push_back({Escape(stored.card.play_date), f.vs_par(), f.points});
        }
    out << body << "<h2>Cards over time</h2>\n" << CardChart(chart) << "<h2>Cards</h2>\n";
    table_head(out, "cards",
               {{"n", "#", true}, {"date", "Date", false}, {"course", "Course", false}, {"strokes", "Strokes", true},
                {"par", "Par", true}, {"vspar", "To Par", true}, {"points", "Points", true}, {"file", "File", false}},
               "The archived cards first, then the active ones, each oldest first.");
    long long n = 0;
    for (std::size_t copy = 0; copy < copies; ++copy)
        for (const strict::StoredCard& stored : cards) {
            const score_rec& card = stored.card;
            const CardFacts f = facts(card, league.points_eq);
            const auto course = courses.find(card.course_name);
            const std::string course_html = course == courses.end()
                                                ? Name(card.course_name)
                                                : link("../" + CoursePage(course->second), Name(card.course_name));
            table_row(out, {number(++n), date_cell(card.play_date, card.play_time), text(course_html),
                            number(f.strokes), number(f.par), number(f.vs_par(), Signed(f.vs_par())),
                            number(f.points), text(stored.archived ? "archive" : "active")});
        }
    table_foot(out);
    page_foot(out);
}

// ---- a course's page -------------------------------------------------------------------

// `played`: oldest first; only the first course of a name has cards (the
// cards name their course).
void course_page(PageSink& out, const LeagueRecords& league, const course_rec& c,
                 const std::vector<PlayedCard>& played) {
    const std::string name(field_text(c.course_name));
    page_head(out, Name(name) + " - " + Name(league.header), "../");
    std::string body = "<h1>" + Name(name) + "</h1>\n<dl class=\"facts\">";
    body += "<dt>Rating</dt><dd>" + Decimals(c.course_slope, 1, false) + "</dd>";
    body += "<dt>Par</dt><dd>" + std::to_string(par_total(c)) + "</dd></dl>\n";
    body += "<div class=\"table-wrap\"><table id=\"pars\"><thead><tr><th scope=\"row\">Hole</th>";
    for (int hole = 1; hole <= 9; ++hole) body += "<th class=\"num\">" + std::to_string(hole) + "</th>";
    body += "<th class=\"num\">Total</th></tr></thead>\n<tbody><tr><th scope=\"row\">Par</th>";
    for (int hole = 1; hole <= 9; ++hole) body += "<td class=\"num\">" + std::to_string(c.pars[hole]) + "</td>";
    body += "<td class=\"num\">" + std::to_string(par_total(c)) + "</td></tr></tbody></table></div>\n";
    body += "<h2>Cards played here</h2>\n";
    out << body;
    table_head(out, "cards",
               {{"date", "Date", false}, {"player", "Player", false}, {"strokes", "Strokes", true},
                {"vspar", "To Par", true}, {"points", "Points", true}},
               "");
    for (const PlayedCard& p : played) {
        const member_rec& who = league.members[p.member];
        table_row(out, {date_cell(date_of(p.when), time_of(p.when)),
                        text(link("../" + PlayerPage(who.clocknum), player_name(who))), number(p.strokes),
                        number(p.vs_par, Signed(p.vs_par)), number(p.points)});
    }
    table_foot(out);
    page_foot(out);
}

}  // namespace

std::string PlayerPage(std::int32_t clocknum) { return "players/" + std::to_string(clocknum) + ".html"; }
std::string CoursePage(std::size_t index) { return "courses/" + std::to_string(index + 1) + ".html"; }

// ---- the builder ---------------------------------------------------------------------------

struct SiteBuilder::State {
    const LeagueRecords& league;
    CourseIndex courses;                                // a name to the first course of it
    FirstByClock first;                                 // a clock number to its first player
    std::unordered_map<std::int32_t, std::size_t> copies;   // players under each clock number
    std::unordered_set<std::int32_t> on_teams;          // clock numbers the team file names
    LatestCards latest;                                 // their latest active cards
    std::vector<PlayedCards> played;                    // per course
    std::uint32_t seq = 0;

    explicit State(const LeagueRecords& l) : league(l), played(l.courses.size()) {
        for (std::size_t i = 0; i < l.courses.size(); ++i)
            courses.emplace(std::string(field_text(l.courses[i].course_name)), i);
        for (const member_rec& m : l.members) {
            first.emplace(m.clocknum, &m);
            ++copies[m.clocknum];
        }
        for (const teams::TeamLine& line : l.teams) on_teams.insert(line.clocknum);
    }
};

SiteBuilder::SiteBuilder(const LeagueRecords& league) : state_(std::make_unique<State>(league)) {}
SiteBuilder::~SiteBuilder() = default;

bool SiteBuilder::add_member(std::size_t i, const std::vector<strict::StoredCard>& cards, const EmitPage& emit) {
    State& s = *state_;
    const member_rec& m = s.league.members[i];
    for (const strict::StoredCard& stored : cards) {
        const score_rec& card = stored.card;
        if (const auto course = s.courses.find(card.course_name); course != s.courses.end()) {
            const CardFacts f = facts(card, s.league.points_eq);
            s.played[course->second].push(
                PlayedCard{when_of(card), static_cast<std::uint32_t>(i), s.seq, f.strokes, f.vs_par(), f.points});
        }
        ++s.seq;
        if (!stored.archived && s.on_teams.count(m.clocknum)) s.latest[m.clocknum] = card;
    }
    if (s.first.at(m.clocknum) != &m) return true;
    const std::size_t copies = s.copies.at(m.clocknum);
    return emit(PlayerPage(m.clocknum),
                [&](PageSink& out) { player_page(out, s.league, m, cards, copies, s.courses); });
}

bool SiteBuilder::finish(const EmitPage& emit) {
    State& s = *state_;
    for (std::size_t i = 0; i < s.league.courses.size(); ++i) {
        const std::vector<PlayedCard> played = s.played[i].take_sorted();
        if (!emit(CoursePage(i), [&](PageSink& out) { course_page(out, s.league, s.league.courses[i], played); }))
            return false;
    }
    return emit("index.html", [&](PageSink& out) { index_page(out, s.league, s.first, s.latest); });
}

}  // namespace publish

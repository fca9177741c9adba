/*
 * Turns the league's records into CSV text, a function for each table, with the handicap and
 * season tables built elsewhere and only called from here. BuildTable reads what a table needs and
 * returns it whole in a string; WriteTable hands the bytes to a callback, and makes the scores
 * table in pieces as the cards are read. Both stop at the first Problem a reader gives. ScoresCsv
 * and WriteTable share scores_table and add_score_rows, so a change to the score columns is made
 * in those two and reaches both ways out.
 */
#include "export/tables.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "export/csv.h"
#include "export/season_tables.h"
#include "data/score_line.h"
#include "text/cp437.h"
#include "data/ranking_order.h"
#include "data/points.h"
#include "data/score_line.h"

namespace exporter {

using strict::FindLeague;
using strict::ReadCards;
using strict::ReadCourses;
using strict::ReadMembers;
using strict::ReadTeams;

namespace {

std::string number(long long v) { return std::to_string(v); }

// Fixed decimals without the C library's locale; a value that rounds to zero
// is written without a minus sign.
std::string decimals(float v, int places, bool sign) {
    // The largest float has 39 digits before the point, so with a sign and the one or two decimals
    // asked for here it fits; a caller wanting over twenty places needs a larger buffer.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places);
    std::string text(buf, r.ptr);
    // With two places -0.004 comes out as "-0.00", which is only minus, zeros and point, so the
    // minus goes; "-0.05" keeps it. This runs before the plus is added, which then gives "+0.00".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    if (sign && text.front() != '-') text.insert(0, "+");
    return text;
}

// A name or course name as the table holds it: UTF-8, kept from being run
// as a formula.
std::string safe(std::string_view cp437) { return csv::text(text::cp437_to_utf8(cp437)); }

std::string yes_no(bool yes) { return yes ? "yes" : "no"; }

std::vector<std::string> numbered(const char* label) {
    std::vector<std::string> names;
    for (int hole = 1; hole <= 9; ++hole) names.push_back(std::string(label) + " " + std::to_string(hole));
    return names;
}

// Joins groups of column names left to right, so fixed names can stand around the nine from
// numbered(): the courses table gets 2 + 9 + 1 = 12 columns.
std::vector<std::string> header(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

// The match is exact, case included: "Members" names nothing. A new kind needs a line here and a
// case in BuildTable.
std::optional<TableKind> TableNamed(std::string_view name) {
    if (name == "members") return TableKind::Members;
    if (name == "courses") return TableKind::Courses;
    if (name == "scores") return TableKind::Scores;
    if (name == "teams") return TableKind::Teams;
    if (name == "ranking") return TableKind::Ranking;
    if (name == "handicaps") return TableKind::Handicaps;
    if (name == "schedule") return TableKind::Schedule;
    if (name == "results") return TableKind::Results;
    if (name == "skins") return TableKind::Skins;
    return std::nullopt;
}

std::string MembersCsv(const std::vector<member_rec>& members) {
    csv::Table table{"Player #", "First Name", "Last Name", "League Member", "Average", "Points To Shoot For",
                     "Rounds Counted"};
    for (const member_rec& m : members) {
        table.row({number(m.clocknum), safe(field_text(m.first_name)),
                   safe(field_text(m.last_name)), yes_no(m.status != 0), decimals(m.avg, 2, true),
                   number(m.points), number(m.num_of_entrys)});
    }
    return table.text();
}

std::string CoursesCsv(const std::vector<course_rec>& courses) {
    csv::Table table(header({{"Course", "Rating"}, numbered("Par"), {"Par Total"}}));
    for (const course_rec& c : courses) {
        std::vector<std::string> row{safe(field_text(c.course_name)), decimals(c.course_slope, 1, false)};
        long long total = 0;
        // A course's pars are read from slots 1 to 9, while a card's r_par in add_score_rows is
        // read from 0 to 8.
        for (int hole = 1; hole <= 9; ++hole) {
            row.push_back(number(c.pars[hole]));
            total += c.pars[hole];
        }
        row.push_back(number(total));
        table.row(row);
    }
    return table.text();
}

namespace {

// The 7 + 9 + 9 + 4 = 29 columns must stay in the order add_score_rows writes its cells, since
// nothing there ties a cell to its column name.
csv::Table scores_table() {
    return csv::Table(header({{"Player #", "First Name", "Last Name", "Course", "Rating", "Date", "Time"},
                              numbered("Hole"),
                              numbered("Par"),
                              {"Total Strokes", "Par Total", "Points", "Archived"}}));
}

// A name or course name as a cell: most are printable ASCII, which is
// its own UTF-8 and needs no guard unless it starts like a formula, so
// only the rest are converted.
void safe_cell(csv::Table& table, std::string_view cp437) {
    // Code page 437 bytes above 0x7F fail this test whether char is signed (they are negative) or
    // unsigned, and so do control characters; both go through safe().
    const bool plain = std::all_of(cp437.begin(), cp437.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (plain && (cp437.empty() || std::string_view("=+-@").find(cp437.front()) == std::string_view::npos))
        table.cell(cp437);
    else
        table.cell(safe(cp437));
}

// Each card a record written cell by cell: at league scale the table's rows
// are most of the export's work, and making each field a string first cost
// more than reading the score files.
void add_score_rows(csv::Table& table, const std::vector<StoredCard>& cards, const int (&points_eq)[5]) {
    for (const StoredCard& stored : cards) {
        // The card only points at its player, so the member list it was read with must still be
        // alive and unmoved here.
        const member_rec& m = *stored.player;
        const score_rec& card = stored.card;
        table.cell(m.clocknum);
        safe_cell(table, field_text(m.first_name));
        safe_cell(table, field_text(m.last_name));
        safe_cell(table, card.course_name);
        table.cell(decimals(card.r_slope, 1, false));
        table.cell(IsoDate(card.play_date));
        table.cell(card.play_time);
        // Summed wide: a hand-edited line may hold numbers as large as an int goes.
        long long strokes = 0, pars = 0, points = 0;
        for (const int s : card.r_score) {
            table.cell(s);
            strokes += s;
        }
        // The pars have a loop of their own because their columns follow all the hole columns; the
        // points need both numbers, so they are summed here.
        for (int hole = 0; hole < 9; ++hole) {
            table.cell(card.r_par[hole]);
            pars += card.r_par[hole];
            points += HolePoints(points_eq, card.r_par[hole], card.r_score[hole]);
        }
        table.cell(strokes);
        table.cell(pars);
        table.cell(points);
        table.cell(yes_no(stored.archived));
        table.end_row();
    }
}

}  // namespace

std::string ScoresCsv(const std::vector<StoredCard>& cards, const int (&points_eq)[5]) {
    csv::Table table = scores_table();
    add_score_rows(table, cards, points_eq);
    return table.text();
}

std::string TeamsCsv(const std::vector<teams::TeamLine>& lines, const std::vector<member_rec>& members) {
    std::unordered_map<std::int32_t, const member_rec*> by_clock;
    // emplace keeps the first member when a number occurs twice. The map points into `members`,
    // which must not change while it is in use.
    for (const member_rec& m : members) by_clock.emplace(m.clocknum, &m);
    csv::Table table{"Team", "Player #", "First Name", "Last Name"};
    for (const teams::TeamLine& line : lines) {
        const auto found = by_clock.find(line.clocknum);
        if (found != by_clock.end()) {
            table.row({number(line.teamnum), number(line.clocknum), safe(field_text(found->second->first_name)),
                       safe(field_text(found->second->last_name))});
        } else {
            table.row({number(line.teamnum), number(line.clocknum), safe(line.first_name),
                       safe(line.last_name)});
        }
    }
    return table.text();
}

std::string RankingCsv(const std::vector<member_rec>& members) {
    // Pointers are sorted, not records, so the caller's member list keeps its order.
    std::vector<const member_rec*> order;
    order.reserve(members.size());
    for (const member_rec& m : members) order.push_back(&m);
    sort_by_points(order);
    csv::Table table{"Name", "Player #", "Points", "Avg", "League Member"};
    for (const member_rec* m : order) {
        // Joined before safe(), so the formula guard looks at the start of the finished cell and
        // not at the first name in its middle.
        const std::string name = std::string(field_text(m->last_name)) + ", " + std::string(field_text(m->first_name));
        table.row({safe(name), number(m->clocknum), number(m->points), decimals(m->avg, 2, true),
                   yes_no(m->status != 0)});
    }
    return table.text();
}

std::optional<Problem> WriteTable(TableKind kind, const LeagueSource& source, const Put& put, bool& put_failed) {
    put_failed = false;
    // Every other table is built whole and put once. A Problem returns before the put, so nothing
    // of a damaged table is handed over.
    if (kind != TableKind::Scores) {
        std::string csv;
        if (auto problem = BuildTable(kind, source, csv)) return problem;
        put_failed = !put(csv);
        return std::nullopt;
    }
    // One pass: a player's cards read, their rows made, the next player.
    constexpr std::size_t kPiece = 256 * 1024;
    std::vector<member_rec> members;
    if (auto problem = ReadMembers(source.datadir, members)) return problem;
    csv::Table table = scores_table();
    std::vector<StoredCard> cards;
    for (const member_rec& player : members) {
        if (auto problem = strict::ReadPlayerCards(source.datadir, player, cards)) return problem;
        add_score_rows(table, cards, source.points_eq);
        // The size is checked after a whole player, so a piece can run past kPiece by that
        // player's rows. Pieces already put stay put: a Problem at a later player comes after part
        // of the table has gone out, and the caller must deal with that part.
        if (table.text().size() >= kPiece && !put(table.take())) {
            put_failed = true;
            return std::nullopt;
        }
    }
    // Sends what is left under the limit. It runs even for a league with no cards, so the header
    // row still goes out.
    put_failed = !put(table.take());
    return std::nullopt;
}

std::optional<Problem> BuildTable(TableKind kind, const LeagueSource& source, std::string& csv) {
    // Cleared before any reading, so an early return with a Problem does not leave the caller's
    // old text in `csv`.
    csv.clear();
    std::vector<member_rec> members;
    if (kind != TableKind::Courses) {
        if (auto problem = ReadMembers(source.datadir, members)) return problem;
    }
    switch (kind) {
    case TableKind::Members:
        csv = MembersCsv(members);
        break;
    case TableKind::Courses: {
        std::vector<course_rec> courses;
        if (auto problem = ReadCourses(source.datadir, courses)) return problem;
        csv = CoursesCsv(courses);
        break;
    }
    case TableKind::Scores: {
        std::vector<StoredCard> cards;
        if (auto problem = ReadCards(source.datadir, members, cards)) return problem;
        csv = ScoresCsv(cards, source.points_eq);
        break;
    }
    case TableKind::Teams: {
        std::vector<teams::TeamLine> lines;
        if (auto problem = ReadTeams(source.datadir, lines)) return problem;
        csv = TeamsCsv(lines, members);
        break;
    }
    case TableKind::Ranking:
        csv = RankingCsv(members);
        break;
    case TableKind::Handicaps:
        // ReadHandicaps returns the records themselves and no Problem, so this case has no early
        // return.
        csv = HandicapsCsv(ReadHandicaps(source.datadir, members));
        break;
    case TableKind::Schedule: return BuildSeasonTable(SeasonTable::Schedule, source, members, csv);
    case TableKind::Results: return BuildSeasonTable(SeasonTable::Results, source, members, csv);
    case TableKind::Skins: return BuildSeasonTable(SeasonTable::Skins, source, members, csv);
    }
    return std::nullopt;
}

}  // namespace exporter

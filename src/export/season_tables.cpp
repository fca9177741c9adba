/*
 * Turns the season's nights into the schedule, results and skins tables. BuildSeasonTable is the
 * way in: it reads the season, then only what the asked table needs besides, and gathers that in a
 * NightContext from which ResultsCsv and SkinsCsv work. The scoring is done by the season
 * functions; the code here chooses the nights and lays the answers out as rows. The first Problem
 * met ends the build and leaves `csv` untouched.
 */
#include "export/season_tables.h"

#include "data/clock_index.h"
#include "data/reports/card_points.h"
#include "data/reports/player_text.h"
#include "data/reports/season_text.h"
#include "data/season/night_cards.h"
#include "data/season/skins.h"
#include "export/csv.h"
#include "text/cp437.h"

namespace exporter {

namespace {

using season::NightState;

std::string state_text(NightState s) { return s == NightState::Play ? "play" : season::state_word(s); }

// An entry with no member record gets empty names, while its row is still written with the player
// number.
std::string name_of(const member_rec* p, bool first) {
    if (p == nullptr) return {};
    return text::cp437_to_utf8(first ? field_text(p->first_name) : field_text(p->last_name));
}

const char* played_text(season::EntryKind kind) {
    switch (kind) {
    case season::EntryKind::Card: return "card";
    case season::EntryKind::NoCard: return "no card";
    case season::EntryKind::Absent: return "absent";
    case season::EntryKind::Sub: return "substitute";
    case season::EntryKind::SubNoCard: return "substitute without card";
    }
    // The switch has no default, so a compiler that warns of unhandled enumerators points here
    // when a kind is added. Without a case of its own a new kind would give an empty cell.
    return "";
}

std::string num(long long v) { return std::to_string(v); }

}  // namespace

std::string ScheduleCsv(const season::SeasonData& season) {
    csv::Table table{"Week", "Date", "Night", "Team", "Opponent"};
    for (const season::Night& n : season.schedule.nights) {
        const std::string week = num(n.week), date = season::iso_text(n.date), state = state_text(n.state);
        // This row keeps a rained-out night in the table even when it holds no matches and no bye.
        if (n.state == NightState::RainedOut) table.row({week, date, state, "", ""});
        for (const season::Pairing& m : n.matches) table.row({week, date, state, num(m.first), num(m.second)});
        // Team number 0 means that no team has a bye.
        if (n.bye != 0) table.row({week, date, state, num(n.bye), "bye"});
    }
    return table.text();
}

std::string ResultsCsv(const season::NightContext& context, const std::vector<member_rec>&) {
    csv::Table table{"Week",          "Date",           "Team",      "Opponent",   "Player #",
                     "First Name",    "Last Name",      "Played",    "Substitute #", "Points",
                     "Points To Shoot For", "Relative Points", "Team Total", "Result"};
    // The date lies beyond any real season, so every night is worked out; those not played are
    // dropped just below.
    for (const season::NightResult& r : season::work_out_through(context, season::Date{9999, 12, 31})) {
        if (!r.played) continue;
        for (const season::MatchResult& m : r.matches)
            for (int s = 0; s < 2; ++s) {
                const season::TeamScore& side = m.sides[s];
                // Each match is written from both sides: s = 0 takes sides[1] as the opponent, s =
                // 1 takes sides[0].
                const season::TeamScore& other = m.sides[1 - s];
                // The winner is a team number, with 0 for a tie, so the tie has to be tested
                // first. If team 4 beat team 7, the rows of team 4 say "won" and those of team 7
                // "lost".
                const char* result = m.winner == 0 ? "tied" : m.winner == side.team ? "won" : "lost";
                // Points and points to shoot for stay empty without a card, so that nobody takes
                // them for a score of 0; relative points are written either way. The team total is
                // repeated on each player's row, so adding up that column counts it several times.
                for (const season::TeamEntry& e : side.entries)
                    table.row({num(r.night->week), season::iso_text(r.night->date), num(side.team), num(other.team),
                               num(e.clocknum), name_of(e.player, true), name_of(e.player, false), played_text(e.kind),
                               e.sub ? num(e.sub) : "", e.card ? num(e.points) : "", e.card ? num(e.shoot) : "",
                               num(e.relative), num(side.total), result});
            }
    }
    return table.text();
}

std::string SkinsCsv(const season::NightContext& context, const std::vector<course_rec>& courses) {
    csv::Table table{"Week", "Date", "Course", "Hole", "Par", "Low", "At Low", "Skins", "Player #", "Name", "Carried"};
    for (const season::Night& n : context.season.schedule.nights) {
        if (n.state != NightState::Play) continue;
        const course_rec* course = season::main_course(context, courses, n.date);
        // The pars, the cards and the course name in the rows all come from this one course, so a
        // night without one has nothing to show.
        if (course == nullptr) continue;
        const season::NightSkins skins =
            season::night_skins(season::skin_cards(context, n.date, *course), *course,
                                season::carried_into(context, courses, n), context.season.settings.skins_carry);
        const std::string week = num(n.week), date = season::iso_text(n.date),
                          name = text::cp437_to_utf8(field_text(course->course_name));
        // h.hole is both the number printed and the index into pars, so the two must keep the same
        // numbering. Low is empty when no card counts at the hole (at_low is 0), and a hole
        // without a winner shows 0 skins and no player.
        for (const season::HoleSkin& h : skins.holes) {
            const std::string who = h.winner ? text::cp437_to_utf8(reports::player_name(*h.winner)) : "";
            table.row({week, date, name, num(h.hole), num(course->pars[h.hole]), h.at_low ? num(h.low) : "",
                       num(h.at_low), h.winner ? num(h.value) : "0", h.winner ? num(h.winner->clocknum) : "", who,
                       num(h.carried)});
        }
        // Skins left over are shared out in rows of their own, with "split" in place of the hole.
        // The division is done in floating point, so 5 skins among 2 players give 2.5 each, and it
        // stands inside the loop, so an empty list never divides by zero.
        if (skins.split)
            for (const member_rec* p : skins.split_among)
                table.row({week, date, name, "split", "", "", "", reports::skins_count(
                               static_cast<double>(skins.left_over) / static_cast<double>(skins.split_among.size())),
                           num(p->clocknum), text::cp437_to_utf8(reports::player_name(*p)), "0"});
    }
    return table.text();
}

std::optional<strict::Problem> BuildSeasonTable(SeasonTable kind, const strict::LeagueSource& source,
                                                const std::vector<member_rec>& members, std::string& csv) {
    season::SeasonRead read;
    if (auto problem = season::read_season(source.datadir, read)) return strict::Problem{problem->file, problem->what};
    // Answered before the team file and the cards are read, so damage in those does not stop the
    // schedule.
    if (kind == SeasonTable::Schedule) {
        csv = ScheduleCsv(read.data);
        return std::nullopt;
    }
    std::vector<teams::TeamLine> lines;
    if (auto problem = strict::ReadTeams(source.datadir, lines)) return problem;
    std::vector<strict::StoredCard> cards;
    if (auto problem = strict::ReadCards(source.datadir, members, cards)) return problem;
    // The players are picked from the team lines and the absences together, since a substitute
    // need not stand in the team file.
    const season::CardsByPlayer held =
        season::cards_of_players(cards, season::night_players(lines, read.data.absences));
    const season::NightContext context{members, lines, read.data, held, source.points_eq};
    if (kind == SeasonTable::Results) {
        csv = ResultsCsv(context, members);
        return std::nullopt;
    }
    // Read for the skins table alone; a damaged course file does not stop the results.
    std::vector<course_rec> courses;
    if (auto problem = strict::ReadCourses(source.datadir, courses)) return problem;
    csv = SkinsCsv(context, courses);
    return std::nullopt;
}

}  // namespace exporter

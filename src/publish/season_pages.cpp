/*
 * Turns the league-night schedule, the night settings and the players' cards into HTML: a schedule
 * page, a team standings page and a page for each played night. Cards are gathered first, player
 * by player, into SeasonCards; only after the last of them may EmitSeasonPages run, since it works
 * out the nights once, at its start, into a Season. The page functions then read that one Season
 * and write to the sink they are given, mostly by building rows of cells and passing them to a
 * common table routine. Dates link to a night's page only where the night was played, which is the
 * same test that decides whether the page is written.
 */
#include "publish/season_pages.h"

#include <algorithm>

#include "data/reports/card_points.h"
#include "data/reports/season_text.h"
#include "data/season/night_cards.h"
#include "data/season/skins.h"
#include "publish/html.h"
#include "publish/page_parts.h"

namespace publish {

namespace {

using season::NightState;

// Gives HTML, not plain text. `root` leads from the page being written back to the site's top:
// "../" for a page under nights/. Without a member record there is no page to link to, so the
// clock number stands in, as "player #12".
std::string who(const member_rec* p, std::int32_t clock, const std::string& root) {
    if (p == nullptr) return "player #" + std::to_string(clock);
    return Link(root + PlayerPage(p->clocknum), PlayerName(*p));
}

std::string date_words(const season::Date& d) {
    return std::string(season::weekday_name(season::weekday(d))) + " " + season::card_text(d);
}

// Pairings (1, 4) and (2, 3) give "Team 1 v Team 4, Team 2 v Team 3"; a night without matches
// gives an empty string.
std::string matches_text(const season::Night& night) {
    std::string out;
    for (const season::Pairing& m : night.matches) {
        if (!out.empty()) out += ", ";
        out += "Team " + std::to_string(m.first) + " v Team " + std::to_string(m.second);
    }
    return out;
}

Cell number(long long v) { return NumberCell(v); }
Cell signed_number(long long v) { return NumberCell(v, Signed(v)); }
// The ISO form goes beside the shown words because it orders as text in date order, which words
// starting with a weekday do not.
Cell date_cell(const season::Date& d, std::string html) { return Cell{std::move(html), season::iso_text(d)}; }

// Each row must hold its cells in the order of `columns`. With no rows the head and foot are still
// written. The id has to be different for each table of a page.
void table(PageSink& out, const std::string& id, const std::vector<Column>& columns,
           const std::vector<std::vector<Cell>>& rows) {
    TableHead(out, id, columns, "", -1);
    for (const auto& row : rows) TableRow(out, columns, row);
    TableFoot(out);
}

// Everything the pages are made from.
struct Season {
    // References only: the league and the season read must outlive the Season.
    const LeagueRecords& league;
    const season::SeasonRead& read;
    season::NightContext context;
    std::vector<season::NightResult> nights;
    // Null while no night has been played, so test it before use. It is taken from `nights`, which
    // must not change once this is set.
    const season::NightResult* last = nullptr;
    SiteFacts facts;

    Season(const LeagueRecords& l, const season::SeasonRead& r, const SeasonCards& cards)
        : league(l), read(r), context(l.members, l.teams, r.data, cards.cards(), l.points_eq) {
        // The far end date takes in the whole schedule, nights to come included, so the pages must
        // tell played nights from the rest themselves.
        nights = season::work_out_through(context, season::Date{9999, 12, 31});
        last = season::last_played(nights);
        facts.header = Name(league.header);
        facts.standings = last ? "As of week " + std::to_string(last->night->week) + ", " + date_words(last->night->date)
                               : std::string("No night has been played yet");
        facts.pairings = league.pairings && !league.pairings->groups.empty();
        // A Season is built only after the check that there is a schedule.
        facts.season = true;
    }
};

// The rows come already ranked from season::standings. The place is a plain count of rows, so
// teams level on points still get different numbers.
void standings_table(PageSink& out, const std::vector<season::Standing>& rows) {
    const std::vector<Column> columns = {{"place", "#", true},  {"team", "Team"},         {"played", "Played", true},
                                         {"won", "Won", true},  {"tied", "Tied", true},   {"lost", "Lost", true},
                                         {"points", "Match Points", true}, {"relative", "Relative Points", true}};
    std::vector<std::vector<Cell>> cells;
    long long place = 0;
    for (const season::Standing& s : rows)
        cells.push_back({number(++place), TextCell("Team " + std::to_string(s.team)), number(s.played), number(s.won),
                         number(s.tied), number(s.lost), number(s.match_points), signed_number(s.relative)});
    table(out, "standings", columns, cells);
}

void settings_note(PageSink& out, const season::NightSettings& s) {
    out << "<p class=\"note\">" << std::to_string(s.win) << " match points a win, " << std::to_string(s.tie)
        << " a tie. A player's relative points are his card's points less his points to shoot for; an absence "
           "without a substitute counts "
        << Escape(season::absent_rule_text(s)) << ".</p>\n";
}

// ---- the schedule ---------------------------------------------------------------------------

void schedule_page(PageSink& out, const Season& s) {
    PageHead(out, s.facts, "Schedule - " + s.facts.header, "", false);
    PageTitle(out, s.facts, "Schedule");
    std::vector<std::vector<Cell>> rows;
    for (const season::NightResult& r : s.nights) {
        const season::Night& n = *r.night;
        // Only a night in the Play state is split by whether it was played; the other states have
        // a word of their own.
        const std::string state =
            n.state == NightState::Play ? (r.played ? "played" : "to come") : season::state_word(n.state);
        const std::string date = Escape(date_words(n.date));
        // The link is made for played nights alone, as the others have no page and it would lead
        // nowhere. A bye of 0 means no team sits out, and leaves the cell empty.
        rows.push_back({number(n.week), date_cell(n.date, r.played ? Link(NightPage(n.date), date) : date),
                        TextCell(Escape(matches_text(n))), TextCell(n.bye ? "Team " + std::to_string(n.bye) : ""),
                        TextCell(Escape(state))});
    }
    table(out, "schedule",
          {{"week", "Week", true}, {"date", "Date", false, false, true}, {"matches", "Matches"}, {"bye", "Bye"},
           {"night", "Night"}},
          rows);
    PageFoot(out, "");
}

// ---- the team standings ---------------------------------------------------------------------

void teams_page(PageSink& out, const Season& s) {
    PageHead(out, s.facts, "Team Standings - " + s.facts.header, "", false);
    PageTitle(out, s.facts, "Team Standings");
    std::vector<season::NightResult> counted;
    // Counts the nights up to and including the last one played: with week 4 the last played of
    // ten, weeks 1 to 4 stay, a week among them that was not played included. While nothing has
    // been played `last` is null, and both tables have no rows.
    for (const season::NightResult& r : s.nights)
        if (s.last && !(s.last->night->date < r.night->date)) counted.push_back(r);
    standings_table(out, season::standings(counted, s.read.data.schedule, s.read.data.settings));
    std::vector<std::vector<Cell>> weeks;
    for (const season::NightResult& r : counted) {
        const season::Night& n = *r.night;
        const std::string words = Escape(date_words(n.date));
        const Cell date = date_cell(n.date, r.played ? Link(NightPage(n.date), words) : words);
        // A night without results gets one row, with its reason in the match column and three
        // blanks to fill the six columns. A Play night that lands here lies before the last played
        // one, hence "no cards" and not "to come".
        if (n.state != NightState::Play || !r.played) {
            weeks.push_back({number(n.week), date,
                             TextCell(Escape(n.state == NightState::Play ? "no cards" : season::state_word(n.state))),
                             TextCell(""), TextCell(""), TextCell("")});
            continue;
        }
        // One row per match, so a night of two matches repeats its week and date. The first and
        // second totals follow the order of the teams in the match cell; a winner of 0 is a tie.
        for (const season::MatchResult& m : r.matches)
            weeks.push_back({number(n.week), date,
                             TextCell("Team " + std::to_string(m.sides[0].team) + " v Team " +
                                      std::to_string(m.sides[1].team)),
                             signed_number(m.sides[0].total), signed_number(m.sides[1].total),
                             TextCell(m.winner ? "Team " + std::to_string(m.winner) : std::string("tied"))});
    }
    out << "<h2 id=\"week-by-week\">Week by Week</h2>\n";
    table(out, "weeks",
          {{"week", "Week", true}, {"date", "Date", false, false, true}, {"match", "Match"}, {"first", "First", true},
           {"second", "Second", true}, {"winner", "Winner"}},
          weeks);
    settings_note(out, s.read.data.settings);
    PageFoot(out, "");
}

// ---- a night --------------------------------------------------------------------------------

std::string entry_note(const season::TeamEntry& e) {
    // There is no default, so a compiler can warn when a new kind is added without a note. The
    // return after the switch serves values outside the enum.
    switch (e.kind) {
    case season::EntryKind::Card: return "";
    case season::EntryKind::NoCard: return "no card (absent value)";
    case season::EntryKind::Absent: return "absent (absent value)";
    case season::EntryKind::Sub: return "absent; substitute";
    case season::EntryKind::SubNoCard: return "absent; substitute without a card (absent value)";
    }
    return "";
}

// `index` is a place in s.nights, and the caller passes only played nights. The page lies in
// nights/, so its links to the rest of the site start with "../".
void night_page(PageSink& out, const Season& s, std::size_t index) {
    const season::NightResult& r = s.nights[index];
    const season::Night& n = *r.night;
    const season::NightContext& context = s.context;
    const std::string title = "Week " + std::to_string(n.week) + ", " + date_words(n.date);
    PageHead(out, s.facts, Escape(title) + " - " + s.facts.header, "../", false);
    PageTitle(out, s.facts, Escape(title));
    // The nights played before and after.
    std::string around;
    // The test comes before the decrement, so the unsigned counter never wraps inside the loop:
    // index 3 looks at 2, 1, 0, and index 0 at nothing. Nights not played are passed over, having
    // no page.
    for (std::size_t i = index; i-- > 0;)
        if (s.nights[i].played) {
            around += Link("../" + NightPage(s.nights[i].night->date), "Previous night");
            break;
        }
    around += Link("../schedule.html", "Schedule");
    for (std::size_t i = index + 1; i < s.nights.size(); ++i)
        if (s.nights[i].played) {
            around += Link("../" + NightPage(s.nights[i].night->date), "Next night");
            break;
        }
    out << "<nav class=\"pager\" aria-label=\"Nights\">" << around << "</nav>\n";

    std::vector<std::vector<Cell>> cards;
    for (const season::DatedCard& c : context.cards_on(n.date)) {
        const reports::CardTotals t = reports::card_totals(*c.card, s.league.points_eq);
        // The points to shoot for are asked for as of this night's date. A card of 14 points
        // against 11 to shoot for shows a relative +3.
        const int shoot = season::shoot_on(context, *c.player, n.date);
        cards.push_back({TextCell(who(c.player, c.player->clocknum, "../")), number(c.player->clocknum),
                         TextCell(Name(c.card->course_name)), number(t.totscore), number(t.pointtot), number(shoot),
                         signed_number(t.pointtot - shoot)});
    }
    out << "<h2 id=\"cards\">Cards of the Night</h2>\n";
    table(out, "cards",
          {{"player", "Player"}, {"id", "I.D.", true, true}, {"course", "Course", false, true},
           {"strokes", "Strokes", true}, {"points", "Points", true}, {"shoot", "Shoot For", true},
           {"relative", "Relative", true}},
          cards);

    out << "<h2 id=\"matches\">Matches</h2>\n";
    // Numbers the tables' ids, "match-1", "match-2", since one page holds several.
    int m_no = 0;
    for (const season::MatchResult& m : r.matches) {
        ++m_no;
        out << "<h3>Team " << std::to_string(m.sides[0].team) << " v Team " << std::to_string(m.sides[1].team) << ": "
            << (m.winner ? "Team " + std::to_string(m.winner) + " wins" : std::string("tied")) << "</h3>\n";
        std::vector<std::vector<Cell>> rows;
        for (const season::TeamScore& side : m.sides) {
            for (const season::TeamEntry& e : side.entries) {
                std::string name = who(e.player, e.clocknum, "../");
                // A sub of 0 means no substitute; otherwise both names stand in the cell, the
                // absent player's first.
                if (e.sub != 0) name += " (sub " + who(e.sub_player, e.sub, "../") + ")";
                // Points and the points to shoot for are blank without a card, but the relative
                // value is shown regardless, because an absence counts towards the total too.
                rows.push_back({TextCell("Team " + std::to_string(side.team)), TextCell(name),
                                e.card ? number(e.points) : TextCell(""), e.card ? number(e.shoot) : TextCell(""),
                                signed_number(e.relative), TextCell(Escape(entry_note(e)))});
            }
            rows.push_back({TextCell("Team " + std::to_string(side.team)), TextCell("<strong>Total</strong>"),
                            TextCell(""), TextCell(""), signed_number(side.total), TextCell("")});
        }
        table(out, "match-" + std::to_string(m_no),
              {{"team", "Team"}, {"player", "Player"}, {"points", "Points", true}, {"shoot", "Shoot For", true},
               {"relative", "Relative", true}, {"note", ""}},
              rows);
    }
    if (n.bye != 0) out << "<p>Team " << std::to_string(n.bye) << " has the bye.</p>\n";

    // With no main course for the date the whole skins section is left out.
    if (const course_rec* course = season::main_course(context, s.league.courses, n.date)) {
        // Worked out again from the context for each page, not handed on from the page before, so
        // no page depends on another having been made first.
        const long long carried = season::carried_into(context, s.league.courses, n);
        const season::NightSkins skins = season::night_skins(season::skin_cards(context, n.date, *course), *course,
                                                             carried, s.read.data.settings.skins_carry);
        out << "<h2 id=\"skins\">Skins on " << Name(field_text(course->course_name)) << "</h2>\n";
        if (carried > 0) out << "<p>Carried in: " << std::to_string(carried) << ".</p>\n";
        std::vector<std::vector<Cell>> holes;
        // A hole with nobody at the low score shows "-". One without a winner leaves the skins
        // cell blank and tells in the last column how many are carried.
        for (const season::HoleSkin& h : skins.holes)
            holes.push_back({number(h.hole), number(course->pars[h.hole]), h.at_low ? number(h.low) : TextCell("-"),
                             number(h.at_low), h.winner ? number(h.value) : TextCell(""),
                             TextCell(h.winner ? who(h.winner, h.winner->clocknum, "../")
                                               : "carried: " + std::to_string(h.carried))});
        table(out, "skins",
              {{"hole", "Hole", true}, {"par", "Par", true}, {"low", "Low", true}, {"atlow", "At Low", true},
               {"skins", "Skins", true}, {"wonby", "Won By"}},
              holes);
        if (skins.left_over > 0)
            out << "<p>" << (skins.split ? "Split among those tied on the ninth: " : "Carried to the next night: ")
                << std::to_string(skins.left_over) << ".</p>\n";
    }

    // The end of the range is exclusive, hence the + 1: index 3 copies four nights, 0 to 3. The
    // standings are thus those of that evening, whatever was played later.
    const std::vector<season::NightResult> through(s.nights.begin(),
                                                   s.nights.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    out << "<h2 id=\"standings-after\">Standings After Week " << std::to_string(n.week) << "</h2>\n";
    standings_table(out, season::standings(through, s.read.data.schedule, s.read.data.settings));
    PageFoot(out, "../");
}

}  // namespace

// The path depends on the date alone, and is given from the site's top; the writer of the page and
// each link to it must both use this function to agree.
std::string NightPage(const season::Date& date) { return "nights/" + season::iso_text(date) + ".html"; }

// Without a schedule the wanted set stays empty, and add() then keeps nothing. Otherwise it holds
// the clock numbers night_players draws from the teams and absences, so that the cards of other
// players are not held in memory.
SeasonCards::SeasonCards(const LeagueRecords& league, const season::SeasonRead& season) {
    if (!season.has_schedule) return;
    for (const std::int32_t clock : season::night_players(league.teams, season.data.absences)) wanted_.insert(clock);
}

// May be called many times; cards of one clock number gather in one entry, in the order given.
void SeasonCards::add(const std::vector<strict::StoredCard>& cards) {
    for (const strict::StoredCard& c : cards) {
        if (c.player == nullptr || !wanted_.count(c.player->clocknum)) continue;
        season::PlayerCards& p = cards_[c.player->clocknum];
        p.cards.push_back(c.card);
        // Cards and dates run in parallel, one date per card. A date that cannot be read becomes a
        // default Date, not a gap, or the later dates would slip onto the wrong cards.
        p.dates.push_back(season::from_card(c.card.play_date).value_or(season::Date{}));
    }
}

// Returns false as soon as `emit` does, and makes no further pages; true with nothing written when
// there is no schedule.
bool EmitSeasonPages(const LeagueRecords& league, const season::SeasonRead& read, const SeasonCards& cards,
                     const EmitPage& emit) {
    if (!read.has_schedule) return true;
    const Season s(league, read, cards);
    // The makers hold `s`, and below `i`, by reference, so `emit` must call them before it returns
    // and not store them for later.
    if (!emit("schedule.html", [&](PageSink& out) { schedule_page(out, s); })) return false;
    if (!emit("teams.html", [&](PageSink& out) { teams_page(out, s); })) return false;
    for (std::size_t i = 0; i < s.nights.size(); ++i)
        if (s.nights[i].played &&
            !emit(NightPage(s.nights[i].night->date), [&](PageSink& out) { night_page(out, s, i); }))
            return false;
    return true;
}

}  // namespace publish

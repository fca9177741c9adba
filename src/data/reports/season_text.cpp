/*
 * Builds the weekly results, match standings and skins reports as strings from the nights, matches
 * and skins that the season functions work out. Each report makes one Page, prints a heading,
 * hands the Page by reference to a helper for each section, and ends with a form feed before
 * releasing the bytes. Rows go out through Page, which counts them and breaks the page; the
 * heading alone bypasses the count. Column widths are plain numbers repeated in a heading line and
 * in the rows under it, so the two have to change together.
 */
#include "data/reports/season_text.h"

#include <cmath>

#include "data/reports/card_points.h"
#include "data/reports/player_text.h"
#include "text/clock_text.h"
#include "text/print_text.h"
#include "text/text_fields.h"

namespace reports {

using season::EntryKind;
using season::Night;
using season::NightState;

namespace {

// ---- pieces every one of the reports shares ----------------------------------------

// The printed page, its lines counted: a form feed after the line that takes
// a page above 53.
struct Page {
    // Has to stay declared before `lines`, whose initializer keeps a pointer to it. A copied Page
    // would still send its form feeds to the first one's `out`, so a Page is passed by reference.
    PrintText out;
    PageLines lines{out};
    std::string row;   // the line being made (start / finish), kept for its room
    // Counts one line whatever the text holds, so a text with a line feed inside it would make the
    // page longer than the count says.
    void line(std::string_view text) {
        out.put(text);
        out.put("\n");
        lines.row();
    }
    void blank() { line(""); }
    // Hands out the one shared buffer, emptied. A second start() before finish() discards the line
    // being made, and nothing is printed until finish().
    std::string& start() {
        row.clear();
        return row;
    }
    void finish() {
        row += '\n';
        out.put(row);
        lines.row();
    }
};

// Fields appended to a line being made: the report's many rows are made in
// one buffer, not of a string per field.
void put_left(std::string& row, std::string_view text, int width) {
    // The cut comes first so that the padding below, an unsigned subtraction, cannot wrap round.
    // `width` must not be negative.
    text = text.substr(0, static_cast<std::size_t>(width));
    row.append(text);
    row.append(static_cast<std::size_t>(width) - text.size(), ' ');
}
void put_int(std::string& row, long long v, int width) { text::append_int(row, v, {.width = width}); }
void put_signed(std::string& row, long long v, int width) { text::append_int(row, v, {.width = width, .plus = true}); }
// "last, first" in a field of `width`, or "player #N" for one no longer on the list.
void put_name(std::string& row, const member_rec* player, std::int32_t clocknum, int width) {
    // The row may already hold text, so the field is measured from here: after four blanks, a name
    // field of 32 ends at 36.
    const std::size_t at = row.size();
    if (player) {
        row.append(field_text(player->last_name));
        row += ", ";
        row.append(field_text(player->first_name));
    } else {
        row += "player #";
        text::append_int(row, clocknum);
    }
    // An overlong name is cut before the padding is worked out; otherwise the unsigned subtraction
    // would wrap to a huge count.
    if (row.size() - at > static_cast<std::size_t>(width)) row.resize(at + static_cast<std::size_t>(width));
    row.append(at + static_cast<std::size_t>(width) - row.size(), ' ');
}

// Written straight to `out`, so the title, the time line and the empty line are not in the page's
// count. The first page can therefore hold 57 lines, 54 counted and these three, where later ones
// hold 54.
void heading(Page& page, const std::string& header, const char* title, const text::LocalTime& now) {
    page.out.lprintf("              %s - %s\n", header.c_str(), title);
    page.out.lprintf("                         %s  %s\n\n", format_time(2, now).c_str(), format_date(now).c_str());
}

std::string signed_text(long long v) {
    std::string s;
    text::append_int(s, v, {.plus = true});
    return s;
}

// Text, including a literal such as "-", comes here; integers take the overload below.
std::string right(const std::string& s, int width) {
    std::string out;
    text::append_padded(out, s, width, false);
    return out;
}

std::string right(long long v, int width) {
    std::string out;
    text::append_int(out, v, {.width = width});
    return out;
}

// Cuts as well as pads, so a long text cannot push the columns after it: "tied" in 8 gets four
// blanks.
std::string left(const std::string& s, int width) {
    std::string out = s.substr(0, static_cast<std::size_t>(width));
    out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

// Falls back on the clock number as put_name does, but neither pads nor cuts; the caller fits the
// result to its field.
std::string name_of(const member_rec* player, std::int32_t clocknum) {
    return player ? player_name(*player) : "player #" + std::to_string(clocknum);
}

// Where a rained-out week was played in the end.
const Night* played_on(const season::Schedule& schedule, const Night& rained) {
    // Takes the first night in schedule order with the same week number and a later date that was
    // not itself rained out. If week 2 is rained out on 05-19 and again on 05-26 and then played
    // on 06-02, both rain-outs lead to 06-02. The result points into `schedule.nights`, and is
    // null when there is no such night.
    for (const Night& n : schedule.nights)
        if (n.week == rained.week && n.state != NightState::RainedOut && rained.date < n.date) return &n;
    return nullptr;
}

// The rain-outs and cancelled nights dated on or before `through`, a line each.
void rain_notes(Page& page, const season::Schedule& schedule, const season::Date& through) {
    bool any = false;
    for (const Night& n : schedule.nights) {
        // Later nights are skipped rather than ending the loop, so the notes do not depend on the
        // nights being in date order.
        if (through < n.date || n.state == NightState::Play) continue;
        // Both openings are 11 characters wide, which lines the dates up.
        std::string line = n.state == NightState::RainedOut ? "Rained out " : "Cancelled  ";
        line += season::card_text(n.date) + ": week " + std::to_string(n.week);
        if (n.state == NightState::RainedOut) {
            const Night* to = played_on(schedule, n);
            line += to ? " played " + season::card_text(to->date) : std::string(" not played");
        } else {
            line += ", no play, no results";
        }
        page.line(line);
        any = true;
    }
    // The empty line belongs to the notes: with none printed, the next section follows directly.
    if (any) page.blank();
}

// The season's standings after a night.
void standings_table(Page& page, const std::vector<season::Standing>& table, const season::NightSettings& s,
                     const std::string& after) {
    // With 2 for a win and 1 for a tie this reads "(2 points a win, 1 a tie)"; any other tie value
    // gets its own "points".
    page.line("Standings after " + after + " (" + std::to_string(s.win) + " points a win, " + std::to_string(s.tie) +
              (s.tie == 1 ? " a tie)" : " points a tie)"));
    page.line("Team  Played  Won  Tied  Lost  Points  Relative");
    // Each width is the heading word plus the two blanks before it: 4 + 8 + 5 + 6 + 6 + 8 + 10 =
    // 47, the length of the heading line.
    for (const season::Standing& row : table)
        page.line(right(row.team, 4) + right(row.played, 8) + right(row.won, 5) + right(row.tied, 6) +
                  right(row.lost, 6) + right(row.match_points, 8) + right(signed_text(row.relative), 10));
}

std::string week_words(const Night& night) { return "week " + std::to_string(night.week); }

// ---- skins ------------------------------------------------------------------------------

void skins_body(Page& page, const season::NightSkins& skins, const course_rec& course) {
    if (skins.carried_in > 0)
        page.line("Carried in from the nights before: " + std::to_string(skins.carried_in) +
                  (skins.carried_in == 1 ? " skin" : " skins"));
    // Only the hole table depends on there being a card. The lines on skins left over and skins
    // won come after this choice and print from `skins` either way.
    if (!skins.any_card) {
        page.line("No card of the night on " + std::string(field_text(course.course_name)));
    } else {
        page.line("Hole  Par  Low  At Low  Skins  Won by");
        for (const season::HoleSkin& h : skins.holes) {
            // The hole number is used unshifted as the index into `course.pars`, so it must be a
            // valid index there as well as the number to print.
            std::string line = right(h.hole, 4) + right(course.pars[h.hole], 5);
            // With nobody at the low score there is no low to show, so a dash takes its column.
            line += h.at_low == 0 ? right("-", 5) : right(h.low, 5);
            line += right(h.at_low, 8);
            // The columns so far take 22 characters. The winner's skins take 7 and two blanks
            // follow; a carried hole has nine blanks instead, so both texts start under "Won by".
            if (h.winner) {
                line += right(h.value, 7) + "  " + player_name(*h.winner);
            } else {
                line += "         carried: " + std::to_string(h.carried);
            }
            page.line(line);
        }
    }
    if (skins.left_over > 0) {
        // The share is divided as doubles to keep the fraction: 3 skins among 2 players print as
        // "1.50 each", 4 among 2 as "2 each". `split_among` must not be empty when `split` is set,
        // since its size is the divisor.
        if (skins.split) {
            page.line("Split among the " + std::to_string(skins.split_among.size()) + " tied on the ninth: " +
                      skins_count(static_cast<double>(skins.left_over) / static_cast<double>(skins.split_among.size())) +
                      " each");
        } else {
            page.line("Carried to the next night: " + std::to_string(skins.left_over) +
                      (skins.left_over == 1 ? " skin" : " skins"));
        }
    }
    if (!skins.won.empty()) {
        page.blank();
        page.line("Skins won");
        for (const season::Winnings& w : skins.won)
            page.line("  " + left(player_name(*w.player), 32) + right(skins_count(w.skins), 6));
    }
}

// The skins carried in are worked out first, because the night's own skins start from them. Both
// steps get the same `received`, so earlier nights and this one are scored on the same basis, net
// or gross.
season::NightSkins skins_of(const season::NightContext& context, const std::vector<course_rec>& courses,
                            const Night& night, const course_rec& course, const season::StrokesReceived& received) {
    const long long carried = season::carried_into(context, courses, night, received);
    return season::night_skins(season::skin_cards(context, night.date, course), course, carried,
                               context.season.settings.skins_carry, received);
}

// ---- the night's matches ------------------------------------------------------------------

void put_numbers(std::string& row, const season::TeamEntry& e) {
    put_int(row, e.points, 4);
    put_int(row, e.shoot, 6);
    put_signed(row, e.relative, 5);
}
// The ten blanks stand for the points (4) and shoot (6) fields of put_numbers, which keeps the
// relative value under "Rel".
void put_value_only(std::string& row, const season::TeamEntry& e) {
    row.append(10, ' ');
    put_signed(row, e.relative, 5);
}

// Prints one line for a player who has a card, has none or is absent, and two when a substitute
// stood in. Each line is counted by itself, so a page may end between the absent player and his
// substitute.
void entry_lines(Page& page, const season::TeamEntry& e) {
    std::string& row = page.start();
    row += "    ";
    put_name(row, e.player, e.clocknum, 32);
    switch (e.kind) {
    case EntryKind::Card: put_numbers(row, e); return page.finish();
    case EntryKind::NoCard:
        put_value_only(row, e);
        row += "  no card (absent value)";
        return page.finish();
    case EntryKind::Absent:
        put_value_only(row, e);
        row += "  absent (absent value)";
        return page.finish();
    // Both substitute kinds leave the switch to share the two lines below. There is no default, so
    // a new kind without a case would also be printed as a substitute.
    case EntryKind::Sub:
    case EntryKind::SubNoCard: break;
    }
    row += "  absent";
    page.finish();
    // `sub` and `row` are the same buffer, so the absent player's line has to be finished before
    // this call empties it.
    std::string& sub = page.start();
    sub += "      ";
    // Six blanks and a field of 30 end at column 36, just as the four blanks and 32 of a player's
    // line do, so the numbers line up.
    put_left(sub, "sub " + name_of(e.sub_player, e.sub), 30);
    if (e.kind == EntryKind::Sub) {
        put_numbers(sub, e);
    } else {
        put_value_only(sub, e);
        sub += "  no card (absent value)";
    }
    page.finish();
}

void match_block(Page& page, const season::MatchResult& m) {
    page.line("Team " + std::to_string(m.sides[0].team) + " against Team " + std::to_string(m.sides[1].team));
    page.line("    " + left("Player", 32) + right("Pts", 4) + right("Shoot", 6) + right("Rel", 5));
    for (const season::TeamScore& side : m.sides) {
        page.line("  Team " + std::to_string(side.team));
        for (const season::TeamEntry& e : side.entries) entry_lines(page, e);
        page.line("  Total for team " + std::to_string(side.team) + " = " + signed_text(side.total));
    }
    // `winner` is a team number, not an index into `sides`; 0 means a tie.
    page.line(m.winner == 0 ? std::string("  Tied") : "  Winner: Team " + std::to_string(m.winner));
    page.blank();
}

// Every card of the night, in member-list order.
void night_cards(Page& page, const season::NightContext& context, const Night& night) {
    page.line("Cards of the night");
    // "Player #" ends at column 41 (33 + 8), where the number's field also ends (32 + 9).
    page.line(left("Name", 33) + "Player # " + left("Course", 14) + right("Str", 5) + right("Pts", 4) +
              right("Shoot", 6) + right("Rel", 5));
    for (const season::DatedCard& c : context.cards_on(night.date)) {
        const member_rec& p = *c.player;
        const CardTotals t = card_totals(*c.card, context.points_eq);
        // The points to shoot for are asked for by the night's date instead of being read from the
        // player's record. A card of 20 points against 18 gives a relative +2.
        const int shoot = season::shoot_on(context, p, night.date);
        std::string& row = page.start();
        put_name(row, &p, p.clocknum, 32);
        put_int(row, p.clocknum, 9);
        row += ' ';
        put_left(row, c.card->course_name, 14);
        put_int(row, t.totscore, 5);
        put_int(row, t.pointtot, 4);
        put_int(row, shoot, 6);
        put_signed(row, t.pointtot - shoot, 5);
        page.finish();
    }
    page.blank();
}

}  // namespace

// A whole value prints without decimals and any other with two, so a third of a skin shows as
// "0.33" and printed shares need not add up exactly to the whole.
std::string skins_count(double skins) {
    if (skins == std::floor(skins)) return std::to_string(static_cast<long long>(skins));
    std::string out;
    text::append_fixed(out, skins, 2);
    return out;
}

// A night in state Play gets no addition, even when no card is in; the reports say that on a line
// of their own.
std::string night_title(const season::Schedule& schedule, const Night& night) {
    std::string title = "Week " + std::to_string(night.week) + " - " +
                        season::weekday_name(season::weekday(night.date)) + " " + season::card_text(night.date);
    if (night.state == NightState::RainedOut) {
        const Night* to = played_on(schedule, night);
        title += " - rained out: week " + std::to_string(night.week) +
                 (to ? " played " + season::card_text(to->date) : std::string(" not played"));
    } else if (night.state == NightState::Cancelled) {
        title += " - cancelled: no play, no results";
    }
    return title;
}

std::string weekly_results_text(const season::NightContext& context, const std::vector<course_rec>& courses,
                                const Night& night, const std::string& header, const text::LocalTime& now,
                                const season::StrokesReceived& received) {
    Page page;
    heading(page, header, "Weekly Results", now);
    const season::Schedule& schedule = context.season.schedule;
    page.line(night_title(schedule, night));
    page.blank();
    rain_notes(page, schedule, night.date);
    const std::vector<season::NightResult> nights = season::work_out_through(context, night.date);
    // back() needs at least one result and is taken as the result of `night` itself, so `night`
    // has to be one of the context's own schedule.
    const season::NightResult& tonight = nights.back();
    // Three cases: to be played but without cards, played, and rained out or cancelled. The last
    // matches neither branch and goes straight on to the standings.
    if (night.state == NightState::Play && !tonight.played) {
        page.line("No card of this night is in yet");
        page.blank();
    } else if (night.state == NightState::Play) {
        night_cards(page, context, night);
        for (const season::MatchResult& m : tonight.matches) match_block(page, m);
        if (night.bye != 0) {
            page.line("Team " + std::to_string(night.bye) + " has the bye");
            page.blank();
        }
        // Without a main course for the date the whole skins section is left out. `received` is
        // tested only for being set, which is what makes the skins net.
        if (const course_rec* course = season::main_course(context, courses, night.date)) {
            page.line("Skins on " + std::string(field_text(course->course_name)) + (received ? " (net)" : " (gross)"));
            skins_body(page, skins_of(context, courses, night, *course, received), *course);
            page.blank();
        }
    }
    standings_table(page, season::standings(nights, schedule, context.season.settings), context.season.settings,
                    week_words(night));
    page.out.formfeed();
    return page.out.release();
}

std::string match_standings_text(const season::NightContext& context, const std::string& header,
                                 const text::LocalTime& now) {
    Page page;
    heading(page, header, "Match Standings", now);
    const season::Schedule& schedule = context.season.schedule;
    // A date beyond any real schedule, so that every night is worked out; how far the report goes
    // is decided below.
    const season::Date far{9999, 12, 31};
    const std::vector<season::NightResult> all = season::work_out_through(context, far);
    const season::NightResult* last = season::last_played(all);
    if (last == nullptr) {
        page.line("No night has been played yet");
        page.blank();
        standings_table(page, season::standings({}, schedule, context.season.settings), context.season.settings,
                        "no night");
        page.out.formfeed();
        return page.out.release();
    }
    // Through the last night that has happened: played, or rained out or
    // cancelled (marked so only once it has).
    season::Date through = last->night->date;
    // Only rain-outs and cancelled nights move the end past the last night played. With play on
    // 05-19, a rain-out on 05-26 and a night still to come on 06-02, the report ends with 05-26.
    for (const season::NightResult& n : all)
        if (n.night->state != NightState::Play && through < n.night->date) through = n.night->date;
    std::vector<season::NightResult> counted;
    for (const season::NightResult& n : all) {
        // Stopping at the first later night relies on the results being in date order. `counted`
        // gets just the nights listed, so the standings agree with the weeks above them.
        if (through < n.night->date) break;
        counted.push_back(n);
        page.line(night_title(schedule, *n.night));
        if (n.night->state == NightState::Play && !n.played) page.line("  No card of this night is in");
        if (n.night->state == NightState::Play && n.played) {
            for (const season::MatchResult& m : n.matches) {
                const season::TeamScore& a = m.sides[0];
                const season::TeamScore& b = m.sides[1];
                // Told from the first side's point of view: with teams 3 and 5, a winner of 3
                // gives "beat", 5 gives "lost to" and 0 gives "tied".
                const char* verb = m.winner == 0 ? "tied" : m.winner == a.team ? "beat" : "lost to";
                page.line("  Team " + left(std::to_string(a.team), 3) + right(signed_text(a.total), 5) + "  " +
                          left(verb, 8) + "Team " + left(std::to_string(b.team), 3) + right(signed_text(b.total), 5));
            }
            if (n.night->bye != 0) page.line("  Team " + std::to_string(n.night->bye) + " had the bye");
        }
        page.blank();
    }
    // Named after the last night played, even when a later rain-out or cancelled night ended the
    // list.
    standings_table(page, season::standings(counted, schedule, context.season.settings), context.season.settings,
                    week_words(*last->night));
    page.out.formfeed();
    return page.out.release();
}

// The course is the caller's choice here, while the weekly results look up the night's main
// course. The skins themselves come from the same two helpers, so both reports agree for the same
// course and `received`.
std::string skins_text(const season::NightContext& context, const std::vector<course_rec>& courses,
                       const Night& night, const course_rec& course, const std::string& header,
                       const text::LocalTime& now, const season::StrokesReceived& received) {
    Page page;
    heading(page, header, "Skins", now);
    page.line(night_title(context.season.schedule, night));
    page.line("Skins on " + std::string(field_text(course.course_name)) + (received ? " (net)" : " (gross)") +
              ", what is left after the ninth " + (context.season.settings.skins_carry ? "carried on" : "split"));
    page.blank();
    rain_notes(page, context.season.schedule, night.date);
    // A rained-out or cancelled night is answered before any skins are worked out; its title and
    // notes are already printed.
    if (night.state != NightState::Play) {
        page.line("No skins: the night was not played");
    } else {
        skins_body(page, skins_of(context, courses, night, course, received), course);
    }
    page.out.formfeed();
    return page.out.release();
}

}  // namespace reports

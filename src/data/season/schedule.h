// The season's schedule: its nights, one a week on the league's weekday, each
// with the matches the round robin drew for it (data/season/round_robin.h),
// and what rain did to them. Kept in SCHEDULE.DAT (kScheduleFileName).
//
// A night rained out is either cancelled (no play, no results: its matches
// count in no total) or moved: it and every later night go one week later,
// and its old date stays on the schedule as a rain-out with no matches.
//
// The file, CR LF lines:
//   schedule weekday 2 teams 1 2 3 4 5
//   2026-05-05 week 1 play 1-4 2-3 bye 5
//   2026-05-12 week 2 rained-out
//   2026-05-19 week 2 play 1-3 4-5 bye 2
//   2026-05-26 week 3 cancelled 1-2 3-5 bye 4
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/season/night_date.h"
#include "data/season/round_robin.h"

namespace season {

enum class NightState {
    Play,        // played (or to be played) on its date
    Cancelled,   // rained out and not made up
    RainedOut,   // the date a moved night was rained out on
};

struct Night {
    Date date;
    int week = 0;                  // 1 .. the season's weeks
    NightState state = NightState::Play;
    std::vector<Pairing> matches;  // none for a rain-out
    int bye = 0;                   // the team that sits out, 0 for none
    bool operator==(const Night&) const = default;
};

struct Schedule {
    int weekday = 0;               // 0 Sunday .. 6 Saturday
    std::vector<int> teams;        // the team numbers drawn
    std::vector<Night> nights;     // in date order
    bool operator==(const Schedule&) const = default;
    // The number of weeks (nights that are not rain-out dates).
    int weeks() const;
    // The night on `date`, or null.
    const Night* on(const Date& date) const;
    // The night a played week is on (Play), or null.
    const Night* week_night(int week) const;
};

// A new schedule: `weeks` nights, a week apart, the first on the first
// `weekday` on or after `first`, the matches drawn for `teams`.
Schedule draw_schedule(const Date& first, int weeks, int weekday, const std::vector<int>& teams);

// Rain on night `index` (a Play night). Cancel: it stays, cancelled. Move: it
// and every later night one week later, a rain-out left on its date. False
// (nothing changed) for a night that is not to be played.
bool cancel_night(Schedule& schedule, std::size_t index);
bool move_night(Schedule& schedule, std::size_t index);

// The teams changed: every night dated after `played_through` that is not a
// rain-out is drawn again for `teams`, as a round robin of its own over those
// weeks (a cancelled night stays cancelled, with the new matches).
void redraw_after(Schedule& schedule, const Date& played_through, const std::vector<int>& teams);

// The team numbers of a team file's lines that hold a player, ascending.
std::vector<int> team_numbers(const std::vector<int>& line_teams);

// The file's bytes, and back. A file that does not read is a problem: `why`
// says what is wrong (its line number and what).
std::string schedule_text(const Schedule& schedule);
std::optional<Schedule> parse_schedule(std::string_view text, std::string* why = nullptr);

// "rained out", "cancelled" or "" for a night to be played.
const char* state_word(NightState state);

}  // namespace season

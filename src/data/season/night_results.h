// A night's team matches worked out, and the standings they add up to. Built
// on what the team score sheet means: a player's relative points are his
// card's points less his points to shoot for, and a team's total is the sum
// over its players. Pure: the cards come in loaded (night_cards.h).
//
// For each match of a night, each team's players (team-file order) count:
//   - his card of that date (the last one, should there be two);
//   - absent with a substitute: the substitute's card of that date, measured
//     against the substitute's points to shoot for;
//   - absent without one, or with no card (a substitute's neither): the
//     league's absent value (night_settings.h).
// Points to shoot for are those kept for the night (kept_points.h), else
// the player's as they stand. The higher total wins; equal totals tie. A
// night counts once any card of its date is in; a cancelled night or a
// rain-out never counts.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/records.h"
#include "data/season/absences.h"
#include "data/season/kept_points.h"
#include "data/season/night_settings.h"
#include "data/season/schedule.h"
#include "data/team_file.h"

namespace season {

// A player's cards as loaded, oldest first, each with its date (an invalid
// Date when the card's date does not read).
struct PlayerCards {
    std::vector<score_rec> cards;
    std::vector<Date> dates;
};
using CardsByPlayer = std::unordered_map<std::int32_t, PlayerCards>;

// The season's own files, as read.
struct SeasonData {
    Schedule schedule;
    std::vector<Absence> absences;
    NightSettings settings;
    KeptPoints kept;
};

// One card of a night with its player, in the night's member-list order.
struct DatedCard {
    int position = 0;                    // the player's place on the member list
    const member_rec* player = nullptr;
    const score_rec* card = nullptr;
};

// Everything a night is worked out from. The references outlive it. Made
// once for a report: the cards are sorted into their nights and the team
// file's players found on the member list here, so that every night after
// costs a look-up, not a walk of every player's cards.
struct NightContext {
    NightContext(const std::vector<member_rec>& members, const std::vector<teams::TeamLine>& team_lines,
                 const SeasonData& season, const CardsByPlayer& cards, const int (&points_eq)[5]);

    const std::vector<member_rec>& members;         // the member list
    const std::vector<teams::TeamLine>& team_lines;
    const SeasonData& season;
    const CardsByPlayer& cards;
    const int (&points_eq)[5];

    // The cards of `date` (each player's last of that date), in member-list
    // order; players no longer on the list are left out.
    const std::vector<DatedCard>& cards_on(const Date& date) const;
    // A team's players (team-file order).
    const std::vector<std::int32_t>& team(int teamnum) const;
    // One of a player's cards with a date, worked out once: its day and points.
    struct Held {
        long day = 0;                       // days_of its date
        const score_rec* card = nullptr;
        long long points = 0;
    };
    // A player of the nights: his record (null when no longer on the member
    // list) and his dated cards, oldest first, in one look-up.
    struct Known {
        const member_rec* player = nullptr;
        int position = -1;                  // his place on the member list
        const Held* held = nullptr;
        std::size_t count = 0;
        // His last card of `date`, or null.
        const Held* on(const Date& date) const;
    };
    Known known(std::int32_t clocknum) const;

private:
    std::unordered_map<long, std::vector<DatedCard>> by_date_;
    std::unordered_map<int, std::vector<std::int32_t>> teams_;
    std::unordered_map<std::int32_t, Known> known_;
    std::vector<Held> held_;
};

enum class EntryKind {
    Card,        // his own card
    NoCard,      // no card that night, not marked absent: the absent value
    Absent,      // marked absent, no substitute: the absent value
    Sub,         // marked absent; the substitute's card counts
    SubNoCard,   // marked absent; the substitute has no card: the absent value
};

// One team player's part in a match.
struct TeamEntry {
    std::int32_t clocknum = 0;
    const member_rec* player = nullptr;   // null when no longer on the member list
    EntryKind kind = EntryKind::Card;
    std::int32_t sub = 0;                 // the substitute (Sub, SubNoCard)
    const member_rec* sub_player = nullptr;
    const score_rec* card = nullptr;      // the card that counts (Card, Sub)
    long long points = 0;                 // its points
    int shoot = 0;                        // the points to shoot for it is measured against
    long long relative = 0;               // what counts for the team
};

struct TeamScore {
    int team = 0;
    std::vector<TeamEntry> entries;
    long long total = 0;
};

struct MatchResult {
    TeamScore sides[2];
    int winner = 0;   // the winning team's number, 0 for a tie
};

struct NightResult {
    const Night* night = nullptr;
    std::vector<MatchResult> matches;   // Play nights only
    bool played = false;                // a card of its date is in
};

// The card of `date` among a player's cards (the last such), or null.
const score_rec* card_on(const PlayerCards& cards, const Date& date);
// The points to shoot for a player is measured against on `date`.
int shoot_on(const NightContext& context, const member_rec& player, const Date& date);
// The absent value of `player` (null: no longer on the list) on `date`.
long long absent_value(const NightContext& context, const member_rec* player, const Date& date);

// One night of the schedule worked out.
NightResult work_out_night(const NightContext& context, const Night& night);
// Every night of the schedule dated on or before `through`, in order.
std::vector<NightResult> work_out_through(const NightContext& context, const Date& through);
// The last night that counts among them, or null.
const NightResult* last_played(const std::vector<NightResult>& nights);

// A team's line of the standings.
struct Standing {
    int team = 0;
    int played = 0, won = 0, tied = 0, lost = 0;
    long long match_points = 0;
    long long relative = 0;   // the team's totals over the nights played
};
// Every team of the schedule, from the nights that count: most match points
// first, then most relative points, then team number.
std::vector<Standing> standings(const std::vector<NightResult>& nights, const Schedule& schedule,
                                const NightSettings& settings);

// Keeps, for every card that counts in the night's matches, the points to
// shoot for it was measured against. True when anything new was kept.
bool keep_night(const NightResult& result, KeptPoints& kept);

}  // namespace season

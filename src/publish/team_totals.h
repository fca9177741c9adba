// The teams' latest totals, worked out as the printed team sheet works them
// out: each team file line counts its player's latest card of the active
// score file, scored afresh with the points table in force, minus the points
// to shoot for the player has now (the relative points); a team's total is
// the sum over its lines. A line whose player is off the member list, or who
// has no card in the active file, counts nothing. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/records.h"
#include "data/team_file.h"

namespace publish {

// One team file line with what it counts.
struct TeamEntry {
    teams::TeamLine line;
    const member_rec* player = nullptr;   // the first player with the line's number; null when none
    std::optional<long long> card_points;  // the latest card's points; empty when it counts nothing
    std::optional<long long> relative;     // card points minus the player's points to shoot for
};

// One team: a run of lines with the same team number (the team file holds
// each team as one run, as DefineTeam writes it).
struct TeamTotal {
    int teamnum = 0;
    std::vector<TeamEntry> entries;
    bool counted = false;   // some line counts a card (the sheet prints the team)
    long long total = 0;    // the sum of the lines' relative points
};

// The points of one card with `points_eq`, summed wide.
long long CardPoints(const score_rec& card, const int (&points_eq)[5]);

// `latest` maps a clock number to the points of that player's latest card
// of the active file (CardPoints). The pointers in the answer point into
// `members`.
std::vector<TeamTotal> TeamTotals(const std::vector<teams::TeamLine>& lines, const std::vector<member_rec>& members,
                                  const std::unordered_map<std::int32_t, long long>& latest);

}  // namespace publish

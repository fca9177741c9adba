// The team-against-team draw of a season: every team meets every other as
// evenly as the weeks allow. Pure and deterministic: the same teams and weeks
// always give the same nights.
//
// The circle method: the teams stand in a circle of an even number of places
// (with one empty place, the bye, for an odd count); the first place stays
// and the others turn one step a night, each place meeting the one across.
// One turn of the circle is a round of n - 1 nights (n places) in which every
// pair meets once; the weeks go round it again as often as they last, so a
// pair meets floor or ceil of weeks / (n - 1) times, and with an odd count
// each team sits out once a round, a round apart.
#pragma once

#include <vector>

namespace season {

// One match of a night: two team numbers, the lower first.
struct Pairing {
    int first = 0;
    int second = 0;
    bool operator==(const Pairing&) const = default;
};

// One night of the draw: its matches (ordered by their first team) and the
// team with the bye, 0 for none.
struct DrawnNight {
    std::vector<Pairing> matches;
    int bye = 0;
    bool operator==(const DrawnNight&) const = default;
};

// The most teams and weeks a schedule takes.
inline constexpr int kMinTeams = 2;
inline constexpr int kMaxTeams = 16;
inline constexpr int kMaxWeeks = 40;

// `weeks` nights for `teams` (team numbers, in the order given: their order
// fixes the draw). Empty when there are fewer than two teams or no weeks.
std::vector<DrawnNight> draw_round_robin(const std::vector<int>& teams, int weeks);

}  // namespace season

// The cards a season's nights are worked out from: those of every player on a
// team and of every substitute. Reading only their score files keeps a
// night's results in proportion to the players of the league's teams, not to
// the whole member list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/season/absences.h"
#include "data/season/night_results.h"
#include "data/strict_league.h"
#include "data/team_file.h"

namespace season {

// Every player of the team file, then every substitute not among them, each once.
std::vector<std::int32_t> night_players(const std::vector<teams::TeamLine>& team_lines,
                                        const std::vector<Absence>& absences);

// Their cards from their score files in `dir`, as the program reads them (a
// card that does not scan ends its file). The archive is read as well only
// when the active file may not hold every card the nights need: when it holds
// fewer than `before` cards dated before `season_start` (cards are kept in
// date order, so one such card means every later one is in the active file).
CardsByPlayer load_night_cards(const std::string& dir, const std::vector<std::int32_t>& clocks,
                               const Date& season_start, int before);

// The same from cards the companion commands' strict reader has read.
CardsByPlayer cards_of_players(const std::vector<strict::StoredCard>& cards,
                               const std::vector<std::int32_t>& clocks);

// The cards needed before the season for the absent value in force: its
// number of cards for the average rule, else one.
int cards_needed_before(const NightSettings& settings);

}  // namespace season

// What the handicap reports ask first: the league's handicap data, or a
// message when there is nothing to report (handicaps off, no player on file).
#pragma once

#include <optional>

#include "data/handicap/player_record.h"

// The league's handicap rules, basis and course data; none, with the
// message shown, while handicaps are off or no player is on file.
std::optional<handicap::LeagueHandicaps> HandicapsToReport();

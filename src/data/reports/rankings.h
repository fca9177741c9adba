// The bytes of the points and average rankings, printed by the PointsList and
// AverageList handlers (PrintRankList's body), in the orders of
// data/ranking_order.h.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"

namespace reports {

// Which ranking: by points or by average.
inline constexpr int kPointsRanking = 0;
inline constexpr int kAverageRanking = 1;

// The notice shown while a ranking prints.
const char* rank_notice(int whichlist);

// Every player ranked: title, league-member legend, column heading, one row per
// player with '*' in column 57 for league members, a form feed after every 54
// rows and one at the end. With no players: the headings and the form feed.
std::string rank_list_text(const League& league, int whichlist, const std::string& header);

}  // namespace reports

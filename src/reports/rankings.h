// The bytes of the points and average rankings, printed by the PointsList and
// AverageList handlers (PrintRankList's body), and the two player orders; the
// class lists and pairings sort their players with CompareAverages.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"

// 1 when the first player's average is greater, -1 when smaller, 0 when equal
// (single-precision): lowest average first.
int CompareAverages(const member_rec* elem1, const member_rec* elem2);
// The second player's points minus the first's: most points first.
int ComparePoints(const member_rec* elem1, const member_rec* elem2);

namespace reports {

// Which ranking: by points or by average.
inline constexpr int kPointsRanking = 0;
inline constexpr int kAverageRanking = 1;

// Sorts by CompareAverages; players with equal averages keep their order.
void sort_by_average(std::vector<const member_rec*>& players);
// Sorts by ComparePoints; players with equal points keep their order.
void sort_by_points(std::vector<const member_rec*>& players);

// The notice shown while a ranking prints.
const char* rank_notice(int whichlist);

// Every player ranked: title, league-member legend, column heading, one row per
// player with '*' in column 57 for league members, a form feed after every 54
// rows and one at the end. With no players: the headings and the form feed.
std::string rank_list_text(const League& league, int whichlist, const std::string& header);

}  // namespace reports

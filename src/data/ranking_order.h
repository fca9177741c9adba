// The orders players are ranked in: by points for the points ranking, by
// average for the average ranking, the class lists and the pairings. The
// printed reports and the companion commands rank the same way.
#pragma once

#include <vector>

#include "data/records.h"

// 1 when the first player's average is greater, -1 when smaller, 0 when equal
// (single-precision): lowest average first.
int CompareAverages(const member_rec* elem1, const member_rec* elem2);
// The second player's points minus the first's: most points first.
int ComparePoints(const member_rec* elem1, const member_rec* elem2);

// Sorts by CompareAverages; players with equal averages keep their order.
void sort_by_average(std::vector<const member_rec*>& players);
// Sorts by ComparePoints; players with equal points keep their order.
void sort_by_points(std::vector<const member_rec*>& players);

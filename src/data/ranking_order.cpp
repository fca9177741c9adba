#include "data/ranking_order.h"

#include <algorithm>

int CompareAverages(const member_rec* elem1, const member_rec* elem2) {
    if (elem1->avg > elem2->avg) return 1;
    if (elem1->avg < elem2->avg) return -1;
    return 0;
}

int ComparePoints(const member_rec* elem1, const member_rec* elem2) {
    return elem2->points - elem1->points;
}

// A stable sort never reads outside the array, even when a damaged average
// (NaN) makes the order inconsistent.
void sort_by_average(std::vector<const member_rec*>& players) {
    std::stable_sort(players.begin(), players.end(),
                     [](const member_rec* a, const member_rec* b) { return CompareAverages(a, b) < 0; });
}

void sort_by_points(std::vector<const member_rec*>& players) {
    std::stable_sort(players.begin(), players.end(),
                     [](const member_rec* a, const member_rec* b) { return ComparePoints(a, b) < 0; });
}

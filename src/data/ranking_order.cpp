#include "data/ranking_order.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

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
    // Points are 16-bit, so a counting sort gives the stable order in two
    // passes, each player read in turn: a comparison sort reads players at
    // random, a cache miss a comparison in a league of 32,767.
    if (players.size() < 2) return;
    int most = INT16_MIN, fewest = INT16_MAX;
    for (const member_rec* p : players) {
        most = std::max<int>(most, p->points);
        fewest = std::min<int>(fewest, p->points);
    }
    if (most == fewest) return;
    // starts[most - points]: where the first player with those points goes.
    std::vector<std::size_t> starts(static_cast<std::size_t>(most - fewest) + 1, 0);
    for (const member_rec* p : players) ++starts[static_cast<std::size_t>(most - p->points)];
    std::size_t at = 0;
    for (std::size_t& s : starts) at += std::exchange(s, at);
    std::vector<const member_rec*> ranked(players.size());
    for (const member_rec* p : players) ranked[starts[static_cast<std::size_t>(most - p->points)]++] = p;
    players.swap(ranked);
}

#include "data/rotation/group_sizes.h"

namespace rotation {

namespace {

// `groups` groups as equal as possible holding `players`, the bigger first.
std::vector<int> spread(int players, int groups) {
    std::vector<int> sizes;
    for (int k = 0; k < groups; ++k) sizes.push_back(players / groups + (k < players % groups ? 1 : 0));
    return sizes;
}

}  // namespace

std::vector<int> group_sizes(int players, int size) {
    if (players <= 0 || size < 2) return players > 0 ? std::vector<int>{players} : std::vector<int>{};
    const int rounded_up = (players + size - 1) / size;
    const int short_places = rounded_up * size - players;
    if (short_places <= rounded_up) return spread(players, rounded_up);  // sizes size and size - 1
    const int rounded_down = players / size;
    if (rounded_down > 0 && players % size <= rounded_down) return spread(players, rounded_down);
    return spread(players, rounded_up);
}

}  // namespace rotation

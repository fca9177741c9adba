/*
 * Sorts pairs of clock number and list place once; each look-up is then a binary search. The index
 * keeps a pointer to the list, not a copy.
 */
#include "data/clock_index.h"

#include <algorithm>

ClockIndex::ClockIndex(const std::vector<member_rec>& members) : members_(&members) {
    sorted_.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i)
        sorted_.emplace_back(members[i].clocknum, static_cast<int>(i));
    std::sort(sorted_.begin(), sorted_.end());
}

int ClockIndex::position(std::int32_t clocknum) const {
    // Place -1 sorts before every real place, so a number held at places 3 and 7 yields 3.
    const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair<std::int32_t, int>(clocknum, -1));
    return it != sorted_.end() && it->first == clocknum ? it->second : -1;
}

const member_rec* ClockIndex::find(std::int32_t clocknum) const {
    const int at = position(clocknum);
    return at < 0 ? nullptr : &(*members_)[static_cast<std::size_t>(at)];
}

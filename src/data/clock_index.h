// Players found by clock number in one look-up: an index over a member list,
// built once for a report or a run of look-ups, instead of a walk of the whole
// list for every team line or card. The list must outlive the index and stay
// unchanged while it is used.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/records.h"

class ClockIndex {
public:
    explicit ClockIndex(const std::vector<member_rec>& members);
    // The first player on the list with this clock number, or nullptr (a
    // damaged list may hold a number twice; the first is the one that counts).
    const member_rec* find(std::int32_t clocknum) const;
    // That player's place on the list, or -1.
    int position(std::int32_t clocknum) const;

private:
    const std::vector<member_rec>* members_;
    // (clock number, place), ordered: the first place of a number comes first.
    std::vector<std::pair<std::int32_t, int>> sorted_;
};

// The why of every change of a handicap index, in words, for the Handicap
// Record and the standings site: worked again from the entries themselves
// (index_after), so what it says is what the index did.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/handicap/entry.h"
#include "data/handicap/index.h"

namespace handicap {

// Why the index after entry `k` of `entries` came out as it did, with the
// places counted from the start of `entries` (so the considered ones name
// their cards as #place+1); `index` (when given) gets the index so worked.
Why why_of(std::span<const Entry> entries, std::size_t k, std::optional<int>* index = nullptr);

// What entry `k` did, in one sentence: the handicap it was played off, the
// exceptional-score reduction it brought, and the index before and after
// with the differentials used, their average, the table's adjustment and
// the caps, e.g.
//   "course handicap 4, playing 4; index 6.8 -> 5.9: lowest 2 of 7 (#2 5.6,
//    #6 6.1) averaged 5.9"
std::string change_text(std::span<const Entry> entries, std::size_t k);

// The places of the differentials the index after the last entry averages
// (empty with no index).
std::vector<std::size_t> used_now(std::span<const Entry> entries);

}  // namespace handicap

// What the standings site shows of handicaps: each player's handicap record
// as the league's files hold it, read once for the whole site. Empty while
// handicaps are off (the site then shows none).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/handicap/entry.h"
#include "data/handicap/rules.h"
#include "data/records.h"

namespace publish {

struct HandicapRecords {
    handicap::Rules rules;
    std::string turned_on;   // "MM-DD-YYYY HH:MM:SS" of the first turn-on
    std::unordered_map<std::int32_t, std::vector<handicap::Entry>> by_player;   // by clock number
};

// The records of every player of `members`; none while handicaps are off.
std::optional<HandicapRecords> ReadHandicapRecords(const std::string& datadir, const std::vector<member_rec>& members);

}  // namespace publish

// The league's handicap rules, kept in HCPRULES.DAT as one line:
//   HANDICAPS ON ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON
// Without the file handicaps are off and every other rule is its default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace handicap {

inline constexpr int kMinScoresConsidered = 3;
inline constexpr int kMaxScoresConsidered = 20;

struct Rules {
    bool on = false;          // off until the league turns handicaps on
    int allowance = 95;       // percent of the course handicap played off in individual play, 0-100
    int scores = 20;          // how many recent scores the index considers, 3-20
    bool caps = true;         // soft and hard cap, once 20 scores are on record
    bool reduction = true;    // the exceptional-score reduction
    bool operator==(const Rules&) const = default;
};

// Whether every rule is in its range.
bool rules_valid(const Rules& rules);

// The file's line, CR LF included.
std::string rules_line(const Rules& rules);
// The first line of `bytes` read back; nothing when it is not such a line
// (or a rule is out of its range).
std::optional<Rules> parse_rules(std::string_view bytes);

// The rules in the data directory `dir` (ending in '/'): the defaults, off,
// when the file is missing or cannot be read as rules.
Rules read_rules(const std::string& dir);

}  // namespace handicap

// The points to shoot for each player had on a night, kept when the night's
// results were first worked out for print: a night's relative points (a
// card's points less the player's points to shoot for) then stay what they
// were that night, however the player's points move later. Kept in
// RESULTS.DAT (kResultsFileName), one CR LF line a player and night:
//   2026-05-05 12 15
// (date, clock number, points to shoot for), in the order kept.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/season/night_date.h"

namespace season {

class KeptPoints {
public:
    // The points kept for the player on the night, if any.
    std::optional<int> find(const Date& date, std::int32_t clocknum) const;
    // Keeps them unless the night already has the player's; true when new.
    bool keep(const Date& date, std::int32_t clocknum, int points);
    bool empty() const { return kept_.empty(); }
    std::size_t size() const { return kept_.size(); }
    // The file's bytes: the lines read, then those kept since, in order.
    std::string text() const;
    static std::optional<KeptPoints> parse(std::string_view text, std::string* why = nullptr);

private:
    // By day and clock number in one key.
    std::unordered_map<std::uint64_t, int> kept_;
    std::string lines_;
};

}  // namespace season

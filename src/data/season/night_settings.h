// The league nights' settings: what an absence without a substitute counts,
// the match points, and what becomes of skins still carried after the ninth
// hole. Kept in NIGHTSET.DAT (kNightSettingsName), one CR LF line:
//   absent zero fixed -3 cards 5 win 2 tie 1 skins carry
// ("absent fixed" or "absent average" for the other two rules; the numbers
// of the rules not in force are kept for when they are chosen again).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace season {

enum class AbsentRule {
    Zero,      // 0 relative points
    Fixed,     // a fixed number of relative points, 0 or below
    Average,   // the player's average relative points over his last cards
};

struct NightSettings {
    AbsentRule absent = AbsentRule::Zero;
    int fixed = -3;          // -99 .. 0
    int average_cards = 5;   // 1 .. 20
    int win = 2;             // match points for a win, 0 .. 99
    int tie = 1;             // for a tie, 0 .. 99
    bool skins_carry = true; // carried to the next night; else split
    bool operator==(const NightSettings&) const = default;
};

std::string night_settings_text(const NightSettings& s);
// Nothing when the line does not read; `why` says what is wrong.
std::optional<NightSettings> parse_night_settings(std::string_view text, std::string* why = nullptr);

// "0 relative points", "-3 relative points", "average of last 5 cards".
std::string absent_rule_text(const NightSettings& s);

}  // namespace season

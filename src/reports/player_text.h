// Shared pieces of the printed player lists (rosters, rankings, class lists,
// pairings): the player's name as the reports print it and the column heading
// the lists with two blanks before "Avg" share.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "data/records.h"

namespace reports {

// The text of a fixed NUL-padded record field; never reads past the array,
// even when a damaged record fills it without a NUL.
template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

// "last, first" as the reports print a player in their 32-column name field.
std::string player_name(const member_rec& player);

// Column heading of the rosters, class lists and pairings, ending in an empty line.
inline constexpr const char* kPlayerColumns =
    "          Name                   Player #  Points  Avg\n\n";

// Width of the name field of every player row.
inline constexpr int kNameWidth = 32;

}  // namespace reports

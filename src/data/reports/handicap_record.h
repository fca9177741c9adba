// The bytes of the Handicap Record (Roster Maint.): one player's every card
// with what it did for his handicap index (league, nine holes): strokes,
// playing handicap and net, adjusted gross, rating, slope and differential
// (those the index now uses marked *), and under each card the why of the
// change: the handicap played off, the differentials used, their average, the
// table's adjustment, caps and reductions, the index before and after.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/handicap/entry.h"
#include "data/handicap/rules.h"
#include "data/records.h"

namespace reports {

// `turned_on`: the day handicaps were first turned on ("MM-DD-YYYY ..."),
// which replayed cards were worked out with. A form feed once a page holds
// 54 lines and one at the end.
std::string handicap_record_text(const std::string& header, const member_rec& player,
                                 const std::vector<handicap::Entry>& entries, const handicap::Rules& rules,
                                 const std::string& turned_on);

inline constexpr const char* kHandicapRecordNotice = "Now printing the handicap record";

// The why line cut into pieces of at most `width` characters at blanks.
std::vector<std::string> wrap_words(const std::string& text, std::size_t width);

}  // namespace reports

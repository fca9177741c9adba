// The bytes of the Handicap List (League Reports): every player with his
// handicap index (league, nine holes), his course handicap on the course the
// user chose and the number of scores on record, in member-list order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/handicap/player_record.h"
#include "data/records.h"

namespace reports {

// One player's row: his index (none with fewer than 3 scores) and scores on record.
struct HandicapRow {
    const member_rec* player = nullptr;
    std::optional<int> index10;
    int scores = 0;
};

// Title, the label, two lines naming the course (its rating, par and slope,
// or that it has no handicap data), the column heading, one row a player; a form feed
// once a page holds 54 lines and one at the end.
std::string handicap_list_text(const std::string& header, const std::vector<HandicapRow>& rows,
                               const course_rec& course, const handicap::CourseTerms& terms);

// The notice shown while it prints.
inline constexpr const char* kHandicapListNotice = "Now printing the handicap list";

}  // namespace reports

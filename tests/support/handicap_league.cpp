/*
 * Builds one fixed league on disk: a rules file, a course file, the basis that was in force when
 * handicaps were turned on, then score lines for two of the three players. Expected test results
 * depend on these exact numbers.
 */
#include "support/handicap_league.h"

#include "data/file_names.h"

namespace ft {

namespace {

const course_rec kNorth = course("North Nine", 35.3f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const course_rec kSouth = course("South Nine", 36.1f, {5, 4, 4, 3, 4, 4, 5, 3, 4});

text::LocalTime at(int month, int day, int minute) { return {2026, month, day, 18, minute, 0, 0}; }

}  // namespace

// members_ is declared ahead of data_, so it is already filled when data_ is built from it.
HandicapLeague::HandicapLeague()
    : members_{member(7, "Carl", "Adams"), member(12, "Dan", "Baker"), member(56789, "Al", "Young")},
      data_(members_, {kNorth, kSouth}) {
    data_.write(kHandicapRulesName, "HANDICAPS ON ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON\r\n");
    data_.write(kHandicapCoursesName, "North Nine: 121 3 9 1 5 7 2 8 4 6\r\n");
    data_.write(kHandicapBasisName,
                "TURNED ON 05-30-2026 18:00:00\r\n"
                "HANDICAPS ON ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON\r\n"
                "North Nine: 121 3 9 1 5 7 2 8 4 6\r\n");
    // Adams's cards total 45, 46, 45, 37 and 41; the last two differ only on the first hole, 5
    // against 9.
    data_.write_scores(7, {score_line({5, 5, 4, 6, 5, 5, 5, 4, 6}, kNorth, at(6, 1, 10)),
                           score_line({6, 5, 4, 6, 5, 5, 5, 4, 6}, kNorth, at(6, 8, 10)),
                           score_line({6, 5, 5, 4, 5, 5, 6, 4, 5}, kSouth, at(6, 15, 10)),
                           score_line({5, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, at(6, 22, 10)),
                           score_line({9, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, at(6, 29, 10))});
    data_.write_scores(12, {score_line({5, 5, 5, 4, 5, 5, 6, 4, 5}, kSouth, at(6, 1, 20)),
                            score_line({5, 4, 5, 4, 5, 5, 6, 4, 5}, kSouth, at(6, 8, 20))});
}

}  // namespace ft

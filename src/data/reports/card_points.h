// One stored card worked out afresh with the points table in force: the
// points of its nine holes and its totals. Used by the score histories and the
// team sheet, which never trust stored points.
#pragma once

#include <string>

#include "data/records.h"

namespace reports {

struct CardTotals {
    int hole_points[9] = {};
    long long totscore = 0;   // sum of the strokes
    long long partot = 0;     // sum of the pars
    long long pointtot = 0;   // sum of the hole points
};

// The card's hole points (HolePoints with `points_eq`) and totals. Totals are
// wide so a hand-edited file with huge numbers cannot overflow them.
CardTotals card_totals(const score_rec& card, const int (&points_eq)[5]);

// One line of a printed card: the six-character label, the nine holes and the
// total ("Par    4 3 5 4 4 3 5 4 4 = 36"), appended to a piece without its end.
void append_hole_line(std::string& piece, const char* label, const int* holes, long long total);

}  // namespace reports

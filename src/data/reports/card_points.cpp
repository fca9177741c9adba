/*
 * Works out a card's points and sums in one pass, then formats any row of nine numbers with the
 * total its caller supplies.
 */
#include "data/reports/card_points.h"

#include "data/points.h"
#include "text/text_fields.h"


namespace reports {

CardTotals card_totals(const score_rec& card, const int (&points_eq)[5]) {
    CardTotals t;
    for (int hole = 0; hole < 9; ++hole) {
        t.totscore += card.r_score[hole];
        t.partot += card.r_par[hole];
        // Par goes in before strokes; both are plain ints, so swapping them would still compile
        // but change the points.
        t.hole_points[hole] = HolePoints(points_eq, card.r_par[hole], card.r_score[hole]);
        t.pointtot += t.hole_points[hole];
    }
    return t;
}

void append_hole_line(std::string& piece, const char* label, const int* holes, long long total) {
    piece += label;
    for (int hole = 0; hole < 9; ++hole) {
        piece += ' ';
        text::append_int(piece, holes[hole]);
    }
    piece += " = ";
    text::append_int(piece, total);
}

}  // namespace reports

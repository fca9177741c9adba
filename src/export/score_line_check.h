// A score-file line read strictly, for the export: the program's own reader
// stops quietly at what it cannot scan, but a spreadsheet copy must not leave
// a card out or pass on half of one, so here every field of the line has to
// be there and well formed, and the answer says which one is not.
#pragma once

#include <string>
#include <string_view>

#include "data/records.h"

namespace exporter {

struct LineCheck {
    bool ok = false;
    std::string problem;   // when not ok: what is wrong, e.g. "the par of hole 4 is missing"
};

// Scans one line (without its line end) into `card`: nine strokes, the course
// name up to its colon, the rating, nine pars, the time as HH:MM:SS and the
// date as MM-DD-YYYY (a real month and day), separated by blanks, nothing
// after the date. `card` is filled only when the whole line is good.
LineCheck CheckScoreLine(std::string_view line, score_rec& card);

// "YYYY-MM-DD" from a date as the line holds it ("MM-DD-YYYY"), which
// CheckScoreLine has passed.
std::string IsoDate(std::string_view play_date);

}  // namespace exporter

// A score-file line: the nine strokes, the course name, a colon, the rating,
// the nine pars, the time and the date of entry, CR LF at the end:
//   5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989
// The one home of its grammar: the writer, the lenient reader the program
// uses (it stops quietly at what it cannot scan) and the strict reader the
// companion commands use (every field there and well formed, or a message
// saying which is not).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/records.h"
#include "text/local_time.h"
#include "data/score_line.h"

// ---- writing -------------------------------------------------------------------
// The line for a card, CR LF included: strokes of holes 1-9, the course's name
// and rating (one decimal, "36.0"), its pars for holes 1-9 and the time
// (HH:MM:SS) and date (MM-DD-YYYY) of entry.
std::string FormatScoreLine(const int scores[9], const course_rec& course, const text::LocalTime& when);

// ---- the lenient reader ------------------------------------------------------------
// The card starting at `pos` in `bytes`, read as a stream of fields (line ends
// count as blanks). Ok: `rec` filled and `pos` past the card; End: nothing but
// blanks is left; Damaged: a card that does not scan in full. `rec` and `pos`
// change only with Ok.
enum class ScanResult { Ok, End, Damaged };
ScanResult ScanScoreRec(std::string_view bytes, std::size_t& pos, score_rec& rec);
// Scans one line already in memory. True when the whole card scanned; false
// leaves `rec` unchanged.
bool ReadScoreRec(std::string_view line, score_rec& rec);

// ---- the strict reader -------------------------------------------------------------
struct LineCheck {
    bool ok = false;
    std::string problem;   // when not ok: what is wrong, e.g. "the par of hole 4 is missing"
};

// Scans one line (without its line end) into `card`: nine strokes, the course
// name up to its colon, the rating, nine pars, the time as HH:MM:SS and the
// date as MM-DD-YYYY (a real month and day), separated by blanks, nothing
// after the date. `card` is filled only when the whole line is good.
LineCheck CheckScoreLine(std::string_view line, score_rec& card);

// Whether cards on `course` can be written as lines CheckScoreLine takes: its
// rating a finite number, its pars what the line can hold. A course damaged on
// disk (a NaN rating) would otherwise spread into every card played on it.
bool CourseScorable(const course_rec& course);

// "YYYY-MM-DD" from a date as the line holds it ("MM-DD-YYYY"), which
// CheckScoreLine has passed.
std::string IsoDate(std::string_view play_date);

// One card's line in a player's handicap record (his "<clock>.HCP" beside
// his score files): what the card did for his handicap index (league, nine
// holes), kept with the card when it is stored because a course's rating and
// slope may change later.
//
//   C 06-15-2026 14:02:33 North Nine: 45 9 121 35.3 36 4 4 44 8.8 0.0 20 Y Y 3 6.8
//
// The kind (C kept when the card was stored, R worked out when handicaps
// were first turned on), the card's date and time and course as its score
// line holds them, then: strokes, holes played, slope, rating, par, course
// handicap and playing handicap at the time, adjusted gross, differential,
// the exceptional-score reduction the card brought, the rules the index was
// worked with (scores considered, caps Y/N, reduction Y/N), the acceptable
// scores on record with it, and the index after it. "-" stands for none (no
// handicap yet, a card not acceptable, no index yet).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace handicap {

struct Entry {
    char kind = 'C';              // 'C' kept with the card, 'R' replayed at turn-on
    std::string date;             // "MM-DD-YYYY", as the card's line
    std::string time;             // "HH:MM:SS"
    std::string course;           // the card's course name
    int gross = 0;                // strokes of the nine holes
    int holes = 9;                // holes played (strokes entered)
    int slope = 113;
    int rating10 = 0;             // the card's rating in tenths
    int par = 0;
    std::optional<int> course_hcp;    // at the time; none before an index
    std::optional<int> playing_hcp;
    int adjusted = 0;             // adjusted gross: net double bogey at most a hole
    std::optional<int> diff10;    // the score differential; none for a card not acceptable
    int reduction10 = 0;          // exceptional-score reduction this card brought: 0, 10 or 20
    int scores = 20;              // the rules the index after it was worked with
    bool caps = true;
    bool reduce = true;
    int record = 0;               // acceptable scores on record, this one included
    std::optional<int> index10;   // the handicap index after this card; none with fewer than 3 scores
    // day_number(date), worked out once where the entry is made or read (0:
    // not yet, read from the date when asked); not part of the line.
    long day = 0;
    // Equal when every field of the line is.
    bool operator==(const Entry& o) const;
};

// The entry's day number (its cached `day`, else read from its date; 0 for a
// date that does not read).
long day_of(const Entry& e);

// Whether `e` is the entry of the card with this date, time, course and strokes.
bool names_card(const Entry& e, std::string_view date, std::string_view time, std::string_view course, int gross);

// The line, CR LF included.
std::string entry_line(const Entry& e);
// One line (its line end may be there or not) read back; nothing for a line
// that does not read in full.
std::optional<Entry> parse_entry(std::string_view line);

}  // namespace handicap

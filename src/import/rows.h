// From CSV records to what an import adds, row by row, checked as the
// program's own forms check what is typed:
//   players  I.D. 1 to 999999999 (the form's nine places), not already
//            assigned (in the league or an earlier row); a last name; names of
//            at most 14 characters, each with a code page 437 form; not a
//            duplicate of a player on the list by the list's own case-blind
//            rule (CompareMemberNames).
//   courses  a name of at most 30 such characters, no colon (a score line
//            ends the name at the first colon); a rating 0.0 to 99.9 with one
//            decimal at most; a par of 0 to 9 for each hole (one digit, as
//            the form's field) adding up to at least 33; not a duplicate.
//   cards    a player on the member list and a course on the course list;
//            strokes 0 to 9 a hole (the score form's one digit); the card's
//            own rating and pars as a course's; a real date and time.
// Columns are found by their header names, case-blind, in any order; other
// columns are passed over. A player's average, points and rounds come from
// their columns, so what an export wrote comes back as it was. Pure: records
// and the league's lists in, the plan out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "import/csv_reader.h"

namespace importer {

enum class ImportTable { Members, Courses, Scores };

// One card to be written: its line (CR LF included) and which file takes it.
struct NewCard {
    std::int32_t clocknum = 0;
    bool archived = false;   // to the archive file "1234B.DAT", else the active file
    std::string line;
};

struct Plan {
    std::vector<std::string> report;   // one line per row, in file order: what it adds or why it is refused
    int added = 0;
    int refused = 0;
    // The lists as they are to be written (the league's with the new records
    // in their sorted places), and the new cards in file order.
    std::vector<member_rec> members;
    std::vector<course_rec> courses;
    std::vector<NewCard> cards;
};

// The plan for `records` (header first) against the league's lists. A header
// without a column the table needs refuses every row (reported once, on the
// header's line); so does a file with no header at all.
Plan PlanMembers(const std::vector<csv_in::Record>& records, const std::vector<member_rec>& members);
Plan PlanCourses(const std::vector<csv_in::Record>& records, const std::vector<course_rec>& courses);
Plan PlanScores(const std::vector<csv_in::Record>& records, const std::vector<member_rec>& members,
                const std::vector<course_rec>& courses);

// The average a player's "Average" text stands for. An export writes two
// decimals; the program keeps an average as (float total) / rounds, so when
// the nearest whole total over `rounds` gives back the same two decimals that
// value is taken, which is the program's own bit for bit whenever the total
// was whole. Otherwise the text's own nearest value.
float AverageFromText(double value, int rounds);

}  // namespace importer

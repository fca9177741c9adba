// From CSV records to what an import adds, row by row, each checked exactly
// as the program's own dialog checks what is typed into it:
//   players  (the player form) an I.D. of 1 to 999999999 (its nine places),
//            not already assigned (in the league or an earlier row); a last
//            name; names of at most 14 characters, each a letter, an
//            apostrophe, a hyphen, a point or a blank, in code page 437;
//            League Member yes or no; points to shoot for 0 to 99 (its two
//            places); not a duplicate of a player on the list by the list's
//            own case-blind rule (CompareMemberNames).
//   courses  (Add a Course) a name of at most 30 letters, digits and inner
//            blanks (no comma, colon or sign: a name the course form cannot
//            take again could never be edited); a rating 0.0 to 99.9 with one
//            decimal at most; a par of 0 to 9 for each hole adding up to at
//            least 33; not a duplicate.
//   cards    (score entry) a player on the member list and a course on the
//            course list; strokes 0 to 9 a hole, none blank; a real date and
//            time. Rating and Par columns, when given, must be the course's
//            (a card is scored on the course as it stands) unless
//            keep_pars says the course has changed since.
// Columns are found by their header names, case-blind, in any order; other
// columns are passed over. A player's average, points and rounds come from
// their columns, so what an export wrote comes back as it was. Pure: records
// and the league's lists in, the plan out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "import/csv_reader.h"
#include "import/spreadsheet_values.h"

namespace importer {

enum class ImportTable { Members, Courses, Scores };

struct RowOptions {
    ValueStyle style;
    bool keep_pars = false;   // --keep-pars: a card keeps its own rating and pars
    // Called now and then with the rows checked so far and all of them.
    std::function<void(std::size_t, std::size_t)> progress;
};

// One card as its row gives it, before it is checked against the player's
// files (import/card_import.h).
struct RowCard {
    std::size_t report = 0;     // its line in Plan::report
    std::int32_t clocknum = 0;
    std::string line;           // its score line, CR LF included
    std::string when;           // YYYYMMDDHHMMSS
    bool league = true;         // the "League Card" column, yes when not given
    bool archived = false;      // the "Archived" column, no when not given
};

struct Plan {
    std::vector<std::string> report;   // one line per row, in file order: what it adds or why it is refused
    int added = 0;
    int refused = 0;
    // The lists as they are to be written (the league's with the new records
    // in their sorted places), and the new cards in file order.
    std::vector<member_rec> members;
    std::vector<course_rec> courses;
    std::vector<RowCard> cards;
    // Turns an added row into a refused one, for a check made after the rows.
    void refuse(std::size_t report_line, const std::string& reason);
};

// The plan for `records` (header first) against the league's lists. A header
// without a column the table needs refuses every row (reported once, on the
// header's line); so does a file with no header at all.
Plan PlanMembers(const std::vector<csv_in::Record>& records, const std::vector<member_rec>& members,
                 const RowOptions& options = {});
Plan PlanCourses(const std::vector<csv_in::Record>& records, const std::vector<course_rec>& courses,
                 const RowOptions& options = {});
Plan PlanScores(const std::vector<csv_in::Record>& records, const std::vector<member_rec>& members,
                const std::vector<course_rec>& courses, const RowOptions& options = {});

// The average a player's "Average" text stands for. An export writes two
// decimals; the program keeps an average as (float total) / rounds, so when
// the nearest whole total over `rounds` gives back the same two decimals that
// value is taken, which is the program's own bit for bit whenever the total
// was whole. Otherwise the text's own nearest value.
float AverageFromText(double value, int rounds);

// A text field as the export protects it from spreadsheets (a leading
// apostrophe before = + - @), read back without the apostrophe.
std::string_view Unprotected(std::string_view text);

}  // namespace importer

// The bytes of the Entry Codes report (League Reports, "Entry Codes"): the
// night's groups, each with its code and its players, for the secretary to
// hand out or pin up.
#pragma once

#include <string>
#include <vector>

#include "data/entry_codes.h"
#include "data/records.h"
#include "text/local_time.h"

namespace reports {

// Title, date line, a line saying what the codes are for and the night they
// are good on, the column heading as the pairing sheets print it, then each
// group: "Group n", its code line (entry_code_line), its players as the sheets
// print them (a clock number no longer on `members` as "(not on file)") and a
// blank line; a page holding more than 53 lines is ended after the group that
// fills it, and a form feed ends the report. Empty when there are no groups.
std::string entry_codes_text(const std::vector<const entry_codes::Line*>& groups,
                             const std::vector<member_rec>& members, const std::string& header,
                             const text::LocalTime& now);

}  // namespace reports

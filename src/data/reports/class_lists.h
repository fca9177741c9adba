// The bytes of the A,B,C,D and A,B,C,D,E class lists, printed by the
// ABCDCaller and ABCDECaller handlers (BuildSelectList, then ABCDList's body),
// with the player selection they and the pairings share.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"
#include "text/local_time.h"

namespace reports {

// The ticked players (other_info 1) in list order, sorted lowest average first;
// players with equal averages keep list order.
std::vector<const member_rec*> selected_by_average(const League& league);

// How many players each class holds: elems / classes each, the remainder one
// apiece to the first classes (A first). Empty when classes < 1.
std::vector<int> class_sizes(int elems, int classes);

// The classes one after another, each with the title line, its class line with
// the date and time, the column heading and its rows; a form feed after every
// 54 rows (headings not counted) and one at the end. `list` is sorted lowest
// average first; `num_of_groups` is 4 or 5. Empty when num_of_groups < 1.
std::string abcd_list_text(const std::vector<const member_rec*>& list, int num_of_groups,
                           const std::string& header, const text::LocalTime& now);

}  // namespace reports

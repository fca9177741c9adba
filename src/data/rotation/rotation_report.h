// The bytes of the Rotating Pairs report: a round's groups, each numbered in
// the order they go off, with its players and how many of its pairs have
// played together before.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"
#include "text/local_time.h"
#include "data/rotation/draw.h"

namespace rotation {

// The players of a selection as the draw takes them, in the same order.
std::vector<Player> players_of(const std::vector<const member_rec*>& selection);

// Title, date line and column heading as the foursome list prints them, then
// each group: "Group n", what its pairs have done before, its players
// lowest average first ("A - last, first", clock number, points, average)
// and a blank line. A page that holds more than 53 lines (a group counts its
// rows plus two) is ended with a form feed after the group that fills it, and
// a form feed ends the report. `selection` is what the draw was given. Empty
// when the draw has no groups. On a night that uses entry codes, `codes[g]` is
// group g's, printed after its last player as the foursome list prints it
// (reports::entry_code_line) and counted with the group.
std::string rotating_pairs_text(const std::vector<const member_rec*>& selection, const Draw& draw,
                                const std::string& header, const text::LocalTime& now,
                                const std::vector<std::string>& codes = {});

}  // namespace rotation

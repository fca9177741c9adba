// The bytes of the foursome and fivesome pairings, printed by the
// FoursomeCaller and FivesomeCaller handlers (FoursomeList and FivesomeList's
// bodies), and the group arithmetic behind them.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"
#include "text/local_time.h"

namespace reports {

// Players are cut into `group_size` classes of elems / group_size (integer
// division), that many groups; group k takes A[k], the k-th weakest of B, C[k],
// the k-th weakest of D (and E[k]). The rest, the highest averages, are left out.
struct Pairing {
    std::vector<std::vector<int>> groups;  // indices into the sorted list, class A first
    std::vector<int> left_out;             // indices of the players in no group
};

// The groups of a list of `elems` players (group_size 4 or 5); no groups when
// there are fewer than group_size players.
Pairing pairing_groups(int elems, int group_size);

// Whether there are enough players for one group; when not, the handler shows
// too_few_message and prints nothing.
bool enough_players(int elems, int group_size);
// "Not enough players have been selected" for foursomes, "Not enough members
// have been selected" for fivesomes.
const char* too_few_message(int group_size);

// Title, date line, column heading, the groups (a blank line after each, a form
// feed once a page holds more than 53 counted lines: every 9th foursome, every
// 8th fivesome), the left-out section when players remain, and a form feed.
// `list` is sorted lowest average first. Empty when there are too few players.
// On a night that uses entry codes, `codes[k]` is group k's: it is printed on a
// line of its own after the group's last player (the line counted with the
// group); without codes the list is as it always was.
std::string foursome_list_text(const std::vector<const member_rec*>& list,
                               const std::string& header, const text::LocalTime& now,
                               const std::vector<std::string>& codes = {});
std::string fivesome_list_text(const std::vector<const member_rec*>& list,
                               const std::string& header, const text::LocalTime& now,
                               const std::vector<std::string>& codes = {});

// A group's entry-code line on a pairing sheet, its line end included:
// "    Phone entry code: K7QHM-3XD9P\n".
std::string entry_code_line(const std::string& code);

}  // namespace reports

// How many players each group of a Rotating Pairs round holds: everybody
// selected plays, nobody is left out.
#pragma once

#include <vector>

namespace rotation {

// The sizes of the groups for `players` players in groups of `size` (4 or 5),
// largest first. The rule:
//   1. The fewest groups of `size` and `size` - 1 that hold everybody: as many
//      groups as `players` / `size` rounded up, the shortfall spread one apiece
//      (11 in 4s: 4 4 3; 9 in 4s: 3 3 3). Short groups are preferred to long
//      ones because many courses send out no more than four together.
//   2. When that would need a group smaller than `size` - 1 (5 in 4s, 11 in
//      5s), groups of `size` and `size` + 1 instead: `players` / `size` groups,
//      the extra players one apiece (5 in 4s: 5; 11 in 5s: 6 5).
//   3. When neither fits (3 or 7 players in 5s), that many groups as in rule 1
//      but made as equal as possible (3 in 5s: 3; 7 in 5s: 4 3).
// No groups for no players; 1 or 2 players make one group.
std::vector<int> group_sizes(int players, int size);

}  // namespace rotation

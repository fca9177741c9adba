// The bytes of the full and league rosters, printed by the FullRoster and
// MemberRoster handlers (PrintRoster's body). The handler shows the paper
// prompt, the diagnostic window and its 100 ms pause per printed player, and
// sends the text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/records.h"

namespace reports {

// Selector of the roster: every player, or league members only (status 1).
inline constexpr int kEveryPlayer = 0;
inline constexpr int kLeagueMembers = 1;

// " - Full Roster" for kEveryPlayer, " - Member Roster" otherwise.
const char* roster_title(int whichone);

// Whether the roster `whichone` prints this player.
bool roster_prints(const member_rec& player, int whichone);

// The players the roster prints, in list order (the diagnostic window names them
// in this order).
std::vector<const member_rec*> roster_players(const League& league, int whichone);

// The whole roster: title block, column heading, one row per printed player, a
// form feed after every 54 rows and one at the end. `before_row`, when given, is
// called with each printed player just before his row is added.
std::string roster_text(const League& league, int whichone, const std::string& header,
                        const std::function<void(const member_rec&)>& before_row = {});

}  // namespace reports

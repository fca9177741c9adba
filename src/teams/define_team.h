// Team definition: the DefineTeam menu handler (declared in handlers/menu_handlers.h)
// builds teams one after another by picking players from the member pick list,
// and keeps them in the team file FRLTEAMS.DAT.
//
// The previous team file is read where it stands and is never renamed, emptied
// or reopened while the user picks: the new teams are written whole to a
// temporary file and put in its place only once the dialog is over. A kill,
// a crash or Ctrl-C at any moment of the dialog leaves the previous teams as
// they were; FRLTEAMS.OLD is never made, and one left behind by an older
// program is neither read nor touched.
//
// The pieces below are what the dialog shows and how it numbers teams.
#pragma once

#include <vector>

#include "data/team_file.h"

namespace teams {

// The highest team number a player can carry (the working mark is 16 bits,
// and the reader takes no more).
inline constexpr int kMaxTeamNumber = 32767;

// Writes the mark area of a member pick entry ("   Smith, Adam"): the team
// number as "%2d" in the first two characters (two blanks for no team, "##"
// for a team above 99, which two characters cannot show) and the vertical
// line 0xB3 in the third. The name after it is left as it is.
void put_team_mark(char* entry, int team);

// The number the first new team gets when these lines are on file: one above
// the highest team read, 1 when there are none, never above kMaxTeamNumber.
// (The file is written in team order, so the highest is the last line's; a file
// put out of order by hand still loses no team when it is written back.)
int first_new_team(const std::vector<TeamLine>& lines);

}  // namespace teams

// Roster, Edit A Player: a player corrected in place (EditMember, a menu
// handler declared with the others in handlers/menu_handlers.h).
//
// The Add Player form opens on the player picked, filled with his I.D.,
// names, league answer and points to shoot for. What is stored passes the
// checks a new player passes; a new I.D. takes his score files (and his team
// lines) along with it, and is refused when a score file of that I.D. is there
// already. Each correction is one change in the log, so Undo takes it back.
#pragma once

#include <cstdint>
#include <string>

#include "data/records.h"

// Renames the player's score files from one I.D. to another in `dir`: both or
// neither (the first comes back when the second cannot go). False when a
// file of the new I.D. is there already, or a rename failed.
bool RenameScoreFiles(const std::string& dir, std::int32_t from, std::int32_t to);
// The team file's text with the lines of player `from` rewritten for `now`
// (his new I.D. and names); every other line as it was.
std::string RetagTeamLines(const std::string& text, std::int32_t from, const member_rec& now);

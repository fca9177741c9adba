// Roster, Edit A Player: a player corrected in place (EditMember, a menu
// handler declared with the others in handlers/menu_handlers.h).
//
// The Add Player form opens on the player picked, filled with his I.D.,
// names, league answer and points to shoot for. What is stored passes the
// checks a new player passes; a new I.D. takes his score files (and his team
// lines and his groups in the pairing history) along with it, and is refused when a score file of that I.D. is there
// already. Each correction is one change in the log, so Undo takes it back.
#pragma once

#include <cstdint>
#include <string>

#include "data/records.h"

// The team file's text with the lines of player `from` rewritten for `now`
// (his new I.D. and names); every other line as it was.
std::string RetagTeamLines(const std::string& text, std::int32_t from, const member_rec& now);

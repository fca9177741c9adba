// The program's side of the change door (data/change_door.h): a planned
// change committed in the league the program has open, stamped with the
// terminal's clock.
#pragma once

#include "data/change_door.h"

// The data directory and the set-up file in force.
changelog::Places LeaguePlaces();

// Commits `plan`. Shows nothing: the caller says what the result means to the
// user (see CommitMessage).
door::Result CommitChange(door::Plan& plan);

// A message for a change that was not made: "... nothing was changed" and
// why, or empty for a change that was made.
std::string CommitMessage(const door::Result& result);

// Clearing the teams: the ClearTeams menu handler (declared in
// handlers/menu_handlers.h) deletes the team file FRLTEAMS.DAT once the user has
// confirmed it, and says whether that worked. Anything but Yes leaves the file
// as it was.
#pragma once

// Score entry, the "Scores" entry of the menu bar: pick a player, pick a
// course, type the nine strokes into the grid, see the points, confirm, and
// the card is stored; the player list comes back for the next card until Esc.
#pragma once

#include "handlers/menu_handlers.h"

// EnterScores() is declared with the other menu handlers. With no players it
// shows "No Members found on file", with no courses "No Courses found to
// choose from" (3 s each) and returns. Esc at the player list, the course list
// or the grid returns to the menu with nothing stored.

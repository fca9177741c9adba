// The team score sheet: the TeamScores menu handler (declared in
// handlers/menu_handlers.h) prints, for every team in the team file, each player's
// latest card with its relative points and the team's total (the bytes are
// reports::team_sheet_text).
//
// Before the paper prompt it checks, in this order, that the team file is
// there, that the printer is ready and that the file can be read, each failure
// told for 2 s. After Enter it reads each line's latest card; a line whose card
// cannot be had (the player's active score file is missing or holds no card,
// or the player is no longer on the member list) is skipped with "Cannot find
// score data file for: <first>, <last>" for 2 s, and the sheet goes on. Esc at
// the prompt prints nothing. The heading's time is the moment printing began.
#pragma once

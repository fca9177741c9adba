// Rotating Pairs, the last entry of the League pull-down: every ticked player
// in a group of the size asked for (or one off), drawn so that, week after
// week, everyone plays with everyone about equally often, nobody left out.
// The rounds kept for the record (FRLPAIRS.DAT) are what the next draw weighs.
#pragma once

// Menu handler (also in handlers/menu_handlers.h): the printer test, the tick
// list, the group size (4 or 5), the paper prompt, the report, and "Keep these
// pairings for the record?" (Yes/No, the bar on Yes). Fewer than 3 ticked
// players: "Not enough players have been selected" for 3 s, nothing printed.
void RotatingPairsCaller();

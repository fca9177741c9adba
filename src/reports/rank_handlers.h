// The points and average rankings of the League Reports menu: every player on
// file, league members marked, printed after the printer test and the paper
// prompt, with a "Now printing" notice on screen in the prompt's place.
#pragma once

// Menu handlers (also in handlers/menu_handlers.h).
void PointsList();    // PrintRankList(0): most points first
void AverageList();   // PrintRankList(1): lowest average first

// Tests the printer ("Printer fault detected... check printer", 3 s, and
// nothing else when it is not ready), shows the paper prompt, then prints the
// ranking `whichlist` (0 points, 1 average) as one printer job. A ranking of no
// players prints its headings and no rows. A printer that fails part way is
// reported with the same message; what it took stays printed.
void PrintRankList(int whichlist);

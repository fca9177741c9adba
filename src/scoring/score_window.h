// The score window of score entry: a nine-hole grid with the player's and the
// course's names, the hole numbers and pars, the nine stroke fields, and the
// points and totals worked out from what was typed.
#pragma once

#include "data/records.h"

// Inside the window: the row of each part of the grid and the column of hole h
// (0 for hole 1 ... 8 for hole 9).
constexpr int kHoleRow = 3, kParRow = 5, kScoreRow = 7, kPointsRow = 9;
constexpr int kTotalCol = 43;
constexpr int HoleCol(int h) { return 7 + 4 * h; }

// Opens the window over rows 7-18 and columns 20-68 with its title at the right
// of the top border, and draws the grid, the labels, the name of
// `player_entry` (the player's pick-list text past its three-blank mark area)
// and the course's name, both from inside column 17, the nine pars and their
// total. The stroke fields show the strokes of the last
// completed grid. Returns the handle, 0 when the window could not open.
int OpenScoreWindow(const char* player_entry, const course_rec& course);

// Reads the nine stroke fields (help category 5), each one digit or blank,
// opening with what the last completed grid held, the cursor on `first_hole`
// (0 for hole 1). 0 when completed with Enter: `strokes` holds the nine values
// (a blank hole is 0) and every later grid of the run opens with them. 1 on
// Esc: nothing is kept and `strokes` is untouched.
int ReadStrokes(int (&strokes)[9], int first_hole = 0);

// The first hole (0 for hole 1) without a stroke count from 1 to 9 (left blank
// or given 0), or -1 when every hole has one: only a finished card is offered
// for recording.
int FirstUnplayedHole(const int (&strokes)[9]);

// Writes each hole's points under its stroke field and the stroke and point
// totals at the right, each value followed by blanks enough to wipe out a
// longer one shown before.
void ShowCardPoints(const int (&hole_points)[9], int totscore, int pointtot);

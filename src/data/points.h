// The points rule and what one stored card does to its player's record. Pure:
// the score entry dialog, the score histories and the team sheet all call these
// with the points table in force, so a card is always scored the same way.
#pragma once

#include "data/records.h"

// The points table a league starts with, by par - strokes + 1: Bogey 1, Par 2,
// Birdie 4, Eagle 8, Double Eagle 16.
inline constexpr int kDefaultPointsTable[5] = {1, 2, 4, 8, 16};

// The points of one hole: entry (par - strokes + 1) of the table when that is
// 0 to 4 (Bogey, Par, Birdie, Eagle, Double Eagle), otherwise 0. A blank hole
// counts 0 strokes, so on a par 3 it earns the Double Eagle entry.
int HolePoints(const int (&points_eq)[5], int par, int strokes);

// A card's nine holes summed: strokes, par and points.
struct CardSums {
    int totscore = 0;   // sum of the strokes
    int partot = 0;     // sum of the pars
    int pointtot = 0;   // sum of the hole points
};
CardSums ScoreCard(const int (&points_eq)[5], const int (&pars)[9], const int (&strokes)[9]);

// The player's record after one more card: the running average of strokes over
// par (a first card sets it to that card's strokes minus par), one more entry,
// and, for a league card only, the points to shoot for moved by 2 towards the
// card's points once they differ by 2 or more. Returns point_diff, the card's
// points minus the points to shoot for before the card.
int UpdateMemberRecord(member_rec& player, int totscore, int partot, int pointtot,
                       bool league_card);

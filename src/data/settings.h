// The user's settings: what the set-up file holds, plus where that file lives.
// The seven stored colours live in `attrs` (ui/attributes.h); the program's
// one set of settings is `settings` (ui/settings.h).
#pragma once

#include "data/points.h"

#include <string>

struct Settings {
    // Points for a hole by par - strokes + 1: [0] Bogey, [1] Par, [2] Birdie,
    // [3] Eagle, [4] Double Eagle.
    int points_eq[5] = {kDefaultPointsTable[0], kDefaultPointsTable[1], kDefaultPointsTable[2],
                     kDefaultPointsTable[3], kDefaultPointsTable[4]};
    int num_keep_scores = 20;   // active scores kept per player
    int diag_flg = 1;           // diagnostic windows on master-file writes
    std::string datafilepath = "./";   // always ends in '/'
    std::string headerstr = "The Fairlog";   // at most 40 characters
    std::string setuppath = "FRLSETUP.DAT";  // fixed at start-up
};

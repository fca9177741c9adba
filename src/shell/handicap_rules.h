// Options, Set-up, "Handicap Rules": the league's handicap rules (on or off,
// the allowance, the scores considered, caps and reduction) saved in
// HCPRULES.DAT through the change door. Turning handicaps on the first time
// replays every stored card (with a progress window), says what it gave and
// asks before it keeps the basis (data/handicap/basis.h) with the rules, as
// one change Undo takes back. The handler, HandicapRules, is declared in
// shell/handlers.h.
#pragma once

#include <string>

#include "data/handicap/rules.h"
#include "data/handicap/turn_on.h"

// The change's description: "Handicap rules: on, allowance 95%, 20 scores,
// caps on, reduction on".
std::string HandicapRulesDescription(const handicap::Rules& rules);

// What the turn-on's window says of its replay, a line each (at most 44
// characters a line).
std::vector<std::string> TurnOnLines(const handicap::TurnOnSummary& summary);

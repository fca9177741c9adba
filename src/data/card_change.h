// What storing one card changes in a player's score files, planned for the
// change door (data/change_door.h): the line at the end of his active file or,
// when his count has passed the number of scores kept, his oldest line moved
// to the end of his archive and the active file given the lines that stay
// with the new one (the archive step, data/archive_step.h). The archive gets
// the line first, so a reader sees it in both files at worst, never in none.
#pragma once

#include <cstdint>
#include <string>

#include "data/change_door.h"

enum class CardPlanning {
    Planned,
    Unwritable,   // the active file (or, for the step, the archive) cannot be read or written
};

// Adds the card's writes (and the files' images) to `plan` for the player
// `clocknum` in the league at `places`; `line` is the score line
// (FormatScoreLine), `archive_step` whether his oldest line moves.
CardPlanning PlanCard(door::Plan& plan, const door::Places& places, std::int32_t clocknum, const std::string& line,
                      bool archive_step);

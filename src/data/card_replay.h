// A player's cards replayed in date order: what entering them one by one
// through the score entry dialog would leave behind, worked out in memory.
// Pure: the importer uses it to add cards as if they had been entered, and a
// correction of a card replays the cards after it from the record before it.
//
// Entering one card (scoring/store_card.cpp) does three things, in this order:
//   1. the card's line goes at the end of the active score file (a last line
//      without its line end gets one first);
//   2. the record takes the card (UpdateMemberRecord, data/points.h), its
//      strokes, par and points summed with the points table in force; a card
//      that counts for the league moves the points to shoot for;
//   3. once the record counts more rounds than the league keeps scores, the
//      archive step moves the active file's first line to the end of the
//      archive file (ArchiveStepBytes, data/archive_step.h): one line a card.
// ReplayCards does the same for each card in turn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

namespace replay {

// One card to be entered: its score line as the program writes it
// (FormatScoreLine, CR LF included) and whether it counts for the league.
struct Card {
    std::string line;
    bool league = true;
};

// A player as he stands at one moment: his record and his two score files'
// bytes (empty for a file that is not there).
struct PlayerState {
    member_rec record;
    std::string active;    // NNNN.DAT
    std::string archive;   // NNNNB.DAT
};

// What entering `cards` in the order given does to `start`: the record after
// the last of them and both files' bytes as the program would leave them.
// `points_eq` is the points table, `num_keep_scores` the number of scores the
// league keeps. Nothing when a card's line does not scan as a score line
// (`bad`, when given, gets its index).
std::optional<PlayerState> ReplayCards(PlayerState start, const std::vector<Card>& cards, const int (&points_eq)[5],
                                       int num_keep_scores, std::size_t* bad = nullptr);

// When a line was entered, as a key that sorts in time order:
// "YYYYMMDDHHMMSS" from its "HH:MM:SS MM-DD-YYYY". Empty when the line does
// not scan.
std::string WhenKey(std::string_view line);

// `cards` in date-and-time order; cards entered in the same second keep the
// order they are given in.
void SortByWhen(std::vector<Card>& cards);

}  // namespace replay

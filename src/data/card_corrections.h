// Correcting a player's stored cards (Roster Maint., Cards Of A Player): a
// card's strokes changed, a card deleted, a card added for a past night.
// Afterwards the player's record and both score files are what entering his
// cards, as corrected, in date order gives (data/card_replay.h, the archive
// step included), from the record his cards on file started from. Pure.
//
// That start is found, not kept: it is the player's record with what the
// cards on file gave it taken back. Rounds: those counted less the cards on
// file (0 for a player whose every round is on file). Average: the one from
// which entering the cards gives his average now, bit for bit. Points to
// shoot for: a number from which entering the cards (each for the league)
// gives his points now; when several do, the one nearest the first card's
// points, the lower of two as near, and all of them are kept: when the
// corrected cards give different records from them, which one he started
// from cannot be told from his files, and the user is asked (Cards Of A
// Player offers them).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/card_replay.h"
#include "data/records.h"

namespace corrections {

// The player's cards on file, oldest first: the archive's lines, then the
// active file's, each with its CR LF.
std::vector<std::string> card_lines(std::string_view archive, std::string_view active);

struct Start {
    member_rec record;
    bool exact = false;            // entering the cards on file from it gives his record now
    std::vector<int> candidates;   // every points to shoot for that does so, lowest first
};
// The record the cards `lines` were entered from, as above.
Start start_of(const member_rec& now, const std::vector<std::string>& lines, const int (&points_eq)[5]);

// The player once his cards are `lines` (in any order; each a score line with
// its CR LF): `start`, then the lines entered in date order, each for the
// league. Nothing when a line does not scan.
std::optional<replay::PlayerState> with_cards(const member_rec& start, std::vector<std::string> lines,
                                              const int (&points_eq)[5], int num_keep_scores);

// The records the corrected cards give from each of the start's candidate
// points to shoot for: the candidates whose results differ from the first
// one's (none: the correction does not depend on which he started from).
std::vector<int> differing_starts(const Start& start, const std::vector<std::string>& lines,
                                  const int (&points_eq)[5], int num_keep_scores);

// A card's line with other strokes: its course, rating, pars, time and date as they were.
std::optional<std::string> with_strokes(std::string_view line, const int (&strokes)[9]);

}  // namespace corrections

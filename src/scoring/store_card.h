// Storing one confirmed card: the league question, the score line, the
// player's record, the archive step and the member master file, in that order.
#pragma once

#include <cstddef>
#include <string>

#include "data/records.h"
#include "text/local_time.h"
#include "ui/league.h"
#include "data/points.h"

// Stores the card `strokes` (holes 1-9), played on `course` and summed in
// `sums`, for the player at `player` in league.members:
//   - the player's active score file is opened; when it cannot be, "Cannot
//     open data file to store data" shows for 2 s and nothing is stored;
//   - otherwise " Is This Score for League Records " is asked (Esc does
//     nothing there), the line is appended with the time and date read just
//     then, and only once the line is on disk are the player's average, count
//     and (for a league card) points to shoot for updated, all three together;
//     a line that cannot be written is cut back and reported as above;
//   - whether stored or not, the player's oldest line moves to the archive file
//     while the count exceeds settings.num_keep_scores;
//   - the player's one record is written where it stands in the member file.
// All of it goes as one record of the change log's journal when it can (one
// sync; data/change_journal.h), else step by step as above.
// Returns 1 when the card was stored, 0 when not.
//
// A card that comes from a phone (Options, Phone Cards) is stored the same
// way, with `origin`: the change log's description ("Card from a phone:
// NAME") and the time its line carries (when it was posted) in place of the
// grid's description and the clock's time.
struct CardOrigin {
    std::string description;
    text::LocalTime when;
};
int StoreCard(std::size_t player, const course_rec& course, const int (&strokes)[9],
              const CardSums& sums, const CardOrigin* origin = nullptr);

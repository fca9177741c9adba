// Storing one confirmed card: the league question, then the score line, the
// archive step and the player's record as one change.
#pragma once

#include <cstddef>
#include <string>

#include "data/records.h"
#include "text/local_time.h"
#include "ui/league.h"
#include "data/points.h"

// Stores the card `strokes` (holes 1-9), played on `course` and summed in
// `sums`, for the player at `player` in league.members:
//   - when the player's active score file cannot be written, "Cannot open
//     data file to store data" shows for 2 s and nothing is stored;
//   - otherwise " Is This Score for League Records " is asked (Esc does
//     nothing there), and the card is one change through the change door
//     (ui/commit_change.h): the line with the time and date read just then,
//     the player's oldest line moved to the archive file when his count now
//     exceeds settings.num_keep_scores, and his record (average, count and,
//     for a league card, points to shoot for) written where it stands in the
//     member file; all of it or none (a message says which file failed, and
//     why);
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

// What a score card adds for handicaps, worked out before the card is stored
// so that it goes in the card's own change (one record of the change log's
// journal, undone with the card): the card's entry appended to the player's
// handicap record, or, when the record does not yet cover his cards (his
// first card since handicaps were turned on), the whole record written with
// his earlier cards replayed and this one after them.
//
//   if (auto hcp = handicap::card_addition(places, player, course, strokes, when)) {
//       // keep hcp->image with the change's images; add hcp->write to its writes
//   }
#pragma once

#include "data/change_log.h"
#include "data/change_journal.h"
#include "data/handicap/entry.h"
#include "data/records.h"
#include "text/local_time.h"

#include <optional>
#include <string>

namespace handicap {

struct CardAddition {
    changelog::Image image;   // the player's record as it is (Absent or Grown for an append, else Whole)
    changelog::Write write;   // what the card writes to it
    Entry entry;              // the card's own entry
};

// Nothing when handicaps have never been turned on, or when the player's
// record cannot be read (the card is then worked out again from its line
// whenever it is read). `when` is the time the card's line is stamped with;
// `active` (when given) what the player's active score file holds now, so
// that a caller that has read it spares the reading.
std::optional<CardAddition> card_addition(const changelog::Places& places, const member_rec& player,
                                          const course_rec& course, const int (&strokes)[9],
                                          const text::LocalTime& when, const std::string* active = nullptr);

}  // namespace handicap

// A player's cards replayed into his handicap record: each card's entry the
// one kept with it where his record has one, else worked out now with the
// basis (the course data and rules of the day handicaps were first turned
// on), in the order the cards were played. Pure.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "data/handicap/basis.h"
#include "data/handicap/entry.h"
#include "data/handicap/index.h"
#include "data/records.h"

namespace handicap {

// A stored card as the index works on it.
Card card_of(const score_rec& rec);

// `cards` (the archive's, then the active file's, each oldest first) in the
// order they were played: sorted stably by date and time, a card standing
// twice in a row (caught in both files by an archive step) once.
std::vector<Card> in_played_order(const std::vector<score_rec>& cards);

// The entries of a record's bytes, in file order; `damaged` (when given) is
// set when a line did not read (it is passed over).
std::vector<Entry> parse_entries(std::string_view bytes, bool* damaged = nullptr);
// Their bytes, one line each.
std::string entries_bytes(std::span<const Entry> entries);

// One entry a card of `cards` (played order): the kept entry that names the
// card where `kept` has one, else the card worked out with `basis` (kind R).
std::vector<Entry> replay(std::span<const Card> cards, std::span<const Entry> kept, const Basis& basis);

}  // namespace handicap

// Turning handicaps on for the first time: the basis kept (today's course
// data and the rules), and every stored card replayed with it in the order
// played, so the user sees what it gives before the change is made. The
// replay's result is what every later reading gives (player_record.h): the
// cards stored before are worked out from their score lines and the basis,
// the same each time, and so nothing per player is written.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/handicap/basis.h"
#include "data/handicap/entry.h"
#include "data/records.h"

namespace handicap {

struct TurnOnSummary {
    std::size_t players = 0;        // players with cards
    std::size_t cards = 0;          // cards replayed
    std::size_t with_index = 0;     // players who have an index after them
    std::size_t bytes_read = 0;     // of the score files
    std::set<std::string> courses_without_data;   // courses played that have no handicap data
};

// Replays the cards of every player of `members` with `basis`, in the data
// directory `dir`. `progress(done, total)` is called before the first player
// and after every few hundred, and after the last. `each` (when given) gets
// every player's entries.
TurnOnSummary replay_league(const std::string& dir, const std::vector<member_rec>& members, const Basis& basis,
                            const std::function<void(std::size_t, std::size_t)>& progress,
                            const std::function<void(const member_rec&, const std::vector<Entry>&)>& each = {});

}  // namespace handicap

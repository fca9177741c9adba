// The Rotating Pairs draw: all the selected players put into groups so that,
// week after week, everyone plays with everyone about equally often.
//
// What a draw weighs, in this order (a later point only chooses among
// groupings equal in the earlier ones):
//   1. Past meetings: the number of times the pairs of each group have played
//      together before. No pair meets again while a grouping with fewer past
//      meetings has been found.
//   2. How recent those meetings are: a meeting k rounds ago (0 = the latest
//      round on file) weighs kRecentRounds - k, nothing from kRecentRounds on,
//      so between two groupings with as many repeats the one whose pairs last
//      met longer ago wins. A straight line rather than a decay: its weights
//      are whole numbers, so a draw is the same on every machine.
//   3. Balance by ability: the players, lowest average first, are cut into as
//      many classes as the requested group size (the class lists' rule), and
//      each pair of one class in one group counts against the grouping, so a
//      group takes one player from each class where it can, as the foursomes do.
//   4. Places: each player's places in the rounds on file, first off counting
//      ahead of the field and last behind it, weighted for recency as the
//      meetings are, added up. Groupings whose groups differ more in their
//      players' totals are preferred, and the groups go off in order of their
//      totals, the least first: whoever has gone off first lately goes later,
//      so nobody always goes first or last.
//
// The search: a greedy start (players taken in a random order, each into the
// group where it costs least), then late-acceptance hill climbing over swaps of
// two players in different groups, each swap's cost worked out from the
// meetings matrix in a few steps; several restarts, the best grouping kept.
// The search ends early once nobody meets again, the balance cannot be bettered
// and no places are on file.
// The random numbers come from a std::mt19937_64 seeded from the date and the
// sorted clock numbers, so a reprint on the same day for the same players
// gives the same draw; they are cut to a range by remainder rather than by the
// standard distributions, whose results differ between libraries. The result is a pure function of the inputs as long as
// the iteration budget ends the search; the time limit, for the program, may
// end it sooner.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "data/rotation/history_file.h"

namespace rotation {

struct Player {
    std::int32_t clock = 0;
    float avg = 0.0f;
};

// Meetings this many rounds ago or more count, but not as recent.
inline constexpr int kRecentRounds = 32;

struct DrawOptions {
    int group_size = 4;                  // 4 or 5 (see group_sizes)
    long long iterations = 400000;       // swaps tried, over all restarts
    int restarts = 8;
    // Zero: no limit. The program's draw uses kProgramTimeLimit.
    std::chrono::milliseconds time_limit{0};
};

inline constexpr std::chrono::milliseconds kProgramTimeLimit{300};

struct Draw {
    // Indices into the players given, the first group off first, each group
    // lowest average first.
    std::vector<std::vector<int>> groups;
    // For each group, how many of its pairs have played together before.
    std::vector<int> met_before;
    // Over the whole draw: past meetings of its pairs (a pair that met twice
    // counts 2), and pairs of one class in one group.
    long long repeats = 0;
    long long same_class_pairs = 0;
    long long iterations_run = 0;   // swaps tried before the search ended
};

// The seed of the draw for `date` ("MM-DD-YYYY") and these players, whatever
// their order.
std::uint64_t draw_seed(const std::string& date, const std::vector<Player>& players);

// The groups of `players` for the round of `date` ("MM-DD-YYYY"), weighed
// against `history` (oldest round first). Rounds of that same date in the
// history are passed over, so a reprint after the round was kept draws the
// same groups; clock numbers not among the players are ignored. No groups for
// no players.
Draw draw_round(const std::vector<Player>& players, const std::vector<Round>& history,
                const std::string& date, const DrawOptions& options = {});

// The draw as the round kept for the record.
Round round_of(const Draw& draw, const std::vector<Player>& players, const std::string& date);

}  // namespace rotation

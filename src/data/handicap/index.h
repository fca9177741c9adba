// The handicap index (league, nine holes), worked card by card in the form of
// the World Handicap System's rules, for nine-hole scores:
//   - each hole's score counts at most net double bogey: par + 2 + the strokes
//     the player's course handicap gives him there (par + 5 before he has an
//     index); a hole not played (no strokes entered) counts net par, and a card
//     with fewer than 7 holes played is not acceptable for handicaps;
//   - the score differential is (113 / slope) x (adjusted gross - rating);
//   - the index comes from the most recent differentials (the scores
//     considered, 20 by default) by the table of the rules (counted_for), each
//     lessened by the exceptional-score reductions that reached it;
//   - once 20 scores are on record, a rise of more than 3.0 above the lowest
//     index of the last 365 days is halved (soft cap) and no index is more than
//     5.0 above it (hard cap); no index is above 54.0;
//   - a differential 7.0 to 9.9 below the index it was played off takes 1.0 off
//     the last 20 differentials, one 10.0 or more below it 2.0.
// Everything in tenths or whole strokes (data/handicap/numbers.h).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/handicap/course_data.h"
#include "data/handicap/entry.h"
#include "data/handicap/rules.h"

namespace handicap {

inline constexpr int kMaxIndex10 = 540;
inline constexpr int kMinHolesPlayed = 7;
inline constexpr int kCapsAfterScores = 20;
inline constexpr int kReductionWindow = 20;
inline constexpr long kLowIndexDays = 365;

// ---- the course ------------------------------------------------------------------
// A nine's course handicap: index x slope / 113 + (rating - par), rounded.
int course_handicap(int index10, int slope, int rating10, int par);
// The playing handicap: the course handicap x the allowance (percent), rounded.
int playing_handicap(int course_hcp, int allowance);
// The strokes a course handicap gives on each of holes 1-9 by their stroke
// indexes: one a hole in index order, a second round past 9; a plus handicap
// (below zero) gives strokes back from the highest index down (negative).
std::array<int, 9> strokes_received(int course_hcp, const std::array<int, 9>& index);
// Net double bogey of each hole: par + 2 + strokes received; par + 5 without
// a course handicap.
std::array<int, 9> hole_maximums(const std::array<int, 9>& pars, const std::optional<int>& course_hcp,
                                 const std::array<int, 9>& index);

// ---- the card --------------------------------------------------------------------
// The score differential in tenths: (113 / slope) x (adjusted - rating).
int differential10(int adjusted, int rating10, int slope);

// ---- the index -------------------------------------------------------------------
// How many of the lowest differentials the index averages, and what it adds
// (tenths), by how many scores it considers: 3 scores the lowest 1 less 2.0,
// 4 the lowest 1 less 1.0, 5 the lowest 1, 6 the lowest 2 less 1.0, 7-8 the
// lowest 2, 9-11 3, 12-14 4, 15-16 5, 17-18 6, 19 7, 20 8. Nothing below 3.
struct Counted {
    int lowest = 0;
    int adjustment10 = 0;
};
std::optional<Counted> counted_for(int scores);

// A card as the index works on it.
struct Card {
    std::string date, time, course;
    std::array<int, 9> strokes{};
    std::array<int, 9> pars{};
    int rating10 = 0;
};

// Why an index came out as it did: the record's explanation of each change.
struct Considered {
    std::size_t at = 0;      // the entry's place in the player's entries
    int diff10 = 0;
    int adjusted10 = 0;      // less the exceptional-score reductions that reached it
    bool used = false;       // among the lowest the index averages
};
struct Why {
    std::vector<Considered> considered;   // the differentials considered, oldest first
    Counted counted;
    int average10 = 0;        // the used ones' average, rounded
    int calculated10 = 0;     // the average plus the table's adjustment
    std::optional<int> low10; // the lowest index of the last 365 days, when the caps applied
    int soft10 = 0;           // taken off by the soft cap
    int hard10 = 0;           // taken off by the hard cap
    int limit10 = 0;          // taken off by the maximum of 54.0
};

// The entry of `card` played on a course with `data`, after `before` (the
// player's entries in order, or at least their last tail_for() of them; the
// places in Why count from before's start), under `rules`.
Entry next_entry(std::span<const Entry> before, const Card& card, const CourseData& data, const Rules& rules,
                 Why* why = nullptr);
// The index after `entry` following `before`, worked again from the entry's
// differential, reduction and rules, and why. Nothing for fewer than 3 scores.
std::optional<int> index_after(std::span<const Entry> before, const Entry& entry, Why* why = nullptr);
// How many of the last of `entries` next_entry needs for a card played on the
// day `day` (day_number): every entry of the 365 days before it, the last 19
// acceptable ones and the last one.
std::size_t tail_for(std::span<const Entry> entries, long day);

}  // namespace handicap

// The pairing history: every Rotating Pairs round kept for the record, one
// line per group, as the file holds it and as the draw reads it back.
//
//   12-25-2026 3 101 57 230 14\r\n
//
// The date of the round (MM-DD-YYYY, as the score files write it), the group's
// number in the order the groups go off (1 first), then the clock numbers of
// its players, separated by single blanks. A round is a run of lines with the
// same date; the file holds the rounds oldest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/local_time.h"

namespace rotation {

struct Round {
    std::string date;                              // "MM-DD-YYYY"
    std::vector<std::vector<std::int32_t>> groups; // first off first; clock numbers
};

// At most this much of the end of the file is read, and at most this many
// rounds (the latest) are kept: a league's file of years of rounds stays a
// fast read, and a damaged file of any size costs no more than this.
inline constexpr std::size_t kMaxHistoryBytes = 16u << 20;
inline constexpr std::size_t kMaxHistoryRounds = 2000;

// "MM-DD-YYYY" of a day.
std::string history_date(const text::LocalTime& day);

// The lines of one round, each ending in CR LF. Groups without players are
// not written (their numbers are still counted).
std::string format_round(const Round& round);

struct History {
    std::vector<Round> rounds;   // oldest first
    int damaged_lines = 0;       // lines skipped because they do not read as a group
};

// Reads a whole file leniently: a line that is not a date, a group number and
// at least one clock number, all well formed, is skipped and counted; so is a
// last line without its line end (a write cut short). LF alone ends a line
// too. Only the last kMaxHistoryBytes (from the first line start within them)
// and the last kMaxHistoryRounds rounds are kept.
History parse_history(std::string_view bytes);

// The rounds of the history file at `path`: only its last kMaxHistoryBytes are
// read, then parse_history. None when there is no such file or it cannot be read.
History read_history_file(const std::string& path);

// The file with `round` recorded: the lines of any round of the same date are
// removed and the new lines put where the first of them stood, or at the end
// when that day has none. Every other line stays byte for byte, damaged ones
// too, except a last line without its line end, which is dropped.
std::string record_round(std::string_view old_bytes, const Round& round);

// The file with the player `from` named `to` in every group he played in (his
// I.D. changed). Every other byte stays as it was.
std::string renumber_player(std::string_view bytes, std::int32_t from, std::int32_t to);

}  // namespace rotation

// A player's handicap record as the league's files hold it now: his
// "<clock>.HCP" when it covers his latest card, else his cards (archive, then
// active file) replayed with the entries it keeps and the basis. Reading only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/handicap/basis.h"
#include "data/handicap/entry.h"
#include "data/handicap/index.h"
#include "data/records.h"

namespace handicap {

// The cards of a player's two score files, archive first, each oldest first
// (a file that is missing or cannot be read holds none; reading stops at a
// line that does not scan). `bytes_read` (when given) adds the bytes read.
std::vector<score_rec> read_cards(const std::string& dir, std::int32_t clocknum, std::size_t* bytes_read = nullptr);

// The player's latest card (the active file's last, else the archive's), if
// any. `active` (when given) is what his active file holds now, already read.
std::optional<score_rec> latest_card(const std::string& dir, std::int32_t clocknum,
                                     const std::string* active = nullptr);

// Whether the record's last entry names `card` (or, with no card, the record is empty).
bool covers(const std::vector<Entry>& entries, const std::optional<score_rec>& card);

// His entries, one a card in played order. With handicaps never turned on
// (`basis` empty) only what his record keeps.
std::vector<Entry> read_player_entries(const std::string& dir, std::int32_t clocknum,
                                       const std::optional<Basis>& basis);

// Everything the league's handicaps are read from, once.
struct LeagueHandicaps {
    Rules rules;
    std::optional<Basis> basis;          // none: never turned on
    std::vector<CourseData> courses;     // HCPCOURS.DAT
};
LeagueHandicaps read_league_handicaps(const std::string& dir);

// The course data a course is worked with today: its entry, else slope 113
// and indexes 1-9 in hole order (`given` false).
struct CourseTerms {
    CourseData data;
    bool given = false;
};
CourseTerms course_terms(const std::vector<CourseData>& courses, std::string_view name);

}  // namespace handicap

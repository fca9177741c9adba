// The bytes of the score histories, printed by the MemberHistory and
// PerCourseHistory handlers (HistoryReport's sections). The handler reads the
// player's score files into records and prints one section per file: the
// archive file's (with All) first, then the active file's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/score_file.h"

namespace reports {

// Section titles: the archive file's and the active file's scores.
inline constexpr const char* kOldScoresTitle = " - Old Scores for ";
inline constexpr const char* kLatestScoresTitle = " - Latest Scores for ";

// The cards of one score file, line by line in file order: a line that scans
// as a card is kept; a damaged or blank line is skipped and the lines after it
// are still read.
std::vector<score_rec> history_cards(ScoreReader& in);

// Whether a stored card's course name names the chosen course, letter case ignored.
bool same_course(std::string_view stored, std::string_view chosen);

// One card's block: course name in 32 columns, rating, date and time; the pars,
// strokes and points rows with their totals; an empty line. Points are worked
// out with `points_eq` as it stands now.
std::string history_block_text(const score_rec& card, const int (&points_eq)[5]);

// One section: the heading (header, title, "last, first"), the blocks of the
// cards in file order (only those on `only_course` when given), a form feed
// after every 11th block of a page, and a closing form feed.
std::string history_section_text(const std::string& header, const char* title,
                                 const member_rec& player, const std::vector<score_rec>& cards,
                                 const int (&points_eq)[5],
                                 const std::optional<std::string>& only_course = std::nullopt);

}  // namespace reports

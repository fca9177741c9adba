// The score histories of the Roster menu: every stored card of one player, or
// only those on one course, printed block by block with the points worked out
// with the points table in force. The player list comes back after each
// history, so several can be printed in one visit.
#pragma once

// Which history HistoryReport prints (its `whichreport`).
inline constexpr int kAllCourses = 0;
inline constexpr int kOneCourse = 1;

// Menu handlers (also in handlers/menu_handlers.h): HistoryReport with 0 and 1.
void MemberHistory();
void PerCourseHistory();

// The whole dialog: no players, no courses or the printer not ready end it
// with their message (2 s); then the player list (and for one course the course
// list) until Esc. A player without an active score file ends it with "No Score
// data found for selected member". A player with an archive file is asked
// "Which Data": All prints the old scores' section first, then the latest;
// Recent only the latest; Esc goes back to the player list. An archive file
// that cannot be read is told and the latest scores still print; an active file
// that cannot be read is told and the player list comes back. Lines of a score
// file that do not scan are passed over.
void HistoryReport(int whichreport);

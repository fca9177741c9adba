// The team file FRLTEAMS.DAT: one CR LF line per player on a team, "team last
// first clock", in team order and within a team in member list order. Written
// by the DefineTeam handler, read back by DefineTeam and by the team sheet
// (TeamScores). Players are matched by clock number; the names serve the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

namespace teams {

// The most of a team file that is read: a line a player, tens of bytes each,
// for more players than any league has. A larger file is not a team file.
inline constexpr std::size_t kMaxTeamFileBytes = std::size_t{16} << 20;
inline constexpr const char* kTooLargeMessage = "FRLTEAMS.DAT is larger than 16 MB - not a team file";


// One line as read back. A name may hold blanks: the team number is the first
// field, the clock number the last, and the names are what lies between.
struct TeamLine {
    int teamnum = 0;          // 1 .. 32767
    std::string last_name;    // the names as written, split at their last blank
    std::string first_name;
    std::int32_t clocknum = 0;
};

// "team last first clock" and CR LF, with single blanks, as DefineTeam writes it.
std::string team_line_text(int teamnum, const member_rec& player);

// The whole file for teams 1 .. teamnum, taken from each player's other_info:
// team 1 first, within a team in member list order. Players on no team, or on a
// team above teamnum, write no line.
std::string team_file_text(const std::vector<member_rec>& members, int teamnum);

// One line (its line end may be there or not); nothing when it does not hold a
// team number 1 .. 32767, at least one name and a clock number.
std::optional<TeamLine> parse_team_line(std::string_view line);

// Every line of the file that parses, in file order; damaged or empty lines are
// skipped and the lines after them still read.
std::vector<TeamLine> read_team_file(std::string_view text);

// The team number of the last line, 0 when there are none: new teams number on
// from it.
int last_team_number(const std::vector<TeamLine>& lines);

// Gives every player named by a line's clock number that line's team (other_info);
// lines whose clock number belongs to no player change nothing.
void mark_teams(std::vector<member_rec>& members, const std::vector<TeamLine>& lines);

}  // namespace teams

// The bytes of the team score sheet, printed by the TeamScores handler. The
// handler reads the team file, and for each line the last line of the player's
// active score file, then sends this text; it shows "Cannot find score data
// file for: ..." for the lines whose score file it could not open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/clock_index.h"
#include "data/records.h"
#include "data/score_file.h"
#include "text/local_time.h"
#include "data/team_file.h"

namespace reports {

// One team file line with what the handler found for it.
struct TeamCard {
    teams::TeamLine line;
    // The player's latest card: empty when the score file could not be opened,
    // holds no line, or its last line does not scan.
    std::optional<score_rec> latest;
};

// The latest card of an active score file: its last line that is not blank,
// scanned; empty when the file holds no line or that line does not scan.
std::optional<score_rec> latest_card(ScoreReader& in);

// The player with this clock number (the first such), or nullptr.
const member_rec* find_player(const League& league, std::int32_t clocknum);

// Whether a card prints on the sheet: it has a latest score and its player is
// still on the member list (a player deleted after the teams were built has no
// points to shoot for to measure against; his line prints nothing).
bool team_card_prints(const League& league, const TeamCard& card);
// The same, with the players looked up in an index of the member list.
bool team_card_prints(const ClockIndex& players, const TeamCard& card);

// Heading (header, 12-hour time, date, an empty line); for each team with a
// printed card its banner, then each printed card's block with the relative
// points (card points minus the player's points to shoot for now), then the
// team's total and two empty lines; a form feed once a page counts more than 53
// lines, and a closing form feed. Names print as the member list holds them.
std::string team_sheet_text(const League& league, const std::vector<TeamCard>& cards,
                            const int (&points_eq)[5], const std::string& header,
                            const text::LocalTime& now);
// The same, with the players looked up in `players`, an index of league.members.
std::string team_sheet_text(const League& league, const ClockIndex& players,
                            const std::vector<TeamCard>& cards, const int (&points_eq)[5],
                            const std::string& header, const text::LocalTime& now);

}  // namespace reports

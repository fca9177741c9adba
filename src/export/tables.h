// The six tables fairlog-export writes, each a function from the league's
// records to the CSV bytes (header row first, then one row per record), and
// the one step that reads what a table needs and builds it. Names and course
// names go out as UTF-8 (the files hold them in code page 437).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "data/strict_league.h"
#include "data/handicap/entry.h"
#include "data/team_file.h"

namespace exporter {

// The league as the strict readers give it.
using strict::LeagueSource;
using strict::Problem;
using strict::StoredCard;

enum class TableKind { Members, Courses, Scores, Teams, Ranking, Handicaps, Schedule, Results, Skins };  // the last three: export/season_tables.h

// The table a command-line word names ("members", ...); nothing for others.
std::optional<TableKind> TableNamed(std::string_view name);

// Player #, First Name, Last Name, League Member (yes/no), Average (two
// decimals), Points To Shoot For, Rounds Counted: member-list order.
std::string MembersCsv(const std::vector<member_rec>& members);

// Course, Rating (one decimal), Par 1 .. Par 9, Par Total: course-list order.
std::string CoursesCsv(const std::vector<course_rec>& courses);

// Player #, First Name, Last Name, Course, Rating, Date (YYYY-MM-DD), Time,
// Hole 1 .. Hole 9 (strokes), Par 1 .. Par 9, Total Strokes, Par Total,
// Points (with `points_eq`), Archived (yes/no): in the order of `cards`.
std::string ScoresCsv(const std::vector<StoredCard>& cards, const int (&points_eq)[5]);

// Team, Player #, First Name, Last Name: team-file order. The names are the
// member list's for a player on it (a team line cannot tell a two-word last
// name from a first name), else the line's own.
std::string TeamsCsv(const std::vector<teams::TeamLine>& lines, const std::vector<member_rec>& members);

// The points ranking: Name ("last, first"), Player #, Points, Avg (signed,
// two decimals), League Member (yes/no); most points first, players with
// equal points in member-list order.
std::string RankingCsv(const std::vector<member_rec>& members);

// One player's handicap record (export/handicap_table.cpp).
struct PlayerHandicaps {
    const member_rec* player = nullptr;
    std::vector<handicap::Entry> entries;   // one a card, in played order
};
// Player #, First Name, Last Name, Card, Date, Time, Course, Worked Out (at
// the card / at turn-on), Strokes, Holes Played, Slope, Rating, Par, Course
// Handicap, Playing Handicap, Net, Adjusted Gross, Differential, Reduction,
// Scores On Record, Handicap Index (league, nine holes) after the card, Used
// Now (yes/no): every card of every player in member-list order, oldest first.
std::string HandicapsCsv(const std::vector<PlayerHandicaps>& players);
// The players' records as the league's files hold them (none while handicaps
// are off).
std::vector<PlayerHandicaps> ReadHandicaps(const std::string& datadir, const std::vector<member_rec>& members);

// Reads the files `kind` needs from `source.datadir` and builds its table.
// A Problem leaves `csv` empty.
std::optional<Problem> BuildTable(TableKind kind, const LeagueSource& source, std::string& csv);

// The same written as it is made, in pieces of a few hundred kilobytes,
// each handed to `put` (false from it stops the table: `put_failed` set):
// the league is read once, a player's cards at a time, so memory stays flat
// however large the league.
using Put = std::function<bool(std::string_view)>;
std::optional<Problem> WriteTable(TableKind kind, const LeagueSource& source, const Put& put, bool& put_failed);

}  // namespace exporter

// The league nights' tables fairlog-export writes: the season's schedule,
// the nights' match results player by player, and the nights' skins. Each is
// built from the strict reading of the league's files and the season's own
// (data/season/season_store.h); a damaged one stops the export.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/season/season_store.h"
#include "data/strict_league.h"

namespace exporter {

// Week, Date (YYYY-MM-DD), Night (play, rained out, cancelled), Team,
// Opponent: a row a match (the lower team number first), a row for the team
// with the bye (Opponent "bye"), a row for a rain-out date (no teams).
std::string ScheduleCsv(const season::SeasonData& season);

// A row per team player per match of every night played: Week, Date, Team,
// Opponent, Player #, First Name, Last Name, Played (card, no card, absent,
// substitute, substitute without card), Substitute #, Points, Points To
// Shoot For, Relative Points, Team Total, Result (won, tied, lost).
std::string ResultsCsv(const season::NightContext& context, const std::vector<member_rec>& members);

// A row per hole of every night played, on the course most of its cards
// were played on: Week, Date, Course, Hole, Par, Low, At Low, Skins, Player #,
// Name, Carried; and a row per player sharing a split after the ninth (Hole
// "split", Skins his share).
std::string SkinsCsv(const season::NightContext& context, const std::vector<course_rec>& courses);

enum class SeasonTable { Schedule, Results, Skins };
// Reads what the table needs from `source.datadir` and builds it.
std::optional<strict::Problem> BuildSeasonTable(SeasonTable table, const strict::LeagueSource& source,
                                                const std::vector<member_rec>& members, std::string& csv);

}  // namespace exporter

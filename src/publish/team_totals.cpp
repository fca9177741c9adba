#include "publish/team_totals.h"

#include "data/points.h"

namespace publish {

long long CardPoints(const score_rec& card, const int (&points_eq)[5]) {
    long long points = 0;
    for (int hole = 0; hole < 9; ++hole) points += HolePoints(points_eq, card.r_par[hole], card.r_score[hole]);
    return points;
}

std::vector<TeamTotal> TeamTotals(const std::vector<teams::TeamLine>& lines, const std::vector<member_rec>& members,
                                  const std::unordered_map<std::int32_t, long long>& latest) {
    // The first player of a number, as the sheet looks players up.
    std::unordered_map<std::int32_t, const member_rec*> players;
    for (const member_rec& m : members) players.emplace(m.clocknum, &m);

    std::vector<TeamTotal> teams;
    for (const teams::TeamLine& line : lines) {
        if (teams.empty() || teams.back().teamnum != line.teamnum) teams.push_back(TeamTotal{line.teamnum, {}, false, 0});
        TeamTotal& team = teams.back();
        TeamEntry entry{line, nullptr, std::nullopt, std::nullopt};
        if (const auto found = players.find(line.clocknum); found != players.end()) {
            entry.player = found->second;
            // A deleted player's number is not looked up: whatever card may
            // carry it is not that player's.
            if (const auto card = latest.find(line.clocknum); card != latest.end()) {
                entry.card_points = card->second;
                entry.relative = *entry.card_points - entry.player->points;
                team.counted = true;
                team.total += *entry.relative;
            }
        }
        team.entries.push_back(std::move(entry));
    }
    return teams;
}

}  // namespace publish

#include "data/reports/team_sheet.h"

#include <unordered_map>

#include "text/clock_text.h"
#include "data/score_line.h"
#include "text/print_text.h"
#include "data/reports/card_points.h"
#include "data/reports/player_text.h"

namespace reports {

std::optional<score_rec> latest_card(ScoreReader& in) {
    std::string line;
    score_rec card;
    if (!in.last_line(line) || !ReadScoreRec(line, card)) return std::nullopt;
    return card;
}

const member_rec* find_player(const League& league, std::int32_t clocknum) {
    for (const member_rec& m : league.members)
        if (m.clocknum == clocknum) return &m;
    return nullptr;
}

bool team_card_prints(const League& league, const TeamCard& card) {
    return card.latest.has_value() && find_player(league, card.line.clocknum) != nullptr;
}

namespace {

void print_total(PrintText& out, int team, long long teampoints, PageLines& page) {
    out.lprintf("Total Points for team #%d = %+-lld\n\n\n", team, teampoints);
    page.add(1);
}

}  // namespace

std::string team_sheet_text(const League& league, const std::vector<TeamCard>& cards,
                            const int (&points_eq)[5], const std::string& header,
                            const text::LocalTime& now) {
    PrintText out;
    out.lprintf("              %s%s", header.c_str(), " - Team Scores Report\n");
    out.lprintf("                         %s  %s\n\n", format_time(2, now).c_str(),
                format_date(now).c_str());
    // Clock number to player, first one kept, so a league-sized team file is
    // one look-up per line.
    std::unordered_map<std::int32_t, const member_rec*> players;
    for (const member_rec& m : league.members) players.emplace(m.clocknum, &m);
    PageLines page(out);
    int oldteamnum = 0;
    long long teampoints = 0;
    for (const TeamCard& card : cards) {
        const auto found = players.find(card.line.clocknum);
        if (found == players.end() || !card.latest) continue;
        const member_rec* player = found->second;
        const score_rec& s = *card.latest;
        const int team = card.line.teamnum;
        if (team != oldteamnum) {
            // A team whose cards all fail to print never gets a banner; the
            // previous team's total waits for the next printed team. It goes
            // before the page ends, on the page of the team's last player.
            if (oldteamnum != 0) print_total(out, oldteamnum, teampoints, page);
            oldteamnum = team;
            page.break_if_full();
            teampoints = 0;
            out.lprintf("    ************ Scores for Team #%d ***********\n", team);
            page.add(4);
        } else {
            // The page a block filled ends only once it is known that the
            // team goes on: a last block's page still takes the team's total.
            page.break_if_full();
        }
        const CardTotals t = card_totals(s, points_eq);
        const long long relpoints = t.pointtot - player->points;
        teampoints += relpoints;
        const std::string last(field_text(player->last_name));
        const std::string first(field_text(player->first_name));
        const int* p = s.r_par;
        const int* k = s.r_score;
        const int* h = t.hole_points;
        out.lprintf("Team #%d - %s %s \n%s -- %s %s\n", team, first.c_str(), last.c_str(),
                    s.course_name.c_str(), s.play_date.c_str(), s.play_time.c_str());
        out.lprintf("%s %d %d %d %d %d %d %d %d %d = %lld\n", "Par   ", p[0], p[1], p[2], p[3], p[4],
                    p[5], p[6], p[7], p[8], t.partot);
        out.lprintf("%s %d %d %d %d %d %d %d %d %d = %lld\n", "Score ", k[0], k[1], k[2], k[3], k[4],
                    k[5], k[6], k[7], k[8], t.totscore);
        out.lprintf("%s %d %d %d %d %d %d %d %d %d = %lld    Relative points = %+-lld\n\n", "Points",
                    h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8], t.pointtot, relpoints);
        page.add(6);
    }
    if (oldteamnum != 0) {
        print_total(out, oldteamnum, teampoints, page);
        page.break_if_full();
    }
    out.formfeed();
    return out.bytes();
}

}  // namespace reports

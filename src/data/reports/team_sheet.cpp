#include "data/reports/team_sheet.h"

#include <unordered_map>

#include "text/clock_text.h"
#include "data/score_line.h"
#include "text/print_text.h"
#include "data/reports/card_points.h"
#include "data/reports/player_text.h"
#include "text/text_fields.h"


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

bool team_card_prints(const ClockIndex& players, const TeamCard& card) {
    return card.latest.has_value() && players.find(card.line.clocknum) != nullptr;
}

namespace {

void print_total(PrintText& out, int team, long long teampoints, PageLines& page) {
    // "Total Points for team #%d = %+-lld\n\n\n"
    std::string& line = out.begin_piece();
    line += "Total Points for team #";
    text::append_int(line, team);
    line += " = ";
    text::append_int(line, teampoints, {.left = true, .plus = true});
    line += "\n\n\n";
    out.end_piece();
    page.add(1);
}

// The text of a string as "%s" prints it: up to its first NUL.
std::string_view c_text(const std::string& s) { return std::string_view(s.c_str()); }

}  // namespace

std::string team_sheet_text(const League& league, const std::vector<TeamCard>& cards,
                            const int (&points_eq)[5], const std::string& header,
                            const text::LocalTime& now) {
    return team_sheet_text(league, ClockIndex(league.members), cards, points_eq, header, now);
}

std::string team_sheet_text(const League&, const ClockIndex& players,
                            const std::vector<TeamCard>& cards, const int (&points_eq)[5],
                            const std::string& header, const text::LocalTime& now) {
    PrintText out;
    out.lprintf("              %s%s", header.c_str(), " - Team Scores Report\n");
    out.lprintf("                         %s  %s\n\n", format_time(2, now).c_str(),
                format_date(now).c_str());
    PageLines page(out);
    int oldteamnum = 0;
    long long teampoints = 0;
    for (const TeamCard& card : cards) {
        const member_rec* player = players.find(card.line.clocknum);
        if (player == nullptr || !card.latest) continue;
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
            std::string& banner = out.begin_piece();
            banner += "    ************ Scores for Team #";
            text::append_int(banner, team);
            banner += " ***********\n";
            out.end_piece();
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
        // "Team #%d - %s %s \n%s -- %s %s\n": one piece, cut at 255 as a whole.
        std::string& title = out.begin_piece();
        title += "Team #";
        text::append_int(title, team);
        title += " - ";
        title += first;
        title += ' ';
        title += last;
        title += " \n";
        title += c_text(s.course_name);
        title += " -- ";
        title += c_text(s.play_date);
        title += ' ';
        title += c_text(s.play_time);
        title += '\n';
        out.end_piece();
        const auto line = [&out](const char* label, const int* holes, long long total) -> std::string& {
            std::string& piece = out.begin_piece();
            append_hole_line(piece, label, holes, total);
            return piece;
        };
        line("Par   ", p, t.partot) += '\n';
        out.end_piece();
        line("Score ", k, t.totscore) += '\n';
        out.end_piece();
        std::string& points = line("Points", h, t.pointtot);
        points += "    Relative points = ";
        text::append_int(points, relpoints, {.left = true, .plus = true});
        points += "\n\n";
        out.end_piece();
        page.add(6);
    }
    if (oldteamnum != 0) {
        print_total(out, oldteamnum, teampoints, page);
        page.break_if_full();
    }
    out.formfeed();
    return out.release();
}

}  // namespace reports

#include "data/season/night_results.h"

#include <algorithm>

#include "data/reports/card_points.h"

namespace season {

const score_rec* card_on(const PlayerCards& cards, const Date& date) {
    for (std::size_t i = cards.dates.size(); i-- > 0;)
        if (cards.dates[i] == date) return &cards.cards[i];
    return nullptr;
}

int shoot_on(const NightContext& context, const member_rec& player, const Date& date) {
    if (const auto kept = context.season.kept.find(date, player.clocknum)) return *kept;
    return player.points;
}

namespace {

long long card_points(const NightContext& context, const score_rec& card) {
    return reports::card_totals(card, context.points_eq).pointtot;
}

const PlayerCards* cards_of(const NightContext& context, std::int32_t clocknum) {
    const auto it = context.cards.find(clocknum);
    return it == context.cards.end() ? nullptr : &it->second;
}

// A whole number of points from a sum over a count: rounded to the nearest,
// halves away from zero.
long long rounded(long long sum, long long count) {
    if (count <= 0) return 0;
    return sum >= 0 ? (2 * sum + count) / (2 * count) : -((-2 * sum + count) / (2 * count));
}

const Absence* absence_of(const NightContext& context, const Date& date, std::int32_t clocknum) {
    for (const Absence& a : context.season.absences)
        if (a.date == date && a.absent == clocknum) return &a;
    return nullptr;
}

}  // namespace

long long absent_value(const NightContext& context, const member_rec* player, const Date& date) {
    const NightSettings& s = context.season.settings;
    switch (s.absent) {
    case AbsentRule::Zero: return 0;
    case AbsentRule::Fixed: return s.fixed;
    case AbsentRule::Average: break;
    }
    if (player == nullptr) return 0;
    const PlayerCards* cards = cards_of(context, player->clocknum);
    if (cards == nullptr) return 0;
    // His last cards before the night, newest first.
    long long sum = 0, count = 0;
    for (std::size_t i = cards->cards.size(); i-- > 0 && count < s.average_cards;) {
        if (!(cards->dates[i] < date) || !valid(cards->dates[i])) continue;
        sum += card_points(context, cards->cards[i]) - shoot_on(context, *player, cards->dates[i]);
        ++count;
    }
    return rounded(sum, count);
}

namespace {

TeamEntry entry_for(const NightContext& context, const Date& date, std::int32_t clocknum) {
    TeamEntry e;
    e.clocknum = clocknum;
    e.player = context.players.find(clocknum);
    const auto measure = [&](const member_rec* who, std::int32_t clock, EntryKind with, EntryKind without) {
        const PlayerCards* cards = who ? cards_of(context, clock) : nullptr;
        e.card = cards ? card_on(*cards, date) : nullptr;
        if (e.card) {
            e.kind = with;
            e.points = card_points(context, *e.card);
            e.shoot = shoot_on(context, *who, date);
            e.relative = e.points - e.shoot;
        } else {
            e.kind = without;
            e.relative = absent_value(context, e.player, date);
        }
    };
    if (const Absence* a = absence_of(context, date, clocknum)) {
        if (a->sub == 0) {
            e.kind = EntryKind::Absent;
            e.relative = absent_value(context, e.player, date);
        } else {
            e.sub = a->sub;
            e.sub_player = context.players.find(a->sub);
            measure(e.sub_player, a->sub, EntryKind::Sub, EntryKind::SubNoCard);
        }
        return e;
    }
    measure(e.player, clocknum, EntryKind::Card, EntryKind::NoCard);
    return e;
}

TeamScore team_score(const NightContext& context, const Date& date, int team) {
    TeamScore score;
    score.team = team;
    for (const teams::TeamLine& line : context.team_lines) {
        if (line.teamnum != team) continue;
        score.entries.push_back(entry_for(context, date, line.clocknum));
        score.total += score.entries.back().relative;
    }
    return score;
}

}  // namespace

NightResult work_out_night(const NightContext& context, const Night& night) {
    NightResult result;
    result.night = &night;
    if (night.state != NightState::Play) return result;
    for (const Pairing& m : night.matches) {
        MatchResult match;
        match.sides[0] = team_score(context, night.date, m.first);
        match.sides[1] = team_score(context, night.date, m.second);
        const long long a = match.sides[0].total, b = match.sides[1].total;
        match.winner = a > b ? m.first : b > a ? m.second : 0;
        for (const TeamScore& side : match.sides)
            for (const TeamEntry& e : side.entries)
                if (e.card) result.played = true;
        result.matches.push_back(std::move(match));
    }
    return result;
}

std::vector<NightResult> work_out_through(const NightContext& context, const Date& through) {
    std::vector<NightResult> out;
    for (const Night& night : context.season.schedule.nights)
        if (!(through < night.date)) out.push_back(work_out_night(context, night));
    return out;
}

const NightResult* last_played(const std::vector<NightResult>& nights) {
    for (auto it = nights.rbegin(); it != nights.rend(); ++it)
        if (it->played) return &*it;
    return nullptr;
}

std::vector<Standing> standings(const std::vector<NightResult>& nights, const Schedule& schedule,
                                const NightSettings& settings) {
    std::vector<Standing> table;
    const auto row = [&](int team) -> Standing& {
        for (Standing& s : table)
            if (s.team == team) return s;
        table.push_back(Standing{});
        table.back().team = team;
        return table.back();
    };
    for (int team : schedule.teams) row(team);
    for (const NightResult& night : nights) {
        if (!night.played) continue;
        for (const MatchResult& m : night.matches) {
            for (const TeamScore& side : m.sides) {
                Standing& s = row(side.team);
                ++s.played;
                s.relative += side.total;
                if (m.winner == 0) {
                    ++s.tied;
                    s.match_points += settings.tie;
                } else if (m.winner == side.team) {
                    ++s.won;
                    s.match_points += settings.win;
                } else {
                    ++s.lost;
                }
            }
        }
    }
    std::stable_sort(table.begin(), table.end(), [](const Standing& a, const Standing& b) {
        if (a.match_points != b.match_points) return a.match_points > b.match_points;
        if (a.relative != b.relative) return a.relative > b.relative;
        return a.team < b.team;
    });
    return table;
}

bool keep_night(const NightResult& result, KeptPoints& kept) {
    if (result.night == nullptr || !result.played) return false;
    bool any = false;
    for (const MatchResult& m : result.matches)
        for (const TeamScore& side : m.sides)
            for (const TeamEntry& e : side.entries) {
                if (e.card == nullptr) continue;
                const std::int32_t whose = e.kind == EntryKind::Sub ? e.sub : e.clocknum;
                any = kept.keep(result.night->date, whose, e.shoot) || any;
            }
    return any;
}

}  // namespace season

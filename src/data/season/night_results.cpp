/*
 * Turns loaded cards, teams and absences into match results and standings. NightContext indexes
 * the cards by player and by day once; work_out_night then builds an entry for each team player,
 * adds the entries into side totals and picks the winner. standings sums the nights that were
 * played, and keep_night stores the points to shoot for that the counted cards were measured
 * against. Those stored values feed back through shoot_on, so a night worked out again later gives
 * the same figures for those cards. Results hold pointers into the schedule, the member list and
 * the cards, which must stay in place while results are used.
 */
#include "data/season/night_results.h"

#include <algorithm>

#include "data/points.h"

namespace season {

namespace {

// A card's points with the table in force (the points rule, data/points.h).
long long points_of(const score_rec& card, const int (&points_eq)[5]) {
    long long points = 0;
    for (int hole = 0; hole < 9; ++hole) points += HolePoints(points_eq, card.r_par[hole], card.r_score[hole]);
    return points;
}

}  // namespace

NightContext::NightContext(const std::vector<member_rec>& members_, const std::vector<teams::TeamLine>& team_lines_,
                           const SeasonData& season_, const CardsByPlayer& cards_, const int (&points_eq_)[5])
    : members(members_), team_lines(team_lines_), season(season_), cards(cards_), points_eq(points_eq_) {
    // Every player the nights look at: those with cards, on the teams, and
    // substitutes; found on the member list in one walk of it (the first
    // player of a number is the one that counts).
    known_.reserve(cards.size() + team_lines.size() + season.absences.size());
    // Every number in cards gets its entry here, which is why the look-up made for the sort order
    // below needs no check for a missing one.
    for (const auto& entry : cards) known_.try_emplace(entry.first);
    for (const teams::TeamLine& line : team_lines) {
        teams_[line.teamnum].push_back(line.clocknum);
        known_.try_emplace(line.clocknum);
    }
    for (const Absence& a : season.absences)
        if (a.sub != 0) known_.try_emplace(a.sub);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto it = known_.find(members[i].clocknum);
        // A player already set means an earlier record has the same number, and that one stays.
        if (it == known_.end() || it->second.player != nullptr) continue;
        it->second.player = &members[i];
        it->second.position = static_cast<int>(i);
    }
    // The players with cards in member-list order, so that every night's
    // cards come out in that order as they are sorted into their nights.
    struct Player {
        Known* known;
        std::int32_t clock;
        const PlayerCards* held;
        std::size_t first = 0;
    };
    std::vector<Player> order;
    order.reserve(cards.size());
    std::size_t total = 0;
    for (const auto& [clock, held] : cards) {
        // Pointing at map entries is sound because an unordered_map keeps its elements in place,
        // and nothing is added to known_ after this.
        order.push_back(Player{&known_.find(clock)->second, clock, &held});
        total += held.cards.size();
    }
    std::sort(order.begin(), order.end(), [](const Player& a, const Player& b) {
        // Players not on the member list all have position -1, so the clock number settles their
        // order; without it the order would follow the hash map's.
        return a.known->position != b.known->position ? a.known->position < b.known->position : a.clock < b.clock;
    });
    // Every dated card once: its day and its points.
    held_.reserve(total);
    for (Player& p : order) {
        // An index, not a pointer, because held_ is still being filled.
        p.first = held_.size();
        for (std::size_t i = 0; i < p.held->cards.size(); ++i) {
            // Undated cards are dropped here, so they reach neither a night nor an average.
            if (!valid(p.held->dates[i])) continue;
            const score_rec& card = p.held->cards[i];
            held_.push_back(Held{days_of(p.held->dates[i]), &card, points_of(card, points_eq)});
        }
        p.known->count = held_.size() - p.first;
        const member_rec* record = p.known->player;
        // A player off the member list keeps his held cards but appears in no night's card list.
        if (record == nullptr) continue;
        // Each player's last card of a date counts: newest first, the first
        // of each day into its night.
        for (std::size_t i = held_.size(); i-- > p.first;) {
            std::vector<DatedCard>& night = by_date_[held_[i].day];
            // Players are handled one at a time, so if this one already has a card in the night it
            // is the last entry. With two cards of one day, the later loaded is met first and the
            // earlier is skipped here.
            if (!night.empty() && night.back().player == record) continue;
            night.push_back(DatedCard{p.known->position, record, held_[i].card});
        }
    }
    // The pointers into held_ once it no longer moves.
    for (const Player& p : order) p.known->held = held_.data() + p.first;
}

const NightContext::Held* NightContext::Known::on(const Date& date) const {
    const long day = days_of(date);
    // Searching from the end gives the last loaded card of the day, the same one the constructor
    // put into by_date_.
    for (std::size_t i = count; i-- > 0;)
        if (held[i].day == day) return &held[i];
    return nullptr;
}

const std::vector<DatedCard>& NightContext::cards_on(const Date& date) const {
    static const std::vector<DatedCard> kNone;
    const auto it = by_date_.find(days_of(date));
    return it == by_date_.end() ? kNone : it->second;
}

const std::vector<std::int32_t>& NightContext::team(int teamnum) const {
    static const std::vector<std::int32_t> kNone;
    const auto it = teams_.find(teamnum);
    return it == teams_.end() ? kNone : it->second;
}

NightContext::Known NightContext::known(std::int32_t clocknum) const {
    // The copy returned still points into held_, so it must not outlive the context. An unknown
    // number gives a null player and no cards.
    const auto it = known_.find(clocknum);
    // Every player the nights look at was found when the context was made.
    return it != known_.end() ? it->second : Known{};
}

const score_rec* card_on(const PlayerCards& cards, const Date& date) {
    for (std::size_t i = cards.dates.size(); i-- > 0;)
        if (cards.dates[i] == date) return &cards.cards[i];
    return nullptr;
}

int shoot_on(const NightContext& context, const member_rec& player, const Date& date) {
    // A kept value wins over the member record, which may have moved since that night.
    if (const auto kept = context.season.kept.find(date, player.clocknum)) return *kept;
    return player.points;
}

namespace {

// A whole number of points from a sum over a count: rounded to the nearest,
// halves away from zero.
long long rounded(long long sum, long long count) {
    if (count <= 0) return 0;
    // Doubling keeps the half in whole numbers: 5 over 2 gives 12 / 4 = 3, and -5 over 2 gives -3.
    // The negative case is turned positive first because integer division cuts toward zero.
    return sum >= 0 ? (2 * sum + count) / (2 * count) : -((-2 * sum + count) / (2 * count));
}

const Absence* absence_of(const NightContext& context, const Date& date, std::int32_t clocknum) {
    // The first matching line decides, should a player be marked absent twice for one night.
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
    // The zero and fixed rules have already returned, so a player missing from the list gets 0
    // under the average rule alone.
    if (player == nullptr) return 0;
    const NightContext::Known me = context.known(player->clocknum);
    // His last cards before the night, newest first.
    const long night = days_of(date);
    long long sum = 0, count = 0;
    for (std::size_t i = me.count; i-- > 0 && count < s.average_cards;) {
        const NightContext::Held& h = me.held[i];
        // Cards of the night itself or later are passed over without using up the number wanted.
        if (h.day >= night) continue;
        // Each card is measured against the points to shoot for of its own day, not of the night
        // being worked out. Relative points of 2, -1 and 3 sum to 4, and over 3 cards that rounds
        // to 1.
        sum += h.points - shoot_on(context, *player, date_of(h.day));
        ++count;
    }
    // With fewer earlier cards than the setting asks for, those found are averaged; with none, the
    // result is 0.
    return rounded(sum, count);
}

namespace {

TeamEntry entry_for(const NightContext& context, const Date& date, std::int32_t clocknum) {
    TeamEntry e;
    e.clocknum = clocknum;
    const NightContext::Known me = context.known(clocknum);
    e.player = me.player;
    const auto measure = [&](const NightContext::Known& who, EntryKind with, EntryKind without) {
        // Without a member record there are no points to shoot for to fall back on, so any cards
        // under that number are not counted.
        const NightContext::Held* h = who.player ? who.on(date) : nullptr;
        e.card = h ? h->card : nullptr;
        if (e.card) {
            e.kind = with;
            e.points = h->points;
            e.shoot = shoot_on(context, *who.player, date);
            e.relative = e.points - e.shoot;
        } else {
            e.kind = without;
            // The value comes from e.player, the team's own player, even when it was the
            // substitute who had no card.
            e.relative = absent_value(context, e.player, date);
        }
    };
    // An absence is looked at before the player's own card, so a card he has for that night does
    // not count once he is marked absent.
    if (const Absence* a = absence_of(context, date, clocknum)) {
        if (a->sub == 0) {
            e.kind = EntryKind::Absent;
            e.relative = absent_value(context, e.player, date);
        } else {
            e.sub = a->sub;
            const NightContext::Known sub = context.known(a->sub);
            e.sub_player = sub.player;
            measure(sub, EntryKind::Sub, EntryKind::SubNoCard);
        }
        return e;
    }
    measure(me, EntryKind::Card, EntryKind::NoCard);
    return e;
}

TeamScore team_score(const NightContext& context, const Date& date, int team) {
    TeamScore score;
    score.team = team;
    score.entries.reserve(context.team(team).size());
    for (const std::int32_t clock : context.team(team)) {
        score.entries.push_back(entry_for(context, date, clock));
        score.total += score.entries.back().relative;
    }
    return score;
}

}  // namespace

NightResult work_out_night(const NightContext& context, const Night& night) {
    NightResult result;
    result.night = &night;
    // Other nights return with no matches and played false, which keeps them out of standings and
    // keep_night.
    if (night.state != NightState::Play) return result;
    for (const Pairing& m : night.matches) {
        MatchResult match;
        match.sides[0] = team_score(context, night.date, m.first);
        match.sides[1] = team_score(context, night.date, m.second);
        const long long a = match.sides[0].total, b = match.sides[1].total;
        // 0 stands for a tie, and standings reads it that way, so it cannot serve as a team
        // number.
        match.winner = a > b ? m.first : b > a ? m.second : 0;
        // One counted card on either side of any match makes the whole night count, including
        // matches settled by absent values alone.
        for (const TeamScore& side : match.sides)
            for (const TeamEntry& e : side.entries)
                if (e.card) result.played = true;
        result.matches.push_back(std::move(match));
    }
    return result;
}

std::vector<NightResult> work_out_through(const NightContext& context, const Date& through) {
    std::vector<NightResult> out;
    // Nights are tested one by one without stopping at the first late one, so the schedule need
    // not be in date order.
    for (const Night& night : context.season.schedule.nights)
        if (!(through < night.date)) out.push_back(work_out_night(context, night));
    return out;
}

const NightResult* last_played(const std::vector<NightResult>& nights) {
    // "Last" means last in the vector, and the pointer returned is good only while that vector is
    // unchanged.
    for (auto it = nights.rbegin(); it != nights.rend(); ++it)
        if (it->played) return &*it;
    return nullptr;
}

std::vector<Standing> standings(const std::vector<NightResult>& nights, const Schedule& schedule,
                                const NightSettings& settings) {
    std::vector<Standing> table;
    const auto row = [&](int team) -> Standing& {
        // The reference returned holds until the next call, since adding a row may move the table.
        for (Standing& s : table)
            if (s.team == team) return s;
        table.push_back(Standing{});
        table.back().team = team;
        return table.back();
    };
    // Seeding the rows first lets a team with no played night still appear, with zeros.
    for (int team : schedule.teams) row(team);
    for (const NightResult& night : nights) {
        if (!night.played) continue;
        for (const MatchResult& m : night.matches) {
            for (const TeamScore& side : m.sides) {
                Standing& s = row(side.team);
                ++s.played;
                // Relative points are added for losers too. With win worth 2 and tie worth 1, two
                // wins, a tie and a loss make 5 match points.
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
        // Each team has one row, so the number leaves no two rows equal.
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
                // The card belongs to the substitute in a Sub entry, so the value is kept under
                // his number, where shoot_on will look for it.
                const std::int32_t whose = e.kind == EntryKind::Sub ? e.sub : e.clocknum;
                // keep must stand left of the ||; on the right it would be skipped once any is
                // true, and later players would not be kept.
                any = kept.keep(result.night->date, whose, e.shoot) || any;
            }
    return any;
}

}  // namespace season

#include "data/rotation/draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "data/rotation/group_sizes.h"

namespace {

using rotation::Draw;
using rotation::Player;
using rotation::Round;

// Players with clock numbers 100 + n and averages falling with n, so the
// ranking is not the order given.
std::vector<Player> players(int count) {
    std::vector<Player> out;
    for (int n = 0; n < count; ++n) out.push_back({100 + n, 9.0f - static_cast<float>(n) * 0.25f});
    return out;
}

std::string week(int k) {
    char date[32];
    std::snprintf(date, sizeof date, "%02d-%02d-2026", 3 + k / 28, k % 28 + 1);
    return date;
}

rotation::DrawOptions in_groups_of(int size) {
    rotation::DrawOptions o;
    o.group_size = size;
    return o;
}

// The groups as sets of clock numbers, in the order they go off.
std::vector<std::set<std::int32_t>> clock_sets(const Round& round) {
    std::vector<std::set<std::int32_t>> out;
    for (const auto& g : round.groups) out.emplace_back(g.begin(), g.end());
    return out;
}

// How often each pair of clock numbers has played together in these rounds.
std::map<std::pair<int, int>, int> meetings(const std::vector<Round>& rounds) {
    std::map<std::pair<int, int>, int> met;
    for (const Round& r : rounds)
        for (const auto& g : r.groups)
            for (std::size_t i = 0; i < g.size(); ++i)
                for (std::size_t j = i + 1; j < g.size(); ++j) ++met[{std::min(g[i], g[j]), std::max(g[i], g[j])}];
    return met;
}

// Week after week with the history fed back: 16 players in 4s can play five
// weeks with nobody meeting anybody twice (the affine plane of order 4), the
// fifth week putting the four of each class together, so the draw must put
// fresh pairs before balance and still find the one way through.
TEST(Draw, SixteenPlayersFiveWeeksInFoursNoPairMeetsTwice) {
    const std::vector<Player> field = players(16);
    std::vector<Round> history;
    for (int k = 0; k < 5; ++k) {
        const Draw d = rotation::draw_round(field, history, week(k), in_groups_of(4));
        SCOPED_TRACE("week " + std::to_string(k + 1));
        EXPECT_EQ(d.repeats, 0);
        EXPECT_EQ(d.met_before, std::vector<int>(4, 0));
        history.push_back(rotation::round_of(d, field, week(k)));
        EXPECT_EQ(d.same_class_pairs, k < 4 ? 0 : 24);  // week 5 is the classes
    }
    for (const auto& [pair, count] : meetings(history)) EXPECT_EQ(count, 1) << pair.first << "-" << pair.second;
    EXPECT_EQ(meetings(history).size(), 120u);  // every pair, once
}

// Everybody plays, in groups of the sizes group_sizes gives; the draw is a
// pure function of the day and the selection (in any order), and with nothing
// on file yet, when many groupings are as good, another day draws other groups.
TEST(Draw, EveryoneIsInOneGroupAndTheDrawIsTheDaysOwn) {
    for (int size : {4, 5})
        for (int count : {9, 10, 11, 13, 17, 22, 41}) {
            SCOPED_TRACE(std::to_string(count) + " in " + std::to_string(size) + "s");
            std::vector<Player> field = players(count);
            std::vector<Round> history;
            for (int k = 0; k < 3; ++k) {
                const Draw d = rotation::draw_round(field, history, week(k), in_groups_of(size));
                std::vector<int> sizes, seen;
                for (const auto& g : d.groups) {
                    sizes.push_back(static_cast<int>(g.size()));
                    seen.insert(seen.end(), g.begin(), g.end());
                    for (std::size_t i = 1; i < g.size(); ++i)  // lowest average first
                        EXPECT_LE(field[static_cast<std::size_t>(g[i - 1])].avg, field[static_cast<std::size_t>(g[i])].avg);
                }
                std::sort(sizes.rbegin(), sizes.rend());
                EXPECT_EQ(sizes, rotation::group_sizes(count, size));
                std::sort(seen.begin(), seen.end());
                std::vector<int> everyone(static_cast<std::size_t>(count));
                for (int i = 0; i < count; ++i) everyone[static_cast<std::size_t>(i)] = i;
                EXPECT_EQ(seen, everyone);

                const Round round = rotation::round_of(d, field, week(k));
                std::vector<Player> reversed(field.rbegin(), field.rend());
                const Draw again = rotation::draw_round(reversed, history, week(k), in_groups_of(size));
                EXPECT_EQ(clock_sets(rotation::round_of(again, reversed, week(k))), clock_sets(round));
                if (k == 0) {
                    const Draw other = rotation::draw_round(field, history, week(k + 50), in_groups_of(size));
                    EXPECT_NE(clock_sets(rotation::round_of(other, field, week(k + 50))), clock_sets(round));
                }
                history.push_back(round);
            }
        }
}

// A reprint after the round was kept for the record draws the same groups:
// the day's own round on file is not history.
TEST(Draw, TheDaysOwnRoundOnFileIsPassedOver) {
    const std::vector<Player> field = players(13);
    std::vector<Round> history;
    for (int k = 0; k < 3; ++k)
        history.push_back(rotation::round_of(rotation::draw_round(field, history, week(k), in_groups_of(4)), field, week(k)));
    const Draw first = rotation::draw_round(field, history, week(3), in_groups_of(4));
    history.push_back(rotation::round_of(first, field, week(3)));
    const Draw reprint = rotation::draw_round(field, history, week(3), in_groups_of(4));
    EXPECT_EQ(reprint.groups, first.groups);
    EXPECT_EQ(reprint.met_before, first.met_before);
}

// Clock numbers on file that are not selected, and a player listed twice in
// a damaged group, do not count as meetings.
TEST(Draw, UnselectedAndDoubledClockNumbersAreNoMeetings) {
    const std::vector<Player> field = players(8);
    const std::vector<Round> history{{"01-01-2026", {{100, 100, 999}, {101, 999, 5}}}};
    const Draw d = rotation::draw_round(field, history, week(0), in_groups_of(4));
    EXPECT_EQ(d.repeats, 0);
}

// Everybody of the field is in exactly one group of the draw.
void expect_everyone_once(const Draw& d, std::size_t count) {
    std::vector<int> seen;
    for (const auto& g : d.groups) seen.insert(seen.end(), g.begin(), g.end());
    std::sort(seen.begin(), seen.end());
    std::vector<int> everyone(count);
    for (std::size_t i = 0; i < count; ++i) everyone[i] = static_cast<int>(i);
    EXPECT_EQ(seen, everyone);
}

// A damaged average that is no number: the player still plays, ranked last.
TEST(Draw, AnAverageThatIsNoNumberRanksLast) {
    std::vector<Player> field = players(9);
    field[8].avg = std::numeric_limits<float>::quiet_NaN();  // would otherwise rank first
    const Draw d = rotation::draw_round(field, {}, week(0), in_groups_of(4));
    expect_everyone_once(d, field.size());
    for (const auto& g : d.groups)
        if (std::count(g.begin(), g.end(), 8)) {
            EXPECT_EQ(g.back(), 8);
        }
}

// A selection of hundreds (a whole league ticked) keeps its meetings in a
// hash rather than a matrix; the draw still meets nobody again.
TEST(Draw, AWholeLeagueSelectedDrawsLikeAField) {
    const std::vector<Player> field = players(700);
    std::vector<Round> history;
    for (int k = 0; k < 2; ++k) {
        const Draw d = rotation::draw_round(field, history, week(k), in_groups_of(5));
        expect_everyone_once(d, field.size());
        EXPECT_EQ(d.repeats, 0);
        EXPECT_EQ(d.same_class_pairs, 0);
        history.push_back(rotation::round_of(d, field, week(k)));
    }
}

// --- the draw against every grouping of a small field ----------------------

struct Weighed {
    long long count = 0, recency = 0, same_class = 0;
    auto operator<=>(const Weighed&) const = default;
};

// A grouping weighed as the draw promises: past meetings, then how recent
// (kRecentRounds - k for a meeting k rounds back), then pairs of one class
// (the field cut by ranking into `classes` stretches, the first ones longer).
Weighed weigh(const std::vector<std::vector<int>>& groups, const std::vector<Player>& field,
              const std::vector<Round>& history, int classes) {
    std::vector<int> rank(field.size());
    std::vector<int> order(field.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return field[static_cast<std::size_t>(a)].avg < field[static_cast<std::size_t>(b)].avg;
    });
    const int n = static_cast<int>(field.size());
    std::vector<int> cls(field.size());
    for (int r = 0, c = 0, left = n / classes + (0 < n % classes); r < n; ++r) {
        cls[static_cast<std::size_t>(order[static_cast<std::size_t>(r)])] = c;
        if (--left == 0) ++c, left = n / classes + (c < n % classes);
    }
    Weighed w;
    for (const auto& g : groups)
        for (std::size_t i = 0; i < g.size(); ++i)
            for (std::size_t j = i + 1; j < g.size(); ++j) {
                const int a = field[static_cast<std::size_t>(g[i])].clock, b = field[static_cast<std::size_t>(g[j])].clock;
                w.same_class += cls[static_cast<std::size_t>(g[i])] == cls[static_cast<std::size_t>(g[j])];
                for (std::size_t k = 0; k < history.size(); ++k) {
                    const int ago = static_cast<int>(history.size() - 1 - k);
                    for (const auto& past : history[k].groups)
                        if (std::count(past.begin(), past.end(), a) && std::count(past.begin(), past.end(), b)) {
                            ++w.count;
                            w.recency += std::max(0, rotation::kRecentRounds - ago);
                        }
                }
            }
    return w;
}

// The best of every way of cutting the field into groups of these sizes.
Weighed best_of_all(const std::vector<int>& sizes, const std::vector<Player>& field,
                    const std::vector<Round>& history, int classes) {
    Weighed best{1LL << 60, 0, 0};
    std::vector<std::vector<int>> groups(sizes.size());
    std::vector<bool> used(field.size(), false);
    const auto place = [&](auto&& self, std::size_t g) -> void {
        if (g == sizes.size()) {
            best = std::min(best, weigh(groups, field, history, classes));
            return;
        }
        if (groups[g].size() == static_cast<std::size_t>(sizes[g])) return self(self, g + 1);
        for (std::size_t p = 0; p < field.size(); ++p) {
            // Each group's players in rising order.
            if (used[p] || (!groups[g].empty() && static_cast<int>(p) < groups[g].back())) continue;
            used[p] = true;
            groups[g].push_back(static_cast<int>(p));
            self(self, g);
            groups[g].pop_back();
            used[p] = false;
        }
    };
    place(place, 0);
    return best;
}

// With random histories of a few rounds, the draw finds what searching every
// grouping finds: fewest meetings, then the oldest, then the best balance.
TEST(Draw, SmallFieldsGetTheBestGroupingThereIs) {
    std::mt19937 rng(7);
    for (int count : {6, 7, 8, 9})
        for (int trial = 0; trial < 6; ++trial) {
            const std::vector<Player> field = players(count);
            std::vector<Round> history;
            const int rounds = 1 + static_cast<int>(rng() % 5);
            for (int k = 0; k < rounds; ++k) {
                std::vector<std::int32_t> clocks;
                for (const Player& p : field) clocks.push_back(p.clock);
                std::shuffle(clocks.begin(), clocks.end(), rng);
                const std::size_t cut = 2 + rng() % static_cast<unsigned>(count - 3);
                history.push_back(Round{week(k), {std::vector<std::int32_t>(clocks.begin(), clocks.begin() + static_cast<std::ptrdiff_t>(cut)),
                                                  std::vector<std::int32_t>(clocks.begin() + static_cast<std::ptrdiff_t>(cut), clocks.end())}});
            }
            SCOPED_TRACE(std::to_string(count) + " players, trial " + std::to_string(trial));
            const Draw d = rotation::draw_round(field, history, week(rounds), in_groups_of(4));
            EXPECT_EQ(weigh(d.groups, field, history, 4), best_of_all(rotation::group_sizes(count, 4), field, history, 4));
        }
}

// --- who goes off first ----------------------------------------------------

// Over a season of 20 weeks the first and last groups off rotate: nobody goes
// off first, or last, more than twice as often as the fair share. (Nobody can
// be kept from going first two weeks running: a group that meets nobody again
// takes one player from each group of the week before.)
TEST(Draw, TheFirstAndLastGroupsOffRotate) {
    for (int count : {12, 16, 24}) {
        SCOPED_TRACE(std::to_string(count) + " players");
        const std::vector<Player> field = players(count);
        const int weeks = 20;
        std::vector<Round> history;
        std::map<int, int> firsts, lasts;
        for (int k = 0; k < weeks; ++k) {
            const Draw d = rotation::draw_round(field, history, week(k), in_groups_of(4));
            history.push_back(rotation::round_of(d, field, week(k)));
            for (int clock : history.back().groups.front()) ++firsts[clock];
            for (int clock : history.back().groups.back()) ++lasts[clock];
        }
        const double fair = static_cast<double>(weeks) / static_cast<double>(rotation::group_sizes(count, 4).size());
        for (const auto& [clock, times] : firsts) EXPECT_LE(times, 2 * fair) << clock << " first";
        for (const auto& [clock, times] : lasts) EXPECT_LE(times, 2 * fair) << clock << " last";
    }
}

}  // namespace

// The round robin over its whole range: every team count from 2 to 16 and
// every season of 1 to 40 weeks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "data/season/round_robin.h"
#include "data/season/schedule.h"

namespace {

using season::draw_round_robin;
using season::DrawnNight;

std::vector<int> teams_1_to(int n) {
    std::vector<int> t;
    for (int i = 1; i <= n; ++i) t.push_back(i);
    return t;
}

// Floor and ceil of a / b.
int floor_of(int a, int b) { return a / b; }
// Adding b - 1 before the division rounds up without floating point, for a from 0 and b above 0: 5
// weeks over 3 rounds gives 7 / 3 = 2.
int ceil_of(int a, int b) { return (a + b - 1) / b; }

TEST(RoundRobin, EveryTeamCountAndSeasonLengthIsAsEvenAsTheWeeksAllow) {
    for (int n = season::kMinTeams; n <= season::kMaxTeams; ++n) {
        const std::vector<int> teams = teams_1_to(n);
        // The circle has an even number of places: one turn is a round in
        // which every pair meets once.
        const int rounds = n % 2 == 0 ? n - 1 : n;
        for (int weeks = 1; weeks <= season::kMaxWeeks; ++weeks) {
            // All the combinations run inside one test, so the trace is what tells which team
            // count and season length failed.
            SCOPED_TRACE(testing::Message() << n << " teams, " << weeks << " weeks");
            const std::vector<DrawnNight> nights = draw_round_robin(teams, weeks);
            // This must stop the test on a mismatch, because the loop below indexes nights up to
            // weeks - 1.
            ASSERT_EQ(nights.size(), static_cast<std::size_t>(weeks));
            std::map<std::pair<int, int>, int> meetings;
            std::map<int, int> byes;
            std::map<int, std::vector<int>> bye_weeks;
            for (int w = 0; w < weeks; ++w) {
                const DrawnNight& night = nights[static_cast<std::size_t>(w)];
                // Collects each team seen this week, the bye team included. An insert that reports
                // false means the team was already in use.
                std::set<int> tonight;
                for (const season::Pairing& m : night.matches) {
                    // The lower number comes first, so a pair has a single key in meetings and its
                    // count isn't split between a-b and b-a.
                    EXPECT_LT(m.first, m.second);
                    EXPECT_TRUE(tonight.insert(m.first).second) << "team " << m.first << " twice in week " << w + 1;
                    EXPECT_TRUE(tonight.insert(m.second).second) << "team " << m.second << " twice in week " << w + 1;
                    ++meetings[{m.first, m.second}];
                }
                if (n % 2 == 0) {
                    // A bye of 0 means that nobody sits out, so 0 can't be a team number.
                    EXPECT_EQ(night.bye, 0);
                } else {
                    ASSERT_NE(night.bye, 0);
                    EXPECT_TRUE(tonight.insert(night.bye).second) << "the bye team also plays";
                    ++byes[night.bye];
                    bye_weeks[night.bye].push_back(w);
                }
                // With no repeats, n entries prove that nobody was left out: five teams are two
                // matches and a bye, 4 + 1.
                EXPECT_EQ(tonight.size(), static_cast<std::size_t>(n)) << "every team plays or has the bye";
                EXPECT_TRUE(std::is_sorted(night.matches.begin(), night.matches.end(),
                                           [](auto& a, auto& b) { return a.first < b.first; }));
            }
            // Every pair meets floor or ceil of the even share.
            for (int a = 1; a <= n; ++a)
                for (int b = a + 1; b <= n; ++b) {
                    // The lookup adds a count of 0 for a pair that never met, which is right in a
                    // short season. Four teams over one week have 1 / 3 = 0 as the least and 1 as
                    // the most; over four weeks, 1 and 2.
                    const int met = meetings[{a, b}];
                    EXPECT_GE(met, floor_of(weeks, rounds)) << a << "-" << b;
                    EXPECT_LE(met, ceil_of(weeks, rounds)) << a << "-" << b;
                }
            // Byes: floor or ceil of weeks / n each, a full round apart.
            if (n % 2 != 0) {
                for (int t = 1; t <= n; ++t) {
                    EXPECT_GE(byes[t], floor_of(weeks, n)) << "team " << t;
                    EXPECT_LE(byes[t], ceil_of(weeks, n)) << "team " << t;
                    const std::vector<int>& at = bye_weeks[t];
                    // Starting at 1 leaves out teams with no bye or one bye, which have no gap to
                    // measure. With five teams, a bye in week 2 must be followed by one in week 7.
                    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], n) << "team " << t;
                }
            }
            // Deterministic.
            EXPECT_EQ(draw_round_robin(teams, weeks), nights);
        }
    }
}

// These nights fit the four-team draw below if the empty place comes first, as in bye, 3, 7, 12.
// Its first night, 1-4 and 2-3, then gives 12 the bye and 3-7 the match.
TEST(RoundRobin, TeamNumbersNeedNotFollowOneAnother) {
    const std::vector<DrawnNight> nights = draw_round_robin({3, 7, 12}, 3);
    // The first place stays; the bye goes round.
    EXPECT_EQ(nights[0], (DrawnNight{{{3, 7}}, 12}));
    EXPECT_EQ(nights[1], (DrawnNight{{{7, 12}}, 3}));
    EXPECT_EQ(nights[2], (DrawnNight{{{3, 12}}, 7}));
}

// One round of four teams is three nights, in which the six pairs each meet once. The fourth night
// must therefore equal the first.
TEST(RoundRobin, FourTeamsOverFourWeeks) {
    const std::vector<DrawnNight> nights = draw_round_robin({1, 2, 3, 4}, 4);
    EXPECT_EQ(nights[0].matches, (std::vector<season::Pairing>{{1, 4}, {2, 3}}));
    EXPECT_EQ(nights[1].matches, (std::vector<season::Pairing>{{1, 2}, {3, 4}}));
    EXPECT_EQ(nights[2].matches, (std::vector<season::Pairing>{{1, 3}, {2, 4}}));
    EXPECT_EQ(nights[3], nights[0]);   // round two begins
}

// The result is an empty list, not a list of nights without matches, so a caller can tell from
// empty() that nothing was drawn.
TEST(RoundRobin, FewerThanTwoTeamsOrNoWeeksDrawNothing) {
    EXPECT_TRUE(draw_round_robin({1}, 10).empty());
    EXPECT_TRUE(draw_round_robin({}, 10).empty());
    EXPECT_TRUE(draw_round_robin({1, 2}, 0).empty());
}

}  // namespace

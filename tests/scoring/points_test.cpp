// The points rule and what a stored card does to the player's record.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/points.h"
#include "ui/settings.h"

namespace {

// Entry 0 pays for one stroke over par and entry 4 for three under, so a hole reads entry par -
// strokes + 1: a 3 on a par 4 reads entry 2 and earns 4. A result outside 0 to 4 earns nothing.
constexpr int kBuiltIn[5] = {1, 2, 4, 8, 16};

struct HoleCase {
    int par, strokes, points;
};

TEST(HolePoints, FollowsTheTableFromBogeyToDoubleEagle) {
    const HoleCase cases[] = {
        {4, 5, 1},  {4, 4, 2},  {4, 3, 4},  {4, 2, 8}, {4, 1, 16},
        {4, 6, 0},  {4, 9, 0},  {4, 0, 0},   // four under: off the table
        {3, 0, 16},                          // a blank hole on a par 3: Double Eagle
        {5, 0, 0},  {5, 1, 0},  {5, 2, 16},
        {0, 0, 2},  {9, 9, 2},
        // Damaged score lines: nothing overflows, nothing reads off the table.
        {2147483647, -2147483647 - 1, 0}, {-2147483647 - 1, 2147483647, 0},
    };
    for (const HoleCase& c : cases)
        EXPECT_EQ(HolePoints(kBuiltIn, c.par, c.strokes), c.points)
            << "par " << c.par << ", strokes " << c.strokes;
}

TEST(HolePoints, UsesTheTableItIsGiven) {
    // Every entry differs from the built-in table, and bogey pays 0 here, so a rule with fixed
    // values would fail. A blank hole on a par 3 still reaches the last entry, 99.
    const int custom[5] = {0, 3, 10, 25, 99};
    EXPECT_EQ(HolePoints(custom, 4, 5), 0);
    EXPECT_EQ(HolePoints(custom, 4, 4), 3);
    EXPECT_EQ(HolePoints(custom, 4, 3), 10);
    EXPECT_EQ(HolePoints(custom, 4, 2), 25);
    EXPECT_EQ(HolePoints(custom, 3, 0), 99);
}

TEST(ScoreCard, SumsStrokesParsAndPoints) {
    const int pars[9] = {4, 4, 3, 5, 4, 3, 4, 5, 4};
    const int strokes[9] = {5, 4, 0, 4, 7, 3, 2, 6, 4};
    // The blank third hole adds no strokes but still earns 16 points, while the 7 on a par 4 adds
    // its strokes and earns none.
    const CardSums sums = ScoreCard(kBuiltIn, pars, strokes);
    EXPECT_EQ(sums.totscore, 35);
    EXPECT_EQ(sums.partot, 36);
    // 1 + 2 + 16 + 4 + 0 + 2 + 8 + 1 + 2
    EXPECT_EQ(sums.pointtot, 36);
}

// Sets just the three fields these tests read; both counts are narrowed to 16 bits, so arguments
// must not exceed 32767.
member_rec Player(float avg, int entries, int points) {
    member_rec m;
    m.avg = avg;
    m.num_of_entrys = static_cast<std::int16_t>(entries);
    m.points = static_cast<std::int16_t>(points);
    return m;
}

TEST(UpdateMemberRecord, FirstCardSetsTheAverageThenItRuns) {
    member_rec m = Player(0.0f, 0, 0);
    UpdateMemberRecord(m, 39, 36, 10, false);
    EXPECT_EQ(m.avg, 3.0f);
    EXPECT_EQ(m.num_of_entrys, 1);
    // The average is of strokes over par, weighted by the cards already stored: (3.0 * 1 + 6) / 2
    // = 4.5, and the next card gives (4.5 * 2 - 6) / 3 = 1.0.
    UpdateMemberRecord(m, 42, 36, 10, false);
    EXPECT_EQ(m.avg, 4.5f);
    EXPECT_EQ(m.num_of_entrys, 2);
    UpdateMemberRecord(m, 30, 36, 10, false);
    EXPECT_EQ(m.avg, 1.0f);
    EXPECT_EQ(m.num_of_entrys, 3);
}

struct PointsCase {
    int points_before, pointtot;
    bool league;
    int points_after;
};

TEST(UpdateMemberRecord, LeagueCardsMovePointsByTwoOnlyFromADifferenceOfTwo) {
    const PointsCase cases[] = {
        {18, 19, true, 18},  {18, 20, true, 20},  {18, 38, true, 20},
        {18, 17, true, 18},  {18, 16, true, 16},  {18, 0, true, 16},
        {18, 18, true, 18},
        {18, 38, false, 18}, {18, 0, false, 18},   // non-league: never
        {32767, 32777, true, 32767},   // stops at the field's limit
    };
    for (const PointsCase& c : cases) {
        member_rec m = Player(2.0f, 4, c.points_before);
        const int diff = UpdateMemberRecord(m, 40, 36, c.pointtot, c.league);
        EXPECT_EQ(m.points, c.points_after) << c.points_before << " vs " << c.pointtot
                                            << (c.league ? " league" : " non-league");
        // The return value is the raw difference, 20 for 38 against 18, even where the points move
        // by two or stay put.
        EXPECT_EQ(diff, c.pointtot - c.points_before);
        // The average and the count move whatever the answer.
        EXPECT_EQ(m.num_of_entrys, 5);
        // Four cards at 2.0 and one at 4 over par: (2.0 * 4 + 4) / 5.
        EXPECT_EQ(m.avg, 2.4f);
    }
}

TEST(UpdateMemberRecord, DamagedCountsNeitherWrapNorDivideByZero) {
    member_rec full = Player(1.0f, 32767, 0);
    UpdateMemberRecord(full, 36, 36, 0, false);
    EXPECT_EQ(full.num_of_entrys, 32767);

    // Adding one to a count of -1 would give a divisor of zero. The card counts as the first
    // instead, so the old 7.0 is dropped and the average is 38 - 36.
    member_rec negative = Player(7.0f, -1, 0);
    UpdateMemberRecord(negative, 38, 36, 0, false);
    EXPECT_EQ(negative.num_of_entrys, 1);
    EXPECT_EQ(negative.avg, 2.0f);
}

}  // namespace

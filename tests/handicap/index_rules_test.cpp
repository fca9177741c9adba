// The handicap index (league, nine holes), piece by piece, against the
// published examples of the rules of handicapping and cases worked out from
// them by hand: the rounding of halves, differentials, the table, the caps,
// the exceptional-score reduction, course and playing handicaps, strokes by
// stroke index and net double bogey.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "data/handicap/index.h"
#include "data/handicap/numbers.h"

namespace {

using namespace handicap;

// ---- rounding -----------------------------------------------------------------

TEST(HandicapRounding, HalvesGoTowardsPlusInfinityOnTheExactValue) {
    struct Case {
        long long num, den, rounded;
    } cases[] = {
        {-155, 10, -15},  // -1.55 to tenths: -1.5, not -1.6
        {155, 10, 16},    // 1.55: 1.6
        {1055, 10, 106},  // 10.55 to tenths: 10.6 (the binary float nearest 10.55 is 10.5499...)
        {-5, 10, 0},      // -0.5: 0
        {5, 10, 1},       // 0.5: 1
        {-15, 10, -1},    // -1.5: -1
        {-16, 10, -2},
        {-14, 10, -1},
        {7, -2, -3},      // a negative divisor: -3.5 goes to -3
        {0, 7, 0},
        {113, 121, 1},
        {-113, 122, -1},  // -0.926
    };
    for (const Case& c : cases) EXPECT_EQ(round_half_up(c.num, c.den), c.rounded) << c.num << "/" << c.den;
}

TEST(HandicapRounding, TenthsReadAndWrittenBack) {
    EXPECT_EQ(tenths_text(113), "11.3");
    EXPECT_EQ(tenths_text(-1), "-0.1");
    EXPECT_EQ(tenths_text(0), "0.0");
    EXPECT_EQ(index_text(-12), "+1.2");
    EXPECT_EQ(index_text(44), "4.4");
    EXPECT_EQ(strokes_text(-2), "+2");
    EXPECT_EQ(strokes_text(0), "0");
    for (int v : {-547, -1, 0, 5, 113, 540}) EXPECT_EQ(parse_tenths(tenths_text(v)), v);
    EXPECT_EQ(parse_tenths("7"), 70);
    for (const char* bad : {"", "-", "1.", "1.23", "a.1", "1.x", "--1.0"}) EXPECT_EQ(parse_tenths(bad), std::nullopt) << bad;
}

TEST(HandicapDates, DayNumbersCountCalendarDays) {
    EXPECT_EQ(day_number("01-01-1970"), 0);
    EXPECT_EQ(day_number("03-01-2024").value() - day_number("02-28-2024").value(), 2);   // a leap year
    EXPECT_EQ(day_number("06-15-2027").value() - day_number("06-15-2026").value(), 365);
    for (const char* bad : {"2026-06-15", "13-01-2026", "06-32-2026", "6-15-2026", "ab-cd-efgh"})
        EXPECT_EQ(day_number(bad), std::nullopt) << bad;
    for (const char* d : {"01-01-1970", "02-29-2024", "12-31-2025", "03-01-2100"})
        EXPECT_EQ(date_of_day(day_number(d).value()), d);
}

// ---- the card ------------------------------------------------------------------

TEST(HandicapDifferential, ThePublishedExamples) {
    struct Case {
        int adjusted, rating10, slope, diff10;
    } cases[] = {
        {83, 709, 121, 113},   // 11.3
        {82, 709, 121, 104},   // 10.4
        {71, 711, 122, -1},    // -0.1
        {36, 360, 113, 0},
        {45, 353, 55, 199},    // 113/55 x 9.7 = 19.93
        {40, 353, 155, 34},    // 113/155 x 4.7 = 3.43
    };
    for (const Case& c : cases)
        EXPECT_EQ(differential10(c.adjusted, c.rating10, c.slope), c.diff10)
            << c.adjusted << " on " << c.rating10 << "/" << c.slope;
}

TEST(HandicapCourse, NineHoleCourseAndPlayingHandicaps) {
    EXPECT_EQ(course_handicap(44, 121, 353, 36), 4);   // 4.4 x 121/113 - 0.7 = 4.01
    EXPECT_EQ(course_handicap(87, 121, 353, 36), 9);   // 8.7 x 121/113 - 0.7 = 8.62
    EXPECT_EQ(course_handicap(-12, 113, 360, 36), -1); // a plus index: +1
    EXPECT_EQ(course_handicap(0, 113, 355, 36), 0);    // -0.5 rounds up to 0
    EXPECT_EQ(course_handicap(0, 113, 345, 36), -1);   // -1.5 rounds up to -1
    EXPECT_EQ(playing_handicap(9, 95), 9);             // 8.55
    EXPECT_EQ(playing_handicap(10, 95), 10);           // 9.5 rounds up
    EXPECT_EQ(playing_handicap(-3, 95), -3);           // -2.85
    EXPECT_EQ(playing_handicap(-10, 95), -9);          // -9.5 rounds up to -9
    EXPECT_EQ(playing_handicap(17, 0), 0);
    EXPECT_EQ(playing_handicap(17, 100), 17);
}

TEST(HandicapStrokes, ByStrokeIndexWithPlusHandicapsGivenBack) {
    const std::array<int, 9> index = {3, 9, 1, 5, 7, 2, 8, 4, 6};
    struct Case {
        int hcp;
        std::array<int, 9> strokes;
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {0, 0, 1, 0, 0, 1, 0, 0, 0}},             // indexes 1 and 2
        {9, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {11, {1, 1, 2, 1, 1, 2, 1, 1, 1}},            // a second round past 9
        {20, {2, 2, 3, 2, 2, 3, 2, 2, 2}},            // 2 each, then indexes 1 and 2
        {-1, {0, -1, 0, 0, 0, 0, 0, 0, 0}},           // given back on index 9
        {-3, {0, -1, 0, 0, -1, 0, -1, 0, 0}},         // indexes 9, 8 and 7
        {-10, {-1, -2, -1, -1, -1, -1, -1, -1, -1}},  // a round, then index 9 again
    };
    for (const Case& c : cases) EXPECT_EQ(strokes_received(c.hcp, index), c.strokes) << c.hcp;
}

TEST(HandicapStrokes, NetDoubleBogeyEachHole) {
    const std::array<int, 9> pars = {4, 4, 3, 5, 4, 4, 4, 3, 5};
    const std::array<int, 9> index = {3, 9, 1, 5, 7, 2, 8, 4, 6};
    // No index yet: par + 5.
    EXPECT_EQ(hole_maximums(pars, std::nullopt, index), (std::array<int, 9>{9, 9, 8, 10, 9, 9, 9, 8, 10}));
    // Course handicap 2: par + 2, one more on indexes 1 and 2.
    EXPECT_EQ(hole_maximums(pars, 2, index), (std::array<int, 9>{6, 6, 6, 7, 6, 7, 6, 5, 7}));
    // Plus 1: one back on index 9.
    EXPECT_EQ(hole_maximums(pars, -1, index), (std::array<int, 9>{6, 5, 5, 7, 6, 6, 6, 5, 7}));
}

// ---- the table -------------------------------------------------------------------

TEST(HandicapTable, LowestCountedAndAdjustmentByScores) {
    struct Row {
        int scores, lowest, adjustment10;
    } rows[] = {{3, 1, -20},  {4, 1, -10}, {5, 1, 0},   {6, 2, -10}, {7, 2, 0},   {8, 2, 0},   {9, 3, 0},
                {11, 3, 0},   {12, 4, 0},  {14, 4, 0},  {15, 5, 0},  {16, 5, 0},  {17, 6, 0},  {18, 6, 0},
                {19, 7, 0},   {20, 8, 0}};
    for (const Row& r : rows) {
        const auto c = counted_for(r.scores);
        ASSERT_TRUE(c) << r.scores;
        EXPECT_EQ(c->lowest, r.lowest) << r.scores;
        EXPECT_EQ(c->adjustment10, r.adjustment10) << r.scores;
    }
    EXPECT_EQ(counted_for(2), std::nullopt);
    EXPECT_EQ(counted_for(0), std::nullopt);
}

// Entries with only what the index works from: differentials in order, a
// day apart from 01-01-2026, the default rules.
std::vector<Entry> history(const std::vector<int>& diffs, bool caps = true, long first_day = 0) {
    std::vector<Entry> out;
    int record = 0;
    for (std::size_t i = 0; i < diffs.size(); ++i) {
        Entry e;
        e.date = date_of_day(day_number("01-01-2026").value() + first_day + static_cast<long>(i));
        e.diff10 = diffs[i];
        e.caps = caps;
        e.record = ++record;
        e.index10 = index_after(out, e);
        out.push_back(e);
    }
    return out;
}

std::optional<int> index_of(const std::vector<int>& diffs, bool caps = true) {
    const auto h = history(diffs, caps);
    return h.back().index10;
}

TEST(HandicapIndex, FromDifferentialsByTheTable) {
    EXPECT_EQ(index_of({153, 152, 166}), 132);   // 15.2 less 2.0
    EXPECT_EQ(index_of({407, 424, 361}), 341);   // 36.1 less 2.0
    EXPECT_EQ(index_of({100, 120}), std::nullopt);
    EXPECT_EQ(index_of({100, 120, 90, 80}), 70);            // 8.0 less 1.0
    EXPECT_EQ(index_of({100, 120, 90, 80, 110}), 80);       // 8.0
    EXPECT_EQ(index_of({100, 120, 90, 80, 110, 85}), 73);   // (8.0 + 8.5) / 2 = 8.25 -> 8.3, less 1.0
    EXPECT_EQ(index_of({100, 120, 90, 81, 110, 84, 130}), 83);   // 8.25 -> 8.3: a half rounds up
    EXPECT_EQ(index_of({-5, -6, 100}), -26);                // a plus index: -0.6 less 2.0
    // 54.0 at most.
    EXPECT_EQ(index_of({600, 610, 620, 630, 640}), 540);
}

TEST(HandicapIndex, TheMostRecentTwentyOnly) {
    // 25 scores: the first five (all 0.0) have dropped out; of the last 20
    // (10.0 .. 29.0) the lowest 8 average (10 + ... + 17) / 8 = 13.5 (caps
    // off: the low of the year, -2.0, would hold it down).
    std::vector<int> d(5, 0);
    for (int v = 100; v < 300; v += 10) d.push_back(v);
    EXPECT_EQ(index_of(d, false), 135);
}

TEST(HandicapIndex, FewerScoresConsideredByTheRules) {
    std::vector<Entry> h = history({50, 60, 70, 80, 90, 100, 110, 120, 130, 140});
    Entry e = h.back();
    h.pop_back();
    e.scores = 5;   // the last 5: 10.0 .. 14.0, lowest 1 = 10.0
    EXPECT_EQ(index_after(h, e), 100);
}

// ---- caps ------------------------------------------------------------------------

// 20 scores on record whose last index is `low` on every card, then one whose
// best-8 average is `average`: the index after the caps.
TEST(HandicapCaps, SoftAndHardCapOverTheLowOfTheYear) {
    struct Case {
        int average, low, capped;
    } cases[] = {
        {116, 65, 106},   // the published example: 11.6 over a low of 6.5 gives 10.6 (10.55 rounds up)
        {134, 100, 132},  // 13.4 over 10.0 gives 13.2
        {95, 65, 95},     // 3.0 above: no cap
        {96, 65, 96},     // 3.1 above: 9.5 + 0.05 -> 9.6
        {200, 65, 115},   // soft cap 9.5 + 5.3 = 14.8, hard cap 11.5
        {85, 100, 85},    // below the low: nothing
    };
    for (const Case& c : cases) {
        std::vector<Entry> before;
        for (int i = 0; i < 19; ++i) {
            Entry e;
            e.date = "03-01-2026";
            e.diff10 = c.average;
            e.record = i + 1;
            e.index10 = c.low;
            before.push_back(e);
        }
        Entry last;
        last.date = "03-02-2026";
        last.diff10 = c.average;
        last.record = 20;
        Why why;
        EXPECT_EQ(index_after(before, last, &why), c.capped) << c.average << " over " << c.low;
        EXPECT_EQ(why.calculated10, c.average);
        EXPECT_EQ(why.calculated10 - why.soft10 - why.hard10, c.capped);
        last.caps = false;
        EXPECT_EQ(index_after(before, last), c.average) << "caps off";
        last.caps = true;
        last.record = 19;
        EXPECT_EQ(index_after(before, last), c.average) << "fewer than 20 on record";
    }
}

TEST(HandicapCaps, TheLowIsOfTheLast365DaysOnly) {
    std::vector<Entry> before;
    for (int i = 0; i < 19; ++i) {
        Entry e;
        e.date = i == 0 ? "01-10-2025" : "01-05-2026";
        e.diff10 = 150;
        e.record = i + 1;
        e.index10 = i == 0 ? 50 : 120;
        before.push_back(e);
    }
    Entry last;
    last.diff10 = 150;
    last.record = 20;
    last.date = "01-10-2026";   // 365 days after the low of 5.0: it counts
    Why why;
    index_after(before, last, &why);
    EXPECT_EQ(why.low10, 50);
    last.date = "01-11-2026";   // 366: the low is 12.0
    index_after(before, last, &why);
    EXPECT_EQ(why.low10, 120);
}

// ---- the exceptional-score reduction ------------------------------------------------------

TEST(HandicapReduction, SevenOrTenBelowTheIndexTakesOneOrTwoOffTheLastTwenty) {
    // An index of 15.0 from 20 scores of 15.0; cards on a par-36 nine of
    // rating 36.0, slope 113, whose differential is their strokes less 36.
    std::vector<Entry> before = history(std::vector<int>(20, 150));
    ASSERT_EQ(before.back().index10, 150);
    struct Case {
        int gross, diff10, reduction10;
    } cases[] = {{40, 40, 20}, {41, 50, 20}, {42, 60, 10}, {43, 70, 10}, {44, 80, 10}, {45, 90, 0}};
    for (const Case& c : cases) {
        Card card;
        card.date = "02-01-2026";
        card.rating10 = 360;
        card.pars = {4, 4, 4, 4, 4, 4, 4, 4, 4};
        for (int h = 0; h < 9; ++h) card.strokes[static_cast<std::size_t>(h)] = c.gross / 9 + (h < c.gross % 9 ? 1 : 0);
        Rules rules;
        const Entry e = next_entry(before, card, CourseData{}, rules);
        EXPECT_EQ(e.diff10, c.diff10) << c.gross;
        EXPECT_EQ(e.reduction10, c.reduction10) << c.gross;
        rules.reduction = false;
        EXPECT_EQ(next_entry(before, card, CourseData{}, rules).reduction10, 0) << c.gross;
    }
}

TEST(HandicapReduction, TheReductionLessensTheTwentyItReaches) {
    // 20 scores of 15.0 (index 15.0), then one of 5.0: 10.0 below, 2.0 off
    // each of the last 20 (the new one too): the lowest 8 are 5.0-2.0 and
    // seven 15.0-2.0: (3.0 + 7 x 13.0) / 8 = 11.75 -> 11.8.
    std::vector<Entry> before = history(std::vector<int>(20, 150));
    Entry e;
    e.date = "02-01-2026";
    e.diff10 = 50;
    e.reduction10 = 20;
    e.record = 21;
    Why why;
    EXPECT_EQ(index_after(before, e, &why), 118);
    ASSERT_EQ(why.considered.size(), 20u);
    EXPECT_EQ(why.considered.back().adjusted10, 30);
    EXPECT_EQ(why.considered.front().adjusted10, 130);
    e.reduce = false;
    EXPECT_EQ(index_after(before, e), 138);   // (5.0 + 7 x 15.0) / 8 = 13.75 -> 13.8
}

}  // namespace

// The strict score-line check: a line the program wrote passes and reads as
// the program's own reader reads it; a line cut short or spoiled anywhere is
// refused with the field that is wrong.
#include "data/score_line.h"

#include <gtest/gtest.h>

#include <string>

#include "data/score_file.h"
#include "support/league_fixture.h"
#include "data/score_line.h"

namespace {

// Written out by hand and without a line end, so one good line does not depend on the fixture's
// writer.
const char* const kExample = "5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989";

// Both readers get the same text and their records are compared field by field, so a change in
// either one alone shows up here.
TEST(ScoreLineCheck, LinesTheProgramWritesReadAsItsOwnReaderReadsThem) {
    const course_rec oak = ft::course("Oak", 36.0f, {3, 4, 5, 3, 4, 5, 3, 4, 5});
    // The edges a good line may reach: 0 strokes on holes 1 and 9, a rating of 0, the last second
    // of a year, and a course name with two blanks in a row and a digit at its end, which only the
    // colon can close.
    const std::string lines[] = {
        kExample,
        ft::score_line({0, 4, 3, 6, 5, 4, 4, 3, 0}, oak, {2026, 3, 1, 9, 5, 7, 0}),
        ft::score_line({9, 9, 9, 9, 9, 9, 9, 9, 9}, ft::course("A  B 9", 0.0f), {1999, 12, 31, 23, 59, 59, 0}),
    };
    for (std::string line : lines) {
        // The readers are given the line without its CR LF. The hand-written example has none,
        // hence the test before cutting.
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
        score_rec strict, program;
        const auto check = CheckScoreLine(line, strict);
        // A refused line leaves nothing worth comparing, so the test stops here.
        ASSERT_TRUE(check.ok) << line << ": " << check.problem;
        ASSERT_TRUE(ReadScoreRec(line, program)) << line;
        EXPECT_EQ(strict.course_name, program.course_name);
        EXPECT_EQ(strict.r_slope, program.r_slope);
        EXPECT_EQ(strict.play_time, program.play_time);
        EXPECT_EQ(strict.play_date, program.play_date);
        for (int h = 0; h < 9; ++h) {
            EXPECT_EQ(strict.r_score[h], program.r_score[h]);
            EXPECT_EQ(strict.r_par[h], program.r_par[h]);
        }
    }
}

TEST(ScoreLineCheck, ExtraBlanksAndTabsBetweenFieldsAreNoDamage) {
    score_rec card;
    // Blanks stand at both ends, a tab between two scores, three blanks before the name and none
    // after the colon. The name must still come out without blanks around it.
    const auto check = CheckScoreLine("  5 4 3\t6 5 4 4 3 5   North Nine:35.5  4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989 ", card);
    ASSERT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(card.course_name, "North Nine");
    EXPECT_EQ(card.r_par[8], 5);
}

TEST(ScoreLineCheck, RefusesWhatIsCutShortOrSpoiledAndSaysWhere) {
    // The message names the first field that fails: five scores alone give hole 6 as missing. Some
    // cases would slip past a looser reader: nan is a number to strtod, 99999999999 does not fit a
    // 32-bit int, and 35.5x starts with a good number. The date 06-15-19895 is what a lost line
    // end leaves, with the next card's first score run onto the year.
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"", "cut short: the score of hole 1 is missing"},
        {"5 4 3 6 5", "cut short: the score of hole 6 is missing"},
        {"5 4 3 6 5 4 4 3 5", "cut short: the course name is missing"},
        {"5 4 3 6 5 4 4 3 5 North Nine", "the course name has no colon after it: \"North Nine\""},
        {"5 4 3 6 5 4 4 3 5 : 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989", "the course name is empty"},
        {"5 4 3 6 5 4 4 3 5 North Nine:", "cut short: the rating is missing"},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3", "cut short: the par of hole 4 is missing"},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5", "cut short: the time is missing"},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33", "cut short: the date is missing"},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-19",
         "the date is not MM-DD-YYYY: \"06-15-19\""},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 13-01-1989",
         "the date is not MM-DD-YYYY: \"13-01-1989\""},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 24:00:00 06-15-1989",
         "the time is not HH:MM:SS: \"24:00:00\""},
        {"5 4 x 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989",
         "the score of hole 3 is not a whole number: \"x\""},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 99999999999 14:02:33 06-15-1989",
         "the par of hole 9 is not a whole number: \"99999999999\""},
        {"5 4 3 6 5 4 4 3 5 North Nine: nan 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989", "the rating is not a number: \"nan\""},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5x 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989",
         "the rating is not a number: \"35.5x\""},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-19895 4 3 6 5 4 4 3 5",
         "the date is not MM-DD-YYYY: \"06-15-19895\""},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989 5",
         "more follows the date: \"5\""},
        {"5 4 3 6 5 4 4 3 5 North\rNine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989",
         "a carriage return stands inside the line"},
    };
    for (const auto& c : cases) {
        score_rec card;
        // A marker to show that a refused line leaves the caller's record alone, even when the
        // fault is in the date and the name before it was good.
        card.course_name = "untouched";
        const auto check = CheckScoreLine(c.line, card);
        EXPECT_FALSE(check.ok) << c.line;
        EXPECT_EQ(check.problem, c.problem) << c.line;
        EXPECT_EQ(card.course_name, "untouched");
    }
}

// Month and day must keep their order behind the year: swapped, 03-01-2026 would give 2026-01-03,
// which still looks like a date.
TEST(ScoreLineCheck, IsoDateReordersMonthDayYear) {
    EXPECT_EQ(IsoDate("06-15-1989"), "1989-06-15");
    EXPECT_EQ(IsoDate("03-01-2026"), "2026-03-01");
}

}  // namespace

/*
 * Checks the printed course ranking, its form with no courses, and the comparison of two courses
 * that puts the higher rating first.
 */
#include "data/reports/course_ranking.h"

#include <gtest/gtest.h>

#include "report_fixtures.h"

using namespace fixtures;

namespace {

TEST(CourseRanking, HighestRatingFirstWithOneDecimal) {
    League l;
    // Given lowest rating first, so the expected order cannot come from leaving the list alone.
    // The longest name fills its 30-character column exactly, leaving just the one space before
    // the rating.
    l.courses = {course("Alpha", 68.2f), course("Beta", 70.0f),
                 course("Championship Course Number One", 71.5f)};  // 30 characters
    EXPECT_EQ(reports::course_ranking_text(l, "The Fairlog"),
              "                The Fairlog - Course Ranking\r\n\r\n"
              "Championship Course Number One 71.5\r\n"
              "Beta                           70.0\r\n"
              "Alpha                          68.2\r\n"
              "\f");
}

TEST(CourseRanking, NoCoursesPrintsTheTitleAndAFormFeed) {
    EXPECT_EQ(reports::course_ranking_text(League{}, "The Fairlog"),
              "                The Fairlog - Course Ranking\r\n\r\n\f");
}

TEST(CourseRanking, ComparatorPutsTheGreaterRatingFirst) {
    const course_rec a = course("A", 71.5f), b = course("B", 68.2f);
    EXPECT_EQ(CompareCourses(&a, &b), -1);
    EXPECT_EQ(CompareCourses(&b, &a), 1);
    EXPECT_EQ(CompareCourses(&a, &a), 0);
}

}  // namespace

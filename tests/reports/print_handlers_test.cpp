// The rankings and the course ranking as the user prints them: the bytes the
// printer file receives from each handler, byte for byte, including the
// rankings of no players and the ranking of no courses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "courses/rank_course.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "kit/kit.h"
#include "reports/rank_handlers.h"
#include "ui/attributes.h"
#include "ui/settings.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using ft::course;
using ft::member;
using ft::Session;

// Runs one report handler on the league in the session's directory, with
// `header` as the report header; the child ends with 0 when every window it
// opened is closed again.
void RunReport(void (*handler)(), const char* header = "The Fairlog") {
    InitColors();
    ReadMemberFile();
    ReadCourseFile();
    settings.headerstr = header;
    handler();
    kit::terminal().exit_program(whandle() == 0 ? 0 : 1);
}

// Prints with one report and returns what the printer file got.
std::string Printed(const ft::TempLeague& tmp, void (*handler)(), const char* header = "The Fairlog") {
    Session app([=] { RunReport(handler, header); }, tmp);
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(app.shown_for("Cannot allocate memory"), 0);
    EXPECT_EQ(app.shown_for("Printer fault"), 0);
    return tmp.bytes("FAIRLOG.PRN");
}

const std::string kLegendAndColumns =
    "                              * Denotes League Member\r\n\r\n"
    "          Name                   Player #  Points   Avg\r\n\r\n";
const std::string kPointsTitle = "                The Fairlog - Points Ranking\r\n";
const std::string kAveragesTitle = "                The Fairlog - Averages Ranking\r\n";

// Young is not a league member and has the only negative average.
const std::vector<member_rec> kThree = {member(7, "Carl", "Adams", 1, 0.0f, 20),
                                        member(1234, "John", "Smith", 1, 3.5f, 12),
                                        member(56789, "Al", "Young", 0, -12.25f, 3)};
const std::string kAdams = "Adams, Carl                             7   20    +0.00 *\r\n";
const std::string kSmith = "Smith, John                          1234   12    +3.50 *\r\n";
const std::string kYoung = "Young, Al                           56789    3   -12.25  \r\n";

TEST(PointsList, RanksMostPointsFirstWithLeagueMembersMarked) {
    ft::TempLeague tmp(kThree);
    const std::string bytes = Printed(tmp, PointsList);
    EXPECT_EQ(bytes, kPointsTitle + kLegendAndColumns + kAdams + kSmith + kYoung + "\f");
    // The marker stands in column 57, the average's sign before column 50's digits.
    EXPECT_EQ(kSmith[56], '*');
    EXPECT_EQ(kSmith.substr(49, 6), " +3.50");
}

TEST(AverageList, RanksLowestAverageFirstUnderTheReportHeader) {
    ft::TempLeague tmp(kThree);
    EXPECT_EQ(Printed(tmp, AverageList, "Spring League"),
              "                Spring League - Averages Ranking\r\n" + kLegendAndColumns + kYoung +
                  kAdams + kSmith + "\f");
}

TEST(PointsList, SixtyPlayersBreakThePageAfterTheFiftyFourth) {
    std::vector<member_rec> players;
    for (int i = 1; i <= 60; ++i) {
        char last[24];
        std::snprintf(last, sizeof last, "P%03d", i);
        // Points fall as the names rise, so the ranking keeps list order.
        players.push_back(member(100 + i, "First", last, 1, 1.0f, 100 - i));
    }
    ft::TempLeague tmp(players);
    std::string expected = kPointsTitle + kLegendAndColumns;
    for (int i = 1; i <= 60; ++i) {
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%9d   %2d    +1.00 *\r\n", 100 + i, 100 - i);
        std::string row = "P" + std::string(i < 10 ? "00" : "0") + std::to_string(i) + ", First";
        row.resize(32, ' ');
        expected += row + numbers;
        if (i == 54) expected += '\f';
    }
    expected += '\f';
    EXPECT_EQ(Printed(tmp, PointsList), expected);
}

// With nobody on file the rankings print their headings and no rows: there
// is nothing to rank, and no memory ran short.
TEST(PointsList, NoPlayersPrintsTheHeadingsOnly) {
    ft::TempLeague tmp;
    EXPECT_EQ(Printed(tmp, PointsList), kPointsTitle + kLegendAndColumns + "\f");
    ft::TempLeague again;
    EXPECT_EQ(Printed(again, AverageList), kAveragesTitle + kLegendAndColumns + "\f");
}

// Sorted by name on file; printed by rating, highest first.
const std::vector<course_rec> kCourses = {course("Abcdefghijklmnopqrstuvwxyzabcd", 65.0f),
                                          course("Lakeside", 68.2f), course("North Nine", 71.5f),
                                          course("Pinewood", 70.0f)};

TEST(RankCourse, PrintsHighestRatingFirstWithOneDecimal) {
    ft::TempLeague tmp({}, kCourses);
    EXPECT_EQ(Printed(tmp, RankCourse),
              "                The Fairlog - Course Ranking\r\n\r\n"
              "North Nine                     71.5\r\n"
              "Pinewood                       70.0\r\n"
              "Lakeside                       68.2\r\n"
              "Abcdefghijklmnopqrstuvwxyzabcd 65.0\r\n"
              "\f");
}

TEST(RankCourse, NoCoursesPrintsTheTitleOnly) {
    ft::TempLeague tmp;
    EXPECT_EQ(Printed(tmp, RankCourse), "                The Fairlog - Course Ranking\r\n\r\n\f");
}

TEST(RankCourse, EachReportIsAppendedAsAJobOfItsOwn) {
    ft::TempLeague tmp({}, {course("North Nine", 71.5f)});
    tmp.write("FAIRLOG.PRN", "earlier\r\n\f");
    Session app(
        [] {
            InitColors();
            ReadCourseFile();
            RankCourse();
            RankCourse();
            kit::terminal().exit_program(whandle() == 0 ? 0 : 1);
        },
        tmp);
    app.type(key::Enter);
    app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 0);
    const std::string one =
        "                The Fairlog - Course Ranking\r\n\r\nNorth Nine                     71.5\r\n\f";
    EXPECT_EQ(tmp.bytes("FAIRLOG.PRN"), "earlier\r\n\f" + one + one);
}

}  // namespace

// The table builders on records in memory: number formats at their edges.
#include "export/tables.h"

#include <gtest/gtest.h>

#include "support/league_fixture.h"

namespace {

// An average is written alike in every table, signed as the printed reports
// sign it.
TEST(ExportTables, AveragesRoundToTwoDecimalsAndZeroHasNoMinus) {
    const std::vector<member_rec> members{
        ft::member(1, "A", "Ames", 1, -0.004f, 3, 1),
        ft::member(2, "B", "Baker", 0, 2.125f, 3, 1),
        ft::member(3, "C", "Cole", 1, -12.5f, 3, 1),
    };
    EXPECT_EQ(exporter::MembersCsv(members),
              "Player #,First Name,Last Name,League Member,Average,Points To Shoot For,Rounds Counted\r\n"
              "1,A,Ames,yes,+0.00,3,1\r\n"
              "2,B,Baker,no,+2.12,3,1\r\n"   // exactly halfway: to even, as the printed reports round
              "3,C,Cole,yes,-12.50,3,1\r\n");
    EXPECT_EQ(exporter::RankingCsv(members),
              "Name,Player #,Points,Avg,League Member\r\n"
              "\"Ames, A\",1,3,+0.00,yes\r\n"
              "\"Baker, B\",2,3,+2.12,no\r\n"
              "\"Cole, C\",3,3,-12.50,yes\r\n");
}

TEST(ExportTables, CoursePicturesAndLineDrawingBytesBecomeUtf8) {
    const std::vector<course_rec> courses{ft::course("Caf\x82 \xC9\xCD", 99.9f, {0, 9, 0, 9, 0, 9, 0, 9, 0})};
    EXPECT_EQ(exporter::CoursesCsv(courses),
              "Course,Rating,Par 1,Par 2,Par 3,Par 4,Par 5,Par 6,Par 7,Par 8,Par 9,Par Total\r\n"
              "Caf\u00e9 \u2554\u2550,99.9,0,9,0,9,0,9,0,9,0,36\r\n");
}

}  // namespace

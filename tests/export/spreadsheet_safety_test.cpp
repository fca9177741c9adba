// What a spreadsheet makes of the export: a text field beginning with
// = + - @ is written after an apostrophe so it is never run as a formula
// (numbers such as +3.50 stay numbers); --excel begins with a byte-order mark
// and a sep line; a --data directory holding no league is refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_command.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;
using export_test::RunExportCommand;

TEST(ExportForSpreadsheets, TextThatLooksLikeAFormulaGetsAnApostropheNumbersDoNot) {
    // Names and a course name as a hand-edited file (or an older import)
    // may hold them; the course form itself takes no such name.
    ft::TempLeague league({ft::member(3, "=1+2", "@SUM", 1, 3.5f, 4, 2), ft::member(4, "Ann", "-Lee", 1, -1.0f, 2, 1)},
                          {ft::course("+Par", 36.0f)});
    const auto members = RunExportCommand({{"--data", league.datapath(), "members"}, league.dir(), {}});
    ASSERT_EQ(members.status, 0) << members.err;
    EXPECT_EQ(members.out,
              "Player #,First Name,Last Name,League Member,Average,Points To Shoot For,Rounds Counted\r\n"
              "3,'=1+2,'@SUM,yes,+3.50,4,2\r\n"
              "4,Ann,'-Lee,yes,-1.00,2,1\r\n");
    const auto courses = RunExportCommand({{"--data", league.datapath(), "courses"}, league.dir(), {}});
    EXPECT_EQ(courses.out.substr(courses.out.find("\r\n") + 2), "'+Par,36.0,4,4,4,4,4,4,4,4,4,36\r\n");
    const auto ranking = RunExportCommand({{"--data", league.datapath(), "ranking"}, league.dir(), {}});
    EXPECT_NE(ranking.out.find("\r\n\"'@SUM, =1+2\",3,4,+3.50,yes\r\n"), std::string::npos) << ranking.out;
    league.write_scores(3, {ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, ft::course("+Par", 36.0f), {2026, 5, 4, 18, 0, 0, 0})});
    const auto scores = RunExportCommand({{"--data", league.datapath(), "scores"}, league.dir(), {}});
    EXPECT_NE(scores.out.find("\r\n3,'=1+2,'@SUM,'+Par,36.0,"), std::string::npos) << scores.out;
}

TEST(ExportForSpreadsheets, ExcelGetsAByteOrderMarkAndASepLine) {
    ft::TempLeague league({ft::member(3, "Ann", "Lee")});
    const fs::path out = league.dir() / "m.csv";
    const auto run = RunExportCommand({{"--data", league.datapath(), "members", "--excel", "--out", out.string()}, league.dir(), {}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(league.bytes("m.csv"),
              "\xEF\xBB\xBFsep=,\r\nPlayer #,First Name,Last Name,League Member,Average,Points To Shoot For,Rounds Counted\r\n"
              "3,Ann,Lee,yes,+0.00,0,0\r\n");
}

TEST(ExportForSpreadsheets, ADataDirectoryWithNoLeagueIsRefusedEvenFromALeaguesDirectory) {
    ft::TempLeague league({ft::member(3, "Ann", "Lee")});   // with its set-up file
    const fs::path empty = league.dir() / "empty";
    fs::create_directory(empty);
    const auto run = RunExportCommand({{"--data", empty.string(), "scores"}, league.dir(), {}});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no league here"), std::string::npos) << run.err;
}

}  // namespace

// The league nights' tables on the small season of tests/season: the
// schedule with a rain-out and a bye, the results player by player (an
// absence, a substitute, a player with no card, a tie), and the skins; and
// the command reading them from a data directory, damage stopping it.
#include "export/season_tables.h"

#include <gtest/gtest.h>

#include "data/season/schedule.h"
#include "run_command.h"
#include "season/season_fixture.h"
#include "support/league_fixture.h"

namespace {

using namespace season_test;

TEST(SeasonTables, TheScheduleARowAMatchAByeAndARainOut) {
    Season s;
    s.data.schedule = season::draw_schedule(kWeek1, 2, 2, {1, 2, 3});
    season::move_night(s.data.schedule, 1);
    EXPECT_EQ(exporter::ScheduleCsv(s.data),
              "Week,Date,Night,Team,Opponent\r\n"
              "1,2026-05-05,play,1,2\r\n"
              "1,2026-05-05,play,3,bye\r\n"
              "2,2026-05-12,rained out,,\r\n"
              "2,2026-05-19,play,2,3\r\n"
              "2,2026-05-19,play,1,bye\r\n");
}

TEST(SeasonTables, TheResultsPlayerByPlayer) {
    Season s;
    EXPECT_EQ(exporter::ResultsCsv(s.context(), s.members),
              "Week,Date,Team,Opponent,Player #,First Name,Last Name,Played,Substitute #,Points,"
              "Points To Shoot For,Relative Points,Team Total,Result\r\n"
              "1,2026-05-05,1,4,1,Al,Ames,card,,15,12,3,3,won\r\n"
              "1,2026-05-05,1,4,2,Bo,Baker,absent,,,,0,3,won\r\n"
              "1,2026-05-05,4,1,7,Gus,Gray,card,,18,13,5,-4,lost\r\n"
              "1,2026-05-05,4,1,8,Hy,Hill,card,,8,17,-9,-4,lost\r\n"
              "1,2026-05-05,2,3,3,Cy,Cole,card,,18,18,0,1,tied\r\n"
              "1,2026-05-05,2,3,4,Di,Dunn,substitute,9,15,14,1,1,tied\r\n"
              "1,2026-05-05,3,2,5,Ed,Evans,card,,15,14,1,1,tied\r\n"
              "1,2026-05-05,3,2,6,Flo,Fox,no card,,,,0,1,tied\r\n");
}

TEST(SeasonTables, TheSkinsHoleByHoleAndASplit) {
    Season s;
    s.data.settings.skins_carry = false;
    const std::string csv = exporter::SkinsCsv(s.context(), s.courses);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n1,2026-05-05,North Nine,2,")),
              "Week,Date,Course,Hole,Par,Low,At Low,Skins,Player #,Name,Carried\r\n"
              "1,2026-05-05,North Nine,1,4,4,2,0,,,1");
    // Every hole tied: nine skins split among the five on the ninth.
    EXPECT_NE(csv.find("1,2026-05-05,North Nine,9,5,5,5,0,,,9\r\n"
                       "1,2026-05-05,North Nine,split,,,,1.80,1,\"Ames, Al\",0\r\n"),
              std::string::npos)
        << csv;
}

// The command on a data directory: the tables come out, and a damaged
// season file stops it naming the file.
TEST(SeasonTables, TheCommandReadsTheSeasonsFilesAndRefusesDamage) {
    ft::TempLeague league({ft::member(1, "Al", "Ames"), ft::member(2, "Bo", "Baker")}, {kNorth});
    league.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n2 Baker Bo 2\r\n");
    league.write("SCHEDULE.DAT", "schedule weekday 2 teams 1 2\r\n2026-05-05 week 1 play 1-2\r\n");
    league.write_scores(1, {ft::score_line(k15, kNorth, at(kWeek1))});
    league.write_scores(2, {ft::score_line(kPars, kNorth, at(kWeek1))});
    const auto results = export_test::RunExportCommand({{"--data", league.datapath(), "results"}, league.dir(), std::nullopt});
    EXPECT_EQ(results.status, 0) << results.err;
    EXPECT_EQ(results.out,
              "Week,Date,Team,Opponent,Player #,First Name,Last Name,Played,Substitute #,Points,"
              "Points To Shoot For,Relative Points,Team Total,Result\r\n"
              "1,2026-05-05,1,2,1,Al,Ames,card,,15,0,15,15,lost\r\n"
              "1,2026-05-05,2,1,2,Bo,Baker,card,,18,0,18,18,won\r\n");
    league.write("ABSENCES.DAT", "2026-05-05 team 1 absent x sub none\r\n");
    for (const char* table : {"schedule", "results", "skins"}) {
        const auto damaged = export_test::RunExportCommand({{"--data", league.datapath(), table}, league.dir(), std::nullopt});
        EXPECT_EQ(damaged.status, 2) << table;
        EXPECT_EQ(damaged.out, "") << table;
        EXPECT_NE(damaged.err.find("ABSENCES.DAT: line 1: not an absence"), std::string::npos) << damaged.err;
    }
}

}  // namespace

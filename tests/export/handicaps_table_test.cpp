// The handicaps table: every card's part in its player's handicap index
// (league, nine holes), byte for byte from the built command, and only its
// header while handicaps are off.
#include <gtest/gtest.h>

#include "data/file_names.h"
#include "export/tables.h"
#include "run_command.h"
#include "support/handicap_league.h"

namespace {

using export_test::Invocation;
using export_test::RunExportCommand;

// The index column's name holds a comma, so it is quoted to stay one field.
const std::string kHeader =
    "Player #,First Name,Last Name,Card,Date,Time,Course,Worked Out,Strokes,Holes Played,Slope,Rating,Par,"
    "Course Handicap,Playing Handicap,Net,Adjusted Gross,Differential,Reduction,Scores On Record,"
    "\"Handicap Index (league, nine holes)\",Used Now\r\n";

TEST(ExportHandicaps, EveryCardOfEveryPlayerWithTheIndexAfterIt) {
    ft::HandicapLeague league;
    const auto r = RunExportCommand({{"--data", league.data().datapath(), "handicaps"}, league.data().dir(), {}});
    ASSERT_EQ(r.status, 0) << r.err;
    // The index stays blank until a player's third card, so Dan's two rows never show one. Each
    // card is played off the index before it: Carl's fourth takes 6.9 * 121 / 113 + 35.3 - 36 =
    // 6.7, rounded to 7, for a net of 37 - 7 = 30. Differentials come from the adjusted gross, not
    // the strokes: his fifth gives (38 - 35.3) * 113 / 121 = 2.5.
    EXPECT_EQ(r.out, kHeader +
                         "7,Carl,Adams,1,2026-06-01,18:10:00,North Nine,at turn-on,45,9,121,35.3,36,,,,45,9.1,0.0,1,,no\r\n"
                         "7,Carl,Adams,2,2026-06-08,18:10:00,North Nine,at turn-on,46,9,121,35.3,36,,,,46,10.0,0.0,2,,no\r\n"
                         "7,Carl,Adams,3,2026-06-15,18:10:00,South Nine,at turn-on,45,9,113,36.1,36,,,,45,8.9,0.0,3,6.9,no\r\n"
                         "7,Carl,Adams,4,2026-06-22,18:10:00,North Nine,at turn-on,37,9,121,35.3,36,7,7,30,37,1.6,0.0,4,0.6,yes\r\n"
                         "7,Carl,Adams,5,2026-06-29,18:10:00,North Nine,at turn-on,41,9,121,35.3,36,0,0,41,38,2.5,0.0,5,1.6,no\r\n"
                         "12,Dan,Baker,1,2026-06-01,18:20:00,South Nine,at turn-on,44,9,113,36.1,36,,,,44,7.9,0.0,1,,no\r\n"
                         "12,Dan,Baker,2,2026-06-08,18:20:00,South Nine,at turn-on,43,9,113,36.1,36,,,,43,6.9,0.0,2,,no\r\n");
}

TEST(ExportHandicaps, OnlyTheHeaderWhileHandicapsAreOff) {
    ft::HandicapLeague league;
    // Must be written before the run, since the child process reads its rules from this directory.
    // The league still has its cards, so an empty table can come only from the switch.
    league.data().write(kHandicapRulesName, "HANDICAPS OFF ALLOWANCE 95 SCORES 20 CAPS ON REDUCTION ON\r\n");
    const auto r = RunExportCommand({{"--data", league.data().datapath(), "handicaps"}, league.data().dir(), {}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kHeader);
}

TEST(ExportHandicaps, APlusHandicapAndAPlusIndexKeepTheirSigns) {
    const member_rec m = ft::member(3, "Pat", "Low");
    handicap::Entry e;
    // Month first here, but the row prints it as 2026-06-01.
    e.date = "06-01-2026";
    e.time = "18:00:00";
    e.course = "North Nine";
    e.gross = 32;
    e.slope = 121;
    e.rating10 = 353;
    e.par = 36;
    // A plus handicap is held as a negative number and adds strokes: net is 32 - (-2) = 34.
    e.course_hcp = -2;
    e.playing_hcp = -2;
    e.adjusted = 32;
    // Held in tenths. A differential below zero prints with its minus, -3.1, while the index of
    // -51 prints as +5.1.
    e.diff10 = -31;
    e.record = 3;
    e.index10 = -51;
    EXPECT_EQ(exporter::HandicapsCsv({{&m, {e}}}),
              kHeader + "3,Pat,Low,1,2026-06-01,18:00:00,North Nine,at the card,32,9,121,35.3,36,+2,+2,34,32,-3.1,0.0,3,+5.1,yes\r\n");
}

}  // namespace

// Whole files as spreadsheets and the export write them: a CSV LibreOffice
// saved (tests/import/fixtures/libreoffice-scores.csv, made by
// `libreoffice --headless --convert-to csv` from the .fods beside it) imported
// whole; an exported scores table imported again adds nothing; a refusal
// quoting a huge field or one holding a NUL stays short and whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/card_replay.h"
#include "run_tool.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;
using import_test::RunTool;

// Each course totals par 36, so the cards below come out level with par or a stroke or two over.
const course_rec kNorth = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const course_rec kOak = ft::course("Oak Hills Front", 34.0f, {4, 3, 4, 4, 5, 3, 4, 4, 5});

// Binary mode keeps the line endings and bytes as they are on disk. A file that cannot be opened
// gives an empty string, which the caller's search then reports as a failure.
std::string Fixture(const char* name) {
    std::ifstream in(fs::path(FAIRLOG_SOURCE_DIR) / "tests/import/fixtures" / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SpreadsheetFiles, ACsvSavedByLibreOfficeIsImportedWhole) {
    ft::TempLeague league({ft::member(7, "", "Cher", 1, 0.5f, 18, 2), ft::member(12, "Adam", "Smith", 1, 1.0f, 16, 1)},
                          {kNorth, kOak});
    const std::string csv = (fs::path(FAIRLOG_SOURCE_DIR) / "tests/import/fixtures/libreoffice-scores.csv").string();
    // Guards the premise: the fixture must still hold a 12-hour time, so that 06:52:00 PM has to
    // come out as 18:52:00 in the report below.
    ASSERT_NE(Fixture("libreoffice-scores.csv").find("06/17/2026,06:52:00 PM"), std::string::npos);
    const auto run = RunTool(FAIRLOG_IMPORT_BINARY, {"--data", league.datapath(), "scores", csv, "--apply"}, league.dir());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "line 2: adds a card of player 12 Smith, Adam at North Nine on 2026-06-17 18:52:00\n"
                       "line 3: adds a card of player 12 Smith, Adam at North Nine on 2026-06-24 17:00:00\n"
                       "line 4: adds a card of player 7 Cher at Oak Hills Front on 2026-06-18 09:30:15\n");
    EXPECT_NE(run.err.find("3 cards; updates the averages of 2 players added"), std::string::npos) << run.err;

    const int table[5] = {1, 2, 4, 8, 16};
    // The expected files and records come from replaying the same cards over the starting members,
    // in the order the CSV gives them. Smith's cards are 36 and 38 strokes, Cher's is 36. Index 1
    // is Smith and 0 is Cher, the order the league was built in.
    const auto smith = replay::ReplayCards(
        {league.member_at(1), "", ""},
        {{ft::score_line({4, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, {2026, 6, 17, 18, 52, 0, 0}), true},
         {ft::score_line({5, 4, 3, 5, 4, 5, 4, 3, 5}, kNorth, {2026, 6, 24, 17, 0, 0, 0}), false}},
        table, 20);
    const auto cher = replay::ReplayCards(
        {league.member_at(0), "", ""}, {{ft::score_line({4, 3, 4, 4, 5, 3, 4, 4, 5}, kOak, {2026, 6, 18, 9, 30, 15, 0}), true}},
        table, 20);
    // Both results are dereferenced below, so an empty one must end the test here.
    ASSERT_TRUE(smith && cher);
    EXPECT_EQ(league.bytes("12.DAT"), smith->active);
    EXPECT_EQ(league.bytes("7.DAT"), cher->active);
    ASSERT_EQ(league.members().size(), 2u);
    EXPECT_EQ(ft::describe(league.members()[0]), ft::describe(cher->record));
    EXPECT_EQ(ft::describe(league.members()[1]), ft::describe(smith->record));
    // A check that does not lean on the replay: Smith starts with 1 entry and the CSV adds 2
    // cards, giving 3.
    EXPECT_EQ(league.members()[1].num_of_entrys, 3);
}

TEST(SpreadsheetFiles, AnExportedScoresTableImportedAgainAddsNothing) {
    ft::TempLeague league({ft::member(12, "Adam", "Smith", 1, 0.0f, 16, 2)}, {kNorth});
    league.write_scores(12, {ft::score_line({4, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, {2026, 6, 17, 18, 52, 0, 0}),
                             ft::score_line({5, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, {2026, 6, 24, 17, 0, 0, 0})});
    const std::string csv = (league.dir() / "scores.csv").string();
    const auto exported = RunTool(FAIRLOG_EXPORT_BINARY, {"--data", league.datapath(), "scores", "--out", csv}, league.dir());
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Taken after the export, so that the CSV, which lies in the league's own directory, is in
    // both snapshots and only the import can make them differ.
    const auto before = import_test::Snapshot(league.dir());
    const auto again = RunTool(FAIRLOG_IMPORT_BINARY, {"--data", league.datapath(), "scores", csv, "--apply"}, league.dir());
    EXPECT_EQ(again.status, 2);
    EXPECT_EQ(again.out.find(": adds a card"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("line 3: refused: a duplicate: player 12 has this card on file already"), std::string::npos);
    EXPECT_NE(again.err.find("2 of 2 rows refused; nothing written"), std::string::npos) << again.err;
    EXPECT_EQ(import_test::Snapshot(league.dir()), before);
}

TEST(SpreadsheetFiles, ARefusalCutsAHugeFieldAndShowsControlBytes) {
    ft::TempLeague league;
    // 20 shifted left by 20 bits is 20971520, the length the refusal must report.
    const std::string huge(20u << 20, 'x');
    const std::string csv = (league.dir() / "m.csv").string();
    // The NUL is added as a counted string, because a plain literal would be cut off at it.
    import_test::WriteFile(csv, "Player #,Last Name,First Name\r\n" + huge + ",Lee,Ann\r\n5,Le" + std::string(1, '\0') +
                                    "e\x01,Ann\r\n");
    const auto run = RunTool(FAIRLOG_IMPORT_BINARY, {"--data", league.datapath(), "members", csv}, league.dir());
    EXPECT_EQ(run.status, 2);
    // The first 40 characters are quoted, then the full length is given. The doubled backslashes
    // expect the visible text \x00 and \x01, not the raw bytes.
    EXPECT_EQ(run.out, "line 2: refused: player number \"" + std::string(40, 'x') +
                           "...\" (20971520 characters) is not a whole number\n"
                           "line 3: refused: last name \"Le\\x00e\\x01\" holds U+FFFD, which code page 437 does not have\n");
}

}  // namespace

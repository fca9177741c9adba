// An export followed by an import into an empty league gives back the
// league's files byte for byte: the built fairlog-export writes members,
// courses and scores of a league the program's own writers made, the built
// fairlog-import reads them into an empty directory with --apply.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/master_files.h"
#include "run_tool.h"
#include "data/points.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;
using import_test::RunTool;

const course_rec kNorthNine = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const course_rec kPine = ft::course("Pine Valley East", 36.0f, {5, 4, 3, 4, 4, 5, 3, 4, 5});
// A course name is letters, digits and blanks, as the course form takes it.
const course_rec kEcole = ft::course("ECOLE park", 34.2f, {4, 4, 4, 4, 4, 4, 3, 3, 3});

// A player after the program has scored `rounds` cards of these strokes over
// par: the average is the program's own single-precision quotient.
member_rec scored(member_rec m, std::initializer_list<int> over_par) {
    for (const int d : over_par) UpdateMemberRecord(m, 36 + d, 36, 0, true);
    return m;
}

TEST(ImportRoundTrip, ExportThenImportGivesBackTheFilesByteForByte) {
    // Member-list order, as the program keeps it.
    std::vector<member_rec> members{
        scored(ft::member(7, "", "Cher", 0, 0.0f, 2), {1, 2, 4}),                      // 7/3
        scored(ft::member(31, "Jos\x82", "Garc\xA1" "a", 1, 0.0f, 12), {-1, 0, 0, 0, 0, 3}),
        ft::member(50, "Mary Ann", "Lee", 0),
        scored(ft::member(12, "Adam", "Smith", 1, 0.0f, 14), {5, 6}),
        scored(ft::member(40, "Bob", "Van Dyke", 1, 0.0f, -4), {10, 1, 1, 2, 2, 9, 9}),
    };
    // Case-blind: ECOLE before North.
    ft::TempLeague league(members, {kEcole, kNorthNine, kPine});
    // The fixture writes the master files with the program's SaveMembers /
    // SaveCourses encoders; the cards are the program's own score lines.
    league.write_archive(12, {ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorthNine, {1989, 6, 15, 14, 2, 33, 0})});
    league.write_scores(12, {ft::score_line({4, 3, 2, 5, 4, 4, 4, 3, 5}, kNorthNine, {2026, 3, 1, 9, 5, 7, 0}),
                             ft::score_line({4, 3, 2, 5, 4, 4, 4, 3, 5}, kNorthNine, {2026, 3, 1, 9, 5, 7, 0}),
                             ft::score_line({5, 5, 5, 5, 5, 5, 5, 5, 5}, kEcole, {2026, 4, 2, 18, 0, 1, 0})});
    league.write_scores(7, {ft::score_line({5, 4, 3, 4, 4, 5, 3, 4, 5}, kPine)});
    league.write_archive(40, {ft::score_line({0, 4, 3, 6, 5, 4, 4, 3, 0}, kNorthNine, {2020, 12, 31, 23, 59, 59, 0}),
                              ft::score_line({9, 9, 9, 9, 9, 9, 9, 9, 9}, kPine, {2021, 1, 1, 0, 0, 0, 0})});

    const fs::path work = import_test::FreshDir("fairlog-import-roundtrip");
    const fs::path empty = work / "empty";
    fs::create_directory(empty);
    for (const char* table : {"members", "courses", "scores"}) {
        const std::string csv = (work / (std::string(table) + ".csv")).string();
        const auto exported = RunTool(FAIRLOG_EXPORT_BINARY, {"--data", league.datapath(), table, "--out", csv}, work);
        ASSERT_EQ(exported.status, 0) << exported.err;
        // The members' records already count the cards: a league moved
        // whole. Player 12 has two cards alike (entered in one second).
        std::vector<std::string> args{"--data", empty.string(), table, csv, "--apply"};
        if (std::string(table) == "scores") args.insert(args.end(), {"--keep-records", "--allow-duplicates"});
        const auto imported = RunTool(FAIRLOG_IMPORT_BINARY, args, work);
        ASSERT_EQ(imported.status, 0) << table << "\n" << imported.out << imported.err;
    }

    auto original = import_test::Snapshot(league.dir());
    original.erase("FRLSETUP.DAT");   // the league's set-up, not its records
    const auto rebuilt = import_test::Snapshot(empty);
    EXPECT_EQ(rebuilt, original);
    for (const char* name : {"FRLMEMBR.DAT", "FRLCORSE.DAT", "12.DAT", "12B.DAT", "7.DAT", "40B.DAT"})
        EXPECT_TRUE(rebuilt.count(name)) << name;
    std::error_code ec;
    fs::remove_all(work, ec);
}

}  // namespace

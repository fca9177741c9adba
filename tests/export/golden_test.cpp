// What the export writes, byte for byte as it has written it: every table of
// a fixture league compared with the files in tests/export/golden/, made by
// the command before its reading and writing were reworked to stream. Run with
// FAIRLOG_WRITE_GOLDEN=1 to write them anew (only when the output is meant to
// change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/file_names.h"
#include "data/team_file.h"
#include "run_command.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;
using ft::course;
using ft::member;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path Golden(const std::string& name) { return fs::path(FAIRLOG_SOURCE_DIR) / "tests/export/golden" / name; }

}  // namespace

namespace {

// The fixture league: names that need quoting, an accented letter, a player
// without a first name, negative and positive averages, cards in both files
// and a team file.
void MakeLeague(ft::TempLeague& league) {
    const course_rec north = course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
    const course_rec oak = course("Oak Hills Front", 34.0f, {4, 3, 4, 4, 5, 3, 4, 4, 5});
    std::vector<member_rec> members{
        member(7, "", "Cher", 0, 2.333333f, 4, 3),
        member(31, "Jos\x82", "Garc\xA1" "a", 1, -0.5f, 22, 12),
        member(50, "Mary Ann", "Lee", 0),
        member(12, "Adam", "O'Brien", 1, 1.25f, 14, 2),
        member(40, "Bob", "Van Dyke", 1, 10.0f, 8, 7),
    };
    members[1].other_info = 1;
    members[3].other_info = 1;
    members[4].other_info = 2;
    league.write_members(members);
    league.write_courses({north, oak});
    league.write_archive(12, {ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, north, {1989, 6, 15, 14, 2, 33, 0})});
    league.write_scores(12, {ft::score_line({4, 3, 2, 5, 4, 4, 4, 3, 5}, north, {2026, 3, 1, 9, 5, 7, 0}),
                             ft::score_line({5, 5, 5, 5, 5, 5, 5, 5, 5}, oak, {2026, 4, 2, 18, 0, 1, 0})});
    league.write_scores(31, {ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, oak, {2026, 6, 17, 18, 52, 0, 0})});
    league.write_archive(40, {ft::score_line({0, 4, 3, 6, 5, 4, 4, 3, 0}, north, {2020, 12, 31, 23, 59, 59, 0})});
    league.write(kTeamFileName, teams::team_file_text(members, 2));
}

}  // namespace

namespace {

TEST(ExportGolden, EveryTableIsByteForByteWhatTheExportHasAlwaysWritten) {
    ft::TempLeague league;
    MakeLeague(league);
    const bool write = std::getenv("FAIRLOG_WRITE_GOLDEN") != nullptr;
    for (const char* table : {"members", "courses", "scores", "teams", "ranking"}) {
        const auto run = export_test::RunExportCommand({{"--data", league.datapath(), table}, league.dir(), {}});
        ASSERT_EQ(run.status, 0) << table << ": " << run.err;
        const fs::path file = Golden(std::string(table) + ".csv");
        if (write) {
            std::ofstream(file, std::ios::binary) << run.out;
            continue;
        }
        EXPECT_EQ(run.out, ReadAll(file)) << table;
    }
}

}  // namespace

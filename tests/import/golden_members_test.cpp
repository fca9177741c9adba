// The member file a members import writes, byte for byte as it has written
// it: the export's golden members table (tests/export/golden/members.csv)
// imported into an empty league and into one with players already, compared
// with files made by the import before it was made linear. Run with
// FAIRLOG_WRITE_GOLDEN=1 to write them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_tool.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;
using import_test::RunTool;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ImportGolden, TheMemberFileIsByteForByteWhatTheImportHasAlwaysWritten) {
    const fs::path source = fs::path(FAIRLOG_SOURCE_DIR) / "tests";
    const std::string csv = (source / "export/golden/members.csv").string();
    const bool write = std::getenv("FAIRLOG_WRITE_GOLDEN") != nullptr;
    struct Case {
        const char* golden;
        std::vector<member_rec> already;
    };
    const Case cases[] = {
        {"FRLMEMBR-new.DAT", {}},
        {"FRLMEMBR-added.DAT",
         {ft::member(3, "Zed", "Abbot", 1, 1.5f, 10, 4), ft::member(900, "Ann", "Lee", 1), ft::member(8, "", "Young")}},
    };
    for (const Case& c : cases) {
        ft::TempLeague league(c.already, {});
        const auto run = RunTool(FAIRLOG_IMPORT_BINARY, {"--data", league.datapath(), "members", csv, "--apply"},
                                 league.dir());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const fs::path golden = source / "import/golden" / c.golden;
        if (write) {
            std::ofstream(golden, std::ios::binary) << league.bytes("FRLMEMBR.DAT");
            continue;
        }
        EXPECT_EQ(league.bytes("FRLMEMBR.DAT"), ReadAll(golden)) << c.golden;
    }
}

}  // namespace

// The whole site, byte for byte, against the site kept in tests/publish/expected/:
// every file, every byte, none more or fewer. Two leagues: the 16-player league
// of site_league.h with a pairings round, and a small one of the odd cases (two
// players under one clock number, two courses of one name, a card on a course
// no longer on file, a player with no cards). A change to the pages' bytes is
// made on purpose: run with FAIRLOG_WRITE_EXPECTED_SITE=1 to write the new site
// over the expected one, and look at the difference in review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/file_names.h"
#include "run_publish.h"
#include "site_league.h"
#include "site_reader.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExpected = fs::path(FAIRLOG_SOURCE_DIR) / "tests/publish/expected";

void write_tree(const fs::path& root, const std::map<std::string, std::string>& files) {
    fs::remove_all(root);
    for (const auto& [path, bytes] : files) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << bytes;
    }
}

// The published site against the expected one, file by file; the first
// differing byte of each differing file is named.
void expect_site(const fs::path& site, const std::string& name) {
    const auto got = publish_test::ReadTree(site);
    const fs::path expected_root = kExpected / name;
    if (const char* w = std::getenv("FAIRLOG_WRITE_EXPECTED_SITE"); w && *w == '1') {
        write_tree(expected_root, got);
        GTEST_SKIP() << "wrote " << expected_root;
    }
    const auto want = publish_test::ReadTree(expected_root);
    ASSERT_FALSE(want.empty()) << expected_root << " holds no site";
    for (const auto& [path, bytes] : want) {
        const auto found = got.find(path);
        if (found == got.end()) {
            ADD_FAILURE() << path << " is missing";
            continue;
        }
        if (found->second == bytes) continue;
        std::size_t at = 0;
        while (at < bytes.size() && at < found->second.size() && bytes[at] == found->second[at]) ++at;
        ADD_FAILURE() << path << " differs from byte " << at << ": expected \""
                      << bytes.substr(at > 40 ? at - 40 : 0, 120) << "\"\n got \""
                      << found->second.substr(at > 40 ? at - 40 : 0, 120) << "\"";
    }
    for (const auto& [path, bytes] : got)
        if (!want.count(path)) ADD_FAILURE() << path << " is not in the expected site";
}

TEST(SiteBytes, TheFixtureLeaguesSiteIsTheExpectedOneByteForByte) {
    publish_test::SiteLeague league;
    const auto& m = league.members();
    league.data().write(kPairingHistoryName, "12-25-2026 1 " + std::to_string(m[0].clocknum) + " " +
                                                 std::to_string(m[3].clocknum) + " " + std::to_string(m[5].clocknum) +
                                                 "\r\n12-25-2026 2 " + std::to_string(m[1].clocknum) + " 999999\r\n");
    const fs::path site = league.scratch() / "site";
    const auto run = publish_test::RunPublish({site.string()}, league.scratch(), league.setup_dir().string());
    ASSERT_EQ(run.status, 0) << run.err;
    expect_site(site, "league");
}

TEST(SiteBytes, TheOddCasesSiteIsTheExpectedOneByteForByte) {
    // Two players share I.D. 7 (the first has the page, both have cards on it);
    // two courses are called Lakeside (the cards are the first one's); a card
    // was played on a course since deleted; Zed has no cards.
    const std::vector<member_rec> members{ft::member(7, "Ann", "Able", 1, 1.5f, 10, 3), ft::member(3, "Bo", "Best", 0, -2.0f, 12, 2),
                                          ft::member(7, "Cy", "Cole", 1, 0.0f, 10, 1), ft::member(4, "", "Zed")};
    const std::vector<course_rec> courses{ft::course("Lakeside", 34.5f, {4, 3, 4, 5, 3, 4, 4, 3, 4}),
                                          ft::course("Lakeside", 36.0f), ft::course("Moor", 35.0f)};
    ft::TempLeague data(members, courses);
    const course_rec gone = ft::course("Gone Course", 33.0f, {3, 3, 3, 3, 3, 3, 3, 3, 3});
    data.write_archive(7, {ft::score_line({5, 3, 4, 6, 3, 4, 4, 3, 4}, courses[0], {2026, 4, 2, 17, 30, 0, 0})});
    data.write_scores(7, {ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, courses[2], {2026, 5, 9, 9, 0, 5, 0}),
                          ft::score_line({3, 3, 4, 4, 3, 3, 4, 4, 3}, gone, {2026, 5, 1, 9, 0, 5, 0})});
    data.write_scores(3, {ft::score_line({4, 3, 4, 5, 3, 4, 4, 3, 4}, courses[0], {2026, 4, 2, 8, 15, 0, 0}),
                          ft::score_line({6, 5, 5, 5, 5, 5, 5, 5, 6}, courses[0], {2026, 3, 30, 8, 15, 0, 0})});
    const fs::path scratch = publish_test::FreshDir("fairlog-publish-odd");
    const auto run = publish_test::RunPublish({"--data", data.dir().string(), (scratch / "site").string()}, scratch,
                                              scratch.string());
    ASSERT_EQ(run.status, 0) << run.err;
    expect_site(scratch / "site", "odd-cases");
    fs::remove_all(scratch);
}

}  // namespace

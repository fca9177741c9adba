// Putting a site in place when writing it fails part way: the half-written
// new directory goes, OUTDIR keeps its old site, and nothing is left beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "publish/site_dir.h"
#include "sys/file_io.h"
#include "site_league.h"
#include "site_reader.h"

namespace {

namespace fs = std::filesystem;

class InstallSite : public ::testing::Test {
protected:
    InstallSite() {
        std::string warning;
        const auto problem = publish::InstallSite(outdir().string(), {{"index.html", "old"}, {"players/1.html", "p"}}, warning);
        EXPECT_FALSE(problem) << problem->what;
        before = publish_test::ReadTree(outdir());
    }
    ~InstallSite() override { fs::remove_all(parent); }
    fs::path outdir() const { return parent / "site"; }
    std::vector<std::string> beside() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(parent)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path parent = publish_test::FreshDir("fairlog-publish-install");
    std::map<std::string, std::string> before;
};

TEST_F(InstallSite, AFailureWhileWritingLeavesTheOldSiteAndNothingBesideIt) {
    EXPECT_EQ(before, (std::map<std::string, std::string>{
                          {".fairlog-publish", "A site written by fairlog-publish; the next run replaces this directory whole.\n"},
                          {"index.html", "old"},
                          {"players/1.html", "p"}}));
    struct Case {
        std::vector<publish::SiteFile> files;
        std::string what;
    };
    const Case cases[] = {
        // Some pages written, then one that may not be: it would land beside OUTDIR.
        {{{"index.html", "new"}, {"players/2.html", "x"}, {"../escape.html", "x"}}, "is not a path the site may hold"},
        {{{"index.html", "new"}, {"a/b/c.html", "x"}}, "is not a path the site may hold"},
        // The same page twice: the second is never written over the first.
        {{{"index.html", "new"}, {"index.html", "again"}}, "cannot be created: File exists"},
    };
    for (const Case& c : cases) {
        std::string warning;
        const auto problem = publish::InstallSite(outdir().string(), c.files, warning);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->what, c.what);
        EXPECT_EQ(publish_test::ReadTree(outdir()), before);
        EXPECT_EQ(beside(), std::vector<std::string>{"site"});
    }
}

// Every file, write and swap goes through sys/file_io, so its fault seam
// reaches them: a full disk at a page, a failing disk at a write, a swap the
// system refuses. Each leaves the old site and nothing beside it.
TEST_F(InstallSite, AFaultAtAnyFileOperationLeavesTheOldSiteAndNothingBesideIt) {
    struct Case {
        file_io::Op op;
        int nth;
        int err;
        std::string what;   // how the problem's text starts
    };
    const Case cases[] = {
        {file_io::Op::Open, 2, ENOSPC, "cannot be created: No space left on device"},
        {file_io::Op::Write, 1, EIO, "cannot be written: Input/output error"},
        {file_io::Op::Rename, 1, EACCES, "cannot be replaced: Permission denied"},
    };
    const std::vector<publish::SiteFile> files{{"index.html", "new"}, {"players/2.html", "x"}, {"courses/1.html", "c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file_io::file_faults::fail_nth(c.op, c.nth, c.err);
        std::string warning;
        const auto problem = publish::InstallSite(outdir().string(), files, warning);
        file_io::file_faults::clear();
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->what.starts_with(c.what)) << problem->what;
        EXPECT_EQ(publish_test::ReadTree(outdir()), before);
        EXPECT_EQ(beside(), std::vector<std::string>{"site"});
    }
    // Without a fault the same files go in.
    std::string warning;
    ASSERT_FALSE(publish::InstallSite(outdir().string(), files, warning));
    EXPECT_EQ(publish_test::ReadTree(outdir()).at("players/2.html"), "x");
}

TEST_F(InstallSite, ASecondSiteReplacesTheFirstWhole) {
    std::string warning;
    ASSERT_FALSE(publish::InstallSite(outdir().string() + "//", {{"index.html", "new"}}, warning));
    EXPECT_EQ(warning, "");
    const auto after = publish_test::ReadTree(outdir());
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(after.at("index.html"), "new");
    EXPECT_EQ(beside(), std::vector<std::string>{"site"});
}

}  // namespace

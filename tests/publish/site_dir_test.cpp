// Putting a site in place when writing it fails part way: the half-written
// new directory goes, OUTDIR keeps its old site, and nothing is left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "publish/site_dir.h"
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

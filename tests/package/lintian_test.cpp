// The package as Debian's own checker sees it: lintian finds no error and no
// warning in what `make deb` makes (compressed man pages, a copyright file,
// a changelog, a real maintainer address, a description within 80 columns),
// and the package asks for the font its PDF reports are set in. Building a
// package changes nothing on the machine, so this runs wherever dpkg is;
// lintian's part where lintian is installed (scripts/deps.sh test).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fairlog_version.h"
#include "package_fixture.h"

namespace {

using pkgtest::Ran;
using pkgtest::run;

// The lines lintian reports at a level that counts: "E:" errors, "W:" warnings.
std::vector<std::string> Complaints(const std::string& report) {
    std::vector<std::string> found;
    std::size_t from = 0;
    while (from < report.size()) {
        std::size_t end = report.find('\n', from);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(from, end - from);
        if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) found.push_back(line);
        from = end + 1;
    }
    return found;
}

TEST(DebPackageLint, LintianFindsNothingWrongAndTheFontIsADependency) {
    if (run({"dpkg", "--version"}).status != 0) GTEST_SKIP() << "no dpkg on this machine";
    const pkgtest::BuiltPackage package;
    ASSERT_TRUE(package.ok()) << package.log();
    const std::string deb = package.deb().string();

    const Ran depends = run({"dpkg-deb", "-f", deb, "Depends"});
    EXPECT_NE(depends.out.find("fonts-dejavu-core"), std::string::npos) << depends.out;
    EXPECT_EQ(run({"dpkg-deb", "-f", deb, "Maintainer"}).out.find("@localhost"), std::string::npos);
    // The man pages compressed, the copyright file and changelog beside the README.
    const Ran contents = run({"dpkg-deb", "-c", deb});
    for (const char* file : {"./usr/share/man/man1/fairlog.1.gz", "./usr/share/man/man1/fairlog-export.1.gz",
                             "./usr/share/man/man1/fairlog-import.1.gz", "./usr/share/man/man1/fairlog-publish.1.gz",
                             "./usr/share/man/man1/fairlog-log.1.gz", "./usr/share/doc/fairlog/copyright",
                             "./usr/share/doc/fairlog/changelog.gz"})
        EXPECT_NE(contents.out.find(std::string(file) + "\n"), std::string::npos) << file << "\n" << contents.out;

    if (run({"lintian", "--version"}).status != 0) GTEST_SKIP() << "lintian is not installed (scripts/deps.sh test)";
    const Ran lint = run({"lintian", deb});
    EXPECT_EQ(Complaints(lint.out), std::vector<std::string>{}) << lint.out;
    EXPECT_EQ(lint.status, 0) << lint.out;
}

}  // namespace

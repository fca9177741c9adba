// The Debian package installed into the real system, used and removed:
// `dpkg -i`, the commands and the man page where a user finds them, `dpkg -r`,
// and nothing left. It changes the machine, so it runs only as root with dpkg
// there and no fairlog installed already, removes the package even when a
// check fails, and carries the label "package": `ctest -LE package` leaves
// it out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "fairlog_version.h"
#include "package_fixture.h"

namespace {

namespace fs = std::filesystem;
using pkgtest::Ran;
using pkgtest::run;

bool installed(const char* package) {
    const Ran q = run({"dpkg-query", "-W", "-f=${Status}", package});
    return q.status == 0 && q.out.find("install ok installed") != std::string::npos;
}

// Removes the package when the test ends, however it ends.
struct RemoveAtEnd {
    bool armed = false;
    ~RemoveAtEnd() {
        if (armed && installed("fairlog")) run({"dpkg", "-r", "fairlog"});
    }
};

const char* const kCommands[] = {"/usr/bin/fairlog", "/usr/bin/fairlog-export", "/usr/bin/fairlog-import"};

TEST(DebPackage, InstallsRunsShowsItsManPageAndRemovesCleanly) {
    if (::geteuid() != 0) GTEST_SKIP() << "installing a package needs root";
    if (run({"dpkg", "--version"}).status != 0) GTEST_SKIP() << "no dpkg on this machine";
    if (installed("fairlog")) GTEST_SKIP() << "a fairlog package is installed already; not touching it";
    for (const char* c : kCommands)
        if (fs::exists(c)) GTEST_SKIP() << c << " exists outside any package; not touching it";

    // A package built now from this build, in a directory of its own.
    const pkgtest::BuiltPackage package;
    ASSERT_TRUE(package.ok()) << package.log();
    const fs::path deb = package.deb();
    const Ran depends = run({"dpkg-deb", "-f", deb.string(), "Depends"});
    EXPECT_NE(depends.out.find("libc6"), std::string::npos) << depends.out;
    EXPECT_NE(depends.out.find("libncurses"), std::string::npos) << depends.out;

    RemoveAtEnd cleanup;
    cleanup.armed = true;
    const Ran install = run({"dpkg", "-i", deb.string()});
    ASSERT_EQ(install.status, 0) << install.out;

    const Ran version = run({"/usr/bin/fairlog", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "fairlog " FAIRLOG_VERSION "\n");
    EXPECT_EQ(run({"/usr/bin/fairlog-import", "--version"}).out, "fairlog-import (fairlog) " FAIRLOG_VERSION "\n");
    EXPECT_EQ(run({"/usr/bin/fairlog-export", "--version"}).out, "fairlog-export (fairlog) " FAIRLOG_VERSION "\n");
    const Ran where = run({"man", "-w", "fairlog"});
    EXPECT_EQ(where.status, 0) << where.out;
    EXPECT_EQ(where.out.rfind("/usr/share/man/man1/fairlog.1", 0), 0u) << where.out;
    EXPECT_TRUE(fs::exists("/usr/share/doc/fairlog/README.md"));

    const Ran removed = run({"dpkg", "-r", "fairlog"});
    EXPECT_EQ(removed.status, 0) << removed.out;
    EXPECT_FALSE(installed("fairlog"));
    for (const char* c : kCommands) EXPECT_FALSE(fs::exists(c)) << c;
    EXPECT_FALSE(fs::exists("/usr/share/man/man1/fairlog-import.1.gz"));
}

}  // namespace

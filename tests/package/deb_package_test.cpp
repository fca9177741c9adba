// The Debian package installed into the real system, used and removed:
// `dpkg -i`, the commands and the man page where a user finds them, `dpkg -r`,
// and nothing left. It changes the machine, so it runs only as root with dpkg
// there and no fairlog installed already, removes the package even when a
// check fails, and carries the label "package": `ctest -LE package` leaves
// it out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fairlog_version.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out;   // standard output and error together
};

// Runs a program with fixed arguments (no shell), its output caught.
Ran run(const std::vector<std::string>& argv_text) {
    int pipefd[2];
    if (::pipe(pipefd) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args = argv_text;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(pipefd[1], 1);
        ::dup2(pipefd[1], 2);
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        ::setenv("MANPAGER", "cat", 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipefd[1]);
    Ran ran;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(pipefd[0], buf, sizeof buf);
        if (n > 0) ran.out.append(buf, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    ::close(pipefd[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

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
    std::string tmpl = (fs::temp_directory_path() / "fairlog-deb-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path out = tmpl;
    const Ran built = run({FAIRLOG_CPACK, "-G", "DEB", "--config", FAIRLOG_CPACK_CONFIG, "-B", out.string()});
    ASSERT_EQ(built.status, 0) << built.out;
    const std::string arch = [] {
        std::string a = run({"dpkg", "--print-architecture"}).out;
        while (!a.empty() && (a.back() == '\n' || a.back() == ' ')) a.pop_back();
        return a;
    }();
    const fs::path deb = out / ("fairlog_" FAIRLOG_VERSION "_" + arch + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << built.out;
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
    EXPECT_FALSE(fs::exists("/usr/share/man/man1/fairlog-import.1"));
    std::error_code ec;
    fs::remove_all(out, ec);
}

}  // namespace

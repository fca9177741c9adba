// fairlog --help and --version: answered and exited before the terminal is
// touched, so they work with no terminal at all (TERM naming none, output to
// a file) and print nothing but their text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/info_options.h"
#include "fairlog_version.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out, err;
};

Ran run_fairlog(const char* arg, const char* before = "ignored") {
    const fs::path dir = fs::temp_directory_path() / ("fairlog-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string out = (dir / "out").string(), err = (dir / "err").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (o < 0 || e < 0 || in < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::dup2(in, 0) < 0) ::_exit(120);
        ::setenv("TERM", "no-such-terminal", 1);
        if (::chdir(dir.c_str()) != 0) ::_exit(121);
        ::execl(FAIRLOG_BINARY, FAIRLOG_BINARY, before, arg, static_cast<char*>(nullptr));
        ::_exit(122);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto slurp = [](const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    };
    Ran ran{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    // Nothing of the program's own (a set-up file, a help file) appeared.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
    return ran;
}

TEST(InfoOptions, VersionAndHelpWithoutATerminal) {
    const Ran version = run_fairlog("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "fairlog " FAIRLOG_VERSION "\n");
    EXPECT_EQ(version.err, "");

    const Ran help = run_fairlog("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, cli::kFairlogUsage);
    EXPECT_EQ(help.err, "");
    // The comparison above would still pass if the usage text lost one of these words, so each is
    // looked for by itself.
    for (const char* part : {"Usage: fairlog", "FAIRDEFS", "FAIRPRN", "TERM", "FRLMEMBR.DAT", "fairlog-export",
                             "fairlog-import"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

TEST(InfoOptions, DashHIsHelp) {
    const Ran help = run_fairlog("-h");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, cli::kFairlogUsage);
    EXPECT_EQ(help.err, "");
}

// Any other option is refused before the terminal is touched: the program
// does not start.
TEST(InfoOptions, AnUnknownOptionIsRefusedWithTheUsageOnStandardError) {
    for (const char* option : {"--bogus", "-x", "--help=yes", "--versions"}) {
        SCOPED_TRACE(option);
        const Ran bogus = run_fairlog(option);
        EXPECT_EQ(bogus.status, 2);
        EXPECT_EQ(bogus.out, "");
        EXPECT_EQ(bogus.err, std::string("fairlog: unknown option ") + option +
                                 "\nUsage: fairlog [--help | -h | --version]\nTry 'fairlog --help'.\n");
    }
    // The first option decides: an unknown one before --help is refused.
    EXPECT_EQ(run_fairlog("--help", "--bogus").status, 2);
    EXPECT_EQ(run_fairlog("--bogus", "--version").out, "fairlog " FAIRLOG_VERSION "\n");
}

TEST(InfoOptions, WordsThatAreNoOptionStartTheProgramAsEver) {
    // No option at all, a plain word, a lone "-", anything after "--".
    const char* argv[] = {"fairlog", "league", "-", "--", "--bogus"};
    EXPECT_EQ(cli::AnswerInfoOptions(1, argv, stdout, stderr), -1);
    EXPECT_EQ(cli::AnswerInfoOptions(5, argv, stdout, stderr), -1);
}

}  // namespace

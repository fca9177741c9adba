// What the package tests share: running a program with fixed arguments (no
// shell) with its output caught, and the Debian package built now from this
// build by CPack, in a directory of its own that goes with it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fairlog_version.h"

namespace pkgtest {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out;   // standard output and error together
};

inline Ran run(const std::vector<std::string>& argv_text) {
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

// fairlog_VERSION_ARCH.deb, built by `cpack -G DEB` from this build's
// configuration into a fresh temporary directory, removed when this goes.
class BuiltPackage {
public:
    BuiltPackage() {
        std::string tmpl = (fs::temp_directory_path() / "fairlog-deb-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        const Ran built = run({FAIRLOG_CPACK, "-G", "DEB", "--config", FAIRLOG_CPACK_CONFIG, "-B", dir_.string()});
        log_ = built.out;
        std::string arch = run({"dpkg", "--print-architecture"}).out;
        while (!arch.empty() && (arch.back() == '\n' || arch.back() == ' ')) arch.pop_back();
        deb_ = dir_ / ("fairlog_" FAIRLOG_VERSION "_" + arch + ".deb");
        ok_ = built.status == 0 && fs::exists(deb_);
    }
    ~BuiltPackage() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BuiltPackage(const BuiltPackage&) = delete;
    BuiltPackage& operator=(const BuiltPackage&) = delete;

    bool ok() const { return ok_; }
    const fs::path& deb() const { return deb_; }
    // What cpack said, for a failure's message.
    const std::string& log() const { return log_; }

private:
    fs::path dir_;
    fs::path deb_;
    std::string log_;
    bool ok_ = false;
};

}  // namespace pkgtest

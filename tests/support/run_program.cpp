/*
 * Starts a program in a forked child whose output goes to two files in a temporary directory,
 * polls for its end until a deadline, then reads the files back and deletes them. With files
 * instead of pipes, the child cannot block on a full pipe while the parent only polls. Setup that
 * fails inside the child shows up as exit status 120, 121 or 122.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace ft {

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

Outcome RunProgram(const Invocation& how) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fairlog-run-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path capture = tmpl;
    const std::string out_path = (capture / "stdout").string();
    const std::string err_path = (capture / "stderr").string();

    // execv takes non-const char pointers, so they point into this local copy, which must stay
    // unchanged for as long as argv is used.
    std::vector<std::string> argv_text = how.argv;
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::setpgid(0, 0);   // its own group, so a run past its time goes with all it started
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::dup2(in, 0) < 0)
            ::_exit(120);
        if (::chdir(how.cwd.c_str()) != 0) ::_exit(121);
        if (how.fairdefs) {
            ::setenv("FAIRDEFS", how.fairdefs->c_str(), 1);
        } else {
            ::unsetenv("FAIRDEFS");
        }
        ::execv(argv[0], argv.data());
        ::_exit(122);
    }
    ::setpgid(pid, pid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(how.timeout_seconds);
    int wstatus = 0;
    bool timed_out = false;
    for (;;) {
        const pid_t done = ::waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
        // The kill is sent once, and the loop goes on so that a later waitpid reaps the child and
        // fills wstatus.
        if (!timed_out && std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            timed_out = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Whatever it left running in its group (a browser's helpers) goes too.
    ::kill(-pid, SIGKILL);
    Outcome outcome;
    // A run that passed its deadline reports -1 whatever wstatus holds; so does one ended by a
    // signal.
    outcome.status = !timed_out && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    outcome.out = slurp(out_path);
    outcome.err = slurp(err_path);
    // With an error_code, a failed clean-up does not throw away the outcome.
    std::error_code ec;
    std::filesystem::remove_all(capture, ec);
    return outcome;
}

}  // namespace ft

/*
 * Runs the real server as a child process and learns its port from what it prints. The constructor
 * forks, then reads the child's output through a pipe until the address appears, the child ends or
 * 20 seconds pass. stop() and kill_now() both wait for the child and then set pid_ to -1, so
 * neither they nor the destructor signal a process that is already gone.
 */
#include "serve_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace serve_test {

ServeProcess::ServeProcess(const std::filesystem::path& data, std::vector<std::string> extra) {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return;
    std::vector<std::string> args = {FAIRLOG_SERVE_BINARY, "--data", data.string(), "--listen", "127.0.0.1:0"};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipe_fds[1], 1);
        ::dup2(pipe_fds[1], 2);
        ::unsetenv("FAIRDEFS");
        // These point into the strings of `args`, which must stay unchanged until execv.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    // With the parent's writing end closed, read returns 0 once the child is gone, and the loop
    // ends without waiting out the deadline.
    out_fd_ = pipe_fds[0];
    if (pid_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{out_fd_, POLLIN, 0};
        // Waits at most 200 ms at a time, so that the deadline is looked at even when nothing is
        // printed.
        if (::poll(&p, 1, 200) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::read(out_fd_, buf, sizeof buf);
        if (n <= 0) break;
        output_.append(buf, static_cast<std::size_t>(n));
        // "http://127.0.0.1:PORT/", or https with --cert.
        const std::size_t at = output_.find("://127.0.0.1:");
        if (at != std::string::npos && output_.find('/', at + 13) != std::string::npos) {
            port_ = static_cast<std::uint16_t>(std::atoi(output_.c_str() + at + 13));
            break;
        }
    }
}

ServeProcess::~ServeProcess() {
    if (pid_ > 0) stop();
    if (out_fd_ >= 0) ::close(out_fd_);
}

int ServeProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // 1000 rounds of 10 ms make the ten seconds allowed before SIGKILL.
    for (int i = 0; i < 1000; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return -1;
}

void ServeProcess::kill_now() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace serve_test

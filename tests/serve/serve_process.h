// fairlog-serve started by a test on a loopback port of the system's choice
// (--listen 127.0.0.1:0), its port read from its start-up line, and stopped by
// the test: SIGTERM and a wait, or a SIGKILL at a chosen instant.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace serve_test {

class ServeProcess {
public:
    // Starts fairlog-serve --data `data` --listen 127.0.0.1:0 and `extra`.
    explicit ServeProcess(const std::filesystem::path& data, std::vector<std::string> extra = {});
    ~ServeProcess();   // stops it if it still runs
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    bool started() const { return port_ != 0; }
    std::uint16_t port() const { return port_; }
    // What it wrote so far (its start-up line, or why it would not start).
    const std::string& output() const { return output_; }
    // SIGTERM, then the exit status (-1 when it did not exit by itself within 10 s).
    int stop();
    // SIGKILL at once; waits for it.
    void kill_now();

private:
    pid_t pid_ = -1;
    int out_fd_ = -1;
    std::uint16_t port_ = 0;
    std::string output_;
};

}  // namespace serve_test

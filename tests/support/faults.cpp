/*
 * Turns the file layer's observer and fault hooks into two kinds of test trouble: failures aimed
 * at files by name, and a child process that stops at a chosen operation. An observer runs before
 * each operation, which lets it arm a failure or end the process first. The forked runs leave the
 * parent's own hooks alone, since the child has its own copy of them.
 */
#include "support/faults.h"

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace ft {

namespace {

std::string_view file_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

}  // namespace

FileMatch named(std::string name) {
    return [name = std::move(name)](std::string_view file) { return file == name; };
}

FileMatch holding(std::string part) {
    return [part = std::move(part)](std::string_view file) { return file.find(part) != std::string_view::npos; };
}

void fail_on_files(file_io::Op op, FileMatch matches, int err, Hits hits) {
    // Held through a shared pointer so that copies of the observer, which std::function may make,
    // agree on whether the one failure has been used.
    auto spent = std::make_shared<bool>(false);
    file_io::file_faults::on_operation(
        [op, matches = std::move(matches), err, hits, spent](file_io::Op o, const std::string& path) {
            if (o != op || *spent || !matches(file_name(path))) return;
            if (hits == Hits::First) *spent = true;
            file_io::file_faults::fail_next(op, err);
        });
}

bool run_killed_before(int stop, const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int seen = 0;
        file_io::file_faults::clear();
        file_io::file_faults::on_operation([&seen, stop](file_io::Op, const std::string&) {
            // With `stop` 3, two operations go through and the third never happens; _exit also
            // skips flushing buffers inherited from the parent.
            if (++seen == stop) ::_exit(0);
        });
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return true;
}

bool run_power_cut_before(int stop, const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int seen = 0;
        file_io::file_faults::clear();
        file_io::file_faults::track_power_cuts(true);
        file_io::file_faults::on_operation([&seen, stop](file_io::Op, const std::string&) {
            if (++seen == stop) {
                file_io::file_faults::power_cut();
                ::_exit(0);
            }
        });
        work();
        // Finished work gets the cut too, so a missing sync shows even when `stop` is never
        // reached.
        file_io::file_faults::power_cut();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return true;
}

}  // namespace ft

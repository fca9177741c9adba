// Peak memory of the whole program: the program is started afresh (this
// binary run again, so nothing of the benchmarks' own memory counts), loads
// the league at start-up, prints the points ranking from the menus, and reports
// its high-water mark of resident memory once it is back at the menu.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench_league.h"
#include "bench_terminal.h"
#include "data/record_codec.h"
#include "harnesses.h"
#include "kit/keys.h"
#include "data/reports/rankings.h"
#include "shell/app.h"

namespace bench {

namespace {

// VmHWM of this process, in bytes (the peak resident set since it started).
long long peak_resident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtoll(line.c_str() + 6, nullptr, 10) * 1024;
    return -1;
}

// Runs the child on `dir`; its peak in bytes, or -1.
long long run_child(const DataDir& dir, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "pipe failed";
        return -1;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], STDOUT_FILENO);
        ::unsetenv("FAIRDEFS");
        ::unsetenv("FAIRPRN");
        ::execl(config().self.c_str(), config().self.c_str(), "--memory-child", dir.path().c_str(),
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::size_t at = out.find("peak=");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        error = "the program did not get through its run (status " + std::to_string(status) + ")";
        return -1;
    }
    return std::strtoll(out.c_str() + at + 5, nullptr, 10);
}

}  // namespace

MemoryPeak measure_memory() {
    MemoryPeak r;
    {
        DataDir empty;
        r.empty_peak_bytes = run_child(empty, r.error);
        if (r.empty_peak_bytes < 0) return r;
    }
    DataDir dir;
    League l;
    l.members = make_members(config().players);
    l.courses = make_courses(config().courses);
    write_bytes(dir / "FRLMEMBR.DAT", EncodeMemberFile(l.members));
    write_bytes(dir / "FRLCORSE.DAT", EncodeCourseFile(l.courses));
    r.file_bytes = file_size(dir / "FRLMEMBR.DAT") + file_size(dir / "FRLCORSE.DAT");
    const std::string expected = reports::rank_list_text(l, reports::kPointsRanking, "The Fairlog");
    l = League{};
    r.peak_bytes = run_child(dir, r.error);
    if (r.peak_bytes < 0) return r;
    if (read_bytes(dir / "FAIRLOG.PRN") != expected) {
        r.error = "the ranking printed is not the league's";
        return r;
    }
    r.ok = true;
    return r;
}

void memory_child(const std::string& dir) {
    if (::chdir(dir.c_str()) != 0) std::_Exit(7);
    BenchTerminal& t = terminal();
    // League Reports, Points List, Enter at the paper prompt.
    t.queue({'L', 'P', key::Enter});
    t.set_source([&t]() -> kit::Event {
        // Back at the menu once the report is out: the run is over.
        if (!t.shows("Points List")) std::_Exit(8);
        std::printf("peak=%lld\n", peak_resident());
        std::fflush(stdout);
        std::_Exit(0);
    });
    fairlog_main();
}

}  // namespace bench

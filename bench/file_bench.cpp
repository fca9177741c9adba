// The member-file rewrite, the start-up load and the points ranking, each
// beside the plain system calls that move the same bytes.
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_league.h"
#include "ui/league.h"
#include "bench_terminal.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "ui/commit_change.h"
#include "data/change_door.h"
#include "data/file_names.h"
#include "data/record_codec.h"
#include "figures.h"
#include "kit/keys.h"
#include "kit/kit.h"
#include "kit/printer.h"
#include "reports/rank_handlers.h"
#include "data/reports/rankings.h"
#include "ui/attributes.h"
#include "ui/settings.h"
#include "ui/print_sequence.h"

namespace bench {

namespace {

const std::vector<member_rec>& members() {
    static const std::vector<member_rec> m = make_members(config().players);
    return m;
}

const std::vector<course_rec>& courses() {
    static const std::vector<course_rec> c = make_courses(config().courses);
    return c;
}

[[noreturn]] void fail(const std::string& what) {
    std::perror(("fairlog_bench: " + what).c_str());
    std::exit(2);
}

void write_all(int fd, const std::string& bytes, const char* what) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) fail(what);
        done += static_cast<std::size_t>(n);
    }
}

// Writing bytes durably the plain way: a new file beside the old, written,
// synced, renamed over it, and the directory synced so the rename survives a
// crash too.
void durable_replace(const std::string& dir, const std::string& target, const std::string& bytes) {
    const std::string temp = target + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail("open " + temp);
    write_all(fd, bytes, "write");
    if (::fsync(fd) != 0) fail("fsync");
    if (::close(fd) != 0) fail("close");
    if (::rename(temp.c_str(), target.c_str()) != 0) fail("rename");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 || ::fsync(dfd) != 0) fail("fsync " + dir);
    ::close(dfd);
}

// ---- member-file rewrite ----------------------------------------------------------

// A whole rewrite as the program makes one, through the change door: the
// list saved over a file it is not any more. `every`: every record differs
// (the points of each player moved on), so the door writes the file whole;
// else one record in the middle differs, and the door writes that record.
void MemberRewrite(benchmark::State& state, bool every) {
    fresh_kit();
    DataDir dir;
    install_league(dir, members(), {});
    settings.diag_flg = 0;
    const std::size_t middle = league.members.size() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        if (every) {
            for (member_rec& m : league.members) m.points = static_cast<std::int16_t>((m.points + 1) % 40);
        } else {
            league.members[middle].points = static_cast<std::int16_t>((league.members[middle].points + 1) % 40);
        }
        state.ResumeTiming();
        door::Plan plan("Roster saved");
        door::replace_whole(plan, LeaguePlaces(), kMemberFileName, EncodeMemberFile(league.members));
        if (plan.empty() || !CommitChange(plan).made()) state.SkipWithError("the member file was not rewritten");
    }
    if (read_bytes(dir / "FRLMEMBR.DAT") != EncodeMemberFile(league.members))
        state.SkipWithError("the member file is not the list");
}

void MemberRewriteBaseline(benchmark::State& state) {
    DataDir dir;
    const std::string bytes = EncodeMemberFile(members());
    for (auto _ : state) durable_replace(dir.path(), dir / "FRLMEMBR.DAT", bytes);
}

// ---- start-up load ------------------------------------------------------------------

void StartupLoad(benchmark::State& state) {
    fresh_kit();
    DataDir dir;
    install_league(dir, members(), courses());
    for (auto _ : state) {
        state.PauseTiming();
        // Start-up finds both lists empty, their memory not yet obtained:
        // what the last load took goes back to the system.
        league = League{};
        ::malloc_trim(0);
        state.ResumeTiming();
        ReadMemberFile();
        ReadCourseFile();
    }
    if (league.members.size() != members().size() || league.courses.size() != courses().size())
        state.SkipWithError("the lists did not load whole");
    league = League{};
}

// Reads a whole file into memory of its own, the plain way. The memory is
// fresh from the system, as it is for a program that has just started (a
// reused heap block would hide the cost of obtaining it).
char* slurp(const std::string& path, std::size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) fail("open " + path);
    size = static_cast<std::size_t>(st.st_size);
    void* mem = ::mmap(nullptr, size ? size : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) fail("mmap");
    char* buf = static_cast<char*>(mem);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buf + done, size - done);
        if (n <= 0) fail("read " + path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return buf;
}

void StartupLoadBaseline(benchmark::State& state) {
    DataDir dir;
    write_bytes(dir / "FRLMEMBR.DAT", EncodeMemberFile(members()));
    write_bytes(dir / "FRLCORSE.DAT", EncodeCourseFile(courses()));
    const std::string mpath = dir / "FRLMEMBR.DAT", cpath = dir / "FRLCORSE.DAT";
    for (auto _ : state) {
        std::size_t msize = 0, csize = 0;
        char* m = slurp(mpath, msize);
        char* c = slurp(cpath, csize);
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(c);
        state.PauseTiming();
        ::munmap(m, msize ? msize : 1);
        ::munmap(c, csize ? csize : 1);
        state.ResumeTiming();
    }
}

// ---- points ranking -----------------------------------------------------------------

void PointsRanking(benchmark::State& state) {
    fresh_kit();
    InitColors();
    DataDir dir;
    install_league(dir, members(), {});
    ::unsetenv("FAIRPRN");
    const std::string printer = dir / "FAIRLOG.PRN";
    const std::size_t expected =
        reports::rank_list_text(league, reports::kPointsRanking, settings.headerstr).size();
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(printer.c_str());
        terminal().queue(key::Enter);   // the paper prompt
        state.ResumeTiming();
        PointsList();
    }
    if (file_size(printer) != static_cast<long long>(expected))
        state.SkipWithError("the ranking did not reach the printer file whole");
    terminal().clear();
}

void PointsRankingBaseline(benchmark::State& state) {
    DataDir dir;
    League l;
    l.members = members();
    const std::string bytes = reports::rank_list_text(l, reports::kPointsRanking, "The Fairlog");
    const std::string printer = dir / "FAIRLOG.PRN";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(printer.c_str());
        state.ResumeTiming();
        const int fd = ::open(printer.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0) fail("open " + printer);
        write_all(fd, bytes, "write");
        ::close(fd);
    }
}

// The same bytes through the printer's job, as the report sends them: 4 KiB
// pieces with a look at Ctrl-Break between, to the printer file.
void PointsRankingPrinterJob(benchmark::State& state) {
    DataDir dir;
    League l;
    l.members = members();
    const std::string bytes = reports::rank_list_text(l, reports::kPointsRanking, "The Fairlog");
    settings.datafilepath = dir.path();
    ::unsetenv("FAIRPRN");
    const std::string printer = dir / "FAIRLOG.PRN";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(printer.c_str());
        state.ResumeTiming();
        if (printer::Send(ReportPrinter(), bytes) != printer::Status::Ok) state.SkipWithError("the job failed");
    }
}

// The points ranking made the printf way: a stable sort of pointers, one
// snprintf per row into one buffer, CR before LF, written to the file. Once
// taken for the least the report can cost, it is not: formatting with printf
// is most of it (ranking_floor.cpp is the floor).
void PointsRankingFloor(benchmark::State& state) {
    DataDir dir;
    const std::vector<member_rec>& list = members();
    const std::string printer = dir / "FAIRLOG.PRN";
    std::string expected;
    {
        League l;
        l.members = list;
        expected = reports::rank_list_text(l, reports::kPointsRanking, "The Fairlog");
    }
    std::vector<char> out(expected.size() + 4096);
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(printer.c_str());
        state.ResumeTiming();
        std::vector<const member_rec*> order;
        order.reserve(list.size());
        for (const member_rec& m : list) order.push_back(&m);
        std::stable_sort(order.begin(), order.end(),
                         [](const member_rec* a, const member_rec* b) { return b->points < a->points; });
        char* p = out.data();
        p += std::sprintf(p, "                The Fairlog - Points Ranking\r\n"
                             "                              * Denotes League Member\r\n\r\n"
                             "          Name                   Player #  Points   Avg\r\n\r\n");
        int rows = 0;
        for (const member_rec* m : order) {
            char name[40];
            const int n = std::snprintf(name, sizeof name, "%.*s, %.*s", static_cast<int>(strnlen(m->last_name, 15)),
                                        m->last_name, static_cast<int>(strnlen(m->first_name, 15)), m->first_name);
            p += std::sprintf(p, "%-32.32s%9ld   %2d   %+6.2f %c\r\n", name, static_cast<long>(m->clocknum),
                              m->points, static_cast<double>(m->avg), m->status != 0 ? '*' : ' ');
            (void)n;
            if (++rows > 53) {
                *p++ = '\f';
                rows = 0;
            }
        }
        *p++ = '\f';
        const int fd = ::open(printer.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0) fail("open " + printer);
        write_all(fd, std::string(out.data(), p), "write");
        ::close(fd);
    }
    if (read_bytes(printer) != expected) state.SkipWithError("the plain report differs from the program's");
}

}  // namespace

void register_file_benchmarks() {
    shared_settings(benchmark::RegisterBenchmark("rewrite/WriteMemberFile",
                                                 [](benchmark::State& st) { MemberRewrite(st, true); }));
    shared_settings(benchmark::RegisterBenchmark("rewrite/WriteMemberFile_one_record",
                                                 [](benchmark::State& st) { MemberRewrite(st, false); }));
    shared_settings(benchmark::RegisterBenchmark("rewrite/baseline_write_fsync_rename", MemberRewriteBaseline));
    shared_settings(benchmark::RegisterBenchmark("load/ReadMemberFile+ReadCourseFile", StartupLoad));
    shared_settings(benchmark::RegisterBenchmark("load/baseline_read_into_memory", StartupLoadBaseline));
    shared_settings(benchmark::RegisterBenchmark("ranking/PointsList_to_printer_file", PointsRanking));
    shared_settings(benchmark::RegisterBenchmark("ranking/baseline_write_same_bytes", PointsRankingBaseline));
    shared_settings(benchmark::RegisterBenchmark("ranking/printf_sort_snprintf_write", PointsRankingFloor));
    shared_settings(benchmark::RegisterBenchmark("ranking/printer_job_same_bytes", PointsRankingPrinterJob));
}

}  // namespace bench

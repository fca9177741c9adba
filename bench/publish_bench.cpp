// fairlog-publish at league scale, whole processes: the built command on a
// league of N players with 20 cards each (8 in the archive, 12 active), 48
// courses and teams of four, writing a new OUTDIR, against the floor of the
// same run: the same files with the same bytes, already made, written into a
// new directory in one batch (open, write, close each) and made durable with
// one syncfs. Beside it, the command replacing the site it wrote before
// (which it then removes, file by file). The peak resident memory is
// the command's own (ru_maxrss of a process a small helper forked).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_league.h"
#include "data/file_names.h"
#include "data/score_line.h"
#include "data/team_file.h"
#include "harnesses.h"
#include "text/local_time.h"

namespace bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCardsEach = 20, kArchived = 8, kCourses = 48;

// A league of `n` players with their cards and teams, on the disk.
void make_publish_league(const DataDir& dir, int n) {
    std::vector<member_rec> members = make_members(n);
    for (std::size_t i = 0; i < members.size(); ++i) members[i].other_info = static_cast<std::int16_t>(i / 4 + 1);
    const std::vector<course_rec> courses = make_courses(kCourses);
    install_league(dir, members, courses);
    write_bytes(dir / kTeamFileName, teams::team_file_text(members, static_cast<int>(members.size() / 4 + 1)));
    for (std::size_t p = 0; p < members.size(); ++p) {
        std::string archive, active;
        for (int k = 0; k < kCardsEach; ++k) {
            const course_rec& c = courses[(p * 7 + static_cast<std::size_t>(k)) % courses.size()];
            int strokes[9];
            for (int h = 0; h < 9; ++h) strokes[h] = c.pars[h + 1] + static_cast<int>((p + static_cast<std::size_t>(h * k)) % 4) - 1;
            const text::LocalTime when{2026, 3 + k / 4, 1 + k % 4 * 7, 8 + static_cast<int>(p % 10), 5, 9, 0};
            (k < kArchived ? archive : active) += FormatScoreLine(strokes, c, when);
        }
        write_bytes(ArchiveFileName(dir.path(), members[p].clocknum), archive);
        write_bytes(ScoreFileName(dir.path(), members[p].clocknum), active);
    }
    write_bytes(dir / kSetupFileName, quiet_setup_line(dir.path()));
    ::sync();   // the league on the disk before anything is timed
}

// Every file under `root` by its path inside it.
void read_tree(const fs::path& root, std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.emplace_back(fs::relative(e.path(), root).string(), read_bytes(e.path().string()));
}

// The floor: `files` written into the fresh directory `root` and made durable.
double write_floor(const std::string& root, const std::vector<std::pair<std::string, std::string>>& files) {
    const auto start = Clock::now();
    ::mkdir(root.c_str(), 0777);
    std::map<std::string, bool> dirs;
    for (const auto& [path, bytes] : files) {
        const std::size_t slash = path.find('/');
        if (slash != std::string::npos && dirs.emplace(path.substr(0, slash), true).second)
            ::mkdir((root + "/" + path.substr(0, slash)).c_str(), 0777);
        const int fd = ::open((root + "/" + path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            std::fprintf(stderr, "fairlog_bench: the floor cannot write %s/%s\n", root.c_str(), path.c_str());
            std::exit(2);
        }
        ::close(fd);
    }
    const int dfd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    ::syncfs(dfd);
    ::close(dfd);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One publish through the helper: its seconds and peak bytes, or -1.
bool run_publish(const std::string& data, const std::string& out, double& seconds, long long& peak, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], STDOUT_FILENO);
        ::execl(config().self.c_str(), config().self.c_str(), "--publish-child", data.c_str(), out.c_str(),
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    std::string text;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    long long ns = 0, kb = 0;
    int code = -1;
    if (std::sscanf(text.c_str(), "%lld %lld %d", &ns, &kb, &code) != 3 || code != 0) {
        error = "fairlog-publish did not succeed (" + text + ")";
        return false;
    }
    seconds = static_cast<double>(ns) / 1e9;
    peak = kb * 1024;
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

[[noreturn]] void publish_child(const std::string& data, const std::string& out) {
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::unsetenv("FAIRDEFS");
        ::execl(FAIRLOG_PUBLISH_BINARY, FAIRLOG_PUBLISH_BINARY, "--data", data.c_str(), out.c_str(),
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    std::printf("%lld %ld %d\n", ns, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    std::fflush(stdout);
    std::_Exit(0);
}

std::vector<PublishFigure> measure_publish() {
    std::vector<PublishFigure> figures;
    const std::vector<int> sizes = config().quick ? std::vector<int>{100, 300} : std::vector<int>{100, 1000, 32767};
    const int reps = config().quick ? 1 : std::min(config().repetitions, 3);
    for (const int n : sizes) {
        PublishFigure f;
        f.players = n;
        DataDir league;
        make_publish_league(league, n);
        DataDir place;
        const std::string site = place / "site";
        double seconds = 0;
        long long peak = 0;
        // A first site, for the replacing runs and for the floor's bytes.
        if (!run_publish(league.path(), site, seconds, peak, f.error)) {
            figures.push_back(f);
            continue;
        }
        std::vector<std::pair<std::string, std::string>> files;
        read_tree(site, files);
        for (const auto& file : files) f.site_bytes += static_cast<long long>(file.second.size());
        f.files = static_cast<long long>(files.size());
        std::vector<double> published, replaced, floors;
        for (int r = 0; r < reps && f.error.empty(); ++r) {
            // Into a new OUTDIR, as the floor writes into a new directory ...
            std::error_code ec;
            fs::remove_all(site, ec);
            ::sync();
            if (!run_publish(league.path(), site, seconds, peak, f.error)) break;
            published.push_back(seconds);
            f.peak_bytes = std::max(f.peak_bytes, peak);
            // ... and over the site it wrote, which it then removes.
            if (!run_publish(league.path(), site, seconds, peak, f.error)) break;
            replaced.push_back(seconds);
            f.peak_bytes = std::max(f.peak_bytes, peak);
            const std::string copy = place / ("floor-" + std::to_string(r));
            floors.push_back(write_floor(copy, files));
            fs::remove_all(copy, ec);
        }
        if (f.error.empty()) {
            f.ok = true;
            f.publish_s = median(published);
            f.replace_s = median(replaced);
            f.floor_s = median(floors);
        }
        figures.push_back(f);
    }
    return figures;
}

}  // namespace bench

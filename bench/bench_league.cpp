/*
 * Makes up repeatable leagues for the benchmarks and puts them on disk. Players and courses come
 * from a generator that restarts at the same seed on each call, and are then sorted into list
 * order. install_league writes the encoded lists into a DataDir and sets the global settings and
 * league to match. Because those two are global, the latest call replaces the one before, and its
 * DataDir has to outlive the work done on it.
 */
#include "bench_league.h"

#include "ui/commit_change.h"
#include "ui/master_file_writes.h"
#include "ui/league.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/lists.h"
#include "data/record_codec.h"
#include "data/score_file.h"
#include "data/score_line.h"
#include "support/headless_terminal.h"
#include "ui/settings.h"
#include "data/setup_line.h"

namespace bench {

Config& config() {
    static Config c;
    return c;
}

namespace {

constexpr const char* kSurnames[] = {
    "Adams", "Baker", "Clark", "Davis", "Evans", "Foster", "Garcia", "Hughes", "Irwin", "Jones",
    "King", "Lewis", "Miller", "Nolan", "Owens", "Parker", "Quinn", "Reed", "Smith", "Turner",
    "Upton", "Vance", "Van Dyke", "Walker", "Young", "Zimmer", "O Brien", "Mc Kay", "Ross", "Shaw"};
constexpr const char* kFirstNames[] = {"Adam", "Bob", "Carl", "Dave", "Ed", "Fran", "Gus", "Hal",
                                       "Ida", "Joe", "Kim", "Lou", "Max", "Ned", "Pat", ""};

// A tail of letters that makes each generated name distinct.
std::string letters(int n, int width) {
    std::string s(static_cast<std::size_t>(width), 'a');
    // Base 26, the last letter moving fastest: letters(27, 4) puts 'b' in the last place, carries
    // 1 and gives "aabb". Four letters cover 456,976 numbers; past that the high digits drop off
    // and tails repeat.
    for (int i = width - 1; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = static_cast<char>('a' + n % 26);
        n /= 26;
    }
    return s;
}

// A small fixed-seed generator, so every run measures the same league.
struct Lcg {
    unsigned long long x = 0x2545F4914F6CDD1DULL;
    unsigned next() {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of a generator that wraps at a power of two repeat quickly, so the top 31
        // are used; they also fit a non-negative int.
        return static_cast<unsigned>(x >> 33);
    }
};

}  // namespace

std::vector<member_rec> make_members(int n) {
    std::vector<member_rec> out;
    out.reserve(static_cast<std::size_t>(n));
    Lcg rng;
    constexpr int kStems = static_cast<int>(std::size(kSurnames));
    for (int i = 0; i < n; ++i) {
        member_rec m;
        // The last five digits are i, so numbers stay distinct whatever is drawn while n is at
        // most 100,000: a draw of 7 at i = 42 gives 800042. Adding or moving a draw in this loop
        // changes the values that follow it.
        m.clocknum = 100000 + static_cast<std::int32_t>(rng.next() % 900) * 100000 + i;
        // Each pass through the surnames takes the next tail: i = 31 gives "Baker aaab".
        const std::string last = std::string(kSurnames[i % kStems]) + " " + letters(i / kStems, 4);
        set_field_text(m.last_name, last);
        set_field_text(m.first_name, kFirstNames[rng.next() % std::size(kFirstNames)]);
        m.status = static_cast<std::int16_t>(rng.next() % 3 != 0);
        // Cast to int before subtracting, as an unsigned draw below 500 would wrap. Averages run
        // from -5.00 to 14.99.
        m.avg = static_cast<float>(static_cast<int>(rng.next() % 2000) - 500) / 100.0f;
        m.points = static_cast<std::int16_t>(rng.next() % 40);
        m.num_of_entrys = static_cast<std::int16_t>(rng.next() % 60);
        out.push_back(m);
    }
    std::sort(out.begin(), out.end(),
              [](const member_rec& a, const member_rec& b) { return CompareMemberNames(a, b) < 0; });
    return out;
}

std::vector<course_rec> make_courses(int n) {
    std::vector<course_rec> out;
    out.reserve(static_cast<std::size_t>(n));
    Lcg rng;
    constexpr const char* kKinds[] = {"Lakeside", "North Nine", "Pines", "Meadow Brook", "Hillcrest"};
    for (int i = 0; i < n; ++i) {
        course_rec c;
        // The divisor 5 goes with the number of kinds, which keeps names distinct: i = 7 gives
        // "Pines aaab".
        set_field_text(c.course_name,
                       std::string(kKinds[i % std::size(kKinds)]) + " " + letters(i / 5, 4));
        c.course_slope = static_cast<float>(300 + rng.next() % 450) / 10.0f;
        for (int h = 1; h <= 9; ++h) c.pars[h] = static_cast<std::int16_t>(3 + rng.next() % 3);
        out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const course_rec& a, const course_rec& b) { return CompareCourseNames(a, b) < 0; });
    return out;
}

DataDir::DataDir() {
    std::error_code ec;
    std::filesystem::create_directories(config().root, ec);
    std::string pattern = config().root + "/league-XXXXXX";
    // mkdtemp replaces the X's in the string itself, so pattern holds the real name afterwards. If
    // create_directories failed to make the root, the run stops here.
    if (!::mkdtemp(pattern.data())) {
        std::perror(("fairlog_bench: cannot make a directory in " + config().root).c_str());
        std::exit(2);
    }
    path_ = pattern + "/";
}

DataDir::~DataDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

void write_bytes(const std::string& path, std::string_view bytes, bool synced) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The order matters: fflush hands the buffered bytes to the system before fsync, which would
    // otherwise miss them. fclose is checked as well, since it can still report a failed write.
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0 ||
        (synced && ::fsync(::fileno(f)) != 0) || std::fclose(f) != 0) {
        std::perror(("fairlog_bench: cannot write " + path).c_str());
        std::exit(2);
    }
}

std::string read_bytes(const std::string& path) {
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

long long file_size(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

std::string quiet_setup_line(const std::string& dir) {
    SetupValues v;
    v.diag_flg = 0;
    v.datafilepath = dir;
    return FormatSetupLine(v);
}

void install_league(const DataDir& dir, const std::vector<member_rec>& members,
                    const std::vector<course_rec>& courses) {
    // At rest on the disk, as a real league's files are: no timed step waits
    // behind the writing out of the setup's megabytes.
    write_bytes(dir / "FRLMEMBR.DAT", EncodeMemberFile(members), true);
    write_bytes(dir / "FRLCORSE.DAT", EncodeCourseFile(courses), true);
    settings.datafilepath = dir.path();
    settings.diag_flg = 0;
    league.members = members;
    league.courses = courses;
    // Opened through the change door, as the program opens it.
    std::vector<std::string> notes;
    OpenLeague(notes);
    MemberFileWritten();
    CourseFileWritten();
}

void give_full_active_file(const DataDir& dir, member_rec& player, const course_rec& course) {
    // Only the record passed in is changed; FRLMEMBR.DAT is not rewritten here.
    player.num_of_entrys = 20;
    std::string lines;
    const int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, 5};
    // 86,400,000 ms is one day, so the lines run oldest first, from day 0 to day 19.
    for (int i = 0; i < 20; ++i)
        lines += FormatScoreLine(strokes, course, headless::add_ms(text::LocalTime{}, i * 86400000LL));
    write_bytes(ScoreFileName(dir.path(), player.clocknum), lines, true);
}

}  // namespace bench

// Hostile data directories: a league whose files have been damaged in every way
// a disk, a hand edit or a stranger can damage them. Each row of the table puts
// one bad file (or a directory, or a link that loops) in a sound league; the
// program must start on it, print its reports, show its help, open score entry
// and end normally, within the driver's time limits (no hang), and every report
// it prints must be text with no NUL and no runaway line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/record_codec.h"
#include "ui/league.h"
#include "scenario.h"
#include "ui/help_builtin.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace reliab {
namespace {

namespace fs = std::filesystem;

std::string Random(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xFF);
    return out;
}

std::string Members(const std::vector<member_rec>& list) { return EncodeMemberFile(list); }

member_rec Odd(std::int32_t clock, float avg, int points, int entries, int status) {
    member_rec m = ft::member(clock, "Odd", "Player", 1, avg, 0, 0);
    m.points = static_cast<std::int16_t>(points);
    m.num_of_entrys = static_cast<std::int16_t>(entries);
    m.status = static_cast<std::int16_t>(status);
    return m;
}

// Fields that fill their whole width, with no NUL to end them.
std::string NamesWithoutNul() {
    std::string rec = Members({ft::member(1, "Al", "Ames")});
    std::memset(rec.data() + 4, 'X', 30);
    return rec + Members({ft::member(2, "Bo", "Baker")});
}

std::string CoursesWithoutNul() {
    std::string rec = EncodeCourseFile({North()});
    std::memset(rec.data(), 'N', 31);
    return rec;
}

std::string OddCourses() {
    course_rec nan_course = ft::course("Nan Nine", std::numeric_limits<float>::quiet_NaN());
    course_rec inf_course = ft::course("Inf Nine", std::numeric_limits<float>::infinity());
    course_rec wild = ft::course("Wild Nine", -1e30f);
    const std::int16_t pars[9] = {-32768, 32767, -1, 99, 0, 0, 9, 10, 1000};
    for (int h = 1; h <= 9; ++h) wild.pars[h] = pars[h - 1];
    return EncodeCourseFile({inf_course, nan_course, North(), wild});
}

std::string HelpPositionsPastItsEnd() {
    std::string help(builtin_help_bytes());
    // After the "*I" line come 36-byte index records: number (2 bytes), name
    // (30), position (4). Every position but the end record's -1 is sent past
    // the end of the file.
    for (std::size_t rec = 4; rec + 36 <= help.size(); rec += 36) {
        char* pos = help.data() + rec + 32;
        if (std::memcmp(pos, "\xff\xff\xff\xff", 4) == 0) break;
        std::memcpy(pos, "\x00\x00\x00\x7f", 4);
    }
    return help;
}

struct Hostile {
    const char* what;
    const char* file;
    enum class Kind { Bytes, Directory, LinkLoop, Sparse } kind = Kind::Bytes;
    std::function<std::string()> bytes = {};
    bool light = false;   // too big to print from: start and end only
    bool prints = true;   // whether the printer file can be made at all
};

std::vector<Hostile> Table() {
    using K = Hostile::Kind;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::string line = OldLine(9);
    return {
        {"nothing damaged", "FRLTEAMS.DAT", K::Bytes, [] { return std::string("1 Ames Al 1\r\n1 Baker Bo 2\r\n2 Cole Cy 3\r\n"); }},
        {"empty member file", "FRLMEMBR.DAT", K::Bytes, [] { return std::string(); }},
        {"member file cut in a record", "FRLMEMBR.DAT", K::Bytes, [] { return Members({ft::member(1, "Al", "Ames"), ft::member(2, "Bo", "Baker")}).substr(0, 75); }},
        {"member file of random bytes", "FRLMEMBR.DAT", K::Bytes, [] { return Random(5000, 1); }},
        {"member file of absurd size", "FRLMEMBR.DAT", K::Sparse, {}, true},
        {"member file is a directory", "FRLMEMBR.DAT", K::Directory},
        {"member file is a link to itself", "FRLMEMBR.DAT", K::LinkLoop},
        {"names without a NUL", "FRLMEMBR.DAT", K::Bytes, NamesWithoutNul},
        {"averages NaN and infinite, counts out of range", "FRLMEMBR.DAT", K::Bytes, [=] {
             return Members({Odd(1, nan, -32768, -1, 7), Odd(2, inf, 32767, 32767, -1), Odd(3, -inf, 99, 0, 1),
                             Odd(0, 3.4e38f, -1, 1, 0), Odd(std::numeric_limits<std::int32_t>::min(), -0.0f, 5, 2, 1)});
         }},
        {"empty course file", "FRLCORSE.DAT", K::Bytes, [] { return std::string(); }},
        {"course file of random bytes", "FRLCORSE.DAT", K::Bytes, [] { return Random(6100, 2); }},
        {"course file is a directory", "FRLCORSE.DAT", K::Directory},
        {"course names without a NUL", "FRLCORSE.DAT", K::Bytes, CoursesWithoutNul},
        {"ratings NaN and infinite, pars out of range", "FRLCORSE.DAT", K::Bytes, OddCourses},
        {"score file of random bytes", "1.DAT", K::Bytes, [] { return Random(3000, 3); }},
        {"score lines cut short", "1.DAT", K::Bytes, [=] { return line + line.substr(0, 30) + "\r\n" + line.substr(0, 50); }},
        {"an overlong score line", "1.DAT", K::Bytes, [=] { return line + std::string(200000, '7') + "\r\n" + line; }},
        {"score values out of range", "1.DAT", K::Bytes, [] {
             return std::string("99999999999 -2147483648 2147483647 9 9 9 9 9 9 North Nine: nan 4 4 3 5 4 4 4 3 5 "
                                "99:99:99 99-99-99999\r\n-9 -9 -9 -9 -9 -9 -9 -9 -9 Inf Nine: inf 40000 -40000 "
                                "9 9 9 9 9 9 9 1:2:3 1-2-3\r\n");
         }},
        {"score file is a directory", "1.DAT", K::Directory},
        {"score file is a link to itself", "1.DAT", K::LinkLoop},
        {"archive of random bytes", "1B.DAT", K::Bytes, [] { return Random(3000, 4); }},
        {"team file of random bytes", "FRLTEAMS.DAT", K::Bytes, [] { return Random(2000, 5); }},
        {"team lines cut short and overlong", "FRLTEAMS.DAT", K::Bytes, [] {
             return "1 Ames Al 1\r\n2 Ba\r\n3\r\n" + std::string(100000, 'Z') + "\r\n1 Cole Cy 3";
         }},
        {"team numbers and clocks out of range", "FRLTEAMS.DAT", K::Bytes, [] {
             return std::string("0 Ames Al 1\r\n99999 Baker Bo 2\r\n-3 Cole Cy 3\r\n7 Nobody Here 123456789\r\n"
                                "1 Ames Al 99999999999\r\n32767 Cole Cy 3\r\n");
         }},
        {"team file is a directory", "FRLTEAMS.DAT", K::Directory},
        {"help file of random bytes", "FAIRLOG.HLP", K::Bytes, [] { return Random(4000, 6); }},
        {"help file cut short", "FAIRLOG.HLP", K::Bytes, [] { return std::string(builtin_help_bytes().substr(0, 700)); }},
        {"help positions past its end", "FAIRLOG.HLP", K::Bytes, HelpPositionsPastItsEnd},
        {"help file is a directory", "FAIRLOG.HLP", K::Directory},
        {"set-up file of random bytes", "FRLSETUP.DAT", K::Bytes, [] { return Random(500, 7); }},
        {"set-up values out of range", "FRLSETUP.DAT", K::Bytes, [] {
             return std::string("99999 -99999 32767 -32768 0  32767  65535 0 255 256 -1 4095 61440  7  ") +
                    std::string(1000, 'p') + "/ " + std::string(1000, 'h') + "~";
         }},
        {"set-up file naming no directory", "FRLSETUP.DAT", K::Bytes, [] {
             return std::string("1 2 4 8 16  20  30 30 28 19 112 31 49  0  /no/such/place/ Lost~");
         }, false, false},
        {"set-up file is a directory", "FRLSETUP.DAT", K::Directory},
    };
}

// The program's tour of everything that reads: the rosters, the rankings, the
// course ranking, the team sheet, a player's history, help, score entry, and
// the exit. Keys a missing list makes pointless only show a message again.
std::vector<int> Tour() {
    std::vector<int> k;
    detail::add(k, {'R', 'F', key::Enter, key::Esc});
    detail::add(k, {'R', 'L', key::Enter, key::Esc});
    detail::add(k, {'L', 'P', key::Enter, key::Esc});
    detail::add(k, {'L', 'A', key::Enter, key::Esc});
    detail::add(k, {'C', 'C', key::Enter, key::Esc});
    detail::add(k, {'T', 'T', key::Enter, key::Esc});
    detail::add(k, {'R', 'Y', key::Enter, key::Enter, key::Enter, key::Esc, key::Esc});
    detail::add(k, {key::F1, key::PgDn, key::PgDn, key::Esc});
    detail::add(k, {'S', key::Esc, key::Esc});
    return k;
}

std::vector<int> Leave() {
    std::vector<int> k;
    for (int i = 0; i < 6; ++i) k.push_back(key::Esc);
    k.push_back('Y');
    return k;
}

void Place(const ft::TempLeague& league, const Hostile& h) {
    const fs::path p = league.dir() / h.file;
    fs::remove_all(p);
    switch (h.kind) {
    case Hostile::Kind::Bytes: ft::write_file(p, h.bytes()); break;
    case Hostile::Kind::Directory: fs::create_directory(p); break;
    case Hostile::Kind::LinkLoop: fs::create_symlink(h.file, p); break;
    case Hostile::Kind::Sparse:
        // 8 GiB that take no room: far more than any league.
        ft::write_file(p, "");
        ASSERT_EQ(::truncate(p.c_str(), static_cast<off_t>(8) << 30), 0);
        break;
    }
}

// Printed text with nothing from outside its fields: no NUL, no line past
// what any printer could hold.
::testing::AssertionResult Printable(const std::string& bytes) {
    std::size_t col = 0, line = 1;
    for (unsigned char c : bytes) {
        if (c == 0) return ::testing::AssertionFailure() << "a NUL on printed line " << line;
        if (c == '\n' || c == '\f') {
            col = 0;
            ++line;
        } else if (++col > 400) {
            return ::testing::AssertionFailure() << "printed line " << line << " runs past 400 columns";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(HostileFiles, TheProgramStartsShowsWhatItCanAndEndsOnEveryDamagedLeague) {
    int tried = 0;
    for (const Hostile& h : Table()) {
        SCOPED_TRACE(h.what);
        ft::TempLeague league({}, {}, ScenarioSetup(0));
        WriteScenarioLeague(league);
        league.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n1 Baker Bo 2\r\n2 Cole Cy 3\r\n");
        league.write("FAIRLOG.HLP", builtin_help_bytes());
        Place(league, h);
        ++tried;
        ft::Session app(league.options());
        ASSERT_TRUE(app.screen().shows("Roster Maint.")) << app.screen().dump();
        std::vector<int> keys = h.light ? std::vector<int>{} : Tour();
        const std::vector<int> leave = Leave();
        keys.insert(keys.end(), leave.begin(), leave.end());
        for (int k : keys) {
            if (!app.running()) break;
            app.type(k);
        }
        ASSERT_FALSE(app.running()) << "did not end; screen:\n" << app.screen().dump();
        EXPECT_EQ(app.exit_status(), 0) << "the program did not end normally";
        EXPECT_TRUE(Printable(league.bytes("FAIRLOG.PRN")));
        if (std::string(h.what) == "nothing damaged") {
            // The tour reaches every report on a sound league.
            const std::string printed = league.bytes("FAIRLOG.PRN");
            for (const char* heading : {" - Full Roster", " - Member Roster", " - Points Ranking", " - Averages Ranking",
                                        " - Course Ranking", " - Team Scores Report", " - Latest Scores for Ames"})
                EXPECT_NE(printed.find(heading), std::string::npos) << heading << " was not printed";
        }
        if (std::getenv("RELIAB_SHOW_PRINTED")) std::fputs(league.bytes("FAIRLOG.PRN").c_str(), stdout);
        if (!h.light && h.prints) {
            EXPECT_FALSE(league.bytes("FAIRLOG.PRN").empty()) << "nothing was printed";
        }
    }
    std::printf("[ hostile ] %d damaged leagues tried, each started, printed and ended\n", tried);
}

}  // namespace
}  // namespace reliab

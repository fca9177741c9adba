// What others may leave in a data directory before the program starts: links
// planted under the names it writes, files far too large to read, files it may
// not read, a PC copy's FRLBACK.TMP, what a run cut short left, a set-up line
// whose path does not fit, a course damaged on disk. The whole program runs on
// each, headless; nothing outside the directory may change, nothing the
// directory holds may be lost, and the user is told.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "data/record_codec.h"
#include "league_state.h"
#include "scenario.h"
#include "shell/app.h"
#include "support/faults.h"
#include "support/league_fixture.h"
#include "support/session.h"
#include "ui/league.h"

namespace reliab {
namespace {

namespace fs = std::filesystem;

// Types `keys` while the program runs; true when some frame showed `text`.
// `named`, when given, is set when some frame showed `naming`.
bool TypeSeeing(ft::Session& app, const std::vector<int>& keys, const std::vector<std::string>& texts,
                bool* named = nullptr, const std::string& naming = {}) {
    bool seen = false;
    auto look = [&] {
        for (const ft::Frame& f : app.frames()) {
            for (const std::string& t : texts) seen = seen || f.screen.shows(t);
            if (named && f.screen.shows(naming)) *named = true;
        }
    };
    app.screen();   // start-up's frames first
    look();
    for (int k : keys) {
        if (!app.running()) break;
        app.type(k);
        look();
    }
    return seen;
}

// A roster printed to FAIRLOG.PRN, then the whole working session.
std::vector<int> PrintThenScenario() {
    std::vector<int> keys;
    detail::add(keys, {'R', 'F', key::Enter, key::Esc});
    const std::vector<int> rest = ScenarioKeys();
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

// ---- links ------------------------------------------------------------------------

struct Planted {
    const char* name;     // the link's name in the data directory
    bool data_file;       // a file the league keeps (the link stands in its place)
};

// Every name the program writes during the session: the temporaries of each
// whole-file rewrite and the files written in place.
const Planted kLinks[] = {
    {"FRLMEMBR.DAT.tmp", false}, {"FRLCORSE.DAT.tmp", false}, {"FRLTEAMS.DAT.tmp", false},
    {"FRLSETUP.DAT.tmp", false}, {"1.DAT.tmp", false},        {"3.DAT.tmp", false},
    {"FRLDEL.TMP.tmp", false},   {"1.DAT", true},             {"1B.DAT", true},
    {"FAIRLOG.PRN", true},       {"FRLMEMBR.DAT", true},      {"FRLTEAMS.DAT", true},
};

TEST(PlantedLinks, NothingIsWrittenThroughALinkAndALinkedDataFileIsRefusedWithAMessage) {
    for (const Planted& p : kLinks) {
        SCOPED_TRACE(p.name);
        ft::TempLeague league({}, {}, ScenarioSetup(0));
        WriteScenarioLeague(league);
        ft::TempDir outside;
        const fs::path victim = outside / "victim";
        // The file the link leads to holds what the league file held, so
        // reading through it shows nothing amiss.
        const fs::path in_place = league / p.name;
        const std::string bytes = fs::exists(in_place) ? ft::read_file(in_place) : std::string("not league data\n");
        ft::write_file(victim, bytes);
        fs::remove(in_place);
        fs::create_symlink(victim, in_place);

        ft::Session app(league.options());
        const std::string naming = std::string(p.name) + " is a symbolic link";
        bool named = false;
        const bool told = TypeSeeing(app, PrintThenScenario(),
                                     {"symbolic link", "Cannot", "Error", "cannot", "not saved", "Printer"}, &named,
                                     naming);
        for (int k : {key::Esc, key::Esc, key::Esc, key::Esc, key::Esc, int{'Y'}})
            if (app.running()) app.type(k);

        EXPECT_EQ(ft::read_file(victim), bytes) << "written through the link";
        if (p.data_file) {
            EXPECT_TRUE(fs::is_symlink(in_place)) << "the link was replaced";
            EXPECT_TRUE(told) << "nobody was told";
            const bool a_data_file = std::string(p.name).ends_with(".DAT");
            EXPECT_TRUE(named || !a_data_file) << "the message does not name the link";
        } else {
            EXPECT_FALSE(fs::is_symlink(in_place)) << "the link under a temporary name is still there";
        }
        // No league file became a link.
        for (const auto& e : fs::directory_iterator(league.dir())) {
            if (e.path().filename() == p.name) continue;
            EXPECT_FALSE(fs::is_symlink(e.path())) << e.path();
        }
    }
}

// A log folder planted as a link to another directory, which holds what a
// log folder may: a journal with a torn tail, temporaries, a spare. The
// program says so and ends before reading or writing anything through it.
TEST(PlantedLinks, ALogFolderThatIsALinkStopsTheProgramBeforeAnythingIsWritten) {
    ft::TempLeague league({}, {}, ScenarioSetup(0));
    WriteScenarioLeague(league);
    ft::TempDir elsewhere;
    std::string journal(1 << 20, '\0');
    journal.replace(0, 8, "FRLJtorn");
    ft::write_file(elsewhere / "JOURNAL.WAL", journal);
    ft::write_file(elsewhere / "notes.tmp", "another program's");
    ft::write_file(elsewhere / "SPARE.DAT", "not a league's");
    const DirState outside = ReadDir(elsewhere.path());
    fs::create_directory_symlink(elsewhere.path(), league / "FRLLOG");
    const DirState files = ReadDir(league.dir());

    ft::Session app(league.options());
    const char* const said = "FRLLOG is a symbolic link - Fairlog cannot start";
    EXPECT_TRUE(app.screen().shows(said) || app.shown_for(said) > 0) << app.screen().dump();
    for (int i = 0; i < 3 && app.running(); ++i) app.type(key::Enter);
    EXPECT_EQ(app.exit_status(), 1);
    EXPECT_EQ(ReadDir(elsewhere.path()), outside) << "written through the link";
    EXPECT_EQ(ReadDir(league.dir()), files);
    EXPECT_TRUE(fs::is_symlink(league / "FRLLOG"));
}

// ---- huge files -----------------------------------------------------------------

// A sparse file of 100 GB: nothing on disk, everything to a reader that trusts
// the size.
void MakeHuge(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{100} << 30), 0) << "no sparse files here";
    ::close(fd);
}

struct Huge {
    const char* file;
    std::vector<int> keys;   // what reads it
    const char* told;        // what the user is told
};

TEST(HugeFiles, EveryReaderBoundsWhatItReadsAndSaysSo) {
    std::vector<int> card_for_ames = {'S'};
    detail::card(card_for_ames, 0, "444444444");
    const Huge table[] = {
        {"FRLMEMBR.DAT", {}, "FRLMEMBR.DAT is too large to read"},
        {"FRLCORSE.DAT", {}, "FRLCORSE.DAT is too large to read"},
        {"FRLTEAMS.DAT", {'T', 'T', key::Enter}, "FRLTEAMS.DAT is larger than 16 MB"},
        {"FRLTEAMS.DAT", {'T', 'D'}, "FRLTEAMS.DAT is larger than 16 MB"},
        {"FRLSETUP.DAT", {}, "FRLSETUP.DAT is not a set-up file"},
        {"1.DAT", card_for_ames, "1.DAT is larger than 16 MB - not read"},
        {"1B.DAT", {'R', 'Y', key::Enter, 'A'}, "1B.DAT is larger than 16 MB - not read"},
    };
    for (const Huge& h : table) {
        SCOPED_TRACE(std::string(h.file) + " read by " + std::to_string(h.keys.size()) + " keys");
        ft::TempLeague league({}, {}, ScenarioSetup(0));
        WriteScenarioLeague(league);
        MakeHuge(league / h.file);
        ft::Session app(league.options());
        std::vector<int> keys = h.keys;
        for (int i = 0; i < 4; ++i) keys.push_back(key::Esc);
        keys.push_back('Y');
        const bool told = TypeSeeing(app, keys, {h.told}) || app.shown_for(h.told) > 0;
        EXPECT_TRUE(told) << app.screen().dump();
        EXPECT_EQ(app.exit_status(), 0) << "the program did not end normally";
        // A card may be appended to a score file; no other file changes.
        if (std::string(h.file).starts_with("FRL")) {
            EXPECT_EQ(fs::file_size(league / h.file), std::uintmax_t{100} << 30) << "the file was replaced";
        }
    }
}

// ---- a file that cannot be read -----------------------------------------------

TEST(UnreadableFiles, AMemberFileThatCannotBeReadIsToldAndNeverReplaced) {
    ft::TempLeague league({}, {}, ScenarioSetup(0));
    WriteScenarioLeague(league);
    const DirState before = ReadDir(league.dir());
    ft::Session app(
        [] {
            ft::fail_on_files(file_io::Op::Read, ft::named("FRLMEMBR.DAT"), EACCES, ft::Hits::Every);
            fairlog_main();
        },
        league.options());
    app.screen();
    EXPECT_GT(app.shown_for("FRLMEMBR.DAT could not be read - changes refused"), 0)
        << app.screen().dump();
    // Add a player, then try to define teams, and leave.
    std::vector<int> keys;
    detail::add(keys, {'R', 'A', key::Enter, "Dan", key::Enter, "Dyer", key::Enter, "y", key::Enter, "4",
                       key::Enter, key::Esc, key::Esc});
    EXPECT_TRUE(TypeSeeing(app, keys, {"FRLMEMBR.DAT could not be read - not changed"}));
    // Teams built from that list would lose every player it lacks.
    league.write("FRLTEAMS.DAT", "1 Ames Al 1\r\n2 Cole Cy 3\r\n");
    EXPECT_TRUE(TypeSeeing(app, {'T', 'D'}, {"FRLMEMBR.DAT could not be read - teams not changed"}));
    EXPECT_EQ(league.bytes("FRLTEAMS.DAT"), "1 Ames Al 1\r\n2 Cole Cy 3\r\n");
    app.type(key::Esc, key::Esc, key::Esc, 'Y');
    EXPECT_EQ(app.exit_status(), 0);
    const DirState after = ReadDir(league.dir());
    EXPECT_EQ(FileIn(after, "FRLMEMBR.DAT"), FileIn(before, "FRLMEMBR.DAT"));
    EXPECT_EQ(ScoreClocks(after), ScoreClocks(before));
}

// ---- the lock -------------------------------------------------------------------

// A copy refused the directory writes nothing at all there: not the set-up
// file it would create, not the help file, not a temporary.
TEST(RefusedCopy, LeavesTheDirectoryByteForByteAsItWas) {
    for (const bool with_setup : {true, false}) {
        SCOPED_TRACE(with_setup ? "set-up file there" : "first start");
        ft::TempLeague league({}, {}, ft::LeagueOptions{with_setup, {}});
        WriteScenarioLeague(league);
        league.write("FRLMEMBR.DAT.tmp", "left by a kill");
        // The other copy's lock, held here.
        const int fd = ::open(league.dir().c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        const DirState before = ReadDir(league.dir());
        ft::Session app(league.options());
        app.screen();
        EXPECT_EQ(app.exit_status(), 1);
        EXPECT_EQ(ReadDir(league.dir()), before);
        ::close(fd);
    }
}

// ---- leftovers ------------------------------------------------------------------

TEST(Leftovers, APcCopysBackupIsKeptAsideAndOurStrayFilesAreCleared) {
    ft::TempLeague league({}, {}, ScenarioSetup(0));
    WriteScenarioLeague(league);
    const std::string pc_cards = OldLine(9) + OldLine(10);
    league.write("FRLBACK.TMP", pc_cards);   // a PC copy's renamed 1.DAT
    league.write("FRLMEMBR.DAT.tmp", "half a rewrite");
    league.write("FRLMEMBR.DAT.4242-7.tmp", "another");
    league.write("FRLSETUP.DAT.tmp", "x");
    league.write("FRLTEAMS.DAT.tmp", "x");
    league.write("1.DAT.tmp", "x");
    league.write("notes.tmp", "the user's own");
    // An older copy renamed Cole's files aside and was killed before the
    // member file was rewritten: he is listed, so they come back.
    fs::rename(league / "3.DAT", league / "3.DEL");
    // A deleted player's file nobody took away.
    league.write("77.DEL", OldLine(4));
    const std::string cole = league.bytes("3.DEL");

    ft::Session app(league.options());
    EXPECT_TRUE(app.screen().shows("Foreign FRLBACK.TMP kept as FRLBACK.PC-COPY") ||
                app.shown_for("Foreign FRLBACK.TMP kept as FRLBACK.PC-COPY") > 0)
        << app.screen().dump();
    app.type(key::Esc, 'Y');
    EXPECT_EQ(app.exit_status(), 0);
    EXPECT_EQ(league.bytes("FRLBACK.PC-COPY"), pc_cards);
    EXPECT_EQ(league.bytes("3.DAT"), cole);
    EXPECT_EQ(league.bytes("notes.tmp"), "the user's own");
    for (const char* gone : {"FRLBACK.TMP", "FRLMEMBR.DAT.tmp", "FRLMEMBR.DAT.4242-7.tmp", "FRLSETUP.DAT.tmp",
                             "FRLTEAMS.DAT.tmp", "1.DAT.tmp", "3.DEL", "77.DEL"})
        EXPECT_FALSE(league.has(gone)) << gone;
}

// ---- the set-up line ------------------------------------------------------------

TEST(SetupLine, APathLongerThanTheLineHoldsIsReportedAndNoDirectoryIsUsed) {
    ft::TempDir dir;
    // Cut to 60 characters this path names `dir`/a, a league of its own.
    const std::string base = dir.path().string() + "/a";
    std::string path = base + "/" + std::string(70, 'x') + "/";
    fs::create_directories(path);
    fs::create_directories(base);
    ft::write_file(dir / "FRLSETUP.DAT", "1 2 4 8 16  20  30 30 28 19 112 31 49  1  " + path + " The Fairlog~");
    const DirState before = ReadDir(dir.path());
    ft::SessionOptions o;
    o.dir = dir.path();
    ft::Session app(o);
    app.screen();
    EXPECT_GT(app.shown_for("Data path in FRLSETUP.DAT is over 60 characters"), 0);
    EXPECT_EQ(app.exit_status(), 1);
    EXPECT_EQ(ReadDir(dir.path()), before);
    EXPECT_TRUE(fs::is_empty(base + "/" + std::string(70, 'x')));
}

// ---- a damaged course -----------------------------------------------------------

TEST(DamagedCourse, ACourseWithARatingThatIsNotANumberTakesNoCard) {
    ft::TempLeague league({}, {}, ScenarioSetup(0));
    WriteScenarioLeague(league);
    course_rec broken = North();
    broken.course_slope = std::numeric_limits<float>::quiet_NaN();
    league.write_courses({broken});
    const std::string cards = league.bytes("1.DAT");
    ft::Session app(league.options());
    std::vector<int> keys;
    keys.push_back('S');
    detail::card(keys, 0, "444444444");
    EXPECT_TRUE(TypeSeeing(app, keys, {"Course rating or par damaged - no cards on it"}));
    app.type(key::Esc, key::Esc, key::Esc, key::Esc, 'Y');
    EXPECT_EQ(league.bytes("1.DAT"), cards);
}

}  // namespace
}  // namespace reliab

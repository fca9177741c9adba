// fairlog-export run as a user runs it, on a small league written by the
// program's own writers: every table byte for byte, where the league is found,
// and the ways it refuses (a damaged file, a missing directory) without
// leaving anything half written.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sys/file_io.h"
#include "ui/league.h"
#include "data/score_file.h"
#include "run_command.h"
#include "support/league_fixture.h"
#include "data/team_file.h"
#include "data/file_names.h"
#include "data/card_change.h"
#include "data/change_door.h"
#include "support/earlier_version.h"

namespace {

namespace fs = std::filesystem;
using export_test::Invocation;
using export_test::Outcome;
using export_test::RunExportCommand;

const course_rec kNorthNine = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const course_rec kPineValley = ft::course("Pine Valley East", 36.0f, {5, 4, 3, 4, 4, 5, 3, 4, 5});

// Member-list order, as the program keeps it. José García's names are code
// page 437 bytes (0x82 is é, 0xA1 is í).
std::vector<member_rec> league_members() {
    return {
        ft::member(7, "", "Cher", 0, -1.25f, 2, 3, 1),
        ft::member(31, "Jos\x82", "Garc\xA1" "a", 1, 0.0f, 12, 0),
        ft::member(50, "Mary Ann", "Lee", 0, 2.0f, 0, 1, 2),
        ft::member(12, "Adam", "Smith", 1, 3.5f, 12, 4, 1),
        ft::member(40, "Bob", "Van Dyke", 1, 10.333333f, 14, 2, 2),
    };
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ft::LeagueOptions without_setup_file() {
    ft::LeagueOptions options;
    options.write_setup = false;
    return options;
}

fs::path fresh_dir() {
    std::string tmpl = (fs::temp_directory_path() / "fairlog-export-cwd-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

// A league whose set-up file lives in a directory of its own (FAIRDEFS) and
// names the data directory, with a points table that is not the built-in one.
class ExportCommand : public ::testing::Test {
protected:
    ExportCommand() : league(league_members(), {kNorthNine, kPineValley}, without_setup_file()) {
        ft::LeagueSetup setup;
        int table[5] = {3, 5, 7, 9, 11};
        std::copy(std::begin(table), std::end(table), setup.points_eq);
        setup.datafilepath = league.datapath();
        std::ofstream(setup_dir / "FRLSETUP.DAT", std::ios::binary) << ft::setup_line(setup);

        league.write_scores(7, {ft::score_line({5, 4, 3, 4, 4, 5, 3, 4, 5}, kPineValley)});
        league.write_archive(12, {ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorthNine, {1989, 6, 15, 14, 2, 33, 0})});
        league.write_scores(12, {ft::score_line({4, 3, 2, 5, 4, 4, 4, 3, 5}, kNorthNine, {2026, 3, 1, 9, 5, 7, 0})});
        league.write_archive(40, {ft::score_line({0, 4, 3, 6, 5, 4, 4, 3, 0}, kNorthNine, {2020, 12, 31, 23, 59, 59, 0})});
        // Score files of a player no longer on the member list are not his cards any more.
        league.write_scores(99, {ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, kNorthNine)});

        // Teams as DefineTeam writes them, and a line left by a deleted player.
        league.write(kTeamFileName,
                     teams::team_file_text(league_members(), 2) + "2 Old Timer 88\r\n");
    }
    ~ExportCommand() override {
        std::error_code ec;
        fs::remove_all(setup_dir, ec);
        fs::remove_all(elsewhere, ec);
    }

    Outcome run(std::vector<std::string> args) {
        return RunExportCommand({std::move(args), elsewhere, setup_dir.string()});
    }
    std::string path(const char* name) const { return (league / name).string(); }

    ft::TempLeague league;
    fs::path setup_dir = fresh_dir();
    fs::path elsewhere = fresh_dir();   // the working directory: holds nothing
};

const char* const kMembers =
    "Player #,First Name,Last Name,League Member,Average,Points To Shoot For,Rounds Counted\r\n"
    "7,,Cher,no,-1.25,2,3\r\n"
    "31,Jos\u00e9,Garc\u00eda,yes,+0.00,12,0\r\n"
    "50,Mary Ann,Lee,no,+2.00,0,1\r\n"
    "12,Adam,Smith,yes,+3.50,12,4\r\n"
    "40,Bob,Van Dyke,yes,+10.33,14,2\r\n";

const char* const kCourses =
    "Course,Rating,Par 1,Par 2,Par 3,Par 4,Par 5,Par 6,Par 7,Par 8,Par 9,Par Total\r\n"
    "North Nine,35.5,4,4,3,5,4,4,4,3,5,36\r\n"
    "Pine Valley East,36.0,5,4,3,4,4,5,3,4,5,37\r\n";

const char* const kScoresHeader =
    "Player #,First Name,Last Name,Course,Rating,Date,Time,"
    "Hole 1,Hole 2,Hole 3,Hole 4,Hole 5,Hole 6,Hole 7,Hole 8,Hole 9,"
    "Par 1,Par 2,Par 3,Par 4,Par 5,Par 6,Par 7,Par 8,Par 9,"
    "Total Strokes,Par Total,Points,Archived\r\n";

// Points with the table 3 5 7 9 11 (Bogey .. Double Eagle): Cher's card is
// all pars (9 x 5); Smith's archived card is the 15-point example card of the
// built-in table (3 bogeys, 6 pars); Van Dyke's blank first and last holes
// (0 strokes) are four and five under par and earn nothing.
const char* const kScoreRows =
    "7,,Cher,Pine Valley East,36.0,1990-07-04,13:05:09,5,4,3,4,4,5,3,4,5,5,4,3,4,4,5,3,4,5,37,37,45,no\r\n"
    "12,Adam,Smith,North Nine,35.5,1989-06-15,14:02:33,5,4,3,6,5,4,4,3,5,4,4,3,5,4,4,4,3,5,39,36,39,yes\r\n"
    "12,Adam,Smith,North Nine,35.5,2026-03-01,09:05:07,4,3,2,5,4,4,4,3,5,4,4,3,5,4,4,4,3,5,34,36,49,no\r\n"
    "40,Bob,Van Dyke,North Nine,35.5,2020-12-31,23:59:59,0,4,3,6,5,4,4,3,0,4,4,3,5,4,4,4,3,5,29,36,31,yes\r\n";

// Mary Ann Lee's line reads "2 Lee Mary Ann 50": the names come from the
// member list, except for the deleted player's, which only the line has.
const char* const kTeams =
    "Team,Player #,First Name,Last Name\r\n"
    "1,7,,Cher\r\n"
    "1,12,Adam,Smith\r\n"
    "2,50,Mary Ann,Lee\r\n"
    "2,40,Bob,Van Dyke\r\n"
    "2,88,Timer,Old\r\n";

// Most points first; García and Smith tie at 12 and keep member-list order.
const char* const kRanking =
    "Name,Player #,Points,Avg,League Member\r\n"
    "\"Van Dyke, Bob\",40,14,+10.33,yes\r\n"
    "\"Garc\u00eda, Jos\u00e9\",31,12,+0.00,yes\r\n"
    "\"Smith, Adam\",12,12,+3.50,yes\r\n"
    "\"Cher, \",7,2,-1.25,no\r\n"
    "\"Lee, Mary Ann\",50,0,+2.00,no\r\n";

TEST_F(ExportCommand, EveryTableByteForByte) {
    const struct {
        const char* table;
        std::string csv;
    } cases[] = {
        {"members", kMembers},
        {"courses", kCourses},
        {"scores", std::string(kScoresHeader) + kScoreRows},
        {"teams", kTeams},
        {"ranking", kRanking},
    };
    for (const auto& c : cases) {
        const Outcome o = run({c.table});
        EXPECT_EQ(o.status, 0) << c.table << ": " << o.err;
        EXPECT_EQ(o.out, c.csv) << c.table;
        EXPECT_EQ(o.err, "") << c.table;
    }
}

TEST_F(ExportCommand, OutFileHoldsTheTableAndReplacesAnOldOne) {
    const fs::path out = elsewhere / "ranking.csv";
    std::ofstream(out, std::ios::binary) << "an older export that is longer than the new one, by far\r\n";
    const Outcome o = run({"ranking", "--out", out.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(slurp(out), kRanking);
    EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
}

TEST_F(ExportCommand, MissingOptionalFilesGiveTheHeaderAlone) {
    for (const char* name : {"7.DAT", "12.DAT", "12B.DAT", "40B.DAT", "FRLTEAMS.DAT", "FRLCORSE.DAT"})
        fs::remove(league / name);
    EXPECT_EQ(run({"scores"}).out, kScoresHeader);
    EXPECT_EQ(run({"teams"}).out, "Team,Player #,First Name,Last Name\r\n");
    EXPECT_EQ(run({"courses"}).out,
              "Course,Rating,Par 1,Par 2,Par 3,Par 4,Par 5,Par 6,Par 7,Par 8,Par 9,Par Total\r\n");
    fs::remove(league / "FRLMEMBR.DAT");
    const Outcome o = run({"ranking"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "Name,Player #,Points,Avg,League Member\r\n");
}

// Smith's archive step as an earlier version of the program left it when a
// crash came just before the active file was replaced: the line then stands
// in both files, and the step's record in FRLBACK.TMP says so.
void stop_archive_step_before_the_active_file_is_replaced(const ft::TempLeague& league) {
    const std::string active = league.bytes("12.DAT"), archive = league.bytes("12B.DAT");
    const std::string head = active.substr(0, active.find('\n') + 1);
    const std::string moved = (archive.empty() || archive.back() == '\n' ? "" : "\r\n") + head;
    ft::write_file(league / "FRLBACK.TMP",
                   earlier::ArchiveStepRecord("12.DAT", "12B.DAT", archive.size(), head, moved, active.substr(head.size())));
    ft::write_file(league / "12B.DAT", archive + moved);
}

TEST_F(ExportCommand, ACardCaughtInBothFilesByAnArchiveStepCountsOnce) {
    stop_archive_step_before_the_active_file_is_replaced(league);
    ASSERT_TRUE(fs::exists(league / "FRLBACK.TMP"));
    const Outcome o = run({"scores"});
    EXPECT_EQ(o.status, 0) << o.err;
    std::string rows = kScoreRows;
    const std::string active_row = "49,no\r\n";
    rows.replace(rows.find(active_row), active_row.size(), "49,yes\r\n");
    EXPECT_EQ(o.out, kScoresHeader + rows);
}

TEST_F(ExportCommand, TwoIdenticalCardsInARowAreTwoCards) {
    // The archive ends with the very card the active file begins with, and no
    // archive step is under way: the same card was entered twice.
    const std::string twin = ft::score_line({4, 3, 2, 5, 4, 4, 4, 3, 5}, kNorthNine, {2026, 3, 1, 9, 5, 7, 0});
    league.write_archive(12, {ft::score_line({5, 4, 3, 6, 5, 4, 4, 3, 5}, kNorthNine, {1989, 6, 15, 14, 2, 33, 0}),
                              twin});
    const Outcome o = run({"scores"});
    EXPECT_EQ(o.status, 0) << o.err;
    std::string rows = kScoreRows;
    const std::string active_row = "12,Adam,Smith,North Nine,35.5,2026-03-01,09:05:07,4,3,2,5,4,4,4,3,5,4,4,3,5,4,4,4,3,5,34,36,49,no\r\n";
    const std::size_t at = rows.find(active_row);
    ASSERT_NE(at, std::string::npos);
    std::string archived_twin = active_row;
    archived_twin.replace(archived_twin.size() - 4, 2, "yes");
    rows.insert(at, archived_twin);
    EXPECT_EQ(o.out, kScoresHeader + rows);
}

TEST_F(ExportCommand, DataOptionTakesTheDirectoryButKeepsTheSetUpPointsTable) {
    // The set-up file now names a directory that is not there: --data wins.
    ft::LeagueSetup setup;
    int table[5] = {3, 5, 7, 9, 11};
    std::copy(std::begin(table), std::end(table), setup.points_eq);
    setup.datafilepath = "/nonexistent/league/";
    std::ofstream(setup_dir / "FRLSETUP.DAT", std::ios::binary) << ft::setup_line(setup);
    for (std::vector<std::string> args : {std::vector<std::string>{"--data", league.dir().string(), "scores"},
                                          std::vector<std::string>{"scores", "--data=" + league.dir().string()}}) {
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, std::string(kScoresHeader) + kScoreRows);
    }
}

TEST_F(ExportCommand, WithoutFairdefsTheSetUpFileIsInTheWorkingDirectory) {
    // The league's own set-up file, data path "./" and the built-in points
    // table: Smith's archived example card is worth 15 points again.
    league.write_setup(ft::LeagueSetup{});
    const Outcome o = RunExportCommand({{"scores"}, league.dir(), std::nullopt});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("14:02:33,5,4,3,6,5,4,4,3,5,4,4,3,5,4,4,4,3,5,39,36,15,yes\r\n"), std::string::npos) << o.out;

    // No set-up file at all: the league is the working directory.
    fs::remove(league / "FRLSETUP.DAT");
    EXPECT_EQ(RunExportCommand({{"members"}, league.dir(), std::nullopt}).out, kMembers);
    // Neither a set-up file nor a player file where it runs: no league, said
    // so, rather than an empty table that would pass for an empty league.
    const Outcome empty = RunExportCommand({{"members"}, elsewhere, std::nullopt});
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "fairlog-export: ./: no league here (no FRLSETUP.DAT, no FRLMEMBR.DAT)\n");
}

TEST_F(ExportCommand, ATruncatedScoreLineStopsTheExportAndNamesTheFileAndLine) {
    league.write_scores(12, {ft::score_line({4, 3, 2, 5, 4, 4, 4, 3, 5}, kNorthNine),
                             "4 3 2 5 4 4 4 3 5 North Nine: 35.5 4 4 3"});
    const fs::path out = elsewhere / "scores.csv";
    std::ofstream(out, std::ios::binary) << "last week's export\r\n";
    for (std::vector<std::string> args : {std::vector<std::string>{"scores"},
                                          std::vector<std::string>{"scores", "--out", out.string()}}) {
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "fairlog-export: " + path("12.DAT") + ": line 2: cut short: the par of hole 4 is missing\n");
    }
    EXPECT_EQ(slurp(out), "last week's export\r\n");
    EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
    // The tables that do not read score files are not stopped by it.
    EXPECT_EQ(run({"members"}).status, 0);
}

TEST_F(ExportCommand, ALastLineWithoutItsLineEndCountsWhenWhole) {
    std::string line = ft::score_line({5, 4, 3, 4, 4, 5, 3, 4, 5}, kPineValley);
    line.resize(line.size() - 2);
    league.write("7.DAT", line);
    Outcome o = run({"scores"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, std::string(kScoresHeader) + kScoreRows);

    // Cut short and still without a line end after a moment's wait: damage.
    league.write("7.DAT", line.substr(0, 36));
    o = run({"scores"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "fairlog-export: " + path("7.DAT") + ": line 1: cut short: the rating is missing\n");
}

TEST_F(ExportCommand, DamagedFilesAreRefusedWithWhatIsWrong) {
    const struct {
        const char* file;
        std::string bytes;
        const char* table;
        std::string message;
    } cases[] = {
        {"FRLMEMBR.DAT", std::string(120, 'x'), "members",
         "FRLMEMBR.DAT: its 120 bytes are not a whole number of 50-byte player records (20 bytes left over)"},
        {"FRLMEMBR.DAT", std::string(50, '\0'), "ranking", "FRLMEMBR.DAT: record 1: player number 0 is not positive"},
        {"FRLCORSE.DAT", std::string(61, 'N'), "courses", "FRLCORSE.DAT: record 1: the course name has no end (no NUL)"},
        {"40B.DAT", "0 4 3 6 5 4 4 3 0 North Nine: 35.5 4 4 3 5 4 4 4 3 5 23:59:59 31-12-2020\r\n", "scores",
         "40B.DAT: line 1: the date is not MM-DD-YYYY: \"31-12-2020\""},
        {"7.DAT", "\r\n5 4 3 4 4 5 3 4 5 Pine Valley East: 36.0 5 4 3 4 4 5 3 4 5 13:05:09 07-04-1990 extra\r\n",
         "scores", "7.DAT: line 2: more follows the date: \"extra\""},
        {"FRLTEAMS.DAT", "1 Cher  7\r\nOne Smith Adam 12\r\n", "teams",
         "FRLTEAMS.DAT: line 2: not a team line (team number, last name, first name, player number)"},
    };
    for (const auto& c : cases) {
        const std::string before = league.bytes(c.file);
        league.write(c.file, c.bytes);
        const Outcome o = run({c.table});
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_EQ(o.out, "") << c.message;
        EXPECT_EQ(o.err, "fairlog-export: " + league.datapath() + c.message + "\n");
        league.write(c.file, before);
    }
}

TEST_F(ExportCommand, AMissingDataDirectoryIsRefused) {
    const std::string gone = (elsewhere / "no-such-league").string();
    Outcome o = run({"members", "--data", gone});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "fairlog-export: " + gone + "/: no such data directory\n");

    // The same when the set-up file names it, and no --out file is made.
    ft::LeagueSetup setup;
    setup.datafilepath = gone + "/";
    std::ofstream(setup_dir / "FRLSETUP.DAT", std::ios::binary) << ft::setup_line(setup);
    o = run({"members", "--out", (elsewhere / "members.csv").string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "fairlog-export: " + gone + "/: no such data directory\n");
    EXPECT_FALSE(fs::exists(elsewhere / "members.csv"));
}

TEST_F(ExportCommand, AnOutFileThatCannotBeWrittenOrAnUnreadableSetUpFileIsRefused) {
    const std::string nowhere = (elsewhere / "no-such-folder" / "members.csv").string();
    Outcome o = run({"members", "--out", nowhere});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "fairlog-export: " + nowhere + ": cannot be written: No such file or directory\n");

    fs::remove(setup_dir / "FRLSETUP.DAT");
    fs::create_directory(setup_dir / "FRLSETUP.DAT");
    o = run({"members"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "fairlog-export: " + (setup_dir / "FRLSETUP.DAT").string() + ": is not a regular file\n");
}

// A file far larger than any league file (sparse: 100 GB that take no disk)
// is refused by name with exit 2, never read into memory.
TEST_F(ExportCommand, AHugeFileIsRefusedByNameNeverRead) {
    const struct {
        const char* file;
        const char* table;
    } cases[] = {{"FRLMEMBR.DAT", "members"}, {"FRLCORSE.DAT", "courses"}, {"12B.DAT", "scores"},
                 {"12.DAT", "scores"},        {"FRLTEAMS.DAT", "teams"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string keep = slurp(league / c.file);
        fs::resize_file(league / c.file, std::uintmax_t{100} << 30);
        const Outcome o = run({c.table});
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(o.err.starts_with("fairlog-export: " + path(c.file) + ": is larger than ")) << o.err;
        std::ofstream(league / c.file, std::ios::binary | std::ios::trunc) << keep;
    }
    fs::resize_file(setup_dir / "FRLSETUP.DAT", std::uintmax_t{100} << 30);
    const Outcome o = run({"members"});
    EXPECT_EQ(o.status, 2) << o.err;
}

// --out never writes through a link; a device or a FIFO is written in place.
TEST_F(ExportCommand, OutNeverFollowsALinkAndWritesADeviceOrFifoInPlace) {
    const fs::path victim = elsewhere / "victim";
    std::ofstream(victim, std::ios::binary) << "not an export";
    const fs::path link = elsewhere / "members.csv";
    fs::create_symlink(victim, link);
    Outcome o = run({"members", "--out", link.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "fairlog-export: " + link.string() + ": is a symbolic link: not written\n");
    EXPECT_EQ(slurp(victim), "not an export");
    EXPECT_TRUE(fs::is_symlink(link));

    // A link planted under the temporary name is not written through either.
    const fs::path out = elsewhere / "ranking.csv";
    fs::create_symlink(victim, out.string() + ".tmp");
    o = run({"ranking", "--out", out.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(slurp(out), kRanking);
    EXPECT_EQ(slurp(victim), "not an export");

    o = run({"members", "--out", "/dev/null"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path fifo = elsewhere / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    std::thread reader([&] { got = slurp(fifo); });
    // The reader may not have opened its end yet: the export then cannot
    // open the FIFO without waiting, and says so; it is tried again.
    for (int i = 0; i < 200; ++i) {
        o = run({"members", "--out", fifo.string()});
        if (o.status == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(o.status, 0) << o.err;
    if (o.status != 0) {
        // Let the reader go.
        std::ofstream(fifo, std::ios::binary) << "";
    }
    reader.join();
    EXPECT_EQ(got, kMembers);
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

// Exports in a loop while cards are stored and archived: every export holds
// every card stored before it began, once, and cards stored while it ran
// either wholly or not at all (never a gap, never one twice).
TEST_F(ExportCommand, ExportsDuringCardsAlwaysSeeOneState) {
    constexpr int kCards = 1000;
    const std::string dir = league.datapath();
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Each card with its archive step, one change through the door, as
        // score entry stores it.
        door::Opening how = door::Opening::Ready;
        std::vector<std::string> notes;
        auto open = door::League::open({dir, dir + "FRLSETUP.DAT"}, how, notes);
        if (!open) ::_exit(2);
        for (int i = 1; i <= kCards; ++i) {
            std::string line = ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, kNorthNine,
                                              {2030, 1, 1, i / 3600, (i / 60) % 60, i % 60, 0});
            if (!line.ends_with("\n")) line += "\r\n";
            door::Plan plan("Card");
            if (PlanCard(plan, open->places(), 12, line, true) != CardPlanning::Planned) ::_exit(3);
            if (!open->commit(plan, "t").made()) ::_exit(4);
        }
        ::_exit(0);
    }
    int exports = 0;
    int status = 0;
    for (;;) {
        const bool writer_done = ::waitpid(writer, &status, WNOHANG) == writer;
        const Outcome o = run({"scores"});
        ++exports;
        ASSERT_EQ(o.status, 0) << o.err;
        // Smith's new cards carry their number in the time of day.
        std::vector<int> numbers;
        int old_cards = 0;
        for (const std::string& row : ft::split_lines(o.out)) {
            if (!row.starts_with("12,Adam,Smith,")) continue;
            const std::size_t at = row.find(",2030-01-01,");
            if (at == std::string::npos) {
                ++old_cards;
                continue;
            }
            const int h = std::stoi(row.substr(at + 12, 2)), m = std::stoi(row.substr(at + 15, 2)),
                      sec = std::stoi(row.substr(at + 18, 2));
            numbers.push_back(h * 3600 + m * 60 + sec);
        }
        ASSERT_EQ(old_cards, 2) << "export " << exports;
        std::sort(numbers.begin(), numbers.end());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            ASSERT_EQ(numbers[i], static_cast<int>(i) + 1) << "export " << exports << ": a card missed or doubled";
        if (writer_done) break;
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
    std::printf("[ export ] %d exports during %d cards, each consistent\n", exports, kCards);
}

TEST_F(ExportCommand, HelpAndCommandLineMistakes) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: fairlog-export [--data DIR] members|courses|scores|teams|ranking|\n"
                             "                      handicaps|schedule|results|skins [--out FILE] [--excel]\n", 0), 0u);
    EXPECT_EQ(help.err, "");

    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no table named (members, courses, scores, teams, ranking, handicaps, schedule, results or skins)"},
        {{"players"}, "unknown table players (members, courses, scores, teams, ranking, handicaps, schedule, results or skins)"},
        {{"members", "scores"}, "one table at a time: scores follows another"},
        {{"members", "--out"}, "option --out needs a value"},
        {{"--data", "a", "--data", "b", "members"}, "option --data given twice"},
        {{"-x", "members"}, "unknown option -x"},
    };
    for (const auto& c : cases) {
        const Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, std::string("fairlog-export: ") + c.message + "\nTry 'fairlog-export --help'.\n");
    }
}

}  // namespace

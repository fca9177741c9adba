// --apply only while nobody else uses the directory, and all or nothing:
// refused while another process holds the data directory's lock, and a kill
// or a power cut at any file operation of an import leaves the old files or
// the new ones once the league is next opened (by whatever process), never a
// mix and never a stray file, with the change log agreeing; an import an
// earlier version left cut short is finished once.
#include <gtest/gtest.h>

#include "data/change_log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "sys/dir_lock.h"
#include "data/change_door.h"
#include "support/earlier_version.h"
#include "run_tool.h"
#include "support/faults.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

const course_rec kNorthNine = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});

std::unique_ptr<ft::TempLeague> make_league() {
    auto league = std::make_unique<ft::TempLeague>(
        std::vector<member_rec>{ft::member(7, "", "Cher"), ft::member(12, "Adam", "Smith"), ft::member(40, "Bob", "Van Dyke")},
        std::vector<course_rec>{kNorthNine});
    league->write_scores(12, {ft::score_line({4, 4, 4, 4, 4, 4, 4, 4, 4}, kNorthNine)});
    return league;
}

const char* const kCards =
    "Player #,Course,Rating,Date,Time,Hole 1,Hole 2,Hole 3,Hole 4,Hole 5,Hole 6,Hole 7,Hole 8,Hole 9,"
    "Par 1,Par 2,Par 3,Par 4,Par 5,Par 6,Par 7,Par 8,Par 9,Archived\r\n"
    "12,North Nine,35.5,2026-03-01,09:05:07,4,3,2,5,4,4,4,3,5,4,4,3,5,4,4,4,3,5,no\r\n"
    "12,North Nine,35.5,2026-02-15,14:02:33,5,4,3,6,5,4,4,3,5,4,4,3,5,4,4,4,3,5,yes\r\n"
    "7,North Nine,35.5,2026-03-02,10:00:00,5,5,5,5,5,5,5,5,5,4,4,3,5,4,4,4,3,5,no\r\n"
    "40,North Nine,35.5,2026-03-03,11:00:00,6,6,6,6,6,6,6,6,6,4,4,3,5,4,4,4,3,5,no\r\n";
const char* const kMembers = "Player #,Last Name,First Name\r\n3,Avery,Jo\r\n90,Zimmer,Ty\r\n";

class ApplySafety : public ::testing::Test {
protected:
    ~ApplySafety() override {
        std::error_code ec;
        fs::remove_all(csv_dir, ec);
    }
    std::string csv(const char* name, const char* bytes) {
        const fs::path p = csv_dir / name;
        import_test::WriteFile(p, bytes);
        return p.string();
    }
    fs::path csv_dir = import_test::FreshDir("fairlog-import-safety");
};

TEST_F(ApplySafety, ApplyIsRefusedWhileAnotherProcessHoldsTheDirectory) {
    auto league = make_league();
    const std::string cards = csv("cards.csv", kCards);
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const char said = dir_lock_acquire(league->datapath()) == DirLock::Held ? 'y' : 'n';
        (void)!::write(ready[1], &said, 1);
        char c;
        (void)!::read(go[0], &c, 1);
        ::_exit(0);
    }
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ASSERT_EQ(said, 'y');
    const Files before = import_test::Snapshot(league->dir());

    const auto refused = import_test::RunTool(FAIRLOG_IMPORT_BINARY, {"--data", league->datapath(), "scores", cards, "--apply"}, csv_dir);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Another copy of Fairlog is using this data directory; nothing written"), std::string::npos)
        << refused.err;
    EXPECT_EQ(import_test::Snapshot(league->dir()), before);
    // Telling what would be added only reads: that may run beside the program.
    const auto told = import_test::RunTool(FAIRLOG_IMPORT_BINARY, {"--data", league->datapath(), "scores", cards}, csv_dir);
    EXPECT_EQ(told.status, 0) << told.err;
    EXPECT_EQ(import_test::Snapshot(league->dir()), before);

    (void)!::write(go[1], "x", 1);
    int status = 0;
    ::waitpid(holder, &status, 0);
    // The holder gone, the same command goes through.
    const auto applied = import_test::RunTool(FAIRLOG_IMPORT_BINARY, {"--data", league->datapath(), "scores", cards, "--apply"}, csv_dir);
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_NE(import_test::Snapshot(league->dir()), before);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

// The league's files without the set-up file, which no import touches.
Files records(const ft::TempLeague& league) {
    Files files = import_test::Snapshot(league.dir());
    files.erase("FRLSETUP.DAT");
    return files;
}

changelog::Places Places(const ft::TempLeague& league) {
    return {league.datapath(), league.datapath() + "FRLSETUP.DAT"};
}

// The league opened as the next process opens it, then closed.
void OpenedAgain(const ft::TempLeague& league) {
    door::Opening how = door::Opening::Ready;
    std::vector<std::string> notes;
    auto open = door::League::open(Places(league), how, notes);
    EXPECT_EQ(how, door::Opening::Ready);
    open.reset();
    dir_lock_release();
}

struct KillCase {
    const char* table;
    const char* csv;
};

class KilledImport : public ApplySafety, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledImport, LeavesTheOldFilesOrTheNewAtEveryStep) {
    const KillCase& c = GetParam();
    const std::string path = csv("in.csv", c.csv);
    const auto args = [&](const ft::TempLeague& league) {
        return std::vector<std::string>{"--data", league.datapath(), c.table, path, "--apply"};
    };
    // The old files, the new ones, and how many file operations an import takes.
    Files old_files, new_files;
    int operations = 0;
    {
        auto league = make_league();
        old_files = records(*league);
        file_io::file_faults::clear();
        const auto done = import_test::RunImportHere(args(*league));
        operations = file_io::file_faults::count_all();
        file_io::file_faults::clear();
        ASSERT_EQ(done.status, 0) << done.out << done.err;
        new_files = records(*league);
        ASSERT_NE(new_files, old_files);
        dir_lock_release();
    }
    ASSERT_GT(operations, 3);

    for (const bool power_cut : {false, true}) {
        int old_seen = 0, new_seen = 0;
        for (int stop = 1; stop <= operations + 1; ++stop) {
            SCOPED_TRACE(std::string(power_cut ? "power cut" : "killed") + " before file operation " +
                         std::to_string(stop) + " of " + std::to_string(operations));
            auto league = make_league();
            const auto work = [&] { import_test::RunImportHere(args(*league)); };
            ASSERT_TRUE(power_cut ? ft::run_power_cut_before(stop, work) : ft::run_killed_before(stop, work));
            OpenedAgain(*league);
            const Files after = records(*league);
            const auto entries = changelog::list_entries(Places(*league));
            if (after == old_files) {
                ++old_seen;
                EXPECT_TRUE(entries.empty()) << "the log lists an import the files do not hold";
            } else if (after == new_files) {
                ++new_seen;
                ASSERT_EQ(entries.size(), 1u);
                EXPECT_TRUE(entries[0].done);
            } else {
                std::string names;
                for (const auto& [name, bytes] : after) names += " " + name;
                ADD_FAILURE() << "a mix of old and new files:" << names;
            }
        }
        EXPECT_GT(old_seen, 0);
        EXPECT_GT(new_seen, 0);
    }
}

TEST_F(ApplySafety, AnImportIsOneChangeThatUndoTakesBack) {
    auto league = make_league();
    const Files old_files = records(*league);
    const auto done = import_test::RunImportHere(
        {"--data", league->datapath(), "scores", csv("cards.csv", kCards), "--apply"});
    ASSERT_EQ(done.status, 0) << done.err;
    ASSERT_NE(records(*league), old_files);
    const auto entries = changelog::list_entries(Places(*league));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].description.starts_with("Imported ")) << entries[0].description;
    const changelog::UndoPlan plan = changelog::next_undo(entries);
    ASSERT_EQ(plan.status, changelog::UndoStatus::Ready);
    const auto entry = changelog::read_entry(Places(*league), plan.target.number);
    ASSERT_TRUE(entry);
    door::Opening how = door::Opening::Ready;
    std::vector<std::string> notes;
    auto open = door::League::open(Places(*league), how, notes);
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->undo(*entry, "12-25-2026 09:00:00").made());
    EXPECT_EQ(records(*league), old_files);
}

INSTANTIATE_TEST_SUITE_P(Tables, KilledImport,
                         ::testing::Values(KillCase{"scores", kCards}, KillCase{"members", kMembers}),
                         [](const ::testing::TestParamInfo<KillCase>& p) { return std::string(p.param.table); });

// FNV-1a, as the earlier version's import record checked its files.
std::string Sum(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char ch : bytes) {
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ull;
    }
    return std::to_string(bytes.size()) + " " + std::to_string(h);
}

// An import an earlier version left cut short after its record: the next
// opening finishes it once; a file somebody changed since keeps the change,
// with a word, and the others get their new version. Nothing is left beside.
TEST_F(ApplySafety, AnEarlierVersionsImportIsFinishedOnceAndAChangedFileLeftAlone) {
    auto league = make_league();
    const std::string active = league->bytes("12.DAT");
    const std::string new_active = active + ft::score_line({4, 3, 2, 5, 4, 4, 4, 3, 5}, kNorthNine);
    const std::string new_seven = ft::score_line({5, 5, 5, 5, 5, 5, 5, 5, 5}, kNorthNine);
    league->write("12.DAT.imp", new_active);
    league->write("7.DAT.imp", new_seven);
    league->write("FRLIMPRT.TMP", "FAIRLOG IMPORT 1\n12.DAT " + Sum(active) + " " + Sum(new_active) +
                                      "\n7.DAT none - " + Sum(new_seven) + "\nEND\n");
    const std::string changed = active + ft::score_line({3, 3, 3, 3, 3, 3, 3, 3, 3}, kNorthNine);
    league->write("12.DAT", changed);

    const auto next = import_test::RunImportHere({"--data", league->datapath(), "members", csv("m.csv", kMembers), "--apply"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.err.find("12.DAT: changed since the import began; left as it is"), std::string::npos) << next.err;
    EXPECT_EQ(league->bytes("12.DAT"), changed);
    EXPECT_EQ(league->bytes("7.DAT"), new_seven);
    EXPECT_FALSE(league->has("FRLIMPRT.TMP"));
    for (const auto& [name, bytes] : import_test::Snapshot(league->dir())) EXPECT_EQ(name.find(".imp"), std::string::npos) << name;
    dir_lock_release();
    league->write("7.DAT", "changed again\r\n");
    OpenedAgain(*league);
    EXPECT_EQ(league->bytes("7.DAT"), "changed again\r\n") << "finished once, never again";
}

// What an import of an earlier version cut short before its record left (its
// new files beside the old, their writers' temporaries, the record's own
// temporary) goes with the next import; another program's files stay.
TEST_F(ApplySafety, AnImportCutShortLeavesNothingTheNextImportKeeps) {
    auto league = make_league();
    const Files before = records(*league);
    for (const char* stray : {"12.DAT.imp", "7.DAT.imp.tmp", "FRLMEMBR.DAT.imp", "FRLIMPRT.TMP.tmp"})
        league->write(stray, "half an import\r\n");
    league->write("notes.imp", "the user's own");
    const auto next = import_test::RunImportHere({"--data", league->datapath(), "members", csv("m.csv", kMembers), "--apply"});
    ASSERT_EQ(next.status, 0) << next.err;
    for (const auto& [name, bytes] : import_test::Snapshot(league->dir())) {
        EXPECT_FALSE(name.ends_with(".imp") && name != "notes.imp") << name;
        EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
    EXPECT_EQ(league->bytes("notes.imp"), "the user's own");
    EXPECT_EQ(league->bytes("12.DAT"), before.at("12.DAT")) << "the stray never taken for the file";
    dir_lock_release();
}

}  // namespace

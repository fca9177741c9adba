// --apply only while nobody else uses the directory, and all or nothing:
// refused while another process holds the data directory's lock, and a kill
// at any file operation of an import leaves the old files or the new ones
// (once the record an interrupted import leaves is finished, as the next run
// does), never a mix and never a stray file.
#include <gtest/gtest.h>

#include "data/change_log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "sys/dir_lock.h"
#include "import/commit.h"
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

Files without_strays(Files files) {
    for (auto it = files.begin(); it != files.end();)
        it = it->first.find(".imp") != std::string::npos || it->first == std::string(importer::kImportRecordName) + ".tmp"
                 ? files.erase(it)
                 : std::next(it);
    return files;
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
    }
    ASSERT_GT(operations, 3);

    int old_seen = 0, new_seen = 0, finished_by_record = 0;
    for (int stop = 1; stop <= operations + 1; ++stop) {
        SCOPED_TRACE("killed before file operation " + std::to_string(stop) + " of " + std::to_string(operations));
        auto league = make_league();
        ASSERT_TRUE(ft::run_killed_before(stop, [&] { import_test::RunImportHere(args(*league)); }));
        const Files left = records(*league);
        const bool recorded = left.count(importer::kImportRecordName) != 0;
        if (!recorded) {
            // No record: the old or the new files stand already (strays aside).
            const Files standing = without_strays(left);
            EXPECT_TRUE(standing == old_files || standing == new_files);
        }
        // What the next run does first, whatever it is asked.
        std::vector<std::string> notes;
        std::string error;
        ASSERT_TRUE(importer::FinishCommit(league->datapath(), notes, error, Places(*league))) << error;
        EXPECT_TRUE(notes.empty());
        const Files after = records(*league);
        // The import's change-log entry agrees: done when the files are new;
        // when they are old it may be left pending, and putting it back (as
        // Fairlog's start-up does) leaves them old.
        for (const changelog::Listed& l : changelog::list_entries(Places(*league))) {
            if (after == new_files) {
                EXPECT_TRUE(l.done) << "the import's log entry was left pending";
            }
        }
        if (after == old_files) {
            changelog::roll_back_pending(Places(*league));
            EXPECT_EQ(records(*league), old_files) << "putting the pending import back changed the files";
        }
        if (after == old_files) ++old_seen;
        else if (after == new_files) ++new_seen;
        else {
            std::string names;
            for (const auto& [name, bytes] : after) names += " " + name;
            ADD_FAILURE() << "a mix of old and new files:" << names;
        }
        if (recorded && without_strays(left) != new_files) ++finished_by_record;
    }
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0);
    EXPECT_GT(finished_by_record, 0) << "no kill fell between the record and the last rename";

    // Fairlog started first, before any import: it puts back the change its
    // log holds as pending, and the import's record is then dropped, never
    // carried out over the files put back.
    for (int stop = 1; stop <= operations + 1; ++stop) {
        SCOPED_TRACE("killed before file operation " + std::to_string(stop) + ", Fairlog first");
        auto league = make_league();
        ASSERT_TRUE(ft::run_killed_before(stop, [&] { import_test::RunImportHere(args(*league)); }));
        changelog::roll_back_pending(Places(*league));
        std::vector<std::string> notes;
        std::string error;
        ASSERT_TRUE(importer::FinishCommit(league->datapath(), notes, error, Places(*league))) << error;
        const Files after = without_strays(records(*league));
        EXPECT_TRUE(after == old_files || after == new_files) << "a mix of old and new files";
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
    ASSERT_EQ(changelog::undo(Places(*league), *entry, "12-25-2026 09:00:00"), changelog::UndoResult::Done);
    EXPECT_EQ(records(*league), old_files);
}

INSTANTIATE_TEST_SUITE_P(Tables, KilledImport,
                         ::testing::Values(KillCase{"scores", kCards}, KillCase{"members", kMembers}),
                         [](const ::testing::TestParamInfo<KillCase>& p) { return std::string(p.param.table); });

TEST_F(ApplySafety, ARecordThatNoLongerFitsItsFileLeavesThatFileAlone) {
    // A kill after the record, then somebody changes a file before the next
    // import runs: that file keeps the change, the others get their new version.
    auto league = make_league();
    const std::string cards = csv("cards.csv", kCards);
    int operations = 0;
    {
        auto probe = make_league();
        file_io::file_faults::clear();
        import_test::RunImportHere({"--data", probe->datapath(), "scores", cards, "--apply"});
        operations = file_io::file_faults::count_all();
        file_io::file_faults::clear();
    }
    // Kill just after the record is in place: before the first rename of a score file.
    int stop = 0;
    for (int n = 1; n <= operations && !stop; ++n) {
        auto trial = make_league();
        ft::run_killed_before(n, [&] { import_test::RunImportHere({"--data", trial->datapath(), "scores", cards, "--apply"}); });
        if (trial->has(importer::kImportRecordName) && trial->has("12.DAT.imp")) stop = n;
    }
    ASSERT_GT(stop, 0);
    ft::run_killed_before(stop, [&] { import_test::RunImportHere({"--data", league->datapath(), "scores", cards, "--apply"}); });
    const std::string changed = league->bytes("12.DAT") + ft::score_line({3, 3, 3, 3, 3, 3, 3, 3, 3}, kNorthNine);
    league->write("12.DAT", changed);

    const auto next = import_test::RunImportHere({"--data", league->datapath(), "members", csv("m.csv", kMembers), "--apply"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.err.find("12.DAT: changed since the import began; left as it is"), std::string::npos) << next.err;
    EXPECT_EQ(league->bytes("12.DAT"), changed);
    EXPECT_EQ(league->bytes("40.DAT"), ft::score_line({6, 6, 6, 6, 6, 6, 6, 6, 6}, kNorthNine, {2026, 3, 3, 11, 0, 0, 0}));
    EXPECT_TRUE(league->has("7.DAT"));
    EXPECT_FALSE(league->has(importer::kImportRecordName));
    for (const auto& [name, bytes] : import_test::Snapshot(league->dir())) EXPECT_EQ(name.find(".imp"), std::string::npos) << name;
}

}  // namespace

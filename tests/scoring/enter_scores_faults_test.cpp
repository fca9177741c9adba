// Score entry when the disk lets it down: a score file that cannot be opened
// or written, and an archive step that fails part way. Score entry runs alone
// in a child with the file layer's faults armed; the files are read back here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/file_io.h"
#include "data/master_files.h"
#include "ui/master_file_writes.h"
#include "kit/kit.h"
#include "ui/attributes.h"
#include "shell/handlers.h"
#include "support/league_fixture.h"
#include "support/session.h"

namespace {

using file_io::Op;
using ft::course;
using ft::member;
using ft::Session;
namespace faults = file_io::file_faults;

const course_rec kNorth = course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});

// Score entry on its own, the league loaded from the directory, `arm` run just
// before it starts.
Session ScoreEntry(const ft::TempLeague& tmp, std::function<void()> arm) {
    return Session(
        [arm] {
            InitColors();
            ReadMemberFile();
            ReadCourseFile();
            arm();
            EnterScores();
            kit::terminal().exit_program(0);
        },
        tmp);
}

// One card of nine 5s on the first course for the first player, up to the
// " [ Record Score ] " Yes.
void CardUpToRecord(Session& app) {
    app.type(key::Enter, key::Enter);
    for (int h = 0; h < 9; ++h) app.type('5', key::Enter);
    app.type('Y');
}

ino_t Inode(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::vector<std::string> Lines(int first, int count) {
    std::vector<std::string> out;
    for (int i = first; i < first + count; ++i)
        out.push_back(ft::score_line({4, 4, 3, 5, 4, 4, 4, 3, 5}, kNorth, {1990, 1, i, 10, 0, 0}));
    return out;
}

std::vector<std::string> Bare(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(ft::split_lines(l).at(0));
    return out;
}

// The card cannot be stored: the message, the record as it was, and still the
// archive step (the count is past the number to keep) and the rewrite.
TEST(EnterScoresFaults, AScoreFileThatCannotBeStoredLeavesTheRecordAlone) {
    const struct {
        const char* what;
        Op op;
        int err;
        bool league_question;   // asked only once the file is open
    } cases[] = {
        {"the file cannot be opened (a read-only directory)", Op::Open, EACCES, false},
        {"the line cannot be written (a full disk)", Op::Write, ENOSPC, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const member_rec before = member(1234, "Adam", "Smith", 1, 2.5f, 18, 21);
        ft::TempLeague tmp({before}, {kNorth});
        const std::vector<std::string> lines = Lines(2, 20);
        tmp.write_scores(1234, lines);
        tmp.write_archive(1234, Lines(1, 1));
        const ino_t old_file = Inode(tmp / "FRLMEMBR.DAT");
        const Op op = c.op;
        const int err = c.err;
        Session app = ScoreEntry(tmp, [op, err] { faults::fail_next(op, err); });
        CardUpToRecord(app);
        if (c.league_question) {
            ASSERT_TRUE(app.screen().shows(" Is This Score for League Records ")) << app.screen().dump();
            app.type('Y');
        }
        EXPECT_TRUE(app.screen().shows(" Select Player ")) << app.screen().dump();
        EXPECT_EQ(app.shown_for("Cannot open data file to store data"), 2000);
        if (!c.league_question) {
            for (const ft::Frame& f : app.frames())
                EXPECT_FALSE(f.screen.shows(" Is This Score for League Records ")) << f.screen.dump();
        }
        app.type(key::Esc);
        EXPECT_EQ(app.exit_status(), 0);

        ASSERT_EQ(tmp.members().size(), 1u);
        EXPECT_EQ(ft::describe(tmp.members()[0]), ft::describe(before));
        // The record did not change, so neither did the member file: its
        // player's record is written in place, the same bytes.
        EXPECT_EQ(Inode(tmp / "FRLMEMBR.DAT"), old_file) << "the member file was replaced for no change";
        // No trace of the card; the oldest line has moved all the same.
        EXPECT_EQ(tmp.score_lines(1234), Bare(std::vector<std::string>(lines.begin() + 1, lines.end())));
        EXPECT_EQ(tmp.archive_lines(1234), Bare({Lines(1, 1)[0], lines[0]}));
    }
}

// A directory where the score file should be: neither the card nor the archive
// step can touch it, and both say so.
TEST(EnterScoresFaults, ADirectoryInPlaceOfTheScoreFile) {
    const member_rec before = member(1234, "Adam", "Smith", 1, 2.5f, 18, 21);
    ft::TempLeague tmp({before}, {kNorth});
    std::filesystem::create_directory(tmp / "1234.DAT");
    const ino_t old_file = Inode(tmp / "FRLMEMBR.DAT");
    Session app(tmp);
    app.screen();
    app.type('S');
    CardUpToRecord(app);
    EXPECT_TRUE(app.screen().shows(" Select Player ")) << app.screen().dump();
    EXPECT_EQ(app.shown_for("Cannot open data file to store data"), 2000);
    EXPECT_EQ(app.shown_for("Cannot archive old data... file error"), 2000);
    EXPECT_EQ(ft::describe(tmp.members().at(0)), ft::describe(before));
    EXPECT_EQ(Inode(tmp / "FRLMEMBR.DAT"), old_file) << "no change to the record, none to the file";
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "1234.DAT"));
    EXPECT_FALSE(tmp.has("1234B.DAT"));
}

// The card is stored, but moving the oldest line fails at one step or another:
// every line is still in the active file, none in the archive, the temporary
// name is free, and the next card's archive step works.
TEST(EnterScoresFaults, AFailedArchiveStepLosesNoLine) {
    const struct {
        const char* what;
        Op op;
        int nth;   // counted from the start of score entry
    } cases[] = {
        {"the active file cannot be read", Op::Read, 1},
        {"the archive cannot be opened", Op::Open, 2},
        {"the line cannot be added to the archive", Op::Write, 2},
        {"the active file's new version cannot be started", Op::Open, 3},
        {"the new version cannot be written", Op::Write, 3},
        {"the new version cannot be put in place", Op::Rename, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp({member(1234, "Adam", "Smith", 1, 0.0f, 18, 20)}, {kNorth});
        const std::vector<std::string> lines = Lines(1, 20);
        tmp.write_scores(1234, lines);
        const Op op = c.op;
        const int nth = c.nth;
        Session app = ScoreEntry(tmp, [op, nth] { faults::fail_nth(op, nth, EIO); });
        CardUpToRecord(app);
        app.set_time({1990, 7, 4, 13, 5, 9});
        app.type('N');
        EXPECT_TRUE(app.screen().shows(" Select Player ")) << app.screen().dump();
        EXPECT_EQ(app.shown_for("Cannot archive old data... file error"), 2000);
        std::vector<std::string> all = Bare(lines);
        all.push_back("5 5 5 5 5 5 5 5 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 13:05:09 07-04-1990");
        EXPECT_EQ(tmp.score_lines(1234), all);
        EXPECT_TRUE(tmp.archive_lines(1234).empty());
        EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
        EXPECT_EQ(tmp.members().at(0).num_of_entrys, 21) << "the card itself is stored";

        // The next card moves the first line as if nothing had happened.
        CardUpToRecord(app);
        app.type('N');
        app.screen();
        EXPECT_EQ(tmp.score_lines(1234).size(), 21u);
        EXPECT_EQ(tmp.archive_lines(1234), Bare({lines[0]}));
        app.type(key::Esc);
        EXPECT_EQ(app.exit_status(), 0);
    }
}

}  // namespace

namespace {

std::vector<std::string> LogFiles(const ft::TempLeague& tmp) {
    std::vector<std::string> out;
    for (const auto& f : std::filesystem::directory_iterator(tmp / "FRLLOG")) out.push_back(f.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A card is one record of the change log's journal, synced once: the files
// are what the card always made of them, the member file is written where it
// stands, the journal keeps its size and nothing else is left in the log.
// When the journal cannot be had, the card goes the usual way, logged in a
// file of its own.
TEST(EnterScoresJournal, ACardIsOneRecordOfTheJournalOrElseGoesTheUsualWay) {
    for (const bool journal_blocked : {false, true}) {
        SCOPED_TRACE(journal_blocked ? "journal blocked" : "journal");
        ft::TempLeague tmp({member(1234, "Adam", "Smith", 1, 0.0f, 18, 20)}, {kNorth});
        const std::vector<std::string> lines = Lines(1, 20);
        tmp.write_scores(1234, lines);
        if (journal_blocked) std::filesystem::create_directories(tmp / "FRLLOG" / "JOURNAL.WAL");
        const ino_t old_file = Inode(tmp / "FRLMEMBR.DAT");
        Session app = ScoreEntry(tmp, [] {});
        CardUpToRecord(app);
        app.set_time({1990, 7, 4, 13, 5, 9});
        app.type('Y');
        EXPECT_TRUE(app.screen().shows(" Select Player ")) << app.screen().dump();
        app.type(key::Esc);
        EXPECT_EQ(app.exit_status(), 0);

        std::vector<std::string> kept = Bare(std::vector<std::string>(lines.begin() + 1, lines.end()));
        kept.push_back("5 5 5 5 5 5 5 5 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 13:05:09 07-04-1990");
        EXPECT_EQ(tmp.score_lines(1234), kept);
        EXPECT_EQ(tmp.archive_lines(1234), Bare({lines[0]}));
        EXPECT_EQ(tmp.members().at(0).num_of_entrys, 21);
        EXPECT_EQ(Inode(tmp / "FRLMEMBR.DAT"), old_file) << "the record is written where it stands";
        EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
        const std::vector<std::string> log = LogFiles(tmp);
        if (journal_blocked) {
            ASSERT_EQ(log.size(), 2u);
            EXPECT_TRUE(log[0].ends_with(".LOG")) << log[0];
        } else {
            // The journal, and the spare the archive step's new active file
            // was written into before it was swapped in by name.
            EXPECT_EQ(log, (std::vector<std::string>{"JOURNAL.WAL", "SPARE.DAT"}));
            EXPECT_EQ(std::filesystem::file_size(tmp / "FRLLOG" / "JOURNAL.WAL"), 1u << 20);
        }
    }
}

}  // namespace

// Score entry when the disk lets it down: a score file that cannot be written,
// a directory in its place, an archive step that fails part way, and a change
// log that cannot take the card. A card is stored whole or not at all, and
// the user is told which file failed. Score entry runs alone in a child with
// the file layer's faults armed; the files are read back here.
#include <gtest/gtest.h>

#include "data/change_log.h"

#include "support/faults.h"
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
            ft::OpenLeagueHere();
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

// The line cannot be written (a full disk, a file that will not open): the
// score file's message (before the league question when the file cannot even
// be opened), the record as it was (and the member file not even touched), no
// trace of the card.
TEST(EnterScoresFaults, AScoreFileThatCannotBeStoredLeavesTheRecordAlone) {
    const struct {
        const char* what;
        Op op;
        int err;
        bool league_question;
    } cases[] = {
        {"the file will not open", Op::Open, EACCES, false},
        {"the line cannot be written (a full disk)", Op::Write, ENOSPC, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const member_rec before = member(1234, "Adam", "Smith", 1, 2.5f, 18, 19);
        ft::TempLeague tmp({before}, {kNorth});
        const std::vector<std::string> lines = Lines(2, 19);
        tmp.write_scores(1234, lines);
        const ino_t old_file = Inode(tmp / "FRLMEMBR.DAT");
        const std::string members = tmp.bytes("FRLMEMBR.DAT");
        const Op op = c.op;
        const int err = c.err;
        Session app = ScoreEntry(tmp, [op, err] { ft::fail_on_files(op, ft::named("1234.DAT"), err, ft::Hits::First); });
        CardUpToRecord(app);
        if (c.league_question) {
            ASSERT_TRUE(app.screen().shows(" Is This Score for League Records ")) << app.screen().dump();
            app.type('Y');
        }
        EXPECT_TRUE(app.screen().shows(" Select Player ")) << app.screen().dump();
        EXPECT_EQ(app.shown_for("Cannot open data file to store data"), 2000);
        app.type(key::Esc);
        EXPECT_EQ(app.exit_status(), 0);
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), members);
        EXPECT_EQ(Inode(tmp / "FRLMEMBR.DAT"), old_file);
        EXPECT_EQ(tmp.score_lines(1234), Bare(lines));
        EXPECT_FALSE(tmp.has("1234B.DAT"));
        EXPECT_TRUE(changelog::list_entries({tmp.datapath(), tmp.datapath() + "FRLSETUP.DAT"}).empty());
    }
}

// A directory where the score file should be: told before the league
// question, and nothing touched.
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
    for (const ft::Frame& f : app.frames()) EXPECT_FALSE(f.screen.shows(" Is This Score for League Records "));
    EXPECT_EQ(ft::describe(tmp.members().at(0)), ft::describe(before));
    EXPECT_EQ(Inode(tmp / "FRLMEMBR.DAT"), old_file) << "no change to the record, none to the file";
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "1234.DAT"));
    EXPECT_FALSE(tmp.has("1234B.DAT"));
}

// The archive step of a card fails at one step or another (the archive, the
// active file's new version): the card is not stored, every line stays where
// it was, the user is told which file and why, and the next card is stored
// with its step as if nothing had happened.
TEST(EnterScoresFaults, AFailedArchiveStepStoresNothingAndSaysWhy) {
    const struct {
        const char* what;
        Op op;
        const char* file;
        const char* says;
    } cases[] = {
        {"the line cannot be added to the archive", Op::Write, "1234B.DAT",
         "Card not stored: 1234B.DAT - Input/output error"},
        {"the active file's new version cannot be put in place", Op::Rename, "1234.DAT",
         "Cannot open data file to store data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ft::TempLeague tmp({member(1234, "Adam", "Smith", 1, 0.0f, 18, 20)}, {kNorth});
        const std::vector<std::string> lines = Lines(1, 20);
        tmp.write_scores(1234, lines);
        const std::string members = tmp.bytes("FRLMEMBR.DAT");
        const Op op = c.op;
        const char* file = c.file;
        Session app = ScoreEntry(tmp, [op, file] { ft::fail_on_files(op, ft::holding(file), EIO, ft::Hits::Every); });
        CardUpToRecord(app);
        app.set_time({1990, 7, 4, 13, 5, 9});
        app.type('N');
        EXPECT_TRUE(app.screen().shows(" Select Player ")) << app.screen().dump();
        EXPECT_EQ(app.shown_for(c.says), 2000) << app.screen().dump();
        EXPECT_EQ(tmp.score_lines(1234), Bare(lines));
        EXPECT_TRUE(tmp.archive_lines(1234).empty());
        EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), members) << "the record is as it was";
        app.type(key::Esc);
        EXPECT_EQ(app.exit_status(), 0);
    }
}

// The change log cannot take the card (a full disk for its journal): the
// card is not stored and the user is told so, never stored unlogged.
TEST(EnterScoresFaults, NoLogNoCard) {
    ft::TempLeague tmp({member(1234, "Adam", "Smith", 1, 0.0f, 18, 2)}, {kNorth});
    tmp.write_scores(1234, Lines(1, 2));
    const std::string members = tmp.bytes("FRLMEMBR.DAT"), active = tmp.bytes("1234.DAT");
    Session app = ScoreEntry(tmp, [] { ft::fail_on_files(Op::Open, ft::holding("JOURNAL.WAL"), ENOSPC, ft::Hits::Every); });
    CardUpToRecord(app);
    app.type('Y');
    EXPECT_TRUE(app.screen().shows(" Select Player ")) << app.screen().dump();
    EXPECT_EQ(app.shown_for("Card not stored: the change log"), 2000) << app.screen().dump();
    EXPECT_EQ(tmp.bytes("FRLMEMBR.DAT"), members);
    EXPECT_EQ(tmp.bytes("1234.DAT"), active);
    app.type(key::Esc);
    EXPECT_EQ(app.exit_status(), 0);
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
TEST(EnterScoresJournal, ACardIsOneRecordOfTheJournal) {
    ft::TempLeague tmp({member(1234, "Adam", "Smith", 1, 0.0f, 18, 20)}, {kNorth});
    const std::vector<std::string> lines = Lines(1, 20);
    tmp.write_scores(1234, lines);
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
    // The journal, and the spare the archive step's new active file was
    // written into before it was swapped in by name.
    EXPECT_EQ(LogFiles(tmp), (std::vector<std::string>{"JOURNAL.WAL", "SPARE.DAT"}));
    EXPECT_EQ(std::filesystem::file_size(tmp / "FRLLOG" / "JOURNAL.WAL"), 1u << 20);
}

}  // namespace

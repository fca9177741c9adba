// Finishing an archive step an earlier version of the program left cut short:
// what FRLBACK.TMP records is checked against the files as they stand, a part
// of the line appended is completed, a record half written or not the
// program's is dropped with nothing touched, a record that cannot be finished
// now is kept, and the program does all this at start-up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "sys/file_io.h"
#include "ui/settings.h"
#include "ui/league.h"
#include "data/score_file.h"
#include "support/faults.h"
#include "support/league_fixture.h"
#include "support/session.h"
#include "data/file_names.h"
#include "data/archive_step.h"
#include "support/earlier_version.h"

namespace {

using file_io::Op;
namespace faults = file_io::file_faults;

const course_rec kNorth = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});

// Card number i, without its line end.
std::string Card(int i) {
    return ft::split_lines(ft::score_line({i / 10 % 10, i % 10, 3, 4, 5, 4, 4, 3, 5}, kNorth)).at(0);
}

class ArchiveRecovery : public ::testing::Test {
protected:
    void SetUp() override {
        faults::clear();
        tmp.activate();
    }
    void TearDown() override {
        faults::clear();
        faults::on_operation({});
    }

    // The files as the earlier version's step of player 7 left them: its
    // record written, then (at `stage` 1) the card appended to the archive,
    // then (at 2) the active file replaced by the lines that stay.
    void stopped_at(int stage) {
        const std::string head = Card(5) + "\r\n", rest = Card(6) + "\r\n";
        const std::string archive = tmp.bytes("7B.DAT");
        tmp.write("FRLBACK.TMP", earlier::ArchiveStepRecord("7.DAT", "7B.DAT", archive.size(), head, head, rest));
        if (stage >= 1) tmp.write("7B.DAT", archive + head);
        if (stage >= 2) tmp.write("7.DAT", rest);
    }
    static bool recover() { return FinishArchiveStep(BackupFileName(settings.datafilepath)); }

    // The active file's first card is the same as the archive's last, so only
    // the record can tell whether the archive got the moving card.
    void write_league() {
        tmp.write_scores(7, {Card(5), Card(6)});
        tmp.write_archive(7, {Card(0), Card(5)});
    }
    const std::vector<std::string> kBefore = {Card(0), Card(5)};
    const std::vector<std::string> kMoved = {Card(0), Card(5), Card(5)};

    ft::TempLeague tmp{{}, {}, ft::LeagueOptions{false, {}}};
};

// The archive got only part of the moving card, or none of it: the record
// says where it ended before, so the card is completed there, once.
TEST_F(ArchiveRecovery, APartOfTheCardInTheArchiveIsCompleted) {
    const std::string line = Card(5) + "\r\n";
    for (std::size_t cut : {std::size_t{1}, line.size() / 2, line.size() - 1, line.size()}) {
        SCOPED_TRACE("the last " + std::to_string(cut) + " bytes of the card missing");
        write_league();
        stopped_at(1);   // appended, active file not yet replaced
        const std::string full = tmp.bytes("7B.DAT");
        ASSERT_EQ(ft::split_lines(full), kMoved);
        std::filesystem::resize_file(tmp / "7B.DAT", full.size() - cut);
        EXPECT_TRUE(recover());
        EXPECT_EQ(tmp.bytes("7B.DAT"), full);
        EXPECT_EQ(tmp.score_lines(7), std::vector<std::string>{Card(6)});
        EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
    }
}

// Whatever does not fit is dropped, and the files stay as they are: each card
// is still in one of them.
TEST_F(ArchiveRecovery, ARecordThatDoesNotFitIsDroppedWithNothingTouched) {
    struct Case {
        const char* what;
        void (*spoil)(ft::TempLeague&);
    };
    const Case cases[] = {
        {"the record cut short",
         [](ft::TempLeague& t) {
             const std::string rec = t.bytes("FRLBACK.TMP");
             t.write("FRLBACK.TMP", rec.substr(0, rec.size() - 3));
         }},
        {"only its first line written",
         [](ft::TempLeague& t) { t.write("FRLBACK.TMP", "FRLBACK archive step\r\n"); }},
        {"an older copy's leftover: the lines that stay",
         [](ft::TempLeague& t) { t.write("FRLBACK.TMP", Card(6) + "\r\n"); }},
        {"lengths that do not add up",
         [](ft::TempLeague& t) {
             std::string rec = t.bytes("FRLBACK.TMP");
             rec.insert(rec.size() - 5, "x");
             t.write("FRLBACK.TMP", rec);
         }},
        {"a name outside the directory",
         [](ft::TempLeague& t) {
             std::string rec = t.bytes("FRLBACK.TMP");
             rec.replace(rec.find("7.DAT"), 5, "../7.DAT");
             t.write("FRLBACK.TMP", rec);
         }},
        {"the archive changed after the step began",
         [](ft::TempLeague& t) { t.write_archive(7, {Card(0), Card(5), Card(9)}); }},
        {"the active file changed after the step began",
         [](ft::TempLeague& t) { t.write_scores(7, {Card(8)}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_league();
        stopped_at(0);   // the record is written, the archive not yet touched
        c.spoil(tmp);
        const std::string active = tmp.bytes("7.DAT"), archive = tmp.bytes("7B.DAT");
        EXPECT_TRUE(recover());
        EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
        EXPECT_EQ(tmp.bytes("7.DAT"), active);
        EXPECT_EQ(tmp.bytes("7B.DAT"), archive);
    }
}

// Stopped at any point, the step is finished once: the card in the archive
// once, in the active file no more.
TEST_F(ArchiveRecovery, WhereverTheStepStoppedTheCardStandsOnce) {
    for (const int stage : {0, 1, 2}) {
        SCOPED_TRACE("stopped at stage " + std::to_string(stage));
        write_league();
        stopped_at(stage);
        EXPECT_TRUE(recover());
        EXPECT_EQ(tmp.archive_lines(7), kMoved);
        EXPECT_EQ(tmp.score_lines(7), std::vector<std::string>{Card(6)});
        EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
        EXPECT_TRUE(recover()) << "and a second recovery finds nothing to do";
        EXPECT_EQ(tmp.archive_lines(7), kMoved);
    }
}

// A record that cannot be finished now (the disk refuses) is kept for the next
// try.
TEST_F(ArchiveRecovery, ARecordThatCannotBeFinishedIsKept) {
    write_league();
    stopped_at(1);
    for (Op op : {Op::Read, Op::Open, Op::Rename}) {
        SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)));
        faults::fail_always(op, EIO);
        EXPECT_FALSE(recover());
        faults::clear();
        EXPECT_TRUE(tmp.has("FRLBACK.TMP"));
        EXPECT_EQ(tmp.archive_lines(7), kMoved);
        EXPECT_EQ(tmp.score_lines(7), (std::vector<std::string>{Card(5), Card(6)}));
    }
    // Only the record's own deletion refused: the move is finished, the record stays.
    faults::fail_always(Op::Remove, EIO);
    EXPECT_FALSE(recover());
    faults::clear();
    EXPECT_TRUE(tmp.has("FRLBACK.TMP"));
    EXPECT_EQ(tmp.score_lines(7), std::vector<std::string>{Card(6)});
    EXPECT_TRUE(recover());
    EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
    EXPECT_EQ(tmp.archive_lines(7), kMoved);
    EXPECT_EQ(tmp.score_lines(7), std::vector<std::string>{Card(6)});
}

// The program started on a directory where a step was cut short after the
// archive got the card: before the menu is up, the card stands once.
TEST(ArchiveRecoveryAtStartUp, TheProgramFinishesTheStepBeforeAnything) {
    ft::TempLeague league({ft::member(7, "Al", "Ames", 1, 0.0f, 0, 2)}, {kNorth});
    league.write_scores(7, {Card(5), Card(6)});
    league.write_archive(7, {Card(0), Card(5)});
    const std::string head = Card(5) + "\r\n";
    league.write("FRLBACK.TMP", earlier::ArchiveStepRecord("7.DAT", "7B.DAT", league.bytes("7B.DAT").size(), head,
                                                           head, Card(6) + "\r\n"));
    league.write("7B.DAT", league.bytes("7B.DAT") + head);
    ASSERT_EQ(league.archive_lines(7), (std::vector<std::string>{Card(0), Card(5), Card(5)}));

    ft::Session app(league);
    ASSERT_TRUE(app.screen().shows("Roster Maint.")) << app.screen().dump();
    EXPECT_FALSE(league.has("FRLBACK.TMP"));
    EXPECT_EQ(league.archive_lines(7), (std::vector<std::string>{Card(0), Card(5), Card(5)}));
    EXPECT_EQ(league.score_lines(7), std::vector<std::string>{Card(6)});
    app.type(key::Esc, 'Y');
    EXPECT_EQ(app.exit_status(), 0);
}

}  // namespace

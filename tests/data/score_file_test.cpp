// The score files: the line format, reading lines back, and the archive step
// under failures and crashes.
#include "data/score_file.h"
#include "roster/change_members.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "ui/settings.h"
#include "support/faults.h"
#include "support/league_fixture.h"
#include "data/file_names.h"
#include "data/archive_step.h"
#include "data/score_line.h"
#include "ui/score_steps.h"

namespace {

using file_io::Op;
namespace faults = file_io::file_faults;

const course_rec kNorthNine = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const text::LocalTime kJune15{1989, 6, 15, 14, 2, 33, 0};
const std::string kExample =
    "5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989\r\n";

TEST(ScoreFileNames, ClockNumberInPlainDecimal) {
    EXPECT_EQ(ScoreFileName("./", 1234), "./1234.DAT");
    EXPECT_EQ(ArchiveFileName("./", 1234), "./1234B.DAT");
    EXPECT_EQ(ScoreFileName("/league/", 57), "/league/57.DAT");
    EXPECT_EQ(BackupFileName("/league/"), "/league/FRLBACK.TMP");
}

TEST(ScoreLine, TheExampleCardByteForByte) {
    const int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, 5};
    EXPECT_EQ(FormatScoreLine(strokes, kNorthNine, kJune15), kExample);
}

TEST(ScoreLine, FieldsKeepTheirWidths) {
    const int strokes[9] = {0, 4, 3, 6, 5, 4, 4, 3, 0};   // blank holes are stored as 0
    const course_rec c = ft::course("Oak", 36.0f, {3, 4, 5, 3, 4, 5, 3, 4, 5});
    EXPECT_EQ(FormatScoreLine(strokes, c, text::LocalTime{2026, 3, 1, 9, 5, 7, 0}),
              "0 4 3 6 5 4 4 3 0 Oak: 36.0 3 4 5 3 4 5 3 4 5 09:05:07 03-01-2026\r\n");
    const course_rec fine = ft::course("Oak", 0.05f);
    EXPECT_NE(FormatScoreLine(strokes, fine, kJune15).find("Oak: 0.1 "), std::string::npos);
}

TEST(ScoreRead, TheExampleLineComesBackWhole) {
    score_rec rec;
    ASSERT_TRUE(ReadScoreRec(kExample, rec));
    const int strokes[9] = {5, 4, 3, 6, 5, 4, 4, 3, 5};
    const int pars[9] = {4, 4, 3, 5, 4, 4, 4, 3, 5};
    for (int h = 0; h < 9; ++h) {
        EXPECT_EQ(rec.r_score[h], strokes[h]);
        EXPECT_EQ(rec.r_par[h], pars[h]);
    }
    EXPECT_EQ(rec.course_name, "North Nine");
    EXPECT_EQ(rec.r_slope, 35.5f);
    EXPECT_EQ(rec.play_time, "14:02:33");
    EXPECT_EQ(rec.play_date, "06-15-1989");
}

TEST(ScoreRead, AFileIsAStreamOfCardsWhateverItsLineEnds) {
    // Two cards, one split over lines, the other with LF only and extra blanks.
    ScoreReader in = ScoreReader::from_bytes(
        "5 4 3 6 5 4 4 3 5\r\n   North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33\r\n06-15-1989\r\n"
        "1 2 3 4 5 6 7 8 9   Oak  Hill :36 3 3 3 3 3 3 3 3 3 09:05:07 03-01-2026\n\n");
    score_rec rec;
    ASSERT_TRUE(ReadScoreRec(in, rec));
    EXPECT_EQ(rec.course_name, "North Nine");   // blanks before a name are not kept
    EXPECT_EQ(rec.play_date, "06-15-1989");
    ASSERT_TRUE(ReadScoreRec(in, rec));
    EXPECT_EQ(rec.course_name, "Oak  Hill ");   // everything up to the colon
    EXPECT_EQ(rec.r_slope, 36.0f);
    EXPECT_EQ(rec.r_score[8], 9);
    EXPECT_FALSE(ReadScoreRec(in, rec));
    EXPECT_FALSE(in.damaged());
    EXPECT_FALSE(ReadScoreRec(in, rec));
}

// A damaged or hand-edited file: reading stops at the card that does not scan,
// for good, and `rec` keeps the last good card.
TEST(ScoreRead, ReadingStopsAtWhatDoesNotScan) {
    struct {
        const char* bad;
        bool at_end;   // a card cut short only shows at the end: fields run on over line ends
    } cases[] = {
        {"5 4 x 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989", false},
        {"5 4 3 6 5 4 4 3 5 North Nine 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989", false},   // no colon
        {"5 4 3 6 5 4 4 3 5 North\r\nNine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989", false},
        {"5 4 3 6 5 4 4 3 5 North Nine: x 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989", false},
        {"5 4 3 6 5 4 4 3 5 : 35.5 4 4 3 5 4 4 4 3 5 14:02:33 06-15-1989", false},             // no name
        {"99999999999 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 1 2", false},         // too large
        {"5 4 3 6 5 4 4 3 5 North Nine: 1e99 4 4 3 5 4 4 4 3 5 1 2", false},
        {"- 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 1 2", false},
        {"5 4 3 6 5 4 4 3 5 North Nine: 35.5 4 4 3 5 4 4 4 3 5 14:02:33", true},               // cut short
        {"5 4 3 6 5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        ScoreReader in = ScoreReader::from_bytes(kExample + c.bad + "\r\n" + (c.at_end ? "" : kExample));
        score_rec rec;
        ASSERT_TRUE(ReadScoreRec(in, rec));
        rec.course_name = "kept";
        EXPECT_FALSE(ReadScoreRec(in, rec));
        EXPECT_TRUE(in.damaged());
        EXPECT_EQ(rec.course_name, "kept");
        EXPECT_FALSE(ReadScoreRec(in, rec));   // and never starts again
        score_rec one;
        EXPECT_FALSE(ReadScoreRec(std::string_view(c.bad), one));
    }
}

TEST(ScoreRead, NamesAndWordsHaveBounds) {
    const std::string long_name(500, 'N');
    score_rec rec;
    EXPECT_FALSE(ReadScoreRec("5 4 3 6 5 4 4 3 5 " + long_name + ": 35.5 4 4 3 5 4 4 4 3 5 1 2", rec));
    EXPECT_FALSE(ReadScoreRec("5 4 3 6 5 4 4 3 5 N: 35.5 4 4 3 5 4 4 4 3 5 1 " + long_name, rec));
    // Odd but scannable values come back as written.
    ASSERT_TRUE(ReadScoreRec("-1 +2 3 4 5 6 7 8 9 N: nan 0 0 0 0 0 0 0 0 0 a b", rec));
    EXPECT_EQ(rec.r_score[0], -1);
    EXPECT_EQ(rec.r_score[1], 2);
    EXPECT_TRUE(rec.r_slope != rec.r_slope);
}

TEST(ScoreRead, LinesAndTheLastLine) {
    ScoreReader in = ScoreReader::from_bytes("one\r\ntwo\nthree");
    std::string line;
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "two");
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "three");
    EXPECT_FALSE(in.next_line(line));

    ScoreReader file = ScoreReader::from_bytes(kExample + "1 2 3 4 5 6 7 8 9 Oak: 36.0 3 3 3 3 3 3 3 3 3 1 2\r\n\r\n");
    ASSERT_TRUE(file.last_line(line));
    EXPECT_EQ(line, "1 2 3 4 5 6 7 8 9 Oak: 36.0 3 3 3 3 3 3 3 3 3 1 2");
    ScoreReader empty = ScoreReader::from_bytes("");
    EXPECT_FALSE(empty.last_line(line));
}

TEST(ScoreRead, AMissingFileDoesNotOpen) {
    ScoreReader in("/nonexistent/dir/1.DAT");
    EXPECT_FALSE(in.ok());
    score_rec rec;
    EXPECT_FALSE(ReadScoreRec(in, rec));
}

// ---- on disk -------------------------------------------------------------------

class ScoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        faults::clear();
        tmp.activate();
    }
    void TearDown() override {
        faults::clear();
        faults::on_operation({});
    }

    // The line of card number i (its strokes tell it apart).
    static std::string card(int i) {
        const int strokes[9] = {i / 10 % 10, i % 10, 3, 4, 5, 4, 4, 3, 5};
        std::string line = FormatScoreLine(strokes, kNorthNine, kJune15);
        line.resize(line.size() - 2);
        return line;
    }
    // Score entry's storing of one card: append, count, archive when over.
    void enter(int i, int& num_of_entrys, int keep) {
        file_io::OutFile f = OpenScoreFile(settings.datafilepath, 7);
        ASSERT_TRUE(f.ok());
        const int strokes[9] = {i / 10 % 10, i % 10, 3, 4, 5, 4, 4, 3, 5};
        ASSERT_EQ(AppendScoreRec(f, strokes, kNorthNine, kJune15), 1);
        ++num_of_entrys;
        if (num_of_entrys > keep) {
            ASSERT_EQ(ArchiveOldestLine(ScoreFileName(settings.datafilepath, 7), ArchiveFileName(settings.datafilepath, 7), BackupFileName(settings.datafilepath)),
                      ArchiveResult::Moved);
        }
    }
    static std::vector<std::string> cards(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back(card(i));
        return out;
    }

    ft::TempLeague tmp{{}, {}, ft::LeagueOptions{false, {}}};
};

TEST_F(ScoreFiles, TheFirstCardCreatesTheActiveFileAlone) {
    int n = 0;
    enter(1, n, 20);
    EXPECT_EQ(tmp.bytes("7.DAT"), card(1) + "\r\n");
    EXPECT_FALSE(tmp.has("7B.DAT"));
}

TEST_F(ScoreFiles, KeepingTwentyMovesTheOldestOutOneAtATime) {
    int n = 0;
    for (int i = 1; i <= 21; ++i) enter(i, n, 20);
    EXPECT_EQ(tmp.score_lines(7), cards(2, 21));
    EXPECT_EQ(tmp.archive_lines(7), cards(1, 1));
    enter(22, n, 20);
    EXPECT_EQ(tmp.score_lines(7), cards(3, 22));
    EXPECT_EQ(tmp.archive_lines(7), cards(1, 2));
    EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
    EXPECT_EQ(tmp.bytes("7B.DAT"), card(1) + "\r\n" + card(2) + "\r\n");
}

TEST_F(ScoreFiles, KeepingNoneLeavesTheActiveFileEmpty) {
    int n = 0;
    for (int i = 1; i <= 3; ++i) {
        enter(i, n, 0);
        EXPECT_TRUE(tmp.has("7.DAT"));
        EXPECT_EQ(tmp.bytes("7.DAT"), "");
    }
    EXPECT_EQ(tmp.archive_lines(7), cards(1, 3));
}

TEST_F(ScoreFiles, AnEmptyActiveFileMovesNothing) {
    tmp.write("7.DAT", "");
    EXPECT_EQ(ArchiveOldestLine(ScoreFileName(settings.datafilepath, 7), ArchiveFileName(settings.datafilepath, 7), BackupFileName(settings.datafilepath)), ArchiveResult::NoLine);
    EXPECT_EQ(tmp.bytes("7.DAT"), "");
    EXPECT_EQ(tmp.bytes("7B.DAT"), "");
    EXPECT_EQ(ArchiveOldestLine(ScoreFileName(settings.datafilepath, 8), ArchiveFileName(settings.datafilepath, 8), BackupFileName(settings.datafilepath)), ArchiveResult::Failed);
    EXPECT_FALSE(tmp.has("8B.DAT"));
}

TEST_F(ScoreFiles, OddLinesMoveWholeAndStartALineOfTheirOwn) {
    const std::string longline(300, '9');
    tmp.write("7.DAT", longline + "\r\n" + "last without end");
    tmp.write("7B.DAT", "torn");   // an archive whose last line lost its end
    ASSERT_EQ(ArchiveOldestLine(ScoreFileName(settings.datafilepath, 7), ArchiveFileName(settings.datafilepath, 7), BackupFileName(settings.datafilepath)), ArchiveResult::Moved);
    EXPECT_EQ(tmp.bytes("7B.DAT"), "torn\r\n" + longline + "\r\n");
    ASSERT_EQ(ArchiveOldestLine(ScoreFileName(settings.datafilepath, 7), ArchiveFileName(settings.datafilepath, 7), BackupFileName(settings.datafilepath)), ArchiveResult::Moved);
    EXPECT_EQ(tmp.archive_lines(7), (std::vector<std::string>{"torn", longline, "last without end"}));
    EXPECT_EQ(tmp.bytes("7.DAT"), "");
}

TEST_F(ScoreFiles, AppendingStartsAFreshLineAfterATornOne) {
    tmp.write("7.DAT", card(1) + "\r\n" + "5 4 3");
    file_io::OutFile f = OpenScoreFile(settings.datafilepath, 7);
    const int strokes[9] = {0, 2, 3, 4, 5, 4, 4, 3, 5};
    ASSERT_EQ(AppendScoreRec(f, strokes, kNorthNine, kJune15), 1);
    EXPECT_EQ(tmp.score_lines(7), (std::vector<std::string>{card(1), "5 4 3", card(2)}));
}

TEST_F(ScoreFiles, AFailedAppendLeavesTheFileAsItWas) {
    tmp.write_scores(7, {card(1)});
    for (Op op : {Op::Write, Op::Flush}) {
        file_io::OutFile f = OpenScoreFile(settings.datafilepath, 7);
        ASSERT_TRUE(f.ok());
        faults::fail_next(op, ENOSPC);
        const int strokes[9] = {0, 2, 3, 4, 5, 4, 4, 3, 5};
        EXPECT_EQ(AppendScoreRec(f, strokes, kNorthNine, kJune15), 0);
        EXPECT_EQ(tmp.score_lines(7), cards(1, 1));
    }
    faults::fail_next(Op::Open, EACCES);
    EXPECT_FALSE(OpenScoreFile(settings.datafilepath, 7).ok());
}

TEST_F(ScoreFiles, DeletingAPlayersFilesTakesBothAndMindsNoneMissing) {
    tmp.write_scores(57, {card(1)});
    tmp.write_archive(57, {card(0)});
    tmp.write_scores(58, {card(1)});
    EXPECT_TRUE(DeleteBothScoreFiles(57));
    EXPECT_TRUE(DeleteBothScoreFiles(59));
    EXPECT_EQ(tmp.files(), std::vector<std::string>{"58.DAT"});
}

// A player's files at the start of a test of the archive step, and what they
// hold after each step: each moves the active file's first line to the end of
// the archive.
struct ArchiveSetup {
    const char* what;
    std::vector<std::string> active;
    std::vector<std::string> archive;
    bool has_archive = true;
};
struct PlayerFiles {
    std::vector<std::string> active;
    std::vector<std::string> archive;
    bool operator==(const PlayerFiles&) const = default;
};
std::vector<PlayerFiles> StepsOf(const ArchiveSetup& s, int steps) {
    std::vector<PlayerFiles> out{{s.active, s.archive}};
    for (int i = 0; i < steps; ++i) {
        PlayerFiles next = out.back();
        next.archive.push_back(next.active.front());
        next.active.erase(next.active.begin());
        out.push_back(next);
    }
    return out;
}
std::string Describe(const PlayerFiles& f) {
    std::string out = "active:";
    for (const std::string& l : f.active) out += " [" + l.substr(0, 3) + "]";
    out += "  archive:";
    for (const std::string& l : f.archive) out += " [" + l.substr(0, 3) + "]";
    return out;
}

class ArchiveSteps : public ScoreFiles {
protected:
    void prepare(const ArchiveSetup& s) {
        tmp.write_scores(7, s.active);
        std::filesystem::remove(tmp / "7B.DAT");
        if (s.has_archive) tmp.write_archive(7, s.archive);
        std::filesystem::remove(tmp / "FRLBACK.TMP");
        std::filesystem::remove(tmp / "7.DAT.tmp");
    }
    static ArchiveResult step() { return ArchiveOldestLine(ScoreFileName(settings.datafilepath, 7), ArchiveFileName(settings.datafilepath, 7), BackupFileName(settings.datafilepath)); }
    PlayerFiles files() const { return {tmp.score_lines(7), tmp.archive_lines(7)}; }
    // Nothing of a step is left about: no record, no half-made active file.
    void expect_no_leftovers() const {
        EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
        EXPECT_FALSE(tmp.has("7.DAT.tmp"));
    }

    // The same card twice in a row, and cards around it.
    const std::string twin = card(5);
    const std::vector<ArchiveSetup> setups = {
        {"cards that differ", cards(1, 3), {card(0)}},
        {"the two oldest cards the same", {twin, twin, card(6)}, {card(0)}},
        {"the archive ends with the card to move", {twin, card(6)}, {card(0), twin}},
        {"no archive yet, the only cards the same", {twin, twin}, {}, false},
    };
};

// Two cards alike are two cards: each step moves one, and both are kept.
TEST_F(ArchiveSteps, CardsAlikeAreEachKept) {
    for (const ArchiveSetup& s : setups) {
        SCOPED_TRACE(s.what);
        prepare(s);
        const auto expected = StepsOf(s, static_cast<int>(s.active.size()));
        for (std::size_t n = 1; n < expected.size(); ++n) {
            ASSERT_EQ(step(), ArchiveResult::Moved);
            EXPECT_EQ(files(), expected[n]) << Describe(files());
        }
        EXPECT_EQ(step(), ArchiveResult::NoLine);
        expect_no_leftovers();
    }
    // The same card entered three times, keeping none: all three reach the archive.
    tmp.write_scores(8, {});
    std::filesystem::remove(tmp / "8B.DAT");
    for (int i = 0; i < 3; ++i) {
        file_io::OutFile f = OpenScoreFile(settings.datafilepath, 8);
        const int strokes[9] = {0, 5, 3, 4, 5, 4, 4, 3, 5};
        ASSERT_EQ(AppendScoreRec(f, strokes, kNorthNine, kJune15), 1);
        ASSERT_EQ(ArchiveOldestLine(ScoreFileName(settings.datafilepath, 8), ArchiveFileName(settings.datafilepath, 8), BackupFileName(settings.datafilepath)), ArchiveResult::Moved);
    }
    EXPECT_EQ(tmp.archive_lines(8), (std::vector<std::string>{twin, twin, twin}));
}

// Every operation of the archive step made to fail in turn: the step happened
// whole or not at all, and the temporary name is free. Only a failure to
// delete the finished record itself can leave it, and then the next look at
// it (a step or the start-up) deletes it with nothing else changed.
TEST_F(ArchiveSteps, AFailureAtAnyStepLosesNothing) {
    int tried = 0;
    for (const ArchiveSetup& s : {setups[0], setups[2], setups[3]}) {
        SCOPED_TRACE(s.what);
        const auto expected = StepsOf(s, 1);
        prepare(s);
        faults::clear();
        ASSERT_EQ(step(), ArchiveResult::Moved);
        int counts[7];
        for (int k = 0; k < 7; ++k) counts[k] = faults::count(static_cast<Op>(k));
        for (int k = 0; k < 7; ++k) {
            const Op op = static_cast<Op>(k);
            for (int n = 1; n <= counts[k]; ++n) {
                for (int err : {ENOSPC, EIO, EACCES}) {
                    SCOPED_TRACE("op " + std::to_string(k) + " #" + std::to_string(n) + " errno " +
                                 std::to_string(err));
                    prepare(s);
                    faults::clear();
                    faults::fail_nth(op, n, err);
                    const ArchiveResult r = step();
                    faults::clear();
                    EXPECT_EQ(files(), expected[r == ArchiveResult::Moved ? 1 : 0]) << Describe(files());
                    if (r != ArchiveResult::Moved) {
                        EXPECT_EQ(r, ArchiveResult::Failed);
                    }
                    EXPECT_FALSE(tmp.has("7.DAT.tmp"));
                    if (op == Op::Remove && r == ArchiveResult::Moved && tmp.has("FRLBACK.TMP")) {
                        EXPECT_TRUE(RecoverArchiveStep());
                        EXPECT_EQ(files(), expected[1]) << Describe(files());
                    }
                    EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
                    ++tried;
                }
            }
        }
    }
    EXPECT_GE(tried, 3 * 3 * 12);
}

// When putting things back fails too, the record stays, and the next step or
// the start-up finishes the move it began: still no card lost, none twice.
TEST_F(ArchiveSteps, AFailedCleanUpIsFinishedLater) {
    for (const ArchiveSetup& s : {setups[0], setups[2]}) {
        for (bool at_startup : {false, true}) {
            SCOPED_TRACE(std::string(s.what) + (at_startup ? ", then start-up" : ", then the next step"));
            const auto expected = StepsOf(s, 2);
            prepare(s);
            faults::fail_next(Op::Rename, EIO);   // the active file's new version cannot be put in place
            faults::fail_always(Op::Truncate, EIO);
            faults::fail_always(Op::Remove, EIO);
            EXPECT_EQ(step(), ArchiveResult::Failed);
            faults::clear();
            EXPECT_EQ(files(), (PlayerFiles{expected[0].active, expected[1].archive}))
                << "the moving card stands in both files: " << Describe(files());
            EXPECT_TRUE(tmp.has("FRLBACK.TMP"));
            if (at_startup) {
                EXPECT_TRUE(RecoverArchiveStep());
                EXPECT_EQ(files(), expected[1]) << Describe(files());
            } else {
                ASSERT_EQ(step(), ArchiveResult::Moved);
                EXPECT_EQ(files(), expected[2]) << Describe(files());
            }
            expect_no_leftovers();
        }
    }
}

// The program killed before each file operation of two archive steps in a row
// (and after the last): what the kill leaves has every card, at most the
// moving one in both files; after the next start-up's recovery the files are
// as before or after a step, no card in both, nothing left over, and the next
// step works.
TEST_F(ArchiveSteps, AKillAtAnyInstantLosesNothing) {
    for (const ArchiveSetup& s : setups) {
        SCOPED_TRACE(s.what);
        const auto expected = StepsOf(s, 2);
        prepare(s);
        faults::clear();
        ASSERT_EQ(step(), ArchiveResult::Moved);
        ASSERT_EQ(step(), ArchiveResult::Moved);
        const int total = faults::count_all();
        int both = 0;
        for (int stop = 1; stop <= total + 1; ++stop) {
            SCOPED_TRACE("killed before operation " + std::to_string(stop) + " of " + std::to_string(total));
            prepare(s);
            ASSERT_TRUE(ft::run_killed_before(stop, [] {
                step();
                step();
            }));
            const PlayerFiles killed = files();
            bool sound = killed == expected[2];
            for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
                const bool twice = killed == PlayerFiles{expected[i].active, expected[i + 1].archive};
                both += twice;
                sound = sound || killed == expected[i] || twice;
            }
            EXPECT_TRUE(sound) << Describe(killed);

            ASSERT_TRUE(RecoverArchiveStep());
            const PlayerFiles now = files();
            std::size_t at = 0;
            while (at < expected.size() && !(now == expected[at])) ++at;
            ASSERT_LT(at, expected.size()) << "after recovery " << Describe(now);
            expect_no_leftovers();
            if (!now.active.empty()) {
                ASSERT_EQ(step(), ArchiveResult::Moved);
                EXPECT_EQ(files(), StepsOf(s, static_cast<int>(at) + 1).back()) << Describe(files());
                expect_no_leftovers();
            }
        }
        EXPECT_GT(both, 0) << "no kill came between the two halves of a step";
    }
}

}  // namespace

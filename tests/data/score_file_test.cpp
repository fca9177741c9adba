// The score files: the line format, reading lines back, and the archive step
// under failures and crashes.
#include "data/score_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data/file_io.h"
#include "shell/settings.h"
#include "support/faults.h"
#include "support/league_fixture.h"

namespace {

using file_io::Op;
namespace faults = file_io::file_faults;

const course_rec kNorthNine = ft::course("North Nine", 35.5f, {4, 4, 3, 5, 4, 4, 4, 3, 5});
const kit::LocalTime kJune15{1989, 6, 15, 14, 2, 33, 0};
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
    EXPECT_EQ(FormatScoreLine(strokes, c, kit::LocalTime{2026, 3, 1, 9, 5, 7, 0}),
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
        file_io::OutFile f = OpenScoreFile(7);
        ASSERT_TRUE(f.ok());
        const int strokes[9] = {i / 10 % 10, i % 10, 3, 4, 5, 4, 4, 3, 5};
        ASSERT_EQ(AppendScoreRec(f, strokes, kNorthNine, kJune15), 1);
        ++num_of_entrys;
        if (num_of_entrys > keep) {
            ASSERT_EQ(ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()),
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
    EXPECT_EQ(ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()), ArchiveResult::NoLine);
    EXPECT_EQ(tmp.bytes("7.DAT"), "");
    EXPECT_EQ(tmp.bytes("7B.DAT"), "");
    EXPECT_EQ(ArchiveOldestLine(ScoreFileName(8), ArchiveFileName(8), BackupFileName()), ArchiveResult::Failed);
    EXPECT_FALSE(tmp.has("8B.DAT"));
}

TEST_F(ScoreFiles, OddLinesMoveWholeAndStartALineOfTheirOwn) {
    const std::string longline(300, '9');
    tmp.write("7.DAT", longline + "\r\n" + "last without end");
    tmp.write("7B.DAT", "torn");   // an archive whose last line lost its end
    ASSERT_EQ(ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()), ArchiveResult::Moved);
    EXPECT_EQ(tmp.bytes("7B.DAT"), "torn\r\n" + longline + "\r\n");
    ASSERT_EQ(ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()), ArchiveResult::Moved);
    EXPECT_EQ(tmp.archive_lines(7), (std::vector<std::string>{"torn", longline, "last without end"}));
    EXPECT_EQ(tmp.bytes("7.DAT"), "");
}

TEST_F(ScoreFiles, AppendingStartsAFreshLineAfterATornOne) {
    tmp.write("7.DAT", card(1) + "\r\n" + "5 4 3");
    file_io::OutFile f = OpenScoreFile(7);
    const int strokes[9] = {0, 2, 3, 4, 5, 4, 4, 3, 5};
    ASSERT_EQ(AppendScoreRec(f, strokes, kNorthNine, kJune15), 1);
    EXPECT_EQ(tmp.score_lines(7), (std::vector<std::string>{card(1), "5 4 3", card(2)}));
}

TEST_F(ScoreFiles, AFailedAppendLeavesTheFileAsItWas) {
    tmp.write_scores(7, {card(1)});
    for (Op op : {Op::Write, Op::Flush}) {
        file_io::OutFile f = OpenScoreFile(7);
        ASSERT_TRUE(f.ok());
        faults::fail_next(op, ENOSPC);
        const int strokes[9] = {0, 2, 3, 4, 5, 4, 4, 3, 5};
        EXPECT_EQ(AppendScoreRec(f, strokes, kNorthNine, kJune15), 0);
        EXPECT_EQ(tmp.score_lines(7), cards(1, 1));
    }
    faults::fail_next(Op::Open, EACCES);
    EXPECT_FALSE(OpenScoreFile(7).ok());
}

TEST_F(ScoreFiles, DeletingAPlayersFilesTakesBothAndMindsNoneMissing) {
    tmp.write_scores(57, {card(1)});
    tmp.write_archive(57, {card(0)});
    tmp.write_scores(58, {card(1)});
    DeleteScoreFiles(57);
    DeleteScoreFiles(59);
    EXPECT_EQ(tmp.files(), std::vector<std::string>{"58.DAT"});
}

// Every operation of the archive step made to fail in turn: each line is under
// its proper name exactly once (the step happened whole or not at all), the
// temporary name is free, and the next step works.
TEST_F(ScoreFiles, AFailureAtAnyStepOfTheArchiveLosesNothing) {
    auto prepare = [&] {
        tmp.write_scores(7, cards(1, 3));
        tmp.write_archive(7, {card(0)});
    };
    prepare();
    faults::clear();
    ASSERT_EQ(ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()), ArchiveResult::Moved);
    int steps[7];
    for (int k = 0; k < 7; ++k) steps[k] = faults::count(static_cast<Op>(k));

    int tried = 0;
    for (int k = 0; k < 7; ++k) {
        const Op op = static_cast<Op>(k);
        for (int n = 1; n <= steps[k]; ++n) {
            for (int err : {ENOSPC, EIO, EACCES}) {
                SCOPED_TRACE("op " + std::to_string(k) + " #" + std::to_string(n) + " errno " + std::to_string(err));
                prepare();
                faults::clear();
                faults::fail_nth(op, n, err);
                const ArchiveResult r = ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName());
                faults::clear();
                if (r == ArchiveResult::Moved) {
                    EXPECT_EQ(tmp.score_lines(7), cards(2, 3));
                    EXPECT_EQ(tmp.archive_lines(7), cards(0, 1));
                } else {
                    EXPECT_EQ(r, ArchiveResult::Failed);
                    EXPECT_EQ(tmp.score_lines(7), cards(1, 3));
                    EXPECT_EQ(tmp.archive_lines(7), cards(0, 0));
                }
                EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
                ++tried;
            }
        }
    }
    EXPECT_GE(tried, 3 * 8);
}

// Even when cleaning up fails too, the next step finds its way.
TEST_F(ScoreFiles, AStepAfterAFailedCleanUpStillWorks) {
    tmp.write_scores(7, cards(1, 3));
    faults::fail_next(Op::Rename, EIO);
    faults::fail_always(Op::Remove, EIO);
    faults::fail_always(Op::Truncate, EIO);
    EXPECT_EQ(ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()), ArchiveResult::Failed);
    faults::clear();
    EXPECT_EQ(tmp.score_lines(7), cards(1, 3));
    EXPECT_EQ(tmp.archive_lines(7), cards(1, 1));   // the one line that may stand twice
    ASSERT_EQ(ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()), ArchiveResult::Moved);
    EXPECT_EQ(tmp.score_lines(7), cards(2, 3));
    EXPECT_EQ(tmp.archive_lines(7), cards(1, 1));
    EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
}

// The program killed before each operation of the archive step (and after the
// last): no line is lost, at most the moving line stands in both files, and the
// next step puts everything right.
TEST_F(ScoreFiles, AKillAtAnyInstantOfTheArchiveLosesNothing) {
    auto prepare = [&] {
        tmp.write_scores(7, cards(1, 3));
        tmp.write_archive(7, {card(0)});
        std::filesystem::remove(tmp / "FRLBACK.TMP");
    };
    prepare();
    faults::clear();
    ASSERT_EQ(ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()), ArchiveResult::Moved);
    const int total = faults::count_all();
    int both = 0;
    for (int stop = 1; stop <= total + 1; ++stop) {
        SCOPED_TRACE("killed before operation " + std::to_string(stop));
        prepare();
        ASSERT_TRUE(ft::run_killed_before(
            stop, [] { ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()); }));
        const auto active = tmp.score_lines(7);
        const auto archive = tmp.archive_lines(7);
        const bool before = active == cards(1, 3) && archive == cards(0, 0);
        const bool twice = active == cards(1, 3) && archive == cards(0, 1);
        const bool after = active == cards(2, 3) && archive == cards(0, 1);
        EXPECT_TRUE(before || twice || after);
        both += twice;
        if (!after) {
            ASSERT_EQ(ArchiveOldestLine(ScoreFileName(7), ArchiveFileName(7), BackupFileName()),
                      ArchiveResult::Moved);
            EXPECT_EQ(tmp.score_lines(7), cards(2, 3));
            EXPECT_EQ(tmp.archive_lines(7), cards(0, 1));
        }
        EXPECT_FALSE(tmp.has("FRLBACK.TMP"));
    }
    EXPECT_GT(both, 0);
}

}  // namespace

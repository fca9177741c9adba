// The score files: the line format, reading lines back, and a card with its
// archive step made through the change door, under failures, kills and power
// cuts.
#include "data/score_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sys/file_io.h"
#include "ui/settings.h"
#include "support/faults.h"
#include "support/league_fixture.h"
#include "data/file_names.h"
#include "data/archive_step.h"
#include "data/score_line.h"
#include "data/card_change.h"
#include "data/change_door.h"
#include "../undo/door_fixture.h"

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

// The line of card number i (its strokes tell it apart), without its end.
std::string Card(int i) {
    const int strokes[9] = {i / 10 % 10, i % 10, 3, 4, 5, 4, 4, 3, 5};
    std::string line = FormatScoreLine(strokes, kNorthNine, kJune15);
    line.resize(line.size() - 2);
    return line;
}
std::vector<std::string> Cards(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(Card(i));
    return out;
}

class ScoreFiles : public ::testing::Test {
protected:
    void SetUp() override { faults::clear(); }
    void TearDown() override {
        faults::clear();
        faults::on_operation({});
    }
    // One card for player 7 as score entry stores it: the line, and the
    // archive step once the count is past the number kept.
    // `armed` runs between the planning and the commit.
    door::Result enter(door::League& into, const std::string& line, int& num_of_entrys, int keep,
                       const std::function<void()>& armed = {}) {
        door::Plan plan("Card");
        const bool step = num_of_entrys + 1 > keep;
        EXPECT_EQ(PlanCard(plan, into.places(), 7, line + "\r\n", step), CardPlanning::Planned);
        if (armed) armed();
        const door::Result r = into.commit(plan, "t");
        if (r.made()) ++num_of_entrys;
        return r;
    }
    void enter(int i, int& n, int keep) { ASSERT_TRUE(enter(*open, Card(i), n, keep).made()); }
    std::vector<std::string> lines(const char* name) const { return ft::split_lines(d.get(name)); }

    doortest::Dir d;
    std::unique_ptr<door::League> open = doortest::Open(d);
};

TEST_F(ScoreFiles, TheFirstCardCreatesTheActiveFileAlone) {
    int n = 0;
    enter(1, n, 20);
    EXPECT_EQ(d.get("7.DAT"), Card(1) + "\r\n");
    EXPECT_FALSE(d.has("7B.DAT"));
}

TEST_F(ScoreFiles, KeepingTwentyMovesTheOldestOutOneAtATime) {
    int n = 0;
    for (int i = 1; i <= 21; ++i) enter(i, n, 20);
    EXPECT_EQ(lines("7.DAT"), Cards(2, 21));
    EXPECT_EQ(lines("7B.DAT"), Cards(1, 1));
    enter(22, n, 20);
    EXPECT_EQ(lines("7.DAT"), Cards(3, 22));
    EXPECT_EQ(d.get("7B.DAT"), Card(1) + "\r\n" + Card(2) + "\r\n");
}

TEST_F(ScoreFiles, KeepingNoneLeavesTheActiveFileEmpty) {
    int n = 0;
    for (int i = 1; i <= 3; ++i) {
        enter(i, n, 0);
        EXPECT_TRUE(d.has("7.DAT"));
        EXPECT_EQ(d.get("7.DAT"), "");
    }
    EXPECT_EQ(lines("7B.DAT"), Cards(1, 3));
}

// Two cards alike are two cards: each moves whole, and both are kept.
TEST_F(ScoreFiles, CardsAlikeAreEachKept) {
    int n = 0;
    for (int i = 0; i < 3; ++i) enter(5, n, 1);
    EXPECT_EQ(lines("7B.DAT"), (std::vector<std::string>{Card(5), Card(5)}));
    EXPECT_EQ(lines("7.DAT"), Cards(5, 5));
}

TEST_F(ScoreFiles, OddLinesMoveWholeAndStartALineOfTheirOwn) {
    const std::string longline(300, '9');
    d.put("7.DAT", longline + "\r\n" + "last without end");
    d.put("7B.DAT", "torn");   // an archive whose last line lost its end
    int n = 2;
    enter(1, n, 1);
    EXPECT_EQ(d.get("7B.DAT"), "torn\r\n" + longline + "\r\n");
    EXPECT_EQ(d.get("7.DAT"), "last without end\r\n" + Card(1) + "\r\n");
}

TEST_F(ScoreFiles, AppendingStartsAFreshLineAfterATornOne) {
    d.put("7.DAT", Card(1) + "\r\n" + "5 4 3");
    int n = 0;
    enter(2, n, 20);
    EXPECT_EQ(lines("7.DAT"), (std::vector<std::string>{Card(1), "5 4 3", Card(2)}));
}

// Every file operation of a card with its archive step made to fail in turn:
// the card is stored whole (active, archive and all) or not at all, and the
// league takes the next card.
TEST_F(ScoreFiles, AFailureAtAnyStepStoresTheCardWholeOrNotAtAll) {
    int tried = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("operation " + std::to_string(nth));
        d.put("7.DAT", Card(1) + "\r\n" + Card(2) + "\r\n");
        d.put("7B.DAT", Card(0) + "\r\n");
        const std::string active = d.get("7.DAT"), archive = d.get("7B.DAT");
        int n = 2;
        faults::clear();
        const door::Result r = enter(*open, Card(3), n, 2, [nth] { faults::fail_nth_any(nth, EIO); });
        const int done = faults::count_all();
        faults::clear();
        if (r.made()) {
            EXPECT_EQ(lines("7.DAT"), Cards(2, 3));
            EXPECT_EQ(lines("7B.DAT"), Cards(0, 1));
        } else {
            EXPECT_EQ(d.get("7.DAT"), active);
            EXPECT_EQ(d.get("7B.DAT"), archive);
            ++tried;
        }
        if (r.outcome == door::Outcome::Broken) open = doortest::Open(d);   // finished at the next opening
        if (done < nth) break;
    }
    EXPECT_GE(tried, 3) << "the steps of the card were made to fail";
}

// A kill or a power cut at every file operation of a card with its archive
// step: once the league is opened again, the card stands once or not at all.
TEST_F(ScoreFiles, AKillOrPowerCutAtAnyInstantLosesNothing) {
    open.reset();
    int killed = 0;
    for (const doortest::Ending ending : {doortest::Ending::Kill, doortest::Ending::PowerCut}) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE((ending == doortest::Ending::Kill ? "kill before operation " : "power cut before operation ") +
                         std::to_string(nth));
            d.put("7.DAT", Card(1) + "\r\n" + Card(2) + "\r\n");
            d.put("7B.DAT", Card(0) + "\r\n");
            std::filesystem::remove_all(d.tmp / "FRLLOG");
            doortest::EndedAfter(d, ending, [&](door::League& l) {
                faults::clear();
                int seen = 0;
                faults::on_operation([&](Op, const std::string&) {
                    if (++seen == nth) {
                        if (ending == doortest::Ending::PowerCut) faults::power_cut();
                        ::_exit(0);
                    }
                });
                int n = 2;
                enter(l, Card(3), n, 2);
                faults::on_operation({});
                ft::write_file(d.tmp / "finished", "");
            });
            const bool finished = d.has("finished");
            std::filesystem::remove(d.tmp / "finished");
            auto opened = doortest::Open(d);
            ASSERT_TRUE(opened);
            const auto active = lines("7.DAT"), archive = lines("7B.DAT");
            const bool before = active == Cards(1, 2) && archive == Cards(0, 0);
            const bool after = active == Cards(2, 3) && archive == Cards(0, 1);
            EXPECT_TRUE(before || after) << d.get("7.DAT") << "|" << d.get("7B.DAT");
            EXPECT_EQ(changelog::list_entries(d.places).size(), after ? 1u : 0u) << "the log agrees with the files";
            opened.reset();
            dir_lock_release();
            if (finished) break;
            ++killed;
        }
    }
    EXPECT_GE(killed, 10);
}

}  // namespace

/*
 * Checks the text form of past rounds: one line per group, with the date, a group number counted
 * from 1 and the player numbers. Rounds go out through format_round and come back through
 * parse_history, while record_round takes a whole file's bytes and returns the new ones, so the
 * tests work on strings throughout. kChristmas and kChristmasLines are the same round as a value
 * and as text, and the formatting and recording tests lean on their agreement.
 */
#include "data/rotation/history_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

namespace {

using rotation::History;
using rotation::Round;

const Round kChristmas{"12-25-2026", {{101, 57, 230, 14}, {3, 8, 9}}};
const std::string kChristmasLines =
    "12-25-2026 1 101 57 230 14\r\n"
    "12-25-2026 2 3 8 9\r\n";

TEST(HistoryFile, DateOfADayAsTheScoreFilesWriteIt) {
    EXPECT_EQ(rotation::history_date(text::LocalTime{}), "07-04-1990");
    EXPECT_EQ(rotation::history_date(text::LocalTime{2026, 12, 25, 0, 0, 0, 0}), "12-25-2026");
}

TEST(HistoryFile, ARoundIsALinePerGroupAndReadsBack) {
    EXPECT_EQ(rotation::format_round(kChristmas), kChristmasLines);
    // Player numbers reach both ends of 32 bits. The lowest is written as a subtraction because
    // 2147483648 does not fit an int before the minus sign applies.
    const Round week2{"01-01-2027", {{-5, 2147483647}, {-2147483647 - 1, 0, 7}}};
    const History h = rotation::parse_history(kChristmasLines + rotation::format_round(week2));
    EXPECT_EQ(h.damaged_lines, 0);
    ASSERT_EQ(h.rounds.size(), 2u);
    EXPECT_EQ(h.rounds[0].date, kChristmas.date);
    EXPECT_EQ(h.rounds[0].groups, kChristmas.groups);
    EXPECT_EQ(h.rounds[1].date, week2.date);
    EXPECT_EQ(h.rounds[1].groups, week2.groups);
}

TEST(HistoryFile, DamagedLinesAreSkippedAndCounted) {
    const std::string bytes =
        "12-25-2026 1 101 57\r\n"
        "garbage\r\n"
        "13-25-2026 2 1 2\r\n"         // no month 13
        "12-25-2026 0 1 2\r\n"         // groups count from 1
        "12-25-2026 2\r\n"             // no players
        "12-25-2026 2 1 2x\r\n"
        "12-25-2026 2 1 2147483648\r\n"  // past 32 bits
        "\r\n"
        "12-25-2026 2 3 4\n"           // LF alone is a line end too
        "01-01-2027 1 5 6\r\n"
        "01-01-2027 2 7 8";            // cut short: no line end
    const History h = rotation::parse_history(bytes);
    // Six malformed lines, the blank one and the last one without a line end make 8.
    EXPECT_EQ(h.damaged_lines, 8);
    ASSERT_EQ(h.rounds.size(), 2u);
    // Damaged lines do not split a round: group 2 still joins group 1 of the same date, five bad
    // lines and a blank later.
    EXPECT_EQ(h.rounds[0].groups, (std::vector<std::vector<std::int32_t>>{{101, 57}, {3, 4}}));
    EXPECT_EQ(h.rounds[1].groups, (std::vector<std::vector<std::int32_t>>{{5, 6}}));
}

TEST(HistoryFile, OnlyTheLatestRoundsAndTheEndOfAHugeFileAreRead) {
    std::string bytes;
    for (std::size_t k = 0; k < rotation::kMaxHistoryRounds + 5; ++k) {
        char date[48];
        // Every k needs a valid date of its own, or rounds would merge: k = 27 gives 01-28-2000
        // and k = 28 gives 01-01-2001.
        std::snprintf(date, sizeof date, "01-%02zu-%04zu", k % 28 + 1, 2000 + k / 28);
        bytes += rotation::format_round(Round{date, {{static_cast<std::int32_t>(k), 1}}});
    }
    const History h = rotation::parse_history(bytes);
    ASSERT_EQ(h.rounds.size(), rotation::kMaxHistoryRounds);
    // Rounds 0 to 4 are the oldest five and are dropped, so the first one kept holds player 5.
    EXPECT_EQ(h.rounds.front().groups[0][0], 5);

    // A file past the limit: the piece of a line where the read starts is not
    // read at all, the whole lines after it are.
    const std::string line = "12-25-2026 1 1 2\r\n";
    // With both 18-byte lines added the text is 21 bytes over the limit, so the last
    // kMaxHistoryBytes start among the x's. The 12-25 line is glued to those x's and goes with
    // them, uncounted.
    std::string huge(rotation::kMaxHistoryBytes - line.size() + 3, 'x');
    huge += line;
    const History tail = rotation::parse_history(huge + "12-26-2026 1 3 4\r\n");
    EXPECT_EQ(tail.damaged_lines, 0);
    ASSERT_EQ(tail.rounds.size(), 1u);
    EXPECT_EQ(tail.rounds[0].date, "12-26-2026");
}

struct RecordCase {
    const char* what;
    std::string old_bytes;
    std::string new_bytes;
};

class RecordRound : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordRound, ReplacesThatDaysRoundAndKeepsEveryOtherLine) {
    EXPECT_EQ(rotation::record_round(GetParam().old_bytes, kChristmas), GetParam().new_bytes);
}

// The day's old lines are not matched one for one: three groups give way to two, and the new lines
// stand where the first old one stood.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordRound,
    ::testing::Values(
        RecordCase{"new file", "", kChristmasLines},
        RecordCase{"added at the end", "12-18-2026 1 1 2\r\n", "12-18-2026 1 1 2\r\n" + kChristmasLines},
        RecordCase{"reprint replaces the day's round where it stood",
                   "12-18-2026 1 1 2\r\n12-25-2026 1 5 6\r\n12-25-2026 2 7 8\r\n12-25-2026 3 9 10\r\n"
                   "01-01-2027 1 3 4\r\n",
                   "12-18-2026 1 1 2\r\n" + kChristmasLines + "01-01-2027 1 3 4\r\n"},
        RecordCase{"damaged lines stay byte for byte",
                   "junk\r\n12-25-2026 1 5 6\r\nbad line\n",
                   "junk\r\n" + kChristmasLines + "bad line\n"},
        RecordCase{"a line cut short is dropped", "12-18-2026 1 1 2\r\n12-18-2026 2 3",
                   "12-18-2026 1 1 2\r\n" + kChristmasLines}),
    [](const auto& param_info) {
        // GoogleTest accepts no spaces or apostrophes in a test name, so only letters and digits
        // are kept: "new file" becomes newfile. The names must still differ afterwards.
        std::string name;
        for (const char* c = param_info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

}  // namespace

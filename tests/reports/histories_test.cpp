/*
 * Checks one player's printed score history, from stored lines to finished pages. Lines are read
 * into cards, each card becomes a block with points worked out from the table passed in, and a
 * section puts a heading before the blocks and form feeds at page breaks and at the end. Most
 * cases start from the same fixture card, altering copies of it where they need a difference, and
 * compare the result with fixture text.
 */
#include "data/reports/histories.h"

#include <gtest/gtest.h>

#include "report_fixtures.h"

using namespace fixtures;
using reports::history_section_text;

namespace {

const member_rec kSmith = ft::member(1234, "John", "Smith", 1, 3.0f, 12);

TEST(HistoryBlock, PrintsTheCardWithItsPointsWorkedOutAfresh) {
    EXPECT_EQ(reports::history_block_text(north_nine_card(), kBuiltInPoints), kNorthNineBlock);
}

TEST(HistoryBlock, PointsFollowTheTableInForce) {
    // The first entry pays a bogey and the second a par. The card has bogeys on holes 1, 4 and 5
    // and pars on the other six, so the total is 3 x 3 + 6 x 2 = 21.
    const int bogey_three[5] = {3, 2, 4, 8, 16};
    const std::string block = reports::history_block_text(north_nine_card(), bogey_three);
    EXPECT_NE(block.find("\r\nPoints 3 2 2 3 3 2 2 2 2 = 21\r\n\r\n"), std::string::npos);
    // Everything ahead of the points line must be the same under either table.
    EXPECT_EQ(block.substr(0, block.find("Points")), kNorthNineBlock.substr(0, kNorthNineBlock.find("Points")));
}

TEST(HistorySection, HeadingBlocksAndClosingFormFeed) {
    score_rec second = north_nine_card();
    second.course_name = "South";
    second.r_slope = 36.0f;
    // The total below is then 16 for this hole, 12 for six pars and 2 for two bogeys: 30.
    second.r_score[0] = 1;  // three under par: Double Eagle
    EXPECT_EQ(history_section_text("The Fairlog", reports::kLatestScoresTitle, kSmith,
                                   {north_nine_card(), second}, kBuiltInPoints),
              kSmithLatestHeading + kNorthNineBlock +
                  "South                           36.0 -  06-15-1989  14:02:33\r\n"
                  "Par    4 4 3 5 4 4 4 3 5 = 36\r\n"
                  "Score  1 4 3 6 5 4 4 3 5 = 35\r\n"
                  "Points 16 2 2 1 1 2 2 2 2 = 30\r\n"
                  "\r\n\f");
    EXPECT_EQ(history_section_text("The Fairlog", reports::kOldScoresTitle, kSmith, {}, kBuiltInPoints),
              kSmithOldHeading + "\f");
}

struct PageCase {
    int blocks;
    std::vector<int> blocks_per_page;
};

// The expected counts include the empty piece after the last form feed, so 10 blocks give 10 and
// 0. A break follows every eleventh block even when no card is left, so 22 blocks give 11, 11, 0
// and 0.
class HistoryPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(HistoryPages, ElevenBlocksFillAPage) {
    const std::vector<score_rec> cards(static_cast<std::size_t>(GetParam().blocks), north_nine_card());
    const std::string text = history_section_text("H", reports::kLatestScoresTitle, kSmith, cards, kBuiltInPoints);
    std::vector<int> blocks;
    // The cards are identical, so counting the course name counts the blocks.
    for (const std::string& page : pages(text)) blocks.push_back(count_of(page, "North Nine "));
    EXPECT_EQ(blocks, GetParam().blocks_per_page);
}

// Exactly 11 blocks end in two form feeds in a row.
INSTANTIATE_TEST_SUITE_P(Table, HistoryPages,
                         ::testing::Values(PageCase{10, {10, 0}}, PageCase{11, {11, 0, 0}},
                                           PageCase{12, {11, 1, 0}}, PageCase{22, {11, 11, 0, 0}}));

TEST(HistorySection, ElevenBlocksEndInTwoFormFeeds) {
    const std::vector<score_rec> cards(11, north_nine_card());
    const std::string text = history_section_text("H", reports::kLatestScoresTitle, kSmith, cards, kBuiltInPoints);
    EXPECT_EQ(text.substr(text.size() - 6), "\r\n\r\n\f\f");
}

TEST(PerCourseHistory, MatchesTheCourseWhateverTheCaseAndCountsOnlyItsCards) {
    score_rec lower = north_nine_card();
    lower.course_name = "north nine";
    score_rec other = north_nine_card();
    other.course_name = "South";
    std::vector<score_rec> cards;
    // Eleven matching cards, six in one spelling and five in the other, alternate with eleven for
    // another course. If skipped cards counted, the page would break after the eleventh card read,
    // with only six blocks on it.
    for (int i = 0; i < 11; ++i) {
        cards.push_back(i % 2 ? lower : north_nine_card());
        cards.push_back(other);  // skipped cards count nothing towards the page
    }
    const std::string text = history_section_text("H", reports::kLatestScoresTitle, kSmith, cards,
                                                  kBuiltInPoints, std::string("North Nine"));
    EXPECT_EQ(count_of(text, "South"), 0);
    // Each block prints the name as its card stores it, not as the caller spelled it.
    EXPECT_EQ(count_of(text, "north nine "), 5);
    const auto parts = pages(text);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(count_of(parts[0], "Points "), 11);
}

TEST(PerCourseHistory, CourseNeverPlayedPrintsHeadingAndFormFeedOnly) {
    EXPECT_EQ(history_section_text("The Fairlog", reports::kLatestScoresTitle, kSmith,
                                   {north_nine_card(), north_nine_card()}, kBuiltInPoints,
                                   std::string("Pine Valley")),
              kSmithLatestHeading + "\f");
}

TEST(HistoryCards, DamagedLinesAreSkippedAndLaterLinesStillPrint) {
    // The second line has no scores, the third is empty and the fourth stops after the course
    // name, so only the first and last become cards. The last counts although the file ends
    // without a line end. Stored lines put the time before the date; the printed block turns them
    // round.
    ScoreReader in = ScoreReader::from_bytes(
        kNorthNineLine + "\r\n"
        "garbage line\r\n"
        "\r\n"
        "5 4 3 6 5 4 4 3 5 South\r\n"
        "1 4 3 6 5 4 4 3 5 South: 36.0 4 4 3 5 4 4 4 3 5 09:05:07 03-01-2026");  // no line end
    const std::vector<score_rec> cards = reports::history_cards(in);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].course_name, "South");
    EXPECT_EQ(history_section_text("The Fairlog", reports::kLatestScoresTitle, kSmith, cards, kBuiltInPoints),
              kSmithLatestHeading + kNorthNineBlock +
                  "South                           36.0 -  03-01-2026  09:05:07\r\n"
                  "Par    4 4 3 5 4 4 4 3 5 = 36\r\n"
                  "Score  1 4 3 6 5 4 4 3 5 = 35\r\n"
                  "Points 16 2 2 1 1 2 2 2 2 = 30\r\n"
                  "\r\n\f");
}

TEST(HistoryCards, EmptyFileGivesNoCards) {
    ScoreReader in = ScoreReader::from_bytes("");
    EXPECT_TRUE(reports::history_cards(in).empty());
}

TEST(PerCourseHistory, CourseMatchIgnoresCaseOnly) {
    EXPECT_TRUE(reports::same_course("north nine", "North Nine"));
    EXPECT_TRUE(reports::same_course("NORTH NINE", "North Nine"));
    // The whole name has to match: a missing last letter or a doubled space makes it another
    // course.
    EXPECT_FALSE(reports::same_course("North Nin", "North Nine"));
    EXPECT_FALSE(reports::same_course("North  Nine", "North Nine"));
}

}  // namespace

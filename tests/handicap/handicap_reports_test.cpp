// The Handicap List and Record at their edges, byte for byte: a course
// without handicap data, a plus index, the page break, a player with no cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/reports/handicap_list.h"
#include "data/reports/handicap_record.h"
#include "support/league_fixture.h"

namespace {

// The nine pars add up to 36, the par the heading prints, so the rating stands 0.1 above par in
// the course handicap sum.
const course_rec kSouth = ft::course("South Nine", 36.1f, {5, 4, 4, 3, 4, 4, 5, 3, 4});

TEST(HandicapListText, ACourseWithoutDataAndAPlusIndex) {
    const member_rec low = ft::member(3, "Pat", "Low");
    // The index is held in tenths with a plus index negative, so -12 prints as +1.2. The row keeps
    // the member's address, so the member must outlive the rows.
    const std::vector<reports::HandicapRow> rows{{&low, -12, 20}};
    // Only the name is set; the other terms keep their defaults, and the heading then reports
    // slope 113 and indexes 1-9.
    handicap::CourseTerms terms;
    terms.data.name = "South Nine";
    // +1.2 x 113 / 113 + (36.1 - 36) = -1.1: a plus 1.
    EXPECT_EQ(reports::handicap_list_text("Spring League", rows, kSouth, terms),
              "                Spring League - Handicap List\r\n"
              "          Handicap index (league, nine holes)\r\n"
              "          Course handicap on South Nine\r\n"
              "          Rating 36.1, par 36; no handicap data: slope 113, indexes 1-9\r\n"
              "\r\n"
              "          Name                   Player #   Index  Course Hcp  Scores\r\n"
              "\r\n"
              "Low, Pat                                3    +1.2          +1      20\r\n"
              "\f");
}

TEST(HandicapListText, APageHoldsFiftyFourLines) {
    std::vector<member_rec> players;
    // The list is filled before any address is taken: a later push_back could move the members and
    // leave the rows' pointers dangling.
    for (int i = 0; i < 60; ++i) players.push_back(ft::member(i + 1, "A", "Player"));
    std::vector<reports::HandicapRow> rows;
    for (const member_rec& m : players) rows.push_back({&m, std::nullopt, 0});
    const std::string text = reports::handicap_list_text("The Fairlog", rows, kSouth, {});
    // 7 heading lines and 47 rows, then the page ends; the other 13 rows and the end.
    const std::size_t ff = text.find('\f');
    // This must stop the test, since npos used as an offset below would point outside the text.
    ASSERT_NE(ff, std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ff), '\n'), 54);
    // One form feed ends each page, the last included: 47 + 13 = 60 rows fill two pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
    EXPECT_EQ(text.back(), '\f');
}

TEST(HandicapRecordText, NoCardsYet) {
    const member_rec m = ft::member(56789, "Al", "Young");
    // The last four rules appear in the heading's fourth line, in the same order. With no entries,
    // one line stands in for the rows, while column titles and footnotes still print.
    EXPECT_EQ(reports::handicap_record_text("The Fairlog", m, {}, handicap::Rules{true, 90, 10, false, true}, ""),
              "                The Fairlog - Handicap Record\r\n"
              "          Young, Al (I.D. 56789)\r\n"
              "          Handicap index (league, nine holes): none yet, 0 scores on record\r\n"
              "          Allowance 90%, 10 recent scores considered, caps off, reduction on\r\n"
              "\r\n"
              "  #  Date        Course               Gross  Hcp  Net  Adj Rating Slope   Diff \r\n"
              "\r\n"
              "     No cards on record.\r\n"
              "\r\n"
              "  *: used in the index now.  Hcp: playing handicap, the course handicap\r\n"
              "  times the allowance.  Net: strokes less Hcp.  Adj: adjusted gross, each\r\n"
              "  hole at most net double bogey.  Diff: (113 / slope) x (Adj - rating).\r\n"
              "\f");
}

TEST(HandicapRecordText, WordsWrapAtBlanks) {
    // "three four" takes 10 characters, one over the width, so it splits.
    EXPECT_EQ(reports::wrap_words("one two three four", 9), (std::vector<std::string>{"one two", "three", "four"}));
    // A word longer than the width is cut into full pieces, and its remainder "kl" shares a line
    // with the next word, filling exactly 5.
    EXPECT_EQ(reports::wrap_words("abcdefghijkl mn", 5), (std::vector<std::string>{"abcde", "fghij", "kl mn"}));
    EXPECT_TRUE(reports::wrap_words("", 5).empty());
}

}  // namespace

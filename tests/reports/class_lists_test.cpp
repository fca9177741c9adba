/*
 * Checks how a list of players is cut into lettered classes and printed page by page. The
 * splitting rule is tested alone through a table of cases, then again through the printed text,
 * where a small parser counts the rows under each class title. Other cases compare a short list
 * character for character, look at a page break inside a class, and check which players are picked
 * and in what order.
 */
#include "data/reports/class_lists.h"

#include <gtest/gtest.h>

#include "report_fixtures.h"

using namespace fixtures;

namespace {

struct SplitCase {
    int elems, classes;
    std::vector<int> sizes;
};

class ClassSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ClassSplit, RemainderGoesToTheFirstClasses) {
    EXPECT_EQ(reports::class_sizes(GetParam().elems, GetParam().classes), GetParam().sizes);
}

// Ten into four gives two each with two over, so the first two classes hold three. With fewer
// players than classes the later ones stay in the result at size 0, while zero classes give an
// empty result.
INSTANTIATE_TEST_SUITE_P(Table, ClassSplit,
                         ::testing::Values(SplitCase{10, 4, {3, 3, 2, 2}},
                                           SplitCase{10, 5, {2, 2, 2, 2, 2}},
                                           SplitCase{3, 4, {1, 1, 1, 0}},
                                           SplitCase{1, 5, {1, 0, 0, 0, 0}},
                                           SplitCase{0, 4, {0, 0, 0, 0}},
                                           SplitCase{9, 0, {}}));

// How many rows each class block holds, read back from the text.
std::vector<int> rows_per_class(const std::string& text) {
    std::vector<int> rows;
    std::size_t at = 0;
    while ((at = text.find(" Players - ", at)) != std::string::npos) {
        rows.push_back(0);
        // The 7 is the length of the text searched for, Avg and two line ends, so the position
        // lands on the first row.
        at = text.find("Avg\r\n\r\n", at) + 7;
        // An empty line followed by an indent is the next class's title. A form feed also stops
        // the count, so rows a class carries over to a new page are not counted.
        while (at < text.size() && text.compare(at, 4, "\r\n  ") != 0 && text[at] != '\f') {
            ++rows.back();
            at = text.find("\r\n", at) + 2;
        }
    }
    return rows;
}

TEST(AbcdList, EachClassPrintsItsShareOfTheSortedPlayers) {
    const auto players = numbered_players(10);
    const auto list = pointers(players);
    EXPECT_EQ(rows_per_class(reports::abcd_list_text(list, 4, "H", july_fourth())),
              (std::vector<int>{3, 3, 2, 2}));
    EXPECT_EQ(rows_per_class(reports::abcd_list_text(list, 5, "H", july_fourth())),
              (std::vector<int>{2, 2, 2, 2, 2}));
    // One player still gets five titled blocks, and the letters in the title follow the class
    // count.
    const std::string one = reports::abcd_list_text({list[0]}, 5, "H", july_fourth());
    EXPECT_EQ(rows_per_class(one), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(count_of(one, "H - ABCDE Player List\r\n"), 5);
}

TEST(AbcdList, ThreePlayersInFourClassesLeaveDWithHeadingsOnly) {
    const std::vector<member_rec> players = {ft::member(11, "Al", "Ames", 1, -1.0f, 8),
                                             ft::member(22, "Bo", "Baker", 0, 2.5f, 14),
                                             ft::member(333, "Cy", "Cole", 1, 7.25f, 2)};
    const std::string heading = "          Name                   Player #  Points  Avg\r\n\r\n";
    auto title = [&](char letter) {
        return std::string("\r\n              The Fairlog - ABCD Player List\r\n") +
               "                    " + letter + "  Players - July 4, 1990   13:05:09\r\n\r\n" + heading;
    };
    EXPECT_EQ(reports::abcd_list_text(pointers(players), 4, "The Fairlog", july_fourth()),
              title('A') + "Ames, Al                               11    8   -1.00\r\n" +
                  title('B') + "Baker, Bo                              22   14   +2.50\r\n" +
                  title('C') + "Cole, Cy                              333    2   +7.25\r\n" +
                  title('D') + "\f");
}

TEST(AbcdList, PageBreaksAfterEvery54RowsAcrossClasses) {
    const auto players = numbered_players(60);
    const auto parts = pages(reports::abcd_list_text(pointers(players), 4, "H", july_fourth()));
    ASSERT_EQ(parts.size(), 3u);
    // Class D's ninth row is the 54th: the rest of D starts the next page.
    EXPECT_EQ(count_of(parts[0], "\r\nP0"), 54);
    const std::string last_row = parts[0].substr(parts[0].rfind("\r\nP") + 2);
    EXPECT_EQ(last_row.substr(0, 4), "P054");
    EXPECT_EQ(last_row.substr(last_row.size() - 2), "\r\n");
    // The new page opens with the row itself: neither the class title nor the column heading is
    // repeated.
    EXPECT_EQ(parts[1].rfind("P055, First", 0), 0u);
    // The empty last part is what follows the closing form feed.
    EXPECT_EQ(parts[2], "");
}

TEST(Selection, TickedPlayersSortLowestAverageFirstTiesInListOrder) {
    League l;
    l.members = {ft::member(1, "A", "Ames", 1, 5.0f), ft::member(2, "B", "Baker", 1, 1.0f),
                 ft::member(3, "C", "Cole", 1, 5.0f), ft::member(4, "D", "Dunn", 1, -3.0f)};
    // An other_info of 1 is the tick. Ames and Cole tie at 5.0 and keep their list order behind
    // Baker at 1.0; Dunn's -3.0 would come first if ticks were ignored.
    l.members[0].other_info = 1;
    l.members[1].other_info = 1;
    l.members[2].other_info = 1;  // Dunn is not ticked
    std::vector<std::int32_t> order;
    for (const member_rec* m : reports::selected_by_average(l)) order.push_back(m->clocknum);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 1, 3}));
}

}  // namespace

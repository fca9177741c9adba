/*
 * Checks how a list of players is split into groups of four or five, and the exact text printed
 * for those groups. The index arithmetic is tested first on bare counts, then the same split is
 * read back from whole reports built on numbered players, whose names show the position each one
 * came from. Page breaks are tested by cutting a report at its form feeds and counting the groups
 * on each piece. The expected texts are compared byte for byte, so spacing and CR LF line ends
 * matter.
 */
#include "data/reports/pairings.h"

#include <gtest/gtest.h>

#include "report_fixtures.h"

using namespace fixtures;

namespace {

// The numbers in groups and left_out are positions in the player list, counted from 0. An empty
// groups means there are too few players for even one group, and then every position is left out.
struct GroupCase {
    int elems, group_size;
    std::vector<std::vector<int>> groups;
    std::vector<int> left_out;
};

class GroupArithmetic : public ::testing::TestWithParam<GroupCase> {};

// With g whole groups the list is cut into classes of g players, and each group takes one from
// each class. The classes are dealt alternately forwards and backwards: 9 players in fours give
// classes 0-1, 2-3, 4-5, 6-7, so the first group gets 0, 3, 4, 7 and the second 1, 2, 5, 6.
TEST_P(GroupArithmetic, BestOfOneClassPlaysWithTheWeakestOfTheNext) {
    const GroupCase& c = GetParam();
    const reports::Pairing p = reports::pairing_groups(c.elems, c.group_size);
    EXPECT_EQ(p.groups, c.groups);
    EXPECT_EQ(p.left_out, c.left_out);
    // The yes-or-no check has to agree with the split: true exactly when at least one group comes
    // out.
    EXPECT_EQ(reports::enough_players(c.elems, c.group_size), !c.groups.empty());
}

// The sizes sit on and around the limits: an exact multiple, one over, exactly one group, and one
// short. In the 11 by 5 case the fifth class, 8-9, is dealt forwards again, so 8 joins the group
// of 0 and position 10 is left over.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupArithmetic,
    ::testing::Values(GroupCase{9, 4, {{0, 3, 4, 7}, {1, 2, 5, 6}}, {8}},
                      GroupCase{8, 4, {{0, 3, 4, 7}, {1, 2, 5, 6}}, {}},
                      GroupCase{4, 4, {{0, 1, 2, 3}}, {}},
                      GroupCase{3, 4, {}, {0, 1, 2}},
                      GroupCase{11, 5, {{0, 3, 4, 7, 8}, {1, 2, 5, 6, 9}}, {10}},
                      GroupCase{5, 5, {{0, 1, 2, 3, 4}}, {}},
                      GroupCase{4, 5, {}, {0, 1, 2, 3}}));

// This plain test can share the suite name because the table cases run as Table/GroupArithmetic;
// dropping that prefix would mix two fixture classes in one suite.
TEST(GroupArithmetic, TooFewMessagesNameTheList) {
    EXPECT_STREQ(reports::too_few_message(4), "Not enough players have been selected");
    EXPECT_STREQ(reports::too_few_message(5), "Not enough members have been selected");
}

const std::string kHeading = "          Name                   Player #  Points  Avg\r\n\r\n";
const std::string kDateLine = "                           July 4, 1990   13:05:09\r\n\r\n";

TEST(FoursomeList, NinePlayersMakeTwoGroupsAndLeaveTheHighestOut) {
    // The list passed on holds addresses into this vector, so it must stay alive and unchanged
    // while the report is built.
    const auto players = numbered_players(9);
    EXPECT_EQ(reports::foursome_list_text(pointers(players), "The Fairlog", july_fourth()),
              "\r\n         The Fairlog - Foursome List\r\n" + kDateLine + kHeading +
                  row("A - P001, First", "     1001    1   +0.25") +
                  row("B - P004, First", "     1004    4   +1.00") +
                  row("C - P005, First", "     1005    5   +1.25") +
                  row("D - P008, First", "     1008    8   +2.00") + "\r\n" +
                  row("A - P002, First", "     1002    2   +0.50") +
                  row("B - P003, First", "     1003    3   +0.75") +
                  row("C - P006, First", "     1006    6   +1.50") +
                  row("D - P007, First", "     1007    7   +1.75") + "\r\n" +
                  "The following players were left out of the foursome list because\r\n"
                  "an odd number of players were selected:\r\n\r\n" +
                  row("P009, First", "     1009    9   +2.25") + "\f");
}

// One group makes each class a single player, so the order is simply the list's own; position 5,
// P006, is left over.
TEST(FivesomeList, SixPlayersMakeOneGroupAndLeaveOneOut) {
    const auto players = numbered_players(6);
    EXPECT_EQ(reports::fivesome_list_text(pointers(players), "The Fairlog", july_fourth()),
              "\r\n             The Fairlog - Fivesome List\r\n" + kDateLine + kHeading +
                  row("A - P001, First", "     1001    1   +0.25") +
                  row("B - P002, First", "     1002    2   +0.50") +
                  row("C - P003, First", "     1003    3   +0.75") +
                  row("D - P004, First", "     1004    4   +1.00") +
                  row("E - P005, First", "     1005    5   +1.25") + "\r\n" +
                  "The following players were left out of the fivesome list because\r\n"
                  "an odd number of players were selected:\r\n\r\n" +
                  row("P006, First", "     1006    6   +1.50") + "\f");
}

TEST(Pairings, TooFewPlayersPrintNothing) {
    const auto players = numbered_players(4);
    auto list = pointers(players);
    EXPECT_EQ(reports::fivesome_list_text(list, "H", july_fourth()), "");
    // Four players are one short of a fivesome; dropping one makes three, one short of a foursome.
    list.pop_back();
    EXPECT_EQ(reports::foursome_list_text(list, "H", july_fourth()), "");
    EXPECT_EQ(reports::foursome_list_text({}, "H", july_fourth()), "");
}

// The group size comes first here, the reverse of GroupCase; both are ints, so swapped values
// would still compile.
struct PageCase {
    int group_size, elems;
    std::vector<int> groups_per_page;  // the last entry: what follows the final form feed
};

class PairingPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(PairingPages, FormFeedFollowsTheGroupThatFillsAPage) {
    const auto players = numbered_players(GetParam().elems);
    const std::string text =
        GetParam().group_size == 4 ? reports::foursome_list_text(pointers(players), "H", july_fourth())
                                   : reports::fivesome_list_text(pointers(players), "H", july_fourth());
    std::vector<int> groups;
    // Only a group's first row carries the letter A, so this counts groups and not players.
    for (const std::string& page : pages(text)) groups.push_back(count_of(page, "A - P"));
    EXPECT_EQ(groups, GetParam().groups_per_page);
}

// On a night that uses entry codes each group ends with its code, and its
// line counts with the group: seven lines a foursome, so a page holds seven.
TEST(FoursomeList, EachGroupEndsWithItsEntryCode) {
    // The codes are matched to the groups in order and printed with a dash after the fifth
    // character. The left-out player gets none.
    const auto players = numbered_players(9);
    EXPECT_EQ(reports::foursome_list_text(pointers(players), "The Fairlog", july_fourth(), {"K7QHM3XD9P", "ABCDE23456"}),
              "\r\n         The Fairlog - Foursome List\r\n" + kDateLine + kHeading +
                  row("A - P001, First", "     1001    1   +0.25") +
                  row("B - P004, First", "     1004    4   +1.00") +
                  row("C - P005, First", "     1005    5   +1.25") +
                  row("D - P008, First", "     1008    8   +2.00") + "    Phone entry code: K7QHM-3XD9P\r\n\r\n" +
                  row("A - P002, First", "     1002    2   +0.50") +
                  row("B - P003, First", "     1003    3   +0.75") +
                  row("C - P006, First", "     1006    6   +1.50") +
                  row("D - P007, First", "     1007    7   +1.75") + "    Phone entry code: ABCDE-23456\r\n\r\n" +
                  "The following players were left out of the foursome list because\r\n"
                  "an odd number of players were selected:\r\n\r\n" +
                  row("P009, First", "     1009    9   +2.25") + "\f");
}

TEST(PairingPages, CodedGroupsTakeALineMore) {
    // 36 players make nine foursomes, which fill one page without codes; the extra line pushes the
    // ninth onto a second page.
    const auto players = numbered_players(36);
    const std::vector<std::string> codes(9, "K7QHM3XD9P");
    std::vector<int> groups;
    for (const std::string& page : pages(reports::foursome_list_text(pointers(players), "H", july_fourth(), codes)))
        groups.push_back(count_of(page, "A - P"));
    EXPECT_EQ(groups, (std::vector<int>{8, 1, 0}));
    const auto five = numbered_players(45);
    // Without this the foursome counts would stay in front of the fivesome ones.
    groups.clear();
    for (const std::string& page :
         pages(reports::fivesome_list_text(pointers(five), "H", july_fourth(), std::vector<std::string>(9, "K7QHM3XD9P"))))
        groups.push_back(count_of(page, "A - P"));
    EXPECT_EQ(groups, (std::vector<int>{7, 2, 0}));
}

// Every count divides evenly, so no left-out notice takes up lines. When the last group fills its
// page, as with 36 players in fours, its form feed is followed by the closing one, which gives an
// empty page: 9, 0, 0. With 45 in fives the ninth group stands alone, giving 8, 1, 0.
INSTANTIATE_TEST_SUITE_P(Table, PairingPages,
                         ::testing::Values(PageCase{4, 160, {9, 9, 9, 9, 4, 0}},
                                           PageCase{4, 36, {9, 0, 0}},
                                           PageCase{5, 80, {8, 8, 0, 0}},
                                           PageCase{5, 45, {8, 1, 0}}));

}  // namespace

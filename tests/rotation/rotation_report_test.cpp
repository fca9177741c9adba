/*
 * Checks the text that rotating_pairs_text makes of a draw, from exact wording to where its form
 * feeds fall. Each test builds a Draw by hand, with groups holding zero-based indexes into the
 * player list and met_before holding one count per group in the same order. Numbered players and a
 * fixed date and time keep the expected text constant.
 */
#include "data/rotation/rotation_report.h"

#include <gtest/gtest.h>

#include "reports/report_fixtures.h"

using namespace fixtures;

namespace {

rotation::Draw draw_of(std::vector<std::vector<int>> groups, std::vector<int> met_before) {
    rotation::Draw d;
    d.groups = std::move(groups);
    d.met_before = std::move(met_before);
    return d;
}

TEST(RotatingPairs, GroupsInOrderOffWithTheirPlayersAndTheirPairsPast) {
    const auto players = numbered_players(7);
    // Index 1 is P002, number 1002, so {1, 2, 4} prints P002, P003 and P005. Three players make 3
    // pairs, and a count of 3 reads as "all"; four players make 6, of which 1 has met.
    const rotation::Draw d = draw_of({{1, 2, 4}, {0, 3, 5, 6}}, {3, 1});
    EXPECT_EQ(rotation::rotating_pairs_text(pointers(players), d, "The Fairlog", july_fourth()),
              "\r\n         The Fairlog - Rotating Pairs\r\n"
              "                           July 4, 1990   13:05:09\r\n\r\n"
              "          Name                   Player #  Points  Avg\r\n\r\n"
              "Group 1: all 3 pairs have met before\r\n" +
                  row("A - P002, First", "     1002    2   +0.50") +
                  row("B - P003, First", "     1003    3   +0.75") +
                  row("C - P005, First", "     1005    5   +1.25") + "\r\n" +
                  "Group 2: 1 of its 6 pairs has met before\r\n" +
                  row("A - P001, First", "     1001    1   +0.25") +
                  row("B - P004, First", "     1004    4   +1.00") +
                  row("C - P006, First", "     1006    6   +1.50") +
                  row("D - P007, First", "     1007    7   +1.75") + "\r\n" + "\f");
}

TEST(RotatingPairs, OnANightWithEntryCodesEachGroupEndsWithItsCode) {
    const auto players = numbered_players(7);
    const rotation::Draw d = draw_of({{1, 2, 4}, {0, 3, 5, 6}}, {0, 0});
    const std::string text =
        rotation::rotating_pairs_text(pointers(players), d, "H", july_fourth(), {"K7QHM3XD9P", "ABCDE23456"});
    // The searched text runs on into "Group 2", which pins the code between the group's last row
    // and its blank line. The ten characters print as two fives with a hyphen.
    EXPECT_NE(text.find(row("C - P005, First", "     1005    5   +1.25") + "    Phone entry code: K7QHM-3XD9P\r\n\r\n"
                            "Group 2"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(row("D - P007, First", "     1007    7   +1.75") + "    Phone entry code: ABCDE-23456\r\n\r\n\f"),
              std::string::npos)
        << text;
    // Without codes, the report as it always was.
    EXPECT_EQ(rotation::rotating_pairs_text(pointers(players), d, "H", july_fourth(), {}),
              rotation::rotating_pairs_text(pointers(players), d, "H", july_fourth()));
}

TEST(RotatingPairs, WhatAGroupsPairsHaveDoneBefore) {
    const auto players = numbered_players(11);
    // Counts 0, 2 and 1 cover the "no pair" wording, the plural "have" and the singular "has".
    const std::string text = rotation::rotating_pairs_text(
        pointers(players), draw_of({{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10}}, {0, 2, 1}), "H", july_fourth());
    EXPECT_NE(text.find("Group 1: no pair has met before\r\n"), std::string::npos);
    EXPECT_NE(text.find("Group 2: 2 of its 6 pairs have met before\r\n"), std::string::npos);
    EXPECT_NE(text.find("Group 3: 1 of its 3 pairs has met before\r\n"), std::string::npos);
}

TEST(RotatingPairs, NoGroupsPrintNothing) {
    // An empty draw gives an empty string, without even the title or the closing form feed.
    EXPECT_EQ(rotation::rotating_pairs_text({}, rotation::Draw{}, "H", july_fourth()), "");
}

struct PageCase {
    std::vector<int> sizes;
    std::vector<int> groups_per_page;  // the last entry: what follows the final form feed
};

class RotatingPairsPages : public ::testing::TestWithParam<PageCase> {};

// A group counts its rows, its heading and the blank line after it; a form
// feed follows the group that takes a page past 53 lines.
TEST_P(RotatingPairsPages, FormFeedFollowsTheGroupThatFillsAPage) {
    int count = 0;
    rotation::Draw d;
    for (int size : GetParam().sizes) {
        d.groups.emplace_back();
        // Numbering runs on across groups, so nobody is drawn twice and count ends as the number
        // of players to create.
        for (int i = 0; i < size; ++i) d.groups.back().push_back(count++);
        d.met_before.push_back(0);
    }
    const auto players = numbered_players(count);
    std::vector<int> groups;
    for (const std::string& page : pages(rotation::rotating_pairs_text(pointers(players), d, "H", july_fourth())))
        groups.push_back(count_of(page, "Group "));
    EXPECT_EQ(groups, GetParam().groups_per_page);
}

// Only the groups' own lines explain these breaks, not the report heading: 8 groups of 4 take 48
// lines and the ninth makes 54, past 53. Exactly nine groups give {9, 0, 0}, because the page
// break after the ninth is followed by the closing form feed. In the mixed case seven 5s take 49
// lines and the first 4 brings 55.
INSTANTIATE_TEST_SUITE_P(
    Table, RotatingPairsPages,
    ::testing::Values(PageCase{std::vector<int>(20, 4), {9, 9, 2, 0}},   // 6 lines a group
                      PageCase{std::vector<int>(9, 4), {9, 0, 0}},
                      PageCase{std::vector<int>(17, 5), {8, 8, 1, 0}},  // 7 lines
                      PageCase{std::vector<int>(12, 3), {11, 1, 0}},    // 5 lines
                      PageCase{{5, 5, 5, 5, 5, 5, 5, 4, 4}, {8, 1, 0}}));

}  // namespace

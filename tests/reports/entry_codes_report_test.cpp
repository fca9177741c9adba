// The Entry Codes report: the night's groups with their codes and players,
// byte for byte as the printer takes it.
#include "data/reports/entry_codes_report.h"

#include <gtest/gtest.h>

#include "report_fixtures.h"

using namespace fixtures;

namespace {

TEST(EntryCodesReport, EachGroupWithItsCodeAndPlayers) {
    const auto players = numbered_players(5);
    // The first line has no code and no players and yields no group, so numbering starts at the
    // second line. Players 1004 and 1003 are out of numeric order to show that a group prints in
    // its stored order, and 4242 lies outside the five numbered players, so its row has no points
    // or average.
    const std::vector<entry_codes::Line> lines = {
        {"07-04-1990", "", {}},
        {"07-04-1990", "K7QHM3XD9P", {1001, 1004, 1003}},
        {"07-04-1990", "ABCDE23456", {1005, 4242}},
    };
    EXPECT_EQ(reports::entry_codes_text(entry_codes::groups_of(lines, "07-04-1990"), players, "The Fairlog",
                                        july_fourth()),
              "\r\n         The Fairlog - Entry Codes\r\n"
              "                           July 4, 1990   13:05:09\r\n\r\n"
              "Each group's players post their cards from a phone with its code,\r\n"
              "good on 07-04-1990 only.\r\n\r\n"
              "          Name                   Player #  Points  Avg\r\n\r\n"
              "Group 1\r\n    Phone entry code: K7QHM-3XD9P\r\n" +
                  row("A - P001, First", "     1001    1   +0.25") + row("B - P004, First", "     1004    4   +1.00") +
                  row("C - P003, First", "     1003    3   +0.75") +
                  "\r\nGroup 2\r\n    Phone entry code: ABCDE-23456\r\n" +
                  row("A - P005, First", "     1005    5   +1.25") + row("B - (not on file)", "     4242") + "\r\n\f");
}

TEST(EntryCodesReport, NoGroupsPrintNothingAndAFullPageEndsWithAFormFeed) {
    EXPECT_EQ(reports::entry_codes_text({}, {}, "H", july_fourth()), "");
    // Seven lines a foursome after three of heading: the eighth takes the page past 53 lines.
    std::vector<entry_codes::Line> lines;
    // All ten lines carry the same code yet must stay ten groups. The player list passed below is
    // empty, but an unknown player still takes a row: a blank, the group, its code and four
    // players make seven lines.
    for (int g = 0; g < 10; ++g) lines.push_back({"07-04-1990", "K7QHM3XD9P", {1, 2, 3, 4}});
    std::vector<int> groups;
    for (const std::string& page :
         pages(reports::entry_codes_text(entry_codes::groups_of(lines, "07-04-1990"), {}, "H", july_fourth())))
        groups.push_back(count_of(page, "Group "));
    // Seven groups reach 3 + 7 * 7 = 52 lines, so an eighth still starts there and ends at 59; two
    // remain for the next page. The final 0 is the empty piece after the closing form feed.
    EXPECT_EQ(groups, (std::vector<int>{8, 2, 0}));
}

}  // namespace

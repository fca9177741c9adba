// The display arrays of the player and course pick lists.
#include "ui/pick_lists.h"
#include "ui/league.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/league_fixture.h"

namespace {

using ft::course;
using ft::member;

class PickLists : public ::testing::Test {
protected:
    void SetUp() override { tmp.activate(); }
    ft::TempLeague tmp{{}, {}, ft::LeagueOptions{false, {}}};
};

std::vector<std::string> entries(char** list) {
    std::vector<std::string> out;
    for (char** p = list; *p; ++p) out.emplace_back(*p);
    return out;
}

TEST_F(PickLists, PlayersInListOrderAfterTheMarkArea) {
    league.members = {member(3, "Carl", "Jones"), member(1, "Adam", "Smith"), member(2, "Bob", "Smith"),
                      member(4, "", "Zorn")};
    char** list = BuildMemberPickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(entries(list),
              (std::vector<std::string>{"   Jones, Carl", "   Smith, Adam", "   Smith, Bob", "   Zorn, "}));
    EXPECT_EQ(list[4], nullptr);
    FreePickList(list);
}

TEST_F(PickLists, MarksAreWrittenInPlaceWithoutTouchingNeighbours) {
    league.members = {member(1, "Fourteen Chars", "Fourteen Chars"), member(2, "Bob", "Smith")};
    char** list = BuildMemberPickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::string(list[0]), "   Fourteen Chars, Fourteen Chars");   // 33 characters, the longest
    EXPECT_EQ(list[1] - list[0], static_cast<long>(kMemberSlot));
    list[0][0] = static_cast<char>(0xFB);   // a selection tick
    list[1][2] = static_cast<char>(0xB3);   // a team mark
    EXPECT_EQ(std::string(list[0]).substr(1), "  Fourteen Chars, Fourteen Chars");
    EXPECT_EQ(std::string(list[1]).substr(3), "Smith, Bob");
    FreePickList(list);
}

TEST_F(PickLists, CoursesAreTheirNamesAlone) {
    league.courses = {course("East Nine"), course("North Nine"), course(std::string(30, 'W'))};
    char** list = BuildCoursePickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(entries(list), (std::vector<std::string>{"East Nine", "North Nine", std::string(30, 'W')}));
    FreePickList(list);
}

TEST_F(PickLists, AnEmptyListIsJustItsEnd) {
    char** list = BuildMemberPickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], nullptr);
    FreePickList(list);
    FreePickList(nullptr);
}

TEST_F(PickLists, ALeagueOf32767PlayersListsEveryOne) {
    league.members.reserve(32767);
    for (int i = 0; i < 32767; ++i) {
        char last[16];
        std::snprintf(last, sizeof last, "P%05d", i);
        league.members.push_back(member(i + 1, "First", last));
        league.courses.push_back(course(last));
    }
    char** players = BuildMemberPickList();
    char** courses = BuildCoursePickList();
    ASSERT_NE(players, nullptr);
    ASSERT_NE(courses, nullptr);
    EXPECT_EQ(std::string(players[32766]), "   P32766, First");
    EXPECT_EQ(players[32767], nullptr);
    EXPECT_EQ(std::string(courses[32766]), "P32766");
    EXPECT_EQ(courses[32767], nullptr);
    FreePickList(players);
    FreePickList(courses);
}

}  // namespace

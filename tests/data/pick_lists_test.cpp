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

// ---- a list kept from one opening to the next --------------------------------

// An entry as a player's names make it, written out independently of the
// program's formatter.
std::string player_entry(const member_rec& m) {
    return "   " + std::string(field_text(m.last_name)) + ", " + std::string(field_text(m.first_name));
}

std::vector<std::string> truth(const std::vector<member_rec>& players) {
    std::vector<std::string> out;
    for (const member_rec& m : players) out.push_back(player_entry(m));
    return out;
}

// Opens the list, checks it against the league, writes marks into every mark
// area as the team and report dialogs do, and gives it back.
void open_check_and_mark(const char* step) {
    SCOPED_TRACE(step);
    char** list = BuildMemberPickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(entries(list), truth(league.members));
    for (char** p = list; *p; ++p) {
        (*p)[0] = '9';
        (*p)[1] = static_cast<char>(0xFB);
        (*p)[2] = static_cast<char>(0xB3);
    }
    FreePickList(list);
}

// Each case is a league and then the changes made to it, the list opened
// after each: whatever way the list of players changed, the next opening
// shows the names as they are now and no mark of the dialog before.
TEST_F(PickLists, AKeptListShowsTheLeagueAsItIsAtEveryOpening) {
    const std::vector<member_rec> three = {member(3, "Carl", "Jones"), member(1, "Adam", "Smith"),
                                           member(2, "Bob", "Smith")};
    using Change = void (*)(std::vector<member_rec>&);
    struct Case {
        const char* what;
        std::vector<Change> changes;
    };
    const Case cases[] = {
        {"nothing changed", {[](std::vector<member_rec>&) {}}},
        {"renamed in place", {[](std::vector<member_rec>& v) { set_field_text(v[1].last_name, "Smyth"); }}},
        {"first name only, shorter",
         {[](std::vector<member_rec>& v) { set_field_text(v[2].first_name, "Bo"); }}},
        {"a byte past a name's end",
         {[](std::vector<member_rec>& v) { v[0].last_name[13] = 'x'; }}},
        {"added at the head", {[](std::vector<member_rec>& v) { v.insert(v.begin(), member(9, "Al", "Ames")); }}},
        {"deleted in the middle", {[](std::vector<member_rec>& v) { v.erase(v.begin() + 1); }}},
        {"deleted at the tail, then one added in his place",
         {[](std::vector<member_rec>& v) { v.pop_back(); },
          [](std::vector<member_rec>& v) { v.push_back(member(8, "Zed", "Zorn")); }}},
        {"shrunk to one, then grown past where it was",
         {[](std::vector<member_rec>& v) { v.resize(1); },
          [](std::vector<member_rec>& v) {
              for (int i = 0; i < 5; ++i) v.push_back(member(10 + i, "New", "Player" + std::to_string(i)));
          }}},
        {"emptied, then filled again",
         {[](std::vector<member_rec>& v) { v.clear(); },
          [](std::vector<member_rec>& v) { v = {member(4, "Dan", "Dyer"), member(5, "Ed", "Eng")}; }}},
        {"a whole new league of the same size",
         {[](std::vector<member_rec>& v) {
             v = {member(6, "Fay", "Fox"), member(7, "Gil", "Gray"), member(8, "Hal", "Hart")};
         }}},
        {"reordered", {[](std::vector<member_rec>& v) { std::swap(v[0], v[2]); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        league.members = three;
        open_check_and_mark("before");
        for (Change change : c.changes) {
            change(league.members);
            open_check_and_mark("after a change");
        }
    }
}

// A second list of players while the first is out is a list of its own:
// marks in one never show in the other, and the kept one, given back, still
// follows the league.
TEST_F(PickLists, TwoPlayerListsOutAtOnceAreApart) {
    league.members = {member(1, "Adam", "Smith"), member(2, "Bob", "Smith")};
    char** first = BuildMemberPickList();
    char** second = BuildMemberPickList();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    first[0][1] = static_cast<char>(0xFB);
    EXPECT_EQ(entries(second), truth(league.members));
    FreePickList(second);
    FreePickList(first);
    set_field_text(league.members[0].first_name, "Al");
    char** again = BuildMemberPickList();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(entries(again), truth(league.members));
    FreePickList(again);
}

TEST_F(PickLists, AKeptCourseListFollowsItsCourses) {
    league.courses = {course("East Nine"), course("North Nine")};
    FreePickList(BuildCoursePickList());
    set_field_text(league.courses[1].course_name, "South Nine");
    league.courses.push_back(course("West Nine"));
    char** list = BuildCoursePickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(entries(list), (std::vector<std::string>{"East Nine", "South Nine", "West Nine"}));
    FreePickList(list);
    league.courses.erase(league.courses.begin());
    list = BuildCoursePickList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(entries(list), (std::vector<std::string>{"South Nine", "West Nine"}));
    FreePickList(list);
}

}  // namespace

// The order of the player and course lists and sorted insertion into them.
#include "data/lists.h"
#include "ui/league.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/league_fixture.h"

namespace {

using ft::course;
using ft::member;

struct NameCase {
    const char* first_a;
    const char* last_a;
    const char* first_b;
    const char* last_b;
    int expected;   // sign of the comparison of a with b
};

int sign(int v) { return (v > 0) - (v < 0); }

TEST(ListOrder, PlayersByLastThenFirstNameCaseBlind) {
    const NameCase cases[] = {
        {"Adam", "Smith", "Adam", "SMITH", 0},       // letter case does not count
        {"ADAM", "smith", "adam", "Smith", 0},
        {"Adam", "Smith", "Bob", "Smith", -1},       // same last name: first name decides
        {"Bob", "Smith", "Adam", "Smith", 1},
        {"Zed", "Van Dyke", "Al", "Vance", -1},      // a space sorts before a letter
        {"Al", "Mc Donald", "Al", "McDonald", -1},
        {"", "Smith", "A", "Smith", -1},             // an empty first name comes first
        {"Zed", "Jones", "Adam", "Smith", -1},       // the last name decides first
        {"Al", "Smit", "Al", "Smith", -1},           // a shorter text that starts the other
        {"Al", "smith", "Al", "Smyth", -1},
    };
    for (const NameCase& c : cases) {
        const member_rec a = member(1, c.first_a, c.last_a);
        const member_rec b = member(2, c.first_b, c.last_b);
        EXPECT_EQ(sign(CompareMemberNames(a, b)), c.expected)
            << c.last_a << ", " << c.first_a << " against " << c.last_b << ", " << c.first_b;
        EXPECT_EQ(sign(CompareMemberNames(b, a)), -c.expected);
    }
}

// An accented letter sorts with its plain letter (raw bytes would put every
// one of them after z); names the same but for an accent are two names, the
// plain one first; case is blind for accented letters too. Apostrophes and
// hyphens stay the bytes they are.
TEST(ListOrder, AccentedLettersSortWithTheirPlainLetters) {
    const NameCase cases[] = {
        {"Karl", "M\x81ller", "Al", "Murphy", -1},        // Mu-ller before Mu-rphy
        {"Karl", "M\x81ller", "Al", "Mueller", 1},        // ...and after Mue-
        {"Karl", "M\x81ller", "Karl", "Muller", 1},       // the accent only breaks the tie
        {"Karl", "M\x81ller", "KARL", "M\x9ALLER", 0},   // U-umlaut is u-umlaut in capitals
        {"Jos\x82", "Pe\xA4" "a", "Ed", "Perez", -1},    // n-tilde before r
        {"Jos\x82", "Pe\xA4" "a", "Jose", "Pena", 1},
        {"Ed", "\x90tienne", "Al", "Evans", -1},          // E-acute among the E names
        {"Al", "O'Brien", "Al", "Obrien", -1},             // an apostrophe before any letter
        {"Al", "Smith-Jones", "Al", "Smithers", -1},       // so is a hyphen
    };
    for (const NameCase& c : cases) {
        const member_rec a = member(1, c.first_a, c.last_a);
        const member_rec b = member(2, c.first_b, c.last_b);
        EXPECT_EQ(sign(CompareMemberNames(a, b)), c.expected)
            << c.last_a << ", " << c.first_a << " against " << c.last_b << ", " << c.first_b;
        EXPECT_EQ(sign(CompareMemberNames(b, a)), -c.expected);
    }
    // Only names equal but for case are duplicates.
    std::vector<member_rec> list = {member(1, "Karl", "M\x81ller")};
    EXPECT_FALSE(InsertMemberSorted(list, member(2, "KARL", "M\x9ALLER")));
    EXPECT_TRUE(InsertMemberSorted(list, member(3, "Karl", "Muller")));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].clocknum, 3);
}

TEST(ListOrder, CoursesByNameCaseBlind) {
    EXPECT_EQ(CompareCourseNames(course("North Nine"), course("NORTH NINE")), 0);
    EXPECT_LT(CompareCourseNames(course("North Nine"), course("NorthNine")), 0);
    EXPECT_LT(CompareCourseNames(course("East"), course("west")), 0);
}

std::vector<member_rec> smiths() {
    return {member(1, "Carl", "Jones"), member(2, "Adam", "Smith"), member(3, "Bob", "Smith")};
}

TEST(SortedInsertion, PlaceIsInFrontOfTheFirstGreaterRecord) {
    const auto list = smiths();
    struct {
        member_rec rec;
        bool duplicate;
        std::size_t index;
    } cases[] = {
        {member(9, "Al", "Abbot"), false, 0},        // smaller than the head
        {member(9, "Zed", "Zimmer"), false, 3},      // greater than every record: the end
        {member(9, "Aaron", "Smith"), false, 1},     // between Jones and Smith, Adam
        {member(9, "Al", "Smith"), false, 2},        // between Smith, Adam and Smith, Bob
        {member(9, "Bz", "Smith"), false, 3},
        {member(9, "ADAM", "SMITH"), true, 1},       // equal without regard to case
        {member(9, "carl", "jones"), true, 0},
    };
    for (const auto& c : cases) {
        const InsertPlace place = FindMemberPlace(list, c.rec);
        EXPECT_EQ(place.duplicate, c.duplicate) << ft::describe(c.rec);
        EXPECT_EQ(place.index, c.index) << ft::describe(c.rec);
    }
    EXPECT_EQ(FindMemberPlace({}, member(1, "A", "B")).index, 0u);
}

TEST(SortedInsertion, WalksFromTheHeadEvenInAnUnsortedList) {
    // A hand-edited file can load out of order; the walk stops at the first
    // record the new one sorts before, as the list walk always did.
    const std::vector<member_rec> list = {member(1, "A", "Young"), member(2, "A", "Adams")};
    EXPECT_EQ(FindMemberPlace(list, member(3, "A", "Brown")).index, 0u);
    EXPECT_EQ(FindMemberPlace(list, member(3, "A", "Zorn")).index, 2u);
}

// The walk passes records by their last name's first letter; its answer is
// still the plain walk's for every name against every list, sorted or not:
// empty names, accented and lower-case first letters, a name that is the
// start of another, bytes past the letters.
TEST(SortedInsertion, IsThePlainWalksAnswerForEveryNameAndOrder) {
    const std::vector<member_rec> names = {
        member(1, "A", ""),          member(2, "", "Ames"),      member(3, "Al", "ames"),
        member(4, "Bo", "\x8E" "rn"), member(5, "Cy", "Arn"),     member(6, "Di", "\xA0" "be"),
        member(7, "Ed", "Ab"),       member(8, "Fay", "Abbot"),  member(9, "Gus", "Zed"),
        member(10, "Hal", "~x"),     member(11, "Ivy", "\xE1" "a"), member(12, "Jo", "b"),
    };
    const auto plain = [](const std::vector<member_rec>& list, const member_rec& rec) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int c = CompareMemberNames(rec, list[i]);
            if (c <= 0) return InsertPlace{c == 0, i};
        }
        return InsertPlace{false, list.size()};
    };
    std::vector<member_rec> sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const member_rec& a, const member_rec& b) { return CompareMemberNames(a, b) < 0; });
    std::vector<member_rec> reversed(sorted.rbegin(), sorted.rend());
    for (const std::vector<member_rec>* list : {&names, static_cast<const std::vector<member_rec>*>(&sorted), static_cast<const std::vector<member_rec>*>(&reversed)}) {
        for (const member_rec& rec : names) {
            member_rec other = rec;
            other.first_name[0] = 'Q';   // the same last name, another first name
            for (const member_rec& r : {rec, other}) {
                const InsertPlace want = plain(*list, r);
                const InsertPlace got = FindMemberPlace(*list, r);
                EXPECT_EQ(got.index, want.index) << ft::describe(r);
                EXPECT_EQ(got.duplicate, want.duplicate) << ft::describe(r);
            }
        }
    }
}

class LeagueLists : public ::testing::Test {
protected:
    void SetUp() override { tmp.activate(); }
    ft::TempLeague tmp{{}, {}, ft::LeagueOptions{false, {}}};
};

TEST_F(LeagueLists, InsertionKeepsTheOrderAndCountsEveryRecord) {
    std::size_t where = 99;
    ASSERT_TRUE(InsertMemberSorted(league.members, member(1, "Bob", "Smith"), &where));
    EXPECT_EQ(where, 0u);
    ASSERT_TRUE(InsertMemberSorted(league.members, member(2, "Zed", "Zimmer"), &where));   // tail
    EXPECT_EQ(where, 1u);
    ASSERT_TRUE(InsertMemberSorted(league.members, member(3, "Al", "Abbot"), &where));     // new head
    EXPECT_EQ(where, 0u);
    ASSERT_TRUE(InsertMemberSorted(league.members, member(4, "Adam", "Smith"), &where));
    EXPECT_EQ(where, 1u);
    ASSERT_EQ(league.nummembers(), 4);
    const char* order[] = {"Abbot", "Smith", "Smith", "Zimmer"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(league.members[static_cast<std::size_t>(i)].last_name, order[i]);
    EXPECT_STREQ(league.members[1].first_name, "Adam");
    EXPECT_EQ(FindMemberByClock(league.members, 2), 3);
    EXPECT_EQ(FindMemberByClock(league.members, 42), -1);
}

TEST_F(LeagueLists, CoursesInsertByName) {
    ASSERT_TRUE(InsertCourseSorted(league.courses, course("West Nine")));
    ASSERT_TRUE(InsertCourseSorted(league.courses, course("East Nine")));
    ASSERT_TRUE(InsertCourseSorted(league.courses, course("North Nine")));
    EXPECT_EQ(league.numcourses(), 3);
    EXPECT_STREQ(league.courses[0].course_name, "East Nine");
    EXPECT_STREQ(league.courses[1].course_name, "North Nine");
    EXPECT_FALSE(InsertCourseSorted(league.courses, course("north nine")));
    EXPECT_EQ(league.numcourses(), 3);
    EXPECT_TRUE(FindCoursePlace(league.courses, course("NORTH NINE")).duplicate);
}

TEST(RoomForOneMore, GrowsTheListAFewTimesNotEveryTime) {
    std::vector<member_rec> list;
    int moves = 0;
    const member_rec* before = nullptr;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(RoomForOneMore(list));
        const std::size_t room = list.capacity();
        list.push_back(member(i + 1, "Al", "Ames"));
        EXPECT_EQ(list.capacity(), room) << "the add itself must not grow the list";
        if (list.data() != before) ++moves;
        before = list.data();
    }
    EXPECT_LT(moves, 30);
}

}  // namespace

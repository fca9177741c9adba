#include "data/rotation/group_sizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using rotation::group_sizes;

struct SizeCase {
    int players, size;
    std::vector<int> sizes;
};

class GroupSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GroupSizes, FollowTheRule) {
    EXPECT_EQ(group_sizes(GetParam().players, GetParam().size), GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GroupSizes,
    ::testing::Values(SizeCase{11, 4, {4, 4, 3}},     // one short group
                      SizeCase{9, 4, {3, 3, 3}},      // three short rather than one long
                      SizeCase{12, 4, {4, 4, 4}},
                      SizeCase{3, 4, {3}},
                      SizeCase{5, 4, {5}},            // 3 + 2 would need a pair
                      SizeCase{11, 5, {6, 5}},        // 4 + 4 + 3 would need a threesome
                      SizeCase{16, 5, {4, 4, 4, 4}},
                      SizeCase{17, 5, {5, 4, 4, 4}},
                      SizeCase{3, 5, {3}},            // neither rule fits: as equal as it goes
                      SizeCase{7, 5, {4, 3}},
                      SizeCase{0, 4, {}},
                      SizeCase{2, 4, {2}}));

// Everybody plays: the sizes add up to the headcount, each is one off the
// requested size at most, and the larger groups come first. 3 and 7 players
// in 5s have no such sizes and are the table's.
TEST(GroupSizes, EveryHeadcountFrom3To60PlaysInGroupsOneOffAtMost) {
    for (int size : {4, 5})
        for (int players = 3; players <= 60; ++players) {
            SCOPED_TRACE(std::to_string(players) + " in " + std::to_string(size) + "s");
            const std::vector<int> sizes = group_sizes(players, size);
            EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), players);
            EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
            if (size == 5 && (players == 3 || players == 7)) continue;
            for (int s : sizes) EXPECT_TRUE(s >= size - 1 && s <= size + 1) << s;
            // A group bigger than asked only when short groups cannot do.
            const bool long_group = sizes.front() == size + 1;
            const int rounded_up = (players + size - 1) / size;
            EXPECT_EQ(long_group, rounded_up * size - players > rounded_up);
        }
}

}  // namespace

// Players found by clock number through the index, as a walk of the list finds them.
#include "data/clock_index.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

member_rec with_clock(std::int32_t clock, std::int16_t points = 0) {
    member_rec m;
    m.clocknum = clock;
    m.points = points;
    return m;
}

TEST(ClockIndex, FindsEveryPlayerAndTheFirstOfATwiceUsedNumber) {
    // Out of order, a number used twice (a damaged list), zero and negatives.
    const std::vector<member_rec> list = {with_clock(500), with_clock(-7), with_clock(42, 1), with_clock(0),
                                          with_clock(42, 2), with_clock(INT32_MAX), with_clock(INT32_MIN)};
    const ClockIndex index(list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int first = list[i].clocknum == 42 ? 2 : static_cast<int>(i);
        EXPECT_EQ(index.position(list[i].clocknum), first) << list[i].clocknum;
        EXPECT_EQ(index.find(list[i].clocknum), &list[static_cast<std::size_t>(first)]);
    }
    EXPECT_EQ(index.find(42)->points, 1);
    for (std::int32_t missing : {1, 41, 43, -8, 499, INT32_MAX - 1}) {
        EXPECT_EQ(index.position(missing), -1) << missing;
        EXPECT_EQ(index.find(missing), nullptr) << missing;
    }
}

TEST(ClockIndex, AnEmptyListFindsNoOne) {
    const std::vector<member_rec> none;
    const ClockIndex index(none);
    EXPECT_EQ(index.find(0), nullptr);
    EXPECT_EQ(index.position(INT32_MIN), -1);
}

}  // namespace

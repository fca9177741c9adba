// The rounding of a player's running average: the total of his cards so far is
// formed wide, kept in single precision, and only then divided by the new
// count. The other rules of the record update are tested with the points rule.
#include <gtest/gtest.h>

#include "data/points.h"

namespace {

TEST(RecordUpdate, TheTotalIsRoundedToSinglePrecisionBeforeTheDivision) {
    // An average of a third over five cards, then a card of +3. Dividing the
    // wide total at once would give 0x1.8e38e4p-1, working in single precision
    // throughout 0x1.8e38e6p-1: both differ from the stored rounding.
    member_rec m;
    m.avg = 1.0f / 3.0f;
    m.num_of_entrys = 5;
    UpdateMemberRecord(m, 39, 36, 0, false);
    EXPECT_EQ(m.avg, 0x1.8e38e2p-1f);
    EXPECT_EQ(m.num_of_entrys, 6);
}

}  // namespace

#include <gtest/gtest.h>

#include "core/ExtremeValue.h"

namespace
{
TEST(CGExtremeValue, FirstOfEqualCandidatesWins)
{
    CGMinValue<int, char> lowest;
    EXPECT_FALSE(lowest.bIsSet());
    lowest.vConsider(5, 'a');
    lowest.vConsider(3, 'b');
    lowest.vConsider(3, 'c');
    EXPECT_TRUE(lowest.bIsSet());
    EXPECT_EQ(lowest.GetItem(), 'b');
    EXPECT_EQ(lowest.GetValue(), 3);

    CGMaxValue<double, int> highest;
    highest.vConsider(-1.0, 1);
    highest.vConsider(2.0, 2);
    highest.vConsider(2.0, 3);
    highest.vConsider(1.0, 4);
    EXPECT_EQ(highest.GetItem(), 2);
}

TEST(CGExtremeValue, RealTrackersIgnoreCandidatesWithinTheirTolerance)
{
    struct Case { double first, second; int nWinner; } cases[] = {
        {10.0, 10.05, 1}, {10.0, 10.1, 1}, {10.0, 10.2, 2}, {10.0, 9.0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.second);
        CGMaxReal<double, int> highest(0.1);
        highest.vConsider(c.first, 1);
        highest.vConsider(c.second, 2);
        EXPECT_EQ(highest.GetItem(), c.nWinner);
    }
    CGMinReal<double, int> lowest(0.01);
    lowest.vConsider(1.0, 1);
    lowest.vConsider(0.995, 2);
    EXPECT_EQ(lowest.GetItem(), 1);
    lowest.vConsider(0.98, 3);
    EXPECT_EQ(lowest.GetItem(), 3);
}

TEST(CGExtremeValue, ResetTakesTheNextCandidateWhateverItsValue)
{
    CGMinValue<double, int> lowest;
    lowest.vConsider(1.0, 1);
    lowest.vReset();
    EXPECT_FALSE(lowest.bIsSet());
    lowest.vConsider(100.0, 2);
    EXPECT_EQ(lowest.GetItem(), 2);
    lowest.vConsider(200.0, 3);
    EXPECT_EQ(lowest.GetItem(), 2);
}
} // namespace

// The members placed around a return-span truss: where rows along a line
// and jack rafters stand.
#include <gtest/gtest.h>

#include "trussedit/RReturnSpan.h"

#include <vector>

namespace
{

TEST(ReturnSpan, StationsSpreadFromTheMiddle)
{
    struct Case
    {
        double dFrom, dTo, dSpacing;
        std::vector<double> aExpected;
    };
    const Case aCases[] = {
        {0, 2400, 600, {1200, 600, 1800}},      // n = 4, even: one on the middle
        {0, 1800, 600, {600, 1200}},            // n = 3, odd: the ends stay free
        {0, 2500, 600, {950, 350, 1550, 2150}}, // n = 5
        {0, 2400, 0, {}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(FillStations(c.dFrom, c.dTo, c.dSpacing), c.aExpected) << c.dTo << " at " << c.dSpacing;
}

TEST(ReturnSpan, JackRaftersKeepHalfARafterFromTheLine)
{
    EXPECT_EQ(RafterDistances(1000, 600, 50), (std::vector<double>{500}));
    EXPECT_EQ(RafterDistances(2000, 600, 50), (std::vector<double>{1800, 1200, 600}));
    EXPECT_TRUE(RafterDistances(600, 600, 50).empty()) << "no room beyond one spacing";
    // A remainder below half a rafter moves the first one spacing in.
    EXPECT_EQ(RafterDistances(1810, 600, 50), (std::vector<double>{1200, 600}));
}

} // namespace

// The preview fit: a plan rectangle fitted centre on centre into a
// client rectangle at the smaller scale, y turned downwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "core/GRect.h"
#include "dialogs/ViewFit.h"

TEST(ViewFit, FitsAtTheSmallerScaleWithTheCentresTogether)
{
    struct Case
    {
        const char* pszName;
        CGRect rcWorld;
        RECT rcClient;
        double dScale;
        int nOffsetX, nOffsetY;
    } aCases[] = {
        {"wide world in a square: width decides", CGRect(-2000, 500, 2000, -500), {0, 0, 200, 200}, 0.05, 100, 100},
        {"tall world in a wide client: height decides", CGRect(0, 4000, 1000, 0), {0, 0, 300, 100}, 0.025, 138, 100},
        {"the default plan extent", CGRect(-20000, 20000, 20000, -20000), {0, 0, 120, 80}, 0.002, 60, 40},
        {"offset client", CGRect(0, 100, 100, 0), {10, 20, 110, 120}, 1.0, 10, 120},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGViewFit map;
        EXPECT_TRUE(map.bFitRect(c.rcWorld, c.rcClient));
        EXPECT_DOUBLE_EQ(map.m_dScale, c.dScale);
        EXPECT_EQ(map.m_nOffsetX, c.nOffsetX);
        EXPECT_EQ(map.m_nOffsetY, c.nOffsetY);
        // The world centre lands on the client centre.
        const CPoint pt = map.GetDevicePoint(c.rcWorld.GetCentre());
        EXPECT_NEAR(pt.x, (c.rcClient.left + c.rcClient.right) / 2, 1);
        EXPECT_NEAR(pt.y, (c.rcClient.top + c.rcClient.bottom) / 2, 1);
    }
}

TEST(ViewFit, MapsUpIntoTheClientAndCutsProductsToIntegers)
{
    CGViewFit map;
    map.m_dScale = 0.5;
    map.m_nOffsetX = 10;
    map.m_nOffsetY = 100;
    const CPoint pt = map.GetDevicePoint(CGPoint(7, 9));
    EXPECT_EQ(pt.x, 13);     // int(3.5) + 10
    EXPECT_EQ(pt.y, 96);     // 100 - int(4.5)
    const CPoint ptNeg = map.GetDevicePoint(CGPoint(-7, -9));
    EXPECT_EQ(ptNeg.x, 7);   // int(-3.5) is -3
    EXPECT_EQ(ptNeg.y, 104);
}

// A damaged file's world of huge, infinite or undefined coordinates maps to
// the edge of the device instead of overflowing an int.
TEST(ViewFit, HugeAndUndefinedCoordinatesLandAtTheEdge)
{
    const double dInf = std::numeric_limits<double>::infinity();
    CGViewFit map;
    ASSERT_TRUE(map.bFitRect(CGRect(0, 100, 100, 0), RECT{0, 0, 50, 50}));
    const struct
    {
        double x, y;
        int nSignX, nSignY; // 0: near the client
    } aCases[] = {
        {dInf, -dInf, 1, 1}, {-dInf, dInf, -1, -1}, {1e308, 1e300, 1, -1}, {std::nan(""), std::nan(""), 0, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const CPoint pt = map.GetDevicePoint(CGPoint(c.x, c.y));
        for (const auto& [nValue, nSign] : {std::pair{pt.x, c.nSignX}, std::pair{pt.y, c.nSignY}})
        {
            if (nSign == 0)
                EXPECT_LT(std::abs(nValue), 100);
            else
                EXPECT_GT(nValue * double(nSign), 9.0e8);
        }
    }
    // A world centred at infinity fits to offsets that still leave room.
    CGViewFit far;
    if (far.bFitRect(CGRect(1e300, 1e300 + 1e290, 1e300 + 1e290, 1e300), RECT{0, 0, 50, 50}))
    {
        EXPECT_LT(std::abs(double(far.m_nOffsetX)), 1.1e9);
        EXPECT_LT(std::abs(double(far.m_nOffsetY)), 1.1e9);
        far.GetDevicePoint(CGPoint(-dInf, dInf));
    }
}

TEST(ViewFit, AFlatWorldKeepsThePreviousMapping)
{
    CGViewFit map;
    ASSERT_TRUE(map.bFitRect(CGRect(0, 100, 100, 0), RECT{0, 0, 50, 50}));
    for (const CGRect& rc : {CGRect(5, 100, 5, 0), CGRect(0, 7, 100, 7)})
    {
        EXPECT_FALSE(map.bFitRect(rc, RECT{0, 0, 300, 300}));
        EXPECT_DOUBLE_EQ(map.m_dScale, 0.5);
        EXPECT_EQ(map.m_nOffsetX, 0);
        EXPECT_EQ(map.m_nOffsetY, 50);
    }
    // Nothing fitted yet: scale 1, no offset.
    CGViewFit fresh;
    EXPECT_EQ(fresh.m_dScale, 1.0);
    EXPECT_EQ(fresh.m_nOffsetX, 0);
}

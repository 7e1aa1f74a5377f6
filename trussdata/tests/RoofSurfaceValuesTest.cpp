// Values a member takes from its neighbours and the roof surfaces: the
// ridge distance, stretch clearance and cross members.
#include <gtest/gtest.h>

#include "designlink/TrussGeometryQueries.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "trussdata/RRoofSurfaceValues.h"

namespace kv_roofsurfacevaluestest
{

// Both ends of the base get one height, so the base line is level. The slope is in degrees.
void vSetBase(CRRoofSurface& surface, const CGPoint& p1, const CGPoint& p2, double dHeight, double dSlope)
{
    surface.m_Base1Pnt = p1;
    surface.m_Base2Pnt = p2;
    surface.m_nBase2 = 1;
    surface.m_dHeightBase1 = dHeight;
    surface.m_dHeightBase2 = dHeight;
    surface.m_dPlaneAngle = dSlope;
}

TEST(RoofSurfaceValues, RidgeDistance)
{
    // The planes rise towards each other, so they meet at (6000 * tan s2 + h2 - h1) / (tan s1 +
    // tan s2) from the first base. Slopes of 45 with the second base 1000 higher give (6000 +
    // 1000) / 2 = 3500. Two flat surfaces would make the divisor zero, and 0 is expected.
    struct Case
    {
        const char* pszName;
        double dSlope1, dSlope2, dHeight1, dHeight2, dExpected;
    } aCases[] = {
        {"equal slopes and heights", 30, 30, 2400, 2400, 3000},
        {"steeper second surface", 30, 60, 2400, 2400, 6000 * std::tan(M_PI / 3) / (std::tan(M_PI / 6) + std::tan(M_PI / 3))},
        {"second base higher", 45, 45, 2400, 3400, 3500},
        {"flat surfaces never meet", 0, 0, 2400, 2400, 0},
    };
    for (const Case& c : aCases)
    {
        CRRoofSurface s1, s2;
        // Bases 6000 apart, both along y.
        vSetBase(s1, CGPoint(0, 0), CGPoint(0, 5000), c.dHeight1, c.dSlope1);
        vSetBase(s2, CGPoint(6000, 5000), CGPoint(6000, 0), c.dHeight2, c.dSlope2);
        // The line asked about starts at x = -100, yet equal slopes give 3000 and not 3100: the
        // distance counts from the first base.
        EXPECT_NEAR(dGetRidgeDistance(&s1, &s2, CGPoint(-100, 2000), CGPoint(7000, 2000)), c.dExpected, 1e-6)
            << c.pszName;
    }
}

TEST(RoofSurfaceValues, StretchClearance)
{
    auto Pairs = [](std::initializer_list<CGPoint> a) {
        CGPointArray r;
        for (const CGPoint& p : a)
            r.Add(p);
        return r;
    };
    // Points count in twos. A pair in A is level even with 0.5 between its ends, while the pair in
    // B may slope: 2800 - 2400 = 400. Of several level pairs in A the highest counts, 2900 - 2400
    // = 500. Without a pair in B the level itself comes back, without a level pair in A it is 0.
    struct Case
    {
        const char* pszName;
        CGPointArray a, b;
        double dExpected;
    } aCases[] = {
        {"level pair over a pair", Pairs({{0, 0, 2800}, {500, 0, 2800.5}}), Pairs({{0, 0, 2400}, {500, 0, 2600}}), 400},
        {"highest level pair", Pairs({{0, 0, 2500}, {1, 0, 2500}, {2, 0, 2900}, {3, 0, 2900}}),
         Pairs({{0, 0, 2400}, {1, 0, 2400}}), 500},
        {"no pair in B", Pairs({{0, 0, 2800}, {500, 0, 2800}}), Pairs({}), 2800},
        {"no pair in A", Pairs({}), Pairs({{0, 0, 2400}, {1, 0, 2400}}), 0},
        {"no level pair in A", Pairs({{0, 0, 2800}, {500, 0, 3000}}), Pairs({{0, 0, 2400}, {1, 0, 2400}}), 0},
    };
    for (const Case& c : aCases)
        EXPECT_DOUBLE_EQ(dGetStretchClearance(c.a, c.b), c.dExpected) << c.pszName;
    // An empty list is refused although its count is even.
    EXPECT_TRUE(bIsEvenSupportList(Pairs({{0, 0}, {1, 0}})));
    EXPECT_FALSE(bIsEvenSupportList(Pairs({{0, 0}, {1, 0}, {2, 0}})));
    EXPECT_FALSE(bIsEvenSupportList(Pairs({})));
}

TEST(RoofSurfaceValues, CrossMembers)
{
    // Being 0.01 degrees off square is already too much. The level decides only when the test for
    // it is asked for.
    struct Case
    {
        const char* pszName;
        double dAngle, dDistance, dOtherLevel;
        bool bLevelTest, bResult;
    } aCases[] = {
        {"square and close", 90, 100, 2000, true, true},
        {"square the other way", 270, 100, 2000, true, true},
        {"89.99 degrees", 89.99, 100, 2000, false, false},
        {"too far off", 90, 500, 2000, false, false},
        {"above the member", 90, 100, 2600, true, false},
        {"above, not tested", 90, 100, 2600, false, true},
    };
    for (const Case& c : aCases)
    {
        CRTruss member, other;
        member.m_Pnt[0] = CGPoint(0, 0);
        member.m_Pnt[1] = CGPoint(4000, 0);
        member.m_dEndHeight[0] = member.m_dEndHeight[1] = 2400;
        if (member.m_Dimensions.bHasItem(0))
            member.m_Dimensions.vSetDim(0, 200);
        else
            member.m_Dimensions.vAddEntry(0, 4, 200, "C24", 0, 0, "");
        // The other member's middle lies c.dDistance off the member's line.
        const double a = c.dAngle * M_PI / 180.0;
        // The other member reaches 300 to each side of this point. At 90 degrees and 100 off it
        // runs from y = -200 to 400 and crosses the member's line; at 500 off it runs from 200 to
        // 800 and stays clear of it.
        const CGPoint m(2000, c.dDistance);
        other.m_Pnt[0] = m - CGPoint(std::cos(a), std::sin(a)) * 300.0;
        other.m_Pnt[1] = m + CGPoint(std::cos(a), std::sin(a)) * 300.0;
        other.m_dEndHeight[0] = other.m_dEndHeight[1] = c.dOtherLevel;
        EXPECT_EQ(member.bIsCrossMemberAt(&other, c.bLevelTest), c.bResult) << c.pszName;
    }
}

} // namespace kv_roofsurfacevaluestest

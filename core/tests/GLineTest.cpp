#include <gtest/gtest.h>

#include "core/GPoint.h"

namespace
{
TEST(CGLine, DirectionAngleIsNormalisedAndZeroForTinyLines)
{
    struct Case { const char* name; CGLine ln; double dAngle; } cases[] = {
        {"down", {{0, 0}, {0, -1}}, 270},
        {"left", {{5, 5}, {-5, 5}}, 180},
        {"shorter than 0.0001 in x and y", {{0, 0}, {0.00005, 0.00005}}, 0},
        {"long enough in y only", {{0, 0}, {0.00005, 0.0002}}, 0},  // replaced below
    };
    cases[3].dAngle = std::atan2(0.0002, 0.00005) * 180.0 / M_PI;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.ln.dGetAngle(), c.dAngle, 1e-9);
    }
    EXPECT_NEAR(CGLine({0, 0}, {1, 0}).dGetAngleTo(CGLine({0, 0}, {0, -1})), 270, 1e-9);
}

TEST(CGLine, SlopeIsNinetyForShortPlanLengthWhateverTheSign)
{
    EXPECT_EQ(CGLine({0, 0, 0}, {0.05, 0, 10}).dGetSlope(), 90.0);
    EXPECT_EQ(CGLine({0, 0, 10}, {0.05, 0, 0}).dGetSlope(), 90.0);
    EXPECT_NEAR(CGLine({0, 0, 10}, {10, 0, 0}).dGetSlope(), -45, 1e-12);
}

TEST(CGLine, ParallelWithinFiveThousandthsOfADegree)
{
    const CGLine ln({0, 0}, {10, 0});
    EXPECT_TRUE(ln.bIsParallel(ln.GetReversed()));
    CGLine a({0, 0}, {1000 * std::cos(0.001 * M_PI / 180), 1000 * std::sin(0.001 * M_PI / 180)});
    CGLine b({0, 0}, {1000 * std::cos(-0.002 * M_PI / 180), 1000 * std::sin(-0.002 * M_PI / 180)});
    EXPECT_TRUE(a.bIsParallel(b));  // 0.001 and 359.998 degrees
    CGLine c({0, 0}, {1000 * std::cos(0.006 * M_PI / 180), 1000 * std::sin(0.006 * M_PI / 180)});
    EXPECT_FALSE(ln.bIsParallel(c));
}

TEST(CGLine, LeftTestAndNormalAngle)
{
    const CGLine ln({0, 0}, {10, 0});
    EXPECT_TRUE(ln.bIsLeft({5, 1}));
    EXPECT_FALSE(ln.bIsLeft({5, -1}));
    EXPECT_FALSE(ln.bIsLeft({5, 0}));  // on the line is not left
    const CGLine up({0, 0}, {0, 10});
    EXPECT_FALSE(up.bIsLeft({0, 5}));
    EXPECT_TRUE(up.bIsLeft({-1, 5}));
    EXPECT_DOUBLE_EQ(ln.dGetNormalAngle({5, 1}), 90);
    EXPECT_DOUBLE_EQ(ln.dGetNormalAngle({5, -1}), -90);
    const CGLine moved = ln.GetOffsetTowards(2, {3, -7});
    EXPECT_NEAR(moved.m_ptStart.y, -2, 1e-12);
    EXPECT_NEAR(moved.m_ptEnd.x, 10, 1e-12);
}

TEST(CGLine, FootPointsAndDistances)
{
    const CGLine ln({0, 0, 0}, {10, 0, 0});
    // Beyond the end: the foot on the extension, with z = 0.
    CGPoint foot = ln.GetFootPnt({12, 3, 7});
    EXPECT_DOUBLE_EQ(foot.x, 12);
    EXPECT_DOUBLE_EQ(foot.y, 0);
    EXPECT_EQ(foot.z, 0.0);
    foot = ln.GetFootPnt({4, 3, 7});
    EXPECT_EQ(foot.z, 7.0);

    CGPoint out(0, 0, -1);
    EXPECT_FALSE(ln.bGetFootPnt({12, 3, 7}, out));
    EXPECT_EQ(out.z, -1.0);  // z only written for a foot within the segment
    EXPECT_TRUE(ln.bGetFootPnt({4, 3, 7}, out));
    EXPECT_EQ(out.z, 7.0);

    EXPECT_DOUBLE_EQ(ln.dDistToSegment({13, 4}), 5);
    EXPECT_DOUBLE_EQ(ln.dDistToLine({13, 4}), 4);
    EXPECT_DOUBLE_EQ(ln.dGetStation({-3, 4}), -3);
}

TEST(CGLine, SignedDistanceByMode)
{
    const CGLine ln({0, 0}, {10, 0});
    struct Case { CGPoint p; int nMode; double d; } cases[] = {
        {{5, 3}, 1, 3}, {{5, 3}, 2, -3}, {{5, 3}, 0, 3}, {{5, 3}, 7, -3},
        {{5, -3}, 1, -3}, {{5, -3}, 2, 3}, {{5, -3}, 0, 3},
        {{5, 0.0004}, 0, 0}, {{5, 0.0004}, 1, 0}, {{5, -0.0004}, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p.y << " mode " << c.nMode);
        EXPECT_NEAR(ln.dSignedDist(c.p, c.nMode), c.d, 1e-12);
    }
}

TEST(CGLine, HeightAlongTheLine)
{
    const CGLine ln({0, 0, 100}, {10, 0, 200});
    EXPECT_DOUBLE_EQ(ln.dGetZAt({5, 7}), 150);
    EXPECT_DOUBLE_EQ(ln.dGetZAt({20, 0}), 300);  // beyond the end the line goes on
    EXPECT_DOUBLE_EQ(CGLine({0, 0, 100}, {0.005, 0, 200}).dGetZAt({0, 0}), 150);
}

TEST(CGLine, NearerEndPrefersTheStartOnTies)
{
    const CGLine ln({0, 0, 1}, {10, 0, 2});
    EXPECT_EQ(ln.GetNearerEnd({5, 3}).z, 1.0);
    EXPECT_EQ(ln.GetNearerEnd({6, 3}).z, 2.0);
}

TEST(CGLine, ExtendMoveAndPointAtDistance)
{
    const CGLine ln({0, 0, 1}, {10, 0, 2});
    const CGLine ext = ln.GetExtended(2);
    EXPECT_NEAR(ext.m_ptStart.x, -2, 1e-12);
    EXPECT_NEAR(ext.m_ptEnd.x, 12, 1e-12);
    EXPECT_EQ(ext.m_ptStart.z, 1.0);
    EXPECT_EQ(ext.m_ptEnd.z, 2.0);
    const CGLine extEnd = ln.GetExtendedAtEnd(2);
    EXPECT_EQ(extEnd.m_ptStart.x, 0.0);
    EXPECT_NEAR(extEnd.m_ptEnd.x, 12, 1e-12);
    const CGLine moved = ln.GetMovedPolar(3, 90);
    EXPECT_NEAR(moved.m_ptStart.y, 3, 1e-12);
    EXPECT_NEAR(moved.m_ptEnd.y, 3, 1e-12);
    EXPECT_EQ(moved.m_ptEnd.z, 2.0);
    const CGLine flat({0, 0, 0}, {3, 0, 4});
    EXPECT_DOUBLE_EQ(flat.GetPntAtDist(2.5).z, 2);
    EXPECT_EQ(ln.GetEnd(TRUE).x, 0.0);
    EXPECT_EQ(ln.GetEnd(FALSE).x, 10.0);
}

TEST(CGLine, IdentityAndEnds)
{
    const CGLine ln({0, 0}, {10, 0});
    EXPECT_TRUE(ln.bIdentical(CGLine({0.4, 0.4}, {10.4, -0.4})));
    EXPECT_FALSE(ln.bIdentical(ln.GetReversed()));
    EXPECT_TRUE(ln.bHasEndAt({10.3, 0.3, 50}));
    EXPECT_FALSE(ln.bHasEndAt({5, 0}));
    EXPECT_TRUE(ln.bEndsNear(CGLine({1, 0}, {10, 1}), 1));
    EXPECT_FALSE(ln.bEndsNear(CGLine({1, 0}, {10, 1.01}), 1));
    EXPECT_TRUE(ln.bContains({5, 0.049}));
    EXPECT_FALSE(ln.bContains({5, 0.05}));
}

TEST(CGLine, IntersectionsAndRayCuts)
{
    const CGLine ln({0, 0}, {10, 0});
    CGPoint out;
    EXPECT_TRUE(ln.bIntersect(CGLine({5, -5}, {5, 5}), out));
    EXPECT_NEAR(out.x, 5, 1e-9);
    EXPECT_FALSE(ln.bIntersect(CGLine({15, -5}, {15, 5}), out));

    // A ray cut away from the segment is returned, but is not on it.
    CGPoint cut = ln.GetRayCut({20, 5}, 270);
    EXPECT_NEAR(cut.x, 20, 1e-9);
    EXPECT_NEAR(cut.y, 0, 1e-9);
    EXPECT_FALSE(ln.bIntersectRay({20, 5}, 270, out));
    EXPECT_TRUE(ln.bIntersectRay({3, 5}, 90, out));  // the whole line through the point counts
    // Parallel: the midpoint of the start and the point.
    cut = ln.GetRayCut({4, 6}, 180);
    EXPECT_DOUBLE_EQ(cut.x, 2);
    EXPECT_DOUBLE_EQ(cut.y, 3);
}

TEST(CGLine, OverlapOfCollinearSegments)
{
    const CGLine ln({0, 0}, {10, 0});
    struct Case { const char* name; CGLine other; bool bResult; double x0, x1; } cases[] = {
        {"inside", {{2, 0}, {6, 0}}, true, 2, 6},
        {"inside reversed", {{6, 0}, {2, 0}}, true, 6, 2},
        {"over the start", {{-5, 0}, {4, 0}}, true, 0, 4},
        {"over the end", {{4, 0}, {15, 0}}, true, 4, 10},
        {"end foot only, before", {{15, 0}, {4, 0}}, true, 4, 10},
        {"covering it all", {{-5, 0}, {15, 0}}, true, 0, 10},
        {"disjoint", {{12, 0}, {15, 0}}, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGLine out;
        ASSERT_EQ(ln.bOverlap(c.other, out), c.bResult);
        if (c.bResult)
        {
            EXPECT_NEAR(out.m_ptStart.x, c.x0, 1e-9);
            EXPECT_NEAR(out.m_ptEnd.x, c.x1, 1e-9);
        }
    }
}

TEST(CGDirPnt, RemembersTheSideOfItsReferencePoint)
{
    const CGDirPnt dp({0, 0}, 90, {-1, 5});  // left of a line going up
    EXPECT_EQ(dp.m_nSide, 1);
    EXPECT_TRUE(dp.bSameSide({-3, -2}));
    EXPECT_FALSE(dp.bSameSide({3, -2}));
    EXPECT_FALSE(dp.bSameSide({0, 7}));  // on the line is right, not left
    const CGDirPnt right({0, 0}, 0, {4, -1});
    EXPECT_EQ(right.m_nSide, 0);
    EXPECT_TRUE(right.bSameSide({1, 0}));
}

TEST(CGLineRef, KeepsItsReferencePointOnTheLeft)
{
    int owner = 0;
    const CGLineRef kept({0, 0}, {10, 0}, {5, 5}, &owner);
    EXPECT_EQ(kept.m_line.m_ptStart.x, 0.0);
    EXPECT_EQ(kept.m_pOwner, &owner);
    EXPECT_EQ(kept.m_nFlag, 0);
    const CGLineRef reversed({0, 0}, {10, 0}, {5, -5}, nullptr);
    EXPECT_EQ(reversed.m_line.m_ptStart.x, 10.0);
    EXPECT_TRUE(reversed.m_line.bIsLeft(reversed.m_ptRef));
    const CGLineRef empty;
    EXPECT_EQ(empty.m_pOwner, nullptr);
    EXPECT_EQ(empty.m_line.m_ptEnd.x, 0.0);
}
} // namespace

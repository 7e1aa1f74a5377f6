/*
 * Checks the plane line class on lines along the x axis, where the expected values can be worked
 * out by hand. The cases cover distance, position along the line, intersection and parallel
 * copies. Lines of zero length are included because they have no direction to divide by.
 */
#include <gtest/gtest.h>

#include "platform/brelutils/XGeom2d.h"

namespace
{
TEST(CXLine2d, DistanceAndProjectionParameter)
{
    const CXLine2d ln({0, 0}, {10, 0});
    EXPECT_DOUBLE_EQ(ln.XPerpDist({5, -3}), 3);
    EXPECT_DOUBLE_EQ(ln.XPerpDist({20, 4}), 4);  // the infinite line
    // The parameter is 0 at the first point and 1 at the second, and runs on beyond them: x = -10
    // on a line of length 10 gives -1.
    EXPECT_DOUBLE_EQ(ln.XGetLnRj({5, 7}), 0.5);
    EXPECT_DOUBLE_EQ(ln.XGetLnRj({-10, 7}), -1);
    EXPECT_DOUBLE_EQ(ln.XGetLnRj({10, 1}), 1);
    // With both ends in one point the distance is the one to that point, here 3 and 4 giving 5,
    // and the parameter is 0.
    const CXLine2d dot({1, 1}, {1, 1});
    EXPECT_DOUBLE_EQ(dot.XPerpDist({4, 5}), 5);
    EXPECT_EQ(dot.XGetLnRj({4, 5}), 0.0);
}

TEST(CXLine2d, IntersectionKinds)
{
    const CXLine2d ln({0, 0}, {10, 0});
    struct Case { const char* name; CXLine2d other; int nKind; double x; } cases[] = {
        {"crossing both", {{5, -5}, {5, 5}}, XLINE_ON_BOTH, 5},
        {"touching at an end", {{10, 0}, {10, 5}}, XLINE_ON_BOTH, 10},
        {"on the first only", {{5, 1}, {5, 5}}, XLINE_ON_FIRST, 5},
        {"on the second only", {{15, -5}, {15, 5}}, XLINE_ON_SECOND, 15},
        {"outside both", {{15, 1}, {15, 5}}, XLINE_OUTSIDE, 15},
        {"parallel", {{0, 1}, {10, 1}}, XLINE_PARALLEL, 0},
        {"collinear", {{2, 0}, {4, 0}}, XLINE_PARALLEL, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXPoint2d pt;
        EXPECT_EQ(ln.LineInt(c.other, pt), c.nKind);
        // Parallel and collinear lines have no single crossing point, so pt is not looked at.
        if (c.nKind != XLINE_PARALLEL)
        {
            EXPECT_NEAR(pt.x, c.x, 1e-12);
            EXPECT_NEAR(pt.y, 0, 1e-12);
        }
    }
}
} // namespace

TEST(CXLine2d, ParallelLines)
{
    const CXLine2d line(CXPoint2d(0, 0), CXPoint2d(100, 0));
    CXLine2d par;
    // A negative distance lies to the right of the line's direction, here below the x axis.
    line.MakeParLine(-20.0, par);
    EXPECT_DOUBLE_EQ(par.m_pt1.x, 0.0);
    EXPECT_DOUBLE_EQ(par.m_pt1.y, -20.0);
    EXPECT_DOUBLE_EQ(par.m_pt2.x, 100.0);
    EXPECT_DOUBLE_EQ(par.m_pt2.y, -20.0);
    EXPECT_TRUE(line.AreTheLinesParallel(par));
    EXPECT_FALSE(line.AreTheLinesParallel(CXLine2d(CXPoint2d(0, 0), CXPoint2d(0, 50))));
    CXLine2d same;
    // Without a direction there is no side to move to, so the copy stays in place.
    CXLine2d(CXPoint2d(5, 5), CXPoint2d(5, 5)).MakeParLine(10.0, same);
    EXPECT_DOUBLE_EQ(same.m_pt1.y, 5.0);
}

/*
 * Holds the plane and space geometry helpers to results that can be worked out by hand: circles
 * and arcs, lines and planes, rotations, 4x4 matrices and polygons. Many helpers return a count or
 * a code and write their points into reference arguments, so the return value is checked along
 * with, and often before, the coordinates. Tables of cases run through one loop, with SCOPED_TRACE
 * naming the row that fails. Several rows sit just inside and just outside a tolerance, and
 * changing a limit in the helpers shows up there.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "core/GPointArray.h"
#include "GeomTestPoints.h"
#include "core/GRect.h"
#include "core/PolyGeom.h"

namespace
{
TEST(PolyGeomCircles, CircleOfARadiusThroughTwoPoints)
{
    // The points are 10 apart, so half the chord is 5. Radius 4 cannot reach both. Radius 13 puts
    // the centre sqrt(169 - 25) = 12 off the chord, to the right of the direction from first to
    // second point. For 5.0009 the exact offset would be about 0.095, yet the midpoint is
    // expected: a radius this close to half the chord counts as equal to it.
    struct Case { double r; int n; double cx, cy; } cases[] = {
        {5, 1, 5, 0}, {5.0009, 1, 5, 0}, {4, 0, 0, 0}, {13, 1, 5, -12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.r);
        CGPoint ptCentre;
        ASSERT_EQ(iCircleCutPnt({0, 0}, {10, 0}, c.r, ptCentre), c.n);
        if (c.n)
        {
            EXPECT_NEAR(ptCentre.x, c.cx, 1e-5);
            EXPECT_NEAR(ptCentre.y, c.cy, 1e-5);
        }
    }
    CGPoint ptCentre;
    // The points are about 0.0007 apart, too close to give a direction, so no circle is found
    // although radius 5 would fit.
    EXPECT_EQ(iCircleCutPnt({0, 0}, {0.0005, 0.0005}, 5, ptCentre), 0);
}

TEST(PolyGeomCircles, CircleThroughThreePoints)
{
    CGPoint c;
    double r = 0;
    EXPECT_EQ(iCircleThrough3Pnt({0, 0}, {10, 0}, {20, 0}, c, r), 0);
    EXPECT_EQ(iCircleThrough3Pnt({0, 0}, {10, 0}, {5, 0}, c, r), 0);  // doubling back
    // The right angle is at the first point, so the other two span a diameter: the centre is their
    // midpoint (5, 5) and the radius half of sqrt(200).
    ASSERT_EQ(iCircleThrough3Pnt({0, 0}, {10, 0}, {0, 10}, c, r), 1);
    EXPECT_NEAR(c.x, 5, 1e-9);
    EXPECT_NEAR(c.y, 5, 1e-9);
    EXPECT_NEAR(r, std::sqrt(50.0), 1e-9);
    ASSERT_EQ(iCircleThrough3Pnt({10, 0}, {0, 10}, {-10, 0}, c, r), 1);
    EXPECT_NEAR(c.x, 0, 1e-9);
    EXPECT_NEAR(r, 10, 1e-9);
}

TEST(PolyGeomCircles, ArcLengthsAndArcPoints)
{
    // Equal angles mean the full circle, not an empty arc. Otherwise the arc runs
    // counterclockwise: 350 to 10 passes through zero and covers 20 degrees, while 10 to 350
    // covers 340.
    EXPECT_NEAR(dArcLength(90, 90, {0, 0}, 1), 2 * M_PI, 1e-12);
    EXPECT_NEAR(dArcLength(350, 10, {0, 0}, 1), 2 * M_PI * 20 / 360, 1e-12);
    EXPECT_NEAR(dArcLength(10, 350, {0, 0}, 1), 2 * M_PI * 340 / 360, 1e-12);
    // The start lies at 90 degrees and the end at 0, so the counterclockwise way is 270 degrees.
    EXPECT_NEAR(dArcLengthPnts({0, 1}, {1, 0}, {0, 0}, 1), 2 * M_PI * 270 / 360, 1e-12);

    CGPointArray aPts;
    aPts.Add({7, 7, 7});
    // The three arc points go in from index 1, which keeps the point already at index 0 and gives
    // four in all. The middle one lies at 45 degrees.
    ASSERT_TRUE(bFillArcPnts({10, 0}, {0, 10}, {0, 0}, 10, aPts, 1, 3, FALSE));
    ASSERT_EQ(aPts.GetSize(), 4);
    EXPECT_EQ(aPts[0].x, 7.0);
    EXPECT_NEAR(aPts[1].x, 10, 1e-9);
    EXPECT_NEAR(aPts[2].x, 10 * std::cos(M_PI / 4), 1e-9);
    EXPECT_NEAR(aPts[3].y, 10, 1e-9);
    // The end angle is raised past the start: from 90 round to 0 the long way.
    ASSERT_TRUE(bFillArcPnts({0, 10}, {10, 0}, {0, 0}, 10, aPts, -1, 0, TRUE));
    // Four points cut the 270 degrees into three steps of 90, so this one is at 180 degrees with x
    // = -10.
    EXPECT_NEAR(aPts[1].x, 10 * std::cos(M_PI / 2 + 3 * M_PI / 2 / 3), 1e-9);
    EXPECT_EQ(aPts[3].x, 10.0);  // exact ends
}

TEST(PolyGeomCircles, CircleCircleIntersections)
{
    // The radii add up to 10. At 10.0005 the circles count as touching, with the point halfway
    // between the centres; at 10.01 they are apart. At 8 the crossings lie at x = 4 and y =
    // sqrt(25 - 16) = 3, above and below. Equal circles on one centre share every point, and the
    // answer is 0.
    struct Case { const char* name; double dist; int n; } cases[] = {
        {"touching within 0.001", 10.0005, 1}, {"apart", 10.01, 0}, {"crossing", 8, 2}, {"concentric", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGPoint p1, p2;
        EXPECT_EQ(iCircleCircleCutPnt({0, 0}, 5, {c.dist, 0}, 5, p1, p2), c.n);
        if (c.n == 1)
        {
            EXPECT_NEAR(p1.x, c.dist / 2, 1e-9);
            EXPECT_NEAR(p1.y, 0, 1e-9);
        }
        if (c.n == 2)
        {
            EXPECT_NEAR(p1.x, 4, 1e-9);
            EXPECT_NEAR(p1.y, 3, 1e-9);
            EXPECT_NEAR(p2.y, -3, 1e-9);
        }
    }
}

TEST(PolyGeomCircles, SegmentCircleIntersections)
{
    CGPoint p1, p2;
    EXPECT_EQ(iSegmentCircleCutPnt({0, 0}, {10, 0}, {0, 0}, 5, p1, p2), 1);  // from inside to outside
    EXPECT_NEAR(p1.x, 5, 1e-9);
    EXPECT_EQ(iSegmentCircleCutPnt({-10, 5}, {10, 5}, {0, 0}, 5, p1, p2), 1);  // tangent
    EXPECT_NEAR(p1.x, 0, 1e-6);
    ASSERT_EQ(iSegmentCircleCutPnt({-10, 0}, {10, 0}, {0, 0}, 5, p1, p2), 2);
    EXPECT_NEAR(p1.x, 5, 1e-9);  // the farther from the first point first
    EXPECT_NEAR(p2.x, -5, 1e-9);
    EXPECT_EQ(iSegmentCircleCutPnt({-10, 6}, {10, 6}, {0, 0}, 5, p1, p2), 0);
    EXPECT_EQ(iSegmentCircleCutPnt({1, 1}, {1.01, 1.01}, {0, 0}, 5, p1, p2), 0);  // too short
}

TEST(PolyGeomCircles, ArcFiltering)
{
    // An arc runs counterclockwise from its start point to its end point, so swapping the two
    // picks the other half of the same circle.
    CGPoint p1, p2;
    // Upper half arc from (5, 0) to (-5, 0): only the upper crossing counts.
    ASSERT_EQ(iSegmentArcCutPnt({0, -10}, {0, 10}, {0, 0}, {5, 0}, {-5, 0}, p1, p2), 1);
    EXPECT_NEAR(p1.y, 5, 1e-9);
    // Lower half: the first found point (upper) is dropped and replaced.
    ASSERT_EQ(iSegmentArcCutPnt({0, -10}, {0, 10}, {0, 0}, {-5, 0}, {5, 0}, p1, p2), 1);
    EXPECT_NEAR(p1.y, -5, 1e-9);
    // Start and end within 0.1 degree: a full circle.
    EXPECT_EQ(iSegmentArcCutPnt({0, -10}, {0, 10}, {0, 0}, {5, 0}, {5, 0.005}, p1, p2), 2);

    // The full circles meet at (4, 3) and (4, -3). The arc is the upper half, which leaves the
    // first.
    ASSERT_EQ(iArcCircleCutPnt({0, 0}, {5, 0}, {-5, 0}, {8, 0}, 5, p1, p2), 1);
    EXPECT_NEAR(p1.x, 4, 1e-9);
    EXPECT_NEAR(p1.y, 3, 1e-9);
    // Around (8, 0) the arc from (3, 0) to (13, 0) is the lower half, so it misses the upper half
    // of the other circle. With its ends swapped the two arcs share (4, 3).
    EXPECT_EQ(iArcArcCutPnt({0, 0}, {5, 0}, {-5, 0}, {8, 0}, {3, 0}, {13, 0}, p1, p2), 0);
    EXPECT_EQ(iArcArcCutPnt({0, 0}, {5, 0}, {-5, 0}, {8, 0}, {13, 0}, {3, 0}, p1, p2), 1);
}

TEST(PolyGeomCircles, CircleAgainstRectangle)
{
    CGPointArray aPts;
    // The rectangle is given as left, top, right, bottom with y growing upwards. The result is the
    // number of cut points, but without a cut it tells the two situations apart: 0 inside, -1
    // outside.
    EXPECT_EQ(iCircleRectCut(CGRect(0, 10, 10, 0), {5, 5}, 2, aPts), 0);   // inside
    EXPECT_EQ(iCircleRectCut(CGRect(0, 10, 10, 0), {50, 5}, 2, aPts), -1); // outside
    EXPECT_EQ(iCircleRectCut(CGRect(0, 10, 10, 0), {10, 5}, 2, aPts), 2);
    EXPECT_EQ(iCircleRectCut(CGRect(0, 10, 10, 0), {10, 10}, 2, aPts), 2);  // a corner: no doubles
}

TEST(PolyGeomSpace, SkewLinesAndIntersections)
{
    EXPECT_NEAR(dDistSkewLines({0, 0, 0}, {10, 0, 0}, {5, -5, 3}, {5, 5, 3}), 3, 1e-12);
    // These parallel lines are 1 apart, yet the answer is DBL_MAX. A caller must treat that as "no
    // skew distance", not as a length.
    EXPECT_EQ(dDistSkewLines({0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}), DBL_MAX);
    CGPoint out;
    // Lines that pass 0.0005 apart count as meeting, those 0.002 apart do not.
    ASSERT_TRUE(bIntersect3D({0, 0, 0}, {10, 0, 0}, {5, -5, 0.0005}, {5, 5, 0.0005}, out));
    EXPECT_NEAR(out.x, 5, 1e-6);
    EXPECT_FALSE(bIntersect3D({0, 0, 0}, {10, 0, 0}, {5, -5, 0.002}, {5, 5, 0.002}, out));
    ASSERT_TRUE(bIntersect3D({0, 0, 0}, {10, 0, 0}, {20, -5, 0}, {20, 5, 0}, out));
    EXPECT_NEAR(out.x, 20, 1e-9);  // beyond both segments
    // These two lines pass about 0.0035 apart, more than the gap refused above. They still meet,
    // because the end of one and the start of the other are only 0.005 apart, and the result takes
    // z from the first line's end.
    ASSERT_TRUE(bIntersect3D({0, 0, 0}, {1, 1, 1}, {1, 1, 1.005}, {3, 0, 0}, out));
    EXPECT_EQ(out.z, 1.0);  // shared end point
}

TEST(PolyGeomSpace, NormalsAnglesAndPlanes)
{
    CGPoint n;
    GetPlaneNormal(n, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(n.z, 1, 1e-12);
    // Collinear points give a zero vector here, while vGetUnitNormal below answers a collinear
    // outline with a vector whose x is 1. Callers cannot use one test for both.
    GetPlaneNormal(n, {0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    EXPECT_EQ(n.dLength(), 0.0);
    const CGPoint ccw = vGetUnitNormal(MakePoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_NEAR(ccw.z, 1, 1e-12);
    const CGPoint line = vGetUnitNormal(MakePoints({{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(line.x, 1.0);

    // The third vector says from which side the turn is seen: reversing it turns 90 degrees into
    // 270.
    EXPECT_NEAR(dGetAngleBetween({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90, 1e-9);
    EXPECT_NEAR(dGetAngleBetween({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), 270, 1e-9);
    EXPECT_EQ(dGetAngleBetween({0, 0, 1}, {1, 0, 0}, {0, 0, 1}), 0.0);  // no plan length

    CGPoint cut;
    // The plane passes through (0, 0, 5) and the line through (1, 1, 0), so they meet at z = 5. In
    // the second call the last two vectors are at right angles, which makes the line parallel to
    // the plane.
    EXPECT_TRUE(bLinePlaneCut({0, 0, 5}, {1, 1, 0}, {0, 0, 2}, {0, 0, 1}, cut));
    EXPECT_NEAR(cut.z, 5, 1e-12);
    EXPECT_FALSE(bLinePlaneCut({0, 0, 5}, {1, 1, 0}, {1, 0, 0}, {0, 0, 1}, cut));

    CGLine plane;
    plane.vSetFromPnts({0, 0, 2}, {0, 0, 1});  // normal, then point
    // The normal has length 2, but the distance is 5 - 1 = 4 and not 8, so it need not be a unit
    // vector.
    EXPECT_DOUBLE_EQ(plane.dPlaneDist({3, 3, 5}), 4);
    // A point 0.0005 behind the plane still counts as in front, one 0.002 behind does not.
    EXPECT_TRUE(plane.bInFrontOfPlane({0, 0, 0.9995}));
    EXPECT_FALSE(plane.bInFrontOfPlane({0, 0, 0.998}));
    plane.GetPlaneProjection(cut, {3, 4, 9});
    EXPECT_NEAR(cut.z, 1, 1e-12);
    EXPECT_TRUE(plane.bPlaneCutsSegment(CGLine({0, 0, 0}, {0, 0, 4}), cut));
    EXPECT_NEAR(cut.z, 1, 1e-12);
    // Neither segment reaches the plane at z = 1: the first stays between 2 and 4, the second
    // between 0 and 0.001.
    EXPECT_FALSE(plane.bPlaneCutsSegment(CGLine({0, 0, 2}, {0, 0, 4}), cut));
    EXPECT_FALSE(plane.bPlaneCutsSegment(CGLine({0, 0, 0}, {5, 0, 0.001}), cut));

    CGLine ray;
    ray.vSetRayThrough({0, 0, 0}, {0, 0, 10});
    // The target is ten away, but the direction is scaled to length 1.
    EXPECT_NEAR(ray.m_ptEnd.z, 1, 1e-12);
    ray.GetPlaneCut(cut, plane);
    EXPECT_NEAR(cut.z, 1, 1e-12);
    CGLine through;
    through.vSetPlaneThrough(CGLine({0, 0, 0}, {1, 0, 0}), {0, 5, 0});
    // This is the cross product of (1, 0, 0) and (0, 5, 0), left at its length of 5.
    EXPECT_NEAR(through.m_ptEnd.z, 5, 1e-12);

    CGPoint r;
    // Axis 0 is x and 1 is y, turning by the right-hand rule: y goes to z about x, and x goes to
    // -z about y. With 3 there is no axis and the point is handed on unturned.
    vRotateAboutAxis(0, {0, 0, 0}, {0, 1, 0}, 90, r);
    EXPECT_NEAR(r.z, 1, 1e-12);
    vRotateAboutAxis(1, {0, 0, 0}, {1, 0, 0}, 90, r);
    EXPECT_NEAR(r.z, -1, 1e-12);
    vRotateAboutAxis(3, {0, 0, 0}, {1, 2, 3}, 90, r);
    EXPECT_EQ(r.y, 2.0);
}

TEST(PolyGeomSpace, RayAgainstTriangle)
{
    const CGPointArray tri = MakePoints({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}});
    CGLine ray;
    ray.vSet({2, 2, 5}, {0, 0, -1});
    CGPoint hit;
    EXPECT_TRUE(ray.bRayHitsTriangle(tri, hit));
    EXPECT_NEAR(hit.z, 0, 1e-12);
    ray.vSet({5, 0, 5}, {0, 0, -1});
    EXPECT_TRUE(ray.bRayHitsTriangle(tri, hit));  // on an edge
    ray.vSet({2, 2, -5}, {0, 0, -1});
    EXPECT_FALSE(ray.bRayHitsTriangle(tri, hit));  // behind the origin
    ray.vSet({8, 8, 5}, {0, 0, -1});
    EXPECT_FALSE(ray.bRayHitsTriangle(tri, hit));
    // Two points make no triangle, which is answered with FALSE.
    EXPECT_FALSE(ray.bRayHitsTriangle(MakePoints({{0, 0, 0}, {1, 0, 0}}), hit));
}

TEST(PolyGeomSpace, Quaternions)
{
    CGQuaternion q;
    q.vFromAxisAngle(90, {0, 0, 1});
    CGPoint p;
    q.GetRotated(p, {1, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    CGQuaternion qq, inv, unit;
    // Two turns of 90 degrees make 180, which takes (1, 0, 0) to (-1, 0, 0). A turn times its
    // inverse must leave the unit quaternion, w = 1 and v = 0.
    q.GetProduct(qq, q);
    qq.GetRotated(p, {1, 0, 0});
    EXPECT_NEAR(p.x, -1, 1e-12);
    q.GetInverse(inv);
    q.GetProduct(unit, inv);
    EXPECT_NEAR(unit.w, 1, 1e-12);
    EXPECT_NEAR(unit.v.dLength(), 0, 1e-12);
}

TEST(PolyGeomSpace, DeterminantAndInverse)
{
    // The matrix is stored row by row. Below the diagonal there are just zeros, so the determinant
    // is 2 * 3 * 4 * 1 = 24.
    const double m[16] = {2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3, 0, 0, 0, 1};
    EXPECT_DOUBLE_EQ(dDeterminant4(m), 24);
    double inv[16];
    ASSERT_TRUE(bInvert4x4(inv, m));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            double d = 0;
            for (int k = 0; k < 4; ++k)
                d += m[i * 4 + k] * inv[k * 4 + j];
            EXPECT_NEAR(d, i == j ? 1 : 0, 1e-12);
        }
    // The second row is twice the first, so there is no inverse. The output array must then stay
    // as it was, which the 7 shows.
    const double singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 1, 0};
    double untouched[16] = {7};
    EXPECT_FALSE(bInvert4x4(untouched, singular));
    EXPECT_EQ(untouched[0], 7.0);
}

TEST(PolyGeomPolygons, PointInPolygon)
{
    // The answer is 1 inside, -1 outside and 0 on the outline. The point 0.01 above the lower edge
    // counts as on it, since the tolerance passed is 0.05. 1 / tan(10.33 degrees) is about 5.49,
    // which puts the two ray cases at (5.49, 1) and (-5.49, -1).
    const CGPointArray sq = MakePoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case { const char* name; CGPoint p; int n; } cases[] = {
        {"inside", {5, 5}, 1}, {"outside", {15, 5}, -1}, {"vertex", {10, 10}, 0}, {"edge", {5, 0.01}, 0},
        // The 10.33-degree line from here passes through the corner (0, 0),
        // so the second ray angle decides.
        {"ray through a vertex", {1 / std::tan(10.33 * M_PI / 180), 1}, 1},
        {"outside, ray through a vertex", {-1 / std::tan(10.33 * M_PI / 180), -1}, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iPntInPolygon(c.p, sq, 0.05), c.n);
    }
}

TEST(PolyGeomPolygons, ACornerThatIsNoNumberEndsTheSecondRaysSearch)
{
    // A damaged roof plane's outline: the first ray meets the corner (0, 0),
    // and no corner that is not a number may keep every second ray blocked.
    CGPointArray sq = MakePoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    sq.Add(CGPoint(std::nan(""), std::nan("")));
    // Which of the three answers comes back is left open. What matters is that the call returns at
    // all.
    const int n = iPntInPolygon({1 / std::tan(10.33 * M_PI / 180), 1}, sq, 0.05);
    EXPECT_TRUE(n == -1 || n == 0 || n == 1) << n;
}

TEST(PolyGeomPolygons, OrientationAndReversal)
{
    CGPointArray sq = MakePoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(bPolygonIsCounterClockwise(sq));
    vReversePolygon(sq);
    // Reversal keeps the first corner in place and turns the order of the rest.
    EXPECT_EQ(sq[0].x, 0.0);
    EXPECT_EQ(sq[1].y, 10.0);
    EXPECT_FALSE(bPolygonIsCounterClockwise(sq));
    // Two points have no orientation, and the answer for them is TRUE.
    EXPECT_TRUE(bPolygonIsCounterClockwise(MakePoints({{0, 0}, {1, 1}})));
}

TEST(PolyGeomPolygons, ParallelOffsets)
{
    const CGPointArray sq = MakePoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // On a counterclockwise polygon a positive distance moves the edges outwards and a negative
    // one inwards. The corners keep their order.
    struct Case { double d; double aExpected[4][2]; } cases[] = {
        {1, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}},
        {-1, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.d);
        CGPointArray out;
        vOffsetPolygon(sq, c.d, out);
        ASSERT_EQ(out.GetSize(), 4);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(out[i].x, c.aExpected[i][0], 1e-6);
            EXPECT_NEAR(out[i].y, c.aExpected[i][1], 1e-6);
        }
    }
    CGPointArray out;
    vOffsetPolyline(MakePoints({{0, 0}, {10, 0}, {10, 10}}), 1, out);
    ASSERT_EQ(out.GetSize(), 3);
    // An open line moves to the right of its direction. Its ends shift square to their own
    // segment, (0, 0) to (0, -1), while the corner goes to where the moved segments meet, (11,
    // -1).
    EXPECT_NEAR(out[0].y, -1, 1e-9);
    EXPECT_NEAR(out[1].x, 11, 1e-6);
    EXPECT_NEAR(out[1].y, -1, 1e-6);
    EXPECT_NEAR(out[2].x, 11, 1e-9);
    EXPECT_NEAR(out[2].y, 10, 1e-9);
    // Collinear neighbours: the midpoint of the two moved neighbours.
    out.RemoveAll();
    vOffsetPolygon(MakePoints({{0, 0}, {5, 0}, {10, 0}, {5, 5}}), 1, out);
    // Parallel edges have no crossing to use as the new corner. The neighbours move to about
    // (-2.41, -1) and (12.41, -1), whose midpoint is (5, -1).
    EXPECT_NEAR(out[1].x, 5, 1e-9);
    EXPECT_NEAR(out[1].y, -1, 1e-9);
}

TEST(PolyGeomPolygons, QuadrilateralOverlap)
{
    const CGPointArray a = MakePoints({{-10, -1}, {-10, 1}, {10, 1}, {10, -1}});  // clockwise
    const CGPointArray b = MakePoints({{-1, -10}, {-1, 10}, {1, 10}, {1, -10}});
    // Neither bar has a corner inside the other, so corner tests alone would miss this overlap.
    // With the inner square it is the reverse: no edges cross and the corners decide.
    EXPECT_TRUE(bRectsOverlap(a, b));  // a plus sign
    const CGPointArray inner = MakePoints({{-0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}});
    EXPECT_TRUE(bRectsOverlap(a, inner));
    const CGPointArray far = MakePoints({{20, 20}, {20, 21}, {21, 21}, {21, 20}});
    EXPECT_FALSE(bRectsOverlap(a, far));
    EXPECT_FALSE(bRectEdgeCrossesLine(a, CGLine({-5, 1}, {5, 1})));  // along an edge
    EXPECT_TRUE(bRectEdgeCrossesLine(a, CGLine({-20, 1}, {20, 1})));  // along it and over the ends
    EXPECT_TRUE(bRectEdgeCrossesLine(a, CGLine({0, -20}, {0, 20})));
}

TEST(PolyGeomPolygons, PrimitivesAgainstARectangle)
{
    // Types 1 and 4 are segments, 2 an arc, 3 a circle. The result is 0 for no hit, 1 for wholly
    // inside, 2 for one end inside, 3 for crossing without an end inside, and 4 for an arc that
    // leaves although both ends are inside: around (5, 8) with radius 4 it rises to y = 12, above
    // the top at 10. Arcs pass 0 as radius, so theirs follows from the points. A circle enclosing
    // the whole rectangle is no hit.
    struct Case { const char* name; short nType; BOOL bInsideOnly; CGPoint p1, p2, c; double r; int n; } cases[] = {
        {"segment inside", 1, FALSE, {1, 1}, {2, 2}, {}, 0, 1},
        {"segment half in", 4, FALSE, {1, 1}, {20, 2}, {}, 0, 2},
        {"segment through", 1, FALSE, {-5, 5}, {15, 5}, {}, 0, 3},
        {"segment through, inside only", 1, TRUE, {-5, 5}, {15, 5}, {}, 0, 0},
        {"segment outside", 1, FALSE, {-5, 15}, {15, 15}, {}, 0, 0},
        {"arc inside", 2, FALSE, {6, 5}, {4, 5}, {5, 5}, 0, 1},
        {"arc with ends inside crossing out", 2, FALSE, {9, 8}, {1, 8}, {5, 8}, 0, 4},
        {"arc crossing", 2, FALSE, {5, 12}, {5, -2}, {5, 5}, 0, 3},
        {"arc one end in", 2, FALSE, {5, 5}, {15, 5}, {10, 5}, 0, 2},
        {"circle inside", 3, FALSE, {5, 5}, {5, 5}, {5, 5}, 2, 1},
        {"circle crossing, centre inside", 3, FALSE, {5, 5}, {5, 5}, {9, 5}, 2, 3},
        {"circle around it", 3, FALSE, {50, 5}, {50, 5}, {5, 5}, 100, 0},
        {"unknown type", 9, FALSE, {1, 1}, {2, 2}, {}, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iPrimitiveInRect(c.nType, c.bInsideOnly, 0, 10, 10, 0, c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.c.x,
                                   c.c.y, c.r), c.n);
    }
    EXPECT_EQ(iPrimitiveInCGRect(1, FALSE, CGRect(0, 10, 10, 0), {-5, 5}, {15, 5}), 3);
}
} // namespace

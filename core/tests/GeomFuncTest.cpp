/*
 * Checks the free geometry functions: angles, rounding, distances, rotation, intersections, foot
 * points and slopes. Angles are in degrees, counterclockwise from +x, and results mostly come back
 * through output parameters next to a bool or int that tells whether the point was hit. The tables
 * place inputs just inside and just outside each tolerance, because these limits differ from
 * function to function. SSegmentBox is tested against bIntersectSegments, for which it serves as a
 * cheap first filter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/GeomFunc.h"
#include "core/SegmentBox.h"
#include "views/DegMath.h"

namespace
{
TEST(GeomAngles, FoldAngle)
{
    // 180, 200 and 270 each lose a half turn, while 350 stays. The input is not brought into 0 to
    // 360 first, so -90 comes out as -270.
    struct Case { double a, folded; } cases[] = {
        {270, 90}, {180, 0}, {200, 20}, {350, 350}, {90, 90}, {0, 0}, {-90, -270},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.a);
        EXPECT_NEAR(dFoldAngle(c.a), c.folded, 1e-12);
    }
    // The direction itself is 225 degrees; as a line without direction it is 45.
    EXPECT_NEAR(dGetLineAngle180({0, 0}, {-1, -1}), 45, 1e-12);
}

TEST(GeomAngles, SameAndPerpendicularAngles)
{
    // Across the full turn 359.999 and 0.0005 are only 0.0015 apart and count as the same. Just
    // one turn is bridged, so 720 and 0 differ.
    struct Case { double a, b, tol; bool bSame; } cases[] = {
        {359.999, 0.0005, 0.01, true},
        {0.0005, 359.999, 0.01, true},
        {720, 0, 0.01, false},
        {10, 10.009, 0.01, true},
        {10, 10.011, 0.01, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(bSameAngle(c.a, c.b, c.tol), c.bSame);
    }
    EXPECT_TRUE(bPerpAngle(90, 0, 0.001));
    EXPECT_TRUE(bPerpAngle(270, 0, 0.001));
    EXPECT_TRUE(bPerpAngle(0, 270, 0.001));  // 270 + 90 is 360, a full turn from 0
    EXPECT_FALSE(bPerpAngle(45, 0, 0.001));
    // The second segment runs the opposite way, which still counts as parallel.
    EXPECT_TRUE(bParallelSegments({0, 0}, {10, 0}, {5, 5}, {-5, 5}, 0.005));
    EXPECT_FALSE(bParallelSegments({0, 0}, {10, 0}, {5, 5}, {5, -5}, 0.005));
}

TEST(GeomAngles, MinimalAnglesTowardsEachSide)
{
    // The arguments are the start and end of a counterclockwise sweep, and the result is the
    // direction in it closest to the named side. From 350 to 10 the sweep contains 0 itself.
    EXPECT_EQ(dMinAngleRight(350, 10), 0.0);
    // Right lies outside the sweep from 20 to 350, so the nearer end wins: 350 is 10 away, 20 is
    // 20 away.
    EXPECT_EQ(dMinAngleRight(20, 350), 350.0);
    EXPECT_EQ(dMinAngleRight(-10, 10), 0.0);     // normalised first
    EXPECT_EQ(dMinAngleLeft(170, 190), 180.0);
    EXPECT_EQ(dMinAngleLeft(150, 170), 170.0);
    // This sweep runs from 200 through 360 to 150 and misses 180; 200 is 20 away, 150 is 30 away.
    EXPECT_EQ(dMinAngleLeft(200, 150), 200.0);
    EXPECT_EQ(dMinAngleUp(80, 100), 90.0);
    EXPECT_EQ(dMinAngleUp(100, 60), 100.0);
    EXPECT_EQ(dMinAngleDown(260, 280), 270.0);
    // The sweep from 300 round to 250 leaves out 270, and 250 is nearer to it than 300.
    EXPECT_EQ(dMinAngleDown(300, 250), 250.0);
}

TEST(GeomAngles, DirectionWithinASweep)
{
    EXPECT_TRUE(bDirWithinSweep(0, 0, 350, 10, 1, 0));
    EXPECT_TRUE(bDirWithinSweep(0, 0, 0, 90, 0, 1));   // end included
    EXPECT_TRUE(bDirWithinSweep(0, 0, 0, 90, 1, 0));   // start included
    EXPECT_FALSE(bDirWithinSweep(0, 0, 0, 90, -1, 0));
    // Swapping start and end selects the rest of the circle, which leaves out direction 0.
    EXPECT_FALSE(bDirWithinSweep(0, 0, 10, 350, 1, 0));
    // A point on the centre has direction 0.
    EXPECT_TRUE(bDirWithinSweep(0, 0, 350, 10, 0.00005, 0.00005));
    EXPECT_FALSE(bDirWithinSweep(0, 0, 10, 20, 0.00005, 0.00005));

    CGPoint out;
    // Angle at P1 = origin from the +x axis to the +y axis; P0 on the diagonal.
    EXPECT_TRUE(bInsideAnglePnt({-5, -5}, {0, 0}, {2, 0}, {0, 2}, out) == false);
    // The point found lies at 45 degrees and 2 from the origin, as far out as the two arm points,
    // and not at P0 itself.
    EXPECT_TRUE(bInsideAnglePnt({5, 5}, {0, 0}, {2, 0}, {0, 2}, out));
    EXPECT_NEAR(out.x, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(out.y, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(dGetAngleXZ({0, 0, 0}, {-1, 5, 0}), 180, 1e-12);
    // Here z takes the place of y, so a step of -1 in z points to 270, and the height of 5 in y
    // does not matter.
    EXPECT_NEAR(dGetAngleXZ({0, 0, 0}, {0, 5, -1}), 270, 1e-12);
    EXPECT_EQ(dGetAngleXZ({0, 0, 0}, {0.00005, 5, 0.00005}), 0.0);
}

TEST(GeomNumbers, Rounding)
{
    // Halves go away from zero, as 2.25 to 2.3 shows. 1.005 gives 1.0 because the nearest double
    // lies slightly below 1.005.
    struct Case { double v; int n; double r; } cases[] = {
        {-2.46, 1, -2.5}, {2.449, 1, 2.4}, {2.25, 1, 2.3}, {1.005, 2, 1.0}, {0.0, 2, 0.0},
        {123.456, 0, 123.0}, {123.5, 0, 124.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.v << " to " << c.n);
        EXPECT_DOUBLE_EQ(dRoundDecimals(c.v, c.n), c.r);
    }
    // Halves go away from zero for negative values too: -2.5 becomes -3, where nRoundedHalfUp
    // gives -2.
    struct RoundCase { double x; int n; } rounds[] = {{-2.5, -3}, {2.5, 3}, {2.49, 2}, {-2.49, -2}, {0.0, 0}};
    for (const auto& c : rounds)
        EXPECT_EQ(iRound(c.x), c.n) << c.x;
}

// Device coordinates cut toward zero as a cast would, settings rounded half
// up; what no int holds lands at the edge, and an undefined value at 0.
TEST(GeomNumbers, DeviceCoordinatesAndRoundedSettingsOfAnyValue)
{
    const double dInf = std::numeric_limits<double>::infinity();
    // The edge is 1000000000 in either direction: 999999999 passes unchanged and 3.0e9 is held
    // there. Casting such a value, or a NaN, straight to int would be undefined behaviour.
    const struct
    {
        double d;
        int n;
    } aCases[] = {
        {0.0, 0}, {12345.9, 12345}, {-12345.9, -12345}, {0.99, 0}, {-0.99, 0},
        {999999999.0, 999999999}, {3.0e9, 1000000000}, {-3.0e9, -1000000000},
        {1e308, 1000000000}, {-1e308, -1000000000}, {dInf, 1000000000}, {-dInf, -1000000000},
        {std::nan(""), 0}, {-std::nan(""), 0},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(nDeviceCoordinate(c.d), c.n) << c.d;
    // Half up means towards the larger number, so -2.5 becomes -2. Here the edges are the limits
    // of int itself.
    const struct
    {
        double d;
        int n;
    } aHalfUp[] = {
        {2.5, 3}, {2.49, 2}, {-0.4, 0}, {-2.5, -2}, {2.76701e20, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()}, {dInf, std::numeric_limits<int>::max()}, {std::nan(""), 0},
    };
    for (const auto& c : aHalfUp)
        EXPECT_EQ(nRoundedHalfUp(c.d), c.n) << c.d;
    // Two offsets of the largest kind on top still fit an int.
    EXPECT_LT(2.0 * nDeviceCoordinate(dInf) + 1.0e8, double(std::numeric_limits<int>::max()));
}

TEST(GeomNumbers, PowersRangesAndInterpolation)
{
    EXPECT_EQ(dPowInt(2, 10), 1024.0);
    EXPECT_EQ(dPowInt(2, -2), 0.25);
    EXPECT_EQ(dPowLong(10, 0), 1.0);
    EXPECT_EQ(dPowLong(-3, 3), -27.0);
    // The two bounds may come in either order, and a value exactly at the tolerance is still in
    // range.
    EXPECT_TRUE(bInRange(10, 0, 10.5, 0.5));
    EXPECT_TRUE(bInRange(0, 10, -0.5, 0.5));
    EXPECT_FALSE(bInRange(0, 10, 10.6, 0.5));
    EXPECT_TRUE(bNearlyEqual(1, 1.0009, 0.001));
    EXPECT_FALSE(bNearlyEqual(1, 1.0011, 0.001));
    EXPECT_DOUBLE_EQ(dInterpolateY(0, 0, 10, 100, 2.5), 25);
    // With x values 0.009 apart the division is avoided; the result is (10 + 20) / 2 = 15 even for
    // x = 100.
    EXPECT_DOUBLE_EQ(dInterpolateY(5, 10, 5.009, 20, 100), 15);  // closer than 0.01: the mean
    double m, c;
    vLineEquation(0, 1, 2, 5, m, c);
    EXPECT_DOUBLE_EQ(m, 2);
    EXPECT_DOUBLE_EQ(c, 1);
}

TEST(GeomDistances, PointsSegmentsAndLines)
{
    double dx, dy;
    // The differences are -3 and 4, but the parts come back as sizes without sign.
    EXPECT_DOUBLE_EQ(dDistXYParts(1, 1, -2, 5, dx, dy), 5);
    EXPECT_EQ(dx, 3.0);
    EXPECT_EQ(dy, 4.0);
    EXPECT_DOUBLE_EQ(dDist3DXYZ(0, 0, 0, 2, 3, 6), 7);
    // Each axis is compared separately, and a difference equal to the tolerance passes.
    EXPECT_TRUE(bNearXY({0, 0}, {0.5, -0.5}, 0.5));
    EXPECT_FALSE(bNearXY({0, 0}, {0.5, -0.51}, 0.5));

    const CGPoint a(0, 0), b(10, 0);
    EXPECT_DOUBLE_EQ(dDistPntSegment({5, 3}, a, b), 3);
    // The foot falls beyond b, so the distance to b counts: sqrt(3 * 3 + 4 * 4) = 5. The endless
    // line through a and b gives 4 for the same point.
    EXPECT_DOUBLE_EQ(dDistPntSegment({13, 4}, a, b), 5);
    EXPECT_DOUBLE_EQ(dDistPntSegment({0, 3}, a, b), 3);  // foot on an end: distance to that end
    // A segment of no length is treated as its point, without dividing by zero.
    EXPECT_DOUBLE_EQ(dDistPntSegment({3, 4}, a, a), 5);
    EXPECT_DOUBLE_EQ(dDistPntLine(a, b, {13, 4}), 4);
    EXPECT_DOUBLE_EQ(dDistSegments(a, b, {5, -5}, {5, 5}), 0);
    // The closest pair is b and (12, 1), both end points.
    EXPECT_DOUBLE_EQ(dDistSegments(a, b, {12, 1}, {12, 5}), std::hypot(2, 1));
}

TEST(GeomRotation, RotationPolarPointsAndStations)
{
    double x, y;
    // The first pair of coordinates is the centre: (2, 1) lies 1 to the right of (1, 1) and turns
    // to 1 above it.
    vRotatePoint(1, 1, 2, 1, 90, x, y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
    CGPoint out(0, 0, 9);
    // 450 degrees acts as 90.
    vRotateCGPoint({0, 0}, {1, 0, 3}, 450, out);
    EXPECT_NEAR(out.y, 1, 1e-12);
    EXPECT_EQ(out.z, 9.0);  // z of the output is left alone
    vPolarPnt({1, 1, 5}, 2, 180, out);
    EXPECT_NEAR(out.x, -1, 1e-12);
    EXPECT_NEAR(out.y, 1, 1e-12);
    vPolarPntTowards({0, 10}, {0, 0}, 3, out);  // from the second towards the first
    EXPECT_NEAR(out.x, 0, 1e-12);
    EXPECT_NEAR(out.y, 3, 1e-12);
    // Only the part along the direction counts: (5, 4) is 4 to the side and 3 ahead. Points behind
    // the start get a negative station.
    EXPECT_NEAR(dGetStationAlongDir({1, 1}, 90, {5, 4}), 3, 1e-12);
    EXPECT_NEAR(dGetStationAlongDir({1, 1}, 90, {5, -4}), -5, 1e-12);
}

TEST(GeomIntersections, LinesCountAsParallelByTheUnscaledDeterminant)
{
    double x = 0, y = 0;
    // Two crossing segments of length 0.05: the determinant is 0.0025.
    EXPECT_EQ(iIntersectLines(0, 0, 0.05, 0, 1, -0.025, 1, 0.025, x, y), 0);
    // For lines taken as parallel the output is still written, as the midpoint of their two start
    // points: (0 + 1) / 2 and (0 - 0.025) / 2.
    EXPECT_DOUBLE_EQ(x, 0.5);
    EXPECT_DOUBLE_EQ(y, -0.0125);
    EXPECT_EQ(iIntersectLines(0, 0, 10, 0, 5, -5, 5, 5, x, y), 1);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 0);
    // Both nearly horizontal, though not parallel.
    EXPECT_EQ(iIntersectLines(0, 0, 10, 0.0009, 0, 1, 10, 0.9995, x, y), 0);
    // The same holds for two nearly vertical lines, whose x changes by 0.0009 and -0.0005 over a
    // height of 10.
    EXPECT_EQ(iIntersectLines(0, 0, 0.0009, 10, 1, 0, 0.9995, 10, x, y), 0);
    CGPoint out;
    EXPECT_EQ(iIntersectDirsPnt({0, 0}, 45, {10, 0}, 135, out), 1);
    EXPECT_NEAR(out.x, 5, 1e-9);
    EXPECT_NEAR(out.y, 5, 1e-9);
}

TEST(GeomIntersections, SegmentsWithinHalfAThousandth)
{
    // A gap of 0.0002 at an end still counts as touching, 0.0003 does not. Both orders of the
    // segments are tried because the tolerance must treat them alike.
    struct Case { const char* name; CGPoint a, b, c, d; bool bHit; } cases[] = {
        {"crossing", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true},
        {"touching end to end", {0, 0}, {10, 0}, {10, 0}, {10, 5}, true},
        {"touching 0.0002 beyond an end", {0, 0}, {10, 0}, {10.0002, 0}, {10.0002, 5}, true},
        {"touching 0.0003 beyond an end", {0, 0}, {10, 0}, {10.0003, 0}, {10.0003, 5}, false},
        {"crossing 0.001 beyond an end", {0, 0}, {10, 0}, {10.001, -5}, {10.001, 5}, false},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGPoint out;
        EXPECT_EQ(bIntersectSegments(c.a, c.b, c.c, c.d, out), c.bHit);
        EXPECT_EQ(bIntersectSegments(c.c, c.d, c.a, c.b, out), c.bHit);
    }
}

// The boxes are the first look of scans of every member against every
// other: they may let through pairs that do not meet, never drop one that
// does, tolerance and far coordinates included.
TEST(GeomIntersections, SegmentBoxesKeepEveryMeetingPair)
{
    // The case far out checks that the margin of the box survives coordinates in the millions,
    // where a double has fewer digits left for the fraction.
    struct Case { const char* name; CGPoint a, b, c, d; bool bMayMeet; } cases[] = {
        {"crossing", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true},
        {"touching end to end", {0, 0}, {10, 0}, {10, 0}, {10, 5}, true},
        {"touching 0.0002 beyond an end", {0, 0}, {10, 0}, {10.0002, 0}, {10.0002, 5}, true},
        {"long members far out, 0.0002 beyond an end", {1e6, 2e6}, {1e6 + 6000, 2e6}, {1e6 + 6000.0002, 2e6},
         {1e6 + 6000.0002, 2e6 + 6000}, true},
        {"a point of a segment", {3, 3}, {3, 3}, {0, 0}, {10, 10}, true},
        {"trusses side by side at 600 centres", {600, 0}, {600, 6000}, {1200, 0}, {1200, 6000}, false},
        {"a line ending short of another", {0, 0}, {10, 0}, {5, 1}, {5, 10}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGPoint out;
        const bool bMeet = bIntersectSegments(c.a, c.b, c.c, c.d, out);
        EXPECT_EQ(SSegmentBox(c.a, c.b).bMayMeet(SSegmentBox(c.c, c.d)), c.bMayMeet);
        EXPECT_EQ(SSegmentBox(c.c, c.d).bMayMeet(SSegmentBox(c.a, c.b)), c.bMayMeet);
        // Ties the table to the exact test: if the segments meet, an entry of false would itself
        // be wrong.
        if (bMeet)
            EXPECT_TRUE(c.bMayMeet);
    }
    // A box made without a segment has to let everything through, because it has nothing on which
    // to rule a pair out.
    EXPECT_TRUE(SSegmentBox().bMayMeet(SSegmentBox(CGPoint(1, 1), CGPoint(2, 2)))) << "a box of no segment";
}

TEST(GeomIntersections, RaysStartAtTheirPointButLineCutsDoNot)
{
    double x, y;
    // The segment lies behind the ray's start.
    EXPECT_EQ(iIntersectSegmentDir(0, 0, 10, 0, 5, 5, 90, x, y), 0);
    // From (5, 5) the direction 270 points down and meets the segment at (5, 0).
    EXPECT_EQ(iIntersectSegmentDir(0, 0, 10, 0, 5, 5, 270, x, y), 1);
    CGPoint out;
    // The same segment lies behind this start too, yet it is hit: the direction is used as a whole
    // line.
    EXPECT_TRUE(bIntersectSegmentRay({0, 0}, {10, 0}, {5, 5}, 90, out));
    EXPECT_NEAR(out.x, 5, 1e-9);
    EXPECT_FALSE(bIntersectSegmentRay({0, 0}, {10, 0}, {5, 5}, 0, out));   // parallel
    // The cut may lie slightly past the end of the segment: 0.04 is accepted, 0.06 is not.
    EXPECT_FALSE(bIntersectSegmentRay({0, 0}, {10, 0}, {10.06, 5}, 90, out));
    EXPECT_TRUE(bIntersectSegmentRay({0, 0}, {10, 0}, {10.04, 5}, 90, out));
}

TEST(GeomFeet, FootPointTolerances)
{
    // The result is 1 when the foot lies on the segment and 0 beyond its ends, but the foot is
    // written in both cases, as (12, 0) shows. The slight rise of 0.000005 in the first case is
    // dropped, so y comes out as 0 and not as half of it.
    struct Case { const char* name; double x1, y1, x2, y2, px, py; int nResult; double fx, fy; } cases[] = {
        {"near-horizontal counts as horizontal", 0, 0, 10, 0.000005, 5, 5, 1, 5, 0},
        {"beyond the end", 0, 0, 10, 0, 12, 3, 0, 12, 0},
        {"vertical", 3, 10, 3, 0, 7, 4, 1, 3, 4},
        {"reversed diagonal", 10, 10, 0, 0, 0, 10, 1, 5, 5},
        {"just past the end within 0.00001", 0, 0, 10, 0, 10.000009, 1, 1, 10.000009, 0},
        {"huge extent uses 0.001", 0, 0, 2e9, 0, 2e9 + 0.0009, 1, 1, 2e9 + 0.0009, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        double x, y;
        EXPECT_EQ(iGetFootPnt(c.x1, c.y1, c.x2, c.y2, c.px, c.py, x, y), c.nResult);
        EXPECT_NEAR(x, c.fx, 1e-9);
        EXPECT_NEAR(y, c.fy, 1e-9);
    }
}

TEST(GeomFeet, PointOnSegment)
{
    EXPECT_TRUE(bPntOnSegment({0, 0}, {10, 0}, {5, 0.049}, 0.05));
    // A distance equal to the tolerance is already off the segment; the same slack applies past
    // its ends.
    EXPECT_FALSE(bPntOnSegment({0, 0}, {10, 0}, {5, 0.05}, 0.05));
    EXPECT_TRUE(bPntOnSegment({0, 0}, {10, 0}, {10.04, 0}, 0.05));
    EXPECT_FALSE(bPntOnSegment({0, 0}, {10, 0}, {10.06, 0}, 0.05));
    // Here height counts as well: on this line z equals x, so (5, 0, 5.2) is off it although it
    // fits in plan.
    EXPECT_TRUE(bPntOnSegmentXYZ(CGLine({0, 0, 0}, {10, 0, 10}), {5, 0, 5.04}));
    EXPECT_FALSE(bPntOnSegmentXYZ(CGLine({0, 0, 0}, {10, 0, 10}), {5, 0, 5.2}));
}

TEST(GeomSlopes, HeightOnASlopeAndChoiceByDistance)
{
    // The height follows the foot on the line, at 5 of 10 in plan, so the 3 to the side changes
    // nothing.
    EXPECT_NEAR(dGetZOnSlope({0, 0, 10}, {10, 0, 20}, {5, 3, 0}), 15, 1e-9);
    EXPECT_NEAR(dGetZOnSlope({0, 0, 10}, {10, 0, 20}, {-10, 0, 0}), 0, 1e-9);  // beyond the ends too
    // Ends 0.4 apart in x and y give no usable slope, and the height of the first point is
    // returned.
    EXPECT_EQ(dGetZOnSlope({0, 0, 10}, {0.4, 0.4, 20}, {5, 3, 0}), 10.0);      // same point in plan

    // Of the two candidates, the one nearer to R1 is measured from R1 and the other from R2. The
    // first is put out only if its distance is strictly smaller, otherwise the second.
    CGPoint out;
    vOrderByDistance(out, {0, 0}, {100, 0}, {10, 0, 1}, {5, 0, 2});
    EXPECT_EQ(out.z, 2.0);  // B is nearer to R1, so it comes first, and 5 < 90
    vOrderByDistance(out, {0, 0}, {25, 0}, {10, 0, 1}, {30, 0, 2});
    EXPECT_EQ(out.z, 2.0);  // 10 from R1 is not below 5 from R2
    vOrderByDistance(out, {0, 0}, {12, 0}, {10, 0, 1}, {30, 0, 2});
    // A is 10 from R1 and B is 18 from R2, so A is chosen.
    EXPECT_EQ(out.z, 1.0);
}
} // namespace

/*
 * Checks polygon triangulation, the union and intersection of contours, and two geometry helpers
 * on small shapes whose answers can be worked out by hand. Contours go in as point arrays, and
 * triangles are judged by number, corners and summed area, so the order in which they come out
 * stays free. The solid modeler returns its contours in one flat point array plus an array of
 * ends, the layout that vSplitContours takes apart.
 */
#include "view3d/Tesselator.h"

#include "platform/afx/AfxException.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs counter-clockwise seen from +z and leaves the contour open: the first corner is not
// repeated, so there are exactly four points.
CGPointArray square(double x0, double y0, double size, double z = 0.0)
{
    CGPointArray a;
    a.Add(CGPoint(x0, y0, z));
    a.Add(CGPoint(x0 + size, y0, z));
    a.Add(CGPoint(x0 + size, y0 + size, z));
    a.Add(CGPoint(x0, y0 + size, z));
    return a;
}

double areaOfTriangles(const CGTriangulator& tri)
{
    double dSum = 0.0;
    for (INT_PTR i = 0; i < tri.nGetTriangleCount(); ++i) {
        const CGPointArray& t = *tri.pGetTriangle(i);
        const CGPoint u = t.GetAt(1) - t.GetAt(0), v = t.GetAt(2) - t.GetAt(0);
        // Half the z part of the cross product is the area in the xy plane; z is ignored and fabs
        // makes the winding irrelevant. (0,0), (10,0), (10,10) give |10*10 - 0*10| / 2 = 50.
        dSum += std::fabs(u.x * v.y - u.y * v.x) * 0.5;
    }
    return dSum;
}

TEST(Triangulator, SquareGivesTwoTrianglesCoveringIt)
{
    CGTriangulator tri(square(0, 0, 10));
    ASSERT_EQ(tri.nGetTriangleCount(), 2);
    for (INT_PTR i = 0; i < 2; ++i)
        EXPECT_EQ(tri.pGetTriangle(i)->GetSize(), 3);
    EXPECT_DOUBLE_EQ(areaOfTriangles(tri), 100.0);
}

TEST(Triangulator, IndexOutsideTheListThrows)
{
    CGTriangulator tri(square(0, 0, 10));
    // The square has triangles 0 and 1, so these are the nearest indices outside on either side.
    for (INT_PTR i : {(INT_PTR)-1, (INT_PTR)2}) {
        try {
            tri.pGetTriangle(i);
            ADD_FAILURE() << i;
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
            e->Delete();
        }
    }
}

// A point that runs out along an edge and comes back is dropped, leaving
// the triangle itself.
TEST(Triangulator, SpikeIsCleanedAway)
{
    CGPointArray a;
    a.Add(CGPoint(0, 0));
    a.Add(CGPoint(10, 0));
    a.Add(CGPoint(20, 0));   // runs past the corner along the base
    // Dropping only the point at 20 would leave (10, 0) twice in a row; the repeat has to go too,
    // so that one triangle of 10 * 10 / 2 = 50 remains.
    a.Add(CGPoint(10, 0.0));
    a.Add(CGPoint(5, 10));
    CGTriangulator tri;
    tri.vTriangulate(a, TRUE);
    ASSERT_EQ(tri.nGetTriangleCount(), 1);
    EXPECT_NEAR(areaOfTriangles(tri), 50.0, 1e-9);
}

// A bow tie crosses itself: the crossing is a new point, not an index into
// the input.
TEST(Triangulator, CrossingBecomesACreatedPoint)
{
    CGPointArray a;
    a.Add(CGPoint(0, 0));
    a.Add(CGPoint(10, 10));
    a.Add(CGPoint(10, 0));
    a.Add(CGPoint(0, 10));
    CGTriangulator tri(a);
    // The diagonals meet at (5, 5), which makes a left and a right triangle. A smaller count must
    // stop here, since the loop below would ask for a missing index.
    ASSERT_EQ(tri.nGetTriangleCount(), 2);
    bool bCentreSeen = false;
    for (INT_PTR i = 0; i < 2; ++i)
        for (INT_PTR k = 0; k < 3; ++k)
            bCentreSeen |= tri.pGetTriangle(i)->GetAt(k).bEqual(CGPoint(5, 5));
    EXPECT_TRUE(bCentreSeen);
}

TEST(Triangulator, TooFewPointsGiveNoTriangles)
{
    CGPointArray a;
    a.Add(CGPoint(0, 0));
    a.Add(CGPoint(1, 0));
    CGTriangulator tri(a);
    EXPECT_EQ(tri.nGetTriangleCount(), 0);
}

TEST(Triangulator, CrossingSquaresInSpaceMeetParallelOnesNever)
{
    CGTriangulator tri(square(0, 0, 10));
    CGPointArray upright;   // in the plane x = 5, crossing the floor square
    // Meets the floor from (5, 2) to (5, 8), strictly inside the square, so the edges of the two
    // outlines do not touch each other.
    upright.Add(CGPoint(5, 2, -5));
    upright.Add(CGPoint(5, 8, -5));
    upright.Add(CGPoint(5, 8, 5));
    upright.Add(CGPoint(5, 2, 5));
    EXPECT_TRUE(tri.bIntersects(upright));
    EXPECT_FALSE(tri.bIntersects(square(0, 0, 10, 3.0)));
}

TEST(SolidModeler, IntersectionOfDisjointSquaresEmptiesTheResult)
{
    CGSolidModeler modeler;
    CGPointArray out;
    // A leftover point shows that an empty result still clears the array.
    out.Add(CGPoint(99, 99));
    modeler.vIntersect(square(0, 0, 10), square(20, 0, 10), &out, nullptr);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(SolidModeler, UnionOfDisjointSquaresGivesTwoContours)
{
    CGSolidModeler modeler;
    CGPointArray out;
    CArray<int, int> ends;
    modeler.vUnion(square(0, 0, 10), square(20, 0, 10), &out, &ends);
    ASSERT_EQ(ends.GetSize(), 2);
    // Ends are running totals, not lengths: the first contour is points 0 to 3, the second points
    // 4 to 7.
    EXPECT_EQ(ends.GetAt(0), 4);
    EXPECT_EQ(ends.GetAt(1), 8);
    EXPECT_EQ(out.GetSize(), 8);
}

TEST(SolidModeler, OverlappingSquaresIntersectInTheirCommonPart)
{
    CGSolidModeler modeler;
    CGPointArray out;
    CArray<int, int> ends;
    modeler.vIntersect(square(0, 0, 10), square(5, 5, 10), &out, &ends);
    ASSERT_EQ(ends.GetSize(), 1);
    ASSERT_EQ(out.GetSize(), 4);
    for (INT_PTR i = 0; i < 4; ++i) {
        const CGPoint& p = out.GetAt(i);
        EXPECT_TRUE((std::fabs(p.x - 5) < 1e-9 || std::fabs(p.x - 10) < 1e-9) &&
                    (std::fabs(p.y - 5) < 1e-9 || std::fabs(p.y - 10) < 1e-9));
    }
}

TEST(SolidModeler, UnionWithNothingKeepsTheOuterAndNullOutIsIgnored)
{
    CGSolidModeler modeler;
    CGPointArray out;
    CGPointArrayArray none;
    modeler.vUnionAll(square(0, 0, 10), none, &out, nullptr);
    EXPECT_EQ(out.GetSize(), 4);
    // Carries no expectation: returning normally with both outputs null is the whole check.
    modeler.vUnion(square(0, 0, 10), square(5, 5, 10), nullptr, nullptr);
}

TEST(SolidModeler, APointThatIsNotANumberIsLeftOutInsteadOfCrashing)
{
    // Found by fuzzing a design file whose coordinate read "nan".
    CGSolidModeler modeler;
    CGPointArray outer = square(0, 0, 10), out;
    // Sits between (10, 0) and (10, 10), so leaving it out gives the plain square again, with its
    // area of 100.
    outer.InsertAt(2, CGPoint(std::nan(""), 5, 0));
    modeler.vUnion(outer, square(5, 5, 10), &out, nullptr);
    for (INT_PTR i = 0; i < out.GetSize(); ++i)
        EXPECT_TRUE(std::isfinite(out.GetAt(i).x));
    CGTriangulator tri;
    tri.vTriangulate(outer, FALSE);
    EXPECT_NEAR(areaOfTriangles(tri), 100.0, 1e-6);
}

TEST(TessHelpers, RoundingAndContourSplitting)
{
    // Three decimals are kept in x and y, while z becomes 0 even though 5 came in.
    const CGPoint p = vRoundPoint2D(CGPoint(1.23456, -2.0004, 5));
    EXPECT_DOUBLE_EQ(p.x, 1.235);
    EXPECT_DOUBLE_EQ(p.y, -2.0);
    EXPECT_DOUBLE_EQ(p.z, 0.0);

    CGPointArray pts = square(0, 0, 1);
    pts.Append(square(5, 5, 1));
    CArray<int, int> ends;
    ends.Add(4);
    ends.Add(9);   // past the points: the contour stops early
    CGPointArrayArray out;
    vSplitContours(pts, ends, out);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out.GetAt(0)->GetSize(), 4);
    EXPECT_EQ(out.GetAt(1)->GetSize(), 4);
}

TEST(TessHelpers, SegmentParameterFallsBackThroughTheAxes)
{
    // The first axis along which the segment has length decides: 5/10 on x, 1/4 on y, 3/2 on z, so
    // the result is not clamped to 1. A segment without length gives -1.
    struct Row { CGLine seg; CGPoint p; double t; } rows[] = {
        {CGLine(CGPoint(0, 0), CGPoint(10, 0)), CGPoint(5, 3), 0.5},
        {CGLine(CGPoint(0, 0), CGPoint(0, 4)), CGPoint(9, 1), 0.25},
        {CGLine(CGPoint(0, 0, 0), CGPoint(0, 0, 2)), CGPoint(0, 0, 3), 1.5},
        {CGLine(CGPoint(1, 1, 1), CGPoint(1, 1, 1)), CGPoint(0, 0, 0), -1.0},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(dSegmentParam(r.seg, r.p), r.t);
}

} // namespace

/*
 * Exercises CGPointArray both as a list of points that can be edited and as a closed outline whose
 * last point joins the first. The tests build their arrays mainly with MakePoints, call one group
 * of methods and compare the results with coordinates worked out by hand. ExpectPoints compares a
 * whole result in order, and bThrowsInvalidArg turns a refused argument into a bool. Several cases
 * sit just inside or just outside a tolerance, and these tolerances differ between methods. The
 * last test turns to CGPointArrayArray and the ownership of the arrays it points to.
 */
#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "GeomTestPoints.h"
#include "core/GRect.h"
#include "platform/afx/AfxException.h"

namespace
{
// Runs f and reports whether it threw CInvalidArgException. MFC exceptions are thrown by pointer,
// so the handler has to call Delete() or the object leaks. An exception of another type passes
// through and fails the calling test.
template <class F>
bool bThrowsInvalidArg(F f)
{
    try
    {
        f();
    }
    catch (CInvalidArgException* e)
    {
        e->Delete();
        return true;
    }
    return false;
}

// Compares x and y only, so a test that cares about z has to check it separately. The size is
// asserted first because a shorter array would be indexed past its end; a failed ASSERT leaves
// this helper but not the test that called it.
void ExpectPoints(const CGPointArray& a, std::initializer_list<CGPoint> pts)
{
    ASSERT_EQ(a.GetSize(), (INT_PTR)pts.size());
    int i = 0;
    for (const CGPoint& p : pts)
    {
        EXPECT_NEAR(a[i].x, p.x, 1e-9) << "point " << i;
        EXPECT_NEAR(a[i].y, p.y, 1e-9) << "point " << i;
        ++i;
    }
}

TEST(CGPointArray, AreaAndOrientationOfTheUnitSquare)
{
    CGPointArray sq = MakePoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_DOUBLE_EQ(sq.dGetArea(), 1);
    EXPECT_FALSE(sq.bIsClockwise());
    sq.vReverse();
    EXPECT_TRUE(sq.bIsClockwise());
    EXPECT_DOUBLE_EQ(sq.dGetArea(), 1);
    sq.vMakeCounterClockwise();
    EXPECT_FALSE(sq.bIsClockwise());
    // Two points enclose nothing and give exactly 0, and an empty array counts as not clockwise.
    EXPECT_EQ(MakePoints({{0, 0}, {1, 0}}).dGetArea(), 0.0);
    EXPECT_FALSE(CGPointArray().bIsClockwise());

    // A tilted square of side 2 has area 4 in its own plane.
    const CGPointArray tilted = MakePoints({{0, 0, 0}, {2, 0, 0}, {2, std::sqrt(2.0), std::sqrt(2.0)}, {0, std::sqrt(2.0), std::sqrt(2.0)}});
    // Seen from above the same square covers only 2 * sqrt(2), about 2.83, so a plan area would
    // fail here.
    EXPECT_NEAR(tilted.dGetArea3D(), 4, 1e-9);
    EXPECT_EQ(MakePoints({{0, 0}, {1, 1}, {2, 2}}).dGetArea3D(), 0.0);
}

TEST(CGPointArray, WrapAroundAccess)
{
    const CGPointArray a = MakePoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(a.GetNextPnt(2).x, 0.0);
    EXPECT_EQ(a.GetPrevPnt(0).x, 2.0);
    // Index 4 in an array of 3 wraps to 4 - 3 = 1.
    EXPECT_EQ(a.GetPntWrap(4).x, 1.0);  // size + 1
    EXPECT_EQ(a.GetPntWrap(2).x, 2.0);
    // Wrapping works upwards only: a negative index is refused, and GetNextPnt also refuses an
    // index equal to the size.
    EXPECT_TRUE(bThrowsInvalidArg([&] { a.GetPntWrap(-1); }));
    EXPECT_TRUE(bThrowsInvalidArg([&] { a.GetNextPnt(3); }));
}

TEST(CGPointArray, FindingPointsAndEdges)
{
    const CGPointArray a = MakePoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The point is 0.4 off the corner (10, 10) in both x and y and still matches it.
    EXPECT_EQ(a.iFindPnt({10.4, 9.6}), 2);
    EXPECT_EQ(a.iFindPnt({5, 5}), -1);
    EXPECT_TRUE(a.bHasPnt({0.3, 10.3}));
    EXPECT_EQ(a.iFindEdge({0, 0}, {0, 10}), 0);  // closing edge, by the previous point
    // Index 2 is (10, 10) and the point before it is (10, 0), so the edge is found although the
    // outline runs through it the other way.
    EXPECT_EQ(a.iFindEdge({10, 10}, {10, 0}), 2);
    // Both points are corners, but they are not neighbours, so the diagonal is no edge.
    EXPECT_EQ(a.iFindEdge({0, 0}, {10, 10}), -1);
}

TEST(CGPointArray, InsideAndOnOutline)
{
    const CGPointArray sq = MakePoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Points on the outline count as inside, with a slack that lies between 0.0009 and 0.002. The
    // point level with a vertex is there because a horizontal ray from it runs along the top edge,
    // where counting crossings easily goes wrong.
    struct Case { const char* name; CGPoint p; bool bInside; } cases[] = {
        {"centre", {5, 5}, true},
        {"on an edge", {10, 5}, true},
        {"on a vertex", {0, 10}, true},
        {"0.0009 outside an edge", {10.0009, 5}, true},
        {"0.002 outside an edge", {10.002, 5}, false},
        {"outside", {15, 5}, false},
        {"level with a vertex, outside", {-5, 10}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sq.bIsInside(c.p), c.bInside);
        // The answer must not depend on the direction of the outline, so each point is tried on a
        // reversed copy as well.
        CGPointArray rev(sq);
        rev.vReverse();
        EXPECT_EQ(rev.bIsInside(c.p), c.bInside);
    }
    // Two points have no inside, not even for a point halfway between them.
    EXPECT_FALSE(MakePoints({{0, 0}, {10, 0}}).bIsInside({5, 0}));
    // The outline test is looser than the inside test: 0.04 off an edge is still on it, 0.1 is
    // not.
    EXPECT_TRUE(sq.bIsOnOutline({5, 10.04}));
    EXPECT_FALSE(sq.bIsOnOutline({5, 9.9}));
    EXPECT_TRUE(sq.bAnyPntInside(MakePoints({{20, 20}, {3, 3}})));
    EXPECT_FALSE(sq.bAnyPntInside(MakePoints({{20, 20}})));
}

TEST(CGPointArray, RectangleTest)
{
    EXPECT_TRUE(MakePoints({{0, 0}, {10, 0}, {10, 5}, {0, 5}}).bIsRectangle());
    // Neither the starting corner nor the direction matters.
    EXPECT_TRUE(MakePoints({{10, 5}, {0, 5}, {0, 0}, {10, 0}}).bIsRectangle());
    EXPECT_TRUE(MakePoints({{0, 0}, {0, 5}, {10, 5}, {10, 0}}).bIsRectangle());
    // Opposite sides are equal here too, so comparing side lengths alone would accept this shape.
    EXPECT_FALSE(MakePoints({{0, 0}, {10, 0}, {15, 5}, {5, 5}}).bIsRectangle());  // 45-degree parallelogram
    EXPECT_FALSE(MakePoints({{0, 0}, {10, 0}, {10, 5}}).bIsRectangle());
}

TEST(CGPointArray, EditingOperations)
{
    CGPointArray a = MakePoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    a.vReverseKeepFirst();
    ExpectPoints(a, {{0, 0}, {3, 0}, {2, 0}, {1, 0}});
    // A positive count moves points towards the end and the last ones come round to the front: x
    // of 0, 3, 2, 1 becomes 1, 0, 3, 2. A negative count goes the other way.
    a.vRotateOrder(1);
    ExpectPoints(a, {{1, 0}, {0, 0}, {3, 0}, {2, 0}});
    a.vRotateOrder(-2);
    ExpectPoints(a, {{3, 0}, {2, 0}, {1, 0}, {0, 0}});
    CGPointArray empty;
    EXPECT_TRUE(bThrowsInvalidArg([&] { empty.vRotateOrder(1); }));

    // Points 2 and 4 lie close to points 0 and 1. The first of each group stays and the order is
    // kept, though the duplicates are not neighbours.
    CGPointArray dup = MakePoints({{0, 0}, {5, 0}, {0.3, 0.3}, {5, 5}, {5.2, 0}});
    dup.vRemoveDuplicates();
    ExpectPoints(dup, {{0, 0}, {5, 0}, {5, 5}});

    CGPointArray moved = MakePoints({{0, 0, 1}, {1, 0, 2}});
    moved.vOffset({1, 2, 3});
    moved.vSetZ(9);
    EXPECT_EQ(moved[1].x, 2.0);
    EXPECT_EQ(moved[0].z, 9.0);
    // Axis 2 is z. After the offset the first point is (1, 2), and a quarter turn counterclockwise
    // takes it to (-2, 1).
    moved.vRotateAboutAxis(2, 90);
    EXPECT_NEAR(moved[0].x, -2, 1e-12);
    EXPECT_NEAR(moved[0].y, 1, 1e-12);

    CGPointArray corners;
    // The corners run counterclockwise from the top left, and the second argument becomes their z.
    corners.vAppendRectCorners(CGRect(0, 4, 10, 0), 3);
    ExpectPoints(corners, {{0, 4}, {0, 0}, {10, 0}, {10, 4}});
    EXPECT_EQ(corners[2].z, 3.0);

    const CGPoint raw[] = {{1, 1}, {2, 2}};
    EXPECT_EQ(CGPointArray(raw, 2).GetSize(), 2);
    // A null pointer gives an empty array whatever the count says.
    EXPECT_EQ(CGPointArray(nullptr, 5).GetSize(), 0);
    CGPointArray copy;
    copy = corners;
    // Assigning an array to itself must not empty it before it is read.
    copy = copy;
    EXPECT_EQ(copy.GetSize(), 4);
}

TEST(CGPointArray, MeasuresAndNormals)
{
    const CGPointArray a = MakePoints({{0, 0, 0}, {4, 0, 2}, {4, 3, 4}});
    const CGRect rc = a.GetBoundRect();
    EXPECT_EQ(rc, CGRect(0, 3, 4, 0));
    EXPECT_FALSE(CGPointArray().GetBoundRect().bIsValid());
    EXPECT_DOUBLE_EQ(a.GetAveragePnt().z, 2);
    // Edges are measured in plan: 4, 3 and 5. With heights the closing edge would be sqrt(41),
    // about 6.4.
    EXPECT_DOUBLE_EQ(a.dGetMaxEdgeLength(), 5);  // the closing edge
    EXPECT_EQ(a.iFindNonCollinearPnt(), 2);
    EXPECT_EQ(MakePoints({{0, 0}, {1, 0}, {5, 5}, {2, 0}}).iFindNonCollinearPnt(), 2);  // highest index off the line
    EXPECT_EQ(MakePoints({{0, 0}, {1, 0}, {2, 0}}).iFindNonCollinearPnt(), -1);
    CGPoint n;
    // Counterclockwise points give a normal of length 1 towards +z; two points fix no plane and
    // give FALSE.
    EXPECT_TRUE(MakePoints({{0, 0}, {1, 0}, {0, 1}}).bGetNormal(n));
    EXPECT_NEAR(n.z, 1, 1e-12);
    EXPECT_FALSE(MakePoints({{0, 0}, {1, 0}}).bGetNormal(n));
}

TEST(CGPointArray, NearestOutlinePointAndCuts)
{
    const CGPointArray sq = MakePoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const CGPoint near = sq.GetNearestOutlinePnt({8, 5});
    EXPECT_NEAR(near.x, 10, 1e-9);
    EXPECT_NEAR(near.y, 5, 1e-9);
    // Two points make no outline, so x stays 0 although the end (10, 0) is nearer.
    const CGPoint none = MakePoints({{0, 0}, {10, 0}}).GetNearestOutlinePnt({20, 20});
    EXPECT_EQ(none.x, 0.0);

    CGPointArray aCuts;
    // TRUE keeps the cuts to the segment itself, FALSE extends it and also finds (0, 5).
    EXPECT_TRUE(sq.bCutLine(CGLine({5, 5}, {20, 5}), aCuts, TRUE));
    ExpectPoints(aCuts, {{10, 5}});
    EXPECT_TRUE(sq.bCutLine(CGLine({5, 5}, {20, 5}), aCuts, FALSE));  // the whole line
    // The array still held one cut from the call before, so 2 also shows that old contents are
    // dropped.
    EXPECT_EQ(aCuts.GetSize(), 2);
    EXPECT_FALSE(sq.bCutLine(CGLine({20, 5}, {30, 5}), aCuts, TRUE));

    CGLine plane;
    plane.vSetFromPnts({1, 0, 0}, {5, 0, 0});  // normal first, then the point
    EXPECT_TRUE(sq.bCutPlane(plane, aCuts));
    ExpectPoints(aCuts, {{5, 0}, {5, 10}});
}

// An outline that meets the plane at a corner or along an edge crosses it
// once where it goes over to the other side, and not at all where it only
// touches the plane: the cuts pair up into the outline's insides.
TEST(CGPointArray, APlaneThroughCornersAndAlongEdgesCutsWhereTheOutlineCrosses)
{
    struct Case
    {
        const char* pszWhat;
        std::initializer_list<CGPoint> outline;
        CGPoint ptNormal, ptOn;
        std::initializer_list<CGPoint> cuts;
    };
    const CGPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // At a corner two edges meet, yet only one cut may come out. In the fifth case the edge from
    // (10, 5) to (5, 5) leads from below to above and counts once, at its first end. The bottom of
    // the notch is entered from above and left upwards, so it adds nothing.
    const Case cases[] = {
        {"through two edges", {square[0], square[1], square[2], square[3]}, {1, 0}, {5, 0}, {{5, 0}, {5, 10}}},
        {"through two corners", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {0, 1}, {0, 5}, {{10, 5}, {0, 5}}},
        {"touching a corner", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {1, 0}, {10, 0}, {}},
        {"along an edge of the outline", {square[0], square[1], square[2], square[3]}, {0, 1}, {0, 0}, {}},
        {"along an edge the outline crosses by", {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, {0, 1}, {0, 5},
         {{10, 5}, {0, 5}}},
        {"along the bottom of a notch", {{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 5}, {4, 5}, {4, 10}, {0, 10}},
         {0, 1}, {0, 5}, {{10, 5}, {0, 5}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        CGLine plane;
        plane.vSetFromPnts(c.ptNormal, c.ptOn);
        CGPointArray aCuts;
        // The return value must say exactly whether there are cuts.
        EXPECT_EQ(MakePoints(c.outline).bCutPlane(plane, aCuts), c.cuts.size() > 0);
        ExpectPoints(aCuts, c.cuts);
    }
}

TEST(CGPointArray, SortingByDistanceAndSegments)
{
    CGPointArray a = MakePoints({{5, 0}, {1, 0}, {3, 0}, {-2, 0}});
    // The distances are 5, 1, 3 and 2, so (-2, 0) comes second; sorting by x would put it first.
    a.vSortByDistance({0, 0}, FALSE);
    ExpectPoints(a, {{1, 0}, {-2, 0}, {3, 0}, {5, 0}});
    a.vSortByDistance({0, 0}, TRUE);
    ExpectPoints(a, {{5, 0}, {3, 0}, {-2, 0}, {1, 0}});

    CGPointArray seg = MakePoints({{8, 0}, {10, 0}, {0, 1}, {2, 1}, {4, 2}, {6, 2}});
    // Points are taken in pairs as segments, and whole pairs are moved. An odd count leaves one
    // without a partner, and the array stays as it was.
    seg.vSortSegments();
    ExpectPoints(seg, {{0, 1}, {2, 1}, {4, 2}, {6, 2}, {8, 0}, {10, 0}});
    CGPointArray odd = MakePoints({{8, 0}, {10, 0}, {0, 1}});
    odd.vSortSegments();
    ExpectPoints(odd, {{8, 0}, {10, 0}, {0, 1}});
}

TEST(CGPointArray, ConvexHullStartsAtThePivotAndRunsClockwise)
{
    // The pivot is the lowest point, and the leftmost of those equally low: (0.5, 0) wins over (3,
    // 0), and over (0, 3), which lies further left. Of the near duplicates (3, 3) and (3, 3.0005)
    // only the outer one remains.
    struct Case { const char* name; CGPointArray in; std::initializer_list<CGPoint> hull; } cases[] = {
        {"square with an inner and an edge point", MakePoints({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}, {1, 0}}),
         {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
        {"pivot not first, duplicate corner", MakePoints({{3, 3}, {0, 3}, {3, 0}, {1, 1}, {3, 3.0005}, {0.5, 0}}),
         {{0.5, 0}, {0, 3}, {3, 3.0005}, {3, 0}}},
        {"two points stay", MakePoints({{0, 0}, {1, 1}}), {{0, 0}, {1, 1}}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.in.vConvexHull();
        ExpectPoints(c.in, c.hull);
    }
}

TEST(CGPointArrayArray, OwnsCopies)
{
    CGPointArrayArray src;
    const CGPointArray a = MakePoints({{1, 1}, {2, 2}});
    vAddPointArrayCopy(src, a);
    // A null entry is skipped when copying, so dst ends up with one array.
    src.Add(nullptr);
    CGPointArrayArray dst;
    vAppendPointArrayCopies(dst, src);
    ASSERT_EQ(dst.GetSize(), 1);
    // Different addresses show a deep copy; with a shared pointer, emptying dst would delete what
    // src still holds.
    EXPECT_NE(dst[0], src[0]);
    EXPECT_EQ(dst[0]->GetSize(), 2);
    dst.vDeleteAll();
    EXPECT_EQ(dst.GetSize(), 0);
}
} // namespace

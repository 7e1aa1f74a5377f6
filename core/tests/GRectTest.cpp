/*
 * Checks CGRect, whose y axis points up so that top is the larger value once normalised, and the
 * owning pointer array CGCArray. A rectangle built from two corners keeps them as given, so
 * vNormalize has to run before code relies on left <= right and bottom <= top. The later tests
 * move, scale and compare rectangles whose sides are already in order.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "core/GCArray.h"
#include "core/GPointArray.h"
#include "core/GRect.h"

namespace
{
TEST(CGRect, ConstructionKeepsWhatItIsGivenUntilNormalised)
{
    CGRect rc(CGPoint(10, 0), CGPoint(0, 5));
    EXPECT_EQ(rc.left, 10.0);
    EXPECT_EQ(rc.right, 0.0);
    rc.vNormalize();
    EXPECT_EQ(rc.left, 0.0);
    EXPECT_EQ(rc.right, 10.0);
    EXPECT_EQ(rc.bottom, 0.0);
    EXPECT_EQ(rc.top, 5.0);

    const CGRect byArgs(1, 4, 3, 2);  // left, top, right, bottom
    EXPECT_EQ(byArgs.top, 4.0);
    EXPECT_EQ(byArgs.right, 3.0);
    // A device rectangle has y pointing down; its bottom of 4 below a top of 2 is taken over
    // without swapping.
    RECT dev = {1, 2, 3, 4};
    EXPECT_EQ(CGRect(dev).bottom, 4.0);

    CGRect spanned;
    // Unlike the constructor, vSet puts the two corners in order itself.
    spanned.vSet(CGPoint(10, 0), CGPoint(0, 5));
    EXPECT_EQ(spanned, CGRect(0, 5, 10, 0));
}

TEST(CGRect, InsideTestIncludesEdgesAndCorners)
{
    const CGRect rc(0, 4, 10, 0);
    // Edges belong to the rectangle and z is ignored, but there is no slack: 0.0001 outside is
    // already out.
    const CGPoint inside[] = {{0, 0}, {10, 4}, {0, 4}, {10, 0}, {5, 0}, {10, 2}, {5, 2, 99}};
    for (const CGPoint& p : inside)
        EXPECT_TRUE(rc.bIsInside(p)) << p.x << "," << p.y;
    EXPECT_FALSE(rc.bIsInside({10.0001, 2}));
    EXPECT_FALSE(rc.bIsInside({5, -0.0001}));
}

TEST(CGRect, GrowingMovingAndScaling)
{
    CGRect rc;
    rc.vAddPnt({5, 3});
    EXPECT_TRUE(rc.bIsInside({0, 0}));  // grows from the origin
    EXPECT_EQ(rc, CGRect(0, 3, 5, 0));
    // Each side takes the outer of the two values: left and bottom come from the new rectangle,
    // top and right stay.
    rc.vUnion(CGRect(-1, 1, 2, -2));
    EXPECT_EQ(rc, CGRect(-1, 3, 5, -2));

    CGRect scaled(0, 4, 10, 0);
    // Scaling keeps the centre (5, 2) and doubles the half sizes 5 and 2 to 10 and 4.
    scaled.vScale(2);
    EXPECT_EQ(scaled, CGRect(-5, 6, 15, -2));

    CGRect moved(0, 4, 10, 0);
    moved.vMoveBy({1, -1, 7});
    EXPECT_EQ(moved, CGRect(1, 3, 11, -1));
    moved.vCentreAt({0, 0});
    EXPECT_EQ(moved, CGRect(-5, 2, 5, -2));
    // The amounts are added on each side, so the width grows by 2 and the height by 4.
    moved.vInflate(1, 2);
    EXPECT_EQ(moved, CGRect(-6, 4, 6, -4));
    moved.vOffset(1, 1);
    EXPECT_EQ(moved, CGRect(-5, 5, 7, -3));
    const CGPoint c = CGRect(2, 4, 10, 0).GetCentre();
    EXPECT_EQ(c.x, 6.0);
    EXPECT_EQ(c.y, 2.0);
}

TEST(CGRect, EqualityEmptinessAndValidity)
{
    // Sides that differ by 0.0000005 are equal, by 0.000002 they are not.
    EXPECT_TRUE(CGRect(0, 4, 10, 0) == CGRect(0.0000005, 4, 10, -0.0000005));
    EXPECT_TRUE(CGRect(0, 4, 10, 0) != CGRect(0.000002, 4, 10, 0));
    // A width of 0 is enough to be empty, whatever the height.
    EXPECT_TRUE(CGRect(0, 4, 0, 0).bIsEmpty());
    EXPECT_FALSE(CGRect(0, 4, 1, 0).bIsEmpty());
    EXPECT_TRUE(CGRect().bIsNull());
    EXPECT_TRUE(CGRect(0, 4, 10, 0).bIsValid());
    // DBL_MAX of either sign in a single side makes the rectangle invalid.
    const double aBad[] = {DBL_MAX, -DBL_MAX};
    for (double d : aBad)
    {
        EXPECT_FALSE(CGRect(d, 0, 0, 0).bIsValid());
        EXPECT_FALSE(CGRect(0, d, 0, 0).bIsValid());
        EXPECT_FALSE(CGRect(0, 0, d, 0).bIsValid());
        EXPECT_FALSE(CGRect(0, 0, 0, d).bIsValid());
    }
}

TEST(CGRect, CornersAndOutlinePoints)
{
    const CGRect rc(0, 4, 10, 0);
    CGPoint tl, bl, br, tr(0, 0, 7);
    rc.vGetFourCorners(tl, bl, br, tr);
    EXPECT_EQ(tl.y, 4.0);
    EXPECT_EQ(bl.x, 0.0);
    EXPECT_EQ(br.x, 10.0);
    EXPECT_EQ(br.y, 0.0);
    EXPECT_EQ(tr.z, 7.0);  // z of the outputs is not written

    CGPointArray aPts;
    // This point must be gone afterwards, as the method replaces the contents.
    aPts.Add({99, 99});
    rc.vGetOutlinePnts(aPts);
    // Corners and edge midpoints alternate, clockwise from the top left.
    const double aExpected[8][2] = {{0, 4}, {5, 4}, {10, 4}, {10, 2}, {10, 0}, {5, 0}, {0, 0}, {0, 2}};
    ASSERT_EQ(aPts.GetSize(), 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(aPts[i].x, aExpected[i][0]) << i;
        EXPECT_EQ(aPts[i].y, aExpected[i][1]) << i;
    }
}

// Counts its destruction, to see which array owns it.
struct Tracked
{
    explicit Tracked(int* pCount) : m_pCount(pCount) {}
    ~Tracked() { ++*m_pCount; }
    int* m_pCount;
};

TEST(CGCArray, OwnsItsElementsUntilTheyAreTakenOut)
{
    int nDeleted = 0;
    Tracked* pTaken = new Tracked(&nDeleted);
    {
        CGCArray<Tracked> arr;
        arr.Add(new Tracked(&nDeleted));
        arr.Add(pTaken);
        arr.Add(new Tracked(&nDeleted));
        // RemoveAt takes the pointer out without deleting the object. When the block ends the
        // array deletes the two it still holds, and pTaken is left for the test to delete.
        arr.RemoveAt(1);
    }
    EXPECT_EQ(nDeleted, 2);
    delete pTaken;
    EXPECT_EQ(nDeleted, 3);

    CGCArray<CGPoint> aPoints;
    aPoints.Add(new CGPoint(1, 2));
    // A null element must not disturb vDeleteAll.
    aPoints.Add(nullptr);
    aPoints.vDeleteAll();
    EXPECT_EQ(aPoints.GetSize(), 0);
}
} // namespace

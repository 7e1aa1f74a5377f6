// Clipping a segment at another and cutting an outline's end onto a line:
// the truss cuts its plan outline with both.

#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "designlink/TrussPlanGeometry.h"
#include "loads/tests/LoadsTestSupport.h"

namespace
{
void vExpectPoint(const CGPoint& p, double x, double y, double z, const char* pszWhat)
{
    EXPECT_NEAR(p.x, x, 1e-6) << pszWhat;
    EXPECT_NEAR(p.y, y, 1e-6) << pszWhat;
    EXPECT_NEAR(p.z, z, 1e-6) << pszWhat;
}
} // namespace

TEST(LineClip, EachModeKeepsItsSideOfTheCrossingAndAMissKeepsTheWholeSegment)
{
    const CGPoint a(0, 0, 10), b(1000, 0, 20);
    const CGPoint sentinel(-7, -7, -7);
    struct Case
    {
        const char* pszName;
        CGPoint c, d;
        int nMode;
        CGPoint p, q;
    };
    const Case aCases[] = {
        {"crossing, mode 1 keeps A up to it", {400, -100}, {400, 100}, 1, {0, 0, 10}, {400, 0, 20}},
        {"crossing, mode 2 keeps it up to B", {400, -100}, {400, 100}, 2, {400, 0, 10}, {1000, 0, 20}},
        {"crossing, another mode writes nothing", {400, -100}, {400, 100}, 3, sentinel, sentinel},
        {"cutting segment short of the line, mode 1", {400, 50}, {400, 100}, 1, {0, 0, 10}, {1000, 0, 20}},
        {"cutting segment short of the line, mode 2", {400, 50}, {400, 100}, 2, {0, 0, 10}, {1000, 0, 20}},
        {"lines meet beyond B, mode 1", {1500, -100}, {1500, 100}, 1, {0, 0, 10}, {1000, 0, 20}},
        {"lines meet beyond B, mode 2", {1500, -100}, {1500, 100}, 2, {0, 0, 10}, {1000, 0, 20}},
        {"parallel, mode 1", {0, 50}, {1000, 50}, 1, {0, 0, 10}, {1000, 0, 20}},
    };
    for (const Case& c : aCases)
    {
        CGPoint p = sentinel, q = sentinel;
        vClipLine(a, b, c.c, c.d, c.nMode, p, q);
        vExpectPoint(p, c.p.x, c.p.y, c.p.z, c.pszName);
        vExpectPoint(q, c.q.x, c.q.y, c.q.z, c.pszName);
    }
}

TEST(LineClip, TheSegmentItselfMayTakeTheResult)
{
    CGPoint p(0, 0), q(1000, 0);
    vClipLine(p, q, CGPoint(400, -100), CGPoint(400, 100), 2, p, q);
    vExpectPoint(p, 400, 0, 0, "start moved to the crossing");
    vExpectPoint(q, 1000, 0, 0, "end kept");
}

class OutlineEndCut : public OwnedTrussTest
{
protected:
    // A 45 wide plan outline from x 0 to 3000, in pairs: end 0's corners,
    // then end 1's, its first point on the far side so that the outline's
    // first-to-last direction is along the member.
    static CGPointArray aOutline()
    {
        CGPointArray a;
        a.Add(CGPoint(0, 0, 1));
        a.Add(CGPoint(0, 45, 2));
        a.Add(CGPoint(3000, 45, 3));
        a.Add(CGPoint(3000, 0, 4));
        return a;
    }
};

TEST_F(OutlineEndCut, WithoutATrussTheFirstPairSlidesAlongTheOutlineOntoTheCut)
{
    CGPointArray a = aOutline();
    // A cut at 45 degrees through (100, 0): the corner at y 45 meets it at
    // x 145, not at its square foot on the cut.
    vCutOutlineEnd(nullptr, CGPoint(100, 0), 45.0, a);
    vExpectPoint(a[0], 100, 0, 1, "first corner");
    vExpectPoint(a[1], 145, 45, 2, "second corner, along the outline");
    vExpectPoint(a[2], 3000, 45, 3, "the other end stays");
    vExpectPoint(a[3], 3000, 0, 4, "the other end stays");
}

TEST_F(OutlineEndCut, WithATrussTheLastPairMoves)
{
    CRTruss* pTruss = pAdd(CGPoint(0, 0), CGPoint(3000, 0));
    CGPointArray a = aOutline();
    vCutOutlineEnd(pTruss, CGPoint(2900, 0), 90.0, a);
    vExpectPoint(a[0], 0, 0, 1, "the first end stays");
    vExpectPoint(a[1], 0, 45, 2, "the first end stays");
    vExpectPoint(a[2], 2900, 45, 3, "third corner");
    vExpectPoint(a[3], 2900, 0, 4, "last corner");
}

TEST_F(OutlineEndCut, ACutAlongTheOutlineMovesNothing)
{
    CGPointArray a = aOutline();
    vCutOutlineEnd(nullptr, CGPoint(500, 20), 0.0, a);
    vExpectPoint(a[0], 0, 0, 1, "parallel cut: no crossing");
    vExpectPoint(a[1], 0, 45, 2, "parallel cut: no crossing");
}

// Openings of the truss design program and the member cross-sections read
// from design-file texts.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "platform/afx/AfxColl.h"
#include "trussdata/RChord.h"
#include "view3d/RMemberProfile.h"
#include "view3d/RZolOpening.h"

#include <initializer_list>

namespace
{
// The texts alternate x and z and go to the constructor in the given order. A bad count throws
// from here, so the call itself can stand inside EXPECT_AFX_THROW.
CRZolOpening opening(std::initializer_list<const char*> aValues)
{
    CStringArray aItems;
    for (const char* p : aValues)
        aItems.Add(p);
    return CRZolOpening(aItems);
}

// Appends without emptying poly first, so hand it a fresh polygon.
void vPolygon(CRChordPolygon& poly, std::initializer_list<CGPoint> aPnts)
{
    for (const CGPoint& p : aPnts)
        poly.vAdd(p);
}

// An empty polygon gives 1e9 here and -1e9 from dMaxX, so a missing piece fails the coordinate
// checks instead of matching by chance.
double dMinX(const CRChordPolygon& p)
{
    double d = 1e9;
    for (INT_PTR i = 0; i < p.GetSize(); ++i)
        d = std::min(d, p.GetPnt(i).x);
    return d;
}
double dMaxX(const CRChordPolygon& p)
{
    double d = -1e9;
    for (INT_PTR i = 0; i < p.GetSize(); ++i)
        d = std::max(d, p.GetPnt(i).x);
    return d;
}
}

TEST(ZolOpening, ReadsRectanglesAndOutlines)
{
    // Four values are two opposite corners in either order. The smaller x becomes line A, running
    // from the high z to the low one, and line B comes back up: (1000,300), (1000,100),
    // (2000,100), (2000,300).
    const CRZolOpening a = opening({"2000", "300", "1000", "100"});
    EXPECT_TRUE(a.m_LineA.m_ptStart.bEqual(CGPoint(1000, 0, 300)));
    EXPECT_TRUE(a.m_LineA.m_ptEnd.bEqual(CGPoint(1000, 0, 100)));
    EXPECT_TRUE(a.m_LineB.m_ptStart.bEqual(CGPoint(2000, 0, 100)));
    EXPECT_TRUE(a.m_LineB.m_ptEnd.bEqual(CGPoint(2000, 0, 300)));
    EXPECT_TRUE(a.bIsVertical());
    EXPECT_TRUE(a.bContainsPoint(CGPoint(1500, 0, 200)));
    EXPECT_FALSE(a.bContainsPoint(CGPoint(2500, 0, 200)));

    // Here the first corner has the larger x but the smaller z, so the two axes must be sorted
    // independently.
    const CRZolOpening b = opening({"900", "300", "600", "1200"});
    EXPECT_DOUBLE_EQ(b.m_LineA.m_ptStart.x, 600.0);
    EXPECT_DOUBLE_EQ(b.m_LineB.m_ptStart.x, 900.0);
    EXPECT_DOUBLE_EQ(b.m_LineA.m_ptEnd.z, 300.0);
    EXPECT_DOUBLE_EQ(b.m_LineA.m_ptStart.z, 1200.0);

    // Eight values are four corners kept in order: line A joins the first two, line B the last
    // two. A leans from x 0 to x 100, hence not vertical.
    const CRZolOpening quad = opening({"0", "0", "100", "500", "600", "500", "700", "0"});
    EXPECT_TRUE(quad.m_LineB.m_ptEnd.bEqual(CGPoint(700, 0, 0)));
    EXPECT_FALSE(quad.bIsVertical());
    // Six values are accepted but give no outline: line A's end stays the default point, not
    // (1,0,1). Five values throw.
    const CRZolOpening three = opening({"0", "0", "1", "1", "2", "2"});
    EXPECT_TRUE(three.m_LineA.m_ptEnd.bEqual(CGPoint()));
    EXPECT_AFX_THROW(opening({"0", "0", "1", "1", "2"}), CInvalidArgException);
}

TEST(ZolOpening, MemberLists)
{
    // The first number of a longer list is a count, not a member: "2,3,5" gives 3 and 5. Entries
    // of zero or below are dropped after it, yet a lone "0" is kept as member 0.
    struct Case
    {
        const char* pszText;
        std::initializer_list<UINT> aMembers;
    } aCases[] = {{"0", {0}}, {"2,3,5", {3, 5}}, {"3,1,2,-4,0", {1, 2}}};
    for (const Case& c : aCases)
    {
        CRZolOpening o = opening({"0", "0", "1", "1"});
        o.vSetMembers(c.pszText);
        ASSERT_EQ(o.m_aMembers.GetSize(), INT_PTR(c.aMembers.size())) << c.pszText;
        INT_PTR i = 0;
        for (UINT n : c.aMembers)
            EXPECT_EQ(o.m_aMembers[i++], n) << c.pszText;
    }
    // With no list set, an opening applies to any member asked for here; a list narrows it, even
    // when its count field is not a number.
    CRZolOpening all = opening({"0", "0", "1", "1"});
    EXPECT_TRUE(all.bAppliesTo(7));
    all.vSetMembers("x,4");
    EXPECT_TRUE(all.bAppliesTo(4));
    EXPECT_FALSE(all.bAppliesTo(7));
}

TEST(ZolOpening, SplitsMembers)
{
    // The band's z range 0 to 300 covers the member's full height of 200, so the stretch from x
    // 400 to 600 goes and a piece is left on either side.
    const CRZolOpening band = opening({"400", "0", "600", "300"});
    CRChordPolygon member, left, right;
    vPolygon(member, {CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 200), CGPoint(0, 0, 200)});
    ASSERT_TRUE(band.bSplit(member, left, right));
    EXPECT_EQ(left.GetSize(), 4);
    EXPECT_EQ(right.GetSize(), 4);
    EXPECT_DOUBLE_EQ(dMaxX(left), 400.0);
    EXPECT_DOUBLE_EQ(dMinX(right), 600.0);

    // Wholly left of the band: no cut, nothing changes.
    CRChordPolygon small, l2, r2;
    vPolygon(small, {CGPoint(0, 0, 0), CGPoint(300, 0, 0), CGPoint(300, 0, 200), CGPoint(0, 0, 200)});
    EXPECT_FALSE(band.bSplit(small, l2, r2));
    EXPECT_EQ(l2.GetSize(), 0);

    // A web rising through the band's bottom edge only is cut across z.
    const CRZolOpening high = opening({"0", "500", "2000", "900"});
    CRChordPolygon web, below, above;
    vPolygon(web, {CGPoint(900, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 600), CGPoint(900, 0, 600)});
    // The web's top at z 600 ends inside the band, which starts at 500. Only the part from 0 to
    // 500 remains, in the first output, and the second stays empty.
    ASSERT_TRUE(high.bSplit(web, below, above));
    EXPECT_EQ(above.GetSize(), 0);
    ASSERT_EQ(below.GetSize(), 4);
    double zMax = 0;
    for (INT_PTR i = 0; i < below.GetSize(); ++i)
        zMax = std::max(zMax, below.GetPnt(i).z);
    EXPECT_DOUBLE_EQ(zMax, 500.0);
}

TEST(MemberProfile, ParsesSections)
{
    CRMemberProfile round;
    ASSERT_TRUE(round.bParse("x,2,25"));
    EXPECT_EQ(round.m_aOuter.GetSize(), 18);
    EXPECT_DOUBLE_EQ(round.dGetWidth(), 50.0);
    EXPECT_FALSE(round.bDrawOutline());

    // Width 100, depth 50, wall 5: the outline runs over y 0 to 100 and z -50 to 0, so the inner
    // corners lie at y 5 and 95, z -45 and -5.
    CRMemberProfile box;
    ASSERT_TRUE(box.bParse("x,4,100,50,5"));
    ASSERT_EQ(box.m_aInner.GetSize(), 4);
    EXPECT_TRUE(box.m_aInner[0].bEqual(CGPoint(0, 5, -45)));
    EXPECT_TRUE(box.m_aInner[2].bEqual(CGPoint(0, 95, -5)));
    EXPECT_TRUE(box.bDrawOutline());

    CRMemberProfile tube;
    ASSERT_TRUE(tube.bParse("x,3,30,3"));
    // Both circles centred at y 30, z -30: the inner one has radius 24.
    EXPECT_NEAR(tube.m_aInner[0].y, 30 + 24, 1e-9);
    EXPECT_NEAR(tube.m_aInner[0].z, -30, 1e-9);

    // After the shape code come y,z pairs, and z may be negative.
    CRMemberProfile poly;
    ASSERT_TRUE(poly.bParse("x,1,0,0,10,0,10,-10"));
    ASSERT_EQ(poly.m_aOuter.GetSize(), 3);
    EXPECT_TRUE(poly.m_aOuter[2].bEqual(CGPoint(0, 10, -10)));
    // Half a pair makes no point, but the parse still succeeds with an empty outline.
    CRMemberProfile none;
    EXPECT_TRUE(none.bParse("x,1,5"));
    EXPECT_EQ(none.m_aOuter.GetSize(), 0);

    // In turn: an unknown shape, no shape, a round without radius, a tube without wall and a box
    // without wall.
    for (const char* p : {"x,7,1", "x", "x,2", "x,3,30", "x,4,1,2"})
    {
        CRMemberProfile bad;
        EXPECT_FALSE(bad.bParse(p)) << p;
    }
}

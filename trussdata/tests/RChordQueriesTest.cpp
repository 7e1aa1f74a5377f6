// The geometry queries other parts of the program put to a designed member.
#include <gtest/gtest.h>

#include "core/ExtremeValue.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"

#include <cfloat>

namespace
{
// A rectangle-like chord 0..1000 with its lower edge at z 0 and upper at
// 200, its first-to-last direction along the member.
void vRead(CRChord& chord, const char* pszLine = "45,4,0,0,0,200,1000,200,1000,0,0,4")
{
    // The line gives the thickness, the number of points, that many x and z pairs, the offset from
    // the truss plane and the kind. The default is thus 45 thick with four points, offset 0 and
    // kind 4.
    chord.m_strDesignLine = pszLine;
    ASSERT_TRUE(chord.bParseLine(0)) << pszLine;
}
}

TEST(ChordQueries, MemberTests)
{
    // An offset of 0.5 still counts as lying in the plane, 30 doesn't, and a negative one lies in
    // front. Kind 15 and a further field of 7 rule out an offset member whatever the distance.
    struct Case
    {
        const char* pszName;
        const char* pszLine;
        bool bOffset, bFront;
    } aCases[] = {
        {"on the plane", "45,3,0,0,100,0,100,50,0,4", false, false},
        {"just behind", "45,3,0,0,100,0,100,50,0.5,4", false, false},
        {"behind", "45,3,0,0,100,0,100,50,30,4", true, false},
        {"in front", "45,3,0,0,100,0,100,50,-30,4", true, true},
        {"kind 15 never", "45,3,0,0,100,0,100,50,30,15", false, false},
        {"metal web never", "45,3,0,0,100,0,100,50,30,4,7", false, false},
    };
    for (const Case& c : aCases)
    {
        CRChord chord;
        vRead(chord, c.pszLine);
        EXPECT_EQ(chord.bIsOffsetMember(0), c.bOffset) << c.pszName;
        EXPECT_EQ(chord.bIsFrontOffsetMember(), c.bFront) << c.pszName;
    }
    CRChord chord;
    // The kind 1002 makes a rafter and also carries the side code 2.
    vRead(chord, "45,3,0,0,100,0,100,50,0,1002");
    EXPECT_TRUE(chord.bIsRafterKind());
    EXPECT_FALSE(chord.bIsCeilingKind());
    EXPECT_FALSE(chord.bIsWebKind());
    EXPECT_EQ(chord.nGetSideCode(), 2);
    CRTruss truss;
    truss.m_Type = CRTrussType(5, 14);
    // Both parts of the type go into one number: 5 * 100 + 14.
    EXPECT_EQ(nGetTypeCode(&truss), 514);
}

TEST(ChordQueries, OutlineIntoTheModel)
{
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(1000, 2000, 0);
    truss.m_Pnt[1] = CGPoint(1000, 6000, 0);
    truss.m_dWidth = 45;
    truss.m_nRefLine = 0;
    CGPoint o;
    // The expected points are measured from this origin, so the test checks the turn and the shift
    // without fixing where the placement puts the origin.
    truss.GetDesignOrigin(o, short(nGetPlacementRef(truss)), 0);
    CRChord chord;
    vRead(chord, "45,3,100,50,200,50,200,100,22.5,4");
    CGPointArray aPnts;
    vTrussToWorldPnts(&chord, &truss, &aPnts);
    ASSERT_EQ(aPnts.GetSize(), 3);
    // Plan angle 90: design x runs along world y, design y along minus world x.
    EXPECT_NEAR(aPnts[0].x, o.x + 22.5, 1e-9);
    // The first outline point (100, 50) lands 100 along world y and 50 up; the offset of 22.5
    // shows up in x.
    EXPECT_NEAR(aPnts[0].y, o.y + 100, 1e-9);
    EXPECT_NEAR(aPnts[0].z, o.z + 50, 1e-9);
    // A null target is accepted and simply collects nothing.
    vTrussToWorldPnts(&chord, &truss, nullptr);
    CGPointArray aOutline;
    chord.vGetOutline(aOutline);
    EXPECT_EQ(aOutline.GetSize(), 3);
}

TEST(ChordQueries, ExtentsAndHeights)
{
    CRChord chord;
    double adZ[2];
    chord.vGetZExtent(adZ);
    // Without points the limits stay inverted, so the first real point would replace both. The x
    // extent reports the same situation by returning false.
    EXPECT_EQ(adZ[0], DBL_MAX);
    EXPECT_EQ(adZ[1], -DBL_MAX);
    double adX[2];
    EXPECT_FALSE(chord.bGetXExtent(adX));
    vRead(chord, "45,4,0,0,1000,0,1000,300,0,200,0,4");
    chord.vGetZExtent(adZ);
    EXPECT_DOUBLE_EQ(adZ[0], 0.0);
    EXPECT_DOUBLE_EQ(adZ[1], 300.0);
    double dZ = 0;
    // The upper edge rises from 200 at x 0 to 300 at x 1000, so the middle gives 250. The end at
    // 1000 still belongs to the chord, 1500 doesn't.
    ASSERT_TRUE(chord.bGetTopAt(500, dZ));
    EXPECT_DOUBLE_EQ(dZ, 250.0);
    ASSERT_TRUE(chord.bGetTopAt(1000, dZ));
    EXPECT_DOUBLE_EQ(dZ, 300.0);
    EXPECT_FALSE(chord.bGetTopAt(1500, dZ));

    CGMinValue<double, int> lo;
    CGMaxValue<double, int> hi;
    chord.vAddKindZExtent(lo, hi);
    EXPECT_TRUE(lo.bIsSet());
    EXPECT_DOUBLE_EQ(hi.GetValue(), 300.0);
    CRChord web;
    // A member of kind 7 adds nothing, so the collector stays unset; the chord of kind 4 above did
    // set it.
    vRead(web, "45,3,0,0,100,0,100,50,0,7");
    CGMinValue<double, int> lo2;
    CGMaxValue<double, int> hi2;
    web.vAddKindZExtent(lo2, hi2);
    EXPECT_FALSE(lo2.bIsSet());

    // A split piece beyond the chord's own end at 1000 stretches the x extent to 1800 and gets an
    // x line of its own after that of the chord.
    auto* pPiece = new CRChordPolygon;
    pPiece->vAdd(CGPoint(1500, 0, 0));
    pPiece->vAdd(CGPoint(1800, 0, 0));
    chord.m_aSplitPieces.Add(pPiece);
    ASSERT_TRUE(chord.bGetXExtent(adX));
    EXPECT_DOUBLE_EQ(adX[1], 1800.0);
    CGCArray<CGPointArray> aLines;
    chord.vGetPieceXLines(aLines);
    ASSERT_EQ(aLines.GetSize(), 2);
    EXPECT_DOUBLE_EQ(aLines[1]->GetAt(0).x, 1500.0);
    EXPECT_DOUBLE_EQ(aLines[1]->GetAt(1).x, 1800.0);
}

TEST(ChordQueries, EdgesAndDirections)
{
    CRChord chord;
    vRead(chord);
    CGPoint s, e;
    ASSERT_TRUE(chord.bGetEndPnts(&s, &e));
    EXPECT_TRUE(s.bEqual(CGPoint(0, 0, 200)));
    EXPECT_TRUE(e.bEqual(CGPoint(1000, 0, 200)));
    // The lower edge is the closing one, from the last vertex back to the first. It is
    // nevertheless returned from left to right.
    ASSERT_TRUE(chord.bGetLowerEdge(&s, &e));
    EXPECT_TRUE(s.bEqual(CGPoint(0, 0, 0)));
    EXPECT_TRUE(e.bEqual(CGPoint(1000, 0, 0)));
    // Both targets are required.
    EXPECT_FALSE(chord.bGetEndPnts(nullptr, &e));
    // The upper edge is the first edge parallel to the first-to-last line.
    EXPECT_DOUBLE_EQ(chord.dGetEdgeDistance(), 200.0);
    double a = -1;
    // The two edges of 1000 outweigh the uprights of 200. The answer is 0, although the lower edge
    // runs backwards in the outline.
    ASSERT_TRUE(chord.bGetLongestEdgeAngle(a));
    EXPECT_DOUBLE_EQ(a, 0.0);

    CRChord tri;
    vRead(tri, "45,3,0,0,1000,500,2000,0");
    // Neither sloping side is parallel to the line from first to last vertex, so the fixed 97 is
    // returned, just as for a chord without points.
    EXPECT_DOUBLE_EQ(tri.dGetEdgeDistance(), 97.0);
    CRChord empty;
    EXPECT_FALSE(empty.bGetLongestEdgeAngle(a));
    EXPECT_DOUBLE_EQ(empty.dGetEdgeDistance(), 97.0);
    EXPECT_FALSE(empty.bGetEndPnts(&s, &e));
    EXPECT_TRUE(s.bEqual(CGPoint()));

    CGPoint c0, c1;
    double w = 0;
    // The given line lies at z 150, but the result moves to the middle between 0 and 200 and keeps
    // the x values of the two points. The width is the full 200.
    ASSERT_TRUE(chord.bGetCentreLine(CGPoint(100, 0, 150), CGPoint(900, 0, 150), c0, c1, w));
    EXPECT_DOUBLE_EQ(w, 200.0);
    EXPECT_NEAR(c0.x, 100.0, 1e-9);
    EXPECT_NEAR(c0.z, 100.0, 1e-9);
    EXPECT_NEAR(c1.x, 900.0, 1e-9);
    // At z 5000 the line passes above the chord, and there is no centre line to give.
    EXPECT_FALSE(chord.bGetCentreLine(CGPoint(100, 0, 5000), CGPoint(900, 0, 5000), c0, c1, w));
}

TEST(ChordQueries, CrossingsAndSections)
{
    CRChord chord;
    vRead(chord);
    CGPointArray aPnts;
    // An upright plan line through x 400 (plan y is design z).
    EXPECT_TRUE(chord.bGetRayCrossings(CGLine(CGPoint(400, -50), CGPoint(400, 50)), aPnts));
    // The line given ends at z 50, yet the upper edge at 200 is hit as well: it counts as endless
    // in both directions.
    ASSERT_EQ(aPnts.GetSize(), 2);
    EXPECT_NEAR(aPnts[0].x, 400.0, 1e-9);
    aPnts.RemoveAll();
    EXPECT_FALSE(chord.bGetRayCrossings(CGLine(CGPoint(2000, -50), CGPoint(2000, 50)), aPnts));

    aPnts.RemoveAll();
    EXPECT_TRUE(chord.vGetPerpendicularCrossings(CGLine(CGPoint(0, 100), CGPoint(2000, 100)), aPnts));
    // The level line at 100 meets the two uprights, at x 0 and x 1000.
    ASSERT_EQ(aPnts.GetSize(), 2);
    EXPECT_NEAR(aPnts[0].x, 0.0, 1e-9);
    EXPECT_NEAR(aPnts[1].x, 1000.0, 1e-9);
    EXPECT_NEAR(aPnts[1].y, 100.0, 1e-9);

    // The array still holds two points from the query before; the count of 4 shows that the
    // section replaces them instead of adding to them.
    chord.vGetSection(50, aPnts, false);
    // The upper edge itself, then the two uprights cut 50 below it.
    ASSERT_EQ(aPnts.GetSize(), 4);
    chord.vGetSection(50, aPnts, true);
    ASSERT_EQ(aPnts.GetSize(), 4);
    // With rotation the points form a ring that starts at the beginning of the upper edge: along
    // the top to x 1000, down by 50 and back to x 0.
    EXPECT_TRUE(aPnts[0].bEqual(CGPoint(0, 0, 200)));
    bool bCut = false;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        bCut = bCut || aPnts[i].bEqual(CGPoint(1000, 0, 150));
    EXPECT_TRUE(bCut);
    EXPECT_TRUE(aPnts[1].bEqual(CGPoint(1000, 0, 200)));
    EXPECT_TRUE(aPnts[3].bEqual(CGPoint(0, 0, 150)));
    // Upper edge start missing from the collected points: nothing with rotation.
    CRChord empty;
    empty.vGetSection(50, aPnts, true);
    EXPECT_EQ(aPnts.GetSize(), 0);

    aPnts.RemoveAll();
    // The part between 200 and 700 is again a rectangle with four corners, none of them outside
    // the two stations.
    chord.vGetPartBetween(200, 700, aPnts);
    ASSERT_EQ(aPnts.GetSize(), 4);
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        EXPECT_TRUE(aPnts[i].x >= 200 - 1e-9 && aPnts[i].x <= 700 + 1e-9);
}

TEST(ChordQueries, PlanAndLocalRectangles)
{
    CRChord chord;
    vRead(chord, "45,4,0,0,1000,0,1000,200,0,200,10,4");
    CGCArray<CGPointArray> aRects;
    chord.vGetPlanRectangles(CGLine(CGPoint(100, 100), CGPoint(100, 200)), aRects);
    ASSERT_EQ(aRects.GetSize(), 1);
    const CGPointArray& r = *aRects[0];
    ASSERT_EQ(r.GetSize(), 4);
    // Turned by 90 about the origin, then moved to (100, 100).
    EXPECT_NEAR(r[0].x, 100 + 10, 1e-9);
    EXPECT_NEAR(r[0].y, 100, 1e-9);
    // The opposite corner lies at the offset of 10 plus the thickness of 45, and at 100 + 1000
    // along the turned member.
    EXPECT_NEAR(r[2].x, 100 + 55, 1e-9);
    EXPECT_NEAR(r[2].y, 1100, 1e-9);

    // The member always reaches 45 down from its face. With the switch on, a front member has its
    // face at 30, its own distance; with it off, a member behind spans 45 to 0. The other two
    // start at minus the 38 passed in and reach -83.
    struct Case
    {
        const char* pszName;
        const char* pszLine;
        bool bSwitch;
        double dFace;
    } aCases[] = {
        {"behind, switch on", "45,4,0,0,1000,0,1000,200,0,200,30,4", true, -38},
        {"behind, switch off", "45,4,0,0,1000,0,1000,200,0,200,30,4", false, 45},
        {"in front, switch on", "45,4,0,0,1000,0,1000,200,0,200,-30,4", true, 30},
        {"in front, switch off", "45,4,0,0,1000,0,1000,200,0,200,-30,4", false, -38},
    };
    for (const Case& c : aCases)
    {
        CRChord member;
        vRead(member, c.pszLine);
        CGCArray<CGPointArray> aLocal;
        member.vGetLocalRectangles(aLocal, 38, c.bSwitch);
        ASSERT_EQ(aLocal.GetSize(), 1) << c.pszName;
        EXPECT_DOUBLE_EQ(aLocal[0]->GetAt(0).y, c.dFace) << c.pszName;
        EXPECT_DOUBLE_EQ(aLocal[0]->GetAt(2).y, c.dFace - 45) << c.pszName;
        EXPECT_DOUBLE_EQ(aLocal[0]->GetAt(1).x, 1000.0) << c.pszName;
    }
}

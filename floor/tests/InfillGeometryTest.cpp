// The outline of an infill section, the clipping and cutting of member lines
// and the spacing rule that places the distributed members.
#include <gtest/gtest.h>

#include "floor/RInfillSection.h"
#include "truss/Truss.h"

namespace
{
// Profile side along x from (0, 0) to (6000, 0), far side 3000 across.
void vRectangle(CRInfillSection& s, double dFarFrom = 0.0, double dFarTo = 6000.0)
{
    s.m_pntProfileStart = CGPoint(0, 0, 0);
    s.m_pntProfileEnd = CGPoint(6000, 0, 0);
    s.m_pntFarStart = CGPoint(dFarFrom, 3000, 0);
    s.m_pntFarEnd = CGPoint(dFarTo, 3000, 0);
    ASSERT_TRUE(s.bBuildOutline(90.0));
}

std::vector<double> aStations(double dRun, double dSpacing)
{
    CArray<double, double> a;
    vGetSpacingStations(dRun, dSpacing, a);
    return std::vector<double>(a.GetData(), a.GetData() + a.GetSize());
}

void vExpectNear(const CGPoint& p, double x, double y, const char* pszWhat)
{
    EXPECT_NEAR(p.x, x, 1e-6) << pszWhat;
    EXPECT_NEAR(p.y, y, 1e-6) << pszWhat;
}
} // namespace

TEST(InfillSpacing, StationsFollowTheSpacingRule)
{
    struct Case
    {
        const char* pszName;
        double dRun, dSpacing;
        std::vector<double> aExpected;
    };
    const Case aCases[] = {
        {"whole spacings", 3000.0, 600.0, {600, 1200, 1800, 2400}},
        {"remainder gets a middle station", 3300.0, 600.0, {600, 1200, 1800, 2400, 2850}},
        {"short run only the middle", 1000.0, 600.0, {500}},
        {"within 1 of two spacings", 1199.5, 600.0, {600}},
        {"2 short of two spacings", 1198.0, 600.0, {599}},
        {"just over one spacing", 600.5, 600.0, {}},
        {"no spacing does not hang", 3000.0, 0.0, {1500}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(aStations(c.dRun, c.dSpacing), c.aExpected) << c.pszName;
}

TEST(InfillGeometry, OutlineIsRefusedAlongTheEavesAndClampedToAShortFarTruss)
{
    CRInfillSection s;
    s.m_pntProfileStart = CGPoint(0, 0, 0);
    s.m_pntProfileEnd = CGPoint(6000, 0, 0);
    s.m_pntFarStart = CGPoint(0, 3000, 0);
    s.m_pntFarEnd = CGPoint(6000, 3000, 0);
    EXPECT_FALSE(s.bBuildOutline(0.004)) << "far side along the eaves";
    EXPECT_FALSE(s.bBuildOutline(180.0));

    vRectangle(s, 1000.0, 5000.0);
    vExpectNear(s.m_pntCorner1, 1000, 0, "corner 1 follows");
    vExpectNear(s.m_pntCorner2, 5000, 0, "corner 2 follows");
    vExpectNear(s.m_pntCorner3, 1000, 3000, "corner 3 on the far end");
    vExpectNear(s.m_pntCorner4, 5000, 3000, "corner 4 on the far end");

    s.m_bUnclamped = true;
    vRectangle(s, 1000.0, 5000.0);
    vExpectNear(s.m_pntCorner1, 0, 0, "unclamped corner 1");
    vExpectNear(s.m_pntCorner3, 0, 3000, "unclamped corner 3");
}

TEST(InfillGeometry, ClippingAndChordsKeepThePartInsideTheOutline)
{
    CRInfillSection s;
    vRectangle(s);
    CGPoint p, q;
    // Across the whole outline through both sides.
    ASSERT_TRUE(s.bClipToOutline(CGPoint(-500, 1000), CGPoint(6500, 1000), p, q));
    vExpectNear(p, 0, 1000, "side 1-3");
    vExpectNear(q, 6000, 1000, "side 2-4");
    // From inside out through the far edge.
    ASSERT_TRUE(s.bClipToOutline(CGPoint(2000, 1000), CGPoint(2000, 4000), p, q));
    vExpectNear(p, 2000, 1000, "inside end kept");
    vExpectNear(q, 2000, 3000, "cut at the far edge");
    // Wholly outside.
    EXPECT_FALSE(s.bClipToOutline(CGPoint(7000, 1000), CGPoint(8000, 1000), p, q));

    // A chord parallel to the profile side, moved in from the sides.
    ASSERT_TRUE(s.bGetChordThrough(CGPoint(3000, 1500), 0.0, 10.0, 20.0, p, q));
    vExpectNear(p, 10, 1500, "inset from side 1-3");
    vExpectNear(q, 5980, 1500, "inset from side 2-4");
    // A chord across from the far edge to the profile edge matches no row.
    EXPECT_FALSE(s.bGetChordThrough(CGPoint(3000, 1500), 90.0, 0.0, 0.0, p, q));

    CGPointArray aBox;
    for (const CGPoint& c : {CGPoint(1000, 1000), CGPoint(2000, 1000), CGPoint(2000, 2000), CGPoint(1000, 2000)})
        aBox.Add(c);
    EXPECT_TRUE(s.bBoxInOutline(aBox));
    aBox.RemoveAt(3);
    EXPECT_FALSE(s.bBoxInOutline(aBox)) << "a box needs four corners";
}

TEST(InfillGeometry, LinesAreCutAtGapsOpeningsAndTrusses)
{
    {
        CGPointArray aStart, aEnd;
        aStart.Add(CGPoint(0, 0));
        aEnd.Add(CGPoint(0, 3000));
        vCutLineAtGap(aStart, aEnd, 0, CGPoint(0, 150), CGPoint(0, 400));
        ASSERT_EQ(aStart.GetSize(), 1) << "150 from the start keeps only the far piece";
        vExpectNear(aStart[0], 0, 3000, "far piece runs from the end");
        vExpectNear(aEnd[0], 0, 400, "to the gap");
    }
    {
        CGPointArray aStart, aEnd;
        aStart.Add(CGPoint(0, 0));
        aEnd.Add(CGPoint(0, 3000));
        vCutLineAtGap(aStart, aEnd, 0, CGPoint(0, 2750), CGPoint(0, 250));
        ASSERT_EQ(aStart.GetSize(), 2) << "250 from both ends gives two lines";
        vExpectNear(aEnd[0], 0, 250, "first piece to the nearer gap point");
        vExpectNear(aEnd[1], 0, 2750, "second piece from the end");
    }
    {
        // An opening band from y = 1000 to 2000 across x; the pieces left
        // are 299 and 300 long.
        CGPointArray aStart, aEnd, aProfile, aFar;
        aStart.Add(CGPoint(100, 701));
        aEnd.Add(CGPoint(100, 2300));
        aProfile.Add(CGPoint(0, 1000));
        aProfile.Add(CGPoint(0, 2000));
        aFar.Add(CGPoint(6000, 1000));
        aFar.Add(CGPoint(6000, 2000));
        vCutLinesAtOpenings(aProfile, aFar, aStart, aEnd);
        ASSERT_EQ(aStart.GetSize(), 1) << "the 299 piece goes, the 300 piece stays";
        vExpectNear(aStart[0], 100, 2300, "kept piece starts at the far end");
    }
    {
        CRTruss beam;
        beam.m_Pnt[0] = CGPoint(-100, 1500, 0);
        beam.m_Pnt[1] = CGPoint(500, 1500, 0);
        CObArray aTrusses;
        aTrusses.Add(&beam);
        CGPointArray aStart, aEnd;
        aStart.Add(CGPoint(0, 0, 0));
        aEnd.Add(CGPoint(0, 3000, 300));
        vCutLinesAtTrusses(aTrusses, aStart, aEnd);
        ASSERT_EQ(aStart.GetSize(), 2);
        EXPECT_NEAR(aEnd[0].z, 150.0, 1e-9) << "the cut takes its height along the line";
        vExpectNear(aEnd[1], 0, 1500, "second piece ends on the truss");

        CRTrussAr aHips;
        CRTruss missed;
        missed.m_Pnt[0] = CGPoint(9000, 0, 0);
        missed.m_Pnt[1] = CGPoint(9000, 100, 0);
        aHips.Add(&beam);
        aHips.Add(&missed);
        CGPointArray aPieceStart, aPieceEnd;
        vTakeLinesCrossingTrusses(aStart, aEnd, aHips, aPieceStart, aPieceEnd);
        EXPECT_EQ(aHips.GetSize(), 1) << "a truss no line crosses is dropped";
        EXPECT_EQ(aPieceStart.GetSize(), 1);
    }
}

TEST(InfillGeometry, SlopeAndDroppedLines)
{
    CGPointArray aSegments;
    aSegments.Add(CGPoint(0, 0, 100));
    aSegments.Add(CGPoint(2000, 0, 100));
    aSegments.Add(CGPoint(1000, 0, 0));
    aSegments.Add(CGPoint(2000, 0, 1000));
    double dAngle = -1.0;
    ASSERT_TRUE(bGetSlopeAt(aSegments, 1500.0, dAngle));
    EXPECT_NEAR(dAngle, 45.0, 1e-9) << "the sloped segment wins over the flat one";
    ASSERT_TRUE(bGetSlopeAt(aSegments, 500.0, dAngle));
    EXPECT_NEAR(dAngle, 0.0, 1e-9);
    EXPECT_FALSE(bGetSlopeAt(aSegments, 2500.0, dAngle));

    CGPointArray aOpening, aStart, aEnd;
    aOpening.Add(CGPoint(1000, 0));
    aOpening.Add(CGPoint(2000, 0));
    aStart.Add(CGPoint(2299, 0));
    aEnd.Add(CGPoint(2299, 3000));
    aStart.Add(CGPoint(2300, 0));
    aEnd.Add(CGPoint(2300, 3000));
    vDropLinesNearSegments(aOpening, aStart, aEnd, 300.0);
    ASSERT_EQ(aStart.GetSize(), 1);
    EXPECT_EQ(aStart[0].x, 2300.0);
}

TEST(InfillSpacing, SupportLineEavesBeamsAndParallelLines)
{
    CRInfillSection s;
    vRectangle(s);
    s.m_bStartJoint = s.m_bEndJoint = true;
    s.m_pntStartJoint = CGPoint(300, 0, 2400);
    s.m_pntEndJoint = CGPoint(5700, 0, 2400);
    CGPoint a, b;
    s.vGetSupportLine(a, b);
    vExpectNear(a, 250, 0, "50 outside the start support");
    vExpectNear(b, 5750, 0, "50 outside the end support");
    s.vSetEavesBeam(true);
    s.vGetSupportLine(a, b);
    vExpectNear(a, 300, 0, "at the support with an eaves beam");

    CGPointArray aStart, aEnd;
    s.vGetEavesBeamLines(90.0, aStart, aEnd);
    ASSERT_EQ(aStart.GetSize(), 2);
    vExpectNear(aEnd[1], 5700, 3000, "eaves beam across to the far side");

    // Across angle 90: lines parallel to the profile side at 600 from y = 0,
    // the last midway in the remainder of 3000.
    aStart.RemoveAll();
    aEnd.RemoveAll();
    s.vSetSpacing(600.0);
    s.vGetParallelLines(90.0, aStart, aEnd);
    ASSERT_EQ(aStart.GetSize(), 4);
    EXPECT_NEAR(aStart[0].y, 600.0, 1e-6);
    EXPECT_NEAR(aStart[3].y, 2400.0, 1e-6);

    aStart.RemoveAll();
    aEnd.RemoveAll();
    s.vSetCentre(true);
    s.vGetParallelLines(90.0, aStart, aEnd);
    ASSERT_GE(aStart.GetSize(), 1);
    EXPECT_NEAR(aStart[0].y, 1500.0, 1e-6) << "the centre line first";
    EXPECT_NEAR(aStart[1].y, 900.0, 1e-6) << "then whole spacings towards the profile side";

    // Across the section at 1000, skipping an opening stretch on the profile side.
    aStart.RemoveAll();
    aEnd.RemoveAll();
    s.m_arCeilingOpenings.Add(CGPoint(2000, 0));
    s.m_arCeilingOpenings.Add(CGPoint(4000, 0));
    s.vDistributeAcrossOpenings(CGPoint(0, 0), CGPoint(6000, 0), 90.0, 0.0, 1000.0, aStart, aEnd);
    std::vector<double> aX;
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
        aX.push_back(aStart[i].x);
    EXPECT_EQ(aX, (std::vector<double>{1000, 5000}));

    CGPointArray aFar;
    s.vProjectToFarSide(90.0, s.m_arCeilingOpenings, aFar);
    ASSERT_EQ(aFar.GetSize(), 2);
    vExpectNear(aFar[1], 4000, 3000, "projection onto the far side");
}

// Numbers and geometric answers taken from trusses, their sizes and points.

#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "core/Transform.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMeasures.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roofgen/tests/TestSurfaces.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
class TrussMeasuresTest : public OwnedTrussTest
{
protected:
    static CGPointArray aPnts(std::initializer_list<CGPoint> pts)
    {
        CGPointArray a;
        for (const CGPoint& p : pts)
            a.Add(p);
        return a;
    }
};
} // namespace

TEST_F(TrussMeasuresTest, EqualDivisionTakesTheFewestStepsNotLongerThanTheLongest)
{
    CGPointArray a;
    EXPECT_DOUBLE_EQ(dDivideSegment(CGPoint(0, 0), CGPoint(1000, 0), 300.0, a), 250.0);
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_NEAR(a[1].x, 250.0, 1e-9);
    EXPECT_NEAR(a[3].x, 750.0, 1e-9);
    EXPECT_DOUBLE_EQ(a[4].x, 1000.0);

    EXPECT_DOUBLE_EQ(dDivideSegment(CGPoint(0, 0), CGPoint(0, 900.05), 300.0, a), 900.05 / 3);
    EXPECT_EQ(a.GetSize(), 4);

    // Nothing to divide: the segment's two ends only.
    dDivideSegment(CGPoint(0, 0), CGPoint(0.05, 0), 300.0, a);
    EXPECT_EQ(a.GetSize(), 2);
    dDivideSegment(CGPoint(0, 0), CGPoint(500, 0), 0.0, a);
    EXPECT_EQ(a.GetSize(), 2);
}

TEST_F(TrussMeasuresTest, RoundingToTheModuleOfTheDesignCode)
{
    struct Row { short nCode; double dValue, dExpected; } rows[] = {
        {0, 1230.0, 1250.0}, {0, 1200.5, 1200.0}, {0, 1200.95, 1250.0}, {0, 1250.0, 1250.0},
        {15, 1234.0, 1240.0}, {15, 1230.5, 1230.0},
    };
    for (const Row& r : rows)
    {
        m_doc->eDesignCode = r.nCode;
        EXPECT_DOUBLE_EQ(nRoundToModule(r.dValue), r.dExpected) << r.nCode << " " << r.dValue;
    }
}

TEST_F(TrussMeasuresTest, SlopesAndAngles)
{
    CRRoofSurface surface;
    surface.m_dPlaneAngle = 90.0;
    EXPECT_DOUBLE_EQ(dSlopeLength(1000.0, surface), 1000.0);
    surface.m_dPlaneAngle = 60.0;
    EXPECT_NEAR(dSlopeLength(1000.0, surface), 2000.0, 1e-9);
    surface.m_dPlaneAngle = 420.0; // a whole turn more
    EXPECT_NEAR(dSlopeLength(1000.0, surface), 2000.0, 1e-9);

    EXPECT_NEAR(dGetRunForRise(0.0, 1000.0, 45.0, 0.0), 1000.0, 1e-9);
    EXPECT_NEAR(dGetRunForRise(0.0, 1000.0, 30.0, 100.0), 1000.0 * std::sqrt(3.0) + 200.0, 1e-9);

    EXPECT_TRUE(bIsBisectingAngle(45.0, 90.0, 0.0));
    EXPECT_FALSE(bIsBisectingAngle(45.0, 90.0, 10.0));
    EXPECT_TRUE(bIsBisectingAngle(225.0, 90.0, 0.0)); // modulo 180
}

TEST_F(TrussMeasuresTest, SizesComeFromTheDesignOnceThereIsOne)
{
    CRTruss* pJoist = pAdd(CGPoint(0, 0), CGPoint(4000, 0), 8, 0);
    CRDimensions& dims = pJoist->m_Dimensions;
    dims.vRemoveAll();
    dims.vAddEntry(26, 27, 47, "", -1, 0, "");
    dims.vAddEntry(14, 15, 145, "", -1, 0, "");
    dims.vAddEntry(2, 3, 120, "", -1, 0, "");
    pJoist->vSetJoistWebType(2);
    pJoist->m_nDesignState = 0;
    // Without a design both chords take the member's own chord size.
    EXPECT_DOUBLE_EQ(dGetDimTotal26(pJoist), 47.0 + 47.0 + 159.0);
    pJoist->vSetUseLMWebs(1);
    EXPECT_DOUBLE_EQ(dGetDimTotal26(pJoist), 47.0 + 47.0 + 160.0);
    EXPECT_DOUBLE_EQ(dGetDimValue14(pJoist), 145.0);
    EXPECT_DOUBLE_EQ(dGetMemberDepth(pJoist), 120.0);

    // The design's entries carry the design program's member kinds.
    dims.vRemoveAll();
    dims.vAddEntry(90, 3, 72, "", -1, 0, "");
    dims.vAddEntry(91, 4, 97, "", -1, 0, "");
    dims.vAddEntry(92, 4, 122, "", -1, 0, "");
    pJoist->m_nDesignState = 2;
    pJoist->vSetJoistWebType(6);
    EXPECT_DOUBLE_EQ(dGetDimTotal26(pJoist), 72.0 + 122.0 + 331.0);
    EXPECT_DOUBLE_EQ(dGetMemberDepth(pJoist), 122.0);
    dims.vRemoveAll();
    dims.vAddEntry(90, 3, 72, "", -1, 0, "");
    EXPECT_DOUBLE_EQ(dGetMemberDepth(pJoist), 72.0);

    // End sizes: the nearer end's kind, else the other's.
    dims.vAddEntry(93, 2, 240, "", -1, 0, "");
    EXPECT_DOUBLE_EQ(dGetEndDimNear(pJoist, CGPoint(3500, 300)), 240.0);
    EXPECT_DOUBLE_EQ(dGetEndDimNear(pJoist, CGPoint(500, -300)), 240.0);
    dims.vAddEntry(94, 1, 190, "", -1, 0, "");
    EXPECT_DOUBLE_EQ(dGetEndDimNear(pJoist, CGPoint(500, -300)), 190.0);
    EXPECT_EQ(nGetNearerEnd(pJoist, CGPoint(500, 0)), 1);
    EXPECT_EQ(nGetNearerEnd(pJoist, CGPoint(2000, 0)), 2);
}

TEST_F(TrussMeasuresTest, ChordRiseOfTheHighestSlopedChord)
{
    // A mono truss: bottom chord level, top chord rising from 0 to 1000 over
    // 4000, a vertical web at the high end.
    const CGPointArray aMono = aPnts({CGPoint(0, 0, 0), CGPoint(4000, 0, 0), CGPoint(0, 0, 0),
                                      CGPoint(4000, 0, 1000), CGPoint(4000, 0, 0), CGPoint(4000, 0, 1000)});
    EXPECT_NEAR(dGetChordRise(aMono), 1000.0, 1e-6);
    // Falling the other way the rise is measured to the far end.
    const CGPointArray aFalling = aPnts({CGPoint(1000, 0, 800), CGPoint(3000, 0, 0)});
    EXPECT_NEAR(dGetChordRise(aFalling), 800.0, 1e-6);
    EXPECT_DOUBLE_EQ(dGetChordRise(aPnts({CGPoint(0, 0, 0), CGPoint(3000, 0, 0)})), 0.0);
    EXPECT_DOUBLE_EQ(dGetChordRise(CGPointArray()), 0.0);
}

TEST_F(TrussMeasuresTest, ParallelNeighboursAndTheirSpacing)
{
    CRTruss* pTruss = pAdd(CGPoint(0, 0), CGPoint(6000, 0));
    pTruss->m_dLoadCC = 600.0;
    CRTruss* pLeftFar = pAdd(CGPoint(0, 1200), CGPoint(6000, 1200));
    CRTruss* pLeft = pAdd(CGPoint(6000, 600), CGPoint(0, 600)); // drawn the other way
    pAdd(CGPoint(7000, -300), CGPoint(9000, -300));             // its middle lies beyond the truss
    pAdd(CGPoint(0, -500), CGPoint(6000, -400));                // not parallel
    CRTruss* pLeftOut = nullptr;
    CRTruss* pRightOut = nullptr;
    CRTrussAr& aTrusses = *m_doc->pGetTrussAr();
    EXPECT_FALSE(bFindParallelNeighbours(pTruss, aTrusses, pLeftOut, pRightOut));
    EXPECT_DOUBLE_EQ(dGetMeanSpacing(pTruss, aTrusses), 600.0);

    CRTruss* pRight = pAdd(CGPoint(0, -800), CGPoint(6000, -800));
    ASSERT_TRUE(bFindParallelNeighbours(pTruss, aTrusses, pLeftOut, pRightOut));
    EXPECT_EQ(pLeftOut, pLeft);
    EXPECT_EQ(pRightOut, pRight);
    EXPECT_NE(pLeftOut, pLeftFar);
    EXPECT_NEAR(dGetMeanSpacing(pTruss, aTrusses), 700.0, 1e-6);
}

TEST_F(TrussMeasuresTest, LengthsSupportsAndLines)
{
    CRTrussAr aSame;
    EXPECT_TRUE(bAllSameLength(aSame));
    aSame.Add(pAdd(CGPoint(0, 0), CGPoint(3000, 0)));
    aSame.Add(pAdd(CGPoint(0, 600), CGPoint(3000.8, 600)));
    EXPECT_TRUE(bAllSameLength(aSame));
    aSame.Add(pAdd(CGPoint(0, 1200), CGPoint(3001.2, 1200)));
    EXPECT_FALSE(bAllSameLength(aSame));

    EXPECT_FALSE(bIsEvenSupportList(CGPointArray()));
    EXPECT_FALSE(bIsEvenSupportList(aPnts({CGPoint(), CGPoint(), CGPoint()})));
    EXPECT_TRUE(bIsEvenSupportList(aPnts({CGPoint(), CGPoint()})));

    CGPoint ptApex;
    double dRise = -1.0, dFall = -1.0;
    EXPECT_FALSE(bFindSupportApex(aPnts({CGPoint(0, 0, 0), CGPoint(1000, 0, 0.9)}), ptApex, dRise, dFall));
    ASSERT_TRUE(bFindSupportApex(aPnts({CGPoint(0, 0, 0), CGPoint(1000, 0, 1000)}), ptApex, dRise, dFall));
    EXPECT_DOUBLE_EQ(ptApex.x, 1000.0);
    EXPECT_NEAR(dRise, 45.0, 1e-9);
    EXPECT_DOUBLE_EQ(dFall, 0.0);
    const CGPointArray aRidge = aPnts({CGPoint(2000, 0, 1000), CGPoint(4000, 0, 0), CGPoint(0, 0, 0),
                                       CGPoint(2000, 0, 1000)});
    ASSERT_TRUE(bFindSupportApex(aRidge, ptApex, dRise, dFall));
    EXPECT_DOUBLE_EQ(ptApex.x, 2000.0);
    EXPECT_NEAR(dRise, 26.565, 1e-3);
    EXPECT_NEAR(dFall, 360.0 - 26.565, 1e-3);

    CArray<CGLine, const CGLine&> aLines;
    aLines.Add(CGLine(CGPoint(0, 0), CGPoint(1000, 0)));
    EXPECT_TRUE(bNoLineThroughPnts(aLines, CGPoint(0, 0), CGPoint(1000, 0)));
    EXPECT_FALSE(bNoLineThroughPnts(aLines, CGPoint(0, 500), CGPoint(500, 0)));
    CGPoint ptOff;
    EXPECT_TRUE(bGetFirstPntOffLine(aPnts({CGPoint(10, 0), CGPoint(20, 5), CGPoint(30, 9)}), aLines[0], ptOff));
    EXPECT_DOUBLE_EQ(ptOff.x, 20.0);
    EXPECT_FALSE(bGetFirstPntOffLine(aPnts({CGPoint(10, 0)}), aLines[0], ptOff));
}

TEST_F(TrussMeasuresTest, TrimSidesMarksAndUncrossedLooseTimber)
{
    CRTruss* pTruss = pAdd(CGPoint(0, 0), CGPoint(6000, 0));
    pTruss->m_strMark = "T1";
    // A segment crossing at 2000, upwards: the far end (6000) lies right of it.
    EXPECT_EQ(nGetTrimSide(pTruss, CGPoint(2000, -500), CGPoint(2000, 500), CGPoint(2003, 40)), 1);
    EXPECT_EQ(nGetTrimSide(pTruss, CGPoint(2000, 500), CGPoint(2000, -500), CGPoint(2000, 0)), 2);
    EXPECT_EQ(nGetTrimSide(pTruss, CGPoint(2000, -500), CGPoint(2000, 500), CGPoint(2010, 0)), 0);
    EXPECT_EQ(nGetTrimSide(pTruss, CGPoint(8000, -500), CGPoint(8000, 500), CGPoint(8000, 0)), 0);

    CRTruss* pTimber = pAdd(CGPoint(1000, -1000), CGPoint(1000, 1000), 5, 0);
    EXPECT_FALSE(bIsUncrossedLooseTimber(pTimber, m_doc.get()));
    pTimber->m_pEndObject[0] = pTruss; // linked to the truss it meets
    EXPECT_TRUE(bIsUncrossedLooseTimber(pTimber, m_doc.get()));
    pTimber->m_pEndObject[0] = nullptr;
    pTruss->m_Type = CRTrussType(5, 1);
    EXPECT_TRUE(bIsUncrossedLooseTimber(pTimber, m_doc.get()));
    EXPECT_FALSE(bIsUncrossedLooseTimber(pAdd(CGPoint(), CGPoint(1, 0)), m_doc.get())); // not loose timber
}

TEST_F(TrussMeasuresTest, AJoistCarrierGivesItsBearingHeight)
{
    CRTruss* pTrimmer = pAdd(CGPoint(0, 0), CGPoint(0, 4000), 5, 15);
    pTrimmer->m_dEndHeight[0] = 2700.0;
    pTrimmer->m_nDesignState = 0;
    pTrimmer->m_Dimensions.vRemoveAll();
    pTrimmer->m_Dimensions.vAddEntry(14, 15, 38, "", -1, 0, "");
    CRTruss* pJoist = pAdd(CGPoint(0, 2000), CGPoint(4000, 2000), 8, 0);
    double dHeight = 0.0;
    EXPECT_FALSE(bGetJoistSupportHeight(pTrimmer, pJoist, dHeight)); // not linked
    pJoist->m_pEndObject[0] = pTrimmer;
    pJoist->m_nEndType[0] = 0;
    ASSERT_TRUE(bGetJoistSupportHeight(pTrimmer, pJoist, dHeight));
    EXPECT_DOUBLE_EQ(dHeight, 2738.0);
    pJoist->m_nEndType[0] = 1;
    ASSERT_TRUE(bGetJoistSupportHeight(pTrimmer, pJoist, dHeight));
    EXPECT_DOUBLE_EQ(dHeight, 2700.0);

    // A joist carrying a joist: its top less its depth.
    CRTruss* pCarrier = pAdd(CGPoint(4000, 0), CGPoint(4000, 4000), 8, 0);
    pCarrier->m_dEndHeight[0] = 3000.0;
    pCarrier->m_nDesignState = 0;
    pCarrier->m_Dimensions.vRemoveAll();
    pCarrier->m_Dimensions.vAddEntry(26, 27, 47, "", -1, 0, "");
    pCarrier->vSetJoistWebType(0);
    pJoist->m_pEndObject[1] = pCarrier;
    ASSERT_TRUE(bGetJoistSupportHeight(pCarrier, pJoist, dHeight));
    EXPECT_DOUBLE_EQ(dHeight, 3000.0 - (47.0 + 47.0 + 125.0));
    EXPECT_FALSE(bGetJoistSupportHeight(pAdd(CGPoint(), CGPoint(1, 0)), pJoist, dHeight));
    pJoist->m_pEndObject[0] = pJoist->m_pEndObject[1] = nullptr;
}

TEST_F(TrussMeasuresTest, TheRoofPointOverASegmentIsOnTheSurfaceWhoseTopCornerItCrosses)
{
    // A hip end: eaves, the line rising to the top corner, the line falling
    // back. The top corner ends the second line and starts the last one.
    auto* pHip = new CRRoofPlane;
    m_doc->pGetRoofPlaneAr()->Add(pHip);
    pAddTestSurface(*m_doc, pHip, {CGPoint(0, 0, 0), CGPoint(4000, 0, 0), CGPoint(2000, 2000, 1000)}, 26.565);
    // Higher along the segment, but its top corner ends its last line.
    auto* pHigh = new CRRoofPlane;
    m_doc->pGetRoofPlaneAr()->Add(pHigh);
    pAddTestSurface(*m_doc, pHigh, {CGPoint(7000, 3000, 3000), CGPoint(6000, 1000, 2000), CGPoint(8000, 1000, 2000)},
                    26.565);
    struct Case
    {
        const char* pszName;
        CGPoint p1, p2;
        bool bFound;
        CGPoint ptExpected;
    };
    const Case cases[] = {
        {"across the hip's top corner: the hip's highest crossing", CGPoint(-1000, 1600), CGPoint(9000, 1400), true,
         CGPoint(1549.0196078431372, 1549.0196078431372, 774.5098039215686)},
        {"no top corner crossed: the highest crossing of any surface", CGPoint(5000, 1600), CGPoint(9000, 1400), true,
         CGPoint(6268.292682926829, 1536.5853658536585, 2268.292682926829)},
        {"beside every surface", CGPoint(-1000, 5000), CGPoint(9000, 5000), false, CGPoint()},
    };
    for (const Case& c : cases)
    {
        CGPoint ptOut;
        ASSERT_EQ(bGetRoofPointOverSegment(m_doc.get(), c.p1, c.p2, ptOut), c.bFound) << c.pszName;
        if (!c.bFound)
            continue;
        EXPECT_NEAR(ptOut.x, c.ptExpected.x, 1e-6) << c.pszName;
        EXPECT_NEAR(ptOut.y, c.ptExpected.y, 1e-6) << c.pszName;
        EXPECT_NEAR(ptOut.z, c.ptExpected.z, 1e-6) << c.pszName;
    }
    for (CRRoofPlane* p : {pHip, pHigh})
        delete p;
    m_doc->pGetRoofPlaneAr()->RemoveAll();
}

TEST_F(TrussMeasuresTest, TheSteepestSurfaceAlongATrussCountsSurfacesWithAParallelLineAtAnEnd)
{
    CRTruss* pTruss = pAdd(CGPoint(0, 0), CGPoint(4000, 0));
    struct Surface
    {
        const char* pszName;
        std::vector<CGPoint> aOutline;
        double dPitch;
    };
    const Surface surfaces[] = {
        {"a line alongside, 0.5 from point 0", {CGPoint(0, 0.5), CGPoint(4000, 0.5), CGPoint(4000, 3000), CGPoint(0, 3000)}, 30.0},
        {"a line alongside, 2 away", {CGPoint(0, -2), CGPoint(4000, -2), CGPoint(4000, -3000), CGPoint(0, -3000)}, 45.0},
        {"lines through point 0, none alongside", {CGPoint(0, 0), CGPoint(-1000, 1000), CGPoint(-1000, -1000)}, 60.0},
        {"a line alongside the other way, 0.8 from point 1 only",
         {CGPoint(5000, -0.8), CGPoint(3000, -0.8), CGPoint(3000, -900), CGPoint(5000, -900)}, 35.0},
    };
    std::vector<CRRoofPlane*> aPlanes;
    for (const Surface& surface : surfaces)
    {
        aPlanes.push_back(new CRRoofPlane);
        m_doc->pGetRoofPlaneAr()->Add(aPlanes.back());
        pAddTestSurface(*m_doc, aPlanes.back(), surface.aOutline, surface.dPitch);
    }
    double dAngle = -1.0;
    ASSERT_TRUE(dGetSteepestSurfaceAlong(m_doc.get(), pTruss, dAngle));
    EXPECT_EQ(dAngle, 35.0) << "the steepest of the two alongside";
    // Without the surfaces alongside nothing counts.
    for (int i : {3, 0})
    {
        m_doc->pGetRoofPlaneAr()->RemoveAt(i);
        delete aPlanes[i];
    }
    EXPECT_FALSE(dGetSteepestSurfaceAlong(m_doc.get(), pTruss, dAngle));
    EXPECT_EQ(dAngle, 0.0);
    for (int i : {1, 2})
        delete aPlanes[i];
    m_doc->pGetRoofPlaneAr()->RemoveAll();
}

TEST_F(TrussMeasuresTest, ASegmentCrossesATrussAtItsExtentOrElseAtEitherSideLine)
{
    CRTruss* pTruss = pAdd(CGPoint(0, 0), CGPoint(4000, 0));
    pTruss->m_dWidth = 200.0;
    CGLine extent, side0, side2;
    pTruss->GetExtentLine(extent);
    pTruss->GetSideLine(side0, 0);
    pTruss->GetSideLine(side2, 2);
    // A short segment straight across each line at its middle reaches no other line.
    for (const CGLine* pLine : {&extent, &side0, &side2})
    {
        const CGPoint m = pLine->GetMidPnt();
        CGPoint ptOut;
        ASSERT_TRUE(bSegmentCrossesTruss(CGLine(CGPoint(m.x, m.y - 5), CGPoint(m.x, m.y + 5)), pTruss, ptOut));
        EXPECT_NEAR(ptOut.x, m.x, 1e-6);
        EXPECT_NEAR(ptOut.y, m.y, 1e-6);
    }
    EXPECT_GT(std::fabs(side2.GetMidPnt().y - extent.GetMidPnt().y), 10.0);
    EXPECT_GT(std::fabs(side2.GetMidPnt().y - side0.GetMidPnt().y), 10.0);
    CGPoint ptOut;
    EXPECT_FALSE(bSegmentCrossesTruss(CGLine(CGPoint(2000, 500), CGPoint(2000, 900)), pTruss, ptOut));
}

TEST_F(TrussMeasuresTest, TheRoofRisesBesideATrussWhenItIsHigherFartherOut)
{
    // Rising from its eaves along y = 0 away into y > 0.
    auto* pPlane = new CRRoofPlane;
    m_doc->pGetRoofPlaneAr()->Add(pPlane);
    CRRoofSurface* pSurface = pAddTestSurface(
        *m_doc, pPlane, {CGPoint(-5000, 0, 0), CGPoint(5000, 0, 0), CGPoint(5000, 5000, 2500), CGPoint(-5000, 5000, 2500)},
        26.565);
    CRTruss* pTruss = pAdd(CGPoint(0, 2000), CGPoint(2000, 2000));
    EXPECT_TRUE(bRoofRisesBeside(*pSurface, pTruss, 90.0));
    EXPECT_FALSE(bRoofRisesBeside(*pSurface, pTruss, -90.0));
    EXPECT_FALSE(bRoofRisesBeside(*pSurface, pTruss, 0.0)) << "level along the eaves";
    delete pPlane;
    m_doc->pGetRoofPlaneAr()->RemoveAll();
}

TEST_F(TrussMeasuresTest, TheShiftedFootLineMovesAwayFromTheFirstTrusssMiddle)
{
    CRTruss* a = pAdd(CGPoint(0, 0), CGPoint(0, 4000));
    CRTruss* b = pAdd(CGPoint(3000, 0), CGPoint(3000, 4000));
    struct Case
    {
        const char* pszName;
        CGPoint q;
        double yExpected;
    };
    const Case cases[] = {
        {"below the middle: moved down", CGPoint(1000, 1000), 900.0},
        {"above the middle: moved up", CGPoint(1000, 3000), 3100.0},
    };
    for (const Case& c : cases)
    {
        CGLine line;
        GetShiftedFootLine(line, a, b, c.q, 100.0);
        CGLine extentA, extentB;
        EXPECT_NEAR(line.m_ptStart.x, a->GetExtentLine(extentA).m_ptStart.x, 1e-6) << c.pszName;
        EXPECT_NEAR(line.m_ptEnd.x, b->GetExtentLine(extentB).m_ptStart.x, 1e-6) << c.pszName;
        EXPECT_NEAR(line.m_ptStart.y, c.yExpected, 1e-6) << c.pszName;
        EXPECT_NEAR(line.m_ptEnd.y, c.yExpected, 1e-6) << c.pszName;
    }
}

namespace
{
// A member whose wall bearings are given along it (x from point 0, z up).
class BearingTruss : public CRTruss
{
public:
    void vGetWallSupportsEx(CKapDoc*, CGPointArray& aPnts, CArray<double, double>*, CUIntArray*, bool,
                            CObArray*) override
    {
        aPnts.Append(m_aSupports);
    }
    CGPointArray m_aSupports;
};
} // namespace

TEST_F(TrussMeasuresTest, TheHeightATrussBearsAtAndItsLevel)
{
    struct Case
    {
        const char* pszName;
        double dLevel;
        BYTE bGlobal;
        std::vector<CGPoint> aSupports;
        bool bFound;
        double dHeight;
    };
    const Case aCases[] = {
        {"a fixed level, walls never asked", 2500.0, 1, {CGPoint(0, 0, 900), CGPoint(200, 0, 900)}, true, 2500.0},
        {"no wall under it", 50.0, 0, {}, false, 0.0},
        {"one bearing: its middle's height", 50.0, 0, {CGPoint(1000, 0, 300), CGPoint(1200, 0, 300)}, true, 450.0},
        {"the bearing nearest point 0 is also the one farthest from point 1", 50.0, 0,
         {CGPoint(0, 0, 300), CGPoint(200, 0, 300), CGPoint(9800, 0, 200), CGPoint(10000, 0, 200)}, true, 450.0},
        {"three bearings: the one nearest point 0 again", 50.0, 0,
         {CGPoint(9800, 0, 700), CGPoint(10000, 0, 700), CGPoint(-200, 0, 600), CGPoint(0, 0, 600),
          CGPoint(100, 0, 900), CGPoint(300, 0, 900)},
         true, 750.0},
    };
    for (const Case& c : aCases)
    {
        BearingTruss truss;
        truss.m_Pnt[1] = CGPoint(10000, 0, 0);
        truss.m_dEndHeight[0] = 100.0;
        truss.m_dSupportLevel = c.dLevel;
        truss.m_bSupportLevelRelative = c.bGlobal;
        for (const CGPoint& p : c.aSupports)
            truss.m_aSupports.Add(p);
        double dHeight = 0.0;
        EXPECT_EQ(bGetSupportHeight(m_doc.get(), &truss, CGPoint(), 0.0, dHeight, nullptr), c.bFound) << c.pszName;
        if (c.bFound)
            EXPECT_DOUBLE_EQ(dHeight, c.dHeight) << c.pszName;
        EXPECT_DOUBLE_EQ(dGetTrussLevel(m_doc.get(), &truss),
                         c.bFound ? c.dHeight : m_doc->dGetCommonReal(2) + c.dLevel)
            << c.pszName << ": the level";
    }
    EXPECT_DOUBLE_EQ(dGetTrussLevel(m_doc.get(), nullptr), m_doc->dGetCommonReal(60)) << "no truss";

    // Only a hip diagonal free at end 0 answers with its supports.
    CRTruss* pMain = pAdd(CGPoint(0, 0), CGPoint(6000, 0));
    EXPECT_DOUBLE_EQ(dGetLowestSupportX(m_doc.get(), pMain), 0.0);
    CRTruss* pHip = pAdd(CGPoint(0, 0), CGPoint(3000, 3000), 0, 2);
    pHip->m_pEndObject[0] = pMain;
    EXPECT_DOUBLE_EQ(dGetLowestSupportX(m_doc.get(), pHip), 0.0) << "end 0 on a truss";
}

TEST_F(TrussMeasuresTest, AMarksQuantityComesFromItsFirstTrussOrItsPiecesOnThePlan)
{
    CRTruss* pCounted = pAdd(CGPoint(0, 0), CGPoint(6000, 0));
    pCounted->m_strMark = "T1";
    pCounted->m_nQuantity = 4;
    CRTruss* pLater = pAdd(CGPoint(0, 600), CGPoint(6000, 600));
    pLater->m_strMark = "T1";
    pLater->m_nQuantity = 9;
    // Never counted by the design program: one single and one double piece.
    for (short nPlies : {1, 2})
    {
        CRTruss* p = pAdd(CGPoint(0, 1200.0 * nPlies), CGPoint(6000, 1200.0 * nPlies));
        p->m_strMark = "T2";
        p->m_nQuantity = -1;
        p->m_nPlies = nPlies;
    }
    struct Row { const char* pszName; const char* pszMark; short nExpected; } rows[] = {
        {"the first truss speaks, case ignored", "t1", 4},
        {"uncounted: the plies on the plan", "T2", 3},
        {"a mark no truss carries", "T9", 0},
    };
    CStringArray aMarks;
    for (const Row& r : rows)
    {
        EXPECT_EQ(nGetMarkQuantity(r.pszMark, *m_doc->pGetTrussAr()), r.nExpected) << r.pszName;
        aMarks.Add(r.pszMark);
    }
    // The lists' per-mark column asks the same question for each mark in turn.
    CArray<short, short> aQuantities;
    vGetMarkQuantities(aMarks, *m_doc->pGetTrussAr(), aQuantities);
    ASSERT_EQ(aQuantities.GetSize(), aMarks.GetSize());
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        EXPECT_EQ(aQuantities[i], rows[i].nExpected) << rows[i].pszName;
}

TEST_F(TrussMeasuresTest, TheFirstValueWithin100OfTheOneAskedFor)
{
    CArray<double, double> aValues;
    for (double d : {100.0, 500.0, 900.0})
        aValues.Add(d);
    struct Near { double dValue; int nIndex; } near[] = {{560.0, 1}, {599.9, 1}, {905.0, 2}, {600.0, 0}, {-50.0, 0}};
    for (const Near& n : near)
        EXPECT_EQ(nFindNearValue(aValues, n.dValue), n.nIndex) << n.dValue;
}

TEST_F(TrussMeasuresTest, BothPointsOfEveryLineAreTransformed)
{
    CRTransform3D shift;
    shift.vSetTranslation(CGPoint(100, -50, 10));
    CArray<CGLine, const CGLine&> aLines;
    aLines.Add(CGLine(CGPoint(0, 0, 0), CGPoint(1000, 0, 0)));
    aLines.Add(CGLine(CGPoint(5, 5, 5), CGPoint(5, 500, 5)));
    vTransformLines(shift, aLines);
    EXPECT_DOUBLE_EQ(aLines[0].m_ptStart.x, 100.0);
    EXPECT_DOUBLE_EQ(aLines[0].m_ptEnd.x, 1100.0);
    EXPECT_DOUBLE_EQ(aLines[1].m_ptStart.y, -45.0);
    EXPECT_DOUBLE_EQ(aLines[1].m_ptEnd.z, 15.0);
}

// A truss placed by one of its faces is picked on its body, all of which lies
// on one side of that face: the side the search goes to comes from the half
// of the body the point lies in.
TEST_F(TrussMeasuresTest, TheTrussAcrossLiesOnTheSideOfTheCentreLineThePointIsOn)
{
    CRTruss* pBelow = pAdd(CGPoint(0, -600), CGPoint(6000, -600));
    CRTruss* pMiddle = pAdd(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pAbove = pAdd(CGPoint(0, 600), CGPoint(6000, 600));
    pAdd(CGPoint(0, 1200), CGPoint(6000, 1200));
    struct Case { const char* pszName; short nRefLine; CGPoint pt; CRTruss* pExpected; } aCases[] = {
        {"centred, just above", 1, CGPoint(3000, 10), pAbove},
        {"centred, just below", 1, CGPoint(3000, -10), pBelow},
        {"placed by its right face, lower half of the body", 0, CGPoint(3000, 10), pBelow},
        {"placed by its right face, upper half of the body", 0, CGPoint(3000, 40), pAbove},
        {"placed by its left face, upper half of the body", 2, CGPoint(3000, -10), pAbove},
        {"placed by its left face, lower half of the body", 2, CGPoint(3000, -40), pBelow},
        {"beyond the trusses' ends", 1, CGPoint(7000, 10), nullptr},
    };
    for (const Case& c : aCases)
    {
        pMiddle->m_nRefLine = c.nRefLine;
        EXPECT_EQ(pFindTrussAcross(m_doc.get(), pMiddle, c.pt), c.pExpected) << c.pszName;
    }
    EXPECT_EQ(pFindTrussAcross(m_doc.get(), nullptr, CGPoint(3000, 10)), nullptr);
    EXPECT_EQ(pFindTrussAcross(nullptr, pMiddle, CGPoint(3000, 10)), nullptr);

    // Two storeys: a joist of the floor below (layer 1) between the truss
    // and its neighbour in plan is the truss across only while storeys work
    // together (setting 164 at 1).
    pMiddle->m_nRefLine = 1;
    CRTruss* pFloorBelow = pAdd(CGPoint(0, 300), CGPoint(6000, 300));
    pFloorBelow->vSetLayer(1);
    for (int nTogether : {0, 1})
    {
        m_doc->vSetCommonInt(164, nTogether);
        EXPECT_EQ(pFindTrussAcross(m_doc.get(), pMiddle, CGPoint(3000, 10)), nTogether == 1 ? pFloorBelow : pAbove)
            << "storeys together " << nTogether;
    }
}

// The low end of a truss's widest sloping support pair lies in its second
// half when it is at least half the plan length along; level pairs do not
// count, and without a sloping pair the answer is no.
TEST_F(TrussMeasuresTest, TheLowEndOfTheWidestSlopingSupportPairTellsTheHalf)
{
    CRTruss* pTruss = pAdd(CGPoint(0, 0), CGPoint(4000, 0));
    const struct
    {
        const char* pszName;
        std::vector<CGPoint> aPnts;
        bool bSecondHalf;
    } aCases[] = {
        {"widest pair low at 2500", {{0, 0, 0}, {1000, 0, 500}, {2500, 0, 0}, {4000, 0, 300}}, true},
        {"low end exactly at half", {{2000, 0, 0}, {4000, 0, 300}}, true},
        {"widest pair low at 1000", {{1000, 0, 0}, {3500, 0, 300}, {3600, 0, 0}, {4000, 0, 300}}, false},
        {"the wider pair is level", {{0, 0, 0}, {4000, 0, 0.5}, {2500, 0, 0}, {3000, 0, 300}}, true},
        {"only level pairs", {{0, 0, 0}, {4000, 0, 0.5}}, false},
        {"no supports", {}, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGPointArray aSupports;
        for (const CGPoint& p : c.aPnts)
            aSupports.Add(p);
        pTruss->pGetAuxData()->m_aSupportPolygons[0].vSet(aSupports);
        EXPECT_EQ(bLowEndInSecondHalf(m_doc.get(), pTruss), c.bSecondHalf);
    }
}

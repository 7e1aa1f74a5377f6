// Roof surfaces against each other: shared and outer edges, lines met at a
// point or by a ray, and the true and uncovered sloped areas.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RCommLine.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"

#include <cmath>
#include <memory>
#include <vector>

namespace kvroofanalysistest
{

struct AnalysisFixture : public ::testing::Test
{
    CKapDoc doc;
    std::vector<std::unique_ptr<CRRoofSurface>> aOwned;

    void SetUp() override { vSetForcedDoc(&doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }

    // A surface outside any plane with its base along the first outline edge
    // and one edge line per outline edge.
    CRRoofSurface* pSurface(double dPitch, double h1, double h2, const std::vector<CGPoint>& aOutline)
    {
        aOwned.emplace_back(new CRRoofSurface(nullptr, &doc));
        CRRoofSurface* p = aOwned.back().get();
        p->m_dPlaneAngle = dPitch;
        p->m_dHeightBase1 = h1;
        p->m_dHeightBase2 = h2;
        p->m_Base1Pnt = aOutline[0];
        p->m_Base2Pnt = aOutline[1];
        p->m_nBase1 = 1;
        p->m_nBase2 = 2;
        for (const CGPoint& pt : aOutline)
        {
            CGPoint q = pt;
            p->GetSurfacePnt(q);
            p->pGetPolygon().Add(q);
        }
        p->vSyncLinesToPolygon();
        return p;
    }
    static std::vector<CGPoint> aRect(double x0, double y0, double w, double h)
    {
        return {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
    }
};

TEST_F(AnalysisFixture, AHipSharedByTwoSurfacesIsOneCommonLineWhicheverSurfaceLooksFirst)
{
    CRRoofSurface* pFront = pSurface(30, 0, 0, {{0, 0}, {10000, 0}, {5000, 5000}});
    CRRoofSurface* pSide = pSurface(30, 0, 0, {{10000, 0}, {10000, 10000}, {5000, 5000}});
    CObArray aSurfaces;
    aSurfaces.Add(pFront);
    aSurfaces.Add(pSide);
    for (int nOrder = 0; nOrder < 2; ++nOrder)
    {
        CRCommLineAr aLines;
        CRRoofSurface* pFirst = nOrder == 0 ? pFront : pSide;
        CRRoofSurface* pSecond = nOrder == 0 ? pSide : pFront;
        pFirst->vFindCommonLines(aSurfaces, aLines);
        pSecond->vFindCommonLines(aSurfaces, aLines);
        ASSERT_EQ(aLines.GetSize(), 1) << nOrder;
        EXPECT_EQ(aLines.pGetLine(0)->m_pSurface1, pFirst);
        EXPECT_EQ(aLines.pGetLine(0)->m_pSurface2, pSecond);
        for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
            delete aLines.GetAt(i);
    }
    CRCommLineAr aOuter;
    pFront->vFindOuterLines(aSurfaces, aOuter);
    ASSERT_EQ(aOuter.GetSize(), 2);
    EXPECT_EQ(aOuter.pGetLine(0)->m_pSurface1, pFront);
    EXPECT_EQ(aOuter.pGetLine(0)->m_pSurface2, pFront);
    for (INT_PTR i = 0; i < aOuter.GetSize(); ++i)
        delete aOuter.GetAt(i);
    EXPECT_TRUE(pFront->bSharesEdge(pSide));
    EXPECT_FALSE(pFront->bSharesEdge(pFront));
    EXPECT_FALSE(pFront->bSharesEdge(nullptr));
}

TEST_F(AnalysisFixture, TheTrueAreaFollowsThePitchAndASlopingBase)
{
    CRRoofSurface* pPitched = pSurface(30, 2500, 2500, aRect(0, 0, 10000, 6000));
    CRRoofSurface* pSloped = pSurface(0, 0, 1000, aRect(0, 0, 10000, 6000));
    double dTotal = 0.0;
    pPitched->vAddArea(dTotal);
    EXPECT_NEAR(dTotal, 6.0e7 / std::cos(M_PI / 6.0), 1.0);
    dTotal = 0.0;
    pSloped->vAddArea(dTotal);
    EXPECT_NEAR(dTotal, 6000.0 * std::hypot(10000.0, 1000.0), 1.0);
    pSloped->vSetVirtual(true);
    dTotal = 0.0;
    pSloped->vAddArea(dTotal);
    EXPECT_EQ(dTotal, 0.0);
}

TEST_F(AnalysisFixture, TheUncoveredAreaLeavesOutWhatAHigherSurfaceCoversAndNeverGoesNegative)
{
    CRRoofSurface* pLow = pSurface(0, 1000, 1000, aRect(0, 0, 4000, 4000));
    CRRoofSurface* pHalf = pSurface(0, 3000, 3000, aRect(2000, -1000, 6000, 6000));
    CObArray aSurfaces;
    aSurfaces.Add(pLow);
    aSurfaces.Add(pHalf);
    EXPECT_NEAR(pLow->dGetUncoveredArea(aSurfaces), 8.0e6, 1.0);
    EXPECT_NEAR(pHalf->dGetUncoveredArea(aSurfaces), 3.6e7, 1.0);
    CRRoofSurface* pAll = pSurface(0, 5000, 5000, aRect(-1000, -1000, 6000, 6000));
    aSurfaces.Add(pAll);
    EXPECT_EQ(pLow->dGetUncoveredArea(aSurfaces), 0.0);
    pAll->vSetVirtual(true);
    EXPECT_NEAR(pLow->dGetUncoveredArea(aSurfaces), 8.0e6, 1.0);
    EXPECT_EQ(pAll->dGetUncoveredArea(aSurfaces), 0.0);
}

TEST_F(AnalysisFixture, LinesAreFoundAtAPointAcrossTheDirectionAndAlongARay)
{
    CRRoofSurface* p = pSurface(30, 0, 0, aRect(0, 0, 10000, 10000));
    int nCode = 0;
    CRRoofSurfaceLine* pLine = p->pFindLineAtPnt(CGPoint(0, 0), 30.0, nCode);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(nCode, 2);
    EXPECT_TRUE(pLine->m_Pnt1.bNear2D(CGPoint(0, 10000)));
    pLine = p->pFindLineAtPnt(CGPoint(5000, 0.1), 0.0, nCode);
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(nCode, 4);
    EXPECT_EQ(p->pFindLineAtPnt(CGPoint(5000, 5000), 0.0, nCode), nullptr);
    EXPECT_EQ(nCode, -1);
    double dDist = 0.0;
    pLine = p->pFindLineOnRay(CGPoint(5000, 5000), 0.0, dDist);
    ASSERT_NE(pLine, nullptr);
    EXPECT_NEAR(dDist, 5000.0, 1e-6);
    EXPECT_TRUE(pLine->m_Pnt1.bNear2D(CGPoint(10000, 0)));
    EXPECT_EQ(p->pFindLineOnRay(CGPoint(20000, 5000), 0.0, dDist), nullptr);
    EXPECT_EQ(dDist, -1.0);
    CGPoint ptTop;
    ASSERT_TRUE(p->bGetHighestCross(CGPoint(5000, -100), CGPoint(5000, 10100), ptTop));
    EXPECT_NEAR(ptTop.y, 10000.0, 1e-6);
}

} // namespace kvroofanalysistest

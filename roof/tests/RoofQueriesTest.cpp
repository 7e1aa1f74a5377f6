// The shared roof queries: plan areas, outlines that must not cross, the
// tiling of a plane by its surfaces, and surfaces found at a point.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RoofQueries.h"
#include "roof/tests/ClosedPlane.h"

#include <vector>

namespace kvroofqueriestest
{

struct QueriesFixture : public ::testing::Test
{
    CKapDoc doc;

    void SetUp() override { vSetForcedDoc(&doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }

    // A surface of the plane whose outline is given directly.
    CRRoofSurface* pSurface(CRRoofPlane* pPlane, const std::vector<CGPoint>& aOutline)
    {
        auto* p = new CRRoofSurface(pPlane, &doc);
        pPlane->vTakeSurface(p);
        p->m_Base1Pnt = aOutline[0];
        p->m_Base2Pnt = aOutline[1];
        p->m_dPlaneAngle = 0.0;
        for (const CGPoint& pt : aOutline)
            p->pGetPolygon().Add(pt);
        p->vSyncLinesToPolygon();
        return p;
    }
    static std::vector<CGPoint> aRect(double x0, double y0, double w, double h)
    {
        return {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
    }
    // A 10000 by 5000 rectangle turned about the origin.
    static std::vector<CGPoint> aTurnedRect(double dAngle)
    {
        std::vector<CGPoint> a = aRect(0, 0, 10000, 5000);
        for (CGPoint& p : a)
            vRotateCGPoint(CGPoint(), p, dAngle, p);
        return a;
    }
};

TEST_F(QueriesFixture, ARectangleHasItsAreaInSquareMetresWhateverItsOrientation)
{
    for (double dAngle : {0.0, 30.0, 135.0})
    {
        CGPointArray aRect;
        for (const CGPoint& p : aTurnedRect(dAngle))
            aRect.Add(p);
        EXPECT_NEAR(dGetPolygonArea(aRect), 50.0, 1e-9) << dAngle;
    }
    CGPointArray aLine;
    aLine.Add(CGPoint(0, 0));
    aLine.Add(CGPoint(1000, 0));
    EXPECT_EQ(dGetPolygonArea(aLine), 0.0);
}

TEST_F(QueriesFixture, OutlinesMayShareCornersAndEdgesButNotOverlapOrTouchAnEdgeMiddle)
{
    CRRoofPlane* pPlane = pAddClosedPlane(doc, aRect(0, 0, 20000, 20000), 1);
    CRRoofSurface* pBase = pSurface(pPlane, aRect(0, 0, 4000, 4000));
    const struct
    {
        const char* pszName;
        std::vector<CGPoint> aOutline;
        bool bExpected;
    } aCases[] = {
        {"shared corner", aRect(4000, 4000, 3000, 3000), true},
        {"shared edge", aRect(4000, 0, 3000, 4000), true},
        {"overlap", aRect(3000, 1000, 3000, 1000), false},
        {"corner on an edge middle", {{4000, 2000}, {6000, 1000}, {6000, 3000}}, false},
    };
    for (const auto& c : aCases)
    {
        CRRoofSurface* pOther = pSurface(pPlane, c.aOutline);
        EXPECT_EQ(bOutlinesDoNotCross(pBase, pOther), c.bExpected) << c.pszName;
        EXPECT_EQ(bOutlinesDoNotCross(pOther, pBase), c.bExpected) << c.pszName;
    }
}

TEST_F(QueriesFixture, APlaneIsConsistentWhenItsSurfacesTileItWithinOneSquareMetre)
{
    for (double dGap : {2.0, 0.5})
    {
        CRRoofPlaneAr aPlanes;
        CRRoofPlane* pPlane = pAddClosedPlane(doc, aRect(0, 0, 10000, 5000), 1);
        aPlanes.Add(pPlane);
        // The gap is a strip 1000 mm deep along the top.
        const double dDepth = dGap * 1000000.0 / 10000.0;
        pSurface(pPlane, aRect(0, 0, 5000, 5000 - dDepth));
        pSurface(pPlane, aRect(5000, 0, 5000, 5000 - dDepth));
        EXPECT_EQ(bSurfacesConsistent(aPlanes), dGap < 1.0) << dGap;
    }
    EXPECT_TRUE(bSurfacesConsistent(CRRoofPlaneAr()));
}

TEST_F(QueriesFixture, APointOnASharedEdgeFindsASurfaceOnlyWhenOutlinesCount)
{
    CRRoofPlane* pPlane = pAddClosedPlane(doc, aRect(0, 0, 10000, 5000), 1);
    CRRoofSurface* pLeft = pSurface(pPlane, aRect(0, 0, 5000, 5000));
    CRRoofSurface* pRight = pSurface(pPlane, aRect(5000, 0, 5000, 5000));
    EXPECT_EQ(pFindSurfaceAt(CGPoint(5000, 2000), false, nullptr), nullptr);
    EXPECT_EQ(pFindSurfaceAt(CGPoint(5000, 2000), true, nullptr), pLeft);
    EXPECT_EQ(pFindSurfaceAt(CGPoint(5000, 2000), true, pLeft), pRight);
    EXPECT_EQ(pFindSurfaceAt(CGPoint(7000, 2000), false, nullptr), pRight);
    CObArray aAt;
    vCollectSurfacesAt(CGPoint(5000, 2000), aAt, true);
    EXPECT_EQ(aAt.GetSize(), 2);
    CRRoofSurface *pA = nullptr, *pB = nullptr;
    CObArray aFirst, aSecond;
    aFirst.Add(pLeft);
    aSecond.Add(pLeft);
    aSecond.Add(pRight);
    vFindFirstOther(aFirst, aSecond, pA, pB);
    EXPECT_EQ(pA, pLeft);
    EXPECT_EQ(pB, pRight);
    CGPoint ptCross;
    ASSERT_TRUE(pLeft->bGetLineCrossing(CGPoint(2000, 2000), CGPoint(7000, 2000), ptCross));
    EXPECT_NEAR(ptCross.x, 5000.0, 1e-6);
}

} // namespace kvroofqueriestest

// The shared roof queries: plan areas, outlines that must not cross, the
// tiling of a plane by its surfaces, and surfaces found at a point.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofPlane.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RoofQueries.h"
#include "roof/tests/ClosedPlane.h"

#include <cmath>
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

// Where surfaces of a roof meet, a hip or valley may end in the middle of the
// ridge or eaves line beyond it: a corner resting on an edge from outside is
// how tiles meet; a corner whose outline goes on into the other one overlaps.
TEST_F(QueriesFixture, OutlinesMayShareCornersAndEdgesAndRestACornerOnAnEdgeButNotOverlap)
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
        {"corner on an edge middle from outside", {{4000, 2000}, {6000, 1000}, {6000, 3000}}, true},
        {"corner on an edge middle, one side along the edge", {{4000, 2000}, {6000, 2000}, {4000, 6000}}, true},
        {"corner on an edge middle reaching in", {{4000, 2000}, {2000, 1000}, {2000, 3000}}, false},
        {"corner on an edge middle, one side running in", {{4000, 2000}, {6000, 2000}, {4000, 4000}, {3000, 3000}},
         false},
        {"inner corner on an edge middle, the outline around",
         {{4000, 2000}, {6000, 1000}, {6000, -1000}, {-1000, -1000}, {-1000, 5000}, {6000, 5000}, {6000, 3000}},
         false},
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

// The tiles of a roof meet in T-junctions (a surface beside two others); an
// overlap that the gap it leaves makes up for in area still fails.
TEST_F(QueriesFixture, SurfacesMeetingInATJunctionTileAPlaneAndOverlappingOnesDoNot)
{
    const struct
    {
        const char* pszName;
        std::vector<std::vector<CGPoint>> aSurfaces;
        bool bExpected;
    } aCases[] = {
        {"one beside two", {aRect(0, 0, 6000, 5000), aRect(6000, 0, 4000, 2500), aRect(6000, 2500, 4000, 2500)}, true},
        {"overlap made up by a gap", {aRect(0, 0, 6000, 5000), aRect(5000, 0, 5000, 4000)}, false},
        {"a small wedge pushed into the neighbour",
         {aRect(0, 0, 6000, 5000),
          {{6000, 0}, {10000, 0}, {10000, 5000}, {6000, 5000}, {6000, 3000}, {5000, 2500}, {6000, 2000}}},
         false},
    };
    for (const auto& c : aCases)
    {
        CRRoofPlaneAr aPlanes;
        CRRoofPlane* pPlane = pAddClosedPlane(doc, aRect(0, 0, 10000, 5000), 1);
        aPlanes.Add(pPlane);
        for (const std::vector<CGPoint>& aOutline : c.aSurfaces)
            pSurface(pPlane, aOutline);
        EXPECT_EQ(bSurfacesConsistent(aPlanes), c.bExpected) << c.pszName;
    }
}

// The cut takes points nearer than 0.5 for one and cannot trim a sliver
// thinner than that, so where convex outlines cross, the breadth of what
// they share decides: a sliver is where they meet, a wider overlap a
// conflict. The first rows are the tips of two surfaces from opposite sides
// of regular roofs of 149 and 163 eaves, cut as the program cuts them.
TEST_F(QueriesFixture, ConvexOutlinesSharingASliverNarrowerThanTheCutsPointToleranceDoNotCross)
{
    const struct
    {
        const char* pszName;
        std::vector<CGPoint> aFirst, aSecond;
        bool bExpected;
    } aCases[] = {
        {"tips of a roof of 149 eaves, a hair past each other",
         {{99644.565, 8423.811}, {99200.864, 12616.992}, {-0.254107, -0.029128}},
         {{-98204.941, -18862.383}, {-97322.466, -22985.594}, {0.427639, 0.091590}},
         true},
        {"a tip of a roof of 163 eaves 0.6 past the other's side",
         {{100000.0, 0.0}, {99925.715, 3853.760}, {-0.118714, 0.0}},
         {{6740.636, 99772.560}, {2890.633, 99958.212}, {-0.028211, -0.595033}},
         true},
        {"an edge running into the other 0.3 deep at a shallow angle",
         aRect(0, 0, 10000, 5000),
         {{4000, 5000.3}, {6000, 4999.7}, {6000, 9000}, {4000, 9000}},
         true},
        {"an edge running into the other 3 deep at a shallow angle",
         aRect(0, 0, 10000, 5000),
         {{4000, 5003}, {6000, 4997}, {6000, 9000}, {4000, 9000}},
         false},
        {"an edge of an outline that is not convex running into the other 0.3 deep",
         aRect(0, 0, 10000, 5000),
         {{4000, 5000.3}, {6000, 4999.7}, {6000, 9000}, {5000, 6000}, {4000, 9000}},
         false},
    };
    CRRoofPlane* pPlane = pAddClosedPlane(doc, aRect(-100000, -100000, 200000, 200000), 1);
    for (const auto& c : aCases)
    {
        CRRoofSurface* pFirst = pSurface(pPlane, c.aFirst);
        CRRoofSurface* pSecond = pSurface(pPlane, c.aSecond);
        EXPECT_EQ(bOutlinesDoNotCross(pFirst, pSecond), c.bExpected) << c.pszName;
        EXPECT_EQ(bOutlinesDoNotCross(pSecond, pFirst), c.bExpected) << c.pszName;
    }
}

// A regular roof of many eaves at one pitch, its corners to the thousandth
// as a design script gives them: every surface reaches the top, and the
// tips that meet there must not make the roof look as if it did not tile.
TEST_F(QueriesFixture, ARegularRoofOfManyEavesAtOnePitchTilesItsPlane)
{
    for (int nEaves : {8, 100, 148, 149, 150, 163, 188, 201, 250, 400})
    {
        CKapDoc roofDoc;
        vSetForcedDoc(&roofDoc);
        std::vector<CGPoint> aCorners;
        for (int i = 0; i < nEaves; ++i)
        {
            const double a = 2.0 * M_PI * i / nEaves;
            aCorners.emplace_back(std::round(100000.0 * std::cos(a) * 1000.0) / 1000.0,
                                  std::round(100000.0 * std::sin(a) * 1000.0) / 1000.0);
        }
        CRRoofPlane* pPlane = pAddClosedPlane(roofDoc, aCorners, 1);
        for (short i = 0; i < pPlane->nGetLimitLineCount(); ++i)
            if (CRRoofSurface* p = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(i), 30.0))
                p->m_dHeightBase1 = p->m_dHeightBase2 = 0.0;
        roofDoc.pGetRoofPlaneAr()->vUpdateSurfaces();
        ASSERT_EQ(pPlane->nGetSurfaceCount(), nEaves);
        for (int i = 0; i < nEaves; ++i)
            EXPECT_LT(std::hypot(pPlane->pGetSurface(i)->pGetPolygon()[2].x, pPlane->pGetSurface(i)->pGetPolygon()[2].y),
                      5.0)
                << nEaves << " eaves, surface " << i << " ends short of the top";
        EXPECT_TRUE(bSurfacesConsistent(*roofDoc.pGetRoofPlaneAr())) << nEaves << " eaves";
    }
    vSetForcedDoc(&doc);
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

// A pitched surface resting on the first limit line of a manual plane,
// rebuilt from its lines.
CRRoofSurface* pPitchedOn(CKapDoc& doc, CRRoofPlane* pPlane)
{
    auto* p = new CRRoofSurface(pPlane, &doc);
    pPlane->vTakeSurface(p);
    CRPlaneLimitLine* pBase = pPlane->m_LimitArea.pGetLine(0);
    p->vSetAngle(30.0);
    p->m_dHeightBase1 = p->m_dHeightBase2 = 2500.0;
    p->vSetBase1(pBase->m_Pnt1, pBase);
    p->vSetBase2(pBase->m_Pnt2, pBase);
    p->vUpdate();
    return p;
}

TEST_F(QueriesFixture, RaysAndSegmentsMeetThePitchedPlaneAndItsLines)
{
    CRRoofSurface* p = pPitchedOn(doc, pAddClosedPlane(doc, aRect(0, 0, 10000, 10000), 0));
    const double dAt5000 = 2500.0 + std::tan(M_PI / 6.0) * 5000.0;
    double t = 0.0;
    ASSERT_TRUE(p->bIntersectRay(CGPoint(5000, 5000, 10000), CGPoint(0, 0, -1), t));
    EXPECT_NEAR(10000.0 - t, dAt5000, 1e-6);
    EXPECT_FALSE(p->bIntersectRay(CGPoint(5000, 5000, 10000), CGPoint(1, 0, 0), t));
    EXPECT_FALSE(p->bIntersectRay(CGPoint(15000, 5000, 10000), CGPoint(0, 0, -1), t));
    // 1000 above the roof, looking level up the slope.
    CGPoint ptA(5000, 5000, dAt5000 + 1000.0), ptB(5000, 4000, dAt5000 + 1000.0), ptHit;
    ASSERT_TRUE(p->bProjectAlongRay(ptA, ptB, ptHit));
    EXPECT_NEAR(ptHit.y, 5000.0 + 1000.0 / std::tan(M_PI / 6.0), 1e-6);
    EXPECT_NEAR(ptHit.x, 5000.0, 1e-9);
    EXPECT_FALSE(p->bProjectAlongRay(ptA, ptA, ptHit));
    CGPointArray aCross;
    ASSERT_TRUE(p->bGetOutlineCross(CGPoint(5000, 5000), 90.0, aCross));
    ASSERT_EQ(aCross.GetSize(), 1);
    EXPECT_TRUE(aCross[0].bNear2D(CGPoint(5000, 10000)));
    const CRRoofSurfaceLine* pCrossed =
        p->pFindCrossedLine(CGPoint(5000, -100), CGPoint(5000, 100), CGPoint(4000, -100), CGPoint(4000, 100));
    ASSERT_NE(pCrossed, nullptr);
    EXPECT_TRUE(pCrossed->m_Pnt1.bNear2D(CGPoint(0, 0)));
    EXPECT_EQ(p->pFindCrossedLine(CGPoint(5000, -100), CGPoint(5000, 100), CGPoint(4000, 100), CGPoint(4000, 200)),
              nullptr);
    CGPoint ptTop;
    ASSERT_TRUE(p->bGetTopCross(CGPoint(9000, 9000), CGPoint(11000, 11000), ptTop));
    EXPECT_TRUE(ptTop.bNear2D(CGPoint(10000, 10000)));
    EXPECT_FALSE(p->bTopCrosses(CGPoint(1000, 1000), CGPoint(2000, 2000)));
}

TEST_F(QueriesFixture, NeighbouringPlanesShareTheirCommonCornersAndManualOnesAreCollected)
{
    CRRoofPlane* pLeft = pAddClosedPlane(doc, aRect(0, 0, 10000, 10000), 0);
    CRRoofPlane* pRight = pAddClosedPlane(doc, aRect(10000, 0, 10000, 10000), 1);
    CRRoofPlane* pFar = pAddClosedPlane(doc, aRect(30000, 0, 10000, 10000), 0);
    CRRoofSurface* pOnLeft = pPitchedOn(doc, pLeft);
    CRRoofSurface* pOnRight = pSurface(pRight, aRect(10000, 0, 10000, 10000));
    CRRoofSurface* pOnFar = pPitchedOn(doc, pFar);
    CGPointArray aCommon;
    vGetCommonPlanePnts(pOnLeft, pOnRight, aCommon);
    ASSERT_EQ(aCommon.GetSize(), 2);
    EXPECT_EQ(aCommon[0].x, 10000.0);
    EXPECT_EQ(aCommon[1].x, 10000.0);
    vGetCommonPlanePnts(pOnLeft, nullptr, aCommon);
    EXPECT_EQ(aCommon.GetSize(), 2);
    CObArray aManual;
    vCollectOtherManualSurfaces(pLeft, aManual);
    ASSERT_EQ(aManual.GetSize(), 1);
    EXPECT_EQ(aManual.GetAt(0), pOnFar);
    vCollectOtherManualSurfaces(nullptr, aManual);
    EXPECT_EQ(aManual.GetSize(), 1);
    // A base line crossing another's middle counts, one meeting its end not.
    CRRoofSurface* pAcross = pSurface(pRight, {{5000, -1000}, {5000, 1000}, {6000, 1000}});
    CRRoofSurface* pAtEnd = pSurface(pRight, {{0, 0}, {0, 5000}, {-1000, 5000}});
    EXPECT_TRUE(pOnLeft->bBaseLinesCross(pAcross));
    EXPECT_FALSE(pOnLeft->bBaseLinesCross(pAtEnd));
}

} // namespace kvroofqueriestest

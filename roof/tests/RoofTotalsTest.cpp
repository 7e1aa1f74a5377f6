// The roof quantity totals over gable and hip roofs: ridges, hips and
// valleys found once, eaves and verges, edges against a fire wall, corners
// and wall lengths by kind.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RCommLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofTotals.h"
#include "roof/tests/ClosedPlane.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cmath>
#include <memory>
#include <vector>

namespace kvrooftotalstest
{

constexpr double dTan30 = 0.57735026918962576;
constexpr double dEaves = 2400.0;

struct RoofTotals : public ::testing::Test
{
    CKapDoc doc;

    std::unique_ptr<CRWallType> m_pFireType;
    std::vector<std::unique_ptr<CRWall>> m_aWalls;

    void SetUp() override { vSetForcedDoc(&doc); }
    void TearDown() override
    {
        doc.pGetWallAr()->RemoveAll();
        vSetForcedDoc(nullptr);
    }

    // A surface of the pitch (30 degrees unless told) resting on the base
    // line from the first outline point to the second, its outline lifted
    // onto it.
    CRRoofSurface* pSurface(CRRoofPlane* pPlane, const std::vector<CGPoint>& aOutline, double dPitch = 30.0)
    {
        auto* p = new CRRoofSurface(pPlane, &doc);
        pPlane->vTakeSurface(p);
        p->m_Base1Pnt = aOutline[0];
        p->m_Base2Pnt = aOutline[1];
        p->m_Base1Pnt.z = p->m_Base2Pnt.z = dEaves;
        p->m_dHeightBase1 = p->m_dHeightBase2 = dEaves;
        p->m_dPlaneAngle = dPitch;
        for (CGPoint pt : aOutline)
        {
            p->GetSurfacePnt(pt);
            p->pGetPolygon().Add(pt);
        }
        p->vSyncLinesToPolygon();
        return p;
    }
    CRRoofPlane* pPlane(double w, double h)
    {
        return pAddClosedPlane(doc, {{0, 0}, {w, 0}, {w, h}, {0, h}}, 0);
    }
    void vGable()
    {
        CRRoofPlane* p = pPlane(10000, 6000);
        pSurface(p, {{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}});
        pSurface(p, {{10000, 6000}, {0, 6000}, {0, 3000}, {10000, 3000}});
    }
    // A 200 mm fire wall (its top follows the roof), taken out again at the end.
    CRWall* pAddFireWall(const CGPoint& ptStart, const CGPoint& ptEnd)
    {
        if (m_pFireType == nullptr)
        {
            m_pFireType = std::make_unique<CRWallType>();
            CArray<double, double> aLayers;
            aLayers.Add(0.0);
            aLayers.Add(200.0);
            m_pFireType->vSetGeometry(200.0, aLayers, CRWallType::KIND_FIREWALL);
        }
        m_aWalls.push_back(std::make_unique<CRWall>());
        CRWall* pWall = m_aWalls.back().get();
        pWall->vSetDefaults();
        pWall->pWallType = m_pFireType.get();
        pWall->PntStart = ptStart;
        pWall->PntEnd = ptEnd;
        doc.pGetWallAr()->Add(pWall);
        return pWall;
    }
    void vHip(double dPitch = 30.0)
    {
        CRRoofPlane* p = pPlane(10000, 6000);
        pSurface(p, {{0, 0}, {10000, 0}, {7000, 3000}, {3000, 3000}}, dPitch);
        pSurface(p, {{10000, 0}, {10000, 6000}, {7000, 3000}}, dPitch);
        pSurface(p, {{10000, 6000}, {0, 6000}, {3000, 3000}, {7000, 3000}}, dPitch);
        pSurface(p, {{0, 6000}, {0, 0}, {3000, 3000}}, dPitch);
    }
};

const double dVerge = 3000.0 / std::cos(M_PI / 6);
const double dHipLength = std::hypot(3000.0 * std::sqrt(2.0), 3000.0 * dTan30);

TEST_F(RoofTotals, AGableRoofHasOneRidgeTwoEavesAndFourVerges)
{
    vGable();
    CRRidgeTotals ridge;
    vGetRidgeTotals(&doc, ridge);
    EXPECT_NEAR(ridge.dRidge, 10000, 1e-6) << "the shared edge is found once";
    EXPECT_EQ(ridge.dHipLike, 0.0);
    CREdgeTotals edges;
    vGetEdgeTotals(&doc, edges);
    EXPECT_NEAR(edges.dEaves, 20000, 1e-6);
    EXPECT_NEAR(edges.dVerge, 4 * dVerge, 1e-6);
    EXPECT_EQ(edges.dAgainstWall, 0.0);
    double dHip = -1, dValley = -1;
    vGetHipValleyTotals(&doc, dHip, dValley);
    EXPECT_EQ(dHip, 0.0) << "a level ridge is no hip";
    EXPECT_EQ(dValley, 0.0);
    EXPECT_EQ(doc.pGetDrawingList(1)->GetCount(), 0) << "no debug lines with the flag off";
}

TEST_F(RoofTotals, AHipRoofCountsEachHipOnceAndAsAnOutsideCorner)
{
    vHip();
    CRRidgeTotals ridge;
    vGetRidgeTotals(&doc, ridge);
    EXPECT_NEAR(ridge.dRidge, 4000, 1e-6);
    EXPECT_NEAR(ridge.dHipLike, 4 * dHipLength, 1e-6);
    double dHip = 0, dValley = 0;
    vGetHipValleyTotals(&doc, dHip, dValley);
    EXPECT_NEAR(dHip, 4 * dHipLength, 1e-6);
    EXPECT_EQ(dValley, 0.0);
    int nInside = -1, nOutside = -1;
    vCountCorners(&doc, nInside, nOutside);
    EXPECT_EQ(nInside, 0);
    EXPECT_EQ(nOutside, 4);
    CREdgeTotals edges;
    vGetEdgeTotals(&doc, edges);
    EXPECT_NEAR(edges.dEaves, 32000, 1e-6);
    EXPECT_EQ(edges.dVerge, 0.0);
}

// Pitched into the middle instead of up to it, the hip roof's shape
// becomes a tray: its four sloping shared edges lie below the surfaces on
// either side and are valleys, each counted once; the level one stays a
// ridge. An end surface standing 100 higher than its outline says meets its
// neighbours in a step, not a valley.
TEST_F(RoofTotals, ATrayRoofCountsEachSlopingSharedEdgeOnceAsAValley)
{
    for (bool bStep : {false, true})
    {
        SCOPED_TRACE(bStep);
        vHip(-30.0);
        if (bStep)
        {
            CRRoofSurface* pEnd = doc.pGetRoofPlaneAr()->pGetPlane(0)->pGetSurface(1);
            pEnd->m_dHeightBase1 = pEnd->m_dHeightBase2 = dEaves + 100.0;
            pEnd->m_Base1Pnt.z = pEnd->m_Base2Pnt.z = dEaves + 100.0;
        }
        CRRidgeTotals ridge;
        vGetRidgeTotals(&doc, ridge);
        EXPECT_NEAR(ridge.dRidge, 4000, 1e-6);
        EXPECT_NEAR(ridge.dValleyLike, (bStep ? 2 : 4) * dHipLength, 1e-6);
        EXPECT_EQ(ridge.dHipLike, 0.0);
        for (INT_PTR i = 0; i < doc.pGetRoofPlaneAr()->GetSize(); ++i)
            delete doc.pGetRoofPlaneAr()->GetAt(i);
        doc.pGetRoofPlaneAr()->RemoveAll();
    }
}

// A gable roof drawn as two planes overlapping from x 4000 to 5000: the end
// of each plane lies on the other's surfaces at their height and is neither
// verge nor eaves, so the roof has the verges of one drawn whole.
TEST_F(RoofTotals, AnEdgeOnAnotherSurfaceAtItsHeightIsNoVerge)
{
    CRRoofPlane* pLeft = pAddClosedPlane(doc, {{0, 0}, {5000, 0}, {5000, 6000}, {0, 6000}}, 0);
    pSurface(pLeft, {{0, 0}, {5000, 0}, {5000, 3000}, {0, 3000}});
    pSurface(pLeft, {{5000, 6000}, {0, 6000}, {0, 3000}, {5000, 3000}});
    CRRoofPlane* pRight = pAddClosedPlane(doc, {{4000, 0}, {10000, 0}, {10000, 6000}, {4000, 6000}}, 0);
    pSurface(pRight, {{4000, 0}, {10000, 0}, {10000, 3000}, {4000, 3000}});
    pSurface(pRight, {{10000, 6000}, {4000, 6000}, {4000, 3000}, {10000, 3000}});
    CREdgeTotals edges;
    vGetEdgeTotals(&doc, edges);
    EXPECT_NEAR(edges.dVerge, 4 * dVerge, 1e-6);
}

// The hips of a roof pitched at 4 degrees rise at under 3 degrees; they are
// still sloped edges where two surfaces meet convexly, so the quotation has
// them as hips and outside corners; only an edge whose ends lie within 1 mm
// of one height is level.
TEST_F(RoofTotals, AShallowHipRoofStillHasItsHipsAndCorners)
{
    vHip(4.0);
    const double dRise = 3000.0 * std::tan(4.0 * M_PI / 180);
    const double dShallowHip = std::hypot(3000.0 * std::sqrt(2.0), dRise);
    ASSERT_LT(std::atan2(dRise, 3000.0 * std::sqrt(2.0)) * 180 / M_PI, 3.0);
    double dHip = 0, dValley = 0;
    vGetHipValleyTotals(&doc, dHip, dValley);
    EXPECT_NEAR(dHip, 4 * dShallowHip, 1e-6);
    EXPECT_EQ(dValley, 0.0);
    int nInside = -1, nOutside = -1;
    vCountCorners(&doc, nInside, nOutside);
    EXPECT_EQ(nInside, 0);
    EXPECT_EQ(nOutside, 4);
}

TEST_F(RoofTotals, SharedEdgesUnderThreeDegreesAreRidges)
{
    CRRoofPlane* p = pPlane(10000, 6000);
    CRRoofSurface* pA = pSurface(p, {{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}});
    for (const auto& [dDegrees, nKind] : std::vector<std::pair<double, int>>{{2.9, 1}, {0.0, 1}})
    {
        const double dRise = 1000.0 * std::tan(dDegrees * M_PI / 180);
        CRCommLine line(CGPoint(0, 3000, 4000), CGPoint(1000, 3000, 4000 + dRise), pA, pA);
        EXPECT_EQ(nClassifySharedEdge(line), nKind) << dDegrees;
    }
    const double dRise = 1000.0 * std::tan(3.0 * M_PI / 180);
    CRCommLine steep(CGPoint(0, 3000, 4000), CGPoint(1000, 3000, 4000 + dRise), pA, pA);
    EXPECT_NE(nClassifySharedEdge(steep), 1) << "3 degrees is no longer level";
}

TEST_F(RoofTotals, AVergeOverAFireWallIsAgainstTheWallLessTheOverhang)
{
    vGable();
    // Its faces straddle the verge at x = 0, and it runs the verge's length.
    CRWall* pWall = pAddFireWall(CGPoint(-100, 0), CGPoint(-100, 6000));
    pWall->nRef = 1;
    pWall->nDir = 2;
    CGLine verge(CGPoint(0, 0), CGPoint(0, 3000));
    ASSERT_TRUE(bEdgeAlongWall(&doc, verge) || bEdgeAlongWall(&doc, verge.GetReversed()));
    CREdgeTotals edges;
    vGetEdgeTotals(&doc, edges);
    EXPECT_GT(edges.dAgainstWall, 0.0);
    EXPECT_NEAR(edges.dAgainstWall + edges.dVerge, 4 * dVerge, 1e-6) << "no base wall, so nothing is taken off";

    CRWallTotals walls;
    vGetWallTotals(&doc, walls);
    EXPECT_NEAR(walls.dFireWalls, 6000, 1e-6);
    EXPECT_EQ(walls.dInnerWalls, 0.0);
}

// Two storeys: the fire wall of the floor below (layer 1) under the verge of
// the roof (layer 0) puts no edge against a wall while storeys are kept apart
// (setting 164 at 0).
TEST_F(RoofTotals, AVergeIsAgainstOnlyAWallOfItsRoofsStorey)
{
    vGable();
    CRWall* pWall = pAddFireWall(CGPoint(-100, 0), CGPoint(-100, 6000));
    pWall->nRef = 1;
    pWall->nDir = 2;
    const struct
    {
        const char* pszName;
        int nWallLayer;
        int nStoreysTogether;
        bool bAgainst;
    } aCases[] = {
        {"the floor below's wall, storeys apart", 1, 0, false},
        {"the floor below's wall, storeys together", 1, 1, true},
        {"the roof's own storey, storeys apart", 0, 0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pWall->vSetLayer(c.nWallLayer);
        doc.vSetCommonInt(164, c.nStoreysTogether);
        CREdgeTotals edges;
        vGetEdgeTotals(&doc, edges);
        EXPECT_EQ(edges.dAgainstWall > 0.0, c.bAgainst);
        EXPECT_NEAR(edges.dAgainstWall + edges.dVerge, 4 * dVerge, 1e-6);
    }
}

// Steps of at most 1 mm: a 1.5 mm side wall over the ridge is walked in two,
// so the ridge at its middle counts.
TEST_F(RoofTotals, ASideWallsRoofLengthFollowsTheRoofInStepsOfAtMostOneMillimetre)
{
    vGable();
    CRWall* pWall = pAddFireWall(CGPoint(5000, 2999.25), CGPoint(5000, 3000.75));
    pWall->vSetCategory(1);
    ASSERT_TRUE(pWall->bHeightFromRoof());
    CRWallTotals walls;
    vGetWallTotals(&doc, walls);
    EXPECT_NEAR(walls.dSideWalls, 2.0 * 0.75 / std::cos(M_PI / 6), 1e-6);
}

TEST_F(RoofTotals, AnOpenPlaneOrAnEmptyDocumentCountsNothing)
{
    CRRidgeTotals ridge;
    vGetRidgeTotals(&doc, ridge);
    EXPECT_EQ(ridge.dRidge, 0.0);
    auto* pOpen = new CRRoofPlane;
    pOpen->vAdd(&doc);
    pSurface(pOpen, {{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}});
    CREdgeTotals edges;
    vGetEdgeTotals(&doc, edges);
    EXPECT_EQ(edges.dEaves, 0.0);
}

// A ceiling or a virtual surface lays no lines of its own: its eaves and
// verges are not counted, and a shared edge counts only when the surface
// that finds it (the earlier one) is a real roof.
TEST_F(RoofTotals, CeilingsAndVirtualSurfacesLayNoLinesOfTheirOwn)
{
    struct Case
    {
        const char* szName;
        int nSouthKind;
        bool bSouthVirtual;
        int nNorthKind;
        bool bNorthVirtual;
        double dRidge, dEaves, dVerges;
    };
    const Case aCases[] = {
        {"two roofs", 0, false, 0, false, 10000, 20000, 4},
        {"north a ceiling", 0, false, 1, false, 10000, 10000, 2},
        {"north virtual", 0, false, 0, true, 10000, 10000, 2},
        {"south a ceiling", 1, false, 0, false, 0, 10000, 2},
        {"south virtual", 0, true, 0, false, 0, 10000, 2},
        {"an automatic ceiling lays its lines", 2, false, 0, false, 10000, 20000, 4},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        for (INT_PTR i = 0; i < doc.pGetRoofPlaneAr()->GetSize(); ++i)
            delete doc.pGetRoofPlaneAr()->GetAt(i);
        doc.pGetRoofPlaneAr()->RemoveAll();
        vGable();
        CRRoofPlane* pRoof = doc.pGetRoofPlaneAr()->pGetPlane(0);
        CRRoofSurface* pSouth = pRoof->pGetSurface(0);
        CRRoofSurface* pNorth = pRoof->pGetSurface(1);
        pSouth->m_nSurfaceKind = short(c.nSouthKind);
        pSouth->vSetVirtual(c.bSouthVirtual);
        pNorth->m_nSurfaceKind = short(c.nNorthKind);
        pNorth->vSetVirtual(c.bNorthVirtual);
        CRRidgeTotals ridge;
        vGetRidgeTotals(&doc, ridge);
        EXPECT_NEAR(ridge.dRidge, c.dRidge, 1e-6);
        CREdgeTotals edges;
        vGetEdgeTotals(&doc, edges);
        EXPECT_NEAR(edges.dEaves, c.dEaves, 1e-6);
        EXPECT_NEAR(edges.dVerge, c.dVerges * dVerge, 1e-6);
    }
}

} // namespace kvrooftotalstest

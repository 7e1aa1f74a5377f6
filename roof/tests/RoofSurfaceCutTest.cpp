// Combined roof planes cut into their surfaces: hips and ridges between the
// surfaces of one plane, surfaces of another kind left alone, the louvred hip
// and the outline helpers the cuts are made of.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceCut.h"
#include "roof/RoofQueries.h"
#include "roof/tests/ClosedPlane.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvroofcuttest
{

struct CutFixture : public ::testing::Test
{
    CKapDoc doc;

    void SetUp() override { vSetForcedDoc(&doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }

    // An automatic plane with a surface of the pitch on every limit line.
    CRRoofPlane* pPlane(const std::vector<CGPoint>& aCorners, double dPitch, double dHeight)
    {
        CRRoofPlane* p = pAddClosedPlane(doc, aCorners, 1);
        for (short i = 0; i < p->nGetLimitLineCount(); ++i)
        {
            CRRoofSurface* pSurface = p->pAddSurface(p->m_LimitArea.pGetLine(i), dPitch);
            if (pSurface == nullptr)
                continue;
            pSurface->vSetBaseHeight(0, dHeight);
            pSurface->vSetBaseHeight(1, dHeight);
        }
        return p;
    }
    void vUpdate() { doc.pGetRoofPlaneAr()->vUpdateSurfaces(); }
    static bool bSameOutline(const CGPointArray& a, const std::vector<CGPoint>& aExpected)
    {
        if (a.GetSize() != (INT_PTR)aExpected.size())
            return false;
        for (const CGPoint& p : aExpected)
            if (a.iFindPnt(p) < 0)
                return false;
        return true;
    }
    static CString strOutline(const CGPointArray& a)
    {
        CString str, strPnt;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
        {
            strPnt.Format("(%.1f, %.1f) ", a[i].x, a[i].y);
            str += strPnt;
        }
        return str;
    }
};

TEST_F(CutFixture, AHipRoofOverARectangleIsCutAlongItsHipsAndRidge)
{
    CRRoofPlane* p = pPlane({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 45.0, 2400.0);
    vUpdate();
    ASSERT_EQ(p->nGetSurfaceCount(), 4);
    const std::vector<std::vector<CGPoint>> aExpected = {
        {{0, 0}, {10000, 0}, {7000, 3000}, {3000, 3000}},
        {{10000, 0}, {10000, 6000}, {7000, 3000}},
        {{10000, 6000}, {0, 6000}, {3000, 3000}, {7000, 3000}},
        {{0, 6000}, {0, 0}, {3000, 3000}}};
    for (int i = 0; i < 4; ++i)
    {
        const CRRoofSurface* pSurface = p->pGetSurface(i);
        EXPECT_TRUE(bSameOutline(pSurface->pGetPolygon(), aExpected[(size_t)i]))
            << i << ": " << (LPCTSTR)strOutline(pSurface->pGetPolygon());
        EXPECT_TRUE(pSurface->pGetPolygon()[0].bNear2D(pSurface->m_Base1Pnt)) << "the outline begins at the base";
        EXPECT_EQ(pSurface->nGetLineCount(), pSurface->pGetPolygon().GetSize());
    }
    EXPECT_NEAR(p->pGetSurface(0)->pGetPolygon()[2].z, 5400.0, 0.01) << "the ridge lies 3000 above the eaves";
    EXPECT_TRUE(bSurfacesConsistent(*doc.pGetRoofPlaneAr()));
}

// A height typed at a point is taken by the surface under it and the whole
// plane rises from that surface's eaves; a point no cut outline holds (the
// plane not laid out yet, or a design script's point beside it) still gives
// the plane its height, through the first surface, rather than dropping it.
TEST_F(CutFixture, AHeightSetAtAPointRaisesEverySurfaceToTheEavesOfTheSurfaceThere)
{
    const struct
    {
        const char* pszName;
        CGPoint pt;
        double dEaves;
    } aCases[] = {
        {"on the second surface, 1000 in from its eaves", CGPoint(10000 - 1000, 3000), 3000.0},
        {"on the third surface, 1000 in from its eaves", CGPoint(5000, 5000), 3000.0},
        {"beside the plane, on the first surface's base line", CGPoint(20000, 0), 4000.0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc caseDoc;
        vSetForcedDoc(&caseDoc);
        CRRoofPlane* p = pAddClosedPlane(caseDoc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        for (short i = 0; i < p->nGetLimitLineCount(); ++i)
            if (CRRoofSurface* pSurface = p->pAddSurface(p->m_LimitArea.pGetLine(i), 45.0))
            {
                pSurface->vSetBaseHeight(0, 2400.0);
                pSurface->vSetBaseHeight(1, 2400.0);
            }
        caseDoc.pGetRoofPlaneAr()->vUpdateSurfaces();
        p->vSetHeightAt(4000.0, c.pt);
        for (int i = 0; i < p->nGetSurfaceCount(); ++i)
        {
            EXPECT_NEAR(p->pGetSurface(i)->dGetBaseHeight(0), c.dEaves, 1e-6) << i;
            EXPECT_NEAR(p->pGetSurface(i)->dGetBaseHeight(1), c.dEaves, 1e-6) << i;
        }
    }
    vSetForcedDoc(&doc);
}

TEST_F(CutFixture, AnLShapedPlaneTilesWithItsValley)
{
    CRRoofPlane* p = pPlane({{0, 0}, {10000, 0}, {10000, 10000}, {6000, 10000}, {6000, 4000}, {0, 4000}}, 30.0, 2400.0);
    vUpdate();
    for (int i = 0; i < p->nGetSurfaceCount(); ++i)
        EXPECT_GE(p->pGetSurface(i)->pGetPolygon().GetSize(), 3) << i;
    EXPECT_TRUE(bSurfacesConsistent(*doc.pGetRoofPlaneAr()));
    // The valley runs from the inner corner to where the two ridges meet.
    const CRRoofSurface* pInner = p->pGetSurface(4);
    EXPECT_GE(pInner->pGetPolygon().iFindPnt(CGPoint(6000, 4000)), 0);
    EXPECT_GE(pInner->pGetPolygon().iFindPnt(CGPoint(8000, 2000)), 0) << (LPCTSTR)strOutline(pInner->pGetPolygon());
}

// Wings of unequal width meet in a short hip between the valley and the
// corner hip; the outlines must still tile the plane.
TEST_F(CutFixture, PlanesOfOtherShapesTileWithTheirHipsAndValleys)
{
    struct SShape
    {
        const char* pszName;
        std::vector<CGPoint> aCorners;
    };
    const SShape aShapes[] = {
        {"L, main wing deeper", {{-500, -500}, {12500, -500}, {12500, 11500}, {6500, 11500}, {6500, 6500}, {-500, 6500}}},
        {"L, side wing wider", {{0, 0}, {12000, 0}, {12000, 11000}, {4000, 11000}, {4000, 5000}, {0, 5000}}},
        {"L, mirrored", {{0, 0}, {12000, 0}, {12000, 6000}, {5000, 6000}, {5000, 11000}, {0, 11000}}},
        {"T", {{0, 0}, {14000, 0}, {14000, 6000}, {9000, 6000}, {9000, 12000}, {4000, 12000}, {4000, 6000}, {0, 6000}}},
        {"U", {{0, 0}, {15000, 0}, {15000, 11000}, {10000, 11000}, {10000, 6000}, {5000, 6000}, {5000, 11000}, {0, 11000}}},
    };
    for (const SShape& shape : aShapes)
    {
        SCOPED_TRACE(shape.pszName);
        CKapDoc shapeDoc;
        vSetForcedDoc(&shapeDoc);
        CRRoofPlane* p = pAddClosedPlane(shapeDoc, shape.aCorners, 1);
        for (short i = 0; i < p->nGetLimitLineCount(); ++i)
            if (CRRoofSurface* pSurface = p->pAddSurface(p->m_LimitArea.pGetLine(i), 25.0))
            {
                pSurface->vSetBaseHeight(0, 2400.0);
                pSurface->vSetBaseHeight(1, 2400.0);
            }
        shapeDoc.pGetRoofPlaneAr()->vUpdateSurfaces();
        EXPECT_TRUE(bSurfacesConsistent(*shapeDoc.pGetRoofPlaneAr()));
        if (shape.aCorners[0].x < 0)
        {
            // The short hip from the end of the main ridge to the foot of the
            // valley bounds the eaves surface on the right and the inner one.
            for (int nSurface : {1, 4})
            {
                const CGPointArray& a = p->pGetSurface(nSurface)->pGetPolygon();
                EXPECT_GE(a.iFindPnt(CGPoint(9000, 3000)), 0) << nSurface << ": " << (LPCTSTR)strOutline(a);
                EXPECT_GE(a.iFindPnt(CGPoint(9500, 3500)), 0) << nSurface << ": " << (LPCTSTR)strOutline(a);
            }
        }
    }
    vSetForcedDoc(&doc);
}

TEST_F(CutFixture, SurfacesOfAManualPlaneOrOfAnotherKindAreNotCut)
{
    CRRoofPlane* pManual = pAddClosedPlane(doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    pManual->pAddSurface(pManual->m_LimitArea.pGetLine(0), 30.0);
    pManual->vSetManual();
    CRRoofPlane* pMixed = pAddClosedPlane(doc, {{20000, 0}, {30000, 0}, {30000, 6000}, {20000, 6000}}, 1);
    CRRoofSurface* pRoof = pMixed->pAddSurface(pMixed->m_LimitArea.pGetLine(0), 30.0);
    CRRoofSurface* pCeiling = pMixed->pAddSurface(pMixed->m_LimitArea.pGetLine(3), 30.0);
    pCeiling->m_nSurfaceKind = CRRoofSurface::KIND_CEILING;
    vUpdate();
    ASSERT_EQ(pManual->nGetSurfaceCount(), 1);
    EXPECT_EQ(pManual->pGetSurface(0)->pGetPolygon().GetSize(), 4) << "the manual surface keeps its plane outline";
    EXPECT_EQ(pRoof->pGetPolygon().GetSize(), 4) << (LPCTSTR)strOutline(pRoof->pGetPolygon());
    EXPECT_EQ(pCeiling->pGetPolygon().GetSize(), 4);
}

TEST_F(CutFixture, ALouvredHipCutsTheTopOffParallelToTheBaseAndTheNeighboursTakeTheCorner)
{
    for (double dLouvred : {0.5, 300.0})
    {
        CKapDoc other;
        vSetForcedDoc(&other);
        CRRoofPlane* p = pAddClosedPlane(other, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        for (short i = 0; i < 4; ++i)
            p->pAddSurface(p->m_LimitArea.pGetLine(i), 45.0);
        p->pGetSurface(3)->m_dLouvredHip = dLouvred;
        other.pGetRoofPlaneAr()->vUpdateSurfaces();
        const CGPointArray& aEnd = p->pGetSurface(3)->pGetPolygon();
        if (dLouvred < 1.0)
        {
            EXPECT_TRUE(bSameOutline(aEnd, {{0, 6000}, {0, 0}, {3000, 3000}})) << (LPCTSTR)strOutline(aEnd);
            continue;
        }
        EXPECT_TRUE(bSameOutline(aEnd, {{0, 6000}, {0, 0}, {2700, 2700}, {2700, 3300}})) << (LPCTSTR)strOutline(aEnd);
        EXPECT_GE(p->pGetSurface(0)->pGetPolygon().iFindPnt(CGPoint(2700, 2700)), 0);
        EXPECT_GE(p->pGetSurface(2)->pGetPolygon().iFindPnt(CGPoint(2700, 3300)), 0);
        EXPECT_TRUE(bSurfacesConsistent(*other.pGetRoofPlaneAr()));
        vSetForcedDoc(&doc);
    }
}

// A steep dormer over a gable roof: its west side meets the main roof in a
// valley. A single valley (the dormer stands on the south slope only) is cut
// only with "clip at connections"; valleys joined over the main ridge (the
// dormer runs through both slopes) only with "clip higher".
TEST_F(CutFixture, ADormerSideIsCutAlongItsValleyOnlyWhenItsClipSettingAsksForIt)
{
    struct SCase
    {
        const char* pszName;
        double dDormerBack;
        int bClipConn;
        BYTE bClipHigher;
        bool bCut;
    };
    const SCase aCases[] = {
        {"single valley, no clip", 2000.0, 0, 0, false},
        {"single valley, clip at connections", 2000.0, 1, 0, true},
        {"single valley, clip higher only", 2000.0, 0, 1, false},
        {"joined valleys, no clip", 8000.0, 0, 0, false},
        {"joined valleys, clip at connections only", 8000.0, 1, 0, false},
        {"joined valleys, clip higher", 8000.0, 0, 1, true},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc caseDoc;
        vSetForcedDoc(&caseDoc);
        CRRoofPlane* pMain = pAddClosedPlane(caseDoc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        for (short nLine : {0, 2})
            pMain->pAddSurface(pMain->m_LimitArea.pGetLine(nLine), 30.0);
        CRRoofPlane* pDormer =
            pAddClosedPlane(caseDoc, {{3000, -2000}, {7000, -2000}, {7000, c.dDormerBack}, {3000, c.dDormerBack}}, 1);
        CRRoofSurface* pWest = pDormer->pAddSurface(pDormer->m_LimitArea.pGetLine(3), 60.0);
        pDormer->pAddSurface(pDormer->m_LimitArea.pGetLine(1), 60.0);
        ASSERT_NE(pWest, nullptr);
        for (CRRoofPlane* p : {pMain, pDormer})
            for (int i = 0; i < p->nGetSurfaceCount(); ++i)
            {
                p->pGetSurface(i)->vSetBaseHeight(0, 2400.0);
                p->pGetSurface(i)->vSetBaseHeight(1, 2400.0);
            }
        pWest->m_bClipConn = c.bClipConn;
        pWest->m_bClipHigher = c.bClipHigher;
        caseDoc.pGetRoofPlaneAr()->vUpdateSurfaces();
        const CGPointArray& a = pWest->pGetPolygon();
        // The single valley leaves the dormer at its back, whose west corner
        // lies under the main roof; the joined valleys meet at the main ridge.
        const bool bSingle = c.dDormerBack < 6000.0;
        const CGPoint ptUnder(3000, 2000), ptJoin(4000, 3000);
        EXPECT_EQ(a.iFindPnt(CGPoint(3000, 0)) >= 0, c.bCut) << "the valley starts at the eave: " << (LPCTSTR)strOutline(a);
        if (bSingle)
        {
            EXPECT_EQ(a.iFindPnt(ptUnder) < 0, c.bCut) << (LPCTSTR)strOutline(a);
            EXPECT_EQ(a.iFindPnt(CGPoint(3000.0 + 2000.0 / 3.0, 2000)) >= 0, c.bCut) << (LPCTSTR)strOutline(a);
        }
        else
        {
            EXPECT_EQ(a.iFindPnt(ptJoin) >= 0, c.bCut) << (LPCTSTR)strOutline(a);
            EXPECT_EQ(a.iFindPnt(CGPoint(3000, 6000)) >= 0, c.bCut) << (LPCTSTR)strOutline(a);
        }
        if (!c.bCut)
            continue;
        // The main roof over a point is the lower of its two slopes there.
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
        {
            double dMain = 1e9;
            for (int k = 0; k < pMain->nGetSurfaceCount(); ++k)
            {
                CGPoint ptOn = a[i];
                pMain->pGetSurface(k)->GetSurfacePnt(ptOn);
                dMain = std::min(dMain, ptOn.z);
            }
            EXPECT_GE(a[i].z, dMain - 0.5) << "no point under the main roof: " << i << " " << (LPCTSTR)strOutline(a);
        }
    }
    vSetForcedDoc(&doc);
}

// A dormer side standing lower than the main roof where their eaves cross:
// with "clip at wall" its valley starts where the wall under the main roof
// crosses the dormer's eave, and runs along that wall to the valley line;
// without it, it starts at the crossing of the eaves. In a two-storey
// project a wall of the floor below (layer 1) under the roofs (layer 0)
// starts no valley while storeys are kept apart (setting 164 at 0).
TEST_F(CutFixture, ALowerDormerSideIsCutFromTheWallUnderTheMainRoofWhenClipAtWallIsSet)
{
    const struct
    {
        const char* pszName;
        int bClipWall;
        int nWallLayer;
        int nStoreysTogether;
        bool bFromWall;
    } aCases[] = {
        {"no clip at wall", 0, 0, 1, false},
        {"clip at wall", 1, 0, 1, true},
        {"clip at the floor below's wall, storeys apart", 1, 1, 0, false},
        {"clip at the floor below's wall, storeys together", 1, 1, 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const int bClipWall = c.bClipWall;
        // The wall type outlives the project that holds the wall.
        CRWallType type;
        CKapDoc caseDoc;
        vSetForcedDoc(&caseDoc);
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(100.0);
        type.vSetGeometry(100.0, aLayers, CRWallType::KIND_OUTER);
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = &type;
        pWall->PntStart = CGPoint(0, 300);
        pWall->PntEnd = CGPoint(10000, 300);
        pWall->vSetLayer(c.nWallLayer);
        caseDoc.pGetWallAr()->Add(pWall);
        caseDoc.vSetCommonInt(164, c.nStoreysTogether);
        CRRoofPlane* pMain = pAddClosedPlane(caseDoc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        for (short nLine : {0, 2})
            if (CRRoofSurface* p = pMain->pAddSurface(pMain->m_LimitArea.pGetLine(nLine), 30.0))
            {
                p->vSetBaseHeight(0, 2400.0);
                p->vSetBaseHeight(1, 2400.0);
            }
        CRRoofPlane* pDormer = pAddClosedPlane(caseDoc, {{3000, -2000}, {7000, -2000}, {7000, 2000}, {3000, 2000}}, 1);
        CRRoofSurface* pWest = pDormer->pAddSurface(pDormer->m_LimitArea.pGetLine(3), 60.0);
        CRRoofSurface* pEast = pDormer->pAddSurface(pDormer->m_LimitArea.pGetLine(1), 60.0);
        ASSERT_NE(pWest, nullptr);
        for (CRRoofSurface* p : {pWest, pEast})
        {
            p->vSetBaseHeight(0, 2000.0);
            p->vSetBaseHeight(1, 2000.0);
        }
        pWest->m_bClipConn = 1;
        pWest->m_bClipWall = bClipWall;
        caseDoc.pGetRoofPlaneAr()->vUpdateSurfaces();
        const CGPointArray& a = pWest->pGetPolygon();
        // The valley: 60 degrees from 2000 against 30 degrees from 2400.
        const double dValleyAtY0 = 3000.0 + 400.0 / std::tan(M_PI / 3.0);
        const double dValleyAt300 = dValleyAtY0 + 300.0 * std::tan(M_PI / 6.0) / std::tan(M_PI / 3.0);
        const bool bFromWall = c.bFromWall;
        EXPECT_EQ(a.iFindPnt(CGPoint(3000, 300)) >= 0, bFromWall) << (LPCTSTR)strOutline(a);
        EXPECT_EQ(a.iFindPnt(CGPoint(dValleyAt300, 300)) >= 0, bFromWall) << (LPCTSTR)strOutline(a);
        EXPECT_EQ(a.iFindPnt(CGPoint(3000, 0)) >= 0, !bFromWall) << (LPCTSTR)strOutline(a);
        EXPECT_EQ(a.iFindPnt(CGPoint(dValleyAtY0, 0)) >= 0, !bFromWall) << (LPCTSTR)strOutline(a);
    }
    vSetForcedDoc(&doc);
}

// A roof surface under the surface of another plane that covers its eaves:
// a flat surface always cuts it back, a sloped one only with "clip at
// connections".
TEST_F(CutFixture, AnotherPlanesFlatSurfaceAlwaysCutsASurfaceASlopedOneOnlyWithClipAtConnections)
{
    struct SCase
    {
        const char* pszName;
        double dOtherPitch;
        int bClipConn;
        double dCutAtY; // 0: not cut
    };
    // Over the eaves 3000 high: flat, or rising at 10 degrees from y -1000.
    const double dFlat = (3000.0 - 2400.0) / std::tan(M_PI / 6.0);
    const double dSloped = (3000.0 + 1000.0 * std::tan(M_PI / 18.0) - 2400.0) /
                           (std::tan(M_PI / 6.0) - std::tan(M_PI / 18.0));
    const SCase aCases[] = {
        {"flat, no clip", 0.0, 0, dFlat},
        {"sloped, no clip", 10.0, 0, 0.0},
        {"sloped, clip at connections", 10.0, 1, dSloped},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc caseDoc;
        vSetForcedDoc(&caseDoc);
        CRRoofPlane* pMain = pAddClosedPlane(caseDoc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        CRRoofSurface* pSouth = pMain->pAddSurface(pMain->m_LimitArea.pGetLine(0), 30.0);
        CRRoofSurface* pNorth = pMain->pAddSurface(pMain->m_LimitArea.pGetLine(2), 30.0);
        CRRoofPlane* pOver = pAddClosedPlane(caseDoc, {{0, -1000}, {10000, -1000}, {10000, 2500}, {0, 2500}}, 1);
        CRRoofSurface* pCover = pOver->pAddSurface(pOver->m_LimitArea.pGetLine(0), c.dOtherPitch);
        ASSERT_NE(pCover, nullptr);
        for (CRRoofSurface* p : {pSouth, pNorth})
        {
            p->vSetBaseHeight(0, 2400.0);
            p->vSetBaseHeight(1, 2400.0);
        }
        pCover->vSetBaseHeight(0, 3000.0);
        pCover->vSetBaseHeight(1, 3000.0);
        pSouth->m_bClipConn = c.bClipConn;
        caseDoc.pGetRoofPlaneAr()->vUpdateSurfaces();
        // The cut runs from gable to gable; the eaves lie under the covering
        // surface, so the part above it stays.
        const CGPointArray& a = pSouth->pGetPolygon();
        if (c.dCutAtY > 0.0)
            EXPECT_TRUE(bSameOutline(a, {{0, c.dCutAtY}, {10000, c.dCutAtY}, {10000, 3000}, {0, 3000}})) << (LPCTSTR)strOutline(a);
        else
            EXPECT_TRUE(bSameOutline(a, {{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}})) << (LPCTSTR)strOutline(a);
    }
    vSetForcedDoc(&doc);
}

TEST_F(CutFixture, CleaningDropsRepeatedPointsAndSpikes)
{
    CGPointArray a;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(0.2, 0.1), CGPoint(100, 0), CGPoint(100, 100), CGPoint(150, 150),
                             CGPoint(100, 100), CGPoint(0, 100)})
        a.Add(p);
    vCleanPolygon(a);
    EXPECT_TRUE(bSameOutline(a, {{0, 0}, {100, 0}, {100, 100}, {0, 100}})) << (LPCTSTR)strOutline(a);
}

TEST_F(CutFixture, LocatingOnAnOutlineFindsVerticesFirstThenEdges)
{
    CGPointArray a;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(100, 0), CGPoint(100, 100), CGPoint(0, 100)})
        a.Add(p);
    bool bOnEdge = true;
    EXPECT_EQ(nLocateOnOutline(a, CGPoint(100.3, 0.2), bOnEdge), 1);
    EXPECT_FALSE(bOnEdge);
    EXPECT_EQ(nLocateOnOutline(a, CGPoint(50, 0.4), bOnEdge), 0);
    EXPECT_TRUE(bOnEdge);
    EXPECT_EQ(nLocateOnOutline(a, CGPoint(0.2, 50), bOnEdge), 3) << "the closing edge";
    EXPECT_EQ(nLocateOnOutline(a, CGPoint(50, 50), bOnEdge), -1);
}
} // namespace kvroofcuttest

// The automatic roof planes: outer walls chained into runs, the eaves
// outlines pushed out by the overhang, wings cut off by either strategy, and
// planes with a surface per eaves segment grouped by eaves height.
#include "commands/tests/CommandTestSupport.h"

#include "mainframe/ChildFrame.h"
#include "platform/afx/tests/ExpectAfxThrow.h"
#include "project/RLayers.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RAutoPlanes.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using CRData = CRAutoPlanes::CRData;

class AutoPlanes : public CommandViewTest
{
protected:
    void vDeleteWalls()
    {
        for (INT_PTR i = 0; i < m_pDoc->pGetWallAr()->GetSize(); ++i)
            delete m_pDoc->pGetWallAr()->GetAt(i);
        m_pDoc->pGetWallAr()->RemoveAll();
    }
    CRWall* pWall(const CGPoint& a, const CGPoint& b, int nKind = CRWallType::KIND_OUTER, double dTop = 2400.0)
    {
        auto pType = std::make_unique<CRWallType>();
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        pType->vSetGeometry(200.0, aLayers, nKind);
        auto* p = new CRWall;
        p->vSetDefaults();
        p->pWallType = pType.get();
        p->nRef = 1;
        p->nDir = 2;
        p->PntStart = a;
        p->PntEnd = b;
        for (short n = 0; n < 2; ++n)
        {
            p->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            p->vSetZ(n, CRWall::LEVEL_UPPER, dTop);
        }
        m_pDoc->pGetWallAr()->Add(p);
        m_aTypes.push_back(std::move(pType));
        return p;
    }
    // Walls through the corners in order, each linked end to end to the next.
    std::vector<CRWall*> vChain(const std::vector<CGPoint>& aCorners, bool bClosed, double dTop = 2400.0)
    {
        std::vector<CRWall*> w;
        const size_t n = aCorners.size();
        for (size_t i = 0; i + 1 < n + (bClosed ? 1 : 0); ++i)
            w.push_back(pWall(aCorners[i], aCorners[(i + 1) % n], CRWallType::KIND_OUTER, dTop));
        for (size_t i = 0; i + 1 < w.size() + (bClosed ? 1 : 0); ++i)
        {
            CRWall* a = w[i];
            CRWall* b = w[(i + 1) % w.size()];
            a->vSetLink(1, CRWall::LINK_END, b);
            b->vSetLink(0, CRWall::LINK_END, a);
        }
        return w;
    }
    // The outlines built from the document's walls.
    void vOutlines(CRAutoPlanes& autoPlanes, CGCArray<CRData>& aOutlines)
    {
        CRWallAr aWalls;
        aWalls.Append(*m_pDoc->pGetWallAr());
        CGCArray<CRWallAr> aRuns;
        autoPlanes.vCollectWallRuns(aWalls, aRuns);
        for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
            autoPlanes.vBuildOutline(m_pDoc, *aRuns[i], aWalls, aOutlines);
    }
    static bool bHasPnt(const CRData& data, double x, double y)
    {
        for (INT_PTR i = 0; i < data.m_aOutline.GetSize(); ++i)
            if (data.m_aOutline[i].bNear2D(CGPoint(x, y)))
                return true;
        return false;
    }
    std::vector<std::unique_ptr<CRWallType>> m_aTypes;
};

TEST_F(AutoPlanes, TheRunsTakeTheWallsTheActiveWindowShowsOnItsLayers)
{
    CChildFrame* pFrame = nullptr;
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    vDeleteWalls();
    std::vector<CRWall*> aWallOn;
    for (const int nId : aAddLayerKinds(*m_pDoc->pGetLayers()))
    {
        CRWall* p = pWall({0.0, 1000.0 * double(aWallOn.size())}, {5000.0, 1000.0 * double(aWallOn.size())});
        p->vSetLayer(short(nId));
        aWallOn.push_back(p);
    }
    pFrame->m_nCurLayer = aWallOn[0]->nGetLayer();
    for (bool bAllLayers : {false, true})
    {
        pFrame->vSetShowFlag(26, bAllLayers ? 1 : 0);
        CRWallAr aWalls;
        aWalls.Append(*m_pDoc->pGetWallAr());
        CGCArray<CRWallAr> aRuns;
        CRAutoPlanes(500.0, 30.0).vCollectWallRuns(aWalls, aRuns);
        for (size_t i = 0; i < aWallOn.size(); ++i)
        {
            SCOPED_TRACE(std::string(g_aLayerKinds[i].szName) + (bAllLayers ? ", all layers shown" : ""));
            bool bKept = false;
            for (INT_PTR j = 0; j < aWalls.GetSize(); ++j)
                bKept = bKept || aWalls.GetAt(j) == aWallOn[i];
            EXPECT_EQ(bKept, bAllLayers ? g_aLayerKinds[i].bDrawnWithAllLayers : g_aLayerKinds[i].bDrawnAlone);
        }
    }
}

TEST_F(AutoPlanes, ARectangleOfOuterWallsGivesOneCounterClockwiseEavesOutlineEitherWayRound)
{
    for (bool bClockwise : {false, true})
    {
        SCOPED_TRACE(bClockwise ? "clockwise" : "counter-clockwise");
        vDeleteWalls();
        std::vector<CGPoint> aCorners = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
        if (bClockwise)
            aCorners = {{0, 0}, {0, 8000}, {10000, 8000}, {10000, 0}};
        vChain(aCorners, true);
        CRAutoPlanes autoPlanes(500.0, 30.0);
        CGCArray<CRData> aOutlines;
        vOutlines(autoPlanes, aOutlines);
        ASSERT_EQ(aOutlines.GetSize(), 1);
        const CRData& data = *aOutlines[0];
        ASSERT_EQ(data.nGetCount(), 4);
        EXPECT_FALSE(data.m_aOutline.bIsClockwise());
        for (auto [x, y] : {std::pair{-500, -500}, {10500, -500}, {10500, 8500}, {-500, 8500}})
            EXPECT_TRUE(bHasPnt(data, x, y)) << x << "," << y;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(data.m_abEaves[i]);
            EXPECT_FALSE(data.m_abExtension[i]);
        }
        EXPECT_NEAR(data.m_aOutline[0].z, 2400.0, 1e-9) << "the eaves height is the wall top";
    }
}

TEST_F(AutoPlanes, RunsThatDoNotQualifyGiveNoOutline)
{
    {
        SCOPED_TRACE("an inner wall in the chain");
        std::vector<CRWall*> w = vChain({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true);
        w[2]->pGetType()->m_nKind = CRWallType::KIND_OUTER + 1;
        CRAutoPlanes autoPlanes(500.0, 30.0);
        CGCArray<CRData> aOutlines;
        vOutlines(autoPlanes, aOutlines);
        EXPECT_EQ(aOutlines.GetSize(), 0);
    }
    vDeleteWalls();
    {
        SCOPED_TRACE("a single wall");
        pWall(CGPoint(0, 0), CGPoint(5000, 0));
        CRAutoPlanes autoPlanes(500.0, 30.0);
        CGCArray<CRData> aOutlines;
        vOutlines(autoPlanes, aOutlines);
        EXPECT_EQ(aOutlines.GetSize(), 0);
    }
}


// A wall drawn towards the end of the one before links end 1 to end 1; the
// walk along end 1 then goes back and forth between those two walls and
// must still end (one run of outer walls), or fail on an inner wall.
TEST_F(AutoPlanes, AChainWithWallsDrawnHeadToHeadIsWalkedToItsEnd)
{
    for (bool bInner : {false, true})
    {
        SCOPED_TRACE(bInner ? "the reversed wall is an inner wall" : "all outer walls");
        vDeleteWalls();
        CRWall* a = pWall(CGPoint(0, 0), CGPoint(5000, 0));
        CRWall* b = pWall(CGPoint(5000, 0), CGPoint(5000, 5000));
        CRWall* c = pWall(CGPoint(0, 5000), CGPoint(5000, 5000),
                          bInner ? CRWallType::KIND_OUTER + 1 : CRWallType::KIND_OUTER);
        a->vSetLink(1, CRWall::LINK_END, b);
        b->vSetLink(0, CRWall::LINK_END, a);
        b->vSetLink(1, CRWall::LINK_END, c);
        c->vSetLink(1, CRWall::LINK_END, b);
        CRWallAr aWalls;
        aWalls.Append(*m_pDoc->pGetWallAr());
        CRWallAr aGroup;
        aGroup.Add(a);
        aGroup.Add(b);
        aGroup.Add(c);
        EXPECT_EQ(CRAutoPlanes::bIsOuterRun(aGroup, aWalls), !bInner);
        CGCArray<CRWallAr> aRuns;
        CRAutoPlanes(500.0, 30.0).vCollectWallRuns(aWalls, aRuns);
        EXPECT_EQ(aRuns.GetSize(), bInner ? 0 : 1);
    }
}
TEST_F(AutoPlanes, TwoWallsAtARightAngleCloseOnThePerpendicularsOfTheirFreeEnds)
{
    vChain({{0, 8000}, {0, 0}, {10000, 0}}, false);
    CRAutoPlanes autoPlanes(500.0, 30.0);
    CGCArray<CRData> aOutlines;
    vOutlines(autoPlanes, aOutlines);
    ASSERT_EQ(aOutlines.GetSize(), 1);
    const CRData& data = *aOutlines[0];
    ASSERT_EQ(data.nGetCount(), 4);
    EXPECT_TRUE(bHasPnt(data, -500, -500)) << "the corner moves out by the overhang";
    EXPECT_TRUE(bHasPnt(data, 10000, 8000)) << "the closing point carries no overhang";
    int nEaves = 0;
    for (int i = 0; i < 4; ++i)
        nEaves += data.m_abEaves[i] ? 1 : 0;
    EXPECT_EQ(nEaves, 2) << "only the wall sides are eaves";
}

TEST_F(AutoPlanes, ARectangleBecomesOneGroupWithAPlaneOfFourSurfacesAtTheWallTop)
{
    vChain({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true);
    auto pAuto = std::make_unique<CRAutoPlanes>(500.0, 30.0);
    CRWallAr aWalls;
    aWalls.Append(*m_pDoc->pGetWallAr());
    pAuto->vCreatePlanes(m_pDoc, aWalls);
    ASSERT_EQ(pAuto->nGetGroupCount(), 1);
    EXPECT_TRUE(pAuto->GetGroupPnt(0).bNear2D(CGPoint(0, 0))) << "the run's first wall's z-level point";
    EXPECT_AFX_THROW(pAuto->GetGroupPnt(1), CInvalidArgException);
    CRRoofPlaneAr aTaken;
    pAuto->vTakeGroup(0, aTaken);
    ASSERT_EQ(aTaken.GetSize(), 1);
    std::unique_ptr<CRRoofPlane> pPlane(aTaken.pGetPlane(0));
    ASSERT_EQ(pPlane->nGetSurfaceCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_DOUBLE_EQ(pPlane->pGetSurface(i)->m_dPlaneAngle, 30.0);
        EXPECT_NEAR(pPlane->pGetSurface(i)->dGetBaseHeight(0), 2400.0, 1e-9);
        EXPECT_EQ(pPlane->pGetSurface(i)->m_bClipConn, 0);
    }
    pAuto.reset();
    EXPECT_EQ(pPlane->nGetSurfaceCount(), 4) << "a taken group belongs to the caller";
}

TEST_F(AutoPlanes, WithTheOutsideSupportAsZLevelPointTheGroupIsPickedAtTheMitredCornerOfTheBearingLayer)
{
    // The first wall runs along y = 0 with its bearing layer 0 to 200 inside;
    // the closing wall's layer meets it in a mitre at (200, 200).
    vChain({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true);
    m_pDoc->vSetCommonInt(168, 1);
    CRAutoPlanes autoPlanes(500.0, 30.0);
    CRWallAr aWalls;
    aWalls.Append(*m_pDoc->pGetWallAr());
    autoPlanes.vCreatePlanes(m_pDoc, aWalls);
    ASSERT_EQ(autoPlanes.nGetGroupCount(), 1);
    const CGPoint pt = autoPlanes.GetGroupPnt(0);
    EXPECT_NEAR(pt.x, 200.0, 1e-6);
    EXPECT_NEAR(pt.y, 200.0, 1e-6);
}

TEST_F(AutoPlanes, TheSurfacesOfARectangleAndOfATAreCutSoThatTheyTileTheirPlanes)
{
    for (bool bT : {false, true})
    {
        vDeleteWalls();
        if (bT)
            vChain({{0, 0}, {8000, 0}, {8000, -6000}, {12000, -6000}, {12000, 0}, {20000, 0}, {20000, 8000}, {0, 8000}}, true);
        else
            vChain({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true);
        CRAutoPlanes autoPlanes(500.0, 30.0);
        CRWallAr aWalls;
        aWalls.Append(*m_pDoc->pGetWallAr());
        autoPlanes.vCreatePlanes(m_pDoc, aWalls);
        ASSERT_EQ(autoPlanes.nGetGroupCount(), 1) << bT;
        EXPECT_TRUE(autoPlanes.bGroupsValid()) << bT;
        const CRRoofPlaneAr& aGroup = *autoPlanes.m_aGroups[0];
        EXPECT_EQ(aGroup.GetSize(), bT ? 2 : 1) << "the wing is a plane of its own";
        for (INT_PTR p = 0; p < aGroup.GetSize(); ++p)
            for (int i = 0; i < aGroup.pGetPlane(p)->nGetSurfaceCount(); ++i)
            {
                const CRRoofSurface* pSurface = aGroup.pGetPlane(p)->pGetSurface(i);
                EXPECT_GE(pSurface->pGetPolygon().GetSize(), 3) << bT << " " << p << " " << i;
                EXPECT_EQ(pSurface->nGetLineCount(), pSurface->pGetPolygon().GetSize());
            }
        if (!bT)
            continue;
        // In the document the wing meets the main roof along its valleys.
        CRRoofPlaneAr aTaken;
        autoPlanes.vTakeGroup(0, aTaken);
        for (INT_PTR p = 0; p < aTaken.GetSize(); ++p)
            aTaken.pGetPlane(p)->vAdd(m_pDoc);
        m_pDoc->pGetRoofPlaneAr()->vUpdateSurfaces();
        const CGPointArray& aWingSide = aTaken.pGetPlane(1)->pGetSurface(0)->pGetPolygon();
        ASSERT_EQ(aWingSide.GetSize(), 4);
        for (auto [x, y] : {std::pair{7500, -500}, {7500, -6500}, {10000, -4000}, {10000, 2000}})
            EXPECT_GE(aWingSide.iFindPnt(CGPoint(x, y)), 0) << x << "," << y;
        EXPECT_EQ(aTaken.pGetPlane(0)->pGetSurface(0)->pGetPolygon().GetSize(), 4) << "the main roof runs on under the wing";
        aTaken.pGetPlane(0)->pGetSurface(0)->m_bClipHigher = 1;
        m_pDoc->pGetRoofPlaneAr()->vUpdateSurfaces();
        const CGPointArray& aFront = aTaken.pGetPlane(0)->pGetSurface(0)->pGetPolygon();
        EXPECT_EQ(aFront.GetSize(), 7) << "asked to, it gives way to the wing between the valleys";
        EXPECT_GE(aFront.iFindPnt(CGPoint(10000, 2000)), 0);
        aTaken.RemoveAll();
    }
}

TEST_F(AutoPlanes, RunsAtDifferentHeightsFormSeparateGroupsAndAFlatRoofHasOneSurface)
{
    vChain({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true, 2400.0);
    vChain({{20000, 0}, {30000, 0}, {30000, 8000}, {20000, 8000}}, true, 3000.0);
    CRAutoPlanes autoPlanes(500.0, 0.0);
    CRWallAr aWalls;
    aWalls.Append(*m_pDoc->pGetWallAr());
    autoPlanes.vCreatePlanes(m_pDoc, aWalls);
    ASSERT_EQ(autoPlanes.nGetGroupCount(), 2);
    EXPECT_TRUE(autoPlanes.GetGroupPnt(1).bNear2D(CGPoint(20000, 0)));
    for (int g = 0; g < 2; ++g)
    {
        ASSERT_EQ(autoPlanes.m_aGroups[g]->GetSize(), 1);
        EXPECT_EQ(autoPlanes.m_aGroups[g]->pGetPlane(0)->nGetSurfaceCount(), 1);
    }
}

// A T: main body 0..20000 by 0..8000 with a wing 8000..12000 wide reaching
// to y = -6000 below its first eaves line.
CRData* pTShape()
{
    auto* p = new CRData;
    for (auto [x, y] : {std::pair{0, 0}, {8000, 0}, {8000, -6000}, {12000, -6000}, {12000, 0}, {20000, 0}, {20000, 8000}, {0, 8000}})
        p->vAddPnt(CGPoint(x, y, 2400), true, false);
    return p;
}

TEST(AutoPlanesSplit, TheFirstStrategyCutsOffAWingRunningHalfItsWidthIntoTheMainBody)
{
    CRAutoPlanes autoPlanes(500.0, 30.0);
    CGCArray<CRData> aOutlines;
    aOutlines.Add(pTShape());
    autoPlanes.vCutOffWings(aOutlines);
    ASSERT_EQ(aOutlines.GetSize(), 2);
    const CRData& main = *aOutlines[0];
    ASSERT_EQ(main.nGetCount(), 4) << "the main body keeps a straight eaves along the wing side";
    EXPECT_TRUE(main.m_aOutline[1].bNear2D(CGPoint(20000, 0)));
    EXPECT_TRUE(main.m_abEaves[0]);
    const CRData& wing = *aOutlines[1];
    ASSERT_EQ(wing.nGetCount(), 4);
    EXPECT_TRUE(wing.m_aOutline[0].bNear2D(CGPoint(8000, 2000)));
    EXPECT_TRUE(wing.m_aOutline[3].bNear2D(CGPoint(12000, 2000)));
    EXPECT_TRUE(wing.m_abExtension[0]) << "the wing's sides run on into the main roof";
    EXPECT_FALSE(wing.m_abExtension[1]);
    EXPECT_TRUE(wing.m_abExtension[2]);
    EXPECT_TRUE(wing.m_abEaves[2]);
    EXPECT_FALSE(wing.m_abEaves[3]) << "the closing segment inside the main body is no eaves";
    EXPECT_TRUE(wing.GetRefPnt().bNear2D(CGPoint(8000, 2000)));
}

// Two wings 4000 wide below one eaves line of a 20000 by 8000 body: the
// body is examined again after each cut and loses both; a recess cut into
// the body is no wing and stays.
TEST(AutoPlanesSplit, TwoWingsOnOneEavesLineAreBothCutOffAndARecessStays)
{
    const auto Outline = [](std::initializer_list<std::pair<int, int>> aPnts) {
        auto* p = new CRData;
        for (auto [x, y] : aPnts)
            p->vAddPnt(CGPoint(x, y, 2400), true, false);
        return p;
    };
    CRAutoPlanes autoPlanes(500.0, 30.0);
    CGCArray<CRData> aTwo;
    aTwo.Add(Outline({{0, 0}, {3000, 0}, {3000, -6000}, {7000, -6000}, {7000, 0}, {13000, 0}, {13000, -6000},
                      {17000, -6000}, {17000, 0}, {20000, 0}, {20000, 8000}, {0, 8000}}));
    autoPlanes.vCutOffWings(aTwo);
    ASSERT_EQ(aTwo.GetSize(), 3);
    EXPECT_EQ(aTwo[0]->nGetCount(), 4) << "the body closes straight along both cuts";
    std::vector<double> aWingStarts;
    for (INT_PTR i = 1; i < 3; ++i)
    {
        const CRData& wing = *aTwo[i];
        ASSERT_EQ(wing.nGetCount(), 4);
        EXPECT_NEAR(wing.m_aOutline[0].y, 2000.0, 1e-6) << "half the wing's width into the body";
        EXPECT_NEAR(wing.m_aOutline[3].x - wing.m_aOutline[0].x, 4000.0, 1e-6);
        aWingStarts.push_back(wing.m_aOutline[0].x);
    }
    std::sort(aWingStarts.begin(), aWingStarts.end());
    EXPECT_EQ(aWingStarts, (std::vector<double> {3000.0, 13000.0}));

    CGCArray<CRData> aRecess;
    aRecess.Add(Outline({{0, 0}, {8000, 0}, {8000, 3000}, {12000, 3000}, {12000, 0}, {20000, 0}, {20000, 8000}, {0, 8000}}));
    autoPlanes.vCutOffWings(aRecess);
    ASSERT_EQ(aRecess.GetSize(), 1);
    EXPECT_EQ(aRecess[0]->nGetCount(), 8);
}

TEST(AutoPlanesSplit, AnLIsLeftWholeByTheFirstStrategyAndCutAtItsInnerCornerByTheSecond)
{
    const auto LShape = [] {
        auto* p = new CRData;
        for (auto [x, y] : {std::pair{0, 0}, {12000, 0}, {12000, 6000}, {5000, 6000}, {5000, 14000}, {0, 14000}})
            p->vAddPnt(CGPoint(x, y, 2400), true, false);
        return p;
    };
    CRAutoPlanes autoPlanes(500.0, 30.0);
    CGCArray<CRData> aFirst;
    aFirst.Add(LShape());
    autoPlanes.vCutOffWings(aFirst);
    EXPECT_EQ(aFirst.GetSize(), 1);

    EXPECT_TRUE(bIsReflexRightCorner(aFirst[0]->m_aOutline, 3));
    EXPECT_FALSE(bIsReflexRightCorner(aFirst[0]->m_aOutline, 1));
    CGCArray<CRData> aSecond;
    aSecond.Add(LShape());
    autoPlanes.vSplitAtCorners(aSecond);
    ASSERT_EQ(aSecond.GetSize(), 2);
    // The shorter cut runs from the corner (5000,6000) to (0,6000).
    EXPECT_TRUE(aSecond[0]->m_aOutline[0].bNear2D(CGPoint(0, 6000)) || aSecond[0]->m_aOutline[0].bNear2D(CGPoint(5000, 0)));
    const CRData& piece = *aSecond[1];
    EXPECT_TRUE(piece.m_abExtension[0]);
    EXPECT_FALSE(piece.m_abEaves[piece.nGetCount() - 1]);
}

// A courtyard open to the top whose left side turns over it as an arm:
// from the inner corner (8000,4000) the shortest cut runs up through the
// courtyard to the arm's underside, but its second part (the courtyard's
// left side) lies inside the first, so the cut across to the far left wall
// is taken. That cut continues the corner's lower wall line, which runs
// out of the corner as the first segment of the part after the corner:
// that part comes first.
TEST(AutoPlanesSplit, ACutWhosePartsOverlapIsRefusedForTheNextShortest)
{
    CRData data;
    int i = 0;
    for (auto [x, y] : {std::pair{-2000, -10000}, {24000, -10000}, {24000, 10000}, {8000, 10000}, {8000, 4000},
                        {4000, 4000}, {4000, 12000}, {12000, 12000}, {12000, 15000}, {-2000, 15000}})
        data.vAddPnt(CGPoint(x, y, 2400), i++ == 4, false); // only the corner is looked at
    ASSERT_TRUE(bIsReflexRightCorner(data.m_aOutline, 4));

    CRProjection cut;
    ASSERT_TRUE(data.bFindCornerCut(cut));
    EXPECT_EQ(cut.m_nCorner, 4);
    EXPECT_EQ(cut.m_nEdge, 9);
    EXPECT_TRUE(cut.m_Hit.bNear2D(CGPoint(-2000, 4000)));

    CRProjection upward = cut;
    upward.m_nEdge = 6;
    upward.m_Hit = CGPoint(8000, 12000);
    CGPointArray aFirst, aSecond;
    upward.vSplitPolygon(data.m_aOutline, aFirst, aSecond);
    EXPECT_TRUE(data.bPartsOverlap(aFirst, aSecond)) << "the courtyard's corner lies inside the other part";

    cut.vSplitPolygon(data.m_aOutline, aFirst, aSecond);
    ASSERT_EQ(aFirst.GetSize(), 7);
    EXPECT_TRUE(aFirst[0].bNear2D(CGPoint(8000, 4000)));
    EXPECT_TRUE(aFirst[1].bNear2D(CGPoint(4000, 4000)));
    EXPECT_TRUE(aFirst[6].bNear2D(CGPoint(-2000, 4000)));
    ASSERT_EQ(aSecond.GetSize(), 6);
    EXPECT_TRUE(aSecond[0].bNear2D(CGPoint(-2000, 4000)));
    EXPECT_FALSE(data.bPartsOverlap(aFirst, aSecond));
}

// Only the points of the second part between its ends count, on the first
// part's edge as well as inside it.
TEST(AutoPlanesSplit, PartsOverlapWhenAnInnerPointOfTheSecondLiesOnOrInsideTheFirst)
{
    CGPointArray aSquare;
    for (auto [x, y] : {std::pair{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})
        aSquare.Add(CGPoint(x, y));
    const struct
    {
        const char* pszCase;
        std::vector<std::pair<int, int>> aSecond;
        bool bOverlap;
    } aCases[] = {
        {"an inner point inside", {{0, 0}, {500, 500}, {2000, 2000}}, true},
        {"an inner point on an edge", {{3000, 0}, {1000, 500}, {3000, 3000}}, true},
        {"only its ends inside", {{500, 500}, {2000, 2000}, {3000, 0}, {600, 400}}, false},
        {"all outside", {{2000, 0}, {3000, 0}, {3000, 1000}}, false},
    };
    CRData data;
    for (const auto& c : aCases)
    {
        CGPointArray aSecond;
        for (auto [x, y] : c.aSecond)
            aSecond.Add(CGPoint(x, y));
        EXPECT_EQ(data.bPartsOverlap(aSquare, aSecond), c.bOverlap) << c.pszCase;
    }
}

TEST_F(AutoPlanes, AnOutlineWithoutEavesOrThatCannotCloseGivesNoPlane)
{
    CRData data;
    data.vAddPnt(CGPoint(0, 0), false, false);
    data.vAddPnt(CGPoint(1000, 0), false, false);
    data.vAddPnt(CGPoint(0, 1000), false, false);
    EXPECT_EQ(data.pCreatePlane(30.0), nullptr);
    CRData two;
    two.vAddPnt(CGPoint(0, 0), true, false);
    two.vAddPnt(CGPoint(1000, 0), true, false);
    EXPECT_EQ(two.pCreatePlane(30.0), nullptr);
}

} // namespace

namespace
{
TEST_F(AutoPlanes, AWingBetweenTwoWallsOfAHouseClosesAlongTheirFacesWithItsEavesOutsideWhicheverWayItWasDrawn)
{
    // A wing from the top wall of a house round to its right wall: the run's
    // ends are attached to two walls of the house, so the outline closes
    // along their faces and only the wing's own edges get the overhang.
    for (bool bReversed : {false, true})
    {
        SCOPED_TRACE(bReversed ? "drawn from the right wall" : "drawn from the top wall");
        vDeleteWalls();
        std::vector<CRWall*> house = vChain({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true);
        CRWall* pTop = house[2];
        CRWall* pRight = house[1];
        std::vector<CGPoint> aWing = {{8000, 8000}, {8000, 11000}, {13000, 11000}, {13000, 4000}, {10000, 4000}};
        if (bReversed)
            aWing = std::vector<CGPoint>(aWing.rbegin(), aWing.rend());
        std::vector<CRWall*> wing = vChain(aWing, false);
        CRWall* pAtStart = bReversed ? pRight : pTop;
        CRWall* pAtEnd = bReversed ? pTop : pRight;
        wing.front()->vSetLink(0, CRWall::LINK_SIDE, pAtStart);
        wing.back()->vSetLink(1, CRWall::LINK_SIDE, pAtEnd);
        pAtStart->arAttached.Add(wing.front());
        pAtEnd->arAttached.Add(wing.back());
        CRAutoPlanes autoPlanes(500.0, 30.0);
        CGCArray<CRData> aOutlines;
        vOutlines(autoPlanes, aOutlines);
        ASSERT_EQ(aOutlines.GetSize(), 2) << "the house and the wing";
        const CRData& data = *aOutlines[1];
        ASSERT_EQ(data.nGetCount(), 6);
        // 500 outside the wing's walls; the faces of the house stay where they are.
        for (auto [x, y] : {std::pair{7500, 8000}, {7500, 11500}, {13500, 11500}, {13500, 3500}, {10000, 3500}, {10000, 8000}})
        {
            bool bFound = false;
            for (INT_PTR i = 0; i < data.nGetCount(); ++i)
                bFound = bFound || data.m_aOutline[i].dDist(CGPoint(x, y)) < 1.0;
            EXPECT_TRUE(bFound) << x << "," << y;
        }
        int nEaves = 0;
        for (INT_PTR i = 0; i < data.nGetCount(); ++i)
            nEaves += data.m_abEaves[i] ? 1 : 0;
        EXPECT_EQ(nEaves, 4) << "the wing's walls carry the surfaces, the house's faces do not";
    }
}

// Open runs drawn either way round give the same eaves outline: two walls at
// a right angle closed on the perpendiculars of their free ends, and a U
// whose ends abut one wall of a house, carried through that wall to half the
// U's width behind it and closed straight across there (its end
// perpendiculars are parallel).
TEST_F(AutoPlanes, AnOpenRunGivesTheSameOutlineWhicheverWayItWasDrawn)
{
    using Pnt = std::pair<double, double>;
    struct Case
    {
        const char* pszName;
        std::vector<CGPoint> aCorners;
        bool bThroughHouseWall;
        std::vector<Pnt> aOutline;
        int nEaves;
        int nExtensions;
    } aCases[] = {
        {"two walls at a right angle", {{0, 8000}, {0, 0}, {10000, 0}}, false,
         {{-500, 8000}, {-500, -500}, {10000, -500}, {10000, 8000}}, 2, 0},
        {"a U on the side of a house wall", {{2000, 0}, {2000, -5000}, {6000, -5000}, {6000, 0}}, true,
         {{1500, 2000}, {1500, -5500}, {6500, -5500}, {6500, 2000}}, 3, 2},
    };
    for (const Case& c : aCases)
        for (bool bReversed : {false, true})
        {
            SCOPED_TRACE(std::string(c.pszName) + (bReversed ? ", drawn the other way" : ""));
            vDeleteWalls();
            std::vector<CGPoint> aCorners = c.aCorners;
            if (bReversed)
                aCorners = std::vector<CGPoint>(aCorners.rbegin(), aCorners.rend());
            std::vector<CRWall*> run = vChain(aCorners, false);
            if (c.bThroughHouseWall)
            {
                CRWall* pHouse = pWall(CGPoint(-4000, 0), CGPoint(12000, 0));
                run.front()->vSetLink(0, CRWall::LINK_SIDE, pHouse);
                run.back()->vSetLink(1, CRWall::LINK_SIDE, pHouse);
                pHouse->arAttached.Add(run.front());
                pHouse->arAttached.Add(run.back());
            }
            CRAutoPlanes autoPlanes(500.0, 30.0);
            CGCArray<CRData> aOutlines;
            vOutlines(autoPlanes, aOutlines);
            ASSERT_EQ(aOutlines.GetSize(), 1) << "a single house wall makes no roof";
            const CRData& data = *aOutlines[0];
            EXPECT_FALSE(data.m_aOutline.bIsClockwise());
            std::vector<Pnt> aGot;
            for (INT_PTR i = 0; i < data.nGetCount(); ++i)
                aGot.emplace_back(std::round(data.m_aOutline[i].x), std::round(data.m_aOutline[i].y));
            std::sort(aGot.begin(), aGot.end());
            std::vector<Pnt> aExpected = c.aOutline;
            std::sort(aExpected.begin(), aExpected.end());
            EXPECT_EQ(aGot, aExpected);
            int nEaves = 0, nExtensions = 0;
            for (INT_PTR i = 0; i < data.nGetCount(); ++i)
            {
                // A segment's flags stay with its own segment: the eaves lie
                // along the walls, 500 out, never on a closing side.
                const CGPoint& a = data.m_aOutline[i];
                const CGPoint& b = data.m_aOutline[(i + 1) % data.nGetCount()];
                if (data.m_abEaves[i])
                {
                    ++nEaves;
                    const CGPoint m = a.GetMid(b);
                    double dNearest = 1e9;
                    for (CRWall* w : run)
                        dNearest = std::min(dNearest, CGLine(w->PntStart, w->PntEnd).dDistToLine(m));
                    EXPECT_NEAR(dNearest, 500.0, 1.0) << "eaves segment " << i;
                }
                nExtensions += data.m_abExtension[i] ? 1 : 0;
            }
            EXPECT_EQ(nEaves, c.nEaves);
            EXPECT_EQ(nExtensions, c.nExtensions) << "the legs running on into the house";
        }
}
// With "Overhang reference" at "Outside support" (setting 169 at 1) the
// overhang is measured from the last wall's outside support: the outline
// moves out by the extra side offset of that wall's type, which depends on
// the wall's direction code. A straight open run loses every point.
TEST_F(AutoPlanes, TheOverhangFromTheOutsideSupportAddsTheLastWallsSideOffset)
{
    struct Case
    {
        const char* pszName;
        int nReference;
        short nDir;
        double dOut;
    } aCases[] = {
        {"from the reference line", 0, 2, 500.0},
        {"outside support, direction 2: s(ref) - s(2)", 1, 2, 500.0 - 50.0},
        {"outside support, other direction: s(3) - s(ref)", 1, 1, 500.0 + 150.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vDeleteWalls();
        std::vector<CRWall*> w = vChain({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true);
        CArray<double, double> aLayers;
        aLayers.Add(50.0);
        aLayers.Add(100.0);
        // Every wall alike: whichever wall the run ends with gives the offset.
        for (CRWall* pWall : w)
        {
            pWall->pGetType()->vSetGeometry(150.0, aLayers, CRWallType::KIND_OUTER);
            pWall->nDir = c.nDir;
        }
        m_pDoc->vSetCommonInt(169, short(c.nReference));
        CRAutoPlanes autoPlanes(500.0, 30.0);
        CGCArray<CRData> aOutlines;
        vOutlines(autoPlanes, aOutlines);
        ASSERT_EQ(aOutlines.GetSize(), 1);
        EXPECT_TRUE(bHasPnt(*aOutlines[0], -c.dOut, -c.dOut));
        EXPECT_TRUE(bHasPnt(*aOutlines[0], 10000 + c.dOut, 8000 + c.dOut));
    }
    m_pDoc->vSetCommonInt(169, 0);

    vDeleteWalls();
    vChain({{0, 0}, {4000, 0}, {9000, 0}}, false);
    CRAutoPlanes autoPlanes(500.0, 30.0);
    CGCArray<CRData> aOutlines;
    vOutlines(autoPlanes, aOutlines);
    for (INT_PTR i = 0; i < aOutlines.GetSize(); ++i)
        EXPECT_LT(aOutlines[i]->nGetCount(), 3) << "a straight run makes no plane";
}

} // namespace

// Test flag 52 at 1 leaves the planes as first built, their surfaces never
// cut against one another: they have no outline yet and do not tile.
TEST_F(AutoPlanes, TestFlag52At1LeavesTheSurfacesUncut)
{
    for (int nFlag : {0, 1})
    {
        SCOPED_TRACE(nFlag);
        vDeleteWalls();
        vChain({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}, true);
        m_pMain->m_TestFlags.vSet(52, nFlag);
        CRAutoPlanes autoPlanes(500.0, 30.0);
        CRWallAr aWalls;
        aWalls.Append(*m_pDoc->pGetWallAr());
        autoPlanes.vCreatePlanes(m_pDoc, aWalls);
        m_pMain->m_TestFlags.vSet(52, 0);
        ASSERT_EQ(autoPlanes.nGetGroupCount(), 1);
        ASSERT_EQ(autoPlanes.m_aGroups[0]->GetSize(), 1);
        const CRRoofPlane* pPlane = autoPlanes.m_aGroups[0]->pGetPlane(0);
        ASSERT_EQ(pPlane->nGetSurfaceCount(), 4) << "a surface per eaves segment either way";
        std::vector<INT_PTR> aCorners;
        for (int i = 0; i < 4; ++i)
            aCorners.push_back(pPlane->pGetSurface(i)->pGetPolygon().GetSize());
        const std::vector<INT_PTR> aUncut = {0, 0, 0, 0}, aCut = {3, 4, 3, 4};
        EXPECT_EQ(aCorners, nFlag == 1 ? aUncut : aCut);
        EXPECT_EQ(autoPlanes.bGroupsValid(), nFlag == 0);
    }
}

// A courtyard 4000 wide under an overhang of 3000: the eaves outline folds
// over itself, so neither strategy's surfaces tile it. The corner strategy
// then gives way to the first one's planes again, unless test flag 52 is 2,
// which keeps the corner strategy's result whatever the check says.
TEST_F(AutoPlanes, WhenTheCornerStrategyFailsTooTheFirstResultComesBackUnlessTestFlag52Is2)
{
    vChain({{0, 0}, {12000, 0}, {12000, 10000}, {8000, 10000}, {8000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}},
           true);
    CRWallAr aWalls;
    aWalls.Append(*m_pDoc->pGetWallAr());
    for (int nFlag : {0, 2})
    {
        SCOPED_TRACE(nFlag);
        CRAutoPlanes autoPlanes(3000.0, 30.0);
        // The first strategy alone, cut as the command cuts it.
        m_pMain->m_TestFlags.vSet(52, 1);
        autoPlanes.vCreatePlanes(m_pDoc, aWalls);
        autoPlanes.vSuspendClipHigher(false);
        autoPlanes.vUpdateGroups();
        ASSERT_FALSE(autoPlanes.bGroupsValid());
        ASSERT_EQ(autoPlanes.nGetGroupCount(), 1);
        const CRRoofPlane* pFirst = autoPlanes.m_aGroups[0]->pGetPlane(0);
        const CGPoint ptFirst = autoPlanes.GetGroupPnt(0);

        m_pMain->m_TestFlags.vSet(52, nFlag);
        autoPlanes.vRetryWithCornerSplit(m_pDoc, aWalls);
        m_pMain->m_TestFlags.vSet(52, 0);
        EXPECT_FALSE(autoPlanes.bGroupsValid());
        ASSERT_EQ(autoPlanes.nGetGroupCount(), 1);
        ASSERT_GE(autoPlanes.m_aGroups[0]->GetSize(), 1);
        if (nFlag == 0)
        {
            EXPECT_EQ(autoPlanes.m_aGroups[0]->GetSize(), 1);
            EXPECT_EQ(autoPlanes.m_aGroups[0]->pGetPlane(0), pFirst) << "the first strategy's plane is back";
            EXPECT_TRUE(autoPlanes.GetGroupPnt(0).bNear2D(ptFirst));
        }
        else
        {
            for (INT_PTR i = 0; i < autoPlanes.m_aGroups[0]->GetSize(); ++i)
                EXPECT_NE(autoPlanes.m_aGroups[0]->pGetPlane(i), pFirst) << "the corner strategy's planes stay";
        }
    }
}

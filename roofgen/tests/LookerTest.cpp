// Area lookers: hip ends of every kind found among the roof surfaces, each
// once, and never where trusses already frame them.
#include "roofgen/tests/LookerFixture.h"

#include "commands/tests/CommandTestSupport.h"

#include <string>

namespace
{

struct Lookers : public LookerDocTest
{
    // A hip roof over 10000 by 6000 at 45 degrees with a ridge at 3000.
    void vHipRoof()
    {
        pS = pSurface({{0, 0, 0}, {10000, 0, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}}, 45.0);
        pN = pSurface({{10000, 6000, 0}, {0, 6000, 0}, {3000, 3000, 3000}, {7000, 3000, 3000}}, 45.0);
        pE = pSurface({{10000, 0, 0}, {10000, 6000, 0}, {7000, 3000, 3000}}, 45.0);
        pW = pSurface({{0, 6000, 0}, {0, 0, 0}, {3000, 3000, 3000}}, 45.0);
    }
    void vTruss(const CGPoint& a, const CGPoint& b) { pTruss(a, b); }
    CRRoofSurface *pS = nullptr, *pN = nullptr, *pE = nullptr, *pW = nullptr;
};

TEST_F(Lookers, PlainHipEndsOfAHipRoof)
{
    vHipRoof();
    CRHipLooker plain(&doc, false);
    EXPECT_EQ(Found(plain), (std::vector<CRRoofSurface*>{pE, pW}));
    CGCArray<CRTrussArea> aAreas;
    CRHipLooker again(&doc, false);
    again.vFindAreas(aAreas);
    ASSERT_EQ(aAreas.GetSize(), 2);
    const CGPointArray& aOutline = aAreas[0]->aGetOutline();
    ASSERT_EQ(aOutline.GetSize(), 3);
    EXPECT_TRUE(aOutline[0].bNear2D(CGPoint(10000, 0)));
    EXPECT_TRUE(aOutline[2].bNear2D(CGPoint(7000, 3000)));

    CRHipLooker second(&doc, true);
    CRDutchHipLooker dutch(&doc);
    CRMonoHipLooker mono(&doc);
    CRLouvreHipLooker louvre(&doc);
    EXPECT_TRUE(Found(second).empty()) << "the apex stands over no other roof";
    EXPECT_TRUE(Found(dutch).empty());
    EXPECT_TRUE(Found(mono).empty());
    EXPECT_TRUE(Found(louvre).empty()) << "no surface carries a louvre";
}

TEST_F(Lookers, AHipEndAlreadyFramedIsNotFoundAgain)
{
    vHipRoof();
    // Across E's test line (x 9900, y 2100 to 3900), well inside it.
    vTruss({9500, 3000}, {10500, 3000});
    CRHipLooker framed(&doc, false);
    EXPECT_EQ(Found(framed), std::vector<CRRoofSurface*>{pW});
    // Crossing within 100 of the test line's end does not count.
    doc.pGetTrussAr()->RemoveAll();
    vTruss({9500, 2150}, {10500, 2150});
    CRHipLooker touched(&doc, false);
    EXPECT_EQ(Found(touched), (std::vector<CRRoofSurface*>{pE, pW}));
}

TEST_F(Lookers, LevelBasesCeilingsAndClaimedNeighbours)
{
    CRRoofSurface* pLevel = pSurface({{0, 0, 0}, {4000, 0, 10}, {2000, 2000, 2000}}, 45);
    pSurface({{10000, 0, 0}, {14000, 0, 11}, {12000, 2000, 2000}}, 45);
    pSurface({{20000, 0, 0}, {24000, 0, 0}, {22000, 2000, 0}}, 0, 1);
    pSurface({{30000, 0, 0}, {34000, 0, 0}, {32000, 2000, 0}}, 0, 2);
    // Parallel and sharing an edge: the second is claimed by the first.
    CRRoofSurface* pFirst = pSurface({{40000, 0, 0}, {44000, 0, 0}, {42000, 2000, 2000}}, 45);
    pSurface({{44000, 0, 0}, {48000, 0, 0}, {42000, 2000, 2000}}, 45);
    CRHipLooker looker(&doc, false);
    EXPECT_EQ(Found(looker), (std::vector<CRRoofSurface*>{pLevel, pFirst}));
}

TEST_F(Lookers, DutchMonoAndLouvredHipEnds)
{
    // The base starts beside the outline's first corner: a Dutch hip.
    CRRoofSurface* pDutch = pSurface({{0, 0, 0}, {4000, 0, 0}, {2000, 2000, 2000}}, 45);
    pDutch->m_Base1Pnt = CGPoint(500, 0, 0);
    pDutch->m_Base2Pnt = CGPoint(3500, 0, 0);
    // The apex over the base's end: a mono hip.
    CRRoofSurface* pMono = pSurface({{10000, 0, 0}, {14000, 0, 0}, {14000, 2000, 2000}}, 45);
    CRRoofSurface* pLouvre = pSurface({{20000, 0, 0}, {24000, 0, 0}, {24000, 2000, 0}, {20000, 2000, 0}}, 0);
    pLouvre->m_dLouvredHip = 300;
    pSurface({{30000, 0, 0}, {34000, 0, 0}, {34000, 2000, 0}, {30000, 2000, 0}}, 0);

    CRDutchHipLooker dutch(&doc);
    EXPECT_EQ(Found(dutch), std::vector<CRRoofSurface*>{pDutch});
    CRMonoHipLooker mono(&doc);
    EXPECT_EQ(Found(mono), std::vector<CRRoofSurface*>{pMono});
    CRHipLooker plain(&doc, false);
    EXPECT_TRUE(Found(plain).empty());
    CRLouvreHipLooker louvre(&doc);
    CGCArray<CRTrussArea> aAreas;
    louvre.vFindAreas(aAreas);
    ASSERT_EQ(aAreas.GetSize(), 1);
    EXPECT_EQ(aAreas[0]->pGetSurface(), pLouvre);
    EXPECT_EQ(aAreas[0]->nGetKind(), 121);
    EXPECT_EQ(aAreas[0]->aGetOutline().GetSize(), 4);
}

TEST_F(Lookers, ALouvredHipEndIsProbedInTheLookersOwnRoofWhicheverProjectIsActive)
{
    CRRoofSurface* pLouvre = pSurface({{20000, 0, 0}, {24000, 0, 0}, {24000, 2000, 0}, {20000, 2000, 0}}, 0);
    pLouvre->m_dLouvredHip = 300;
    CKapDoc other;
    pAddClosedPlane(other, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    for (CKapDoc* pActive : {&doc, &other}) {
        SCOPED_TRACE(pActive == &doc ? "its own project active" : "another project active");
        vSetForcedDoc(pActive);
        CRLouvreHipLooker louvre(&doc);
        EXPECT_EQ(Found(louvre), std::vector<CRRoofSurface*> {pLouvre});
    }
    vSetForcedDoc(&doc);
}

// The lookers take the roof the active window shows: its plane's layer
// decides, with "all layers" showing every layer but hidden background ones.
class LookersInAWindow : public CommandViewTest
{
protected:
    // A hip roof over 10000 by 6000 at 45 degrees with a ridge at 3000.
    CRRoofPlane* pHipPlane()
    {
        CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        pAddTestSurface(*m_pDoc, pPlane, {{0, 0, 0}, {10000, 0, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}}, 45.0);
        pAddTestSurface(*m_pDoc, pPlane, {{10000, 6000, 0}, {0, 6000, 0}, {3000, 3000, 3000}, {7000, 3000, 3000}},
                        45.0);
        pAddTestSurface(*m_pDoc, pPlane, {{10000, 0, 0}, {10000, 6000, 0}, {7000, 3000, 3000}}, 45.0);
        pAddTestSurface(*m_pDoc, pPlane, {{0, 6000, 0}, {0, 0, 0}, {3000, 3000, 3000}}, 45.0);
        return pPlane;
    }
    // The active plan window over a layer of every kind, the first current;
    // trusses spaced 600.
    void vOpenOverLayerKinds(CChildFrame*& pFrame, std::vector<int>& aLayers)
    {
        ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
        m_pDoc->pGetCommon()->vSetReal(9, 600.0);
        aLayers = aAddLayerKinds(*m_pDoc->pGetLayers());
        pFrame->m_nCurLayer = aLayers[0];
    }
};

TEST_F(LookersInAWindow, OnlyTheRoofTheActiveWindowShowsIsLookedAt)
{
    CChildFrame* pFrame = nullptr;
    std::vector<int> aLayers;
    ASSERT_NO_FATAL_FAILURE(vOpenOverLayerKinds(pFrame, aLayers));
    CRRoofPlane* pPlane = pHipPlane();
    for (size_t i = 0; i < aLayers.size(); ++i)
    {
        const SLayerKind& kind = g_aLayerKinds[i];
        pPlane->vSetLayer(short(aLayers[i]));
        for (bool bAllLayers : {false, true})
        {
            SCOPED_TRACE(std::string(kind.szName) + (bAllLayers ? ", all layers shown" : ""));
            pFrame->vSetShowFlag(26, bAllLayers ? 1 : 0);
            CRHipLooker looker(m_pDoc, false);
            CGCArray<CRTrussArea> aAreas;
            looker.vFindAreas(aAreas);
            EXPECT_EQ(aAreas.GetSize(), (bAllLayers ? kind.bDrawnWithAllLayers : kind.bDrawnAlone) ? 2 : 0);
        }
    }
}

// A hip end framed on another storey, over the same plan, is not this
// roof's framing: only trusses the window shows keep the looker away.
TEST_F(LookersInAWindow, OnlyTrussesTheActiveWindowShowsFrameAHipEnd)
{
    CChildFrame* pFrame = nullptr;
    std::vector<int> aLayers;
    ASSERT_NO_FATAL_FAILURE(vOpenOverLayerKinds(pFrame, aLayers));
    pFrame->vSetShowFlag(26, 0);
    CRRoofPlane* pPlane = pHipPlane();
    pPlane->vSetLayer(short(aLayers[0]));
    // Across the east hip end's test line, well inside it.
    auto* pTruss = new CRTruss(m_pDoc, 0);
    pTruss->m_Pnt[0] = CGPoint(9500, 3000);
    pTruss->m_Pnt[1] = CGPoint(10500, 3000);
    m_pDoc->pGetTrussAr()->Add(pTruss);
    for (size_t i = 0; i < aLayers.size(); ++i)
    {
        const SLayerKind& kind = g_aLayerKinds[i];
        SCOPED_TRACE(std::string("truss on a layer ") + kind.szName);
        pTruss->vSetLayer(short(aLayers[i]));
        CRHipLooker looker(m_pDoc, false);
        CGCArray<CRTrussArea> aAreas;
        looker.vFindAreas(aAreas);
        EXPECT_EQ(aAreas.GetSize(), kind.bDrawnAlone ? 1 : 2);
    }
    m_pDoc->pGetTrussAr()->RemoveAll();
    delete pTruss;
}

// A roof of a storey the window does not show may lie under this one in
// plan; it is not what this roof's apex or eaves stand over. Under the east
// hip end's apex lies a flat roof, under the eaves of a wing's valley sides
// another, under a mono hip end a third: shown, the apex counts as over
// another roof (the second pass takes the hip end), the valley is refused and
// the mono hip end is none; not shown, all three are plain.
TEST_F(LookersInAWindow, OnlyRoofsTheActiveWindowShowsLieUnderAnApexOrAValley)
{
    CChildFrame* pFrame = nullptr;
    std::vector<int> aLayers;
    ASSERT_NO_FATAL_FAILURE(vOpenOverLayerKinds(pFrame, aLayers));
    pFrame->vSetShowFlag(26, 0);
    CRRoofPlane* pHip = pHipPlane();
    pHip->vSetLayer(short(aLayers[0]));
    // A wing from the north running into a duo-pitch roof 20000 further east;
    // its valleys meet at (26000, 4000).
    CRRoofPlane* pWing = pAddClosedPlane(*m_pDoc, {{20000, 0}, {30000, 0}, {30000, 12000}, {20000, 12000}}, 1);
    pWing->vSetLayer(short(aLayers[0]));
    pAddTestSurface(*m_pDoc, pWing, {{20000, 0, 0}, {30000, 0, 0}, {30000, 3000, 3000}, {20000, 3000, 3000}}, 45.0);
    CRRoofSurface* pMain = pAddTestSurface(
        *m_pDoc, pWing, {{30000, 6000, 0}, {20000, 6000, 0}, {20000, 3000, 3000}, {30000, 3000, 3000}}, 45.0);
    pMain->pGetPolygon().RemoveAll();
    for (const CGPoint& p : {CGPoint(30000, 6000, 0), CGPoint(28000, 6000, 0), CGPoint(26000, 4000, 2000),
                             CGPoint(24000, 6000, 0), CGPoint(20000, 6000, 0), CGPoint(20000, 3000, 3000),
                             CGPoint(30000, 3000, 3000)})
        pMain->pGetPolygon().Add(p);
    pMain->vSyncLinesToPolygon();
    CRRoofSurface* pWest = pAddTestSurface(
        *m_pDoc, pWing, {{24000, 12000, 0}, {24000, 6000, 0}, {26000, 4000, 2000}, {26000, 12000, 2000}}, 45.0);
    pAddTestSurface(*m_pDoc, pWing, {{28000, 6000, 0}, {28000, 12000, 0}, {26000, 12000, 2000}, {26000, 4000, 2000}},
                    45.0);
    // A mono hip end further east: its apex stands over the end of its base.
    CRRoofSurface* pMono = pAddTestSurface(*m_pDoc, pWing, {{40000, 0, 0}, {44000, 0, 0}, {44000, 2000, 2000}}, 45.0);
    // The storey below: flat roofs under the apex, under both eaves of the
    // wing and under the middle of the mono hip end.
    CRRoofPlane* pBelow = pAddClosedPlane(*m_pDoc, {{6000, 0}, {45000, 0}, {45000, 10000}, {6000, 10000}}, 1);
    pAddTestSurface(*m_pDoc, pBelow, {{42000, 0, -500}, {44000, 0, -500}, {44000, 2000, -500}, {42000, 2000, -500}},
                    0.0);
    pAddTestSurface(*m_pDoc, pBelow, {{6000, 2000, 1000}, {8000, 2000, 1000}, {8000, 4000, 1000}, {6000, 4000, 1000}},
                    0.0);
    pAddTestSurface(*m_pDoc, pBelow,
                    {{23000, 8000, -2000}, {29000, 8000, -2000}, {29000, 10000, -2000}, {23000, 10000, -2000}}, 0.0);
    for (size_t i = 0; i < aLayers.size(); ++i)
    {
        const SLayerKind& kind = g_aLayerKinds[i];
        SCOPED_TRACE(std::string("the storey below on a layer ") + kind.szName);
        pBelow->vSetLayer(short(aLayers[i]));
        const bool bUnder = kind.bDrawnAlone;
        CRHipLooker plain(m_pDoc, false), second(m_pDoc, true);
        CGCArray<CRTrussArea> aPlain, aSecond;
        plain.vFindAreas(aPlain);
        second.vFindAreas(aSecond);
        EXPECT_EQ(aPlain.GetSize(), bUnder ? 1 : 2) << "hip ends without a roof under the apex";
        EXPECT_EQ(aSecond.GetSize(), bUnder ? 1 : 0) << "hip ends over another roof";
        CRMonoHipLooker mono(m_pDoc);
        CGCArray<CRTrussArea> aMono;
        mono.vFindAreas(aMono);
        ASSERT_EQ(aMono.GetSize(), bUnder ? 0 : 1) << "a mono hip end's middle over another roof";
        if (!bUnder)
            EXPECT_EQ(aMono[0]->pGetSurface(), pMono);
        CRValleyLooker valley(m_pDoc, false);
        CGCArray<CRTrussArea> aValleys;
        valley.vFindAreas(aValleys);
        ASSERT_EQ(aValleys.GetSize(), bUnder ? 0 : 1) << "a roof below the eaves takes the valley's load";
        if (!bUnder)
            EXPECT_EQ(aValleys[0]->pGetSurface(), pWest);
    }
}

// A wing laid over a duo-pitch roof: the far roof runs on under the wing's
// eaves up to the valley point, so the lowest roof at the valley's lower
// point is that far roof and the valley is of the laid-over kind. A roof of
// a storey the window does not show lying lower under that point is not
// what the valley stands on; one the window shows is, and the valley becomes
// a plain one.
TEST_F(LookersInAWindow, OnlyRoofsTheActiveWindowShowsDecideWhetherAValleyIsLaidOver)
{
    CChildFrame* pFrame = nullptr;
    std::vector<int> aLayers;
    ASSERT_NO_FATAL_FAILURE(vOpenOverLayerKinds(pFrame, aLayers));
    pFrame->vSetShowFlag(26, 0);
    CRRoofPlane* pWing = pAddClosedPlane(*m_pDoc, {{0, 0}, {10000, 0}, {10000, 12000}, {0, 12000}}, 1);
    pWing->vSetLayer(short(aLayers[0]));
    pAddTestSurface(*m_pDoc, pWing, {{0, 0, 0}, {10000, 0, 0}, {10000, 3000, 3000}, {0, 3000, 3000}}, 45.0);
    CRRoofSurface* pMain = pAddTestSurface(
        *m_pDoc, pWing, {{10000, 6000, 0}, {0, 6000, 0}, {0, 3000, 3000}, {10000, 3000, 3000}}, 45.0);
    // The far roof's eaves run on under the wing; its outline reaches up to
    // the valley point from the ridge.
    pMain->pGetPolygon().RemoveAll();
    for (const CGPoint& p : {CGPoint(10000, 6000, 0), CGPoint(0, 6000, 0), CGPoint(0, 3000, 3000),
                             CGPoint(5990, 3000, 3000), CGPoint(6000, 4000, 2000), CGPoint(6010, 3000, 3000),
                             CGPoint(10000, 3000, 3000)})
        pMain->pGetPolygon().Add(p);
    pMain->vSyncLinesToPolygon();
    CRRoofSurface* pWest = pAddTestSurface(
        *m_pDoc, pWing, {{4000, 12000, 0}, {4000, 6000, 0}, {6000, 4000, 2000}, {6000, 12000, 2000}}, 45.0);
    pAddTestSurface(*m_pDoc, pWing, {{8000, 6000, 0}, {8000, 12000, 0}, {6000, 12000, 2000}, {6000, 4000, 2000}},
                    45.0);
    // The storey below: a flat roof under the valley's lower point, its
    // base at 45 degrees so that it lies across no valley.
    CRRoofPlane* pBelow = pAddClosedPlane(*m_pDoc, {{6000, 5000}, {7000, 6000}, {6000, 7000}, {5000, 6000}}, 1);
    pAddTestSurface(*m_pDoc, pBelow, {{6000, 5000, -2000}, {7000, 6000, -2000}, {6000, 7000, -2000},
                                      {5000, 6000, -2000}},
                    0.0);
    for (size_t i = 0; i < aLayers.size(); ++i)
    {
        const SLayerKind& kind = g_aLayerKinds[i];
        SCOPED_TRACE(std::string("the storey below on a layer ") + kind.szName);
        pBelow->vSetLayer(short(aLayers[i]));
        const bool bUnder = kind.bDrawnAlone;
        CRValleyLooker laidOver(m_pDoc, true), plain(m_pDoc, false);
        CGCArray<CRTrussArea> aLaidOver, aPlain;
        laidOver.vFindAreas(aLaidOver);
        plain.vFindAreas(aPlain);
        ASSERT_EQ(aLaidOver.GetSize(), bUnder ? 0 : 1) << "laid over the far roof";
        ASSERT_EQ(aPlain.GetSize(), bUnder ? 1 : 0) << "a plain valley";
        EXPECT_EQ((bUnder ? aPlain : aLaidOver)[0]->pGetSurface(), pWest);
    }
}

} // namespace

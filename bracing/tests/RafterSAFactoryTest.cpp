// Rafter bracing under design code 15: the stations along a run and the
// rafter braces at them with their shelf braces, the bays chosen with the
// hip trusses beyond a run, and the braces from batten to batten.
#include "bracing/RRafterSAFactory.h"

#include "bracing/RBattenGenerator.h"
#include "bracing/tests/TrussRowTestSupport.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
class RafterSAFactoryTest : public TrussRowTest
{
protected:
    void SetUp() override
    {
        TrussRowTest::SetUp();
        m_doc.pGetCommon()->vSetReal(9, 600.0);
    }
    void TearDown() override
    {
        vDeleteBraces();
        m_doc.pGetRoofPlaneAr()->RemoveAll();
        m_pPlane.reset();
        TrussRowTest::TearDown();
    }
    // One pair per truss, from x0 to x1 along it.
    const CRBraceRun& Run(double x0 = 1000.0, double x1 = 1500.0)
    {
        CRBraceRun& aRun = m_run;
        aRun.RemoveAll();
        for (const auto& p : m_trusses)
        {
            CRBracePair pair;
            pair.pTruss = p.get();
            pair.ptStart = CGPoint(x0, p->m_Pnt[0].y, 0);
            pair.ptEnd = CGPoint(x1, p->m_Pnt[0].y, 0);
            aRun.Add(pair);
        }
        return aRun;
    }
    std::vector<CRBrace*> BracesOfType(int nType)
    {
        std::vector<CRBrace*> a;
        for (INT_PTR i = 0; i < Braces(); ++i)
            if (Brace(i)->nGetType() == nType)
                a.push_back(Brace(i));
        return a;
    }
    // A hip truss along the run's trusses at y.
    CRTruss* AddHip(double y)
    {
        auto& p = m_trusses.emplace_back(std::make_unique<CRTruss>());
        p->m_Type = CRTrussType(0, 1);
        p->m_Pnt[0] = CGPoint(0, y, 0);
        p->m_Pnt[1] = CGPoint(6000, y, 0);
        p->m_dWidth = 45.0;
        m_doc.pGetTrussAr()->Add(p.get());
        return p.get();
    }
    std::unique_ptr<CRRoofPlane> m_pPlane;
    CRBraceRun m_run;
};
} // namespace

TEST_F(RafterSAFactoryTest, BraceWidthFollowsTheSpan)
{
    CRRafterSAFactory factory(&m_doc);
    factory.dSpanMax = 6600;
    EXPECT_EQ(factory.dGetRafterBraceWidth(), 76);
    factory.dSpanMax = 6600.5;
    EXPECT_EQ(factory.dGetRafterBraceWidth(), 114);
}

TEST_F(RafterSAFactoryTest, StationsSpreadTheRunAndLeaveRoomForHipTrussesBeyondIt)
{
    AddTrusses({0, 600, 1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400});
    CRRafterSAFactory factory(&m_doc);
    const CRBraceRun& aRun = Run();
    EXPECT_EQ(dGetPairRunLength(aRun), 5400);
    CGPointArray aStations;
    factory.vGetRafterStations(aRun, 5400, 14500, aStations);
    ASSERT_EQ(aStations.GetSize(), 1) << "n = 1, step 5400";
    EXPECT_NEAR(aStations[0].x, 0, 1e-6);
    EXPECT_NEAR(aStations[0].y, 2700, 1e-6);

    // A hip truss 600 before the first: a = 6000, r = 7250, n = 0.
    CRTruss hip;
    hip.m_Pnt[0] = CGPoint(0, -600, 0);
    hip.m_Pnt[1] = CGPoint(6000, -600, 0);
    hip.m_dWidth = 45;
    factory.arBefore.Add(&hip);
    EXPECT_NEAR(dGetOuterExtension(m_trusses[0].get(), factory.arBefore), 600, 1e-6);
    aStations.RemoveAll();
    factory.vGetRafterStations(aRun, 5400, 14500, aStations);
    EXPECT_EQ(aStations.GetSize(), 0);
    factory.arBefore.RemoveAll();
}

TEST_F(RafterSAFactoryTest, HipTrussesInLineBeyondTheRunAreCollectedNearestFirst)
{
    AddTrusses({1200, 1800});
    std::vector<std::unique_ptr<CRTruss>> aHips;
    CObArray aCandidates;
    for (double y : {600.0, 0.0, -2000.0, 3100.0})
    {
        aHips.push_back(std::make_unique<CRTruss>());
        aHips.back()->m_Pnt[0] = CGPoint(0, y, 0);
        aHips.back()->m_Pnt[1] = CGPoint(6000, y, 0);
        aHips.back()->m_dWidth = 45;
        aCandidates.Add(aHips.back().get());
    }
    CRRafterSAFactory factory(&m_doc);
    CRTrussAr aBefore, aAfter;
    factory.vCollectOuterTrusses(Run(), aCandidates, aBefore, aAfter);
    ASSERT_EQ(aBefore.GetSize(), 2) << "600 and 0; -2000 is beyond twice the spacing";
    EXPECT_EQ(aBefore.GetAt(0), aHips[0].get());
    EXPECT_EQ(aBefore.GetAt(1), aHips[1].get());
    EXPECT_EQ(aAfter.GetSize(), 0) << "3100 lies 1300 beyond the last truss";
}

TEST_F(RafterSAFactoryTest, NarrowSpansGetNarrowRafterBracesWideOnesAShelfBraceBeside)
{
    AddTrusses({0, 600, 1200, 1800});
    CRRafterSAFactory factory(&m_doc);
    const CRBraceRun& aRun = Run(1000, 2800);
    for (double dSpan : {6600.0, 6600.5})
    {
        vDeleteBraces();
        factory.dSpanMax = dSpan;
        factory.vPlaceRafterBraces(aRun);
        const auto aRafter = BracesOfType(BRACE_RAFTER);
        ASSERT_EQ(aRafter.size(), 1u) << dSpan;
        EXPECT_EQ(aRafter[0]->m_dWidth, dSpan <= 6600 ? 76 : 114);
        EXPECT_EQ(aRafter[0]->m_dDepth, 38);
        EXPECT_FALSE(aRafter[0]->bIsLinked(0));
        const auto aShelf = BracesOfType(BRACE_SHELF);
        EXPECT_EQ(aShelf.size(), dSpan <= 6600 ? 0u : 1u) << "without walls no side web braces";
        if (!aShelf.empty())
        {
            EXPECT_EQ(aShelf[0]->m_dWidth, 228);
            EXPECT_NEAR(std::fabs(aShelf[0]->m_ptEnd.y - aShelf[0]->m_ptStart.y), 600 - 45, 1e-6)
                << "between the faces of the trusses on both sides";
        }
    }
}

TEST_F(RafterSAFactoryTest, BaysCountTheHipTrussesBeforeTheRun)
{
    AddTrusses({0, 600, 1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400});
    std::vector<std::unique_ptr<CRTruss>> aHips;
    CRRafterSAFactory factory(&m_doc);
    for (int i = 0; i < 12; ++i)
    {
        aHips.push_back(std::make_unique<CRTruss>());
        factory.arBefore.Add(aHips.back().get());
    }
    factory.dSpanMax = 10000;
    CRBayList aBays;
    factory.vChooseBays(Run(), aBays);
    // t 22, two stations 11 apart: 5.5 among the hip trusses, 16.5 at pair 4.
    ASSERT_EQ(aBays.size(), 2u);
    EXPECT_EQ(aBays[0], std::make_pair(0, 2));
    EXPECT_EQ(aBays[1], std::make_pair(3, 5));
    factory.arBefore.RemoveAll();

    std::vector<std::unique_ptr<CRTruss>> aRow;
    CRBraceRun aLong;
    for (int i = 0; i < 30; ++i)
    {
        aRow.push_back(std::make_unique<CRTruss>());
        CRBracePair pair;
        pair.pTruss = aRow.back().get();
        aLong.Add(pair);
    }
    aBays.clear();
    factory.vChooseBays(aLong, aBays);
    ASSERT_EQ(aBays.size(), 2u) << "no outer trusses: as for tie beams";
    EXPECT_EQ(aBays[0], std::make_pair(6, 8));
    EXPECT_EQ(aBays[1], std::make_pair(21, 23));
}

TEST_F(RafterSAFactoryTest, AStiffenerLiesOnTheTrussOnTheSideOfTheBaysMiddle)
{
    AddTrusses({0, 600});
    CRRafterSAFactory factory(&m_doc);
    for (bool bReversed : {false, true})
    {
        vDeleteBraces();
        const CGLine line = bReversed ? CGLine(CGPoint(4000, 200, 10), CGPoint(1000, 200, 20))
                                      : CGLine(CGPoint(1000, 200, 10), CGPoint(4000, 200, 20));
        factory.vCreateStiffener(line, m_trusses[0].get(), m_trusses[1].get());
        ASSERT_EQ(Braces(), 1);
        const CRBrace* p = Brace(0);
        EXPECT_EQ(p->nGetType(), BRACE_TC_STIFFENER);
        EXPECT_EQ(p->m_dWidth, 76);
        CGLine extent;
        m_trusses[bReversed ? 1 : 0]->GetExtentLine(extent);
        EXPECT_NEAR(p->m_ptStart.y, extent.m_ptStart.y, 1e-6) << bReversed;
        EXPECT_EQ(p->m_ptStart.z, 10) << "the ends keep their heights";
    }
}

// On a 30 degree roof a brace between battens stands 38 / cos 30 above the
// roof, and its ends are drawn back along the slope so that in plan they stay
// between the two battens it joins.
TEST_F(RafterSAFactoryTest, OnASlopeBattenBracesStand38OverCosineAboveTheRoofBetweenTheirBattens)
{
    AddTrusses({0, 600}, 0, 6000);
    WriteDesignFile("[Bracing]\nNoBattens=1\nBattenCC_1=-100000,100000,0,100,35,50,0,40,50,0,-1000\n");
    m_pPlane = std::make_unique<CRRoofPlane>();
    CRRoofSurface* pSurface =
        pAddTestSurface(m_doc, m_pPlane.get(), {{0, 3000, 0}, {0, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}}, 30.0);
    m_doc.pGetRoofPlaneAr()->Add(m_pPlane.get());
    const CGLine line(CGPoint(0, 300, 0), CGPoint(2500, 300, 0));
    CGCArray<CRBraceBatten> aBattens;
    CRBattenGenerator(&m_doc, *m_doc.pGetTrussAr()).vGetBattenPointsAlong(pSurface, line, aBattens);
    ASSERT_EQ(aBattens.GetSize(), 3);
    CRRafterSAFactory factory(&m_doc);
    factory.vCreateBattenBraces(line, m_trusses[0].get(), m_trusses[1].get());
    const auto a = BracesOfType(BRACE_RAFTER);
    ASSERT_EQ(a.size(), 2u);
    const double dAbove = 38.0 / std::cos(30.0 * M_PI / 180.0);
    for (size_t k = 0; k < a.size(); ++k)
    {
        SCOPED_TRACE(k);
        for (const CGPoint& p : {a[k]->m_ptStart, a[k]->m_ptEnd})
        {
            CGPoint ptRoof = p;
            pSurface->GetSurfacePnt(ptRoof);
            EXPECT_NEAR(p.z - ptRoof.z, dAbove, 1e-6);
            EXPECT_GT(p.x, aBattens[INT_PTR(k)]->ptPos.x) << "past the lower batten";
            EXPECT_LT(p.x, aBattens[INT_PTR(k) + 1]->ptPos.x) << "short of the upper batten";
        }
    }
}

TEST_F(RafterSAFactoryTest, BattenBracesZigZagFromBattenToBattenAboveTheBattens)
{
    AddTrusses({0, 600}, 0, 6000);
    WriteDesignFile("[Bracing]\nNoBattens=1\nBattenCC_1=-100000,100000,0,100,35,50,0,40,50,0,-1000\n");
    m_pPlane = std::make_unique<CRRoofPlane>();
    CRRoofSurface* pSurface =
        pAddTestSurface(m_doc, m_pPlane.get(), {{0, 3000, 0}, {0, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}}, 0.0);
    m_doc.pGetRoofPlaneAr()->Add(m_pPlane.get());
    (void)pSurface;
    CRRafterSAFactory factory(&m_doc);
    // Battens at 100, 1100 and 2100 over the bay line.
    factory.vCreateBattenBraces(CGLine(CGPoint(0, 300, 0), CGPoint(2500, 300, 0)), m_trusses[0].get(),
                                m_trusses[1].get());
    const auto a = BracesOfType(BRACE_RAFTER);
    ASSERT_EQ(a.size(), 2u);
    for (const CRBrace* p : a)
    {
        EXPECT_EQ(p->m_dWidth, 114);
        EXPECT_NEAR(p->m_ptStart.z, 38, 1e-6) << "38 above a flat roof";
        EXPECT_NEAR(p->m_ptEnd.z, 38, 1e-6);
        EXPECT_LT(p->m_ptStart.x, p->m_ptEnd.x) << "up the bay";
    }
    EXPECT_LT(a[0]->m_ptStart.y, a[0]->m_ptEnd.y) << "the first from A's side to B's";
    EXPECT_GT(a[1]->m_ptStart.y, a[1]->m_ptEnd.y) << "the second back";

    vDeleteBraces();
    factory.vCreateBattenBraces(CGLine(CGPoint(0, 300, 0), CGPoint(500, 300, 0)), m_trusses[0].get(),
                                m_trusses[1].get());
    EXPECT_TRUE(BracesOfType(BRACE_RAFTER).empty()) << "one batten over the line";
}

// A member of the floor below (layer 1, no batten rules of its own) lies
// under the roof in plan as far inside it as the bay's trusses, and first:
// the battens over the bay come from the trusses of the bay's storey while
// storeys are kept apart.
TEST_F(RafterSAFactoryTest, TheBattensOverABayAreThoseOfItsStoreysTrusses)
{
    auto& pBelow = m_trusses.emplace_back(std::make_unique<CRTruss>());
    pBelow->m_Pnt[0] = CGPoint(0, 1500, 0);
    pBelow->m_Pnt[1] = CGPoint(6000, 1500, 0);
    pBelow->m_dWidth = 45.0;
    pBelow->m_strMark = pBelow->m_strDesignName = "F1";
    pBelow->vSetLayer(1);
    m_doc.pGetTrussAr()->Add(pBelow.get());
    AddTrusses({0, 600}, 0, 6000);
    WriteDesignFile("[Bracing]\nNoBattens=1\nBattenCC_1=-100000,100000,0,100,35,50,0,40,50,0,-1000\n");
    m_pPlane = std::make_unique<CRRoofPlane>();
    pAddTestSurface(m_doc, m_pPlane.get(), {{0, 3000, 0}, {0, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}}, 0.0);
    m_doc.pGetRoofPlaneAr()->Add(m_pPlane.get());
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        size_t nBraces;
    } aCases[] = {
        {"storeys apart", 0, 2},
        {"storeys together: the first longest carries", 1, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vDeleteBraces();
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CRRafterSAFactory factory(&m_doc);
        factory.vCreateBattenBraces(CGLine(CGPoint(0, 300, 0), CGPoint(2500, 300, 0)), m_trusses[1].get(),
                                    m_trusses[2].get());
        EXPECT_EQ(BracesOfType(BRACE_RAFTER).size(), c.nBraces);
    }
    m_doc.vSetCommonInt(164, 0);
}

// Off the walls a truss gives the level of its braces only when it has a
// fixed level of its own ("Global"); a level kept over the walls is none.
TEST_F(RafterSAFactoryTest, ATrussOffTheWallsGivesItsFixedLevelOnly)
{
    struct Case
    {
        const char* pszWhat;
        int bGlobal;
        double dLevel;
        bool bFound;
    };
    const Case aCases[] = {
        {"a fixed level", 1, 2700.0, true},
        {"a fixed level at 0", 1, 0.0, true},
        {"a level relative to the walls", 0, 2700.0, false},
    };
    AddTrusses({0.0});
    CRRafterSAFactory factory(&m_doc);
    CRTruss* pTruss = m_trusses[0].get();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        pTruss->m_bSupportLevelRelative = c.bGlobal;
        pTruss->m_dSupportLevel = c.dLevel;
        double z = -1.0;
        EXPECT_EQ(factory.bGetWallLevel(pTruss->m_Pnt[0], pTruss, z), c.bFound);
        if (c.bFound)
            EXPECT_DOUBLE_EQ(z, c.dLevel);
    }
}

// A two-storey project: a wall of the floor below crosses the truss in plan.
// With storeys kept apart (setting 164 at 0) the truss's wall level and the
// wall a brace line stops at come only from walls of the truss's own storey,
// a supporting wall as well as any other.
TEST_F(RafterSAFactoryTest, TheWallsATrussStandsOnAndItsBracesStopAtAreThoseOfItsStorey)
{
    AddTrusses({0.0});
    CRTruss* pTruss = m_trusses[0].get();
    pTruss->vSetLayer(0);
    pTruss->m_bSupportLevelRelative = 0;
    CRWallType type;
    CArray<double, double> aLayers;
    aLayers.Add(20.0);
    aLayers.Add(100.0);
    type.vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
    CRWall wall;
    wall.vSetDefaults();
    wall.pWallType = &type;
    wall.PntStart = CGPoint(3000, -2000);
    wall.PntEnd = CGPoint(3000, 2000);
    for (short n = 0; n < 2; ++n)
    {
        wall.vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
        wall.vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
    }
    wall.nRef = 1;
    wall.nDir = 2;
    wall.vSetSupporting(false);
    wall.vAdd(&m_doc);
    wall.vUpdate();
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        short nWallLayer;
        bool bSupporting;
        bool bWall;
    } aCases[] = {
        {"storeys apart, the wall on the floor below", 0, 1, false, false},
        {"storeys apart, the wall on the truss's floor", 0, 0, false, true},
        {"storeys carry one another", 1, 1, false, true},
        {"a supporting wall on the truss's floor", 0, 0, true, true},
        {"a supporting wall on the floor below", 0, 1, true, false},
    };
    CRRafterSAFactory factory(&m_doc);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysCarry);
        wall.vSetLayer(c.nWallLayer);
        wall.vSetSupporting(c.bSupporting);
        double z = -1.0;
        EXPECT_EQ(factory.bGetWallLevel(CGPoint(2000, 0), pTruss, z), c.bWall);
        const CGPoint p = GetWallClippedStart(&m_doc, pTruss, CGLine(CGPoint(1000, 0), CGPoint(5000, 0)));
        EXPECT_EQ(p.x > 1000.5, c.bWall) << p.x;
    }
    m_doc.pGetWallAr()->RemoveAll();
}

// A two-storey project: trusses of the floor below (layer 1) lie in plan
// between the run's trusses (layer 0), and a hip truss of the floor below
// lies in line before the run. With storeys kept apart (setting 164 at 0) the
// shelf brace spans to the neighbours of the run's own storey and only the
// storey's hip trusses continue the run; with storeys together the floor
// below's members are taken as well.
TEST_F(RafterSAFactoryTest, ShelfBracesAndTheHipTrussesBeyondARunAreOfTheRunsStorey)
{
    AddTrusses({0, 600, 1200, 1800});
    const CRBraceRun& aRun = Run(1000, 2800);
    AddTrusses({300, 900, 1500});
    for (size_t i = 4; i < m_trusses.size(); ++i)
        m_trusses[i]->vSetLayer(1);
    CRTruss* pOwnHip = AddHip(-600.0);
    CRTruss* pBelowHip = AddHip(-300.0);
    pBelowHip->vSetLayer(1);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        double dShelfSpan;
        CRTruss* pFirstBefore;
    } aCases[] = {
        {"storeys apart", 0, 600 - 45, pOwnHip},
        {"storeys together", 1, 300 - 45, pBelowHip},
    };
    CRRafterSAFactory factory(&m_doc);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        vDeleteBraces();
        factory.arBefore.RemoveAll();
        factory.arAfter.RemoveAll();
        factory.dSpanMax = 6600.5;
        factory.vPlaceRafterBraces(aRun);
        const auto aShelf = BracesOfType(BRACE_SHELF);
        ASSERT_EQ(aShelf.size(), 1u);
        EXPECT_NEAR(std::fabs(aShelf[0]->m_ptEnd.y - aShelf[0]->m_ptStart.y), c.dShelfSpan, 1e-6);
        factory.vPrepareRun(aRun);
        ASSERT_GT(factory.arBefore.GetSize(), 0);
        EXPECT_EQ(factory.arBefore.GetAt(0), c.pFirstBefore);
    }
    factory.arBefore.RemoveAll();
    factory.arAfter.RemoveAll();
}

// Two storeys: a diagonal hip of the floor below (layer 1) crosses the hip
// truss of a hip-end bay (layer 0) in plan nearer the run's start than the
// bay's own diagonal hip; it ends the bay's members only while storeys work
// together (setting 164 at 1).
TEST_F(RafterSAFactoryTest, AHipEndBayEndsAtADiagonalHipOfItsStorey)
{
    CRTruss* pHipTruss = AddHip(0.0);
    auto pAddDiagonal = [&](double x) {
        auto& p = m_trusses.emplace_back(std::make_unique<CRTruss>());
        p->m_Type = CRTrussType(0, 2);
        p->m_Pnt[0] = CGPoint(x, -1000, 0);
        p->m_Pnt[1] = CGPoint(x + 2000, 1000, 0);
        p->m_dWidth = 45.0;
        m_doc.pGetTrussAr()->Add(p.get());
        return p.get();
    };
    CRTruss* pOwn = pAddDiagonal(3000.0);
    CRTruss* pBelow = pAddDiagonal(1000.0);
    pBelow->vSetLayer(1);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        CRTruss* pHip;
    } aCases[] = {
        {"storeys apart", 0, pOwn},
        {"storeys together", 1, pBelow},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        EXPECT_EQ(pFindCrossingHip(*m_doc.pGetTrussAr(), pHipTruss, CGPoint(0, 0, 0)), c.pHip);
    }
}

// The station search keeps the pair it met first unless a later one lies
// nearer to the station by more than 0.01: 0.005 nearer does not take the
// brace away from the earlier pair, 0.012 nearer does.
TEST_F(RafterSAFactoryTest, AtAStationALaterPairOnlyALittleNearerLeavesTheBraceWithTheEarlierOne)
{
    AddTrusses({0, 600, 1200});
    CRRafterSAFactory factory(&m_doc);
    const CRBraceRun& aRun = Run(1000, 2800);
    // The trusses run along x: a pair's distance from the station is the
    // distance in y from its brace line's middle.
    const double y0 = factory.GetPairLine(aRun[0], factory.GetBest45Partner(aRun, 0)).GetMidPnt().y;
    const double y1 = factory.GetPairLine(aRun[1], factory.GetBest45Partner(aRun, 1)).GetMidPnt().y;
    ASSERT_GT(y1 - y0, 1.0);
    const struct
    {
        double dNearerByLater;
        INT_PTR nChosen;
    } aCases[] = {{0.005, 0}, {0.012, 1}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.dNearerByLater);
        const CGPoint ptStation(3000, (y0 + y1) / 2 + c.dNearerByLater / 2, 0);
        CGLine line;
        CRBracePair from, to;
        ASSERT_TRUE(factory.bGetBestPairAt(aRun, ptStation, line, from, to));
        EXPECT_EQ(from.pTruss, aRun[c.nChosen].pTruss);
    }
}

// The end value decides the rafter braces: below 450 they are placed, at 450
// exactly not. Bay members come with an end value above 450 or a SpanMax of
// 9000 or more.
TEST_F(RafterSAFactoryTest, AnEndValueOf450GivesNoRafterBraces)
{
    AddTrusses({0, 600, 1200, 1800});
    CRRafterSAFactory factory(&m_doc);
    for (const auto& [dEnd, bBraces] : {std::pair{449.9, true}, {450.0, false}})
    {
        SCOPED_TRACE(dEnd);
        vDeleteBraces();
        for (const auto& p : m_trusses)
            p->m_Bracing.vSetItemDouble(1, dEnd);
        CRBraceRun aRun;
        aRun.Copy(Run(1000, 2800));
        CObArray aNotAssigned;
        factory.vDistributeRun(aRun, nullptr, aNotAssigned);
        EXPECT_DOUBLE_EQ(factory.dEndValue, dEnd);
        EXPECT_EQ(!BracesOfType(BRACE_RAFTER).empty(), bBraces);
    }
    EXPECT_FALSE(bIsLongOrHighSpan(8999.9, 450.0));
    EXPECT_TRUE(bIsLongOrHighSpan(0.0, 450.1));
    EXPECT_TRUE(bIsLongOrHighSpan(9000.0, 0.0));
}

// The list the driver hands in for rafter bracing (type 4) becomes one brace
// per two entries, each from the first of its two.
TEST_F(RafterSAFactoryTest, ARafterListMakesOneBracePerTwoEntries)
{
    AddTrusses({0, 600, 1200, 1800, 2400});
    CRRafterSAFactory factory(&m_doc);
    const CRBraceRun& aRun = Run(1000, 2800);
    factory.vCreateBraces(aRun);
    const auto aRafter = BracesOfType(BRACE_RAFTER);
    ASSERT_EQ(aRafter.size(), 2u) << "five entries: two pairs, the fifth left over";
    EXPECT_NEAR(aRafter[1]->m_ptStart.y - aRafter[0]->m_ptStart.y, 1200, 1e-6) << "from entries 0 and 2";
}

// A ceiling counts above a point only when it lies more than 200 over it.
TEST_F(RafterSAFactoryTest, ACeilingCountsOnlyMoreThan200AboveThePoint)
{
    m_pPlane = std::make_unique<CRRoofPlane>();
    pAddTestSurface(m_doc, m_pPlane.get(),
                    {{-1000, 8000, 2500}, {-1000, -1000, 2500}, {8000, -1000, 2500}, {8000, 8000, 2500}}, 0.0);
    m_doc.pGetRoofPlaneAr()->Add(m_pPlane.get());
    CRRafterSAFactory factory(&m_doc);
    for (const auto& [z, bAbove] : {std::pair{2299.0, true}, {2300.0, false}, {2600.0, false}})
    {
        SCOPED_TRACE(z);
        double h = 0.0;
        EXPECT_EQ(factory.bGetCeilingAbove(CGPoint(1000, 1000, z), h), bAbove);
        if (bAbove)
            EXPECT_NEAR(h, 2500.0, 1e-6);
    }
}

// How far a brace from pair A to pair B turns from square across A's truss,
// folded into 0..90: a difference below -90 is first raised by whole turns,
// one above 90 lowered by half turns.
TEST(RafterSAPairAngle, TheDeviationFromSquareAcrossTheTrussIsFoldedInto0To90)
{
    const struct
    {
        double dTruss;   // direction of A's truss
        double dBrace;   // direction from A's start to B's end
        double dExpected;
    } aCases[] = {
        {0.0, 135.0, 45.0},   // c = 45
        {0.0, 45.0, 45.0},    // c = -45
        {0.0, 225.0, 45.0},   // c = 135, less a half turn
        {0.0, 350.0, 80.0},   // c = 260, less a half turn
        {170.0, 45.0, 35.0},  // c = -215, raised by a whole turn to 145, less a half turn
        {170.0, 10.0, 70.0},  // c = -250: 110, then -70
        {90.0, 170.0, 10.0},  // c = -10
    };
    for (const auto& c : aCases)
    {
        CRTruss truss;
        truss.m_Pnt[0] = CGPoint(0, 0);
        truss.m_Pnt[1] = ptPolarPnt(CGPoint(0, 0), 1000.0, c.dTruss);
        CRBracePair a, b;
        a.pTruss = &truss;
        a.ptStart = CGPoint(500, 500);
        b.ptEnd = ptPolarPnt(a.ptStart, 800.0, c.dBrace);
        EXPECT_NEAR(CRRafterSAFactory::dGetPairAngleDev(a, b), c.dExpected, 1e-9)
            << "truss " << c.dTruss << ", brace " << c.dBrace;
    }
}

// Braces straight across a group of parallel trusses: the rows of marked
// joints, runner places and strongback points that line up give one brace
// each, cut where the trusses stand too far apart or a firewall stands
// between them, and carried onto a gable wall when the project asks.
#include "bracing/RLongitudinalFactory.h"

#include "bracing/RAlternativeFactory.h"
#include "bracing/RBrace.h"
#include "loads/RTrussAuxData.h"
#include "project/RCommon.h"
#include "bracing/tests/TrussRowTestSupport.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <memory>
#include <vector>

namespace
{
class LongitudinalFactoryTest : public TrussRowTest
{
protected:
    void SetUp() override
    {
        TrussRowTest::SetUp();
        m_doc.pGetCommon()->vSetReal(9, 600.0);
        m_type.m_nKind = CRWallType::KIND_FIREWALL;
    }
    CRWall* AddWall(double x0, double y0, double x1, double y1, bool bFirewall)
    {
        auto& w = m_walls.emplace_back(std::make_unique<CRWall>());
        w->PntStart = CGPoint(x0, y0, 0);
        w->PntEnd = CGPoint(x1, y1, 0);
        w->pWallType = bFirewall ? &m_type : &m_plain;
        m_doc.pGetWallAr()->Add(w.get());
        return w.get();
    }
    void Generate(CRLongitudinalFactory& factory)
    {
        CObArray aUnbraced;
        factory.vGenerate(m_group, aUnbraced);
        EXPECT_EQ(aUnbraced.GetSize(), 0);
    }
    // type, first distance and height, side, main distance and height, point
    // flag, longitudinal flag, third distance and height, slope
    static std::string Joint(int n, int nSide, double dDist, double dHeight, int nLongitudinal = 1)
    {
        char sz[200];
        std::snprintf(sz, sizeof sz, "Jnt_%d=1,%g,%g,%d,%g,%g,1,%d,%g,%g,15\n", n, dDist, dHeight, nSide, dDist,
                      dHeight, nLongitudinal, dDist, dHeight);
        return sz;
    }
    std::vector<std::unique_ptr<CRWall>> m_walls;
    CRWallType m_type, m_plain;
};

TEST_F(LongitudinalFactoryTest, MarkedJointsInARowGiveOneBraceFromTheFirstTrussToTheLast)
{
    AddTrusses({0, 600, 1200});
    WriteDesignFile("[Geo_Zol]\nJnt_No=3\n" + Joint(1, 2, 1500, 0) + Joint(2, 2, 3000, 0, 0) +
                    Joint(3, 2, 3000, 250));
    CRLongitudinalFactory factory(&m_doc);
    Generate(factory);
    ASSERT_EQ(Braces(), 2) << "the unmarked joint gives none";
    const CRBrace* p = Brace(0)->m_ptStart.x < 2000 ? Brace(0) : Brace(1);
    EXPECT_EQ(p->nGetType(), BRACE_LONGITUDINAL);
    EXPECT_NEAR(p->m_ptStart.x, 1500, 1e-6);
    EXPECT_NEAR(std::fabs(p->m_ptEnd.y - p->m_ptStart.y), 1200, 1e-6);
    EXPECT_EQ(p->nGetLevel(), BRACE_LEVEL_CEILING);
    EXPECT_FALSE(p->bIsManual());
}

TEST_F(LongitudinalFactoryTest, AJointTooHighForTheRunStartsItsOwn)
{
    AddTrusses({0, 600, 1200});
    CRLongitudinalFactory factory(&m_doc);
    CRJointRunList aLists;
    const std::vector<std::vector<double>> aHeights = {{0.0}, {0.0, 250.0}, {0.0, 250.0}};
    for (const auto& aZ : aHeights)
    {
        auto* pList = new CRJointPairAr;
        for (double z : aZ)
        {
            auto* p = new CRJointPair;
            p->ptPos = CGPoint(1500, 600.0 * aLists.GetSize(), z);
            pList->Add(p);
        }
        aLists.Add(pList);
    }
    CRJointRunList aRuns;
    factory.vBuildRuns(90.0, aLists, aRuns);
    // The joints 250 up on the second and third trusses stay out of the run
    // from the first truss and make their own.
    ASSERT_EQ(aRuns.GetSize(), 2);
    ASSERT_EQ(aRuns[0]->GetSize(), 3);
    EXPECT_EQ(aRuns[0]->GetAt(2)->ptPos.z, 0.0);
    EXPECT_LT(aRuns[0]->GetAt(0)->ptPos.y, aRuns[0]->GetAt(2)->ptPos.y) << "sorted along the run";
    ASSERT_EQ(aRuns[1]->GetSize(), 2);
    EXPECT_EQ(aRuns[1]->GetAt(0)->ptPos.z, 250.0);
    EXPECT_EQ(aRuns[1]->GetAt(0)->ptPos.y, 600.0);
    for (INT_PTR i = 0; i < aLists.GetSize(); ++i)
        EXPECT_EQ(aLists[i]->GetSize(), 0);
    CRLongitudinalFactory::vFreeRuns(aRuns);
    CRLongitudinalFactory::vFreeRuns(aLists);
}

TEST_F(LongitudinalFactoryTest, ARunIsCutAtWideGapsAndAtFirewalls)
{
    CRLongitudinalFactory factory(&m_doc);
    struct SCase
    {
        const char* pszName;
        double dGap;
        bool bFirewall;
        INT_PTR nPieces;
    };
    const SCase aCases[] = {
        {"spacing + 299", 899, false, 1},
        {"spacing + 301", 901, false, 2},
        {"firewall between the last two", 600, true, 2},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetWallAr()->RemoveAll();
        if (c.bFirewall)
            AddWall(0, 900, 6000, 900, true);
        auto* pRun = new CRJointPairAr;
        for (double y : {0.0, 600.0, 600.0 + c.dGap})
        {
            auto* p = new CRJointPair;
            p->ptPos = CGPoint(1500, y, 0);
            pRun->Add(p);
        }
        CRJointRunList aRuns;
        factory.vSplitAtGaps(pRun, aRuns);
        ASSERT_EQ(aRuns.GetSize(), c.nPieces);
        EXPECT_EQ(aRuns[0]->GetSize(), 4 - c.nPieces);
        CRLongitudinalFactory::vFreeRuns(aRuns);
    }
}

TEST_F(LongitudinalFactoryTest, AFirewallBetweenEveryTrussLeavesNoBrace)
{
    AddTrusses({0, 600, 1200});
    AddWall(0, 300, 6000, 300, true);
    AddWall(0, 900, 6000, 900, true);
    WriteDesignFile("[Geo_Zol]\nJnt_No=1\n" + Joint(1, 2, 1500, 0));
    CRLongitudinalFactory factory(&m_doc);
    Generate(factory);
    EXPECT_EQ(Braces(), 0);
}

TEST_F(LongitudinalFactoryTest, ASarkedRoofGetsOnlyCeilingLevelBraces)
{
    AddTrusses({0, 600, 1200});
    m_trusses[0]->vSetSarking(1);
    WriteDesignFile("[Geo_Zol]\nJnt_No=2\n" + Joint(1, 1, 1500, 900) + Joint(2, 2, 3000, 0) +
                    "[Bracing]\nNoRunners=1\nRunner_1=2000,1000,50,100,20\n");
    CRLongitudinalFactory longitudinal(&m_doc);
    Generate(longitudinal);
    ASSERT_EQ(Braces(), 1);
    EXPECT_EQ(Brace(0)->nGetLevel(), BRACE_LEVEL_CEILING);

    CRRunnerFactory runner(&m_doc);
    Generate(runner);
    EXPECT_EQ(Braces(), 1) << "runners lie at rafter level";

    for (auto& p : m_trusses)
        p->pGetAuxData()->m_aStrongbacks.Add(CRStrongbackData{CRStrongbackData::STATE_BOTH,
                                                              CGPoint(4000, p->m_Pnt[0].y, 100), 0, CGPoint()});
    CRStrongbackFactory strongback(&m_doc);
    Generate(strongback);
    ASSERT_EQ(Braces(), 2);
    EXPECT_EQ(Brace(1)->nGetType(), BRACE_STRONGBACK);
    EXPECT_NEAR(Brace(1)->m_ptStart.x, 4000, 1e-6);
}

// Strongbacks read no design file: the trusses' own strongback points that
// line up across the row give one ceiling-level brace each, turned with the
// trusses, and carried onto the gable wall like a longitudinal brace when the
// project asks. A point the layout alone knows is no strongback point.
TEST_F(LongitudinalFactoryTest, StrongbackPointsInARowGiveOneCeilingBraceEach)
{
    AddTrusses({0, 600, 1200});
    for (INT_PTR i = 0; i < INT_PTR(m_trusses.size()); ++i)
    {
        CRTruss& truss = *m_trusses[i];
        const double x = 600.0 * double(i);
        truss.m_Pnt[0] = CGPoint(x, 0, 0);
        truss.m_Pnt[1] = CGPoint(x, 6000, 0);
        auto& aPoints = truss.pGetAuxData()->m_aStrongbacks;
        aPoints.Add(CRStrongbackData{CRStrongbackData::STATE_BOTH, CGPoint(x, 4000, 100), 0, CGPoint()});
        aPoints.Add(CRStrongbackData{i == 0 ? CRStrongbackData::STATE_LAYOUT_ONLY : CRStrongbackData::STATE_FILE_ONLY,
                                     CGPoint(x, 2000, 100), 0, CGPoint()});
    }
    AddWall(1800, 0, 1800, 6000, false);
    for (short nToGable : {0, 1})
    {
        SCOPED_TRACE(nToGable);
        m_doc.vSetCommonInt(345, nToGable);
        vDeleteBraces();
        CRStrongbackFactory factory(&m_doc);
        Generate(factory);
        ASSERT_EQ(Braces(), 2);
        for (INT_PTR i = 0; i < Braces(); ++i)
        {
            const CRBrace* p = Brace(i);
            const bool bFull = std::fabs(p->m_ptStart.y - 4000.0) < 1e-6;
            SCOPED_TRACE(bFull ? "the row of three" : "the row the layout-only point leaves to two trusses");
            EXPECT_TRUE(bFull || std::fabs(p->m_ptStart.y - 2000.0) < 1e-6) << p->m_ptStart.y;
            EXPECT_EQ(p->nGetType(), BRACE_STRONGBACK);
            EXPECT_FALSE(p->bIsManual());
            EXPECT_EQ(p->nGetLevel(), BRACE_LEVEL_CEILING);
            EXPECT_EQ(const_cast<CRBrace*>(p)->nGetViewMask(), BRACE_LEVEL_CEILING);
            EXPECT_NEAR(p->m_dSlope, 90.0, 1e-9) << "the trusses' direction";
            EXPECT_NEAR(p->m_ptStart.z, 100.0, 1e-9);
            EXPECT_NEAR(p->m_ptEnd.y, p->m_ptStart.y, 1e-6);
            EXPECT_NEAR(std::min(p->m_ptStart.x, p->m_ptEnd.x), bFull ? 0.0 : 600.0, 1e-6);
            EXPECT_NEAR(std::max(p->m_ptStart.x, p->m_ptEnd.x), nToGable != 0 ? 1800.0 : 1200.0, 1e-6);
        }
    }
}

TEST_F(LongitudinalFactoryTest, RunnersTakeTheirPlaceAndSizeFromTheDesignFile)
{
    AddTrusses({0, 600, 1200});
    WriteDesignFile("[Bracing]\nNoRunners=1\nRunner_1=2000,1000,50,100,20\n");
    CRRunnerFactory factory(&m_doc);
    Generate(factory);
    ASSERT_EQ(Braces(), 1);
    const CRBrace* p = Brace(0);
    EXPECT_EQ(p->nGetType(), BRACE_RUNNER);
    EXPECT_NEAR(p->m_ptStart.x, 2000, 1e-6);
    EXPECT_NEAR(p->m_dWidth, 100, 1e-9);
    EXPECT_NEAR(p->m_dDepth, 50, 1e-9);
}

TEST_F(LongitudinalFactoryTest, TheBraceReachesTheGableWallWhenTheProjectAsks)
{
    AddTrusses({0, 600, 1200});
    WriteDesignFile("[Geo_Zol]\nJnt_No=1\n" + Joint(1, 2, 1500, 0));
    AddWall(0, 2100, 6000, 2100, false);
    AddWall(0, 3000, 6000, 3000, false) /* beyond twice the spacing */;
    for (int nSetting : {0, 1})
    {
        m_doc.vSetCommonInt(345, short(nSetting));
        for (INT_PTR i = 0; i < Braces(); ++i)
            delete Brace(i);
        m_doc.pGetBraceAr()->RemoveAll();
        CRLongitudinalFactory factory(&m_doc);
        Generate(factory);
        ASSERT_EQ(Braces(), 1);
        EXPECT_EQ(factory.pEndWall2, m_walls[0].get());
        const double dFar = std::max(Brace(0)->m_ptStart.y, Brace(0)->m_ptEnd.y);
        EXPECT_NEAR(dFar, nSetting != 0 ? 2100.0 : 1200.0, 1.0) << nSetting;
    }
}
// A two-storey project: the gable wall in line with the run may be the
// floor below's. With storeys kept apart (setting 164 at 0) the run ends only
// at a wall of its trusses' own storey.
TEST_F(LongitudinalFactoryTest, TheEndWallsOfARunAreThoseOfItsTrussesStorey)
{
    AddTrusses({0, 600, 1200});
    CRWall* pWall = AddWall(0, 2100, 6000, 2100, false);
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        short nWallLayer;
        bool bEndsAtWall;
    } aCases[] = {
        {"storeys apart, the wall on another floor", 0, 1, false},
        {"storeys apart, the wall on the trusses' floor", 0, 0, true},
        {"storeys carry one another", 1, 1, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysCarry);
        pWall->vSetLayer(c.nWallLayer);
        CRLongitudinalFactory factory(&m_doc);
        factory.vFindEndWalls(m_group);
        EXPECT_EQ(factory.pEndWall2, c.bEndsAtWall ? pWall : nullptr);
    }
}

// A two-storey project: firewalls of the floor below stand between the
// upstairs trusses in plan. While storeys are kept apart (setting 164 at 0)
// they cut none of the three generators' runs; a firewall of the trusses'
// own storey, or any firewall while storeys carry one another, leaves no
// run of two points.
TEST_F(LongitudinalFactoryTest, OnlyFirewallsOfTheTrussesStoreyCutTheirRuns)
{
    AddTrusses({0, 600, 1200});
    for (auto& p : m_trusses)
    {
        p->vSetLayer(2);
        p->pGetAuxData()->m_aStrongbacks.Add(CRStrongbackData{CRStrongbackData::STATE_BOTH,
                                                              CGPoint(4000, p->m_Pnt[0].y, 100), 0, CGPoint()});
    }
    WriteDesignFile("[Geo_Zol]\nJnt_No=1\n" + Joint(1, 2, 1500, 0) +
                    "[Bracing]\nNoRunners=1\nRunner_1=2000,1000,50,100,20\n");
    CRWall* aFirewalls[] = {AddWall(0, 300, 6000, 300, true), AddWall(0, 900, 6000, 900, true)};
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        short nWallLayer;
        INT_PTR nBraces;
    } aCases[] = {
        {"storeys apart, the firewalls on the floor below", 0, 1, 1},
        {"storeys apart, the firewalls on the trusses' floor", 0, 2, 0},
        {"storeys carry one another", 1, 1, 0},
    };
    for (const auto& c : aCases)
    {
        m_doc.vSetCommonInt(164, c.nStoreysCarry);
        for (CRWall* pWall : aFirewalls)
            pWall->vSetLayer(c.nWallLayer);
        CRLongitudinalFactory longitudinal(&m_doc);
        CRRunnerFactory runner(&m_doc);
        CRStrongbackFactory strongback(&m_doc);
        for (CRLongitudinalFactory* pFactory : {&longitudinal, static_cast<CRLongitudinalFactory*>(&runner),
                                                static_cast<CRLongitudinalFactory*>(&strongback)})
        {
            SCOPED_TRACE(std::string(c.pszName) + ", brace type " + std::to_string(pFactory->m_nType));
            vDeleteBraces();
            Generate(*pFactory);
            ASSERT_EQ(Braces(), c.nBraces);
            if (c.nBraces > 0)
                EXPECT_NEAR(std::fabs(Brace(0)->m_ptEnd.y - Brace(0)->m_ptStart.y), 1200, 1e-6)
                    << "from the first truss to the last";
        }
    }
}

// The diagonal generators find the chord records of a truss under its design
// name, as the table was filled.
TEST_F(LongitudinalFactoryTest, ChordRecordsOfTheDesignFileBecomeCandidates)
{
    AddTrusses({0, 600});
    WriteDesignFile("[Bracing]\nNoChords=2\nChord_1=1,2,3,1,1000,0,2000,0,38\nChord_2=1,2,1,1,1000,900,2000,900\n");
    CRCeilingFactory factory(&m_doc);
    CRBraceRun aCandidates;
    factory.vGetChordPairs(m_group, 1, aCandidates);
    ASSERT_EQ(aCandidates.GetSize(), 2) << "the ceiling record of each truss, not the plywood one";
    EXPECT_NEAR(aCandidates[0].ptStart.x, 1000, 1e-6);
    EXPECT_NEAR(aCandidates[0].ptEnd.x, 2000, 1e-6);
    EXPECT_EQ(aCandidates[1].pTruss, m_trusses[1].get());
}
} // namespace

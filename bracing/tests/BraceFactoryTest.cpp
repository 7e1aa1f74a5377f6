// The generator base: runs across the trusses, their order and splits, the
// chain of braces with the least span, and the braces that enter the
// document.
#include "bracing/tests/BraceTestSupport.h"

#include "bracing/RAlternativeFactory.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceFactory.h"
#include "bracing/RBraceSettings.h"
#include "bracing/RDesignFactory.h"
#include "project/RCommon.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "truss/Truss.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <memory>
#include <vector>

namespace
{
// A generator whose candidates are given by the test.
class CKvListFactory : public CRBraceFactory
{
public:
    CKvListFactory(CKapDoc* pDoc, int nType) : CRBraceFactory(pDoc, nType) {}
    void vGetCandidatePairs(const CObArray&, CRBraceRun& aCandidates) override { aCandidates.Append(m_aCandidates); }
    CRBraceRun m_aCandidates;
};

// Partner lists of a search, pair by pair.
void vFillPartners(CGCArray<CUIntArray>& aPartners, const std::vector<std::vector<UINT>>& aLists)
{
    for (const auto& aList : aLists)
    {
        auto* p = new CUIntArray;
        for (UINT j : aList)
            p->Add(j);
        aPartners.Add(p);
    }
}

class BraceFactoryTest : public BraceDocTest
{
protected:
    // Trusses along y, one every spacing along x.
    CRTruss* pTrussAt(double x)
    {
        auto* pTruss = new CRTruss;
        *pTruss->pGetPnt(0) = CGPoint(x, 0);
        *pTruss->pGetPnt(1) = CGPoint(x, 10000);
        m_doc.pGetTrussAr()->Add(pTruss);
        return pTruss;
    }
    CRBracePair pair(CRTruss* pTruss, double y0, double y1, double z0 = 0, double z1 = 100)
    {
        CRBracePair p;
        p.pTruss = pTruss;
        p.ptStart = CGPoint(pTruss->pGetPnt(0)->x, y0, z0);
        p.ptEnd = CGPoint(pTruss->pGetPnt(0)->x, y1, z1);
        return p;
    }
    CRBrace* pBraceAt(int i) { return static_cast<CRBrace*>(m_doc.pGetBraceAr()->GetAt(i)); }
};
} // namespace

TEST_F(BraceFactoryTest, CandidatesJoinARunByTheirEndsEvenTheOtherWayRound)
{
    CKvListFactory factory(&m_doc, BRACE_CEILING);
    CRBraceRun aCandidates;
    CRTruss* a = pTrussAt(0);
    CRTruss* b = pTrussAt(600);
    CRTruss* c = pTrussAt(1200);
    aCandidates.Add(pair(a, 0, 1200));
    CRBracePair reversed = pair(c, 1200, 0, 100, 0);
    reversed.bFixOtherFace = 0;
    aCandidates.Add(reversed);
    aCandidates.Add(pair(b, 0, 1200));
    aCandidates.Add(pair(b, 3000, 4000));  // another row
    CRBraceRunList aRuns;
    factory.vGroupRuns(aCandidates, aRuns);
    ASSERT_EQ(aRuns.GetSize(), 2);
    const CRBraceRun& run = *aRuns[0];
    ASSERT_EQ(run.GetSize(), 3);
    // Across trusses running along y is towards -x.
    EXPECT_EQ(run[0].pTruss, c);
    EXPECT_EQ(run[1].pTruss, b) << "sorted across the trusses";
    EXPECT_EQ(run[2].pTruss, a);
    EXPECT_EQ(run[0].ptStart.y, 0) << "exchanged to match the run";
    EXPECT_EQ(run[0].bFixOtherFace, 0) << "an exchange for the run does not toggle the face";
    EXPECT_EQ(aRuns[1]->GetSize(), 1);
}

TEST_F(BraceFactoryTest, OrientingPutsTheLowerEndFirstAndTogglesTheFace)
{
    CKvListFactory factory(&m_doc, BRACE_CEILING);
    CRTruss* a = pTrussAt(0);
    CRBraceRun run;
    run.Add(pair(a, 0, 1200, 500, 0));
    run.Add(pair(a, 9000, 0, 0, 0));  // level, and nearer point 1 of the truss
    factory.vSortRun(run, true);
    EXPECT_EQ(run[0].ptStart.z, 0);
    EXPECT_EQ(run[0].bFixOtherFace, 1);
    EXPECT_EQ(run[1].ptStart.y, 0);
    EXPECT_EQ(run[1].bFixOtherFace, 1);
}

TEST_F(BraceFactoryTest, RunsSplitAtGapsAndTheTypicalSpacingIsTheCommonestDistance)
{
    CKvListFactory factory(&m_doc, BRACE_CEILING);
    CRBraceRun run;
    for (double x : {0.0, 600.0, 1200.0, 1800.0, 2600.0, 3200.0})
        run.Add(pair(pTrussAt(x), 0, 1200));
    EXPECT_EQ(dGetTypicalSpacing(run), 600.0);
    CRBraceRunList aRuns;
    factory.vSplitRun(run, aRuns);
    EXPECT_EQ(run.GetSize(), 4);
    ASSERT_EQ(aRuns.GetSize(), 1);
    EXPECT_EQ(aRuns[0]->GetSize(), 2);
    EXPECT_EQ((*aRuns[0])[0].ptStart.x, 2600);

    CRBraceRun one;
    one.Add(pair(pTrussAt(5000), 0, 1));
    EXPECT_EQ(dGetTypicalSpacing(one), 600.0);
    one.Add(pair(pTrussAt(5450), 0, 1));
    EXPECT_EQ(dGetTypicalSpacing(one), 450.0);

    CArray<double, double> aValues;
    CUIntArray aCounts;
    for (double d : {600.0, 600.9, 450.0, 601.0, 602.5})
        vAddToHistogram(d, aValues, aCounts);
    ASSERT_EQ(aValues.GetSize(), 3);
    EXPECT_EQ(aCounts[0], 3u);
}

TEST_F(BraceFactoryTest, TheChainWithTheLeastSpanIsChosen)
{
    struct Case { const char* pszName; int nCount; int nSpacing; std::vector<std::vector<UINT>> aPartners;
                  std::vector<UINT> aResult; };
    const Case aCases[] = {
        {"three pairs: 0 to 2 completes", 3, 2, {{2}, {}, {}}, {0, 2}},
        {"two braces when needed", 6, 1, {{2}, {}, {4}, {}, {}, {}}, {0, 2, 2, 4}},
        {"spacing 1 lets the next start one pair on", 6, 1, {{2}, {}, {}, {5}, {}, {}}, {0, 2, 3, 5}},
        {"spacing 0 only at the same pair", 6, 0, {{2}, {}, {}, {5}, {}, {}}, {}},
        {"nothing from the first two pairs", 5, 2, {{}, {}, {4}, {}, {}}, {}},
        {"equal spans: the first found wins", 5, 2, {{3}, {4}, {}, {}, {}}, {0, 3}},
        {"equal spans: the earlier partner wins", 7, 2, {{2, 5}, {}, {5}, {}, {}, {}, {}}, {0, 2, 2, 5}},
        {"shorter total span wins", 7, 0, {{2, 5}, {}, {4}, {}, {6}, {}, {}}, {0, 5}},
    };
    CRBraceRun aRun;
    for (const Case& c : aCases)
    {
        aRun.SetSize(c.nCount);
        CGCArray<CUIntArray> aPartners;
        vFillPartners(aPartners, c.aPartners);
        CRComputeDistribution distribution(c.nCount, c.nSpacing);
        CUIntArray aResult;
        distribution.vCompute(aRun, aPartners, aResult);
        ASSERT_EQ((size_t)aResult.GetSize(), c.aResult.size()) << c.pszName;
        for (size_t i = 0; i < c.aResult.size(); ++i)
            EXPECT_EQ(aResult[(INT_PTR)i], c.aResult[i]) << c.pszName;
    }
}

// On an alternative run the chain must cover the trusses of the shorter run
// inside it: the range is found by those trusses (either way round), the
// first brace must start before the first of them and the chain is
// complete two pairs short of the last.
TEST_F(BraceFactoryTest, OnAnAlternativeRunTheChainCoversTheTrussesOfTheShorterRun)
{
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    CRBraceRun aAlternative;
    for (int i = 0; i < 8; ++i)
    {
        aTrusses.push_back(std::make_unique<CRTruss>());
        CRBracePair pair;
        pair.pTruss = aTrusses.back().get();
        aAlternative.Add(pair);
    }
    CRTruss stranger;
    // Trusses of the shorter run by their index in the alternative run; -1
    // is a truss that is not in it.
    struct RangeCase
    {
        const char* pszName;
        std::vector<int> aRun;
        int nFirst, nLast;
    } const aRanges[] = {
        {"in order", {2, 3, 5}, 2, 5},
        {"the other way round", {5, 4, 2}, 2, 5},
        {"a truss not in the alternative run", {-1, 4}, -1, 4},
        {"an empty run", {}, -1, -1},
    };
    for (const RangeCase& c : aRanges)
    {
        CRBraceRun aRun;
        for (int i : c.aRun)
        {
            CRBracePair pair;
            pair.pTruss = i < 0 ? &stranger : aTrusses[size_t(i)].get();
            aRun.Add(pair);
        }
        CRComputeDistributionEx distribution(8, 1);
        distribution.vSetRange(aAlternative, aRun);
        EXPECT_EQ(distribution.nFirst, c.nFirst) << c.pszName;
        EXPECT_EQ(distribution.nLast, c.nLast) << c.pszName;
    }

    struct ChainCase
    {
        const char* pszName;
        int nFirst;
        std::vector<std::vector<UINT>> aPartners;
        std::vector<UINT> aResult;
    } const aChains[] = {
        {"complete at the pair two short of the last to cover", 2, {{3}, {}, {}, {}, {}, {}, {}, {}}, {0, 3}},
        {"not complete before it", 2, {{2}, {}, {4}, {}, {}, {}, {}, {}}, {0, 2, 2, 4}},
        {"a first brace at the first truss to cover is too late", 1, {{}, {5}, {}, {}, {}, {}, {}, {}}, {}},
        {"a range from pair 0 lets no chain start", 0, {{3}, {}, {}, {}, {}, {}, {}, {}}, {}},
        {"a range not found lets no chain start", -1, {{3}, {}, {}, {}, {}, {}, {}, {}}, {}},
    };
    for (const ChainCase& c : aChains)
    {
        CGCArray<CUIntArray> aPartners;
        vFillPartners(aPartners, c.aPartners);
        CRComputeDistributionEx distribution(8, 1);
        distribution.nFirst = c.nFirst;
        distribution.nLast = 5;
        CUIntArray aResult;
        distribution.vCompute(aAlternative, aPartners, aResult);
        std::vector<UINT> aGot;
        for (INT_PTR i = 0; i < aResult.GetSize(); ++i)
            aGot.push_back(aResult[i]);
        EXPECT_EQ(aGot, c.aResult) << c.pszName;
    }
}

TEST_F(BraceFactoryTest, PartnersNearestTo45DegreesStayTogetherWithinOneDegree)
{
    CArray<double, double> aAngles;
    CUIntArray aIndexes, aResult;
    int j = 2;
    for (double d : {50.0, 44.5, 45.8, 45.1, 40.0})
    {
        aAngles.Add(d);
        aIndexes.Add((UINT)j++);
    }
    vKeepNearest45(aAngles, aIndexes, aResult);
    ASSERT_EQ(aResult.GetSize(), 3);
    EXPECT_EQ(aResult[0], 3u);
    EXPECT_EQ(aResult[1], 4u);
    EXPECT_EQ(aResult[2], 5u);
}

// The second pass's partners: all admissible ones for the first two pairs
// and for a pair that can reach the last two; otherwise those nearest 45
// degrees, as in the first pass. Trusses 300 apart and pairs 1200 long give
// each pair three partners, 3, 4 and 5 places on, the middle one at 45.
TEST_F(BraceFactoryTest, TheFallbackPassKeepsEveryPartnerAtTheEndsOfTheRunOnlyTheNearest45Between)
{
    CKvListFactory factory(&m_doc, BRACE_CEILING);
    CRBraceRun aRun;
    for (int k = 0; k < 12; ++k)
        aRun.Add(pair(pTrussAt(300.0 * k), 0, 1200, 0, 0));
    const struct
    {
        int i;
        std::vector<UINT> aPartners;
    } aCases[] = {
        {0, {3, 4, 5}},
        {1, {4, 5, 6}},
        {2, {6}},
        {4, {8}},
        {5, {8, 9, 10}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.i);
        CUIntArray aNearest;
        factory.vPartnersNearest45(aRun, c.i, aNearest);
        ASSERT_EQ(aNearest.GetSize(), 1);
        EXPECT_EQ(aNearest[0], UINT(c.i + 4));
        CUIntArray aPartners;
        factory.vPartnersFallback(aRun, c.i, aPartners);
        EXPECT_EQ(std::vector<UINT>(aPartners.GetData(), aPartners.GetData() + aPartners.GetSize()), c.aPartners);
    }
}

TEST_F(BraceFactoryTest, GenerationAddsGeneratedBracesAndACrossingBraceOnShortRuns)
{
    CKvListFactory factory(&m_doc, BRACE_CEILING);
    for (double x : {0.0, 600.0, 1200.0})
        factory.m_aCandidates.Add(pair(pTrussAt(x), 0, 1200, 0, 0));
    CObArray aUnbraced;
    m_doc.pGetCommon()->vSetInt(328, 1);
    factory.vGenerate(*m_doc.pGetTrussAr(), aUnbraced);
    ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 2) << "a single brace gets a crossing one";
    CRBrace* pBrace = pBraceAt(0);
    EXPECT_FALSE(pBrace->bIsManual());
    EXPECT_EQ(pBrace->m_nViewMask, 2);
    EXPECT_EQ(pBrace->m_ptStart.x, 1200);
    EXPECT_EQ(pBrace->m_ptEnd.x, 0);
    EXPECT_EQ(pBrace->m_ptEnd.y, 1200);
    EXPECT_EQ(pBraceAt(1)->m_ptStart.y, 1200) << "the crossing brace";
    EXPECT_EQ(aUnbraced.GetSize(), 0);

    CKapDoc::vDeleteAll(*m_doc.pGetBraceAr());
    m_doc.pGetBraceAr()->RemoveAll();
    m_doc.pGetCommon()->vSetInt(328, 0);
    factory.vGenerate(*m_doc.pGetTrussAr(), aUnbraced);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 1);

    // A run too steep for 35..55 degrees gets nothing.
    CKvListFactory steep(&m_doc, BRACE_CEILING);
    for (INT_PTR i = 0; i < 3; ++i)
        steep.m_aCandidates.Add(pair(static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(i)), 0, 4000, 0, 0));
    steep.vGenerate(*m_doc.pGetTrussAr(), aUnbraced);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 1);
}

TEST_F(BraceFactoryTest, APlywoodRunBecomesOneSheet)
{
    CKvListFactory factory(&m_doc, BRACE_PLYWOOD_RAFTER);
    CRBraceRun aSelected;
    aSelected.Add(pair(pTrussAt(0), 0, 1200));
    aSelected.Add(pair(pTrussAt(600), 0, 1200));
    aSelected.Add(pair(pTrussAt(2400), 0, 1200));
    factory.vCreateBraces(aSelected);
    ASSERT_EQ(m_doc.pGetBraceAr()->GetSize(), 1);
    CRBrace* pSheet = pBraceAt(0);
    EXPECT_EQ(pSheet->m_ptEnd.x, 2400);
    EXPECT_EQ(pSheet->m_nViewMask, 1);
}

// With the setting for short fronted buildings on, a single brace is crossed
// by a second one, unless the truss it starts on is a Hip mono or a Plated
// frame; two braces in one list are never crossed.
TEST_F(BraceFactoryTest, ACrossingBraceNeedsOneBraceAndNoHipMonoOrPlatedFrameAtItsStart)
{
    m_doc.pGetCommon()->vSetInt(328, 1);
    CRTruss* pStart = pTrussAt(0);
    CRTruss* pEnd = pTrussAt(1200);
    const struct
    {
        const char* pszName;
        CRTrussType startType;
        bool bStartTruss;
        int nBraces;
        INT_PTR nExpected;
    } aCases[] = {
        {"common truss at the start", CRTrussType(0, 0), true, 1, 2},
        {"no truss at the start", CRTrussType(0, 0), false, 1, 2},
        {"hip mono at the start", CRTrussType(0, 3), true, 1, 1},
        {"plated frame at the start", CRTrussType(0, 8), true, 1, 1},
        {"two braces", CRTrussType(0, 0), true, 2, 2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc::vDeleteAll(*m_doc.pGetBraceAr());
        m_doc.pGetBraceAr()->RemoveAll();
        pStart->m_Type = c.startType;
        CKvListFactory factory(&m_doc, BRACE_CEILING);
        CRBraceRun aSelected;
        for (int k = 0; k < c.nBraces; ++k)
        {
            CRBracePair s = pair(pStart, 0, 1200, 0, 0);
            if (!c.bStartTruss)
                s.pTruss = nullptr;
            aSelected.Add(s);
            aSelected.Add(pair(pEnd, 0, 1200, 0, 0));
        }
        factory.vCreateBraces(aSelected);
        EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), c.nExpected);
    }
    m_doc.pGetCommon()->vSetInt(328, 0);
}

TEST_F(BraceFactoryTest, WhichTypesADesignCodeOffers)
{
    struct Case { int nCode; int nType; bool bAvailable; } aCases[] = {
        {102, BRACE_T_BRACE, false}, {102, BRACE_LONGITUDINAL, true}, {15, BRACE_LONGITUDINAL, false},
        {15, BRACE_WEB_CHEVRON, false}, {15, BRACE_RAKING, true}, {1, BRACE_DESIGN, true}, {1, BRACE_BATTEN, true},
        {1, BRACE_CEILING, false}};
    for (const Case& c : aCases)
        EXPECT_EQ(bIsBraceTypeAvailable(c.nCode, c.nType), c.bAvailable) << c.nCode << " " << c.nType;
    m_doc.pGetCommon()->vSetInt(245, 1);
    EXPECT_TRUE(bIsBraceTypeAvailable(1, BRACE_CEILING)) << "floor mode offers every type";
    m_doc.pGetCommon()->vSetInt(245, 0);
    m_doc.eDesignCode = 102;
    m_doc.pGetBraceSettings()->vSetAuto(BRACE_CEILING, true);
    EXPECT_TRUE(bIsBraceTypeActive(&m_doc, BRACE_CEILING));
    EXPECT_FALSE(bIsBraceTypeActive(&m_doc, BRACE_RAFTER));
}

// A firewall between two trusses of a row splits its run as a gap does, the
// spacing being regular; a plain wall there does not.
TEST_F(BraceFactoryTest, AFirewallBetweenTwoTrussesSplitsTheRunTheyStandIn)
{
    CRWallType firewall, plain;
    firewall.m_nKind = CRWallType::KIND_FIREWALL;
    CRWall wall;
    wall.PntStart = CGPoint(900, -1000);
    wall.PntEnd = CGPoint(900, 3000);
    m_doc.pGetWallAr()->Add(&wall);
    for (CRWallType* pType : {&plain, &firewall})
    {
        SCOPED_TRACE(pType == &firewall ? "firewall" : "plain wall");
        wall.pWallType = pType;
        CKvListFactory factory(&m_doc, BRACE_CEILING);
        CRBraceRun aCandidates;
        for (double x : {0.0, 600.0, 1200.0, 1800.0})
            aCandidates.Add(pair(pTrussAt(x), 0, 1200, 0, 0));
        CRBraceRunList aRuns;
        factory.vGroupRuns(aCandidates, aRuns);
        std::vector<std::vector<double>> aShapes;
        for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
        {
            aShapes.emplace_back();
            for (INT_PTR j = 0; j < aRuns[i]->GetSize(); ++j)
                aShapes.back().push_back((*aRuns[i])[j].ptStart.x);
        }
        // Across trusses along y is towards -x.
        if (pType == &firewall)
            EXPECT_EQ(aShapes, (std::vector<std::vector<double>> {{1800, 1200}, {600, 0}}));
        else
            EXPECT_EQ(aShapes, (std::vector<std::vector<double>> {{1800, 1200, 600, 0}}));
    }
    m_doc.pGetWallAr()->RemoveAll();
}

// A firewall of the floor below (layer 1) between two upstairs trusses of a
// row (layer 2): while storeys are kept apart (164 = 0) the run stays whole;
// taking every storey it is split there.
TEST_F(BraceFactoryTest, OnlyAFirewallOfTheTrussesStoreySplitsTheirRun)
{
    CRWallType firewall;
    firewall.m_nKind = CRWallType::KIND_FIREWALL;
    CRWall wall;
    wall.PntStart = CGPoint(900, -1000);
    wall.PntEnd = CGPoint(900, 3000);
    wall.pWallType = &firewall;
    wall.vSetLayer(1);
    m_doc.pGetWallAr()->Add(&wall);
    struct Case
    {
        short nAllStoreys;
        INT_PTR nRuns;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}})
    {
        SCOPED_TRACE(c.nAllStoreys);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        CKvListFactory factory(&m_doc, BRACE_CEILING);
        CRBraceRun aCandidates;
        for (double x : {0.0, 600.0, 1200.0, 1800.0})
        {
            CRTruss* pTruss = pTrussAt(x);
            pTruss->vSetLayer(2);
            aCandidates.Add(pair(pTruss, 0, 1200, 0, 0));
        }
        CRBraceRunList aRuns;
        factory.vGroupRuns(aCandidates, aRuns);
        EXPECT_EQ(aRuns.GetSize(), c.nRuns);
    }
    m_doc.pGetWallAr()->RemoveAll();
}

// An opening stops the braces of the generators whose level it lies at:
// ceiling bracing those in the ceiling, rafter bracing those in the
// rafters, plywood sheets none in the rafters, the others every opening. A
// generation across it then lays no brace.
TEST_F(BraceFactoryTest, AnOpeningStopsTheBracesOfTheGeneratorsAtItsLevel)
{
    auto* pOpening = new CROpening;
    pOpening->m_PntOrigin = CGPoint(400, 400);
    pOpening->m_dWidth = 300.0;
    pOpening->m_dHeight = 300.0;
    pOpening->vMakeOutline();
    m_doc.pGetOpeningAr()->Add(pOpening);
    CRCeilingFactory ceiling(&m_doc);
    CRRafterUKFactory rafter(&m_doc);
    CRPlywoodUKFactory plywood(&m_doc);
    CRChevronFactory chevron(&m_doc);
    const CGLine across(CGPoint(1200, 0), CGPoint(0, 1200));
    const CGLine beside(CGPoint(1200, 0), CGPoint(1200, 1200));
    const struct
    {
        int nLevel;
        bool bCeiling, bRafter, bPlywood, bChevron;
    } aCases[] = {
        {CROpening::LEVEL_RAFTERS, false, true, false, true},
        {CROpening::LEVEL_CEILING, true, false, true, true},
        {CROpening::LEVEL_BOTH, true, true, false, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nLevel);
        pOpening->m_nLevel = c.nLevel;
        EXPECT_EQ(ceiling.bCrossesOpening(across), c.bCeiling);
        EXPECT_EQ(rafter.bCrossesOpening(across), c.bRafter);
        EXPECT_EQ(plywood.bCrossesOpening(across), c.bPlywood);
        EXPECT_EQ(chevron.bCrossesOpening(across), c.bChevron);
        EXPECT_FALSE(ceiling.bCrossesOpening(beside));
        EXPECT_FALSE(chevron.bCrossesOpening(beside));
    }

    CKvListFactory factory(&m_doc, BRACE_CEILING);
    for (double x : {0.0, 600.0, 1200.0})
        factory.m_aCandidates.Add(pair(pTrussAt(x), 0, 1200, 0, 0));
    CObArray aUnbraced;
    factory.vGenerate(*m_doc.pGetTrussAr(), aUnbraced);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0) << "the only brace of the run would cross the opening";
    m_doc.pGetOpeningAr()->RemoveAll();
    delete pOpening;
    factory.vGenerate(*m_doc.pGetTrussAr(), aUnbraced);
    EXPECT_GT(m_doc.pGetBraceAr()->GetSize(), 0) << "without it the run is braced";
}

// A stairwell of the floor below (layer 1) lies in plan where the only
// brace of a row of upstairs trusses (layer 2) would run. While storeys are
// kept apart (setting 164 at 0) the brace is laid; an opening of the
// trusses' own storey, or any while storeys carry one another, stops it.
TEST_F(BraceFactoryTest, OnlyAnOpeningOfTheTrussesStoreyStopsTheirBraces)
{
    auto* pOpening = new CROpening;
    pOpening->m_PntOrigin = CGPoint(400, 400);
    pOpening->m_dWidth = 300.0;
    pOpening->m_dHeight = 300.0;
    pOpening->m_nLevel = CROpening::LEVEL_BOTH;
    pOpening->vMakeOutline();
    m_doc.pGetOpeningAr()->Add(pOpening);
    CRTruss* aTrusses[] = {pTrussAt(0.0), pTrussAt(600.0), pTrussAt(1200.0)};
    for (CRTruss* pTruss : aTrusses)
        pTruss->vSetLayer(2);
    const struct
    {
        const char* pszName;
        short nAllStoreys;
        short nOpeningLayer;
        bool bBraced;
    } aCases[] = {
        {"storeys apart, the opening on the floor below", 0, 1, true},
        {"storeys apart, the opening on the trusses' floor", 0, 2, false},
        {"storeys carry one another", 1, 1, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        pOpening->vSetLayer(c.nOpeningLayer);
        CKvListFactory factory(&m_doc, BRACE_CEILING);
        for (CRTruss* pTruss : aTrusses)
            factory.m_aCandidates.Add(pair(pTruss, 0, 1200, 0, 0));
        CObArray aUnbraced;
        factory.vGenerate(*m_doc.pGetTrussAr(), aUnbraced);
        EXPECT_EQ(m_doc.pGetBraceAr()->GetSize() > 0, c.bBraced);
        for (INT_PTR i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
            delete m_doc.pGetBraceAr()->GetAt(i);
        m_doc.pGetBraceAr()->RemoveAll();
    }
    m_doc.pGetOpeningAr()->RemoveAll();
    delete pOpening;
}

// Valley trusses whose locations line up share a run only when they lie on
// one roof surface; other trusses share it whatever surface they lie on.
TEST_F(BraceFactoryTest, ValleyTrussesOnTwoRoofSurfacesNeverShareARun)
{
    CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    pAddTestSurface(m_doc, pPlane, {{0, 0, 0}, {10000, 0, 0}, {10000, 3000, 1732}, {0, 3000, 1732}}, 30.0);
    pAddTestSurface(m_doc, pPlane, {{10000, 6000, 0}, {0, 6000, 0}, {0, 3000, 1732}, {10000, 3000, 1732}}, 30.0);
    auto valleyAt = [&](double y, short nVariant) {
        auto* p = new CRTruss;
        *p->pGetPnt(0) = CGPoint(1000, y);
        *p->pGetPnt(1) = CGPoint(9000, y);
        p->m_Type = CRTrussType(0, nVariant);
        m_doc.pGetTrussAr()->Add(p);
        return p;
    };
    const struct
    {
        const char* pszName;
        double y2;
        short nVariant;
        INT_PTR nRuns;
    } aCases[] = {
        {"valleys on two surfaces", 5000, 4, 2},
        {"valleys on one surface", 2000, 4, 1},
        {"commons on two surfaces", 5000, 0, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* a = valleyAt(1000, c.nVariant);
        CRTruss* b = valleyAt(c.y2, c.nVariant);
        CRBraceRun aCandidates;
        for (CRTruss* p : {a, b})
        {
            CRBracePair q;
            q.pTruss = p;
            q.ptStart = CGPoint(2000, p->pGetPnt(0)->y);
            q.ptEnd = CGPoint(3200, p->pGetPnt(0)->y);
            aCandidates.Add(q);
        }
        CKvListFactory factory(&m_doc, BRACE_CEILING);
        CRBraceRunList aRuns;
        factory.vGroupRuns(aCandidates, aRuns);
        EXPECT_EQ(aRuns.GetSize(), c.nRuns);
    }
}

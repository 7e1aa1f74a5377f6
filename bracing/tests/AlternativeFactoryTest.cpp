// The chord diagonal generators' own rules: which runs continue one
// another and are joined into an alternative run, how an alternative run is
// turned before its distribution, which runs the rafter generators skip,
// and the trusses a run reports once each.
#include "bracing/tests/BraceTestSupport.h"

#include "bracing/RAlternativeFactory.h"
#include "bracing/tests/TrussRowTestSupport.h"
#include "truss/Truss.h"

namespace
{

// Builds chord runs by hand from pairs placed on bare trusses and puts them through the joining,
// turning, accepting and reporting functions of the brace factories. A second fixture further down
// writes design files instead, so that candidate pairs come from the factories' own reading of the
// chord records. Runs put into a run list are created with new and handed over as pointers. The
// list of alternative runs comes back with one slot per input run, null where a run was absorbed
// by an earlier one, so a slot must be tested before it is used.
class AlternativeFactoryTest : public BraceDocTest
{
protected:
    // The truss spans y from 0 to 10000 at the given x. The tests use variant 1 of family 0 as the
    // jack or hip, and the default variant 0 as the common truss.
    CRTruss* pTruss(double x, short nFamily = 0, short nVariant = 0)
    {
        auto* p = new CRTruss;
        *p->pGetPnt(0) = CGPoint(x, 0);
        *p->pGetPnt(1) = CGPoint(x, 10000);
        p->m_Type = CRTrussType(nFamily, nVariant);
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    // The points are free of the truss's own position, so a test can move a pair out of reach or
    // out of line without building another truss.
    static CRBracePair pair(CRTruss* p, double x, double y0, double y1)
    {
        CRBracePair r;
        r.pTruss = p;
        r.ptStart = CGPoint(x, y0);
        r.ptEnd = CGPoint(x, y1);
        return r;
    }
};

TEST_F(AlternativeFactoryTest, AHipRunContinuesWhenItLinesUpAtOneEndOnly)
{
    CRTruss* pCommon = pTruss(0);
    CRTruss* pJack = pTruss(600, 0, 1);
    struct SCase
    {
        const char* pszName;
        CRTruss* pNext;
        double dX, dY0, dY1;
        bool bContinues;
    };
    // The first run is the pair at x = 0 from y 0 to 4000. A jack pair from 0 to 2000 shares y = 0
    // but not 4000, so it continues the run. From 0 to 4000 both ends match and from 100 to 2000
    // neither does, so both are refused. The row at 1400 keeps the good alignment and fails on
    // distance alone, and the last row keeps the first row's geometry and changes just the truss.
    const SCase aCases[] = {
        { "jack aligned at the start only", pJack, 600, 0, 2000, true },
        { "aligned at both ends", pJack, 600, 0, 4000, false },
        { "aligned at neither end", pJack, 600, 100, 2000, false },
        { "beyond 1300 from the run's end", pJack, 1400, 0, 2000, false },
        { "two common trusses", pTruss(600), 600, 0, 2000, false },
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRBraceRun aX, aY;
        aX.Add(pair(pCommon, 0, 0, 4000));
        aY.Add(pair(c.pNext, c.dX, c.dY0, c.dY1));
        EXPECT_EQ(CRAlternativeFactory::bContinues(aX, aY), c.bContinues);
    }
    // Empty runs have no end pair to compare, and the answer for them is no.
    EXPECT_FALSE(CRAlternativeFactory::bContinues(CRBraceRun(), CRBraceRun()));

    CRRafterUKFactory factory(&m_doc);
    CRBraceRunList aRuns, aAlternatives;
    for (double x : { 0.0, 600.0 })
    {
        auto* pRun = new CRBraceRun;
        pRun->Add(x == 0 ? pair(pCommon, 0, 0, 4000) : pair(pJack, 600, 0, 2000));
        aRuns.Add(pRun);
    }
    factory.vBuildAlternativeRuns(aRuns, aAlternatives);
    ASSERT_EQ(aAlternatives.GetSize(), 2);
    ASSERT_NE(aAlternatives[0], nullptr);
    EXPECT_EQ(aAlternatives[0]->GetSize(), 2);
    EXPECT_EQ(aAlternatives[1], nullptr) << "the joined run gets none of its own";
}

// A run that the alternative run built so far continues goes in front of
// it: jacks on both sides of a common run, the one behind out of reach of
// the jack run's end but within reach of the common run's start.
TEST_F(AlternativeFactoryTest, ARunThatTheAlternativeRunContinuesJoinsItAtTheFront)
{
    CRTruss* pCommon = pTruss(0);
    CRTruss* pJack = pTruss(600, 0, 1);
    CRTruss* pBehind = pTruss(-900, 0, 1);
    CRBraceRunList aRuns, aAlternatives;
    // The order is part of the test: the run behind comes last, when common and jack are already
    // joined. From the jack at 600 to -900 is 1500, over the 1300 limit, but from -900 to the
    // common run's start at 0 is 900, so it can only go in front.
    for (const CRBracePair& p : {pair(pCommon, 0, 0, 4000), pair(pJack, 600, 0, 2000), pair(pBehind, -900, 0, 1500)})
    {
        auto* pRun = new CRBraceRun;
        pRun->Add(p);
        aRuns.Add(pRun);
    }
    CRRafterUKFactory(&m_doc).vBuildAlternativeRuns(aRuns, aAlternatives);
    ASSERT_EQ(aAlternatives.GetSize(), 3);
    ASSERT_NE(aAlternatives[0], nullptr);
    ASSERT_EQ(aAlternatives[0]->GetSize(), 3);
    EXPECT_EQ((*aAlternatives[0])[0].pTruss, pBehind) << "in front";
    EXPECT_EQ((*aAlternatives[0])[1].pTruss, pCommon);
    EXPECT_EQ((*aAlternatives[0])[2].pTruss, pJack);
    EXPECT_EQ(aAlternatives[1], nullptr);
    EXPECT_EQ(aAlternatives[2], nullptr);
}

TEST_F(AlternativeFactoryTest, AnAlternativeRunIsTurnedToStartAtItsShortEnd)
{
    CRTruss* p = pTruss(0);
    CRBraceRun aRun;
    // Both pairs start at y = 0, so the run counts as aligned. The lengths are 4000 and 2000, so
    // turning the run brings the second pair to index 0, and a second call must not turn it back.
    aRun.Add(pair(p, 0, 0, 4000));
    aRun.Add(pair(p, 600, 0, 2000));
    EXPECT_FALSE(CRAlternativeFactory::bEndsMisaligned(aRun));
    CRAlternativeFactory::vStartAtShortEnd(aRun);
    EXPECT_EQ(aRun[0].ptEnd.y, 2000.0) << "the longer pair came first";
    CRAlternativeFactory::vStartAtShortEnd(aRun);
    EXPECT_EQ(aRun[0].ptEnd.y, 2000.0) << "already at its short end";

    // After the turn the pairs run from 0 to 2000 and from 0 to 4000. Moving the second start to
    // 300 leaves neither the starts nor the ends in line.
    aRun[1].ptStart.y = 300;
    EXPECT_TRUE(CRAlternativeFactory::bEndsMisaligned(aRun));
    // Swapping exchanges start and end and flips bFixOtherFace with them, so the face stays tied
    // to the direction of the pair. A second swap restores both.
    CRAlternativeFactory::vSwapAllEnds(aRun);
    EXPECT_EQ(aRun[0].ptStart.y, 2000.0);
    EXPECT_EQ(aRun[0].bFixOtherFace, 1);
    CRAlternativeFactory::vSwapAllEnds(aRun);
    EXPECT_EQ(aRun[0].bFixOtherFace, 0);
}

TEST_F(AlternativeFactoryTest, RafterAndPlywoodSkipRunsOnHipsAndRunsReportTheirTrussesOnce)
{
    CRTruss* pHip = pTruss(0, 0, 1);
    CRTruss* pCommon = pTruss(600);
    CRBraceRun aHip, aCommon;
    aHip.Add(pair(pHip, 0, 0, 4000));
    aCommon.Add(pair(pCommon, 600, 0, 4000));
    aCommon.Add(pair(pCommon, 600, 0, 2000));
    CRRafterUKFactory rafter(&m_doc);
    CRPlywoodUKFactory plywood(&m_doc);
    CRCeilingFactory ceiling(&m_doc);
    EXPECT_FALSE(rafter.bAcceptPair(aHip));
    EXPECT_FALSE(plywood.bAcceptPair(aHip));
    EXPECT_TRUE(ceiling.bAcceptPair(aHip));
    EXPECT_TRUE(rafter.bAcceptPair(aCommon));
    // An empty run holds no hip truss, so the rafter generator does not refuse it.
    EXPECT_TRUE(rafter.bAcceptPair(CRBraceRun()));

    CObArray aOut;
    // The hip is in the list beforehand and the common truss occurs in both pairs of its run, so
    // one seed and three pairs must still end as two entries.
    aOut.Add(pHip);
    vAddRunTrusses(aCommon, aOut);
    vAddRunTrusses(aHip, aOut);
    EXPECT_EQ(aOut.GetSize(), 2);
}

TEST_F(AlternativeFactoryTest, TrussesWithoutDesignFilesGiveNoBracesAndNoReport)
{
    CObArray aGroup;
    aGroup.Add(pTruss(0));
    aGroup.Add(pTruss(600));
    CObArray aUnbraced;
    CRRafterUKFactory(&m_doc).vGenerate(aGroup, aUnbraced);
    EXPECT_EQ(aUnbraced.GetSize(), 0);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0);
}

// Each generator takes only its own kind of chord record from the design
// files: kind 0 the rafters, 1 the ceiling, 3 the plywood panels.
class ChordKindTest : public TrussRowTest
{
protected:
    // Runs the candidate step alone, without distribution. The run is new on each call, so counts
    // from different factories do not add up.
    INT_PTR nCandidates(CRAlternativeFactory& factory)
    {
        CRBraceRun aPairs;
        factory.vGetCandidatePairs(m_group, aPairs);
        return aPairs.GetSize();
    }
};

TEST_F(ChordKindTest, EachGeneratorTakesOnlyTheChordRecordsOfItsOwnKind)
{
    AddTrusses({0.0, 600.0, 1200.0});
    // The third value of a chord record is its kind, here 3. The last four are the two ends as x
    // and z, which gives the differences of 2000 and 900 checked below.
    WriteDesignFile("[Bracing]\nNoChords=1\nChord_1=1,2,3,1,1000,0,3000,900\n");
    CRPlywoodUKFactory plywood(&m_doc);
    CRCeilingFactory ceiling(&m_doc);
    CRRafterUKFactory rafter(&m_doc);
    CRBraceRun aPairs;
    plywood.vGetCandidatePairs(m_group, aPairs);
    ASSERT_EQ(aPairs.GetSize(), 3) << "one panel record per truss";
    EXPECT_NEAR(aPairs[0].ptEnd.x - aPairs[0].ptStart.x, 2000.0, 1e-6) << "along the truss";
    EXPECT_NEAR(aPairs[0].ptEnd.z - aPairs[0].ptStart.z, 900.0, 1e-6);
    EXPECT_EQ(nCandidates(ceiling), 0);
    EXPECT_EQ(nCandidates(rafter), 0);

    // The same factory objects are asked again after the file is rewritten, so they have to follow
    // the new contents: the plywood count drops from 3 to 0, while one ceiling and one rafter
    // record on three trusses give 3 each.
    WriteDesignFile("[Bracing]\nNoChords=2\nChord_1=1,2,1,1,1000,0,3000,0\nChord_2=1,2,0,1,1000,0,3000,900\n");
    EXPECT_EQ(nCandidates(ceiling), 3);
    EXPECT_EQ(nCandidates(rafter), 3);
    EXPECT_EQ(nCandidates(plywood), 0);
}

// A run the distribution cannot brace reports its trusses, except from the
// ceiling generator, which reports none.
TEST_F(ChordKindTest, OnlyTheCeilingGeneratorLeavesAnUnbracedRunUnreported)
{
    AddTrusses({0.0});
    // Both kinds are present, so either factory has a chord to work on and the different results
    // come from the reporting, not from a lack of candidates.
    WriteDesignFile("[Bracing]\nNoChords=2\nChord_1=1,2,1,1,1000,0,3000,0\nChord_2=1,2,0,1,1000,0,3000,900\n");
    CObArray aRafterUnbraced, aCeilingUnbraced;
    CRRafterUKFactory(&m_doc).vGenerate(m_group, aRafterUnbraced);
    CRCeilingFactory(&m_doc).vGenerate(m_group, aCeilingUnbraced);
    EXPECT_EQ(aRafterUnbraced.GetSize(), 1) << "a single truss gives no pair to brace";
    EXPECT_EQ(aCeilingUnbraced.GetSize(), 0);
}

} // namespace

// The rules the code-15 generators share: the points where runners cross
// each truss and its supports, the aisles and sub-runs across the trusses,
// the span limits and classes, and the bays chosen by ply units.
#include "bracing/RRunnerData.h"
#include "bracing/RTieBeamFactory.h"

#include "bracing/RBrace.h"
#include "project/RCommon.h"
#include "bracing/tests/TrussRowTestSupport.h"
#include "trussedit/WallGeometry.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <memory>
#include <vector>

namespace
{
// Sets up rows of trusses along x with runners and walls across them. The document borrows the
// walls, which m_walls owns, and each wall points to one of the two wall types held here.
class RunnerRunsTest : public TrussRowTest
{
protected:
    void SetUp() override
    {
        TrussRowTest::SetUp();
        m_doc.pGetCommon()->vSetReal(9, 600.0);
        // A plate on each face: the wall search cuts the trusses with them.
        CArray<double, double> aLayers;
        aLayers.Add(45.0);
        aLayers.Add(45.0);
        m_bearing.vSetGeometry(90.0, aLayers, CRWallType::KIND_OUTER);
        m_firewall.m_nKind = CRWallType::KIND_FIREWALL;
    }
    void AddRunner(double x, double y0, double y1, double z)
    {
        // A runner keeps its x and height and runs in y, so it crosses the trusses at right
        // angles. y0 may be greater than y1; the direction it is drawn in must not matter to the
        // records.
        auto* p = new CRBrace(BRACE_RUNNER, CGPoint(x, y0, z), CGPoint(x, y1, z));
        m_doc.pGetBraceAr()->Add(p);
    }
    // A bearing wall across the trusses, 2400 high.
    CRWall* AddWall(double x0, double y0, double x1, double y1, CRWallType* pType)
    {
        auto& w = m_walls.emplace_back(std::make_unique<CRWall>());
        w->vSetDefaults();
        w->pWallType = pType;
        w->nRef = 1;
        w->nDir = 2;
        w->PntStart = CGPoint(x0, y0, 0);
        w->PntEnd = CGPoint(x1, y1, 0);
        w->bSupporting = 1;
        // Both ends of the wall get the same levels, so its top is flat and 2400 is the height
        // wherever a truss crosses it.
        for (short n = 0; n < 2; ++n)
        {
            w->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
            w->vSetZ(n, CRWall::LEVEL_UPPER, 2400.0);
        }
        m_doc.pGetWallAr()->Add(w.get());
        return w.get();
    }
    std::vector<std::unique_ptr<CRWall>> m_walls;
    CRWallType m_bearing, m_firewall;
};

// Records at the given distances across trusses along x, each with one point
// (or two, the first record's span apart).
struct RecordRun
{
    // The trusses and records live as long as this object. aRun holds plain pointers to the same
    // records, so a RecordRun has to outlive the sub-runs split from it.
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    CGCArray<CRRunnerData> aRecords;
    CRRunAr aRun;
    RecordRun(std::initializer_list<double> aY, double dFirstSpan)
    {
        for (double y : aY)
        {
            auto& t = aTrusses.emplace_back(std::make_unique<CRTruss>());
            t->m_Pnt[0] = CGPoint(0, y, 0);
            t->m_Pnt[1] = CGPoint(20000, y, 0);
            auto* p = new CRRunnerData(t.get());
            p->arPnts.Add(CGPoint(1000, y, 0));
            // The check stands before the record is added, so the array is empty for the first
            // record and for no other. That record's two points give the run its span; the others
            // have a single point and no span.
            if (aRecords.GetSize() == 0)
                p->arPnts.Add(CGPoint(1000 + dFirstSpan, y, 0));
            aRecords.Add(p);
            aRun.Add(p);
        }
    }
};
} // namespace

TEST(RunnerRuleTest, LengthLimitsSpanClassesAndPartners)
{
    // The values fit 16500 less 0.3 times the span, capped at 14500. A span of 10000 gives 13500;
    // 6666 would give 14500.2 and is capped; 60000 goes below zero and is returned as it is.
    EXPECT_EQ(dGetMaxRunLength(10000), 13500);
    EXPECT_EQ(dGetMaxRunLength(5000), 14500);
    EXPECT_EQ(dGetMaxRunLength(6666), 14500);
    EXPECT_EQ(dGetMaxRunLength(60000), -1500) << "no lower bound";

    // The span and the second value work together. With 400, a span of 10000 gives class 0, while
    // 9000 and 10500 on either side give 2. For bLong either one is enough: 8000 with 400 is not
    // long, but raising the first to 9000 or the second to 451 makes it so.
    struct Class
    {
        double S, e;
        int n;
        bool bLong;
    } aClasses[] = {{10000, 400, 0, true}, {10000, 450, 1, true}, {15000, 450, 2, true}, {8000, 400, 2, false},
                    {8000, 451, 1, true},  {10500, 400, 2, true}, {9000, 400, 2, true}};
    for (const Class& c : aClasses)
    {
        EXPECT_EQ(nClassifySpan(c.S, c.e), c.n) << c.S << " " << c.e;
        EXPECT_EQ(bIsLongOrHighSpan(c.S, c.e), c.bLong) << c.S << " " << c.e;
    }

    // The partner of index 7 is the next one, 8, when the fraction is one half or more, or when
    // there is practically none. A fraction in between goes two back, to 5. Both limits have a
    // tolerance: 7.005 still counts as whole and 7.4996 as a half.
    struct Partner
    {
        double p;
        int n;
    } aPartners[] = {{7.5, 8}, {7.25, 5}, {7.0, 8}, {7.005, 8}, {7.4996, 8}, {7.75, 8}};
    for (const Partner& c : aPartners)
        EXPECT_EQ(nGetPartnerIndex(c.p, 7), c.n) << c.p;
}

TEST_F(RunnerRunsTest, BaysFollowThePlyUnitsOfTheRun)
{
    CRTieBeamFactory factory(&m_doc);
    factory.dSpanMax = 10000;
    std::vector<std::unique_ptr<CRTruss>> aTrusses;
    CGCArray<CRRunnerData> aRecords;
    CRRunAr aRun;
    // The records have no points, since the choice of bays here needs just the plies of each truss
    // and the maximum span set by hand above.
    for (int i = 0; i < 30; ++i)
    {
        aTrusses.push_back(std::make_unique<CRTruss>());
        aRecords.Add(new CRRunnerData(aTrusses.back().get()));
        aRun.Add(aRecords[i]);
    }
    CRBayList aBays;
    factory.vChooseBays(aRun, aBays);
    ASSERT_EQ(aBays.size(), 2);
    // Thirty units make two bays of 15, with centres at 7.5 and 22.5. The first centre is reached
    // at index 7, whose truss brings the sum to 8. The pair is the index before it, 6, and the
    // partner for a fraction of one half, 8. The second centre is reached at index 22 and gives 21
    // and 23.
    EXPECT_EQ(aBays[0], std::make_pair(6, 8));
    EXPECT_EQ(aBays[1], std::make_pair(21, 23));

    // Three plies count four units: the station 7.5 now falls inside truss 5.
    aTrusses[5]->m_nPlies = 3;
    EXPECT_EQ(nGetPlyUnits(aTrusses[5].get()), 4);
    // The other 29 trusses count one unit each, so the sum is 29 + 4 = 33. Indices 0 to 4 reach 5
    // units and index 5 takes the sum to 9, past the centre at 8.25.
    EXPECT_EQ(nSumPlyUnits(aRun), 33);
    aBays.clear();
    factory.vChooseBays(aRun, aBays);
    ASSERT_EQ(aBays.size(), 2);
    EXPECT_EQ(aBays[0].first, 4) << "t 33, two bays of 16.5: 8.25 reached at truss 5";
    EXPECT_EQ(aBays[0].second, 3) << "a fraction below one half takes the partner two back";

    // Zero, a negative span and one above 200000 are refused: the run gets no bays at all instead
    // of bays from a meaningless span.
    for (double S : {0.0, -5.0, 200001.0})
    {
        factory.dSpanMax = S;
        aBays.clear();
        factory.vChooseBays(aRun, aBays);
        EXPECT_EQ(aBays.size(), 0) << S;
    }
    aTrusses[0]->m_nPlies = 0;
    EXPECT_EQ(nGetPlyUnits(aTrusses[0].get()), 1) << "no plies counts as one";
}

TEST_F(RunnerRunsTest, RecordsHoldTheRunnerCrossingsInOrderAlongTheTruss)
{
    // The runners stop at y 2000, so they cross the trusses at 0 and 600 but never reach the one
    // at 3000.
    AddTrusses({0, 600, 3000});
    AddRunner(3000, -100, 2000, 2000);
    // Added second and drawn the other way round, yet nearer the start of the truss. Its crossing
    // therefore has to come first, and arBraces has to follow the same order as arPnts.
    AddRunner(1500, 2000, -100, 1000);
    CRTieBeamFactory factory(&m_doc);
    CGCArray<CRRunnerData> aRecords;
    factory.vBuildRunnerData(m_group, aRecords);
    ASSERT_EQ(aRecords.GetSize(), 2) << "the truss no runner crosses has no record";
    const CRRunnerData& r = *aRecords[0];
    EXPECT_EQ(r.pTruss, m_trusses[0].get());
    ASSERT_EQ(r.arPnts.GetSize(), 2);
    EXPECT_NEAR(r.arPnts[0].x, 1500, 1e-6);
    EXPECT_NEAR(r.arPnts[0].z, 1000, 1e-6) << "without supports the crossings keep their heights";
    EXPECT_NEAR(r.arPnts[1].x, 3000, 1e-6);
    EXPECT_NEAR(r.arPnts[1].z, 2000, 1e-6);
    ASSERT_EQ(r.arBraces.GetSize(), 2);
    EXPECT_EQ(r.arBraces[0], m_doc.pGetBraceAr()->GetAt(1));
    // The reference point lies midway between the crossings: (1500 + 3000) / 2 = 2250.
    EXPECT_NEAR(r.GetRefPnt().x, 2250, 1e-6);
    EXPECT_NEAR(r.dGetStation(CGPoint(0, -600, 0), 90.0), r.arPnts[0].y + 600, 1e-6);
}

TEST_F(RunnerRunsTest, SupportsAddTheFirstAndWithTwoSupportsTheLastPointAtTheBaseLevel)
{
    AddTrusses({0, 600});
    AddRunner(3000, -100, 2000, 2000);
    // Levels kept over the walls ("Global" off).
    m_trusses[0]->m_bSupportLevelRelative = 0;
    m_trusses[0]->m_dSupportLevel = 50;
    m_trusses[1]->m_bSupportLevelRelative = 0;
    m_trusses[1]->m_dSupportLevel = 50;
    AddWall(100, -1000, 100, 4000, &m_bearing);
    CRTieBeamFactory factory(&m_doc);
    CGPoint o;
    // The support points count from this corner of the outline, so o is added to them to compare
    // with the crossings, which are in plan coordinates.
    m_trusses[0]->GetOutlinePnt(o, 0, -1);
    // The walls under the truss are its supports.
    CGPointArray aEnds;
    m_trusses[0]->vGetSupportPnts(&m_doc, nullptr, aEnds);
    ASSERT_EQ(aEnds.GetSize(), 2);
    EXPECT_EQ(dGetCeilingLevel(&m_doc, m_trusses[0].get()), 2450) << "own level over the wall top";
    {
        // The block drops the records made with one wall, so those built after the second wall
        // start from an empty array.
        CGCArray<CRRunnerData> aRecords;
        factory.vBuildRunnerData(m_group, aRecords);
        ASSERT_EQ(aRecords.GetSize(), 2);
        const CGPointArray& a = aRecords[0]->arPnts;
        ASSERT_EQ(a.GetSize(), 2) << "one support: its start alone";
        EXPECT_NEAR(a[0].x, o.x + aEnds[0].x, 1e-6);
        EXPECT_NEAR(a[0].y, o.y, 1e-6);
        EXPECT_NEAR(a[1].x, 3000, 1e-6);
        // Once there are supports, the crossing gives up the runner's height of 2000 and takes the
        // base level as well: wall top 2400 plus the truss's own 50.
        EXPECT_EQ(a[0].z, 2450);
        EXPECT_EQ(a[1].z, 2450);
    }
    AddWall(5800, -1000, 5800, 4000, &m_bearing);
    m_trusses[0]->vGetSupportPnts(&m_doc, nullptr, aEnds);
    // Each support contributes a start and an end, so two walls give four points. The record uses
    // the outer ones, index 0 and index 3, with the runner's crossing between them.
    ASSERT_EQ(aEnds.GetSize(), 4);
    CGCArray<CRRunnerData> aRecords;
    factory.vBuildRunnerData(m_group, aRecords);
    const CGPointArray& a = aRecords[0]->arPnts;
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_NEAR(a[0].x, o.x + aEnds[0].x, 1e-6);
    EXPECT_NEAR(a[1].x, 3000, 1e-6);
    EXPECT_NEAR(a[2].x, o.x + aEnds[3].x, 1e-6);
    EXPECT_EQ(aRecords[0]->arBraces.GetSize(), 1) << "supports have no runner";
}

TEST_F(RunnerRunsTest, AislesBreakAtGapsWiderThanTheSpacingAndAtFirewalls)
{
    // Spacings 600, 600, 600, 700, 700.1: the common spacing is 600, the
    // limit 700.
    AddTrusses({1800, 0, 600, 2500, 3200.1, 1200});
    AddRunner(3000, -100, 4000, 2000);
    CRTieBeamFactory factory(&m_doc);
    CGCArray<CRRunnerData> aRecords;
    factory.vBuildRunnerData(m_group, aRecords);
    CGCArray<CRRunAr> aAisles;
    factory.vBuildAisles(aRecords, aAisles);
    ASSERT_EQ(aAisles.GetSize(), 2);
    ASSERT_EQ(aAisles[0]->GetSize(), 5);
    const double aExpected[] = {0, 600, 1200, 1800, 2500};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(aAisles[0]->GetAt(i)->arPnts[0].y, aExpected[i], 1e-6) << "ordered across the trusses";
    EXPECT_EQ(aAisles[1]->GetSize(), 1);

    auto& w = m_walls.emplace_back(std::make_unique<CRWall>());
    // The wall runs along the trusses at y 300, between those at 0 and 600. The first aisle of
    // five becomes one and four, and with the lone last truss that makes three.
    w->PntStart = CGPoint(-100, 300, 0);
    w->PntEnd = CGPoint(7000, 300, 0);
    w->pWallType = &m_firewall;
    m_doc.pGetWallAr()->Add(w.get());
    // Deletes the aisles but not the records in them, which aRecords still holds and which are
    // used again in the next call.
    aAisles.vDeleteAll();
    factory.vBuildAisles(aRecords, aAisles);
    ASSERT_EQ(aAisles.GetSize(), 3);
    EXPECT_EQ(aAisles[0]->GetSize(), 1) << "the firewall splits the first gap";
}

TEST_F(RunnerRunsTest, SubRunsStayWithinTheStepFromTheirFirstRecord)
{
    {
        // Span 10000 gives the limit 13500; length 20000: step 10000.
        RecordRun r({0, 4000, 10000, 10001, 20000}, 10000);
        EXPECT_EQ(r.aRun.dGetLength(), 20000);
        EXPECT_EQ(r.aRun.dGetMaxLength(), 13500);
        CGCArray<CRRunAr> aSub;
        r.aRun.vSplitByLength(aSub);
        ASSERT_EQ(aSub.GetSize(), 2);
        EXPECT_EQ(aSub[0]->GetSize(), 3) << "a record exactly 10000 away still belongs";
        EXPECT_EQ(aSub[1]->GetSize(), 2);
    }
    {
        // The first three records fill the first step. What is left is a single record, and a
        // sub-run needs a second one to be kept.
        RecordRun r({0, 6000, 10000, 20000}, 10000);
        CGCArray<CRRunAr> aSub;
        r.aRun.vSplitByLength(aSub);
        ASSERT_EQ(aSub.GetSize(), 1);
        EXPECT_EQ(aSub[0]->GetSize(), 3) << "the lone last record belongs to none";
    }
    {
        RecordRun r({0, 6000, 10000}, 10000);
        CGCArray<CRRunAr> aSub;
        r.aRun.vSplitByLength(aSub);
        ASSERT_EQ(aSub.GetSize(), 1);
        EXPECT_EQ(aSub[0]->GetSize(), 3) << "shorter than the limit: the whole run";
    }
}

TEST_F(RunnerRunsTest, SpanMaxAndEndValuesOfRunsWithAndWithoutTrusses)
{
    AddTrusses({0, 600});
    // Runs without any record or pair fall back on fixed values: a span of 9000 and an end value
    // of 400. Their length and maximum length are 0.
    CRRunAr aEmpty;
    CRBraceRun aNoPairs;
    EXPECT_EQ(aEmpty.dGetSpanMax(&m_doc), 9000);
    EXPECT_EQ(aEmpty.dGetEndValue(), 400);
    EXPECT_EQ(dGetPairRunSpanMax(aNoPairs, &m_doc), 9000);
    EXPECT_EQ(dGetPairRunEndValue(aNoPairs), 400);
    EXPECT_EQ(dGetPairRunMaxLength(&m_doc, aNoPairs), 0);
    EXPECT_EQ(dGetPairRunLength(aNoPairs), 0);

    // A single truss does not share the fallback of an empty run: a missing file and a value that
    // is no number both give 0, not 9000.
    EXPECT_EQ(dGetSpanMax(m_trusses[0].get(), &m_doc), 0) << "no design file";
    WriteDesignFile("[Bracing]\nSpanMax=12500.5\n");
    EXPECT_EQ(dGetSpanMax(m_trusses[0].get(), &m_doc), 12500.5);
    WriteDesignFile("[Bracing]\nSpanMax=wide\n");
    EXPECT_EQ(dGetSpanMax(m_trusses[0].get(), &m_doc), 0);

    // Item 1 is the width at the first end of the truss. The second end has none set and falls
    // back on 400, as does a null truss.
    m_trusses[0]->m_Bracing.vSetItemDouble(1, 520);
    EXPECT_EQ(dGetSupportWidth(m_trusses[0].get(), CGPoint(100, 0, 0)), 520);
    EXPECT_EQ(dGetSupportWidth(m_trusses[0].get(), CGPoint(3000, 0, 0)), 400) << "halfway counts as end 2";
    EXPECT_EQ(dGetSupportWidth(nullptr, CGPoint()), 400);

    CRRunnerData record(m_trusses[0].get());
    record.arPnts.Add(CGPoint(100, 0, 0));
    CRRunAr aRun;
    // The run borrows the record, which lives on the stack here. Its point at x 100 lies near the
    // first end, hence the 520.
    aRun.Add(&record);
    EXPECT_EQ(aRun.dGetEndValue(), 520);

    CRBraceRun aPairs;
    CRBracePair a, b;
    a.pTruss = m_trusses[0].get();
    // Both pairs start near the second end, so the 520 set for the first end of the first truss
    // must not show up in the end value. The run is measured across the trusses, from y 0 to 600.
    a.ptStart = CGPoint(5900, 0, 0);
    b.pTruss = m_trusses[1].get();
    b.ptStart = CGPoint(5900, 600, 0);
    aPairs.Add(a);
    aPairs.Add(b);
    EXPECT_EQ(dGetPairRunEndValue(aPairs), 400);
    EXPECT_EQ(dGetPairRunLength(aPairs), 600);
    // A span of 0 would allow more than the cap, so the limit is 14500; the run without pairs gave
    // 0 instead.
    EXPECT_EQ(dGetPairRunMaxLength(&m_doc, aPairs), 14500) << "no walls: span 0";
    CObArray aNotAssigned;
    aNotAssigned.Add(m_trusses[0].get());
    // The truss is in the list before the call, and adding the run's trusses must not enter it
    // twice.
    aRun.vAddToNotAssigned(aNotAssigned);
    EXPECT_EQ(aNotAssigned.GetSize(), 1) << "held already";
}

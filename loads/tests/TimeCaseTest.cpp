// The time cases of a lift: hoist positions, shared point loads, the
// trusses that carry them, merging, the design program's own positions and
// the design-file records.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "core/GPointArray.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RTimeCase.h"
#include "loads/RTrussAuxData.h"
#include "loads/tests/LoadsTestSupport.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace
{
// m_lines owns the moving lines, while the document's array and m_run hold plain pointers to the
// same objects. The tests run vBuildTimeCases on m_run, or let the project data work from the
// document's array, and read the outcome through Cases().
class TimeCaseTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        LoadsPageTest::SetUp();
        std::filesystem::create_directories(DrivePath("d/jobs/lift"));
        m_doc->SetPathName("D:\\jobs\\lift\\lift.kqp", FALSE);
    }
    void TearDown() override
    {
        // The cases go first because they point to lines. The line arrays are only emptied, not
        // deleted from, since their lines belong to m_lines or to a unique_ptr inside a test.
        m_doc->pGetTimeCaseAr()->vDeleteAll();
        m_doc->pGetHoistLoadLineAr()->RemoveAll();
        m_doc->pGetHoistLoadLineAr2()->RemoveAll();
        m_lines.clear();
        LoadsPageTest::TearDown();
    }
    // A moving line of 1000 N dead and 2000 N live.
    CRHoistLoadLine* pMovingLine(const CGPoint& from, const CGPoint& to, double dShare)
    {
        auto p = std::make_unique<CRHoistLoadLine>(m_doc.get(), from, to);
        p->m_nType = CRHoistLoadLine::TYPE_MOVING;
        p->m_strMark = "L1";
        // This is the fraction that goes to the truss under the load; what is left is split
        // between its two neighbours.
        p->m_dShareFactor = dShare;
        p->m_Load.m_dDead = 1000.0;
        p->m_Load.m_dLive = 2000.0;
        m_doc->pGetHoistLoadLineAr()->Add(p.get());
        m_lines.push_back(std::move(p));
        m_run.Add(m_lines.back().get());
        // The pointer is taken from m_lines because p is null once it has been moved in.
        return m_lines.back().get();
    }
    // Main trusses along x, 6000 long, at each y.
    std::vector<CRTruss*> Trusses(std::initializer_list<double> ys)
    {
        std::vector<CRTruss*> a;
        int n = 0;
        for (double y : ys)
        {
            CString strMark;
            // Marks count from 1 in the order of the y values, so t[0] is T1 and t[1] is T2.
            strMark.Format("T%d", ++n);
            a.push_back(pAddLoadTestTruss(m_doc.get(), strMark, CGPoint(-3000, y, 0), CGPoint(3000, y, 0)));
        }
        return a;
    }
    CRTimeCaseAr& Cases() { return *m_doc->pGetTimeCaseAr(); }
    // The share of the line's moving load that the case puts on the truss.
    double dShareOn(const CRTimeCase& c, const CRTruss* pTruss)
    {
        // Dividing by the line's 1000 N dead load turns a load into a share, 600 N into 0.6, so
        // this helper holds only for lines made by pMovingLine. It adds up, as one truss may carry
        // several point loads of a case.
        double d = 0.0;
        for (INT_PTR i = 0; i < c.m_aPointLoads.GetSize(); ++i)
            if (c.m_aPointLoads[i]->m_pTruss == pTruss)
                d += c.m_aPointLoads[i]->m_dDeadLoad / 1000.0;
        return d;
    }
    CRHoistLoadLineAr m_run;
    std::vector<std::unique_ptr<CRHoistLoadLine>> m_lines;
};
} // namespace

TEST_F(TimeCaseTest, AMovingLineSharesItsLoadWithTheNeighbouringTrusses)
{
    const auto t = Trusses({-600, 0, 600});
    CRHoistLoadLine* pLine = pMovingLine(CGPoint(0, -1000), CGPoint(0, 1000), 0.6);
    m_run.vBuildTimeCases(m_doc.get(), Cases());
    // The line crosses all three trusses, at y = -600, 0 and 600, and each crossing gives one
    // case.
    ASSERT_EQ(Cases().GetSize(), 3);
    const CRTimeCase& first = *Cases().pGetCase(0);
    // The outermost truss has no neighbour on its far side and keeps that part itself: 0.6 + 0.2 =
    // 0.8, with 0.2 for the inner neighbour, so the whole load is still placed.
    EXPECT_NEAR(dShareOn(first, t[0]), 0.8, 1e-9);
    EXPECT_NEAR(dShareOn(first, t[1]), 0.2, 1e-9);
    EXPECT_NEAR(dShareOn(first, t[2]), 0.0, 1e-9);
    const CRTimeCase& middle = *Cases().pGetCase(1);
    EXPECT_NEAR(dShareOn(middle, t[0]), 0.2, 1e-9);
    EXPECT_NEAR(dShareOn(middle, t[1]), 0.6, 1e-9);
    EXPECT_NEAR(dShareOn(middle, t[2]), 0.2, 1e-9);
    ASSERT_EQ(middle.m_aPointLoads.GetSize(), 3);
    // The load on the truss under the hoist comes first and those on the neighbours follow, so
    // index 0 is the main one.
    const CRTimeCasePointLoad& main = *middle.m_aPointLoads[0];
    EXPECT_EQ(main.m_pTruss, t[1]);
    // 0.6 of the 2000 N live load.
    EXPECT_NEAR(main.m_dLiveLoad, 1200.0, 1e-9);
    // The root of 0.6 is 0.7746, giving 77.46, which the integer radius holds as 77.
    EXPECT_EQ(main.m_nRadius, 77); // 100 times the root of 0.6
    // Positions are measured from the truss's start at x = -3000, and the line crosses at x = 0.
    EXPECT_NEAR(main.m_dPosition, 3000.0, 1.0);
    EXPECT_EQ(middle.m_pLine, pLine);
    EXPECT_EQ(middle.m_aLoaded.GetSize(), 3);
    EXPECT_EQ(middle.m_aRuns.GetSize(), 1);

    // Emptying the array beforehand makes the count below that of the new build alone.
    Cases().vDeleteAll();
    pLine->m_bFullFirst = 1;
    m_run.vBuildTimeCases(m_doc.get(), Cases());
    ASSERT_EQ(Cases().GetSize(), 3);
    // With the full load on the first position nothing is left to share, and no point load of zero
    // is made for the neighbour.
    ASSERT_EQ(Cases().pGetCase(0)->m_aPointLoads.GetSize(), 1);
    EXPECT_NEAR(dShareOn(*Cases().pGetCase(0), t[0]), 1.0, 1e-9);

    Cases().vDeleteAll();
    pLine->m_bFullFirst = 0;
    pLine->m_dShareFactor = 1.0;
    m_run.vBuildTimeCases(m_doc.get(), Cases());
    ASSERT_EQ(Cases().GetSize(), 3);
    // A share factor of 1.0 leaves (1 - 1) / 2 = 0 for each neighbour, so every case has its main
    // load only.
    for (INT_PTR i = 0; i < 3; ++i)
        EXPECT_EQ(Cases().pGetCase(i)->m_aPointLoads.GetSize(), 1) << i;
}

TEST_F(TimeCaseTest, SharesOfTheFirstAndLastPositions)
{
    CRHoistLoadLine* pLine = pMovingLine(CGPoint(0, 0), CGPoint(0, 1), 0.6);
    // A neighbour's share is (1 - 0.6) / 2 = 0.2. The main share grows by that amount for each end
    // the position lies at: 0.8 at one end, 1.0 when it is first and last at once. The neighbour's
    // figure stays 0.2 even in that last row, so it does not say whether there is a neighbour.
    struct Row { bool bFirst, bLast; double dMain, dNeighbour; } rows[] = {
        {false, false, 0.6, 0.2}, {true, false, 0.8, 0.2}, {false, true, 0.8, 0.2}, {true, true, 1.0, 0.2}};
    for (const Row& r : rows)
    {
        double dMain = 0.0, dNeighbour = 0.0;
        pLine->vGetShares(r.bFirst, r.bLast, dMain, dNeighbour);
        EXPECT_NEAR(dMain, r.dMain, 1e-12) << r.bFirst << r.bLast;
        EXPECT_NEAR(dNeighbour, r.dNeighbour, 1e-12) << r.bFirst << r.bLast;
    }
    // The full-load flag for the last position overrides the share factor: the main truss gets 1.0
    // and the neighbour's figure drops to zero, unlike in the rows above.
    pLine->m_bFullLast = 1;
    double dMain = 0.0, dNeighbour = 0.0;
    pLine->vGetShares(false, true, dMain, dNeighbour);
    EXPECT_DOUBLE_EQ(dMain, 1.0);
    EXPECT_DOUBLE_EQ(dNeighbour, 0.0);
}

TEST_F(TimeCaseTest, EqualPositionsMakeOneTimeCase)
{
    const auto t = Trusses({0});
    CRHoistLoadLine* pLine = pMovingLine(CGPoint(0, -1000), CGPoint(0, 1000), 1.0);
    CRTimeCaseDataAr aPositions;
    for (int i = 0; i < 3; ++i)
    {
        auto* p = new CRTimeCaseData;
        p->m_pLine = pLine;
        p->m_pTruss = t[0];
        // The x values are 0, 0.3 and 100. The first two lie close enough together to count as one
        // position, so two of the three remain.
        p->m_Pnt = CGPoint(i == 2 ? 100.0 : 0.3 * i, 0);
        aPositions.Add(p);
    }
    vRemoveDuplicates(aPositions);
    ASSERT_EQ(aPositions.GetSize(), 2);
    vCreateTimeCases(aPositions, Cases());
    EXPECT_EQ(Cases().GetSize(), 2);
    // Making the cases does not use up the positions; the array still holds them and they have to
    // be deleted here.
    aPositions.vDeleteAll();
}

TEST_F(TimeCaseTest, TheDescentThroughTheSupportsEndsWhenTrussesNameEachOther)
{
    const auto t = Trusses({0, 600});
    // The two entries form a loop, t[0] carried by t[1] and t[1] by t[0], so a descent that did
    // not remember the trusses it had reached would not end.
    t[0]->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry{t[1], 0});
    t[1]->pGetAuxData()->m_aCarriers.Add(CRCarrierEntry{t[0], 0});
    CRTimeCase c;
    auto* pLoad = new CRTimeCasePointLoad;
    pLoad->m_pTruss = t[0];
    c.vAddPointLoad(pLoad);
    c.vUpdateTrussSets(*m_doc->pGetTrussAr(), false);
    ASSERT_EQ(c.m_aLoaded.GetSize(), 1);
    // Following the loop once around lists t[1] and then t[0] as supports, although t[0] is the
    // loaded truss too.
    ASSERT_EQ(c.m_aSupporting.GetSize(), 2);
    EXPECT_EQ(c.m_aSupporting.GetAt(0), t[1]);
    // m_aBearing runs parallel to m_aSupporting: entry 0 lists the trusses that bear on support 0,
    // here t[0] on t[1].
    ASSERT_EQ(c.m_aBearing[0]->GetSize(), 1);
    EXPECT_EQ(c.m_aBearing[0]->GetAt(0), t[0]);
    t[0]->pGetAuxData()->m_aCarriers.RemoveAll();
    t[1]->pGetAuxData()->m_aCarriers.RemoveAll();
}

TEST_F(TimeCaseTest, MergingNeverCombinesCasesOfOneRun)
{
    const auto t = Trusses({0, 600, 1200});
    // Each case made here has one loaded truss, rests on t[2] and belongs to one run, so a shared
    // support is present in every pair and the run decides whether two may merge.
    auto pCase = [&](CRTruss* pLoaded, const CGPoint& p, CRHoistLoadLineAr* pRun) {
        auto* c = new CRTimeCase;
        auto* pLoad = new CRTimeCasePointLoad;
        pLoad->m_pTruss = pLoaded;
        pLoad->m_Pnt = p;
        c->vAddPointLoad(pLoad);
        c->m_aLoaded.Add(pLoaded);
        c->m_aSupporting.Add(t[2]);
        // The list may be empty, but it must be there to keep m_aBearing as long as m_aSupporting.
        c->m_aBearing.Add(new CRTrussAr);
        c->vAddRun(pRun, false);
        return c;
    };
    CRHoistLoadLineAr run1, run2;
    Cases().Add(pCase(t[0], CGPoint(0, 0), &run1));
    Cases().Add(pCase(t[1], CGPoint(0, 600), &run1));
    Cases().vMergeCases();
    // Both cases rest on t[2] and would qualify by their support, but they come from run1, whose
    // positions follow one another and do not act together.
    EXPECT_EQ(Cases().GetSize(), 2);

    Cases().Add(pCase(t[1], CGPoint(500, 600), &run2));
    Cases().vMergeCases();
    // Each case of the first run merges with the second run's case over the
    // shared support; the merged cases are not merged again with a disjoint
    // partner holding the same points.
    ASSERT_EQ(Cases().GetSize(), 5);
    // The three source cases stay at indices 0 to 2 and the merged ones are appended, so index 3
    // is the first of them.
    const CRTimeCase& merged = *Cases().pGetCase(3);
    EXPECT_EQ(merged.m_aPointLoads.GetSize(), 2);
    EXPECT_EQ(merged.m_aRuns.GetSize(), 2);
    EXPECT_EQ(merged.m_pLine, nullptr);
    // A case at the same points as one already there is refused.
    CRTimeCase* pSame = pCase(t[0], CGPoint(0, 0.2), &run2);
    // The point lies 0.2 from that of the first case and still counts as the same, and the
    // different run does not make the case a new one.
    EXPECT_FALSE(Cases().bAddUnique(pSame));
    // A refused case is not taken over by the array, so the caller has to delete it.
    delete pSame;
}

TEST_F(TimeCaseTest, TheDesignProgramsHoistPositionsMakeRovingCases)
{
    const auto t = Trusses({0});
    t[0]->m_bRovingLoad = 1;
    CString strFile;
    t[0]->strGetMarkFilePath(strFile, m_doc.get());
    // The path comes back with its folder and mark in capitals; Windows file names ignore case, so
    // it still leads to the folder made in SetUp.
    EXPECT_EQ(strFile, CString("D:\\JOBS\\LIFT\\T1.zqi"));
    WritePrivateProfileString("Hoist", "HoistPosition", "150,900", strFile);
    auto pRoving = std::make_unique<CRRovingLoadLine>(m_doc.get(), t[0], CGLine(t[0]->m_Pnt[0], t[0]->m_Pnt[1]));
    // The line has to be in this array before the positions are read, because each new case is
    // expected to point back to it.
    m_doc->pGetHoistLoadLineAr2()->Add(pRoving.get());

    // The name is given in lower case although the mark is T1, so the truss must be found without
    // regard to case.
    Cases().vReadHoistPositions("t1", m_doc.get());
    ASSERT_EQ(Cases().GetSize(), 2);
    const double aExpected[] = {150.0, 900.0};
    for (INT_PTR i = 0; i < 2; ++i)
    {
        const CRTimeCase& c = *Cases().pGetCase(i);
        EXPECT_EQ(c.m_bRoving, 1);
        EXPECT_EQ(c.m_pLine, pRoving.get());
        ASSERT_EQ(c.m_aPointLoads.GetSize(), 1);
        const CRTimeCasePointLoad& load = *c.m_aPointLoads[0];
        EXPECT_DOUBLE_EQ(load.m_dPosition, aExpected[i]);
        // A position is a distance along the truss from its start: 150 lies at x = -3000 + 150 =
        // -2850.
        EXPECT_NEAR(load.m_Pnt.x, -3000.0 + aExpected[i], 1e-9);
        // The one truss carries the whole roving load, so the radius is 100 times the root of 1.
        EXPECT_EQ(load.m_nRadius, 100);
        EXPECT_DOUBLE_EQ(load.m_dDeadLoad, m_doc->pGetRovingLoadData()->m_Load.m_dDead);
    }
    Cases().vDeleteAll();
    WritePrivateProfileString("Hoist", "HoistPosition", "", strFile);
    Cases().vReadHoistPositions("T1", m_doc.get());
    // A key that is present but empty yields no case at all, not one at position 0.
    EXPECT_EQ(Cases().GetSize(), 0);
}

TEST_F(TimeCaseTest, ARovingLoadStartsAndEndsOnTheBearings)
{
    const auto t = Trusses({0});
    vSetLoadTestSupports(m_doc.get(), "T1", {"1,100,0,90,2", "1,5900,0,90,2"});
    auto pRoving = std::make_unique<CRRovingLoadLine>(m_doc.get(), t[0], CGLine(t[0]->m_Pnt[0], t[0]->m_Pnt[1]));
    const double x0 = t[0]->GetStationOrigin().x;
    CGPointArray aPnts;
    pRoving->GetBandPnts(m_doc.get(), pRoving->GetLine(), aPnts);
    // Two stations sit on the bearing centres, 100 and 5900 from the station origin, and nine lie
    // between them.
    ASSERT_EQ(aPnts.GetSize(), 11);
    EXPECT_NEAR(aPnts[0].x, x0 + 100.0, 1e-6);
    EXPECT_NEAR(aPnts[10].x, x0 + 5900.0, 1e-6);
    // The inner stations lie evenly between the bearings' inner faces.
    EXPECT_NEAR(aPnts[1].x - (x0 + 145.0), 571.0, 1e-6);
    // The bearings are 90 wide, so their inner faces are at 100 + 45 = 145 and 5900 - 45 = 5855.
    // The 5710 between them makes ten steps of 571, and the ninth station is one step short of the
    // far face.
    EXPECT_NEAR(aPnts[9].x, x0 + 5855.0 - 571.0, 1e-6);

    // Without bearings the end stations are dropped.
    vSetLoadTestSupports(m_doc.get(), "T1", {});
    aPnts.RemoveAll();
    pRoving->GetBandPnts(m_doc.get(), pRoving->GetLine(), aPnts);
    // Only the nine inner stations remain, since there is no bearing centre to place the first and
    // the last on.
    EXPECT_EQ(aPnts.GetSize(), 9);
}

TEST_F(TimeCaseTest, TheDesignFileGetsTheGroupsPointLoadsAndTasks)
{
    const auto t = Trusses({0, 600, 1200});
    t[0]->m_strDesignName = t[1]->m_strDesignName = "D1";
    t[2]->m_strDesignName = "S1";
    CRHoistLoadLine* pLine = pMovingLine(CGPoint(0, -1000), CGPoint(0, 1000), 1.0);
    pLine->m_nLevel = 1;
    CRTimeCase c;
    // The loads alternate between the trusses on purpose for the numbering: points 1 and 3 fall on
    // t[1] and point 2 on t[0].
    const struct { CRTruss* pTruss; double dPos; } loads[] = {{t[1], 100}, {t[0], 200}, {t[1], 300}};
    for (const auto& l : loads)
    {
        auto* p = new CRTimeCasePointLoad;
        p->m_pTruss = l.pTruss;
        p->m_pLine = pLine;
        p->m_dPosition = l.dPos;
        p->vSetLoad(0.5, pLine->m_Load);
        c.vAddPointLoad(p);
    }
    c.m_aSupporting.Add(t[2]);
    c.m_aBearing.Add(new CRTrussAr);
    // The fields are position, dead load, live load, level and the line's mark. Half of 1000 and
    // 2000 gives 500 and 1000.
    EXPECT_EQ(c.m_aPointLoads[0]->strText(), CString("100.00,500.00,1000.00,1,L1"));

    const CString strFile = "D:\\jobs\\lift\\D1.zqi";
    CRTrussAr aGroup, aNone;
    aGroup.Add(t[0]);
    aGroup.Add(t[1]);
    c.vWriteTasks(aGroup, aNone, "TimeCase1", strFile);
    CStringArray aPoints, aTasks;
    vGetProfileStringArray("TimeCase1", "Point", strFile, aPoints);
    vGetProfileStringArray("TimeCase1", "Task", strFile, aTasks);
    ASSERT_EQ(aPoints.GetSize(), 3);
    // Points are numbered from 1 in the order of the case's loads, and each truss of the group
    // gets one task naming its points. Tasks follow the order of first loads, not the order in
    // aGroup, where t[0] stands first.
    ASSERT_EQ(aTasks.GetSize(), 2);
    EXPECT_EQ(aTasks[0], CString("1,3")); // t[1] has the first load
    EXPECT_EQ(aTasks[1], CString("2"));

    CRTrussAr aSupportGroup, aSources;
    aSupportGroup.Add(t[2]);
    aSources.Add(t[0]);
    aSources.Add(t[1]);
    c.vWriteTasks(aSupportGroup, aSources, "TimeCase2", strFile);
    // Cleared so that the count below covers the entries of TimeCase2 only.
    aTasks.RemoveAll();
    vGetProfileStringArray("TimeCase2", "Task", strFile, aTasks);
    ASSERT_EQ(aTasks.GetSize(), 1);
    // The support has no point load of its own, so nothing stands before the bar, yet it still
    // gets a task because of the two trusses it carries.
    EXPECT_EQ(aTasks[0], CString("|1,2,2,1"));
}

TEST_F(TimeCaseTest, TheModelUpdateRebuildsTheCasesAndHandsThemToTheTrusses)
{
    const auto t = Trusses({-600, 0, 600});
    CRHoistLoadLine* pLine = pMovingLine(CGPoint(0, -1000), CGPoint(0, 1000), 0.6);
    t[2]->m_nDesignState = 2;
    m_doc->pGetProjectData()->vUpdateTimeCases(m_doc.get());
    ASSERT_EQ(Cases().GetSize(), 3);
    // t[0] is the main truss of case 0 and a neighbour in case 1. Case 2 is centred on t[2], whose
    // only neighbour is t[1], so t[1] takes part in all three.
    ASSERT_EQ(t[0]->GetTimeCases().GetSize(), 2);
    EXPECT_EQ(t[0]->GetTimeCases()[0], 0u);
    EXPECT_EQ(t[0]->GetTimeCases()[1], 1u);
    EXPECT_EQ(t[1]->GetTimeCases().GetSize(), 3);
    // The designed truss's cases changed: it goes back to design.
    EXPECT_LE(t[2]->m_nDesignState, 1);

    // Building again changes nothing for the trusses.
    t[2]->m_nDesignState = 2;
    m_doc->pGetProjectData()->vUpdateTimeCases(m_doc.get());
    EXPECT_EQ(Cases().GetSize(), 3);
    // The rebuild makes new cases, but the truss's list of them comes out the same, and only a
    // changed list costs a truss its design.
    EXPECT_EQ(t[2]->m_nDesignState, 2);

    // A stationary line makes no time cases.
    pLine->m_nType = CRHoistLoadLine::TYPE_STATIONARY;
    m_doc->pGetProjectData()->vUpdateTimeCases(m_doc.get());
    EXPECT_EQ(Cases().GetSize(), 0);
    // The trusses' own lists have to be emptied along with the cases, as they hold indices into
    // the case array.
    EXPECT_EQ(t[1]->GetTimeCases().GetSize(), 0);
}

TEST_F(TimeCaseTest, TheModelUpdateMakesARovingLineAlongEachTrussWithARovingLoad)
{
    const auto t = Trusses({0, 600});
    t[0]->m_bRovingLoad = 1;
    m_doc->vUpdateHoistLoads();
    CRHoistLoadLineAr& aRoving = *m_doc->pGetRovingLoadLineAr();
    ASSERT_EQ(aRoving.GetSize(), 1) << "only the truss with a roving load";
    // The array is typed for the base line class, and the owner can be asked for only through the
    // roving type.
    auto* pLine = dynamic_cast<CRRovingLoadLine*>(aRoving.pGetAt(0));
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->pGetOwner(), t[0]);
    EXPECT_EQ(pLine->m_strMark, m_doc->pGetRovingLoadData()->m_strMark);
    // No walls bound it: the line runs the whole truss.
    CGLine extent;
    t[0]->GetExtentLine(extent);
    EXPECT_TRUE(pLine->GetLine().m_ptStart.bNear2D(extent.m_ptStart));
    EXPECT_TRUE(pLine->GetLine().m_ptEnd.bNear2D(extent.m_ptEnd));
    // Its stations reach the truss's own load data and no other truss's.
    m_doc->vRefreshTrussHoistLoads();
    // The load data is filled by the refresh, not by making the line, so the two calls must come
    // in this order.
    EXPECT_GT(t[0]->pGetAuxData()->m_aHoistLoads.size(), 2u);
    EXPECT_TRUE(t[1]->pGetAuxData()->m_aHoistLoads.empty());

    // Made afresh each time: the old lines go, a truss without its roving
    // load makes none.
    t[0]->m_bRovingLoad = 0;
    m_doc->vUpdateHoistLoads();
    EXPECT_EQ(aRoving.GetSize(), 0);
}

TEST_F(TimeCaseTest, ATrussUpdatedAfterItsLoadLinesChangedGoesBackToDesign)
{
    const auto t = Trusses({0, 600});
    t[0]->m_bRovingLoad = 1;
    m_doc->vUpdateHoistLoads();
    // This first update stores the present loads with each truss, giving the passes below
    // something to compare with.
    for (CRTruss* p : t)
        p->vUpdateGeometry(m_doc.get());
    ASSERT_GT(t[0]->pGetAuxData()->m_aHoistLoads.size(), 0u);
    // The same loads again keep the design; the roving load taken away
    // sends it back.
    for (BYTE bRoving : {1, 0})
    {
        t[0]->m_nDesignState = 2;
        t[1]->m_nDesignState = 2;
        t[0]->m_bRovingLoad = bRoving;
        // The lines are rebuilt before the truss is updated, because the update compares its
        // stored loads with those the current lines give.
        m_doc->vUpdateHoistLoads();
        t[0]->vUpdateGeometry(m_doc.get());
        // In the first pass the lines are new objects with equal loads and state 2 stays, so the
        // comparison goes by the loads' values. In the second the loads are gone and the state
        // falls to 1.
        EXPECT_EQ(t[0]->m_nDesignState, bRoving ? 2 : 1) << int(bRoving);
        EXPECT_EQ(t[1]->m_nDesignState, 2) << "a truss of another mark keeps its design";
    }
    EXPECT_TRUE(t[0]->pGetAuxData()->m_aHoistLoads.empty());
}

TEST_F(TimeCaseTest, EqualTrussesFreeOfLoadTransferShareOneRovingLine)
{
    const auto t = Trusses({0, 600, 1200});
    t[1]->m_strDesignName = t[0]->m_strDesignName;
    t[2]->m_strDesignName = "t1";
    auto Line = [&](CRTruss* p) {
        return std::make_unique<CRRovingLoadLine>(m_doc.get(), p, CGLine(p->m_Pnt[0], p->m_Pnt[1]));
    };
    // a and a2 are separate lines on one truss, while b and c lie on other trusses, so equality
    // cannot rest on the line's identity or on its place in the plan.
    auto a = Line(t[0]), a2 = Line(t[0]), b = Line(t[1]), c = Line(t[2]);
    CRTrussAr& aMain = *m_doc->pGetTrussAr();
    const struct
    {
        const char* pszName;
        const CRRovingLoadLine* pOther;
        bool bSame;
    } aCases[] = {
        {"same owner", a2.get(), true},
        {"same design name, both free", b.get(), true},
        {"a design name differing in case", c.get(), false},
    };
    for (const auto& k : aCases)
    {
        EXPECT_EQ(a->bSameAs(*k.pOther, aMain), k.bSame) << k.pszName;
        // Asked in both directions, since which line of a pair is met first must not change the
        // outcome.
        EXPECT_EQ(k.pOther->bSameAs(*a, aMain), k.bSame) << k.pszName;
    }
    // Once one of them passes load to the other, each needs cases of its own.
    CRTransferData manual;
    manual.m_pObject = t[0];
    t[1]->pGetAuxData()->m_aManual.Add(manual);
    // The entry sits on t[1] only, yet t[0] is tied by it as well. This is why the test needs the
    // whole truss array: the owner's own data would not show it.
    EXPECT_FALSE(b->bOwnerIsFree(aMain));
    EXPECT_FALSE(a->bOwnerIsFree(aMain)) << "the carrier is tied as well";
    EXPECT_FALSE(a->bSameAs(*b, aMain));
    EXPECT_TRUE(c->bOwnerIsFree(aMain));
    // The two trusses have to be free again, otherwise the stage below would keep a line for each
    // of them.
    t[1]->pGetAuxData()->m_aManual.RemoveAll();

    // The time-case stage takes one line of the equal pair.
    for (CRTruss* p : {t[0], t[1]})
        p->m_bRovingLoad = 1;
    m_doc->vUpdateHoistLoads();
    ASSERT_EQ(m_doc->pGetRovingLoadLineAr()->GetSize(), 2);
    m_doc->pGetProjectData()->vUpdateTimeCases(m_doc.get());
    // A set counts lines, not cases: one roving line gives several cases that all point to it.
    std::set<const CRHoistLoadLine*> lines;
    for (INT_PTR i = 0; i < Cases().GetSize(); ++i)
        if (Cases().pGetCase(i)->m_bRoving)
            lines.insert(Cases().pGetCase(i)->m_pLine);
    EXPECT_EQ(lines.size(), 1u);
    // The lines the update made are the project's, not the fixture's.
    m_doc->pGetTimeCaseAr()->vDeleteAll();
    CRHoistLoadLineAr& aRoving = *m_doc->pGetRovingLoadLineAr();
    // RemoveAll on this array drops pointers without deleting, so each line is deleted by hand
    // first.
    for (INT_PTR i = 0; i < aRoving.GetSize(); ++i)
        delete aRoving.pGetAt(i);
    aRoving.RemoveAll();
}

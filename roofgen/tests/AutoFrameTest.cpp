// AutoFrame: the walk through the areas of a phase by the buttons of the
// macro dialog, the trusses a chosen macro generates, and a run over a roof
// for whose areas no macro is offered.
#include "platform/afx/ui/AfxTestDriver.h"
#include "designlink/MacroTrussMarks.h"
#include "roofgen/RAutoFrame.h"
#include "roofgen/tests/LookerFixture.h"
#include "trussedit/RTrussMacroBas.h"

#include <deque>

namespace
{

// An area whose dialog answers from a script and notes what it was told.
class ScriptedArea : public CRTrussArea
{
public:
    ScriptedArea(std::deque<int>& aAnswers, std::vector<std::pair<int, int>>& aAsked, int nId)
        : CRTrussArea(2, nullptr, CGPointArray()), m_aAnswers(aAnswers), m_aAsked(aAsked), m_nId(nId)
    {
    }
    ~ScriptedArea() override { ++s_nDeleted; }
    int nRunMacroDialog(int nPrevious) override
    {
        m_aAsked.push_back({m_nId, nPrevious});
        const int n = m_aAnswers.empty() ? 1 : m_aAnswers.front();
        if (!m_aAnswers.empty())
            m_aAnswers.pop_front();
        return n;
    }
    std::deque<int>& m_aAnswers;
    std::vector<std::pair<int, int>>& m_aAsked;
    int m_nId;
    static int s_nDeleted;
};
int ScriptedArea::s_nDeleted = 0;

struct AreaWalk : public ::testing::Test
{
    void vAreas(int n)
    {
        for (int i = 0; i < n; ++i)
            aAreas.Add(new ScriptedArea(aAnswers, aAsked, i));
        ScriptedArea::s_nDeleted = 0;
    }
    std::vector<int> Ids() const
    {
        std::vector<int> a;
        for (INT_PTR i = 0; i < aAreas.GetSize(); ++i)
            a.push_back(static_cast<ScriptedArea*>(aAreas[i])->m_nId);
        return a;
    }
    std::deque<int> aAnswers;
    std::vector<std::pair<int, int>> aAsked;
    CGCArray<CRTrussArea> aAreas;
    CRAutoFrame autoFrame;
};

TEST_F(AreaWalk, NextSkipAskAgainAndFinish)
{
    vAreas(4);
    aAnswers = {3, 4, 0, 3, 5};
    EXPECT_EQ(autoFrame.nRunAreas(aAreas, 0), 5);
    // Each area hears how the one before it ended; 0 asks the same again.
    EXPECT_EQ(aAsked, (std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {2, 4}, {2, 0}, {3, 3}}));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2, 3})) << "the skipped area is dropped";
    EXPECT_EQ(ScriptedArea::s_nDeleted, 1);
}

TEST_F(AreaWalk, BackLeavesThePhaseFromItsFirstArea)
{
    vAreas(2);
    aAnswers = {3, 2, 2};
    EXPECT_EQ(autoFrame.nRunAreas(aAreas, 0), 2);
    EXPECT_EQ(aAsked, (std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {0, 2}}));
    EXPECT_EQ(aAreas.GetSize(), 2);
}

TEST_F(AreaWalk, APhaseEnteredBackwardsStartsWithItsLastArea)
{
    vAreas(3);
    aAnswers = {3};
    EXPECT_EQ(autoFrame.nRunAreas(aAreas, 2), 3);
    EXPECT_EQ(aAsked, (std::vector<std::pair<int, int>>{{2, 2}}));
    CGCArray<CRTrussArea> aNone;
    EXPECT_EQ(autoFrame.nRunAreas(aNone, 2), 2) << "an empty phase passes Back on";
}

TEST_F(AreaWalk, CancelDeletesThePhasesAreas)
{
    vAreas(3);
    aAnswers = {3, 1};
    EXPECT_EQ(autoFrame.nRunAreas(aAreas, 0), 1);
    EXPECT_EQ(aAreas.GetSize(), 0);
    EXPECT_EQ(ScriptedArea::s_nDeleted, 3);
}

// A macro that puts one truss on its surface's base line.
class OneTrussMacro : public CRTrussMacroBas
{
public:
    OneTrussMacro(CKapDoc* pDoc, bool bFail) : CRTrussMacroBas(pDoc, 20), m_bFail(bFail) {}
    int nGenerate(CRTrussMacroBas*) override
    {
        if (m_bFail || m_pRoofSurface == nullptr)
            return 0;
        auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        const CGLine base = m_pRoofSurface->GetBaseLine();
        pTruss->vSetPnt(0, base.m_ptStart);
        pTruss->vSetPnt(1, base.m_ptEnd);
        m_pDoc->pGetTrussAr()->Add(pTruss);
        m_aGenerated.Add(pTruss);
        return 1;
    }
    bool m_bFail;
};

struct AutoFrameDoc : public LookerDocTest
{
    void SetUp() override
    {
        LookerDocTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        LookerDocTest::TearDown();
    }
};

TEST_F(AutoFrameDoc, AChosenMacroGeneratesAndReportsItsTrusses)
{
    CRRoofSurface* pRoof = pSurface({{0, 0, 0}, {4000, 0, 0}, {2000, 2000, 2000}});
    CRTrussArea area(2, pRoof, pRoof->pGetPolygon());
    CRTrussAr aPhase;
    EXPECT_FALSE(area.bGenerate(&aPhase)) << "no macro chosen";
    area.vChoose(new OneTrussMacro(&doc, false));
    ASSERT_TRUE(area.bGenerate(&aPhase));
    ASSERT_EQ(aPhase.GetSize(), 1);
    EXPECT_EQ(doc.pGetTrussAr()->GetSize(), 1);
    EXPECT_EQ(aPhase.pGetTruss(0)->nGetMacroNumber(), 120) << "committed by the macro";
    CObArray aChosen;
    area.vAddChosenMacro(&aChosen);
    EXPECT_EQ(aChosen.GetSize(), 1);

    // A macro that keeps its trusses out of the run's list, and one that fails.
    CRTrussArea quiet(2, pRoof, pRoof->pGetPolygon());
    auto* pQuiet = new OneTrussMacro(&doc, false);
    pQuiet->m_bReportTrusses = 0;
    quiet.vChoose(pQuiet);
    EXPECT_TRUE(quiet.bGenerate(&aPhase));
    EXPECT_EQ(aPhase.GetSize(), 1);
    CRTrussArea failing(2, pRoof, pRoof->pGetPolygon());
    failing.vChoose(new OneTrussMacro(&doc, true));
    EXPECT_FALSE(failing.bGenerate(&aPhase));

    area.vDeleteTrusses();
    quiet.vDeleteTrusses();
    EXPECT_EQ(doc.pGetTrussAr()->GetSize(), 0);
}

TEST_F(AutoFrameDoc, NoMacroOnOfferDropsEveryAreaAndChangesNothing)
{
    pSurface({{0, 0, 0}, {10000, 0, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}});
    pSurface({{10000, 6000, 0}, {0, 6000, 0}, {3000, 3000, 3000}, {7000, 3000, 3000}});
    pSurface({{10000, 0, 0}, {10000, 6000, 0}, {7000, 3000, 3000}});
    pSurface({{0, 6000, 0}, {0, 0, 0}, {3000, 3000, 3000}});
    CGCArray<CRTrussArea> aHipEnds;
    vFindHipEndAreas(&doc, aHipEnds);
    EXPECT_EQ(aHipEnds.GetSize(), 2) << "the hip ends are there to be framed";
    doc.vSetCommonInt(151, 7);
    CRAutoFrame(0).vRun(&doc);
    CRAutoFrame(5).vRun(&doc);
    CRAutoFrame().vRun(nullptr);
    EXPECT_EQ(doc.nGetCommonInt(151), 7) << "the bulk switch comes back";
    EXPECT_EQ(doc.pGetTrussAr()->GetSize(), 0);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty()) << "no dialog without macros";
}

// A macro that reports trusses for new marks.
class RemarkingMacro : public CRTrussMacroBas
{
public:
    explicit RemarkingMacro(CKapDoc* pDoc) : CRTrussMacroBas(pDoc, 20) {}
    void vGetRemarkTrusses(CRTrussAr& aTrusses) override { aTrusses.Append(m_aReported); }
    CRTrussAr m_aReported;
};

TEST_F(AutoFrameDoc, ReportedMarksGoToNewFreeMarks)
{
    CRTruss* pA1 = pTruss({0, 0}, {0, 5000});
    CRTruss* pA2 = pTruss({600, 0}, {600, 5000});
    CRTruss* pB = pTruss({1200, 0}, {1200, 5000});
    CRTruss* pKept = pTruss({1800, 0}, {1800, 5000});
    pA1->vSetMark("T1");
    pA2->vSetMark("T1");
    pB->vSetMark("T2");
    pKept->vSetMark("T3");
    RemarkingMacro macro(&doc);
    macro.m_aReported.Add(pA1);
    macro.m_aReported.Add(pA2);
    macro.m_aReported.Add(pB);
    CObArray aMacros;
    aMacros.Add(&macro);
    vRenumberLinkedMarks(&doc, aMacros);
    EXPECT_EQ(pA1->m_strMark, pA2->m_strMark) << "a shared mark stays shared";
    EXPECT_NE(pA1->m_strMark, pB->m_strMark);
    for (CRTruss* p : {pA1, pB})
    {
        EXPECT_NE(p->m_strMark, "T3") << "never a mark in use";
        EXPECT_FALSE(p->m_strMark.IsEmpty());
    }
    EXPECT_EQ(pKept->m_strMark, "T3");
}

} // namespace

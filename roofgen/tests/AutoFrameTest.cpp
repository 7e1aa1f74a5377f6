// AutoFrame: the walk through the areas of a phase by the buttons of the
// macro dialog, the trusses a chosen macro generates, and a run over a roof
// for whose areas no macro is offered.
#include "platform/afx/ui/AfxTestDriver.h"
#include "designlink/MacroTrussMarks.h"
#include "roofgen/RAutoFrame.h"
#include "roofgen/tests/LookerFixture.h"
#include "trussedit/RTrussMacroBas.h"

#include <algorithm>
#include <deque>
#include <map>

namespace
{

// An area whose dialog answers from a script and notes what it was told.
class ScriptedArea : public CRTrussArea
{
public:
    ScriptedArea(std::deque<int>& aAnswers, std::vector<std::pair<int, int>>& aAsked, int nId,
                 CRRoofSurface* pSurface = nullptr)
        : CRTrussArea(2, pSurface, CGPointArray()), m_aAnswers(aAnswers), m_aAsked(aAsked), m_nId(nId)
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
        pTruss->m_strMark = pTruss->m_strDesignName = "T5";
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

// A run over phases whose lookers are scripted: each phase finds the given
// number of areas, and every area answers from one script; the phases looked
// at and the areas asked are noted in order.
class ScriptedFrame : public CRAutoFrame
{
public:
    explicit ScriptedFrame(std::map<int, int> aFound, int nStartCode = 0)
        : CRAutoFrame(nStartCode), m_aFound(std::move(aFound))
    {
    }
    void vFindAreas(int nPhase, CKapDoc*, CGCArray<CRTrussArea>& aAreas) override
    {
        m_aLooked.push_back(nPhase);
        for (int i = 0; i < m_aFound[nPhase]; ++i)
            aAreas.Add(pMakeArea(nPhase * 10 + i));
    }
    virtual CRTrussArea* pMakeArea(int nId) { return new ScriptedArea(m_aAnswers, m_aAsked, nId); }
    std::map<int, int> m_aFound;
    std::vector<int> m_aLooked;
    std::deque<int> m_aAnswers;
    std::vector<std::pair<int, int>> m_aAsked;
};

// The run passes look again only where an earlier pass found something new:
// phase 3 runs after the hip passes, phase 7 only when a valley or hip pass
// (4, 5 or 6) found an area after it.
TEST_F(AutoFrameDoc, TheSecondRunPassLooksOnlyAfterAValleyOrHipPassFoundAnArea)
{
    struct SCase
    {
        const char* pszName;
        std::map<int, int> aFound;
        bool bPhase7;
    };
    const SCase aCases[] = {
        {"nothing anywhere", {}, false},
        {"hip ends only", {{2, 1}}, false},
        {"runs only", {{3, 2}}, false},
        {"a valley", {{4, 1}}, true},
        {"a hip after the runs", {{5, 1}}, true},
        {"a corner valley", {{6, 1}}, true},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        ScriptedFrame frame(c.aFound);
        frame.m_aAnswers = std::deque<int>(8, 3);
        frame.vRun(&doc);
        std::vector<int> aExpected = {0, 1, 2, 3, 4, 5, 6};
        if (c.bPhase7)
            aExpected.push_back(7);
        EXPECT_EQ(frame.m_aLooked, aExpected);
    }
}

// Back from the first area of a run pass asks the phase before it again;
// Next from there must look for the run areas again, not skip the pass.
TEST_F(AutoFrameDoc, BackFromARunPassAndNextAgainAsksItsAreasAgain)
{
    struct SCase
    {
        const char* pszName;
        int nBefore, nRun;
    };
    for (const SCase& c : {SCase{"first run pass", 2, 3}, SCase{"second run pass", 6, 7}})
    {
        SCOPED_TRACE(c.pszName);
        ScriptedFrame frame(std::map<int, int>{{c.nBefore, 1}, {c.nRun, 1}});
        // Next on the phase before, Back on the run area, Next, Next.
        frame.m_aAnswers = {3, 2, 3, 3};
        frame.vRun(&doc);
        const int a = c.nBefore * 10, r = c.nRun * 10;
        EXPECT_EQ(frame.m_aAsked, (std::vector<std::pair<int, int>>{{a, 0}, {r, 3}, {a, 2}, {r, 3}}));
        EXPECT_EQ(std::count(frame.m_aLooked.begin(), frame.m_aLooked.end(), c.nRun), 2);
        EXPECT_EQ(std::count(frame.m_aLooked.begin(), frame.m_aLooked.end(), c.nBefore), 1)
            << "the phase asked again keeps the areas it found";
    }
}

// Back from the second run pass into a hip or valley phase that kept its
// areas, and Back on down: the first run pass is looked at again on the way,
// and the walk ends at phase 0. The phase asked again from its kept areas
// counts as one that found areas; else the empty phases 3 and 4 would hand
// the Back code to each other for ever (the frame gives up after 40 looks).
TEST_F(AutoFrameDoc, BackFromTheSecondRunPassThroughKeptAreasWalksDownToTheStart)
{
    struct GivingUpFrame : ScriptedFrame
    {
        using ScriptedFrame::ScriptedFrame;
        void vFindAreas(int nPhase, CKapDoc* pDoc, CGCArray<CRTrussArea>& aAreas) override
        {
            ScriptedFrame::vFindAreas(nPhase, pDoc, aAreas);
            // An area with no answers left cancels the run.
            if (m_aLooked.size() > 40)
                aAreas.Add(pMakeArea(999));
        }
    };
    GivingUpFrame frame(std::map<int, int>{{6, 1}, {7, 1}});
    // Next on the hip area, Back on the run area, Back on the hip area.
    frame.m_aAnswers = {3, 2, 2};
    frame.vRun(&doc);
    EXPECT_EQ(frame.m_aLooked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(frame.m_aAsked, (std::vector<std::pair<int, int>>{{60, 0}, {70, 3}, {60, 2}}));
}

// An area whose scripted dialog chooses a macro laying one truss of 6000.
class MacroArea : public ScriptedArea
{
public:
    using ScriptedArea::ScriptedArea;
    int nRunMacroDialog(int nPrevious) override
    {
        const int n = ScriptedArea::nRunMacroDialog(nPrevious);
        if (n == 3 || n == 5)
            vChoose(new OneTrussMacro(pGetActiveDoc(), false));
        return n;
    }
};

class MacroFrame : public ScriptedFrame
{
public:
    using ScriptedFrame::ScriptedFrame;
    CRTrussArea* pMakeArea(int nId) override
    {
        return new MacroArea(m_aAnswers, m_aAsked, nId, m_pSurface);
    }
    CRRoofSurface* m_pSurface = nullptr;
};

// The bulk switch (151) is off while the run goes and holds its value after
// it, also after Cancel; with 152 on, a new truss like one already in the
// project takes that truss's mark, with 152 off it keeps its own.
TEST_F(AutoFrameDoc, TheBulkSwitchComesBackAndIdenticalTrussesShareAMarkOnlyWhenTheProjectAsks)
{
    struct SCase
    {
        const char* pszName;
        short nMatch;
        int nAnswer;
        const char* pszNewMark;
    };
    const SCase aCases[] = {
        {"matching on", 1, 3, "T1"},
        {"matching off", 0, 3, "T5"},
        {"cancelled", 1, 1, nullptr},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss* pOld = pTruss({0, 0}, {6000, 0});
        pOld->m_strMark = pOld->m_strDesignName = "T1";
        doc.vSetCommonInt(151, 7);
        doc.vSetCommonInt(152, c.nMatch);
        MacroFrame frame(std::map<int, int>{{5, 1}});
        frame.m_pSurface = pSurface({{0, 0, 0}, {6000, 0, 0}, {3000, 3000, 3000}});
        frame.m_aAnswers = {c.nAnswer};
        frame.vRun(&doc);
        EXPECT_EQ(doc.nGetCommonInt(151), 7);
        const INT_PTR nExpected = c.pszNewMark != nullptr ? 2 : 1;
        ASSERT_EQ(doc.pGetTrussAr()->GetSize(), nExpected);
        if (c.pszNewMark != nullptr)
            EXPECT_EQ(doc.pGetTrussAr()->pGetTruss(1)->m_strMark, CString(c.pszNewMark));
        EXPECT_EQ(pOld->m_strMark, CString("T1"));
        for (INT_PTR i = doc.pGetTrussAr()->GetSize() - 1; i >= 1; --i)
        {
            CRTruss* p = doc.pGetTrussAr()->pGetTruss(i);
            doc.pGetTrussAr()->RemoveAt(i);
            delete p;
        }
        doc.pGetTrussAr()->RemoveAll();
        aTrusses.clear();
    }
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

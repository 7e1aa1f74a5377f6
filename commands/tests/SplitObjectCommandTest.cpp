// Splitting objects: a click through objects of one kind splits them at
// once, through several kinds the type menu decides, and the line mode
// splits what the line crosses at the crossing.
#include "commands/tests/CommandTestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

#include "commands/RCmdSplitObject.h"
#include "core/RPointBuffer.h"
#include "drawing/RLine.h"
#include "platform/win32/ui/WinMenuPopup.h"
#include "roof/RPlaneLimitLine.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

namespace splitobjectcommandtest
{
std::vector<UINT> g_aOffered;
UINT g_nAnswer = 0;
int g_nMenus = 0;

bool bAnswerTypeMenu(HMENU hMenu, HWND, UINT* pnId)
{
    if (pnId == nullptr)
        return true;
    ++g_nMenus;
    g_aOffered.clear();
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
        g_aOffered.push_back(GetMenuItemID(hMenu, i));
    *pnId = g_nAnswer;
    return true;
}

class SplitObjectCommandTest : public CommandViewTest
{
protected:
    std::unique_ptr<CRWallType> m_pType;

    void SetUp() override
    {
        CommandViewTest::SetUp();
        g_aOffered.clear();
        g_nMenus = 0;
        KvSetPopupMenuAnswerHook(&bAnswerTypeMenu);
        m_pType = std::make_unique<CRWallType>();
        CArray<double, double> aLayers;
        aLayers.Add(0.0);
        aLayers.Add(200.0);
        m_pType->vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
    }
    void TearDown() override
    {
        KvSetPopupMenuAnswerHook(nullptr);
        vDropCommands(*m_pMain);
        m_pView->pointBuffer.vReset();
        CommandViewTest::TearDown();
    }
    CRLine* pAddLine(const CGPoint& a, const CGPoint& b)
    {
        auto* pLine = new CRLine(a, b);
        pLine->vAdd(m_pDoc);
        return pLine;
    }
    CRWall* pAddWall(const CGPoint& a, const CGPoint& b)
    {
        auto* pWall = new CRWall;
        pWall->vSetDefaults();
        pWall->pWallType = m_pType.get();
        pWall->nRef = 1;
        pWall->nDir = 2;
        pWall->PntStart = a;
        pWall->PntEnd = b;
        m_pDoc->pGetWallAr()->Add(pWall);
        return pWall;
    }
    // The pick buffer as drawing the plan fills it: every line and wall.
    void vRegisterAll()
    {
        AfxPumpPendingMessages();
        CRPointBuffer& buffer = m_pView->pointBuffer;
        buffer.vReset();
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRLine*>(pList->GetNext(pos)))
                buffer.vAddSegment(13, p, p->m_ptStart, p->m_ptEnd);
        for (INT_PTR i = 0; i < m_pDoc->pGetWallAr()->GetSize(); ++i)
            if (auto* p = dynamic_cast<CRWall*>(m_pDoc->pGetWallAr()->GetAt(i)))
                buffer.vAddSegment(1, p, p->PntStart, p->PntEnd);
        for (CRPlaneLimitLine* p : m_aLimitLines)
            buffer.vAddSegment(6, p, p->m_Pnt1, p->m_Pnt2);
    }
    // Plane limit lines of no limit area, which the plan draws besides.
    std::vector<CRPlaneLimitLine*> m_aLimitLines;
    // A point entered, once the plan has been drawn, into the step the
    // calculator decorator wraps.
    void vPoint(double x, double y)
    {
        vRegisterAll();
        ASSERT_NE(m_pView->pInput, nullptr);
        CRInput* pStep = m_pView->pInput->pGetInput();
        ASSERT_NE(pStep, nullptr);
        *pStep->pGetPoint() = CGPoint(x, y);
        vComplete();
    }
    int nLines()
    {
        int n = 0;
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            n += dynamic_cast<CRLine*>(pList->GetNext(pos)) != nullptr;
        return n;
    }
    void vStart()
    {
        m_pMain->vSetCommand(new CRCmdSplitObject(33113));
        AfxPumpPendingMessages();
    }
};

TEST_F(SplitObjectCommandTest, AClickThroughOneKindSplitsAtOnceAndSeveralKindsAskTheTypeMenu)
{
    pAddLine(CGPoint(0, 0), CGPoint(1000, 0));
    vStart();
    vPoint(300, 0);
    EXPECT_EQ(g_nMenus, 0) << "one kind needs no choice";
    EXPECT_EQ(nLines(), 2);

    CRLine* pCrossed = pAddLine(CGPoint(2000, 0), CGPoint(3000, 0));
    (void)pCrossed;
    pAddWall(CGPoint(2500, -500), CGPoint(2500, 500));
    g_nAnswer = nTypeSelectCommand(2);
    vPoint(2500, 0);
    ASSERT_EQ(g_nMenus, 1);
    ASSERT_FALSE(g_aOffered.empty());
    EXPECT_EQ(g_aOffered.front(), 32817u) << "\"&All\" leads the menu";
    EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), 2) << "only the wall was split";
    EXPECT_EQ(nLines(), 3);

    // Closing the menu without a choice splits nothing.
    g_nAnswer = 0;
    pAddWall(CGPoint(2800, -500), CGPoint(2800, 500));
    vPoint(2800, 0);
    EXPECT_EQ(g_nMenus, 2);
    EXPECT_EQ(m_pDoc->pGetWallAr()->GetSize(), 3);
    EXPECT_EQ(nLines(), 3);
}

// A click that splits nothing leaves the project as it was, with no step to
// undo: beside every object, and on a line's end, where there is nothing to
// cut; the click that splits is one step.
TEST_F(SplitObjectCommandTest, AClickThatSplitsNothingRecordsNoUndoStep)
{
    pAddLine(CGPoint(0, 0), CGPoint(1000, 0));
    m_pDoc->SetModifiedFlag(FALSE);
    vStart();
    const int nBefore = m_pDoc->pGetUndoManager()->nGetStepCount();
    for (const CGPoint& p : {CGPoint(500, 400), CGPoint(1000, 0)})
    {
        SCOPED_TRACE(p.x);
        vPoint(p.x, p.y);
        EXPECT_EQ(nLines(), 1);
        EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetStepCount(), nBefore);
        EXPECT_FALSE(m_pDoc->IsModified());
    }
    vPoint(500, 0);
    EXPECT_EQ(nLines(), 2);
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetStepCount(), nBefore + 1);
}

// How near a click must be to cut grows with the part of the plan the view
// shows: a line 0.8 beside the click is cut when the view shows tens of
// metres, not when it is zoomed in to a few.
// The square reaches a tenth of a unit and one 11000th of the width shown,
// in world units: at 11000 shown about 1.09 each side of the click. A line
// takes a click within 1 of it as on it, so the widest rows stay below that.
TEST_F(SplitObjectCommandTest, TheReachOfAClickGrowsWithTheShownWidth)
{
    const struct
    {
        double dShown;
        double dOff;
        int nLinesAfter;
    } cases[] = {{11000.0, 0.98, 2}, {11000.0, 1.2, 1}, {4000.0, 0.40, 2}, {4000.0, 0.50, 1}, {40000.0, 0.98, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dShown << " " << c.dOff);
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
        while (!pList->IsEmpty())
        {
            auto* pOld = static_cast<CRObject*>(pList->GetHead());
            pOld->vRemove(m_pDoc);
            delete pOld;
        }
        m_pView->vZoomTo(CGRect(500 - c.dShown / 2, c.dShown / 20, 500 + c.dShown / 2, -c.dShown / 20));
        const CGRect rcShown = m_pView->rcGetVisibleWorld();
        const double dWidth = std::fabs(rcShown.right - rcShown.left);
        ASSERT_GT(dWidth, c.dShown * 0.9);
        ASSERT_LT(dWidth, c.dShown * 1.1);
        pAddLine(CGPoint(0, c.dOff), CGPoint(1000, c.dOff));
        vStart();
        vPoint(500, 0);
        EXPECT_EQ(nLines(), c.nLinesAfter);
        vSend(ID_COMMAND_ESCAPE);
        AfxPumpPendingMessages();
    }
}

// Trusses under a click (here two plies laid on one line) are cut together
// by the truss code, and the line under it with them when all kinds are
// chosen.
TEST_F(SplitObjectCommandTest, TrussesUnderAClickAreCutTogetherWithTheOtherKinds)
{
    CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
    for (int nPly = 0; nPly < 2; ++nPly)
    {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
        p->m_strMark = p->m_strDesignName = "T1";
        p->m_Pnt[0] = CGPoint(0, 0);
        p->m_Pnt[1] = CGPoint(6000, 0);
        p->m_dWidth = 45;
        aTrusses.Add(p);
    }
    pAddLine(CGPoint(2500, -1000), CGPoint(2500, 1000));
    vStart();
    g_nAnswer = 32817;
    vRegisterAll();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        m_pView->pointBuffer.vAddSegment(4, aTrusses.pGetTruss(i), aTrusses.pGetTruss(i)->m_Pnt[0],
                                         aTrusses.pGetTruss(i)->m_Pnt[1]);
    ASSERT_NE(m_pView->pInput, nullptr);
    *m_pView->pInput->pGetInput()->pGetPoint() = CGPoint(2500, 0);
    vComplete();
    EXPECT_EQ(g_nMenus, 1) << "trusses and a line: the kind menu";
    ASSERT_EQ(aTrusses.GetSize(), 4);
    for (INT_PTR i = 0; i < 2; ++i)
        EXPECT_NEAR(aTrusses.pGetTruss(i)->m_Pnt[1].x, 2500.0, 1e-6) << i;
    EXPECT_EQ(nLines(), 2);
}

TEST_F(SplitObjectCommandTest, TheLineModeSplitsWhatTheLineCrossesAndEscapeGoesBackToItsFirstPoint)
{
    pAddLine(CGPoint(0, 0), CGPoint(1000, 0));
    vStart();
    m_pMain->m_pCommand->vOnCalculator();
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 11);
    vPoint(400, -100);
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 12);
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 11) << "Escape at the second point asks for the first again";
    vPoint(400, -100);
    vPoint(400, 100);
    EXPECT_EQ(nLines(), 2);
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 11);
    m_pMain->m_pCommand->vOnCalculator();
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 1) << "the calculator button goes back to the point mode";
}
// The command shows the planes while it runs when roof surfaces or limit
// lines are shown without them; a limit line split by a choice in the kind
// menu keeps them shown after the command, any other split hides them again.
TEST_F(SplitObjectCommandTest, ALimitLineSplitByAChoiceOfTheKindMenuKeepsThePlanesShown)
{
    constexpr int nPlanesFlag = 12, nSurfacesFlag = 7;
    const struct
    {
        const char* pszCase;
        bool bAll;
        bool bLimitLines;
        bool bPlanesAfter;
    } aCases[] = {
        {"limit lines chosen", false, true, true},
        {"all chosen", true, false, true},
        {"lines chosen", false, false, false},
    };
    CChildFrame* pFrame = pOpenFramedPlan(m_pMain, m_pDoc);
    ASSERT_NE(pFrame, nullptr);
    AfxPumpPendingMessages();
    ASSERT_EQ(pGetActiveKapFrame(), pFrame);
    m_pView = DYNAMIC_DOWNCAST(CKapView, pFrame->GetActiveView());
    ASSERT_NE(m_pView, nullptr);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        pFrame->vSetShowFlag(nSurfacesFlag, 1);
        pFrame->vSetShowFlag(nPlanesFlag, 0);
        CRLine* pLine = pAddLine(CGPoint(0, 0), CGPoint(1000, 0));
        auto* pLimit = new CRPlaneLimitLine;
        pLimit->vSetPnt1(CGPoint(500, -500));
        pLimit->vSetPnt2(CGPoint(500, 500));
        m_aLimitLines = {pLimit};
        vStart();
        EXPECT_TRUE(pFrame->bShowFlag(nPlanesFlag)) << "the planes show while the command runs";
        const WORD nChosenType = c.bLimitLines ? nGetObjectTypeID(pLimit) : nGetObjectTypeID(pLine);
        g_nAnswer = c.bAll ? 32817u : nTypeSelectCommand(nChosenType);
        vPoint(500, 0);
        ASSERT_EQ(g_nMenus, 1);
        EXPECT_EQ(pLimit->m_pNext != nullptr, c.bAll || c.bLimitLines) << "the limit line was split";
        vSend(ID_COMMAND_ESCAPE);
        EXPECT_EQ(dynamic_cast<CRCmdSplitObject*>(m_pMain->m_pCommand), nullptr)
            << "Escape at the point step ends the command";
        EXPECT_EQ(pFrame->bShowFlag(nPlanesFlag), c.bPlanesAfter);
        delete pLimit->m_pNext;
        delete pLimit;
        m_aLimitLines.clear();
        g_nMenus = 0;
    }
}
} // namespace splitobjectcommandtest

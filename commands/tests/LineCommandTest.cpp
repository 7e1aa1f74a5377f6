// The line and module-line commands on a real plan view: clicked points
// become lines (single or in series) in the remembered style, the dialog
// confirms or discards them, step back and Escape take points back, and
// module lines are labelled as they are added.
#include "commands/tests/CommandTestSupport.h"

#include <string>
#include <vector>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "commands/RCmdLine.h"
#include "project/RCommon.h"
#include "core/RPointBuffer.h"
#include "drawing/RLine.h"
#include "drawing/RLineDlg.h"
#include "drawing/RModuleLine.h"
#include "drawing/RModuleLineDlg.h"
#include "drawing/RModuleLineSettings.h"
#include "drawing/RUserLineType.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/tests/DriverTestSupport.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/tests/ViewTestSupport.h"

namespace linecommandtest
{
class LineCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        m_pDoc->pGetLineTypeAr()->vAddStandardTypes();
        CRCmdLine::s_bShowProps = 0;
        CRCmdModuleLine::s_bShowProps = 0;
    }
    void TearDown() override
    {
        CRCmdLine::s_bShowProps = 1;
        CRCmdModuleLine::s_bShowProps = 1;
        CommandViewTest::TearDown();
    }
    template <class T> T* pStart(T* pCommand)
    {
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    std::vector<CRLine*> lines()
    {
        std::vector<CRLine*> a;
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<CRLine*>(pList->GetNext(pos)))
                a.push_back(p);
        return a;
    }
    // Whether the view's snap buffer holds a drawn segment of a series from a
    // to b (type 14, no object).
    bool bSegmentKnown(const CGPoint& a, const CGPoint& b) const
    {
        const CRPointBuffer& buffer = m_pView->pointBuffer;
        for (int i = 0; i < buffer.nGetCount(); ++i)
        {
            const CRPointRecord* p = buffer.pGetRecord(i);
            if (p->m_nDrawType == 14 && p->m_pObject == nullptr && p->m_pnt1.bNear2D(a) && p->m_pnt2.bNear2D(b))
                return true;
        }
        return false;
    }
};

TEST_F(LineCommandTest, ASingleLineTakesTheRememberedStyleAndTheCommandGoesOn)
{
    m_pDoc->vSetCommonInt21Override(3);
    m_pDoc->vSetLineCommandMode(CRLine::ARROW_END);
    auto* pCommand = pStart(new CRCmdLine(32869));
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_FALSE(pCommand->bInUse(32801)) << "no step back for single lines";
    vEnter(0, 0);
    EXPECT_EQ(pCommand->nStep, 3);
    EXPECT_EQ(m_pMain->m_nDrawingType, 7);
    EXPECT_FALSE(m_pDoc->m_bStepStored) << "undo waits for the second point";
    vEnter(1000, 0);
    const std::vector<CRLine*> a = lines();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_DOUBLE_EQ(a[0]->m_ptEnd.x, 1000.0);
    EXPECT_EQ(a[0]->m_nLineType, 3);
    EXPECT_EQ(a[0]->m_nArrow, CRLine::ARROW_END);
    EXPECT_EQ(a[0]->nGetViewMask(), 7) << "display flag 37 at 0 shows the line on every level";
    EXPECT_EQ(m_pMain->m_nDrawingType, 0);
    EXPECT_TRUE(m_pDoc->m_bStepStored);
    EXPECT_EQ(pCommand->nStep, 1) << "the next cycle asks for a first point";
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);

    // A second point equal to the first within 0.01 makes nothing.
    vEnter(50, 50);
    vEnter(50.005, 50);
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(pCommand->nStep, 1);
}

// Until a line's dialog is confirmed, new lines take the line page of the
// project settings: type 21, thickness 22, the colour box (flag 31) and its
// colour (real 152).
TEST_F(LineCommandTest, BeforeAnyConfirmedStyleALineTakesTheLinePage)
{
    CRCommon* pCommon = m_pDoc->pGetCommon();
    pCommon->vSetInt(21, 4);
    pCommon->vSetInt(22, 2);
    pCommon->vSetFlag(31, 1);
    pCommon->vSetReal(152, 255.0);
    pStart(new CRCmdLine(32869));
    vEnter(0, 0);
    vEnter(1000, 0);
    const std::vector<CRLine*> a = lines();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]->m_nLineType, 4);
    EXPECT_EQ(a[0]->m_nThickness, 2);
    EXPECT_TRUE(a[0]->m_PrintColor.bUse);
    EXPECT_EQ(a[0]->m_PrintColor.crGet(), COLORREF(255));
}

TEST_F(LineCommandTest, ASeriesEndsOnItsLastPointAndStepsBack)
{
    auto* pCommand = pStart(new CRCmdLine(32866));
    EXPECT_FALSE(pCommand->bInUse(32801)) << "nothing to take back before the first point";
    vEnter(0, 0);
    vEnter(1000, 0);
    EXPECT_TRUE(pCommand->bInUse(32801));
    vEnter(1000, 1000);
    vEnter(0, 1000);
    EXPECT_EQ(pCommand->aPnts.GetSize(), 4);
    pCommand->vOnStepBack();
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->aPnts.GetSize(), 3);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.y, 1000.0);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, 1000.0);
    EXPECT_TRUE(lines().empty());
    // The last point again ends the series: two lines in one step.
    vEnter(1000, 1000);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_DOUBLE_EQ(lines()[1]->m_ptEnd.y, 1000.0);
    EXPECT_EQ(pCommand->nStep, 1);

    // Step back with only the first point starts afresh.
    vEnter(5000, 0);
    pCommand->vOnStepBack();
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->aPnts.GetSize(), 0);
    EXPECT_EQ(pCommand->nStep, 1);
}

TEST_F(LineCommandTest, EscapeDropsTheSeriesThenEndsTheCommand)
{
    m_pView->lastPoint.m_pt = CGPoint(-7, -7);
    auto* pCommand = pStart(new CRCmdLine(32866));
    vEnter(0, 0);
    vEnter(1000, 0);
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pMain->m_pCommand, pCommand) << "the command keeps running";
    EXPECT_EQ(pCommand->aPnts.GetSize(), 0);
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, -7.0);
    EXPECT_TRUE(lines().empty());
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    AfxPumpPendingMessages();
    EXPECT_NE(m_pMain->m_pCommand, pCommand);
}

TEST_F(LineCommandTest, TheDialogRemembersTheStyleOrDiscardsTheLines)
{
    CRCmdLine::s_bShowProps = 1;
    auto* pCommand = pStart(new CRCmdLine(32869));
    CKvTestDriver::AnswerDialog(CRLineDlg::IDD, [](CKvDialogScript& s) {
        s.Select(CRLineDlg::IDC_LINE_TYPE, 2);
        s.Select(CRLineDlg::IDC_ARROW_LIST, "Start");
        s.Ok();
    });
    vEnter(0, 0);
    vEnter(0, 1000);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(m_pDoc->nGetCommonInt21(), 2);
    EXPECT_EQ(m_pDoc->nGetLineCommandMode(), CRLine::ARROW_START);

    CKvTestDriver::AnswerDialog(CRLineDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    vEnter(0, 0);
    vEnter(500, 0);
    EXPECT_EQ(lines().size(), 1u) << "cancelled lines are not stored";
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_TRUE(m_pDoc->m_bStepStored);
}

TEST_F(LineCommandTest, ModuleLinesAreLabelledAsTheyAreAdded)
{
    CRModuleLineSettings* pSettings = m_pDoc->pGetModuleLineSettings();
    pStart(new CRCmdModuleLine(33114));
    vEnter(0, 5000);
    vEnter(6000, 5000);
    vEnter(0, 0);
    vEnter(6000, 0);
    const std::vector<CRLine*> a = lines();
    ASSERT_EQ(a.size(), 2u);
    auto* pUpper = dynamic_cast<CRModuleLine*>(a[0]);
    auto* pLower = dynamic_cast<CRModuleLine*>(a[1]);
    ASSERT_NE(pUpper, nullptr);
    ASSERT_NE(pLower, nullptr);
    EXPECT_EQ(pLower->strGetLabel(), "A") << "relabelled from the bottom up";
    EXPECT_EQ(pUpper->strGetLabel(), "B");

    CRCmdModuleLine::s_bShowProps = 1;
    CKvTestDriver::AnswerDialog(CRModuleLineDlg::IDD, [](CKvDialogScript& s) {
        s.Select(CRModuleLineDlg::IDC_LINE_TYPE, 3);
        s.Ok();
    });
    vEnter(0, 0);
    vEnter(0, 6000);
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_EQ(pSettings->m_nLineType, 3) << "the confirmed style is kept for the next lines";
    EXPECT_EQ(dynamic_cast<CRModuleLine*>(lines()[2])->strGetLabel(), "1");

    CKvTestDriver::AnswerDialog(CRModuleLineDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    vEnter(3000, 0);
    vEnter(3000, 6000);
    EXPECT_EQ(lines().size(), 3u);
}

TEST(LineArrows, TheChainsArrowModeCombinesItsEnds)
{
    const struct
    {
        int nFirst, nLast;
        INT_PTR nLines;
        int nResult;
    } cases[] = {{2, 0, 1, 2}, {1, 2, 3, 3}, {1, 0, 3, 1}, {0, 2, 2, 2}, {3, 0, 2, 3}, {0, 0, 2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(nCombineLineArrows(c.nFirst, c.nLast, c.nLines), c.nResult) << c.nFirst << "," << c.nLast;
}

// The drawing's extent, which Zoom all and the exports use, takes in a new
// line as soon as the command stores it, single, in series or a module line.
TEST_F(LineCommandTest, ANewLineWidensTheDrawingsExtentAtOnce)
{
    const struct
    {
        UINT nId;
        double x;
    } aCases[] = {{32869, 60000.0}, {32866, 120000.0}, {33114, 180000.0}};
    // Drawing objects shown, as the commands switch them on in a project window.
    m_pView->showMode.vSetFlag(44, 1);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nId);
        if (c.nId == 33114)
            pStart(new CRCmdModuleLine(c.nId));
        else
            pStart(new CRCmdLine(c.nId));
        vEnter(0, 0);
        vEnter(c.x, 40000);
        if (c.nId == 32866)
            vEnter(c.x, 40000);
        EXPECT_GE(m_pDoc->m_rcArea.right, c.x);
        EXPECT_GE(m_pDoc->m_rcArea.top, 40000.0);
    }
}


// Each of the three commands, started from its menu item in a plan whose
// drawing objects are hidden, shows them so the new objects are seen being
// made; a chain that yields no object (its second point on the first)
// stores nothing: no undo record, no edit to save.
TEST_F(LineCommandTest, TheCommandsShowTheDrawingObjectsAndAnEmptyChainStoresNothing)
{
    // The drawing commands are offered for a project only.
    m_pDoc->bViewerFile = 1;
    CChildFrame* pFrame = nullptr;
    ASSERT_NO_FATAL_FAILURE(vOpenActiveFramedPlan(m_pMain, m_pDoc, pFrame));
    m_pView = pGetActiveKapView();
    ASSERT_NE(m_pView, nullptr);
    for (const UINT nId : {32869u, 32866u, 33114u})
    {
        SCOPED_TRACE(nId);
        vSend(32814);
        pFrame->vSetShowFlag(44, 0);
        m_pDoc->SetModifiedFlag(FALSE);
        const int nRecords = m_pDoc->pGetUndoManager()->nGetRecordCount();
        vSend(nId);
        CRCommand* pCommand = m_pMain->m_pCommand;
        ASSERT_NE(pCommand, nullptr);
        ASSERT_EQ(pCommand->nCmdID, nId);
        EXPECT_TRUE(pFrame->bShowFlag(44)) << "the drawing objects are shown";
        vEnter(50, 50);
        vEnter(50.005, 50);
        EXPECT_EQ(pCommand->nStep, 1) << "a new chain is asked for";
        EXPECT_TRUE(lines().empty());
        EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), nRecords) << "no undo record";
        EXPECT_FALSE(m_pDoc->IsModified());
    }
}

// A series still being drawn when another command takes over leaves
// nothing behind: no line, the view's last point of before, the drawn type
// and Undo given back, and its drawn segments no longer snap targets.
TEST_F(LineCommandTest, ASeriesReplacedByAnotherCommandLeavesNothingBehind)
{
    m_pDoc->bViewerFile = 1;
    m_pView->lastPoint.m_pt = CGPoint(-7, -7);
    vSend(32866);
    auto* pCommand = dynamic_cast<CRCmdLine*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr);
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    ASSERT_EQ(pCommand->aPnts.GetSize(), 3);
    ASSERT_TRUE(bSegmentKnown(CGPoint(1000, 0), CGPoint(1000, 1000))) << "the drawn segment can be snapped to";

    vSend(32869);
    ASSERT_NE(m_pMain->m_pCommand, pCommand) << "the single line took over";
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(m_pView->lastPoint.m_pt.bNear2D(CGPoint(-7, -7)));
    EXPECT_EQ(m_pMain->m_nDrawingType, 0);
    EXPECT_TRUE(m_pDoc->m_bStepStored);
    EXPECT_FALSE(bSegmentKnown(CGPoint(0, 0), CGPoint(1000, 0)));
    EXPECT_FALSE(bSegmentKnown(CGPoint(1000, 0), CGPoint(1000, 1000)));
}
// Going back in a series takes its last drawn segment out of the snap
// targets and keeps the others.
TEST_F(LineCommandTest, GoingBackInASeriesTakesItsLastSegmentOutOfTheSnapTargets)
{
    auto* pCommand = pStart(new CRCmdLine(32866));
    vEnter(0, 0);
    vEnter(1000, 0);
    vEnter(1000, 1000);
    ASSERT_TRUE(bSegmentKnown(CGPoint(1000, 0), CGPoint(1000, 1000)));
    ASSERT_TRUE(pCommand->bInUse(32801));
    vSend(32801);
    EXPECT_EQ(pCommand->aPnts.GetSize(), 2);
    EXPECT_FALSE(bSegmentKnown(CGPoint(1000, 0), CGPoint(1000, 1000))) << "the segment taken back";
    EXPECT_TRUE(bSegmentKnown(CGPoint(0, 0), CGPoint(1000, 0))) << "the segment before stays";
}
} // namespace linecommandtest

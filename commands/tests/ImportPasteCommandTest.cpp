// The placement of imported objects draws the set once into the view's
// second cache and then moves and turns that recording with the set.
#include "commands/tests/CommandTestSupport.h"

#include "app/RUndoManager.h"
#include "commands/RCmdImportPaste.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/TrussType.h"
#include "core/RClipboard.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "views/2DDisplayCache.h"

#include <cmath>

namespace
{
class ImportPasteCommandTest : public CommandViewTest
{
protected:
    // The pointer over the plan at a client point, and its move reported.
    void vPointerAt(int x, int y)
    {
        POINT pt{x, y};
        ::ClientToScreen(m_pView->GetSafeHwnd(), &pt);
        SetCursorPos(pt.x, pt.y);
        m_pView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        AfxPumpPendingMessages();
    }
    // A line of this project on the clipboard, placed quickly: the pointer
    // over the plan carries it.
    CRCmdImportPaste* pStartQuickLinePaste()
    {
        CRClipboard& board = m_pMain->m_Clipboard;
        board.vDeleteAll();
        board.Add(new CRLine(CGPoint(0, 0), CGPoint(2000, 0)));
        return pStartQuickPaste("C:\\import\\line.kqi");
    }
    // What the clipboard holds, of this project, placed quickly from the file.
    CRCmdImportPaste* pStartQuickPaste(const char* pszFile)
    {
        CRClipboard& board = m_pMain->m_Clipboard;
        board.m_ptReference = CGPoint(0, 0);
        board.m_strSourcePath = m_pDoc->GetPathName();
        board.vStamp();
        vPointerAt(200, 150);
        auto* pCommand = new CRCmdImportPaste(32900, pszFile, 1, 1);
        m_pMain->vSetCommand(pCommand);
        AfxPumpPendingMessages();
        return pCommand;
    }
    const C2DCachedLine* pRecordedLine() const
    {
        const C2DDisplayCache* pCache = m_pView->caches[1];
        for (INT_PTR i = 0; i < pCache->nGetSize(); ++i)
            if (auto* pLine = dynamic_cast<const C2DCachedLine*>(pCache->pGetAt(i)))
                return pLine;
        return nullptr;
    }
};
} // namespace

TEST_F(ImportPasteCommandTest, TheRecordedPictureFollowsTheSetInsteadOfBeingDrawnAgain)
{
    // As the program's "Cache2D" flag (on by default) gives the view.
    m_pView->bCache2D = 1;
    CRClipboard& board = m_pMain->m_Clipboard;
    auto* pCommand = pStartQuickLinePaste();
    ASSERT_EQ(m_pMain->m_pCommand, pCommand);
    ASSERT_EQ(pCommand->nStep, 3) << "the quick placement waits for the click";
    ASSERT_EQ(m_pView->abCacheDirty[1], 0) << "the preview was not recorded";
    // A mark after the recording: drawing the set again would clear it.
    // (Of two modes in turn at least one is recorded.)
    m_pView->caches[1]->vAddBkMode(OPAQUE);
    m_pView->caches[1]->vAddBkMode(TRANSPARENT);
    const size_t nRecorded = m_pView->caches[1]->m_aElements.size();

    const auto* pPasted = dynamic_cast<const CRLine*>(pCommand->m_aPasted.pGetObject(0));
    ASSERT_NE(pPasted, nullptr);
    for (const auto& [x, y] : {std::pair<int, int>{260, 190}, {120, 90}, {300, 40}})
    {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const CGPoint ptBefore = pPasted->m_ptStart;
        vPointerAt(x, y);
        EXPECT_GT(std::hypot(pPasted->m_ptStart.x - ptBefore.x, pPasted->m_ptStart.y - ptBefore.y), 1.0)
            << "the set did not follow the pointer";
        ASSERT_EQ(m_pView->caches[1]->m_aElements.size(), nRecorded) << "drawn again instead of moved";
        ASSERT_NE(dynamic_cast<C2DCachedBKMode*>(m_pView->caches[1]->m_aElements.back()), nullptr);
        const C2DCachedLine* pLine = pRecordedLine();
        ASSERT_NE(pLine, nullptr);
        EXPECT_NEAR(pLine->m_aPnts[0].x, pPasted->m_ptStart.x, 1e-6);
        EXPECT_NEAR(pLine->m_aPnts[0].y, pPasted->m_ptStart.y, 1e-6);
        EXPECT_NEAR(pLine->m_aPnts[1].x, pPasted->m_ptEnd.x, 1e-6);
        EXPECT_NEAR(pLine->m_aPnts[1].y, pPasted->m_ptEnd.y, 1e-6);
    }
    vDropCommands(*m_pMain);

    // The full placement: after the reference point the pointer turns the
    // set about it, and the recording turns with it.
    vPointerAt(200, 150);
    pCommand = new CRCmdImportPaste(32900, "C:\\import\\line.kqi", 0, 1);
    m_pMain->vSetCommand(pCommand);
    AfxPumpPendingMessages();
    ASSERT_EQ(m_pMain->m_pCommand, pCommand);
    vExecuteTyped("");
    ASSERT_EQ(pCommand->nStep, 2) << "the reference point is asked for";
    vEnter(pCommand->m_ptCursor.x, pCommand->m_ptCursor.y);
    ASSERT_EQ(pCommand->nStep, 3) << "the angle is asked for";
    ASSERT_EQ(m_pView->abCacheDirty[1], 0);
    // (Of two modes in turn at least one is recorded.)
    m_pView->caches[1]->vAddBkMode(OPAQUE);
    m_pView->caches[1]->vAddBkMode(TRANSPARENT);
    const size_t nTurned = m_pView->caches[1]->m_aElements.size();
    const auto* pTurnedLine = dynamic_cast<const CRLine*>(pCommand->m_aPasted.pGetObject(0));
    ASSERT_NE(pTurnedLine, nullptr);
    for (const auto& [x, y] : {std::pair<int, int>{260, 90}, {120, 60}})
    {
        SCOPED_TRACE(testing::Message() << "turn " << x << "," << y);
        vPointerAt(x, y);
        ASSERT_EQ(m_pView->caches[1]->m_aElements.size(), nTurned) << "drawn again instead of turned";
        const C2DCachedLine* pLine = pRecordedLine();
        ASSERT_NE(pLine, nullptr);
        EXPECT_NEAR(pLine->m_aPnts[0].x, pTurnedLine->m_ptStart.x, 1e-6);
        EXPECT_NEAR(pLine->m_aPnts[0].y, pTurnedLine->m_ptStart.y, 1e-6);
        EXPECT_NEAR(pLine->m_aPnts[1].x, pTurnedLine->m_ptEnd.x, 1e-6);
        EXPECT_NEAR(pLine->m_aPnts[1].y, pTurnedLine->m_ptEnd.y, 1e-6);
        const double dToPointer = std::atan2(pCommand->m_ptCursor.y - pCommand->m_ptPlacement.y,
                                             pCommand->m_ptCursor.x - pCommand->m_ptPlacement.x);
        const double dLine = std::atan2(pLine->m_aPnts[1].y - pLine->m_aPnts[0].y, pLine->m_aPnts[1].x - pLine->m_aPnts[0].x);
        EXPECT_NEAR(std::remainder(dLine - dToPointer, 2 * M_PI), 0.0, 1e-6) << "the line points at the pointer";
    }
    vDropCommands(*m_pMain);
    board.vDeleteAll();
}

// The full placement of an import: "Mirror" Yes mirrors the set about the
// pointer and No mirrors it back; the angle typed is the set's angle about
// the reference point whatever the pointer did meanwhile; Escape at the
// angle turns the set back to follow the pointer; Backspace is Undo.
TEST_F(ImportPasteCommandTest, TheFullPlacementMirrorsTurnsByTheTypedAngleAndGivesTheSetBackOnEscape)
{
    CRClipboard& board = m_pMain->m_Clipboard;
    auto vFillBoard = [&] {
        board.vDeleteAll();
        board.Add(new CRLine(CGPoint(0, 0), CGPoint(2000, 0)));
        board.m_ptReference = CGPoint(0, 0);
        board.m_strSourcePath = m_pDoc->GetPathName();
        board.vStamp();
    };
    auto lines = [this] {
        std::vector<const CRLine*> a;
        CRDrawingObList* pList = m_pDoc->pGetDrawingList(1);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* p = dynamic_cast<const CRLine*>(pList->GetNext(pos)))
                a.push_back(p);
        return a;
    };
    vFillBoard();
    vPointerAt(200, 150);
    auto* pCommand = new CRCmdImportPaste(32900, "C:\\import\\line.kqi", 0, 1);
    m_pMain->vSetCommand(pCommand);
    AfxPumpPendingMessages();
    ASSERT_EQ(m_pMain->m_pCommand, pCommand);
    ASSERT_EQ(pCommand->nStep, 1) << "the mirror question";
    EXPECT_NE(pGetToolEntry()->strGetPromptText().Find("Mirror"), -1) << pGetToolEntry()->strGetPromptText();
    const auto* pLine = dynamic_cast<const CRLine*>(pCommand->m_aPasted.pGetObject(0));
    ASSERT_NE(pLine, nullptr);
    const CGPoint ptCursor = pCommand->m_ptCursor;
    EXPECT_NEAR(pLine->m_ptEnd.x - pLine->m_ptStart.x, 2000.0, 1e-6) << "the set hangs at the pointer";
    CRToolEntry* pBar = pGetToolEntry();
    ASSERT_NE(pBar, nullptr);
    pBar->vSetComboSel(1);
    pCommand->vOnInputSelChange();
    EXPECT_NEAR(pLine->m_ptEnd.x - pLine->m_ptStart.x, -2000.0, 1e-6) << "Yes mirrors left to right";
    EXPECT_NEAR(pLine->m_ptStart.x, ptCursor.x, 1e-6) << "about the pointer";
    pBar->vSetComboSel(0);
    pCommand->vOnInputSelChange();
    EXPECT_NEAR(pLine->m_ptEnd.x - pLine->m_ptStart.x, 2000.0, 1e-6) << "No mirrors it back";

    vExecuteTyped("");
    ASSERT_EQ(pCommand->nStep, 2);
    EXPECT_NE(pGetToolEntry()->strGetPromptText().Find("Specify reference point"), -1) << pGetToolEntry()->strGetPromptText();
    const CGPoint ptReference(ptCursor.x + 500, ptCursor.y - 300);
    vEnter(ptReference.x, ptReference.y);
    ASSERT_EQ(pCommand->nStep, 3);
    EXPECT_NE(pGetToolEntry()->strGetPromptText().Find("Specify angle"), -1) << pGetToolEntry()->strGetPromptText();
    vPointerAt(260, 60);
    vPointerAt(120, 90);

    // Escape turns and moves the set back to hang at the pointer; the
    // import's next-file notice it posts then ends the placement (and
    // frees the command and its set), with nothing put down.
    const size_t nBeforeEscape = lines().size();
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    ASSERT_EQ(m_pMain->m_pCommand, pCommand) << "ended before the posted notice was read";
    EXPECT_NEAR(pLine->m_ptStart.x, pCommand->m_ptCursor.x, 1e-6);
    EXPECT_NEAR(pLine->m_ptStart.y, pCommand->m_ptCursor.y, 1e-6);
    EXPECT_NEAR(pLine->m_ptEnd.x - pLine->m_ptStart.x, 2000.0, 1e-6) << "no longer turned";
    EXPECT_NEAR(pLine->m_ptEnd.y - pLine->m_ptStart.y, 0.0, 1e-6);
    AfxPumpPendingMessages();
    EXPECT_EQ(dynamic_cast<CRCmdImportPaste*>(m_pMain->m_pCommand), nullptr) << "the placement goes on";
    EXPECT_EQ(lines().size(), nBeforeEscape) << "Escape put the set down";
    vDropCommands(*m_pMain);

    // Typed 90 at the angle: turned by 90 degrees about the reference
    // point, and put into the drawing; Backspace of a later placement
    // takes it out again.
    vFillBoard();
    vPointerAt(200, 150);
    pCommand = new CRCmdImportPaste(32900, "C:\\import\\line.kqi", 0, 1);
    m_pMain->vSetCommand(pCommand);
    AfxPumpPendingMessages();
    vExecuteTyped("");
    vEnter(ptReference.x, ptReference.y);
    vPointerAt(300, 40);
    const size_t nBefore = lines().size();
    vExecuteTyped("90");
    const auto aPlaced = lines();
    ASSERT_EQ(aPlaced.size(), nBefore + 1) << "the set is put into the drawing";
    EXPECT_NEAR(aPlaced.back()->m_ptStart.x, ptReference.x, 1e-6);
    EXPECT_NEAR(aPlaced.back()->m_ptStart.y, ptReference.y, 1e-6);
    EXPECT_NEAR(aPlaced.back()->m_ptEnd.x, ptReference.x, 1e-6);
    EXPECT_NEAR(aPlaced.back()->m_ptEnd.y, ptReference.y + 2000.0, 1e-6);
    AfxPumpPendingMessages();
    vDropCommands(*m_pMain);

    vFillBoard();
    pCommand = new CRCmdImportPaste(32900, "C:\\import\\line.kqi", 0, 1);
    m_pMain->vSetCommand(pCommand);
    AfxPumpPendingMessages();
    pCommand->vOnBackspace();
    AfxPumpPendingMessages();
    EXPECT_EQ(lines().size(), nBefore) << "Backspace undid the placement";
    vDropCommands(*m_pMain);
    board.vDeleteAll();
}

// An import from another project whose truss mark the project already has:
// Cancel of the mark question ends the placement with nothing placed, and
// the user's last edit can still be undone (the placement had recorded no
// step of its own to drop).
TEST_F(ImportPasteCommandTest, ACancelledMarkQuestionPlacesNothingAndKeepsTheLastEditsUndoStep)
{
    auto* pHouse = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
    pHouse->m_strMark = pHouse->m_strDesignName = "T1";
    m_pDoc->pGetTrussAr()->Add(pHouse);
    m_pDoc->vStoreUndoStep(33077);
    const int nSteps = m_pDoc->pGetUndoManager()->nGetRecordCount();
    ASSERT_GT(nSteps, 0);

    CRClipboard& board = m_pMain->m_Clipboard;
    board.vDeleteAll();
    auto* pImported = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
    pImported->m_strMark = pImported->m_strDesignName = "T1";
    board.Add(pImported);
    board.Add(new CRLine(CGPoint(0, 0), CGPoint(2000, 0)));
    board.m_ptReference = CGPoint(0, 0);
    board.m_strSourcePath = "C:\\elsewhere\\other.kqp";
    board.vStamp();
    CKvTestDriver::AnswerMessageBox("There already exist a truss with the trussmark T1", IDCANCEL);
    auto* pCommand = new CRCmdImportPaste(32900, "C:\\import\\house.kqi", 1, 1);
    m_pMain->vSetCommand(pCommand);
    AfxPumpPendingMessages();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << "the mark question";
    EXPECT_NE(dynamic_cast<CRCmdImportPaste*>(m_pMain->m_pCommand), pCommand) << "the placement ended";
    EXPECT_EQ(m_pDoc->pGetTrussAr()->GetSize(), 1) << "nothing placed";
    EXPECT_EQ(m_pDoc->pGetUndoManager()->nGetRecordCount(), nSteps) << "the last edit's step is kept";
    vDropCommands(*m_pMain);
    board.vDeleteAll();
}

// The calculator of the quick placement switches to the full one: the set is
// placed by a reference point and an angle from then on.
TEST_F(ImportPasteCommandTest, TheCalculatorTurnsTheQuickPlacementIntoTheFullOne)
{
    CRClipboard& board = m_pMain->m_Clipboard;
    auto* pCommand = pStartQuickLinePaste();
    ASSERT_EQ(m_pMain->m_pCommand, pCommand);
    ASSERT_EQ(pCommand->nStep, 3);
    ASSERT_EQ(pCommand->m_bQuick, 1);
    m_pMain->SendMessage(WM_COMMAND, 32981);
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->m_bQuick, 0);
    EXPECT_EQ(pCommand->nStep, 1) << "the full placement starts with the mirror question";
    for (const auto& [nId, bInUse] : {std::pair<UINT, bool>{32800, false}, {32801, false}, {32802, true}, {32834, true}})
        EXPECT_EQ(pCommand->bInUse(nId), bInUse) << nId;
    vDropCommands(*m_pMain);
    board.vDeleteAll();
}

// In the quick placement Tab takes the keyboard from the plan to the input
// field and back, and Escape hands the set back to the import where it
// hangs, unturned and unmoved, with nothing put down.
TEST_F(ImportPasteCommandTest, TheQuickPlacementPassesTheKeyboardOnTabAndPutsNothingDownOnEscape)
{
    CRClipboard& board = m_pMain->m_Clipboard;
    auto* pCommand = pStartQuickLinePaste();
    ASSERT_EQ(pCommand->nStep, 3);
    CRToolEntry* pBar = pGetToolEntry();
    ASSERT_NE(pBar, nullptr);
    m_pView->SetFocus();
    ASSERT_FALSE(pBar->bEditHasFocus());
    m_pView->SendMessage(WM_CHAR, VK_TAB, 0);
    EXPECT_TRUE(pBar->bEditHasFocus()) << "Tab in the plan goes to the input field";
    HWND hEdit = ::GetFocus();
    ASSERT_NE(hEdit, nullptr);
    ::SendMessage(hEdit, WM_CHAR, VK_TAB, 0);
    EXPECT_FALSE(pBar->bEditHasFocus()) << "Tab in the input field goes back to the main window";

    const auto* pLine = dynamic_cast<const CRLine*>(pCommand->m_aPasted.pGetObject(0));
    ASSERT_NE(pLine, nullptr);
    const CGPoint ptStart = pLine->m_ptStart, ptEnd = pLine->m_ptEnd;
    const INT_PTR nDrawn = m_pDoc->pGetDrawingList(1)->GetCount();
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    ASSERT_EQ(m_pMain->m_pCommand, pCommand);
    EXPECT_TRUE(pLine->m_ptStart.bNear2D(ptStart));
    EXPECT_TRUE(pLine->m_ptEnd.bNear2D(ptEnd)) << "the quick placement has no angle to take back";
    AfxPumpPendingMessages();
    EXPECT_EQ(dynamic_cast<CRCmdImportPaste*>(m_pMain->m_pCommand), nullptr) << "the import goes on";
    EXPECT_EQ(m_pDoc->pGetDrawingList(1)->GetCount(), nDrawn) << "Escape put the set down";
    vDropCommands(*m_pMain);
    board.vDeleteAll();
}

// A list-only truss alone on the clipboard is pasted at once: nothing hangs
// at the cursor and the command ends.
TEST_F(ImportPasteCommandTest, ASingleListOnlyTrussIsPastedAtOnce)
{
    CRClipboard& board = m_pMain->m_Clipboard;
    board.vDeleteAll();
    auto* pBasic = new CRBasicTruss;
    pBasic->m_strMark = "L1";
    board.Add(pBasic);
    board.m_ptReference = CGPoint(0, 0);
    board.m_strSourcePath = m_pDoc->GetPathName();
    board.vStamp();
    const INT_PTR nBefore = m_pDoc->pGetBasicTrussAr()->GetSize();
    vPointerAt(200, 150);
    m_pMain->vSetCommand(new CRCmdImportPaste(32900, "C:\\import\\list.kqi", 0, 1));
    AfxPumpPendingMessages();
    EXPECT_EQ(dynamic_cast<CRCmdImportPaste*>(m_pMain->m_pCommand), nullptr) << "the paste ended by itself";
    ASSERT_EQ(m_pDoc->pGetBasicTrussAr()->GetSize(), nBefore + 1);
    auto* pPasted = dynamic_cast<CRBasicTruss*>(m_pDoc->pGetBasicTrussAr()->GetAt(nBefore));
    ASSERT_NE(pPasted, nullptr);
    EXPECT_NE(pPasted, pBasic) << "a copy is pasted";
    vDropCommands(*m_pMain);
    board.vDeleteAll();
}

// A dimension line copied with the lines it measures is pasted with them and
// stays where it was put down, at its distance from the pasted lines, also
// once it is drawn again.
TEST_F(ImportPasteCommandTest, ADimensionLinePastedWithItsMeasuredLinesStaysWherePasted)
{
    CRClipboard& board = m_pMain->m_Clipboard;
    board.vDeleteAll();
    auto* pDimension = new CRMLine;
    for (double x : {0.0, 2000.0})
    {
        auto* pMeasured = new CRLine(CGPoint(x, 0), CGPoint(x + 1.0, -500.0));
        board.Add(pMeasured);
        pDimension->vAddMPoint(new CRMPointEnd(new CRIDLine(1, pMeasured)));
    }
    pDimension->m_nDirection = MLINE_HORIZONTAL;
    pDimension->vSetPnts(CGPoint(1000.0, 300.0));
    board.Add(pDimension);
    CRCmdImportPaste* pCommand = pStartQuickPaste("C:\\import\\dims.kqi");
    ASSERT_EQ(pCommand->nStep, 3);
    const INT_PTR nBefore = m_pDoc->pGetMLineAr()->GetSize();
    m_pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 100));
    m_pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 100));
    AfxPumpPendingMessages();
    ASSERT_EQ(m_pDoc->pGetMLineAr()->GetSize(), nBefore + 1) << "the dimension line is pasted";
    auto* pPasted = dynamic_cast<CRMLine*>(m_pDoc->pGetMLineAr()->GetAt(nBefore));
    ASSERT_NE(pPasted, nullptr);
    ASSERT_EQ(pPasted->m_MPointAr.GetSize(), 2);
    // The measured line it refers to is the pasted one, not the clipboard's.
    auto* pFirst = static_cast<CRMPoint*>(pPasted->m_MPointAr.GetAt(0));
    CGPoint ptMeasured;
    pFirst->vGetPnt(ptMeasured);
    CGPoint ptCentre;
    pPasted->GetCentrePnt(ptCentre);
    EXPECT_GT(std::fabs(ptMeasured.x) + std::fabs(ptMeasured.y), 1.0) << "measures the lines where they were pasted";
    EXPECT_NEAR(ptCentre.y - ptMeasured.y, 300.0, 1e-6);
    CRExtent extent;
    pPasted->vUpdateExtents(extent);
    CGPoint ptDrawn;
    pPasted->GetCentrePnt(ptDrawn);
    EXPECT_TRUE(ptDrawn.bNear2D(ptCentre)) << "drawing it again keeps it there";
    EXPECT_NEAR(pPasted->m_dAlignDist, 300.0, 1e-6);
    vDropCommands(*m_pMain);
    board.vDeleteAll();
}

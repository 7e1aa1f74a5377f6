// The input step every command step builds on, on a real plan view inside
// the main window with an input bar: what the keys do to the entry and the
// command, how the right and middle buttons park the running command under a
// zoom or a pan, and what the decorators change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RInputBar.h"
#include "commands/RCmdButton.h"
#include "commands/RCommand.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "runtime/ClassNames.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "drawing/RSnapMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinMenuPopup.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/tests/ViewTestSupport.h"
#include "views/RContextMenus.h"
#include "views/RInput.h"

namespace inputsteptest
{
using Log = std::vector<std::string>;

// Notes what the frame and the steps ask of it.
class CNotingCommand : public CRCommand
{
public:
    // The id is one a test can recognise: when a zoom parks this command, the zoom must show 40010
    // as its own id.
    explicit CNotingCommand(Log* pLog) : m_pLog(pLog) { nCmdID = 40010; }
    // The log is written even while the command is being destroyed, so the log passed in has to
    // outlive the command. The fixture deletes its command in TearDown, while m_log still exists.
    ~CNotingCommand() override { m_pLog->push_back("deleted"); }
    void vDo() override { m_pLog->push_back("do"); }
    void vOnExecute() override { m_pLog->push_back("execute"); }
    void vOnEscape() override { m_pLog->push_back("escape"); }
    void vOnBackspace() override { m_pLog->push_back("backspace"); }
    void vOnTab() override { m_pLog->push_back("tab"); }
    void vOnCalculator() override { m_pLog->push_back("calculator"); }
    // Two ids are in use and the rest are not, so a caller that forwards the question can be told
    // from one that gives a fixed answer: 32802 must come back true and 32801 false.
    bool bInUse(UINT nID) override { return nID == 32802 || nID == 32799; }
    // The object itself is ignored. A test sets m_bOffer to choose between a command that lets a
    // right click pick and one that refuses.
    bool bOfferObjectMenu(CRObject*) override { return m_bOffer; }
    Log* m_pLog;
    bool m_bOffer = true;
};

// A step that tells when it goes and what reached it.
class CWatchedStep : public CRInput
{
public:
    CWatchedStep(Log* pLog) : m_pLog(pLog) {}
    ~CWatchedStep() override { m_pLog->push_back("step deleted"); }
    // Notes the key before handing it to the base step, so the log shows the order: the step's
    // line comes first, then whatever the base step makes the command note.
    void vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags) override
    {
        m_pLog->push_back("step char " + std::to_string(nChar));
        CRInput::vOnChar(nChar, nRepCnt, nKeyFlags);
    }
    Log* m_pLog;
};

// Adds nothing to the base object. The tests recognise it by its address in the selection, or by
// the type id worked out for it.
class CPlainObject : public CRObject
{
};

// Item ids of the popup shown last, in menu order. It sits at namespace level because the answer
// hook is a plain function with no argument for a fixture, so it also outlives each test and is
// cleared in SetUp.
std::vector<UINT> g_aShownMenu;

// Stands in for the user at a popup menu. A call with a null pnId gets true and records nothing; a
// call with a place for the answer replaces the recorded ids.
bool bAnswerMenu(HMENU hMenu, HWND, UINT* pnId)
{
    if (pnId == nullptr)
        return true;
    g_aShownMenu.clear();
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
        g_aShownMenu.push_back(GetMenuItemID(hMenu, i));
    *pnId = 0;
    return true;
}

// Builds the main window, a document with an open plan view, and a noting command that is already
// running. A test can then make a step on the stack and call its handlers directly, reading the
// effect from m_log, m_pBar and m_pMain->m_pCommand.
class InputStep : public RuntimeDrivesTest
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
    CRToolEntry* m_pBar = nullptr;
    CNotingCommand* m_pCommand = nullptr;
    Log m_log;

    // The resource handle in force before SetUp. TearDown puts it back so that later tests don't
    // load from the library chosen here.
    HINSTANCE m_hOldResources = nullptr;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // Static, so the library is loaded once for the whole test run and its handle is shared by
        // every test of this fixture.
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        m_hOldResources = AfxGetResourceHandle();
        // Has to come before the main window is created, so that resources loaded through the AFX
        // handle are looked up in the library.
        AfxSetResourceHandle(s_hLibrary);
        CKvTestDriver::Install();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 800, 600);
        AfxGetApp()->m_pMainWnd = m_pMain;
        // The main window makes its command toolbar itself.
        m_pBar = &m_pMain->m_wndToolEntry;
        // The steps and the fixture must mean the same bar. Otherwise strEntry would read one
        // entry while the steps edit another.
        ASSERT_EQ(pGetToolEntry(), m_pBar);
        m_pDoc = new CKapDoc;
        m_pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        // The fixture keeps this pointer to the end: the tests compare it with the frame's running
        // command, and TearDown deletes it.
        m_pCommand = new CNotingCommand(&m_log);
        m_pMain->vSetCommand(m_pCommand);
        ASSERT_EQ(m_pMain->m_pCommand, m_pCommand);
        // The plan opened selecting; the noting command starts from a plain step.
        CKapView::vSetInput(m_pView, new CRInput(true), true);
        // Drops what an earlier test recorded, so that an empty list means no menu was shown in
        // this test.
        g_aShownMenu.clear();
        KvSetPopupMenuAnswerHook(&bAnswerMenu);
    }
    // Undoes SetUp roughly in reverse. The command is taken out of the frame before it is deleted,
    // and the windows go before the test driver is uninstalled.
    void TearDown() override
    {
        KvSetPopupMenuAnswerHook(nullptr);
        // A test may leave a key held down, as the one for the Alt release does with VK_MENU.
        // Cleared here, the key doesn't reach the next test.
        CKvTestDriver::ClearKeys();
        // Delivers what the test left in the queue while the command and the windows it may
        // concern still exist.
        AfxPumpPendingMessages();
        // Leaves the frame without a command but doesn't delete the old one, which is why the
        // delete that follows is needed and isn't a second one.
        m_pMain->vReplaceCommand(nullptr);
        delete m_pCommand;
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        CKvTestDriver::Uninstall();
        AfxSetResourceHandle(m_hOldResources);
        RuntimeDrivesTest::TearDown();
    }
    // The mouse is where a click happens: the zoom asks whether it was
    // released inside the view.
    void vMoveCursorTo(CPoint pt)
    {
        // SetCursorPos wants screen coordinates. The point came by value, so converting it in
        // place leaves the caller's point alone.
        m_pView->ClientToScreen(&pt);
        SetCursorPos(pt.x, pt.y);
    }
    CString strEntry() const { return m_pBar->strGetText(); }
    // The device point of a world point in the plan view, as the mouse
    // reports it.
    CPoint ptDevice(const CGPoint& pt) const
    {
        const POINT p = m_pView->ptToDevice(pt);
        CPoint ptOut(p.x, p.y);
        CKapDC dc(FALSE);
        m_pView->OnPrepareDC(&dc);
        dc.LPtoDP(&ptOut);
        return ptOut;
    }
};

TEST_F(InputStep, KeysEditTheEntryAndReachTheCommandThroughTheMainWindow)
{
    // One key press: the entry before it, the key, the entry after it, and the exact calls the
    // command must have noted once the queue is empty.
    struct Case
    {
        const char* pszName;
        const char* pszBefore;
        UINT nChar;
        const char* pszAfter;
        Log log;
    };
    const Case aCases[] = {
        {"backspace removes the last character", "12", 8, "1", {"backspace"}},
        {"backspace on an empty entry leaves it empty", "", 8, "", {"backspace"}},
        {"tab keeps the entry", "12", 9, "12", {"tab"}},
        {"a digit is not the plain step's", "7", '5', "7", {}},
        {"enter asks the command to execute", "7", 13, "7", {"execute"}},
        {"escape cancels the command", "7", 27, "7", {"escape"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Each row compares the whole log, so notes from the row before must go first.
        m_log.clear();
        CRInput::vSetInputText(c.pszBefore);
        CRInput step;
        step.vOnChar(c.nChar, 1, 0);
        // Completion is posted, never called: nothing has run yet for Enter
        // and Escape.
        if (c.nChar == 13 || c.nChar == 27)
            EXPECT_TRUE(m_log.empty());
        // Runs the posted completions. Since the log is compared only after this, the backspace
        // and tab rows don't tell whether those calls were direct or posted.
        AfxPumpPendingMessages();
        EXPECT_EQ(m_log, c.log);
        EXPECT_EQ(strEntry(), CString(c.pszAfter));
    }
}

TEST_F(InputStep, EntryReadersFollowTheInputBar)
{
    CRInput step;
    // A number with a unit behind it shows the difference between the readers: the text comes back
    // whole, the floating reader stops at 12.5, and the integer reader refuses the entry.
    CRInput::vSetInputText("12.5m");
    EXPECT_EQ(CRInput::csGetInputText(), CString("12.5m"));
    EXPECT_DOUBLE_EQ(CRInput::dGetInputNumber(), 12.5);
    // Starts at 7 so that a refusal, which must leave the value alone, can't be mistaken for a 0
    // written by the reader. The empty entry further on does succeed and writes 0.
    int nValue = 7;
    EXPECT_FALSE(step.bGetValue(nValue));
    EXPECT_EQ(nValue, 7);
    CRInput::vSetInputText("");
    EXPECT_TRUE(step.bGetValue(nValue));
    EXPECT_EQ(nValue, 0);
    // Text without a leading number isn't an error for the floating reader; it gives 0.0, so a
    // caller can't tell it from a typed 0 by the result alone.
    CRInput::vSetInputText("abc");
    EXPECT_DOUBLE_EQ(CRInput::dGetInputNumber(), 0.0);
}

// The button follows the lifetime of the decorators, not any call on them: making one shows it,
// and the end of the last one hides it. The block scopes below set those moments.
TEST_F(InputStep, FunctionDecoratorShowsTheCalculatorButtonWhileItLives)
{
    ASSERT_TRUE(m_pBar->bIsButtonHidden(ID_INPUT_CALCULATOR));
    {
        CRInpFunctionDecorator outer(new CRInput);
        EXPECT_FALSE(m_pBar->bIsButtonHidden(ID_INPUT_CALCULATOR));
        {
            // Made and destroyed at once. If the end of a decorator simply hid the button, it
            // would be gone here although outer still lives.
            CRInpFunctionDecorator inner(new CRInput);
        }
        // The requests nest: the outer step still asks for the button.
        EXPECT_FALSE(m_pBar->bIsButtonHidden(ID_INPUT_CALCULATOR));
    }
    EXPECT_TRUE(m_pBar->bIsButtonHidden(ID_INPUT_CALCULATOR));
}

TEST_F(InputStep, RightDragZoomsOverTheCommandAndGivesItBack)
{
    CRInput step;
    const CPoint ptDown = ptDevice(CGPoint(50, -50));
    // The cursor is put at the release point before the press, because the release is judged by
    // where the cursor is and not only by the point passed in.
    vMoveCursorTo(ptDown + CPoint(150, 100));
    EXPECT_TRUE(step.bOnButtonDown(MK_RBUTTON, ptDown));
    auto* pZoom = dynamic_cast<CRCmdZoom*>(m_pMain->m_pCommand);
    ASSERT_NE(pZoom, nullptr);
    // The command isn't lost while the zoom runs; the step holds it in pInterrupted until the
    // button comes up.
    EXPECT_EQ(step.pInterrupted, m_pCommand);
    EXPECT_EQ(pZoom->pView, m_pView);
    // The frame sees the parked command's id and enabling while the button is held.
    EXPECT_EQ(pZoom->nCmdID, 40010u);
    EXPECT_TRUE(pZoom->bInUse(32802));
    EXPECT_FALSE(pZoom->bInUse(32801));
    // A second press while the zoom runs only moves the step's point.
    EXPECT_TRUE(step.bOnButtonDown(MK_RBUTTON, ptDown + CPoint(5, 5)));
    // Still the same zoom object. Had the second press started another one, the zoom itself would
    // have been parked and the noting command lost from pInterrupted.
    EXPECT_EQ(m_pMain->m_pCommand, pZoom);

    // Taken just before the release, since the release applies the zoom. The window dragged is 150
    // by 100 pixels, smaller than the view, so the visible world must become narrower.
    const CGRect rcBefore = m_pView->rcGetVisibleWorld();
    EXPECT_TRUE(step.bOnButtonUp(MK_RBUTTON, ptDown + CPoint(150, 100)));
    EXPECT_EQ(m_pMain->m_pCommand, m_pCommand);
    EXPECT_EQ(step.pInterrupted, nullptr);
    // A right release can also open a menu, but only a click does so; this one came after a drag.
    EXPECT_TRUE(g_aShownMenu.empty());
    const CGRect rcAfter = m_pView->rcGetVisibleWorld();
    EXPECT_LT(rcAfter.right - rcAfter.left, rcBefore.right - rcBefore.left);
    // Nothing of the parked command ran.
    EXPECT_EQ(m_log, Log{});
    // Released with no button command running, the step has nothing to do.
    EXPECT_FALSE(step.bOnButtonUp(MK_RBUTTON, ptDown));
}

TEST_F(InputStep, MiddleButtonOrShiftPansAndAPanNeverOpensAMenu)
{
    // Both ways to start a pan. The press and the release are at the same point, which for a plain
    // right button would count as a click and open a menu.
    for (UINT nFlags : {UINT(MK_MBUTTON), UINT(MK_RBUTTON | MK_SHIFT)})
    {
        SCOPED_TRACE(nFlags);
        CRInput step;
        const CPoint ptDown = ptDevice(CGPoint(0, 0));
        ASSERT_TRUE(step.bOnButtonDown(nFlags, ptDown));
        EXPECT_NE(dynamic_cast<CRCmdPan*>(m_pMain->m_pCommand), nullptr);
        EXPECT_TRUE(step.bOnButtonUp(nFlags, ptDown));
        EXPECT_EQ(m_pMain->m_pCommand, m_pCommand);
        EXPECT_TRUE(g_aShownMenu.empty());
    }
}

TEST_F(InputStep, StartingAPanDropsTheQueuedCommands)
{
    // A log of its own keeps the notes of the queued commands apart from those of the running one.
    Log queued;
    m_pMain->m_aCommandQueue.Add(new CNotingCommand(&queued));
    m_pMain->m_aCommandQueue.Add(new CNotingCommand(&queued));
    CRInput step;
    step.bOnButtonDown(MK_MBUTTON, ptDevice(CGPoint(0, 0)));
    EXPECT_EQ(m_pMain->m_aCommandQueue.GetSize(), 0);
    // The exact list shows that both commands were deleted and that neither was executed or
    // escaped on the way out.
    EXPECT_EQ(queued, (Log{"deleted", "deleted"}));
    step.bOnButtonUp(MK_MBUTTON, ptDevice(CGPoint(0, 0)));
    // Only the queue was emptied. The running command was parked and comes back when the button is
    // released.
    EXPECT_EQ(m_pMain->m_pCommand, m_pCommand);
}

TEST_F(InputStep, AViewLosingActivationDuringAZoomGivesTheCommandBack)
{
    // This step is installed in the view instead of living on the stack. It is read again after
    // the deactivation, so handing the command back must not destroy it.
    auto* pStep = new CRInput;
    ASSERT_NE(CKapView::vSetInput(m_pView, pStep, true), 0);
    pStep->bOnButtonDown(MK_RBUTTON, ptDevice(CGPoint(50, -50)));
    ASSERT_NE(dynamic_cast<CRCmdZoom*>(m_pMain->m_pCommand), nullptr);
    // Called on the running command, which is the zoom at this moment. No button release follows,
    // so the deactivation alone has to restore the command.
    m_pMain->m_pCommand->vOnViewDeactivate();
    EXPECT_EQ(m_pMain->m_pCommand, m_pCommand);
    EXPECT_EQ(pStep->pInterrupted, nullptr);
    EXPECT_EQ(m_log, Log{});
}

TEST_F(InputStep, EscapeDuringAZoomEndsTheZoomAndOnlyASecondEscapeCancels)
{
    CRInput step;
    step.bOnButtonDown(MK_RBUTTON, ptDevice(CGPoint(0, 0)));
    ASSERT_NE(m_pMain->m_pCommand, m_pCommand);
    // Escape is posted, so the frame still runs the zoom until the queue is pumped. The empty log
    // afterwards shows that the parked command wasn't told of this key.
    step.vOnChar(27, 1, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(m_pMain->m_pCommand, m_pCommand);
    EXPECT_EQ(step.pInterrupted, nullptr);
    EXPECT_EQ(m_log, Log{});
    // With the zoom gone the same key on the same step now reaches the noting command.
    step.vOnChar(27, 1, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(m_log, Log{"escape"});
}

TEST_F(InputStep, RightClickOnNothingOpensTheEmptyAreaMenu)
{
    CRInput step;
    const CPoint pt = ptDevice(CGPoint(100, -100));
    vMoveCursorTo(pt);
    // Empties the recorded segments, so that nothing from drawing the plan lies under the click
    // and gets picked.
    m_pView->pointBuffer.vReset();
    step.bOnButtonDown(MK_RBUTTON, pt);
    // The zoom window's own band is nothing to pick.
    EXPECT_TRUE(step.bOnButtonUp(MK_RBUTTON, pt));
    // The whole list is compared, so an extra, missing or reordered item fails the test as well.
    EXPECT_EQ(g_aShownMenu, (std::vector<UINT>{32874, 32983}));
    EXPECT_EQ(m_pMain->m_pCommand, m_pCommand);
    EXPECT_EQ(m_pMain->ptContext.x, step.ptCur.x);
}

TEST_F(InputStep, RightClickPicksTheObjectUnlessTheCommandIsDrawingItsKind)
{
    CPlainObject object;
    // Worked out from the object, so that the last row can make the frame draw exactly this kind
    // and the filter can be compared with it.
    const WORD nType = nGetObjectTypeID(&object);
    struct Case
    {
        const char* pszName;
        bool bOffer;
        short nDrawing;
        bool bPicked;
    };
    const Case aCases[] = {
        {"an object the command offers is picked", true, 0, true},
        {"the command refuses the object", false, 0, false},
        {"the command is drawing that kind", true, short(nType == 0 ? -1 : nType), false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pDoc->vSetSelection(new CRSelAr);
        m_pCommand->m_bOffer = c.bOffer;
        m_pMain->m_nDrawingType = c.nDrawing;
        // Cleared for each row; a filter left over from the picked row would otherwise look like a
        // pick in the rows that refuse.
        m_pMain->m_nTypeFilter = 0;
        CRInput step;
        const CPoint pt = ptDevice(CGPoint(200, -200));
        vMoveCursorTo(pt);
        m_pView->pointBuffer.vReset();
        // The segment runs from x 100 to x 300 at y -200, so the click at (200, -200) lands on its
        // middle, well away from both ends.
        m_pView->pointBuffer.vAddSegment(14, &object, CGPoint(100, -200), CGPoint(300, -200));
        // Set to 0 beforehand, so that the 1 found after the click must come from the click.
        m_pView->abCacheDirty[0] = 0;
        step.bOnButtonDown(MK_RBUTTON, pt);
        step.bOnButtonUp(MK_RBUTTON, pt);
        // A hit on an object starts the plan's recording afresh, whichever menu opens.
        EXPECT_EQ(m_pView->abCacheDirty[0], 1);
        CRSelAr* pSelection = m_pDoc->pGetSelection();
        // The size is tested first, so pGetObject(0) isn't called on an empty selection when the
        // pick was refused.
        EXPECT_EQ(pSelection->GetSize() == 1 && pSelection->pGetObject(0) == &object, c.bPicked);
        EXPECT_EQ(m_pMain->m_nTypeFilter, c.bPicked ? int(nType) : 0);
        if (!c.bPicked)
            EXPECT_EQ(g_aShownMenu, (std::vector<UINT>{32874, 32983}));
        // The object lives on this function's stack, so the document's selection must let go of it
        // before the function returns.
        m_pDoc->pGetSelection()->vClear();
    }
    m_pMain->m_nDrawingType = 0;
}

TEST_F(InputStep, LeftReleaseAfterAMenuOnlyDismissesTheSelection)
{
    CPlainObject object;
    auto* pSelection = new CRSelAr;
    pSelection->Add(&object);
    m_pDoc->vSetSelection(pSelection);
    // Plays the state left by a menu that was just dismissed. The first left release uses the flag
    // up: it clears the selection, resets the flag and stores nothing in the step.
    m_pMain->m_bMenuBusy = 1;
    CRInput step;
    const CPoint pt = ptDevice(CGPoint(10, 10));
    EXPECT_TRUE(step.bOnLButtonUp(MK_SHIFT, pt));
    EXPECT_EQ(m_pMain->m_bMenuBusy, 0);
    EXPECT_EQ(m_pDoc->pGetSelection()->GetSize(), 0);
    // Still 0 although the release carried MK_SHIFT, which shows that the step didn't take this
    // release for its own.
    EXPECT_EQ(step.nGetFlags(), 0u);
    // The next release is the step's to complete on.
    EXPECT_FALSE(step.bOnLButtonUp(MK_SHIFT, pt));
    EXPECT_EQ(step.nGetFlags(), UINT(MK_SHIFT));
    // A tolerance of one unit, because the point went through whole pixels on its way to the step.
    EXPECT_NEAR(step.pGetPoint()->x, 10.0, 1.0);
}

TEST_F(InputStep, AltReleaseSetsTheReferencePointOnlyOnASnapPoint)
{
    // Only segment ends count as snap points, which leaves (20, 30) and (400, 30) as the
    // candidates.
    m_pDoc->pGetSnapMode()->vSetFlags(SNAP_END);
    m_pView->pointBuffer.vReset();
    m_pView->pointBuffer.vAddSegment(14, nullptr, CGPoint(20, 30), CGPoint(400, 30));
    // An arbitrary start that no snap point shares, so an unchanged x of 1 proves that the far
    // release didn't touch the reference point.
    m_pView->lastPoint.m_pt = CGPoint(1, 2);
    CKvTestDriver::SetKeyDown(VK_MENU, true);
    CRInput step;
    // Far from every snap point: nothing but the step's point moves.
    EXPECT_TRUE(step.bOnLButtonUp(0, ptDevice(CGPoint(5000, 5000))));
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, 1.0);
    // Half a unit off the segment's end on both axes. The reference point must become exactly (20,
    // 30), the end itself, not the place clicked.
    EXPECT_TRUE(step.bOnLButtonUp(0, ptDevice(CGPoint(20.5, 30.5))));
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, 20.0);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.y, 30.0);
    EXPECT_DOUBLE_EQ(step.ptCur.x, 20.0);
    // The release was used for the reference point, so it leaves no flags behind as a completing
    // release would.
    EXPECT_EQ(step.nGetFlags(), 0u);
}

TEST_F(InputStep, ExecDecoratorTakesEnterAndOwnsItsStep)
{
    // Made with new because the decorator deletes it. After the inner scope ends, pInner must not
    // be used again.
    auto* pInner = new CWatchedStep(&m_log);
    // Differs from the origin, so the wrapped step's point can't be confused with the decorator's
    // own.
    pInner->ptCur = CGPoint(3, 4);
    {
        CRInpExecDecorator decorator(pInner);
        EXPECT_EQ(decorator.pGetInput(), pInner);
        // Its own point stays at the origin: results are read through pGetInput.
        EXPECT_DOUBLE_EQ(decorator.pGetPoint()->x, 0.0);
        EXPECT_TRUE(decorator.bNotExecuted());
        // Enter is posted here too, so the executed state is read only after the pump.
        decorator.vOnChar(13, 1, 0);
        AfxPumpPendingMessages();
        EXPECT_FALSE(decorator.bNotExecuted());
        // Enter completed the step; the wrapped step never saw it.
        EXPECT_EQ(m_log, Log{"do"});
        m_log.clear();
        // Other keys pass through: the decorator hands Tab to the wrapped step, whose base class
        // tells the command, which gives the two lines in this order.
        decorator.vOnChar(9, 1, 0);
        EXPECT_EQ(m_log, (Log{"step char 9", "tab"}));
        m_log.clear();
    }
    EXPECT_EQ(m_log, Log{"step deleted"});
}

TEST_F(InputStep, CalculatorGoesToTheCommandAndOpensOnlyWhenTheProjectAsksForIt)
{
    CRInput step;
    step.vOnCalculator();
    EXPECT_EQ(m_log, Log{"calculator"});
    // Without a document nothing is asked for.
    CRInput::vStartCalculator(nullptr);
    MSG msg;
    // Only looks for a WM_COMMAND message at the main window and leaves the queue as it is; none
    // may have been posted for a null document.
    EXPECT_FALSE(PeekMessage(&msg, m_pMain->m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}
TEST_F(InputStep, APlainStepMadeToResetTheCursorGivesTheArrowAndHidesTheMarker)
{
    HCURSOR hCross = LoadCursor(nullptr, IDC_CROSS);
    HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
    for (bool bReset : {false, true})
    {
        SCOPED_TRACE(bReset);
        // Sets the cursor on the window class, so the cross is there before each pass. Without
        // this the step made with false would have no known cursor to leave alone.
        SetClassLongPtr(m_pView->m_hWnd, GCLP_HCURSOR, LONG_PTR(hCross));
        m_pCommand->vInitMarker();
        ASSERT_TRUE(m_pCommand->bMarkerOn);
        // Constructing the step is the whole action under test; no handler is called on it.
        CRInput step(bReset);
        EXPECT_EQ(HCURSOR(GetClassLongPtr(m_pView->m_hWnd, GCLP_HCURSOR)), bReset ? hArrow : hCross);
        EXPECT_EQ(m_pCommand->bMarkerOn != 0, !bReset);
    }
}

TEST_F(InputStep, DoubleClickSelectsATrussOnlyWhenItHasADesignFile)
{
    // Gives the project a folder, D:\jobs\house, in which the truss's design file T1.zqi is looked
    // for under its design name.
    m_pDoc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    CRTruss truss;
    truss.m_strMark = truss.m_strDesignName = "T1";
    CPlainObject other;
    // The pass without a file has to come first: the file written in the second pass would still
    // be there for a later one.
    for (bool bDesigned : {false, true})
    {
        SCOPED_TRACE(bDesigned);
        if (bDesigned)
            WriteHostFile(DrivePath("d/jobs/house/T1.zqi"), "[Dim]\r\nState=1\r\n");
        auto* pSelection = new CRSelAr;
        // Something else is selected beforehand, so both outcomes are visible: the truss replaces
        // it, or it stays selected alone.
        pSelection->Add(&other);
        m_pDoc->vSetSelection(pSelection);
        m_pView->pointBuffer.vReset();
        m_pView->pointBuffer.vAddSegment(14, &truss, CGPoint(100, -200), CGPoint(300, -200));
        CRInput step;
        EXPECT_TRUE(step.bOnLButtonDblClk(0, ptDevice(CGPoint(200, -200))));
        CRSelAr* pNow = m_pDoc->pGetSelection();
        if (bDesigned)
        {
            ASSERT_EQ(pNow->GetSize(), 1);
            EXPECT_EQ(pNow->pGetObject(0), &truss);
        }
        else
        {
            ASSERT_EQ(pNow->GetSize(), 1);
            EXPECT_EQ(pNow->pGetObject(0), &other);
        }
        // Both objects are locals of the test, so the selection gives them up at the end of each
        // pass.
        pNow->vClear();
    }
    // Only the plain step opens trusses: other steps have their own use for it.
    CWatchedStep watched(&m_log);
    EXPECT_FALSE(watched.bOnLButtonDblClk(0, ptDevice(CGPoint(200, -200))));
}

TEST_F(InputStep, CalculatorOpensAtOnceOnlyWhenTheProjectAsksForIt)
{
    // Three project integers, named by the number each is stored under, and whether starting the
    // calculator must post a command.
    struct Case
    {
        short n114, n208, n253;
        bool bPosted;
    };
    // The first row is the one that posts: 114 and 208 are 0 and 253 is 1. Each other row changes
    // a single value of it, so each of the three is shown to matter by itself.
    const Case aCases[] = {{0, 0, 1, true}, {1, 0, 1, false}, {0, 1, 1, false}, {0, 0, 0, false}};
    for (const Case& c : aCases)
    {
        m_pDoc->vSetCommonInt(114, c.n114);
        m_pDoc->vSetCommonInt(208, c.n208);
        m_pDoc->vSetCommonInt(253, c.n253);
        CRInput::vStartCalculator(m_pDoc);
        MSG msg;
        // Takes the message out of the queue, so that a command posted for one row isn't found
        // again by the next.
        const bool bPosted = PeekMessage(&msg, m_pMain->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE) != 0;
        EXPECT_EQ(bPosted, c.bPosted) << c.n114 << c.n208 << c.n253;
        if (bPosted)
            EXPECT_EQ(LOWORD(msg.wParam), ID_INPUT_CALCULATOR);
    }
}
} // namespace inputsteptest

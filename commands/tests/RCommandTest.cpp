// Commands on a real plan view inside the main window: how Escape ends or
// restarts them, what the coordinate text shows, how the mouse moves the
// rubber band and the marker, and the zoom window and the pan that run
// while a mouse button is held over a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KapApp.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "commands/RCmdButton.h"
#include "commands/RCmdPnts.h"
#include "commands/RCmdSel.h"
#include "commands/RCommand.h"
#include "drawing/RLine.h"
#include "drawing/RPickMode.h"
#include "drawing/RSnapMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/tests/ViewTestSupport.h"
#include "views/RInput.h"

namespace commandtest
{
using Log = std::vector<std::string>;

// Asks for its first input at step 0 and notes every step it is given.
class CStepCommand : public CRCommand
{
public:
    // The log is written through a pointer and must outlive the command. The fixture's m_log does,
    // even for entries made while TearDown drops commands.
    explicit CStepCommand(Log* pLog) : m_pLog(pLog) { nCmdID = 40020; }
    void vDo() override
    {
        // The step is noted before it changes, so a fresh run logs "do0" and leaves step 1. A
        // further call at step 1 logs "do1" and stays there.
        m_pLog->push_back("do" + std::to_string(nStep));
        if (nStep == 0)
            nStep = 1;
    }
    void vTerminate() override { m_pLog->push_back("terminate"); }
    bool bInUse(UINT) override { return true; }
    Log* m_pLog;
};

// Gives each test its own main window, document and plan view, along with an empty log. A failed
// ASSERT in SetUp keeps the test body from running.
class CommandOnView : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
    Log m_log;

    void SetUp() override
    {
        CKvTestDriver::Install();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        // The width matters to the zoom test, which expects a click tolerance of 10 at 800.
        // Another width here means other numbers in its cases.
        m_pMain->MoveWindow(0, 0, 800, 600);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        m_pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        m_pView->SetFocus();
    }
    void TearDown() override
    {
        // Messages a test left posted run first, while the view and its command still exist. The
        // application's pointer is cleared before the window goes, and the driver is removed last
        // because the second pump still handles what the destruction posted.
        AfxPumpPendingMessages();
        vDropCommands(*m_pMain);
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        CKvTestDriver::Uninstall();
    }
    // The client point of a world point, as the mouse reports it.
    CPoint ptDevice(const CGPoint& pt) const
    {
        // Despite its name, ptToDevice gives logical coordinates here. LPtoDP on a screen context
        // does the second step, to the pixels the mouse reports.
        const POINT p = m_pView->ptToDevice(pt);
        CPoint ptOut(p.x, p.y);
        CKapDC dc(FALSE);
        dc.LPtoDP(&ptOut);
        return ptOut;
    }
    // Stops before the pixel step. The tests pass points of this kind to vOnButtonUp, while
    // vOnMouseMove gets those of ptDevice.
    CPoint ptLogical(const CGPoint& pt) const
    {
        const POINT p = m_pView->ptToDevice(pt);
        return CPoint(p.x, p.y);
    }
    // Expects client pixels. The point comes by value, so ClientToScreen changes only the copy.
    // The zoom and pan tests need the real cursor moved, because it decides whether a release
    // counts as inside the view.
    void vMoveCursorTo(CPoint pt)
    {
        m_pView->ClientToScreen(&pt);
        SetCursorPos(pt.x, pt.y);
    }
};

TEST_F(CommandOnView, EscapeAtTheFirstInputEndsTheCommandLaterItStartsAgain)
{
    // The frame holds the command from vSetCommand on, and the test never deletes it. After the
    // pump below pCommand is not used again, since another command has taken its place.
    auto* pCommand = new CStepCommand(&m_log);
    m_pMain->vSetCommand(pCommand);
    pCommand->vDo();
    // Any step past the first input would do. The log is cleared next so that it holds only what
    // Escape causes.
    pCommand->nStep = 3;
    m_log.clear();
    // SendMessage returns after the message is handled, so the restart can be checked at once:
    // step 3 goes back to 0, vDo logs "do0" and moves on to step 1.
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    // Back at the first input, still running.
    EXPECT_EQ(m_log, Log{"do0"});
    EXPECT_EQ(pCommand->nStep, 1);
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
    m_log.clear();
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    // The end is posted: the command is still there until the message runs.
    EXPECT_EQ(m_pMain->m_pCommand, pCommand);
    // Runs the posted end. The command logs "terminate", and the frame falls back to the selection
    // command, so it is not left without one.
    AfxPumpPendingMessages();
    EXPECT_EQ(m_log, Log{"terminate"});
    ASSERT_NE(m_pMain->m_pCommand, nullptr);
    EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSel)));
    EXPECT_EQ(m_pMain->m_pCommand->nCmdID, 32771u);
}

TEST_F(CommandOnView, CoordinateTextShowsHeightOnlyForASnappedPoint)
{
    CRCommand command;
    struct Case
    {
        CGPoint pt;
        bool bSnapped;
        const char* pszText;
    };
    // Values are rounded to whole numbers and right-aligned in seven characters: 1234.4 becomes "
    // 1234" and -5.6 becomes "     -6". The eight digits of the last case widen the field and are
    // not cut off.
    const Case aCases[] = {
        {CGPoint(1234.4, -5.6, 7.0), false, "   1234,     -6"},
        {CGPoint(1234.4, -5.6, 7.0), true, "   1234,     -6,      7"},
        {CGPoint(12345678.0, 0.0, 0.0), false, "12345678,      0"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(command.csGetPosText(c.pt, c.bSnapped), CString(c.pszText)) << c.pszText;
}

TEST_F(CommandOnView, TheSnapCrossSettingDecidesWhetherTheMarkerFollowsTheMouse)
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    ASSERT_NE(pApp, nullptr);
    for (int nSnapCross : {1, 0})
    {
        pApp->m_nSnapCross = nSnapCross;
        // A new command for each setting, so no marker state carries over from the round before.
        CRCommand command;
        command.vInitMarker();
        EXPECT_EQ(command.bMarkerOn != 0, nSnapCross != 0);
        // With the setting at 0 the marker was never switched on, and moving it must not make it
        // appear.
        command.vMoveMarker(CGPoint(10, -10));
        EXPECT_EQ(command.bMarkerShown != 0, nSnapCross != 0);
        command.vHideMarker();
        EXPECT_EQ(command.bMarkerOn, 0);
        EXPECT_EQ(command.bMarkerShown, 0);
    }
    // The application object outlasts this test, and the next one asserts that the marker can be
    // switched on.
    pApp->m_nSnapCross = 1;
}

TEST_F(CommandOnView, MouseMovesSnapTheMarkerAndHideTheBandOutsideTheView)
{
    m_pDoc->pGetSnapMode()->vSetFlags(SNAP_END);
    m_pDoc->pGetPickMode()->vSetInfinite(false);
    m_pView->pointBuffer.vReset();
    m_pView->pointBuffer.vAddSegment(14, nullptr, CGPoint(100, -100), CGPoint(200, -100));
    CRCommand command;
    command.pView = m_pView;
    command.vInitMarker();
    ASSERT_TRUE(command.bMarkerOn);
    // The cursor is inside the view before the band starts, because the band is expected to be
    // visible right away.
    vMoveCursorTo(ptDevice(CGPoint(50, -50)));
    command.vStartRubberBand(CGPoint(50, -50));
    EXPECT_TRUE(command.bRubberBand);
    EXPECT_TRUE(command.bRubberVisible);
    // One unit off the segment's end in x and y. ptCur must become the end itself, (100, -100),
    // and not the mouse position.
    command.vOnMouseMove(0, ptDevice(CGPoint(101, -101)));
    // The marker caught the end point of the line.
    EXPECT_DOUBLE_EQ(command.ptCur.x, 100.0);
    EXPECT_DOUBLE_EQ(command.ptCur.y, -100.0);
    EXPECT_TRUE(command.bMarkerShown);
    // Outside the view the band is not drawn until the mouse comes back.
    command.vOnMouseMove(0, CPoint(-20, -20));
    EXPECT_FALSE(command.bRubberVisible);
    EXPECT_FALSE(command.bMarkerShown);
    command.vOnMouseMove(0, ptDevice(CGPoint(600, -600)));
    EXPECT_TRUE(command.bRubberVisible);
    command.vStopRubberBand();
    EXPECT_FALSE(command.bRubberBand);
    command.vHideMarker();
}

TEST_F(CommandOnView, TheObjectTipLooksOnlyWhileTheFrameIsIdleAndLeavesNoTypeFilterBehind)
{
    m_pDoc->pGetPickMode()->vSetInfinite(false);
    m_pView->pointBuffer.vReset();
    CRLine line(CGPoint(100, -100), CGPoint(200, -100));
    // The buffer is given the address of a local object, so it is emptied at the end of the test,
    // before the line goes away.
    m_pView->pointBuffer.vAddSegment(1, &line, CGPoint(100, -100), CGPoint(200, -100));
    // The tip goes to the information pane.
    ASSERT_TRUE(m_pMain->m_wndStatusBar.Create(m_pMain));
    const UINT aIndicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    ASSERT_TRUE(m_pMain->m_wndStatusBar.SetIndicators(aIndicators, 4));
    CRCommand command;
    command.pView = m_pView;
    struct Case
    {
        int nIdle;
        // Length of the type filter list after the call, starting from one entry: 0 if the tip
        // looked and cleared it, 1 if it returned without touching it.
        INT_PTR nTypesAfter;
    };
    // A filter left over from elsewhere is the tip's own business only
    // while it looks.
    for (const Case& c : {Case{1, 0}, Case{0, 1}})
    {
        m_pMain->m_bIdle = c.nIdle;
        m_pView->pointBuffer.vClearTypes();
        // Stands for the leftover filter. It differs from the segment's type, 1, so it is not a
        // filter for the line under the tip.
        m_pView->pointBuffer.vAddType(7);
        command.vShowObjectTip(CGPoint(150, -100));
        EXPECT_EQ(m_pView->pointBuffer.GetTypes().GetSize(), c.nTypesAfter) << "idle " << c.nIdle;
    }
    m_pMain->m_bIdle = 1;
    m_pView->pointBuffer.vClearTypes();
    m_pView->pointBuffer.vReset();
}

TEST_F(CommandOnView, AZoomWindowWithinTheClickToleranceIsAClick)
{
    CStepCommand under(&m_log);
    const CGPoint ptStart(100, -100);
    struct Case
    {
        const char* pszName;
        // Distance between press and release, used for both x and y, in logical units.
        int nMove;
        bool bInside;
        bool bClick;
        bool bZoomed;
    };
    // The main window is 800 wide: a tenth of an eightieth of that is 10.
    const Case aCases[] = {
        {"no move", 0, true, true, false},
        {"at the tolerance", 10, true, true, false},
        {"past the tolerance", 11, true, false, true},
        {"released outside the view", 60, false, false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Each case starts from the same view, as an earlier case may have zoomed. The visible
        // area is then read back for the comparison instead of relying on the requested rectangle.
        m_pView->vZoomTo(CGRect(0, 0, 400, -300));
        const CGRect rcBefore = m_pView->rcGetVisibleWorld();
        vMoveCursorTo(ptDevice(ptStart));
        CRCmdZoom zoom(ptStart, &under);
        EXPECT_EQ(zoom.nClickTol, 10);
        EXPECT_EQ(zoom.nCmdID, under.nCmdID);
        const CPoint ptUp = ptLogical(ptStart) + CPoint(c.nMove, -c.nMove);
        // The cursor stays at the start even for a move of 11, which still zooms. The window's
        // size therefore comes from the arguments of vOnButtonUp, and the cursor only tells inside
        // from outside.
        vMoveCursorTo(c.bInside ? ptDevice(ptStart) : CPoint(-50, -50));
        zoom.vOnButtonUp(MK_RBUTTON, ptUp.x, ptUp.y);
        // The limit is inclusive: 10 is a click and 11 is a window. The release outside is neither
        // a click nor a zoom.
        EXPECT_EQ(zoom.bWasClick(), c.bClick);
        const CGRect rcAfter = m_pView->rcGetVisibleWorld();
        EXPECT_EQ(rcAfter != rcBefore, c.bZoomed);
        EXPECT_FALSE(zoom.bRubberBand);
    }
}

TEST_F(CommandOnView, APanKeepsTheGrabPointUnderTheCursorAndReleasedOutsideChangesNothing)
{
    CStepCommand under(&m_log);
    for (bool bInside : {true, false})
    {
        SCOPED_TRACE(bInside);
        m_pView->vZoomTo(CGRect(0, 0, 400, -300));
        const CGPoint ptOrigin = m_pView->transform.ptOrigin;
        const CGPoint ptGrab(100, -100);
        CRCmdPan pan(ptGrab, &under);
        EXPECT_FALSE(pan.bWasClick());
        // Pixels of the target, worked out before the pan moves the view. The same call afterwards
        // would give another pixel, so ptTo is kept and reused for the release.
        const CPoint ptTo = ptDevice(CGPoint(150, -130));
        pan.vOnMouseMove(MK_MBUTTON, ptTo);
        // The world point under the cursor is the grab point now.
        CPoint ptLogicalTo = ptTo;
        {
            CKapDC dc(FALSE);
            dc.DPtoLP(&ptLogicalTo);
        }
        // Uses the view's transform as the pan left it. Pixels are whole numbers, hence the
        // tolerance of 1.0.
        const CGPoint ptUnder = m_pView->ptToWorld(ptLogicalTo);
        EXPECT_NEAR(ptUnder.x, ptGrab.x, 1.0);
        EXPECT_NEAR(ptUnder.y, ptGrab.y, 1.0);
        vMoveCursorTo(bInside ? ptTo : CPoint(-50, -50));
        pan.vOnButtonUp(MK_MBUTTON, ptLogicalTo.x, ptLogicalTo.y);
        pan.vTerminate();
        const CGPoint ptEnd = m_pView->transform.ptOrigin;
        if (bInside)
        {
            // Dragging the content 50 to the right and 30 down moves the origin the other way, by
            // -50 in x and +30 in y.
            EXPECT_NEAR(ptEnd.x, ptOrigin.x - 50.0, 1.0);
            EXPECT_NEAR(ptEnd.y, ptOrigin.y + 30.0, 1.0);
        }
        else
        {
            // The move had already shifted the view, so the old origin must be put back exactly,
            // with no rounding tolerance.
            EXPECT_DOUBLE_EQ(ptEnd.x, ptOrigin.x);
            EXPECT_DOUBLE_EQ(ptEnd.y, ptOrigin.y);
        }
    }
}

// A viewport-region command moves its own viewport content under a pan.
class CRegionCommand : public CStepCommand
{
public:
    using CStepCommand::CStepCommand;
    void vOnMouseMove(UINT, CPoint) override
    {
        // The pan hands over its grab point in ptCur and takes the changed ptCur back as the next
        // one. Here (100, -100) becomes (110, -120), then (120, -140).
        ptSeen = ptCur;
        ptCur = CGPoint(ptCur.x + 10, ptCur.y - 20, 0);
    }
    CGPoint ptSeen;
};

TEST_F(CommandOnView, APanOverACommandThatOwnsTheZoomMovesItsContentAndLeavesTheViewAlone)
{
    CRegionCommand under(&m_log);
    // Set before the pan is built, as the pan is expected to report this command's number from the
    // start.
    under.bOwnsViewZoom = 1;
    under.nCmdID = 33183;
    m_pView->vZoomTo(CGRect(0, 0, 400, -300));
    const CGPoint ptOrigin = m_pView->transform.ptOrigin;
    CRCmdPan pan(CGPoint(100, -100), &under);
    // The frame sees the interrupted command while the pan runs.
    EXPECT_EQ(pan.nCmdID, 33183u);
    EXPECT_TRUE(pan.bInUse(32799));
    // Both moves go to the same mouse point, yet the grab point shifts each time. The shift thus
    // comes from the command below and not from the mouse distance.
    for (int nMove = 1; nMove <= 2; ++nMove)
    {
        const CGPoint ptBefore = pan.ptGrab;
        pan.vOnMouseMove(MK_MBUTTON, ptDevice(CGPoint(150, -130)));
        EXPECT_DOUBLE_EQ(under.ptSeen.x, ptBefore.x) << "move " << nMove;
        EXPECT_DOUBLE_EQ(under.ptSeen.y, ptBefore.y) << "move " << nMove;
        EXPECT_DOUBLE_EQ(pan.ptGrab.x, ptBefore.x + 10) << "move " << nMove;
        EXPECT_DOUBLE_EQ(pan.ptGrab.y, ptBefore.y - 20) << "move " << nMove;
    }
    vMoveCursorTo(ptDevice(CGPoint(150, -130)));
    const CPoint ptUp = ptLogical(CGPoint(150, -130));
    pan.vOnButtonUp(MK_MBUTTON, ptUp.x, ptUp.y);
    pan.vTerminate();
    EXPECT_DOUBLE_EQ(m_pView->transform.ptOrigin.x, ptOrigin.x);
    EXPECT_DOUBLE_EQ(m_pView->transform.ptOrigin.y, ptOrigin.y);
}
} // namespace commandtest

namespace commandtest
{
TEST_F(CommandOnView, GoingBackOverEveryPointGivesTheLastPointBack)
{
    // Must be set before the command is constructed, because the constructor saves it in
    // ptSavedLast for the way back.
    m_pView->lastPoint.m_pt = CGPoint(7, -7);
    CRCmdPnts command;
    EXPECT_DOUBLE_EQ(command.ptSavedLast.x, 7.0);
    EXPECT_FALSE(command.bInUse(32801));
    // Stepping back with no points is allowed and leaves the list empty.
    command.vOnStepBack();
    EXPECT_EQ(command.aPnts.GetSize(), 0);
    const CGPoint aPoints[3] = {CGPoint(10, -10), CGPoint(50, -10), CGPoint(50, -60)};
    for (const CGPoint& pt : aPoints)
        command.vAddPoint(pt);
    EXPECT_EQ(command.aPnts.GetSize(), 3);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.y, -60.0);
    EXPECT_TRUE(command.bInUse(32801));
    EXPECT_FALSE(command.bInUse(32802));
    command.vOnStepBack();
    EXPECT_EQ(command.aPnts.GetSize(), 2);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, 50.0);
    // The removed point (50, -60) and the one before it share x = 50, so only y shows that the
    // last point really went back.
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.y, -10.0);
    EXPECT_TRUE(command.bRubberBand);
    // The band now starts from the last remaining point, (50, -10).
    EXPECT_DOUBLE_EQ(command.ptAnchor.x, 50.0);
    command.vOnStepBack();
    command.vOnStepBack();
    EXPECT_EQ(command.aPnts.GetSize(), 0);
    EXPECT_FALSE(command.bRubberBand);
    // Once the list is empty there is no earlier point to fall back on, and the value saved at the
    // start returns.
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, 7.0);
    EXPECT_FALSE(command.bInUse(32801));
}

TEST_F(CommandOnView, EscapeForgetsThePointsAndRestoresTheLastPoint)
{
    m_pView->lastPoint.m_pt = CGPoint(3, -3);
    CRCmdPnts command;
    command.vAddPoint(CGPoint(20, -20));
    command.vAddPoint(CGPoint(40, -20));
    // Called on the command directly, without the frame. One call drops both points, stops the
    // band and restores the saved point.
    command.vOnEscape();
    EXPECT_EQ(command.aPnts.GetSize(), 0);
    EXPECT_FALSE(command.bRubberBand);
    EXPECT_DOUBLE_EQ(m_pView->lastPoint.m_pt.x, 3.0);
}
} // namespace commandtest

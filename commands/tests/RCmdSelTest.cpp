// Selecting by click and window, the area selection of points, and the
// commands the main frame starts on the selection: move, rotate and scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "bracing/RBrace.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdMoveAng.h"
#include "commands/RCmdRotate.h"
#include "commands/RCmdSel.h"
#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "floor/RCassette.h"
#include "floor/SelectCassetteDlg.h"
#include "drawing/RLine.h"
#include "drawing/RRichText.h"
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "script/ImportedObject.h"
#include "truss/Truss.h"
#include "views/GMoveObject.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "views/tests/ViewTestSupport.h"

namespace cmdseltest
{
// Draw types recorded with a segment in the view's buffer. A window selection follows the view's
// type filter, except that group marks are taken even when the filter does not name them.
constexpr short DRAW_LINE = 1;
constexpr short DRAW_OTHER = 3;
constexpr short DRAW_GROUP_MARK = 10;

// The tolerance is absolute, enough for the rounding of a move or a scaling. z is compared with 0
// unless given, so each use also checks that a plan command leaves the height alone.
bool bAt(const CGPoint& p, double x, double y, double z = 0.0)
{
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(p.z - z) < 1e-9;
}

// Builds a whole main frame with input bar, document and plan view for each test. The helpers feed
// the running command at the level of its input steps, so results do not depend on mouse messages
// or window focus.
class SelectionOnView : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
    CRToolEntry* m_pBar = nullptr;
    // The resource handle is global to the process, so TearDown puts back the one found here.
    HINSTANCE m_hOldResources = nullptr;

    // The order matters: resources come first because the windows are built from them, then the
    // frame, the bar inside it, the document and its view. The idle selection starts last, as it
    // works on the view.
    void SetUp() override
    {
        // A static local, so the library is loaded once for all the tests of this fixture and
        // stays loaded.
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_hLibrary);
        CKvTestDriver::Install();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 800, 600);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pBar = new CRToolEntry;
        ASSERT_TRUE(m_pBar->Create(m_pMain, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRToolEntry::ID_BAR));
        ASSERT_TRUE(m_pBar->bCreateFields());
        m_pDoc = new CKapDoc;
        // The selecting tools are offered for viewer projects.
        m_pDoc->bViewerFile = 1;
        m_pView = pOpenPlanWindow(m_pMain, m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        m_pView->SetFocus();
        AfxPumpPendingMessages();
        vIdle();
    }
    // Undoes SetUp from the inside out. Objects that tests keep on the stack are already destroyed
    // here, so the selection must be emptied before any pending message can make the view draw
    // them.
    void TearDown() override
    {
        // The tests' objects are gone by now: nothing may draw them again.
        m_pDoc->pGetSelection()->RemoveAll();
        AfxPumpPendingMessages();
        vDropCommands(*m_pMain);
        // In MFC, destroying the application's main window posts a quit message, which would reach
        // the next test's message loop. Clearing the pointer first makes the frame an ordinary
        // window.
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        CKvTestDriver::Uninstall();
        AfxSetResourceHandle(m_hOldResources);
    }
    // Puts the frame into the state between commands: select mode 1 with the selection command
    // 32771 running. Setting the command directly also replaces whatever ran before.
    void vIdle()
    {
        m_pMain->m_nSelectMode = 1;
        m_pMain->vSetCommand(new CRCmdSel(32771));
    }
    void vAreaMode() { m_pMain->SendMessage(WM_COMMAND, 32840, 0); }
    // Ask for the selection afresh each time and do not keep the pointer: area mode works with a
    // selection of another class, a CRSelPntAr of points instead of an array of objects.
    CRSelAr* pSel() const { return m_pDoc->pGetSelection(); }
    // The step that currently waits for input, or null when the view has none. It changes whenever
    // the command goes on, so fetch it again after each input.
    CRInput* pStep() const { return m_pView->pInput != nullptr ? m_pView->pInput->pGetInput() : nullptr; }
    // A press or a release of the selection step at a world point, as the
    // step reports it to the running command.
    void vButton(const CGPoint& pt, bool bDown)
    {
        // If the current step is of another kind, the assertion leaves just this helper; the test
        // goes on with the failure recorded.
        auto* pSelStep = dynamic_cast<CRInpSel*>(pStep());
        ASSERT_NE(pSelStep, nullptr);
        // The state and the position have to be set before vDo, because the command reads both
        // from the step. The point is given in world units, so nothing is rounded to pixels.
        pSelStep->bPressed = bDown ? 1 : 0;
        pSelStep->ptCur = pt;
        m_pMain->m_pCommand->vDo();
    }
    void vDrag(const CGPoint& a, const CGPoint& b)
    {
        vButton(a, true);
        vButton(b, false);
    }
    // Press and release at the same point: a drag of no length, which the command treats as a
    // click and not as a window.
    void vClick(const CGPoint& pt) { vDrag(pt, pt); }
    // A point given to a point or pair step, completed as Enter does.
    void vGivePoint(const CGPoint& pt)
    {
        // The point is written into the step's own storage, and the completion message then makes
        // the command read it there. The value counts as typed, so no snapping changes it.
        CRInput* pInput = pStep();
        ASSERT_NE(pInput, nullptr);
        *pInput->pGetPoint() = pt;
        m_pMain->SendMessage(WM_COMMAND, ID_INPUT_COMPLETE, 0);
    }
    // The input text is static, shared by all steps, and is read when the execute command arrives.
    // An empty text therefore stands for a plain Enter.
    void vType(LPCTSTR lpszText)
    {
        CRInput::vSetInputText(lpszText);
        m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_EXECUTE, 0);
    }
    // Enters a segment into the buffer as drawing would, so an object can be picked without being
    // painted or belonging to the document. The segment keeps the given coordinates: after moving
    // the object, add it again.
    void vSegment(short nDrawType, CRObject* pObject, const CGPoint& a, const CGPoint& b)
    {
        m_pView->pointBuffer.vAddSegment(nDrawType, pObject, a, b);
    }
    // The world offset of n device units to the right.
    CGPoint ptUnitsRight(const CGPoint& pt, int n) const
    {
        POINT p = m_pView->ptToDevice(pt);
        p.x += n;
        return m_pView->ptToWorld(p);
    }
    bool bSelected(CObject* pObject) const { return iFindInArray(*pSel(), pObject) >= 0; }
};

// The idle click is narrower than a window: it takes trusses and passes over other objects even
// when it hits them exactly. Clicks toggle, and a miss must not clear the selection.
TEST_F(SelectionOnView, AClickTogglesATrussAndPassesOverOtherKindsAndEmptySpace)
{
    CRTruss truss;
    CRLine line(CGPoint(0, 1000), CGPoint(1000, 1000));
    vSegment(DRAW_LINE, &truss, CGPoint(0, 0), CGPoint(1000, 0));
    vSegment(DRAW_LINE, &line, CGPoint(0, 1000), CGPoint(1000, 1000));

    vClick(CGPoint(500, 0));
    EXPECT_TRUE(bSelected(&truss));
    vClick(CGPoint(500, 1000));
    EXPECT_FALSE(bSelected(&line)) << "the idle click takes trusses only";
    vClick(CGPoint(500, 30000));
    EXPECT_EQ(pSel()->GetSize(), 1) << "empty space changes nothing";
    vClick(CGPoint(500, 0));
    EXPECT_EQ(pSel()->GetSize(), 0) << "a second click deselects";
}

// The direction of the drag chooses the rule: to the right an object must lie wholly inside, to
// the left touching is enough. The four lines differ in exactly the property that decides about
// them.
TEST_F(SelectionOnView, AWindowToTheRightTakesWhatLiesInsideToTheLeftWhatItTouches)
{
    CRLine inside(CGPoint(100, 100), CGPoint(200, 100));
    CRLine crossing(CGPoint(100, 200), CGPoint(900, 200));
    CRLine filtered(CGPoint(100, 300), CGPoint(200, 300));
    CRLine mark(CGPoint(100, 400), CGPoint(200, 400));
    vSegment(DRAW_LINE, &inside, inside.m_ptStart, inside.m_ptEnd);
    vSegment(DRAW_LINE, &crossing, crossing.m_ptStart, crossing.m_ptEnd);
    vSegment(DRAW_OTHER, &filtered, filtered.m_ptStart, filtered.m_ptEnd);
    vSegment(DRAW_GROUP_MARK, &mark, mark.m_ptStart, mark.m_ptEnd);
    // From here on the view accepts just the draw type of the first two lines. The third line lies
    // wholly inside the window, so only this filter can keep it out.
    m_pView->pointBuffer.vAddType(DRAW_LINE);

    // The second line runs from x = 100 to 900 and leaves the window at 500, so a window dragged
    // to the right may not take it.
    vDrag(CGPoint(0, 0), CGPoint(500, 500));
    EXPECT_TRUE(bSelected(&inside));
    EXPECT_FALSE(bSelected(&crossing));
    EXPECT_FALSE(bSelected(&filtered)) << "the view's type filter decides";
    EXPECT_TRUE(bSelected(&mark)) << "windows also take group marks";

    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    EXPECT_EQ(pSel()->GetSize(), 0);
    EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSel))) << "Escape keeps the idle command";

    vDrag(CGPoint(500, 500), CGPoint(0, 0));
    EXPECT_TRUE(bSelected(&inside));
    EXPECT_TRUE(bSelected(&crossing));
    // The same window again: objects that are already selected are taken out, so a window toggles
    // just as a click does.
    vDrag(CGPoint(500, 500), CGPoint(0, 0));
    EXPECT_EQ(pSel()->GetSize(), 0) << "a window over selected objects deselects them";
}

TEST_F(SelectionOnView, AClassSelectionTakesOnlyItsClassAndExecuteOrEscapeEndsIt)
{
    CRTruss truss;
    CRLine line(CGPoint(100, 100), CGPoint(200, 100));
    vSegment(DRAW_LINE, &truss, CGPoint(100, 300), CGPoint(200, 300));
    vSegment(DRAW_LINE, &line, line.m_ptStart, line.m_ptEnd);
    // Both ways of ending run through the same checks. Each pass needs a new command, because the
    // one before has ended and the idle selection has taken its place.
    for (UINT nEnd : {UINT(ID_COMMAND_EXECUTE), UINT(ID_COMMAND_ESCAPE)})
    {
        SCOPED_TRACE(nEnd);
        m_pMain->vSetCommand(new CRCmdClassSel(33294, RUNTIME_CLASS(CRLine)));
        vDrag(CGPoint(0, 0), CGPoint(500, 500));
        EXPECT_TRUE(bSelected(&line));
        EXPECT_FALSE(bSelected(&truss)) << "another class stays out of the window";
        m_pMain->SendMessage(WM_COMMAND, nEnd, 0);
        // The change back to the idle selection may still be waiting in the message queue, so the
        // running command is examined after the pump.
        AfxPumpPendingMessages();
        EXPECT_EQ(pSel()->GetSize(), 0);
        ASSERT_NE(m_pMain->m_pCommand, nullptr);
        EXPECT_FALSE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdClassSel))) << "the command ended";
        EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSel))) << "the idle selection follows";
    }
    // The view's own buffer keeps no filter of the command.
    vIdle();
    // Both kinds are taken again. A class filter left behind in the view's buffer would keep the
    // truss out here.
    vDrag(CGPoint(0, 0), CGPoint(500, 500));
    EXPECT_TRUE(bSelected(&truss));
    EXPECT_TRUE(bSelected(&line));
}

TEST_F(SelectionOnView, AViewThatNarrowsNothingLetsAWindowTakeEveryKindItDrew)
{
    CRLine line(CGPoint(100, 100), CGPoint(200, 100));
    CRLine other(CGPoint(100, 300), CGPoint(200, 300));
    vSegment(DRAW_LINE, &line, line.m_ptStart, line.m_ptEnd);
    vSegment(DRAW_OTHER, &other, other.m_ptStart, other.m_ptEnd);
    // An empty list of types means that nothing is filtered out, not that nothing is allowed. The
    // window must neither read it the other way nor write types into it.
    ASSERT_EQ(m_pView->pointBuffer.GetTypes().GetSize(), 0);

    vDrag(CGPoint(0, 0), CGPoint(500, 500));
    EXPECT_TRUE(bSelected(&line));
    EXPECT_TRUE(bSelected(&other));
    EXPECT_EQ(m_pView->pointBuffer.GetTypes().GetSize(), 0) << "the view keeps its own filter";
}

// A hand rarely holds still while clicking, so a drag of one device unit still counts as a click.
// Two units are the shortest window.
TEST_F(SelectionOnView, ADragOfOneViewUnitIsAClickTwoUnitsAWindow)
{
    CRTruss truss;
    vSegment(DRAW_LINE, &truss, CGPoint(0, 0), CGPoint(1000, 0));
    auto* pCommand = static_cast<CRCmdSel*>(m_pMain->m_pCommand);
    pCommand->ptWinStart = CGPoint(500, 0);
    // The limit is tested in device units through ptUnitsRight, as the same world distance would
    // cover a different number of pixels at another zoom.
    pCommand->ptWinEnd = ptUnitsRight(pCommand->ptWinStart, 1);
    EXPECT_FALSE(pCommand->bIsWindowDrag());
    pCommand->ptWinEnd = ptUnitsRight(pCommand->ptWinStart, 2);
    EXPECT_TRUE(pCommand->bIsWindowDrag());
    vDrag(CGPoint(500, 0), ptUnitsRight(CGPoint(500, 0), 1));
    EXPECT_TRUE(bSelected(&truss));
}

TEST_F(SelectionOnView, WithShiftTheWindowTurnsWithTheDragWithoutAJump)
{
    auto* pCommand = static_cast<CRCmdSel*>(m_pMain->m_pCommand);
    // The window is kept as an anchor and two side vectors. Without rotation (100, 50) splits into
    // (100, 0) along x and (0, 50) along y.
    pCommand->ptAnchor = CGPoint(0, 0);
    pCommand->vSetCurPos(CGPoint(100, 50));
    EXPECT_NEAR(pCommand->ptSide1.x, 100, 1e-9);
    EXPECT_NEAR(pCommand->ptSide1.y, 0, 1e-9);
    EXPECT_NEAR(pCommand->ptSide2.x, 0, 1e-9);
    EXPECT_NEAR(pCommand->ptSide2.y, 50, 1e-9);

    // The first position after Shift goes down just sets the reference direction, here 45 degrees,
    // and leaves the angle at 0. The next one lies at 135 degrees, so the window has turned by 135
    // - 45 = 90.
    pCommand->bStartRotate = 1;
    pCommand->vSetCurPos(CGPoint(100, 100));
    EXPECT_NEAR(pCommand->dAngle, 0.0, 1e-9) << "no jump when Shift goes down";
    pCommand->vSetCurPos(CGPoint(-100, 100));
    EXPECT_NEAR(pCommand->dAngle, 90.0, 1e-9);
    // Turned by 90 degrees, the first side runs up the y axis.
    EXPECT_NEAR(pCommand->ptSide1.x, 0, 1e-9);
    // The drag vector (-100, 100) is split along the turned axes: 100 along (0, 1) gives the first
    // side (0, 100), and 100 along (-1, 0) gives the second side (-100, 0).
    EXPECT_NEAR(pCommand->ptSide1.y, 100, 1e-9);
    EXPECT_NEAR(pCommand->ptSide2.x, -100, 1e-9);
    EXPECT_NEAR(pCommand->ptSide2.y, 0, 1e-9);

    // In the turned frame, dragging towards +y is dragging to the right.
    pCommand->ptWinStart = CGPoint(0, 0);
    // Left and right are judged along the turned first side, which now points to +y. Judged by
    // world x, both drags would have no direction at all, since x stays 0.
    pCommand->ptWinEnd = CGPoint(0, 100);
    EXPECT_FALSE(pCommand->bIsCrossing());
    pCommand->ptWinEnd = CGPoint(0, -100);
    EXPECT_TRUE(pCommand->bIsCrossing());
}

// The band is drawn by inverting pixels, so the same drawing repeated must restore the picture
// exactly. Reading the pixels back checks this as well as the two line styles.
TEST_F(SelectionOnView, ACrossingWindowIsDashedAndASecondDrawingTakesEitherWindowOff)
{
    auto* pCommand = static_cast<CRCmdSel*>(m_pMain->m_pCommand);
    CClientDC dc(m_pView);
    // Gives this device context the view's mapping, so that GetPixel reads the places the command
    // draws to.
    m_pView->OnPrepareDC(&dc, nullptr);
    // The window's corners in the view's logical units, and the pixels of
    // the side between them (its ends left out).
    POINT aCorners[2] = {{300, 100}, {100, 200}};
    dc.DPtoLP(aCorners, 2);
    const auto aTopSide = [&]() {
        std::vector<COLORREF> aPixels;
        const LONG nLeft = std::min(aCorners[0].x, aCorners[1].x);
        const LONG nRight = std::max(aCorners[0].x, aCorners[1].x);
        // A twentieth of the length is left out at each end, where the vertical sides meet this
        // one and would change pixels of their own.
        for (LONG x = nLeft + (nRight - nLeft) / 20; x < nRight - (nRight - nLeft) / 20; ++x)
            aPixels.push_back(dc.GetPixel(int(x), int(aCorners[0].y)));
        return aPixels;
    };
    const std::vector<COLORREF> aBefore = aTopSide();
    // Both cases use the same two corners with start and end exchanged. The side being read
    // therefore belongs to the window each time, and just the direction of the drag differs.
    const struct
    {
        const char* pszCase;
        POINT ptFrom;
        POINT ptTo;
        bool bDashed;
    } aCases[] = {{"dragged to the right", aCorners[1], aCorners[0], false},
                  {"dragged to the left", aCorners[0], aCorners[1], true}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        pCommand->ptAnchor = m_pView->ptToWorld(c.ptFrom);
        pCommand->vSetCurPos(m_pView->ptToWorld(c.ptTo));
        pCommand->bRubberBand = 1;
        pCommand->vDrawRubberBand();
        const std::vector<COLORREF> aDrawn = aTopSide();
        // Counts the pixels that look as they did before the band. For a solid line there must be
        // none; for a dashed one more than half, but not all.
        size_t nKept = 0;
        for (size_t i = 0; i < aDrawn.size(); ++i)
            nKept += aDrawn[i] == aBefore[i];
        if (c.bDashed)
        {
            // A black dash leaves the drawing under it; the band shows in
            // the gaps, where the background colour inverts it.
            EXPECT_GT(nKept, aDrawn.size() / 2) << "dashes are longer than their gaps";
            EXPECT_LT(nKept, aDrawn.size());
        }
        else
            EXPECT_EQ(nKept, 0u) << "a solid side inverts every pixel";
        pCommand->vDrawRubberBand();
        EXPECT_EQ(aTopSide(), aBefore);
        // The band has just been taken off by hand, so the flag is cleared too. Left set, it would
        // claim a band on the screen when the next case moves the window.
        pCommand->bRubberBand = 0;
    }
}

// In area mode the selection holds single points of objects, each recorded with its number. Escape
// therefore works in two stages: it clears the points first and ends the command once there are
// none.
TEST_F(SelectionOnView, TheAreaCommandPicksPointsAndEscapeFirstDeselectsThenEnds)
{
    CRLine line(CGPoint(0, 0), CGPoint(1000, 0));
    vAreaMode();
    vSegment(DRAW_LINE, &line, line.m_ptStart, line.m_ptEnd);
    ASSERT_TRUE(pSel()->IsKindOf(RUNTIME_CLASS(CRSelPntAr)));

    vClick(CGPoint(1000, 0));
    ASSERT_EQ(pSel()->GetSize(), 1);
    // The click hit the line's end, which is point 1; the start is point 0. One record shows that
    // the other point was not taken along.
    EXPECT_EQ(static_cast<CRSelPntAr*>(pSel())->pGetRecord(0)->m_nPnt, 1);

    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    EXPECT_EQ(pSel()->GetSize(), 0);
    AfxPumpPendingMessages();
    EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSelArea)));

    // This window holds the start point but not the whole line, so it takes nothing. Widened to x
    // = 1100 it holds the line and takes both points, hence two records.
    vDrag(CGPoint(-100, -100), CGPoint(100, 100));
    EXPECT_EQ(pSel()->GetSize(), 0) << "the area window takes objects lying wholly inside";
    vDrag(CGPoint(-100, -100), CGPoint(1100, 100));
    EXPECT_EQ(pSel()->GetSize(), 2) << "both points of the line";

    m_pMain->m_pCommand->vAfterDocRestored();
    EXPECT_EQ(pSel()->GetSize(), 0) << "after undo the point selection is empty";

    // The selection is already empty from the call above, so this Escape has nothing to clear and
    // ends the command.
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    AfxPumpPendingMessages();
    EXPECT_FALSE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSelArea))) << "a second Escape ends it";
}

// The type filter of the frame narrows what a command works on, not what is selected: both objects
// are in the selection, and just the line may move.
TEST_F(SelectionOnView, MoveByATypedVectorMovesOnlyTheChosenTypeAndSelectingGoesOn)
{
    auto* pLine = new CRLine(CGPoint(0, 0), CGPoint(100, 0));
    CRTruss truss;
    pSel()->Add(pLine);
    pSel()->Add(&truss);
    // In mode 1 the command asks for the displacement itself, so a single point finishes the move.
    // In mode 0 it asks for an origin and then a target.
    m_pDoc->nCoordMode = 1;
    m_pMain->m_nTypeFilter = 7;

    m_pMain->SendMessage(WM_COMMAND, 32774, 0);
    ASSERT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdMove)));
    // While the command runs the frame is not in a selecting mode. Afterwards the idle selection
    // 32771 must be back, which the end of the test checks.
    EXPECT_EQ(m_pMain->m_nSelectMode, 0);
    AfxPumpPendingMessages();
    vGivePoint(CGPoint(10, 20));
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(pLine->m_ptStart, 10, 20));
    EXPECT_TRUE(bAt(pLine->m_ptEnd, 110, 20));
    EXPECT_TRUE(bAt(truss.m_Pnt[0], 0, 0, 0)) << "the truss is not of the chosen type";
    ASSERT_NE(m_pMain->m_pCommand, nullptr);
    EXPECT_EQ(m_pMain->m_pCommand->nCmdID, 32771u) << "selecting continues";
    m_pMain->m_nTypeFilter = 0;
    delete pLine;
}

// In absolute mode the move is the difference of two points. Escape between them must leave the
// line at its place and hand over to the idle selection.
TEST_F(SelectionOnView, MoveFromOriginToTargetAndEscapePutsBackAndEnds)
{
    CRLine line(CGPoint(0, 0), CGPoint(100, 0));
    pSel()->Add(&line);
    m_pMain->SendMessage(WM_COMMAND, 32774, 0);
    AfxPumpPendingMessages();
    vGivePoint(CGPoint(0, 0));
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 2);
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_ESCAPE, 0);
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptStart, 0, 0));
    EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSel)));

    pSel()->Add(&line);
    m_pMain->SendMessage(WM_COMMAND, 32774, 0);
    AfxPumpPendingMessages();
    vGivePoint(CGPoint(0, 0));
    // Origin (0, 0) and target (5, 7) give a vector of (5, 7), so the end goes from (100, 0) to
    // (105, 7).
    vGivePoint(CGPoint(5, 7));
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptEnd, 105, 7));
}

TEST_F(SelectionOnView, SwitchingToRelativeDuringAMoveAsksForTheVector)
{
    CRLine line(CGPoint(0, 0), CGPoint(100, 0));
    pSel()->Add(&line);
    m_pMain->SendMessage(WM_COMMAND, 32774, 0);
    AfxPumpPendingMessages();
    vGivePoint(CGPoint(0, 0));
    // The origin is already given when the mode changes. The command goes back to step 1 and asks
    // for a vector, so the origin no longer counts and (0, 50) is the whole displacement.
    m_pMain->SendMessage(WM_COMMAND, 32780, 0);
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 1);
    EXPECT_NE(dynamic_cast<CRInpPair*>(pStep()), nullptr);
    EXPECT_EQ(dynamic_cast<CRInpPnt*>(pStep()), nullptr) << "a vector, not a point";
    vGivePoint(CGPoint(0, 50));
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptStart, 0, 50));
}

// Moves and rotates one end of a line in area mode. Both commands replace the area command while
// they run, and it has to come back afterwards, with its mode, so the user can go on picking
// points.
TEST_F(SelectionOnView, InAreaModeMoveWorksOnThePointsAndRotateComesBackToTheAreaCommand)
{
    CRLine line(CGPoint(0, 0), CGPoint(100, 0));
    vAreaMode();
    vSegment(DRAW_LINE, &line, line.m_ptStart, line.m_ptEnd);
    vClick(CGPoint(100, 0));
    ASSERT_EQ(pSel()->GetSize(), 1);
    m_pDoc->nCoordMode = 1;
    m_pMain->SendMessage(WM_COMMAND, 32774, 0);
    AfxPumpPendingMessages();
    vGivePoint(CGPoint(0, 10));
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptStart, 0, 0)) << "only the picked point moves";
    EXPECT_TRUE(bAt(line.m_ptEnd, 100, 10));
    ASSERT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSelArea)));
    // Back to absolute mode, so that the points entered from here on are read as positions.
    m_pDoc->nCoordMode = 0;

    // The buffer still holds the line as it lay before the move. The segment is added again at the
    // new place, so that the click at (100, 10) finds the end point.
    vSegment(DRAW_LINE, &line, line.m_ptStart, line.m_ptEnd);
    vClick(CGPoint(100, 10));
    ASSERT_EQ(pSel()->GetSize(), 1);
    m_pMain->SendMessage(WM_COMMAND, 32775, 0);
    ASSERT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdRotate)));
    AfxPumpPendingMessages();
    vGivePoint(CGPoint(0, 0));
    vType("90");
    AfxPumpPendingMessages();
    // A turn by 90 degrees about the origin takes (x, y) to (-y, x), so (100, 10) becomes (-10,
    // 100).
    EXPECT_NEAR(line.m_ptEnd.x, -10, 1e-9);
    EXPECT_NEAR(line.m_ptEnd.y, 100, 1e-9);
    EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSelArea))) << "the mode comes back";
}

TEST_F(SelectionOnView, RotateByAClickOnTheCentreIsZeroATypedNegativeAngleTurnsClockwise)
{
    CRLine line(CGPoint(0, 0), CGPoint(100, 0));
    pSel()->Add(&line);
    m_pMain->SendMessage(WM_COMMAND, 32775, 0);
    AfxPumpPendingMessages();
    vGivePoint(CGPoint(0, 0));
    auto* pClick = dynamic_cast<CRInpClick*>(pStep());
    ASSERT_NE(pClick, nullptr);
    // The angle is taken from the direction between centre and click. Here both are the same point
    // and there is no direction, so the command must settle on 0 and leave the line as it is.
    pClick->bClicked = 1;
    pClick->ptCur = CGPoint(0, 0);
    m_pMain->SendMessage(WM_COMMAND, ID_COMMAND_EXECUTE, 0);
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptEnd, 100, 0));
    EXPECT_EQ(CRCmdRotate::dLastAngle, 0.0);

    pSel()->Add(&line);
    m_pMain->SendMessage(WM_COMMAND, 32775, 0);
    AfxPumpPendingMessages();
    vGivePoint(CGPoint(0, 0));
    // Invalid text must neither end the command nor count as 0: the step stays at 2 and the angle
    // typed next is still accepted.
    vType("abc");
    EXPECT_EQ(m_pMain->m_pCommand->nStep, 2) << "text that is no number leaves the command waiting";
    vType("-90");
    AfxPumpPendingMessages();
    // Positive angles turn counterclockwise, so -90 takes (100, 0) to (0, -100).
    EXPECT_NEAR(line.m_ptEnd.x, 0, 1e-9);
    EXPECT_NEAR(line.m_ptEnd.y, -100, 1e-9);
    EXPECT_EQ(CRCmdRotate::dLastAngle, -90.0);
    // The last angle is static and would otherwise be carried into later tests.
    CRCmdRotate::dLastAngle = 0.0;
}

TEST_F(SelectionOnView, TheScaleDialogKeepsFactorAndScaleReciprocal)
{
    // The dialog starts with the last factor used, which is static. Setting it to 1 makes the
    // opening values independent of the tests run before.
    CRCmdScaleObject::dLastFactor = 1.0;
    CRScaleCmdDlg dlg("Scale", m_pMain);
    CKvTestDriver::AnswerDialog(CRScaleCmdDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRScaleCmdDlg::IDC_FACTOR), CString("1"));
        EXPECT_EQ(s.GetText(CRScaleCmdDlg::IDC_SCALE), CString("1"));
        // The focus goes into a field before its text is set, as it would when a user types there.
        // The field being edited then drives the other one.
        s.GetDialog()->GetDlgItem(CRScaleCmdDlg::IDC_FACTOR)->SetFocus();
        s.SetText(CRScaleCmdDlg::IDC_FACTOR, "4");
        // The two fields are reciprocals of each other: a factor of 4 shows a scale of 1 / 4 =
        // 0.25.
        EXPECT_EQ(s.GetText(CRScaleCmdDlg::IDC_SCALE), CString("0.25"));
        s.SetText(CRScaleCmdDlg::IDC_FACTOR, "0");
        // Zero has no reciprocal, so the other field is emptied and OK is disabled. Typing a
        // usable value in either field brings both back.
        EXPECT_EQ(s.GetText(CRScaleCmdDlg::IDC_SCALE), CString(""));
        EXPECT_FALSE(s.IsEnabled(IDOK));
        s.GetDialog()->GetDlgItem(CRScaleCmdDlg::IDC_SCALE)->SetFocus();
        s.SetText(CRScaleCmdDlg::IDC_SCALE, "2");
        EXPECT_EQ(s.GetText(CRScaleCmdDlg::IDC_FACTOR), CString("0.5"));
        EXPECT_TRUE(s.IsEnabled(IDOK));
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The factor is what gets stored, even though the scale was typed: a scale of 2 leaves 1 / 2 =
    // 0.5.
    EXPECT_EQ(CRCmdScaleObject::dLastFactor, 0.5);
    CRCmdScaleObject::dLastFactor = 1.0;
}

TEST_F(SelectionOnView, ScalingAboutAnOriginAndCancelChangesNothing)
{
    CRLine line(CGPoint(10, 0), CGPoint(20, 0));
    pSel()->Add(&line);
    // The command asks for the origin first and opens the dialog when it has one, so the answer
    // has to be ready before the point is given.
    CKvTestDriver::AnswerDialog(CRScaleCmdDlg::IDD, [&](CKvDialogScript& s) { s.Cancel(); });
    m_pMain->SendMessage(WM_COMMAND, 33183, 0);
    vGivePoint(CGPoint(0, 0));
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptEnd, 20, 0));
    EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSel)));

    pSel()->Add(&line);
    CKvTestDriver::AnswerDialog(CRScaleCmdDlg::IDD, [&](CKvDialogScript& s) {
        s.GetDialog()->GetDlgItem(CRScaleCmdDlg::IDC_FACTOR)->SetFocus();
        s.SetText(CRScaleCmdDlg::IDC_FACTOR, "3");
        s.Ok();
    });
    m_pMain->SendMessage(WM_COMMAND, 33183, 0);
    vGivePoint(CGPoint(0, 0));
    AfxPumpPendingMessages();
    // With the origin at (0, 0) each coordinate is multiplied by 3: 10 becomes 30 and 20 becomes
    // 60.
    EXPECT_TRUE(bAt(line.m_ptStart, 30, 0));
    EXPECT_TRUE(bAt(line.m_ptEnd, 60, 0));
    CRCmdScaleObject::dLastFactor = 1.0;
}

// A group of an imported drawing remembers how the user scaled it, so that
// the file's next conversion comes out the same size; an ordinary group
// leaves the drawing alone.
TEST_F(SelectionOnView, ScalingAnImportedGroupIsRememberedForItsFile)
{
    auto* pDrawing = new CImportedObject;
    m_pDoc->pGetImportedObjectAr()->Add(pDrawing);
    // The placement is kept under the group's name, so the name given to the group below has to
    // match this key.
    pDrawing->m_mapPlacements["Walls"] = CRImportPlacement();
    CRLine member(CGPoint(10, 0), CGPoint(20, 0));
    CRGroupObject group;
    group.m_strName = "Walls";
    group.vAddMember(&member, false);
    pDrawing->vAddObject(&group);
    CRLine loose(CGPoint(10, 0), CGPoint(20, 0));
    pSel()->Add(&group);
    pSel()->Add(&loose);
    CKvTestDriver::AnswerDialog(CRScaleCmdDlg::IDD, [&](CKvDialogScript& s) {
        s.GetDialog()->GetDlgItem(CRScaleCmdDlg::IDC_FACTOR)->SetFocus();
        s.SetText(CRScaleCmdDlg::IDC_FACTOR, "2");
        s.Ok();
    });
    m_pMain->SendMessage(WM_COMMAND, 33183, 0);
    vGivePoint(CGPoint(5, 0));
    AfxPumpPendingMessages();
    CRCmdScaleObject::dLastFactor = 1.0;
    const CRImportPlacement* pPlacement = pDrawing->pGetPlacement("Walls");
    ASSERT_NE(pPlacement, nullptr);
    // Two objects were scaled in one go, but a single entry was recorded: the loose line belongs
    // to no imported drawing and must not add one.
    ASSERT_EQ(pPlacement->aScalings.size(), 1u);
    EXPECT_EQ(pPlacement->aScalings[0].m_dFactor, 2.0);
    EXPECT_TRUE(bAt(pPlacement->aScalings[0].m_ptRef, 5, 0));
    // Scaled by 2 about x = 5, the end at 20 moves to 5 + (20 - 5) * 2 = 35. The recorded factor
    // and reference point describe this same scaling.
    EXPECT_TRUE(bAt(loose.m_ptEnd, 35, 0));
    // The group and its line live on the stack. They are taken out of the drawing, and the drawing
    // out of the document, before pDrawing is deleted, so no container is left pointing to
    // something that is gone.
    pDrawing->vRemoveObject(&group);
    group.pGetMembers()->RemoveAll();
    m_pDoc->pGetImportedObjectAr()->RemoveAll();
    delete pDrawing;
}

// The factor is the wanted length divided by the measured one. A measured length of 0 would mean
// dividing by zero, so the command ends without scaling, even though a length was typed.
TEST_F(SelectionOnView, ScalingFromADistanceUsesTypedOverMeasuredAndIgnoresAZeroMeasure)
{
    CRLine line(CGPoint(10, 0), CGPoint(20, 0));
    pSel()->Add(&line);
    m_pMain->SendMessage(WM_COMMAND, 3157, 0);
    vGivePoint(CGPoint(0, 0));
    vDrag(CGPoint(0, 0), CGPoint(0, 0));
    vType("100");
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptEnd, 20, 0)) << "nothing measured, nothing scaled";
    EXPECT_TRUE(m_pMain->m_pCommand->IsKindOf(RUNTIME_CLASS(CRCmdSel)));

    pSel()->Add(&line);
    m_pMain->SendMessage(WM_COMMAND, 3157, 0);
    vGivePoint(CGPoint(0, 0));
    vDrag(CGPoint(0, 0), CGPoint(50, 0));
    // Without a typed length the measured one stands in for it: 50 / 50 = 1, and the line keeps
    // its size.
    vType("");
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptEnd, 20, 0)) << "the measured length itself scales by 1";

    pSel()->Add(&line);
    m_pMain->SendMessage(WM_COMMAND, 3157, 0);
    vGivePoint(CGPoint(0, 0));
    vDrag(CGPoint(0, 0), CGPoint(50, 0));
    vType("100");
    AfxPumpPendingMessages();
    // The typed 100 over the measured 50 gives a factor of 2, so the end moves from 20 to 40.
    EXPECT_TRUE(bAt(line.m_ptEnd, 40, 0));
}

TEST(SelectionHelpers, TheUpdateStagesFollowTheKindsOfObjects)
{
    CRTruss truss;
    CRLine line;
    CObArray aTrusses;
    aTrusses.Add(&truss);
    int nStages = 0;
    EXPECT_TRUE(nGetDeleteStages(&aTrusses, nStages));
    // The stages are bits joined into one number, here 200 | 2 = 202. The return value just tells
    // whether any stage is needed.
    EXPECT_EQ(nStages, 200 | 2) << "a truss is also a measurable object";
    CObArray aNone;
    // nStages still holds 202 from the call above, so the 0 checked next shows that the helper
    // resets it and does not merely add to it.
    EXPECT_FALSE(nGetDeleteStages(&aNone, nStages));
    EXPECT_EQ(nStages, 0);
    EXPECT_FALSE(nGetDeleteStages(nullptr, nStages));
}

// The getter is passed as a pointer to member, so one helper serves any property. An empty array
// counts as equal, and a null entry is skipped instead of being called.
TEST(SelectionHelpers, SameValueSkipsEmptyEntriesAndAnswersTrueForNone)
{
    CRLine a, b;
    a.m_nLayer = 3;
    b.m_nLayer = 3;
    CObArray aObjects;
    EXPECT_TRUE(bSameValue(&CRObject::nGetLayer, aObjects));
    aObjects.Add(&a);
    // The null entry stands between the two lines on purpose: the comparison has to carry the
    // first line's value across the gap to the second.
    aObjects.Add(nullptr);
    aObjects.Add(&b);
    EXPECT_TRUE(bSameValue(&CRObject::nGetLayer, aObjects));
    b.m_nLayer = 4;
    EXPECT_FALSE(bSameValue(&CRObject::nGetLayer, aObjects));
}
} // namespace cmdseltest

namespace cmdseltest
{
// Delete is refused twice before it goes through: once by the type filter and once by area mode.
// After each refusal the hindrance is taken away, so the last call differs from the others in
// nothing else.
TEST_F(SelectionOnView, DeleteTakesTheObjectsOfTheChosenTypeAndNothingInAreaMode)
{
    auto* pFirst = new CRLine(CGPoint(0, 0), CGPoint(100, 0));
    auto* pSecond = new CRLine(CGPoint(0, 50), CGPoint(100, 50));
    // The lines have to belong to the document here, since the test asks the document afterwards
    // which of them are left.
    pFirst->vAdd(m_pDoc);
    pSecond->vAdd(m_pDoc);
    ASSERT_TRUE(m_pDoc->bContainsObject(pFirst));
    pSel()->Add(pFirst);
    m_pMain->m_nTypeFilter = 8;
    m_pMain->SendMessage(WM_COMMAND, 32773, 0);
    EXPECT_TRUE(m_pDoc->bContainsObject(pFirst)) << "not of the chosen type";
    m_pMain->m_nTypeFilter = 0;

    pSel()->RemoveAll();
    pSel()->Add(pFirst);
    // Mode 2 is the area selection. The line is still selected, so the mode alone has to stop the
    // command.
    m_pMain->m_nSelectMode = 2;
    m_pMain->SendMessage(WM_COMMAND, 32773, 0);
    EXPECT_TRUE(m_pDoc->bContainsObject(pFirst)) << "areas are not deleted";
    m_pMain->m_nSelectMode = 1;

    m_pMain->SendMessage(WM_COMMAND, 32773, 0);
    EXPECT_FALSE(m_pDoc->bContainsObject(pFirst));
    EXPECT_TRUE(m_pDoc->bContainsObject(pSecond));
    EXPECT_EQ(pSel()->GetSize(), 0);
    EXPECT_TRUE(m_pDoc->IsModified());
}
} // namespace cmdseltest

namespace cmdseltest
{
TEST_F(SelectionOnView, MoveAtRightAnglesGoesToTheSideOfTheMenuOrOfTheClick)
{
    CRLine line(CGPoint(0, 0), CGPoint(100, 0));
    pSel()->Add(&line);
    // The point where the context menu was opened decides the side as long as there is no click.
    // At y = -50 it lies below the line, so the distance counts downwards and 10 moves the line to
    // y = -10.
    m_pMain->ptContext = CGPoint(50, -50);
    m_pMain->SendMessage(WM_COMMAND, 32898, 0);
    auto* pCommand = dynamic_cast<CRCmdMoveAng*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr);
    AfxPumpPendingMessages();
    EXPECT_EQ(pCommand->pRefObj, &line);
    EXPECT_EQ(pCommand->bFlipped, 1) << "the menu was opened below the line";
    vType("abc");
    EXPECT_EQ(m_pMain->m_pCommand, pCommand) << "text that is no number leaves the command waiting";
    vType("10");
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptStart, 0, -10)) << "across the line, away from its direction";

    pSel()->Add(&line);
    m_pMain->SendMessage(WM_COMMAND, 32898, 0);
    AfxPumpPendingMessages();
    auto* pClick = dynamic_cast<CRInpClick*>(pStep());
    ASSERT_NE(pClick, nullptr);
    // The click lies above the line and must win over the menu point, which is still below. The
    // empty text takes the remembered distance, so -10 + 10 = 0.
    pClick->bClicked = 1;
    pClick->ptCur = CGPoint(50, 500);
    vType("");
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(line.m_ptStart, 0, 0)) << "the click's side and the remembered distance";
    // The remembered distance is static; later tests should not start with it.
    CRCmdMoveAng::dLastDistance = 0.0;
}

// A brace moved at right angles out of its cassette into another is offered
// to the one it now lies in.
TEST_F(SelectionOnView, ABraceMovedAtRightAnglesIntoAnotherCassetteIsOfferedToIt)
{
    // Only this test's dialogs are counted.
    CKvTestDriver::Reset();
    // Builds a cassette 1000 wide between two heights and puts it into the document. The corners
    // run round the rectangle, as an outline needs them.
    auto pCassette = [this](double y0, double y1) {
        CGPointArray a;
        for (const CGPoint& p : {CGPoint(0, y0), CGPoint(1000, y0), CGPoint(1000, y1), CGPoint(0, y1)})
            a.Add(p);
        auto* pNew = new CRCassette(a, CObArray(), CObArray());
        pNew->vAdd(m_pDoc);
        return pNew;
    };
    // The two cassettes leave a gap from y = -1000 to 0, so a position belongs to one of them at
    // most and the choice in the dialog is unambiguous.
    CRCassette* pUpper = pCassette(0, 1000);
    CRCassette* pLower = pCassette(-2000, -1000);
    auto* pBrace = new CRBrace(BRACE_LONGITUDINAL, CGPoint(200, 500), CGPoint(700, 500));
    pBrace->vAdd(m_pDoc);
    CObArray aOne;
    aOne.Add(pBrace);
    pUpper->vAddBraces(m_pDoc, aOne);
    pSel()->Add(pBrace);
    // Opened below the brace at y = 500, so the distance counts downwards: 500 - 2000 = -1500, in
    // the middle of the lower cassette.
    m_pMain->ptContext = CGPoint(450, 450);
    // The dialog must already have the right entry selected; the script checks that and confirms
    // without choosing anything itself.
    CKvTestDriver::AnswerDialog(CSelectCassetteDlg::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(CSelectCassetteDlg::IDC_CASSETTES), 2) << "the cassette it now lies in";
        s.Ok();
    });
    m_pMain->SendMessage(WM_COMMAND, 32898, 0);
    AfxPumpPendingMessages();
    vType("2000");
    AfxPumpPendingMessages();
    EXPECT_TRUE(bAt(pBrace->m_ptStart, 200, -1500)) << pBrace->m_ptStart.x << " " << pBrace->m_ptStart.y;
    // The brace has to leave the old cassette's list as well as enter the new one, or both would
    // claim it.
    EXPECT_EQ(iFindInArray(pUpper->m_arBraces, pBrace), -1);
    EXPECT_GE(iFindInArray(pLower->m_arBraces, pBrace), 0);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    CRCmdMoveAng::dLastDistance = 0.0;
}
} // namespace cmdseltest

namespace cmdseltest
{
// The value starts from a known 1 set by the first command, so both directions of the toggle are
// seen. The toggle leaves it at 1 again, which lets the last command show its effect by setting 0.
TEST_F(SelectionOnView, RoofAndCeilingSetTheKindOfNewSurfacesAndTheToggleFlipsIt)
{
    m_pMain->SendMessage(WM_COMMAND, 33189, 0);
    EXPECT_EQ(m_pDoc->nGetCommonInt(208), 1);
    m_pMain->SendMessage(WM_COMMAND, 3095, 0);
    EXPECT_EQ(m_pDoc->nGetCommonInt(208), 0);
    m_pMain->SendMessage(WM_COMMAND, 3095, 0);
    EXPECT_EQ(m_pDoc->nGetCommonInt(208), 1);
    m_pMain->SendMessage(WM_COMMAND, 893, 0);
    EXPECT_EQ(m_pDoc->nGetCommonInt(208), 0);
}

// Construction lines lie in two separate lists, and one command has to empty both. The line in the
// selection is in neither list, yet the selection is cleared as well.
TEST_F(SelectionOnView, DeletingAllConstructionLinesEmptiesTheirListsAndTheSelection)
{
    m_pDoc->pGetHelpLineAr()->Add(new CRLine(CGPoint(0, 0), CGPoint(1, 0)));
    m_pDoc->pGetSpaceAr()->Add(new CRLine(CGPoint(0, 1), CGPoint(1, 1)));
    CRLine other(CGPoint(0, 2), CGPoint(1, 2));
    pSel()->Add(&other);
    m_pMain->SendMessage(WM_COMMAND, 32998, 0);
    EXPECT_EQ(m_pDoc->pGetHelpLineAr()->GetSize(), 0);
    EXPECT_EQ(m_pDoc->pGetSpaceAr()->GetSize(), 0);
    EXPECT_EQ(pSel()->GetSize(), 0);
    EXPECT_TRUE(m_pDoc->IsModified());
}
} // namespace cmdseltest

namespace cmdseltest
{
// A drag picture that counts how often it is drawn and takes 40 ms a time on
// the set's clock.
class CCountingMove : public CGMoveObject
{
public:
    explicit CCountingMove(CRObject* pObject) : m_pObject(pObject) {}
    // Drawing advances the clock instead of taking real time, so the speed check gives the same
    // result on any machine: one picture costs 40 ms, two cost 80.
    void vDraw(const CGPoint&) override
    {
        ++m_nDraws;
        s_dNow += 40.0;
    }
    void vMove(const CGPoint&) override {}
    void vRestore() override {}
    void vReset() override {}
    CRObject* pGetObject() override { return m_pObject; }
    CRObject* m_pObject;
    int m_nDraws = 0;
    // The set takes its clock as a plain function pointer, which cannot carry an object. The time
    // is therefore static and shared by all the pictures of a set.
    static double s_dNow;
    static double dClock() { return s_dNow; }
};
double CCountingMove::s_dNow = 0.0;

// Dragging starts by drawing the full outlines. When a pass takes too long, the set switches to a
// rectangle around everything; the limit lies somewhere between 40 and 80 ms.
TEST_F(SelectionOnView, TheMoveSetTakesEachItemOnceAndDragsOnlyItsExtentWhenDrawingIsSlow)
{
    CRLine a(CGPoint(0, 0), CGPoint(100, 0));
    CRLine b(CGPoint(0, 50), CGPoint(100, 80));
    double (*pfnOld)() = CRMoveSet::pfnClockMs;
    // The inner block destroys the set while the test's clock is still in place; the old clock
    // returns after that.
    CRMoveSet::pfnClockMs = &CCountingMove::dClock;
    {
        CRMoveSet set;
        auto* pA = new CCountingMove(&a);
        EXPECT_TRUE(set.bAdd(pA));
        // A second wrapper around the same line is refused, so items are told apart by the object
        // they show and not by the wrapper's address.
        EXPECT_FALSE(set.bAdd(new CCountingMove(&a))) << "the same item is taken once";
        set.vDraw(CGPoint(1, 1));
        EXPECT_EQ(set.bFastDraw, 0) << "40 ms is quick enough";
        EXPECT_EQ(set.bExtentDirty, 0);
        auto* pB = new CCountingMove(&b);
        set.bAdd(pB);
        set.vDraw(CGPoint(1, 1));
        EXPECT_EQ(set.bFastDraw, 1) << "two pictures take 80 ms";
        // The first drawing put the outline on the screen and was timed; the second took it off
        // again before the rectangle replaced it.
        EXPECT_EQ(pB->m_nDraws, 2) << "the slow outlines are taken away again";
        // The lines together reach from (0, 0) to (100, 80). y grows upwards, so top is the larger
        // value and comes from the second line.
        EXPECT_LT(set.rcLast.left, 1.0) << "the extent of both objects";
        EXPECT_GT(set.rcLast.top, 79.0);
        set.vDraw(CGPoint(5, 5));
        EXPECT_EQ(pB->m_nDraws, 2) << "from now on only the extent follows";
        // Toggling with a new wrapper for a line already in the set removes that line instead of
        // adding it twice, which leaves one item.
        set.vToggle(new CCountingMove(&b));
        EXPECT_EQ(set.aMoveObjs.GetSize(), 1);
    }
    CRMoveSet::pfnClockMs = pfnOld;
}

// The extent that a slow drag follows holds a rich text's text as the view
// lays it out, not only its anchor.
TEST_F(SelectionOnView, TheDraggedExtentHoldsTheTextOfARichText)
{
    // Two texts with the same content at the same place: the second adds drawing time but does not
    // widen the extent, so the result can be compared with the rectangle of one.
    RichText text, same;
    for (RichText* p : {&text, &same}) {
        p->m_strRtf = "{\\rtf1\\pard\\qr\\fs40 Right\\par}";
        p->m_nVertAlign = RichText::VALIGN_BOTTOM;
        // The text has to be laid out before it has a size; until then there would be no more than
        // the anchor to measure.
        p->vParseThroughControl(m_pView, nullptr);
    }
    CClientDC dc(m_pView);
    const CGRect rcText = text.GetTextBoundRect(&dc, *m_pView->pCurTransform);
    // Right alignment and the bottom setting push the text left of and above its anchor. These
    // checks make sure that an extent holding just the anchor could not pass the comparison below.
    ASSERT_LT(rcText.left, -1.0) << "the text lies left of its anchor";
    ASSERT_GT(rcText.top, 1.0) << "and above it";
    double (*pfnOld)() = CRMoveSet::pfnClockMs;
    CRMoveSet::pfnClockMs = &CCountingMove::dClock;
    {
        CRMoveSet set;
        set.bAdd(new CCountingMove(&text));
        // Two pictures are slow enough for the extent alone to follow.
        set.bAdd(new CCountingMove(&same));
        set.vDraw(CGPoint(1, 1));
        // A precondition for the comparison: the extent is followed in fast mode, so without the
        // switch rcLast would say nothing about the text.
        ASSERT_EQ(set.bFastDraw, 1);
        EXPECT_NEAR(set.rcLast.left, rcText.left, 1e-6);
        EXPECT_NEAR(set.rcLast.right, rcText.right, 1e-6);
        EXPECT_NEAR(set.rcLast.top, rcText.top, 1e-6);
        EXPECT_NEAR(set.rcLast.bottom, rcText.bottom, 1e-6);
    }
    CRMoveSet::pfnClockMs = pfnOld;
}
} // namespace cmdseltest

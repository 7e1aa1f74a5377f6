// The input steps on a real plan view inside the main window, with its
// status bar: what completes each step as the main window receives it, the
// prompts they show and the values the commands read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "mainframe/MainFrame.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "views/RInputTyped.h"
#include "views/RLastPoint.h"
#include "drawing/RSnapMode.h"

namespace kv_inputstepstest
{
// The string table the steps take their prompts from by id. The tests show what a step adds around
// the text: a leading blank and, where it has a default, that value in brackets, so 9801 with
// default 12 reads " Number (12): ". 62882 is the format of the last-point pane; its %5.0f pads 10
// to five places.
const char* kStepsScript = R"kvr(
strings
  62240 "Specify reference point"
  62882 "LP %5.0f,%5.0f"
  9801 "Number"
  9802 "Angle"
  9803 "Mirror"
  9804 "No"
  9805 "Yes"
  9806 "Pick a line"
  9807 "Height"
end
)kvr";

// The main window of the tests: it notes the commands the steps post in
// place of the running command's handlers.
class CStepsFrame : public CMainFrame
{
public:
    // Command ids in order of arrival; aPosted() of the fixture hands them out and empties the
    // list.
    std::vector<UINT> aPosted;
    // Sees a command before the normal routing does. The three ids the steps post stop here; every
    // other id, such as the coordinate mode commands, takes the usual way through CMainFrame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // As the tests use them: 32813 reports a completed step, 32802 is Execute and 32799
        // answers Escape.
        if (nID == 32813 || nID == 32802 || nID == 32799)
        {
            // Routing may ask whether a command is enabled before it delivers it. That pass is
            // answered but not noted, so a posted command counts once.
            if (nCode == int(CN_UPDATE_COMMAND_UI) && pExtra != nullptr)
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            else if (nCode == int(CN_COMMAND))
                aPosted.push_back(nID);
            // TRUE ends the routing, so no handler of a real command runs and changes the view or
            // the step under test.
            return TRUE;
        }
        return CMainFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Builds a complete window tree for each test: main frame, status bar, input bar, and a child
// frame with a plan view on a document. Steps are constructed without being given a view or a bar,
// so these must be in place and active first. A test then calls a step's handlers directly, looks
// at what aPosted() returns, and reads the prompt, the entry or the status panes.
class InputSteps : public ::testing::Test
{
protected:
    CWinApp* m_pApp = nullptr;
    // The fixture deletes none of these objects itself; TearDown only destroys the main window,
    // and the bars are set to delete themselves with their windows.
    CStepsFrame* m_pMain = nullptr;
    CRStatusBar* m_pStatus = nullptr;
    CRToolEntry* m_pBar = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
    // The resource handle in force before the test, put back by TearDown.
    HINSTANCE m_hOldResources = nullptr;

    void SetUp() override
    {
        // The script is loaded once per process and shared by the tests; a failed load leaves
        // null, so the next test tries again.
        static HMODULE s_hModule = nullptr;
        if (s_hModule == nullptr)
        {
            char err[256] = {};
            s_hModule = KvLoadResourceScript("inputsteps", kStepsScript, err, sizeof(err));
            ASSERT_NE(s_hModule, nullptr) << err;
        }
        // Read before the handle is replaced, and replaced before any window or step looks up a
        // string.
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_hModule);

        m_pMain = new CStepsFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 900, 500);
        // From here on AfxGetMainWnd() answers with this frame, which is where the steps' commands
        // are expected.
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pStatus = new CRStatusBar;
        m_pStatus->m_bAutoDelete = TRUE;
        ASSERT_TRUE(m_pStatus->Create(m_pMain));
        // Four panes without a text of their own; the tests read messages from pane 1 and the last
        // point from pane 2.
        const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
        m_pStatus->SetIndicators(ids, 4);
        m_pBar = new CRToolEntry;
        m_pBar->m_bAutoDelete = TRUE;
        ASSERT_TRUE(m_pBar->Create(m_pMain, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRToolEntry::ID_BAR));
        ASSERT_TRUE(m_pBar->bCreateFields());
        m_pMain->RecalcLayout();

        m_pDoc = new CKapDoc;
        // Tells the child frame which view class to create and which document to attach it to.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
        context.m_pCurrentDoc = m_pDoc;
        auto* pChild = new CMDIChildWnd;
        ASSERT_TRUE(pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300),
                                   m_pMain, &context));
        // Runs the view's first update and activates it; GetActiveView() on the next line depends
        // on that.
        pChild->InitialUpdateFrame(m_pDoc, TRUE);
        m_pView = DYNAMIC_DOWNCAST(CKapView, pChild->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        ASSERT_EQ(pGetActiveKapView(), m_pView);
        // A fixed scale and last point give each test the same start. Expected values are built on
        // them: "@100,0" gives 1000 + 100 = 1100 in x and leaves y at 2000.
        m_pView->transform.dScaleX = 1.0;
        m_pView->lastPoint.m_pt = CGPoint(1000.0, 2000.0, 50.0);
        // Pump first, then clear: commands still queued from the setup would otherwise turn up in
        // the test's first look.
        AfxPumpPendingMessages();
        m_pMain->aPosted.clear();
    }
    void TearDown() override
    {
        // Held keys belong to the test driver, not to the fixture, so a Shift or Alt set by one
        // test would still be down in the next.
        CKvTestDriver::ClearKeys();
        AfxGetApp()->m_pMainWnd = nullptr;
        // Null when SetUp stopped before the frame was made; TearDown runs in that case too.
        if (m_pMain != nullptr)
            m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        AfxSetResourceHandle(m_hOldResources);
    }

    // What the main window received since the last look.
    std::vector<UINT> aPosted()
    {
        // The commands are posted, not sent, so they reach the frame only when the queue is
        // pumped.
        AfxPumpPendingMessages();
        std::vector<UINT> a = m_pMain->aPosted;
        // Emptying the list makes each look independent: a second call without new input returns
        // an empty vector.
        m_pMain->aPosted.clear();
        return a;
    }
    // The client pixel that shows a world point.
    CPoint ptDevice(const CGPoint& pt)
    {
        CKapDC dc(FALSE);
        // ptToDevice still gives logical units; LPtoDP turns them into the client pixels that the
        // mouse handlers take.
        POINT p = m_pView->ptToDevice(pt);
        dc.LPtoDP(&p, 1);
        return CPoint(p.x, p.y);
    }
    // The world point a click on that pixel gives.
    CGPoint ptWorld(CPoint pt)
    {
        CKapDC dc(FALSE);
        POINT p = pt;
        // The reverse of ptDevice. A pixel is a whole number, so going there and back lands near
        // the start, not on it; tests therefore compare with ptWorld of the clicked pixel.
        dc.DPtoLP(&p, 1);
        return m_pView->ptToWorld(p);
    }
    // Feeds a text to the step one character at a time, so the step's own filter decides what
    // reaches the entry. Enter and Escape are sent separately.
    void vType(CRInput& step, const char* psz)
    {
        // The BYTE cast keeps characters above 127 from being sign-extended into huge UINT values.
        for (; *psz; ++psz)
            step.vOnChar(UINT(BYTE(*psz)), 1, 0);
    }
    CString strEntry() { return m_pBar->strGetText(); }
    COLORREF crAt(CPoint pt)
    {
        CClientDC dc(m_pView);
        return dc.GetPixel(pt.x, pt.y);
    }
    // Gives the client area a known colour, so that any other colour found later was drawn since.
    void vWhiten()
    {
        CClientDC dc(m_pView);
        CRect rc;
        m_pView->GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(255, 255, 255));
    }
};

TEST_F(InputSteps, TheLastPointMovesItsCrossAndShowsItselfInThirdPane)
{
    vWhiten();
    m_pView->lastPoint.vSet(CGPoint(10.0, -20.0, 3.0));
    EXPECT_EQ(m_pView->lastPoint.m_pt.x, 10.0);
    EXPECT_EQ(m_pView->lastPoint.m_pt.z, 3.0);
    EXPECT_STREQ(m_pStatus->GetPaneText(2), "LP    10,  -20");
    // The cross's arms end a few pixels off the point in x and y.
    const CPoint ptNew = ptDevice(CGPoint(10.0, -20.0, 0.0));
    EXPECT_NE(crAt(ptNew + CPoint(2, 2)), RGB(255, 255, 255));
    // Moving on takes the cross with it: the old place is clean again.
    m_pView->lastPoint.vSet(CGPoint(-50.0, 60.0, 0.0));
    EXPECT_EQ(crAt(ptNew + CPoint(2, 2)), RGB(255, 255, 255));
    EXPECT_STREQ(m_pStatus->GetPaneText(2), "LP   -50,   60");
}

using Posts = std::vector<UINT>;

TEST_F(InputSteps, APointStepCompletesOnAClickATypedPointOrHandsEnterOn)
{
    // Without a point of its own the step starts from the view's last point, here (1000,2000).
    CRInpPnt step(62240, 7);
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Specify reference point (1000,2000): ");
    EXPECT_TRUE(step.bIsPointInput());
    EXPECT_NEAR(step.ptCur.x, 1000.0, 1e-9);

    const CPoint ptClick = ptDevice(CGPoint(40.0, 30.0));
    step.bOnLButtonUp(0, ptClick);
    EXPECT_EQ(aPosted(), Posts{32813});
    // Lets the command tell a clicked point from a typed one, as both arrive as 32813.
    EXPECT_EQ(step.bClicked, 1);
    const CGPoint ptExpected = ptWorld(ptClick);
    EXPECT_NEAR(step.ptCur.x, ptExpected.x, 1e-9);
    EXPECT_NEAR(step.ptCur.y, ptExpected.y, 1e-9);
    // The command moves the last point, not the step.
    EXPECT_NEAR(m_pView->lastPoint.m_pt.x, 1000.0, 1e-9);

    // Typed: refused characters never reach the entry.
    vType(step, "@100,,0x");
    EXPECT_STREQ(strEntry(), "@100,0");
    step.vOnChar(VK_RETURN, 1, 0);
    EXPECT_EQ(aPosted(), Posts{32813});
    // The @ offset counts from the view's last point (1000,2000,50), not from the point clicked
    // before: 1000 + 100, 2000 + 0, and the height is kept.
    EXPECT_NEAR(step.ptCur.x, 1100.0, 1e-9);
    EXPECT_NEAR(step.ptCur.y, 2000.0, 1e-9);
    EXPECT_NEAR(step.ptCur.z, 50.0, 1e-9);

    // An unreadable entry goes to the command as Execute.
    m_pBar->vSetEditText("");
    vType(step, "A1000,0");
    step.vOnChar(VK_RETURN, 1, 0);
    EXPECT_EQ(aPosted(), Posts{32802});
    // The failed reading leaves the point of the previous entry in place.
    EXPECT_NEAR(step.ptCur.x, 1100.0, 1e-9);

    step.vOnChar(VK_ESCAPE, 1, 0);
    EXPECT_EQ(aPosted(), Posts{32799});
}

TEST_F(InputSteps, ThePromptFollowsTheCoordinateMode)
{
    CRInpPnt step(62240, 7, CGPoint(5.0, 6.0));
    // Some text in the entry, to show that a change of mode discards it.
    m_pBar->vSetEditText("12");
    step.vOnCoordMode(kvtyped::MODE_RELATIVE);
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Specify reference point r(5,6): ");
    EXPECT_STREQ(strEntry(), "");
    step.vOnCoordMode(kvtyped::MODE_POLAR);
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Specify reference point p(0,0): ");
    // Set before the step is built, so the constructor takes the mode from the document. With no
    // point given, the offset from the last point is 0,0.
    m_pDoc->nCoordMode = kvtyped::MODE_RELATIVE;
    CRInpPnt fromLast(62240, 7);
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Specify reference point r(0,0): ");
}

TEST_F(InputSteps, ANumberBeforeAnArrowKeyBecomesTheNudge)
{
    m_pDoc->nCoordMode = kvtyped::MODE_RELATIVE;
    CRInpPnt step(62240, 7);
    // dArrowStep is a global that outlives the test; it is put back at the end.
    const double dOldStep = dArrowStep;
    vType(step, "250");
    // The typed 250 replaces the step width and is applied at once: 1000 + 250 = 1250. TRUE means
    // the key was used up.
    EXPECT_TRUE(step.bOnKeyDown(VK_RIGHT, 1, 0));
    EXPECT_EQ(aPosted(), Posts{32813});
    EXPECT_DOUBLE_EQ(dArrowStep, 250.0);
    EXPECT_NEAR(step.ptCur.x, 1250.0, 1e-6);
    EXPECT_NEAR(step.ptCur.y, 2000.0, 1e-6);
    // With an empty entry and no Shift the view scrolls instead.
    m_pBar->vSetEditText("");
    // FALSE leaves the key to the view; nothing is posted.
    EXPECT_FALSE(step.bOnKeyDown(VK_RIGHT, 1, 0));
    EXPECT_FALSE(step.bOnKeyDown(VK_SPACE, 1, 0));
    EXPECT_TRUE(aPosted().empty());
    dArrowStep = dOldStep;
}

TEST_F(InputSteps, ConfirmingClicks)
{
    {
        // With 3 both the press and the release complete the step; with 2 only the release does.
        CRInpPoint both(0, 3);
        both.bOnLButtonDown(MK_LBUTTON, CPoint(20, 20));
        both.bOnLButtonUp(MK_SHIFT, CPoint(20, 20));
        EXPECT_EQ(aPosted(), (Posts{32813, 32813}));
        // The flags are those of the latest mouse event, so the release's Shift has replaced the
        // press's MK_LBUTTON.
        EXPECT_EQ(both.nGetFlags(), UINT(MK_SHIFT));
        CRInpPoint release(0, 2);
        release.bOnLButtonDown(MK_LBUTTON, CPoint(20, 20));
        EXPECT_TRUE(aPosted().empty());
        // The flags are noted even when the event completes nothing.
        EXPECT_EQ(release.nGetFlags(), UINT(MK_LBUTTON));
    }
    CRInpAcc acc(0);
    acc.vOnChar('x', 1, 0);
    EXPECT_TRUE(aPosted().empty());
    acc.bOnLButtonUp(0, CPoint(10, 10));
    EXPECT_EQ(aPosted(), Posts{32813});
    EXPECT_EQ(acc.bClicked, 1);
    acc.vOnChar(VK_RETURN, 1, 0);
    EXPECT_EQ(aPosted(), Posts{32813});
    // Enter resets the mark of the earlier click, so the flag describes the latest completion.
    EXPECT_EQ(acc.bClicked, 0);
    acc.vOnChar(VK_ESCAPE, 1, 0);
    EXPECT_EQ(aPosted(), Posts{32799});
}

TEST_F(InputSteps, NumbersWithTheirDefaults)
{
    {
        CRInpNum num(9801, 0, 12);
        EXPECT_STREQ(m_pBar->strGetPromptText(), " Number (12): ");
        int n = 0;
        // An empty entry yields the default.
        ASSERT_TRUE(num.bGetValue(n));
        EXPECT_EQ(n, 12);
        vType(num, "5x");
        EXPECT_STREQ(strEntry(), "5x");
        // The entry accepts "5x", but reading it fails: n keeps its value and the reason appears
        // in the message pane.
        EXPECT_FALSE(num.bGetValue(n));
        EXPECT_EQ(n, 12);
        EXPECT_STREQ(m_pStatus->GetPaneText(1), "Not supported.");
        num.bOnLButtonUp(0, CPoint(10, 10));
        EXPECT_TRUE(aPosted().empty()) << "a click completes no number";
    }
    EXPECT_STREQ(m_pStatus->GetPaneText(1), "") << "the step takes its message with it";
    m_pBar->vSetEditText("");
    CRInpFloat value(9801, 0, 2.5, 2);
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Number (2.5): ");
    double d = 0.0;
    ASSERT_TRUE(value.bGetDefault(d));
    EXPECT_DOUBLE_EQ(d, 2.5);
    // A lone minus stands for the default with its sign turned, 2.5 to -2.5. Once there is a
    // number, as with "7", bGetDefault reports FALSE.
    m_pBar->vSetEditText("-");
    ASSERT_TRUE(value.bGetDefault(d));
    EXPECT_DOUBLE_EQ(d, -2.5);
    m_pBar->vSetEditText("7");
    EXPECT_FALSE(value.bGetDefault(d));

    m_pBar->vSetEditText("");
    CRInpNumClick numClick(9801, 0, 3);
    EXPECT_EQ(numClick.bClicked, 0);
    numClick.bOnLButtonUp(0, CPoint(10, 10));
    // For these two steps a click means Execute, not a completed value.
    EXPECT_EQ(aPosted(), Posts{32802});
    EXPECT_EQ(numClick.bClicked, 1);
    CRInpClick click(9801, 0, 4.0);
    click.bOnLButtonUp(0, CPoint(10, 10));
    EXPECT_EQ(aPosted(), Posts{32802});
    // Reading the click also clears it, so a command acts on it once.
    EXPECT_TRUE(click.bTakeClick());
    EXPECT_FALSE(click.bTakeClick());
}

TEST_F(InputSteps, AnglesByClickFromTheVertex)
{
    CRInpAngle angle(9802, 0, 33.0, CGPoint(0.0, 0.0));
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Angle (33): ");
    const struct
    {
        CGPoint pt;
        UINT nFlags;
        double dAngle;
    } aCases[] = {
        {CGPoint(0.0, 100.0), 0, 90.0},
        {CGPoint(0.0, 100.0), MK_SHIFT, 180.0},
        {CGPoint(-100.0, 0.0), 0, 180.0},
    };
    for (const auto& c : aCases)
    {
        // A leftover entry; the click must empty it so that the old text does not compete with the
        // clicked angle.
        m_pBar->vSetEditText("9");
        const CPoint ptClick = ptDevice(c.pt);
        angle.bOnLButtonUp(c.nFlags, ptClick);
        EXPECT_EQ(aPosted(), Posts{32813});
        // The click lands on a whole pixel, a little off the point aimed at.
        const double dClicked = dGetAngle(CGPoint(0.0, 0.0), ptWorld(ptClick));
        EXPECT_NEAR(dClicked, c.dAngle - ((c.nFlags & MK_SHIFT) ? 90.0 : 0.0), 1.0);
        // Shift adds a quarter turn: a click straight above the vertex gives 90, with Shift 180.
        // The loose check before this one covers the aim, this one the exact arithmetic.
        EXPECT_NEAR(angle.dValue, dClicked + ((c.nFlags & MK_SHIFT) ? 90.0 : 0.0), 1e-9) << c.pt.x << "," << c.pt.y;
        EXPECT_STREQ(strEntry(), "");
    }
    // On the vertex the direction is unknown: the value stays.
    const CPoint ptVertex = ptDevice(CGPoint(0.0, 0.0));
    // The vertex is the world point of the pixel itself, so the clicked distance is exactly zero
    // and not just small. The step still completes.
    CRInpAngle onVertex(9802, 0, 45.0, ptWorld(ptVertex));
    onVertex.bOnLButtonUp(0, ptVertex);
    EXPECT_EQ(aPosted(), Posts{32813});
    EXPECT_DOUBLE_EQ(onVertex.dValue, 45.0);

    // A radius is the plan distance from the centre to the click.
    CRInpRadius radius(9802, 0, 10.0, CGPoint(0.0, 0.0, 500.0));
    const CPoint ptRim = ptDevice(CGPoint(60.0, 80.0));
    radius.bOnLButtonUp(0, ptRim);
    EXPECT_EQ(aPosted(), Posts{32813});
    const CGPoint ptRimWorld = ptWorld(ptRim);
    EXPECT_NEAR(radius.dValue, std::hypot(ptRimWorld.x, ptRimWorld.y), 1e-9);
    EXPECT_NEAR(radius.dValue, 100.0, 2.0);
}

TEST_F(InputSteps, APickedLineGivesTheFootAndAHalfTurnDirection)
{
    EXPECT_NEAR(kvinputsteps::dLineAngle(CGPoint(0, 0), CGPoint(-10, 0)), 180.0, 1e-9);
    // A line has no sense of direction, so 200 degrees becomes 200 - 180 = 20; exactly 180 stays
    // as it is.
    EXPECT_NEAR(kvinputsteps::dLineAngle(CGPoint(0, 0), CGPoint(10.0 * dCosDeg(200.0), 10.0 * dSinDeg(200.0))), 20.0, 1e-9);
    EXPECT_NEAR(kvinputsteps::dLineAngle(CGPoint(5, 5), CGPoint(5, 9)), 90.0, 1e-9);

    CRInpLine line(9806);
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Pick a line");
    line.bOnLButtonUp(0, ptDevice(CGPoint(10.0, 10.0)));
    EXPECT_TRUE(aPosted().empty()) << "no segment, no pick";
    m_pView->pointBuffer.vAddSegment(1, nullptr, CGPoint(80.0, 20.0), CGPoint(-80.0, 20.0));
    const CPoint ptClick = ptDevice(CGPoint(10.0, 21.0));
    line.bOnLButtonUp(0, ptClick);
    EXPECT_EQ(aPosted(), Posts{32813});
    CGPoint ptFoot;
    // No line angle is negative, so -1 would show that vGetPick left it unset.
    double dAngle = -1.0;
    line.vGetPick(ptFoot, dAngle);
    EXPECT_NEAR(ptFoot.y, 20.0, 1e-6);
    EXPECT_NEAR(ptFoot.x, ptWorld(ptClick).x, 1e-6);
    // The segment was added from right to left, yet the angle is 0 and not 180; compare
    // vAddPntPair, which keeps the order of its points.
    EXPECT_NEAR(dAngle, 0.0, 1e-9);
}

TEST_F(InputSteps, ASelectionPickCompletesAtThePressAndAtTheRelease)
{
    CRInpSel sel(0);
    sel.bOnLButtonUp(0, CPoint(30, 30));
    EXPECT_TRUE(aPosted().empty()) << "a release without its press";
    sel.bOnLButtonDown(MK_LBUTTON, CPoint(30, 30));
    EXPECT_EQ(sel.bPressed, 1);
    sel.bOnLButtonUp(MK_CONTROL, CPoint(35, 30));
    // One command for the press and one for the release, seen together because the queue was not
    // pumped in between.
    EXPECT_EQ(aPosted(), (Posts{32813, 32813}));
    EXPECT_EQ(sel.bPressed, 0);
    EXPECT_EQ(sel.nGetFlags(), UINT(MK_CONTROL));
}

TEST_F(InputSteps, AChoiceInTheInputBar)
{
    {
        // The choices are given as string ids, "No" and "Yes", and 1 is the index of the one
        // selected at the start.
        CRInpCombo combo(9803, {9804, 9805}, 1, 80, 120);
        EXPECT_STREQ(m_pBar->strGetPromptText(), " Mirror");
        EXPECT_EQ(m_pBar->nGetComboCount(), 2);
        EXPECT_EQ(m_pBar->pGetCombo()->nGetCurSel(), 1);
        combo.bOnLButtonUp(0, CPoint(5, 5));
        EXPECT_EQ(aPosted(), Posts{32802});
    }
    // Once the step is gone the bar has a change to lay out and the choice is no longer selected;
    // the second call finds nothing left to do.
    EXPECT_TRUE(m_pBar->bRecalcLayout());
    EXPECT_EQ(m_pBar->pGetCombo()->nGetCurSel(), -1);
    EXPECT_FALSE(m_pBar->bRecalcLayout());
}

TEST_F(InputSteps, HeightsTakeOneLeadingMinusAndOnePoint)
{
    const struct
    {
        const char* pszEntry;
        char ch;
        bool bAccepted;
    } aCases[] = {
        {"", '-', true}, {"1", '-', false}, {"1", '.', true}, {"1.5", '.', false}, {"", 'x', false}, {"12", 13, true},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(kvinputsteps::bAcceptsHeightChar(c.pszEntry, c.ch), c.bAccepted) << c.pszEntry << " " << c.ch;

    CRInpZHeight height(9807, 0.0, "2400");
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Height (2400): ");
    double d = 0.0;
    // FALSE says that nothing was entered, but d still receives the default of 2400.
    EXPECT_FALSE(height.bGetHeight(d));
    EXPECT_DOUBLE_EQ(d, 2400.0);
    m_pView->pointBuffer.vAddPnt(1, nullptr, CGPoint(30.0, 30.0, 1234.5));
    // Points snap to the ends of what is drawn.
    m_pDoc->pGetSnapMode()->vSetFlags(1);
    height.bOnLButtonUp(0, ptDevice(CGPoint(30.0, 30.0)));
    EXPECT_EQ(aPosted(), Posts{32813});
    // The click takes the height of the snapped point, 1234.5, writes it to the entry with two
    // decimals and moves the last point there. The entry now holds a value, so bGetHeight reports
    // TRUE.
    EXPECT_STREQ(strEntry(), "1234.50");
    EXPECT_NEAR(m_pView->lastPoint.m_pt.z, 1234.5, 1e-9);
    ASSERT_TRUE(height.bGetHeight(d));
    EXPECT_DOUBLE_EQ(d, 1234.5);
}

TEST_F(InputSteps, ARadiusStepShowsTheCalculatorWhileItLives)
{
    ASSERT_TRUE(m_pBar->bIsButtonHidden(32981));
    {
        CRInp2pRadius radius(9801, 1500.25, TRUE);
        // The prompt rounds 1500.25 to one decimal; dGetRadius keeps the full value.
        EXPECT_STREQ(m_pBar->strGetPromptText(), " Number (1500.3) : ");
        EXPECT_FALSE(m_pBar->bIsButtonHidden(32981));
        EXPECT_DOUBLE_EQ(radius.dGetRadius(), 1500.25);
        vType(radius, "-");
        EXPECT_DOUBLE_EQ(radius.dGetRadius(), -1500.25);
        vType(radius, "-");
        EXPECT_STREQ(strEntry(), "-") << "a minus only leads";
        radius.vOnCalculator();
        EXPECT_EQ(radius.bToggle, 1);
        radius.vOnChar(VK_RETURN, 1, 0);
        EXPECT_EQ(radius.bClicked, 0);
        // A single command for the calculator call and Enter together.
        EXPECT_EQ(aPosted(), Posts{32802});
    }
    EXPECT_TRUE(m_pBar->bIsButtonHidden(32981));
}

TEST_F(InputSteps, ShiftArrowsNudgeUnderTheCoordinateMode)
{
    const double dOldStep = dArrowStep;
    dArrowStep = 1000.0;
    // Shift is taken from the key state; the flags passed to bOnKeyDown are 0.
    CKvTestDriver::SetKeyDown(VK_SHIFT, true);
    const struct
    {
        int nMode;
        UINT nKey;
        double x, y;
    } aCases[] = {
        {kvtyped::MODE_RELATIVE, VK_RIGHT, 2000.0, 2000.0},
        {kvtyped::MODE_ABSOLUTE, VK_RIGHT, 1000.0, 0.0},
        {kvtyped::MODE_POLAR, VK_RIGHT, 2000.0, 2000.0},
        // Distance 0 at angle 1000: the last point itself.
        {kvtyped::MODE_POLAR, VK_UP, 1000.0, 2000.0},
    };
    for (const auto& c : aCases)
    {
        m_pDoc->nCoordMode = short(c.nMode);
        m_pBar->vSetEditText("");
        // A new step for each case, built after the mode is set, so that no point is carried over
        // from the case before.
        CRInpPnt step(62240, 7);
        EXPECT_TRUE(step.bOnKeyDown(c.nKey, 1, 0));
        EXPECT_EQ(aPosted(), Posts{32813});
        EXPECT_NEAR(step.ptCur.x, c.x, 1e-6) << c.nMode << " " << c.nKey;
        EXPECT_NEAR(step.ptCur.y, c.y, 1e-6) << c.nMode << " " << c.nKey;
    }
    dArrowStep = dOldStep;
}

TEST_F(InputSteps, APairStepReadsAValueNotAPlace)
{
    m_pDoc->nCoordMode = kvtyped::MODE_RELATIVE;
    CRInpPair pair(62240, 3);
    EXPECT_FALSE(pair.bIsPointInput());
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Specify reference point r(0,0): ");
    vType(pair, "100,0@");
    EXPECT_STREQ(strEntry(), "100,0") << "a pair takes no prefix";
    pair.vOnChar(VK_RETURN, 1, 0);
    EXPECT_EQ(aPosted(), Posts{32813});
    // The same entry in a point step would give (1100,2000); a pair returns the numbers as typed,
    // even in relative mode.
    EXPECT_NEAR(pair.ptCur.x, 100.0, 1e-9);
    EXPECT_NEAR(pair.ptCur.y, 0.0, 1e-9);
}

TEST_F(InputSteps, ACopiedPairBecomesTheReferenceOfRelativeInput)
{
    // A pair copied in the status bar; building the step picks it up and moves the view's last
    // point to it.
    m_pStatus->m_bCopied = 1;
    m_pStatus->m_dCopiedX = 300.0;
    m_pStatus->m_dCopiedY = -40.0;
    m_pDoc->nCoordMode = kvtyped::MODE_RELATIVE;
    CRInpPnt step(62240, 7);
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Specify reference point r(300,-40): ");
    EXPECT_NEAR(m_pView->lastPoint.m_pt.x, 300.0, 1e-9);
    EXPECT_NEAR(step.ptCur.y, -40.0, 1e-9);
    vType(step, "10,10");
    step.vOnChar(VK_RETURN, 1, 0);
    // Relative mode needs no @: 300 + 10 = 310 and -40 + 10 = -30.
    EXPECT_NEAR(step.ptCur.x, 310.0, 1e-9);
    EXPECT_NEAR(step.ptCur.y, -30.0, 1e-9);
}

TEST_F(InputSteps, WithControlAnAngleTakesTheSegmentUnderTheClick)
{
    // Drawn from right to left, as a pair of points keeps its order.
    m_pView->pointBuffer.vAddPntPair(1, nullptr, CGPoint(0.0, 20.0), CGPoint(-60.0, 20.0));
    // From this vertex a plain click at (-30,20) would give about 113 degrees, so 180 can only
    // come from the segment.
    CRInpAngle angle(9802, 0, 0.0, CGPoint(0.0, -50.0));
    const CPoint ptClick = ptDevice(CGPoint(-30.0, 20.0));
    const struct
    {
        // Shift adds its quarter turn to the segment's direction too, 180 + 90 = 270, without
        // folding it back to a half turn.
        UINT nFlags;
        double dAngle;
    } aCases[] = {{MK_CONTROL, 180.0}, {MK_CONTROL | MK_SHIFT, 270.0}};
    for (const auto& c : aCases)
    {
        angle.bOnLButtonUp(c.nFlags, ptClick);
        EXPECT_EQ(aPosted(), Posts{32813});
        EXPECT_NEAR(angle.dValue, c.dAngle, 1e-9) << c.nFlags;
    }
}

TEST_F(InputSteps, AConfirmingClickCompletesEvenWhenAltSetsTheLastPoint)
{
    m_pDoc->pGetSnapMode()->vSetFlags(1);
    m_pView->pointBuffer.vAddPnt(1, nullptr, CGPoint(30.0, 30.0, 0.0));
    // With Alt down the click also moves the last point to the snapped point (30,30).
    CKvTestDriver::SetKeyDown(VK_MENU, true);
    CRInpPoint click(0, 2);
    click.bOnLButtonUp(0, ptDevice(CGPoint(30.0, 30.0)));
    EXPECT_EQ(aPosted(), Posts{32813});
    EXPECT_NEAR(m_pView->lastPoint.m_pt.x, 30.0, 1e-9);
    // A point step does not complete on the Alt-click.
    CRInpPnt step(62240, 7);
    step.bOnLButtonUp(0, ptDevice(CGPoint(30.0, 30.0)));
    EXPECT_TRUE(aPosted().empty());
}

TEST_F(InputSteps, TheEntryFieldOffersItsKeysToTheViewsStep)
{
    // Made with new and handed to the view, which refers to it through pInput; the test does not
    // delete it.
    auto* pStep = new CRInpPnt(62240, 7);
    CKapView::vSetInput(m_pView, pStep, true);
    ASSERT_EQ(m_pView->pInput, pStep);
    CWnd* pEntry = m_pBar->GetDlgItem(CRToolEntry::IDC_EDIT_INP);
    ASSERT_NE(pEntry, nullptr);
    // A readable entry completes the step; an unreadable one executes.
    m_pBar->vSetEditText("@100,0");
    // Sent to the edit field and not to the step, so the key has to find its way from the field to
    // the view's current step.
    pEntry->SendMessage(WM_CHAR, VK_RETURN, 1);
    EXPECT_EQ(aPosted(), Posts{32813});
    EXPECT_NEAR(pStep->ptCur.x, 1100.0, 1e-9);
    m_pBar->vSetEditText("A1000,0");
    pEntry->SendMessage(WM_CHAR, VK_RETURN, 1);
    EXPECT_EQ(aPosted(), Posts{32802});
    EXPECT_NEAR(pStep->ptCur.x, 1100.0, 1e-9);
}

TEST_F(InputSteps, TheCoordinateModeCommandsRebuildTheStepsPrompt)
{
    auto* pStep = new CRInpPnt(62240, 7, CGPoint(5.0, 6.0));
    CKapView::vSetInput(m_pView, pStep, true);
    m_pBar->vSetEditText("12");
    // These ids are not among those CStepsFrame holds back, so they reach their real handlers.
    // SendMessage returns after the handling, and no pumping is needed before the checks.
    m_pMain->SendMessage(WM_COMMAND, 32780);
    EXPECT_EQ(m_pDoc->nCoordMode, 1);
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Specify reference point r(5,6): ");
    EXPECT_STREQ(strEntry(), "");
    m_pMain->SendMessage(WM_COMMAND, 32779);
    EXPECT_EQ(m_pDoc->nCoordMode, 2);
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Specify reference point p(0,0): ");
}

} // namespace kv_inputstepstest

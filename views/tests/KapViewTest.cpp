/*
 * Drives plan views inside a live main frame and judges them by the pixels they show and the state
 * they leave behind. The fixture builds one frame and one document per test, and each child frame
 * opened through it puts a view on that document. Drawing tests whiten a view, sample its pixels,
 * act, then sample again. Tests that need a running command put their own into the frame, where
 * the snap code finds it. Documents, views and the main window are reached through shared
 * application state, so setup and teardown keep that state in step with the frame's life.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "core/RObject.h"
#include "commands/RCmdMLine.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "runtime/DrawHelpers.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/tests/ViewTestSupport.h"

// Dynamic creation lets a child frame build this view from its runtime class, which is all
// NewChild hands over. The message map takes command 32987 to OnRefresh; the deselection test
// reads the resulting count in m_nRefreshes.
IMPLEMENT_DYNCREATE(CCommandCountView, CView)
BEGIN_MESSAGE_MAP(CCommandCountView, CView)
    ON_COMMAND(32987, OnRefresh)
END_MESSAGE_MAP()

namespace
{
class CViewsTestApp : public CWinApp
{
public:
    CViewsTestApp() : CWinApp("KapViewTest") {}
};
// Being at namespace scope, the application object is constructed before the tests run. It
// outlives them all, so its main window pointer has to be set and cleared around each test.
CViewsTestApp theViewsTestApp;


// A main frame with child frames on one document: the plan views the
// object code finds through the active child.
class PlanViews : public ::testing::Test
{
protected:
    CMainFrame* m_pMain = nullptr;
    // Shared by all children a test opens, so two views made in one test show the same document.
    CKapDoc* m_pDoc = nullptr;

    void SetUp() override
    {
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        theViewsTestApp.m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
    }
    void TearDown() override
    {
        // The forced document is state outside the fixture. Left set, it would answer
        // pGetActiveDoc in the next test too.
        vSetForcedDoc(nullptr);
        // Cleared before the window goes, so nothing run during destruction finds a dying frame
        // through the application.
        theViewsTestApp.m_pMainWnd = nullptr;
        // There is no delete: a frame window frees itself when its window is destroyed.
        m_pMain->DestroyWindow();
        // Handles what the destruction posted now, so that it does not spill into the next test.
        AfxPumpPendingMessages();
    }
    // The frame creates the view from the runtime class in the context while it is itself being
    // created; InitialUpdateFrame then sends the view its first update. Returns null if the frame
    // cannot be created, so callers assert on the result.
    CView* NewChild(CRuntimeClass* pViewClass)
    {
        CCreateContext context;
        context.m_pNewViewClass = pViewClass;
        context.m_pCurrentDoc = m_pDoc;
        auto* pChild = new CMDIChildWnd;
        if (!pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                            CRect(0, 0, 400, 300), m_pMain, &context))
            return nullptr;
        pChild->InitialUpdateFrame(m_pDoc, TRUE);
        return pChild->GetActiveView();
    }
    CKapView* NewPlanView()
    {
        // The cast gives null both for a failed child and for a view of another class, so one
        // check covers both.
        CKapView* pView = DYNAMIC_DOWNCAST(CKapView, NewChild(RUNTIME_CLASS(CKapView)));
        if (pView != nullptr)
        {
            // One device unit per world unit, the world origin at the
            // client's middle.
            pView->transform.dScaleX = 1.0;
            CRect rc;
            pView->GetClientRect(&rc);
            CClientDC dc(pView);
            // Puts the view's mapping on the DC. Without it DPtoLP below would hand back plain
            // pixels.
            pView->OnPrepareDC(&dc);
            CPoint ptMiddle(rc.Width() / 2, rc.Height() / 2);
            dc.DPtoLP(&ptMiddle);
            pView->transform.ptOffset.x = ptMiddle.x;
            // The sign of y is turned: a middle at logical y -400 gives an offset of 400.
            pView->transform.ptOffset.y = -ptMiddle.y;
        }
        return pView;
    }
    // Samples every second pixel in both directions, row by row, a quarter of the client area. Two
    // results compare meaningfully only while the view keeps its size. A mark must touch an even
    // row and an even column to be noticed.
    static std::vector<COLORREF> Pixels(CView* pView)
    {
        CClientDC dc(pView);
        CRect rc;
        pView->GetClientRect(&rc);
        std::vector<COLORREF> a;
        for (int y = 0; y < rc.Height(); y += 2)
            for (int x = 0; x < rc.Width(); x += 2)
                a.push_back(dc.GetPixel(x, y));
        return a;
    }
    // Gives the samples a uniform background. It draws straight to the window, so a later repaint
    // would replace it; the tests that use it pump no messages between whitening and comparing.
    static void Whiten(CView* pView)
    {
        CClientDC dc(pView);
        CRect rc;
        pView->GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(255, 255, 255));
    }
};
} // namespace

TEST_F(PlanViews, ActiveViewAndDocumentComeFromTheActiveChild)
{
    EXPECT_EQ(pGetActiveKapView(), nullptr);
    EXPECT_EQ(pGetActiveDoc(), nullptr);
    CKapView* pView = NewPlanView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pGetActiveKapView(), pView);
    EXPECT_EQ(pGetActiveDoc(), m_pDoc);
    EXPECT_EQ(pView->GetDocument(), m_pDoc);

    // A child with another kind of view is no plan view, yet its document
    // is the active one.
    CView* pList = NewChild(RUNTIME_CLASS(CCommandCountView));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pGetActiveKapView(), nullptr);
    EXPECT_EQ(pGetActiveDoc(), m_pDoc);

    CKapDoc forced;
    // Takes precedence over the active child's document. The pointer refers to a local, and
    // TearDown resets it.
    vSetForcedDoc(&forced);
    EXPECT_EQ(pGetActiveDoc(), &forced);
}

TEST_F(PlanViews, BoundRectIsTheExtentOfWhatTheObjectDraws)
{
    CSegment segment(CGPoint(-40, -30), CGPoint(120, 50));
    CGRect rc;
    EXPECT_TRUE(segment.GetBoundRect(rc).bIsNull()) << "no plan view, no extent";

    CKapView* pView = NewPlanView();
    ASSERT_NE(pView, nullptr);
    const auto aBefore = Pixels(pView);
    segment.GetBoundRect(rc);
    // The extent is in world coordinates with y upwards, hence top 50 above bottom -30. The slack
    // of one unit allows for rounding to device units at the scale of 1 set by NewPlanView.
    EXPECT_NEAR(rc.left, -40.0, 1.0);
    EXPECT_NEAR(rc.right, 120.0, 1.0);
    EXPECT_NEAR(rc.bottom, -30.0, 1.0);
    EXPECT_NEAR(rc.top, 50.0, 1.0);
    EXPECT_EQ(Pixels(pView), aBefore) << "measuring draws nothing";

    // A plain object draws nothing, so its extent stays null even though a plan view is now open.
    CRObject nothing;
    EXPECT_TRUE(nothing.GetBoundRect(rc).bIsNull());
}

TEST_F(PlanViews, GripMarkersComeOffAgain)
{
    CKapView* pView = NewPlanView();
    ASSERT_NE(pView, nullptr);
    Whiten(pView);
    const auto aClean = Pixels(pView);

    CSegment segment(CGPoint(0, 0), CGPoint(100, 0));
    // The list is filled by hand because vEraseGrips gets no points as arguments: it works from
    // this list, which must name exactly the points drawn.
    segment.m_aMarkedPnts.Add(CGPoint(0, 0));
    segment.m_aMarkedPnts.Add(CGPoint(100, 0));
    {
        // The inner block ends the drawing objects before the erasing starts. The context is
        // declared second because it holds the DC's address and must go first.
        CREraseDC dc(FALSE);
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
        for (INT_PTR i = 0; i < segment.m_aMarkedPnts.GetSize(); ++i)
            segment.vDrawGrip(&dc, &context, segment.m_aMarkedPnts[i]);
    }
    EXPECT_NE(Pixels(pView), aClean) << "the markers show";
    segment.vEraseGrips();
    EXPECT_EQ(Pixels(pView), aClean);
    EXPECT_EQ(segment.m_aMarkedPnts.GetSize(), 0);
}

TEST_F(PlanViews, EraseContextUndoesLinesAndTexts)
{
    CKapView* pView = NewPlanView();
    ASSERT_NE(pView, nullptr);
    Whiten(pView);
    const auto aClean = Pixels(pView);
    {
        CREraseDC dc(FALSE);
        // XOR is what makes undoing possible: a pixel combined twice with the same pen colour has
        // its first value again, on whatever background.
        EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
        // This DC takes device points, so the world points are converted first.
        const POINT a = pView->ptToDevice(CGPoint(-200, -100));
        const POINT b = pView->ptToDevice(CGPoint(200, 100));
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
        EXPECT_NE(Pixels(pView), aClean);
        // LineTo left the current position at b. The second pass must start from a again to cover
        // exactly the same pixels.
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
        EXPECT_EQ(Pixels(pView), aClean);

        const POINT pt = pView->ptToDevice(CGPoint(-100, 50));
        // GDI's raster operation applies to pens and not to text output, so the XOR mode tested
        // above does not by itself make a text removable. That is why texts get their own check.
        dc.TextOut(pt.x, pt.y, CString("Specify point"));
        EXPECT_NE(Pixels(pView), aClean) << "the text shows";
        dc.TextOut(pt.x, pt.y, CString("Specify point"));
        EXPECT_EQ(Pixels(pView), aClean);
    }
}

TEST_F(PlanViews, DeselectingRedrawsInEveryViewOfTheDocument)
{
    CKapView* pPlan = NewPlanView();
    // A static_cast of a null pointer stays null, so the assertion below still catches a failed
    // child.
    auto* pList = static_cast<CCommandCountView*>(NewChild(RUNTIME_CLASS(CCommandCountView)));
    ASSERT_NE(pPlan, nullptr);
    ASSERT_NE(pList, nullptr);
    CSegment segment(CGPoint(0, 0), CGPoint(50, 50));
    CRSelAr* pSelection = m_pDoc->pGetSelection();
    // The selection keeps a pointer to a local object; emptying it before the test ends leaves
    // none behind.
    pSelection->Add(&segment);
    pSelection->vDeselectAll();
    EXPECT_EQ(pSelection->GetSize(), 0);
    // The document has two views, but the segment is drawn in the plan view alone. An assertion,
    // since element 0 is read next.
    ASSERT_EQ(segment.m_aViews.size(), 1u);
    EXPECT_EQ(segment.m_aViews[0], pPlan);
    EXPECT_EQ(segment.m_aModes[0], 0) << "drawn plainly, without the highlight";
    // The refresh reaches the list view through the message queue, so its count is read after
    // pumping.
    AfxPumpPendingMessages();
    EXPECT_EQ(pList->m_nRefreshes, 1);
}

TEST_F(PlanViews, SelectedPointMarkersToggleOnEveryPlanView)
{
    // The second child becomes the active one. Checking both shows that markers do not depend on
    // which view is active.
    CKapView* pOne = NewPlanView();
    CKapView* pTwo = NewPlanView();
    ASSERT_NE(pOne, nullptr);
    ASSERT_NE(pTwo, nullptr);
    Whiten(pOne);
    Whiten(pTwo);
    const auto aCleanOne = Pixels(pOne), aCleanTwo = Pixels(pTwo);
    CSegment segment(CGPoint(0, 0), CGPoint(60, 0));
    CRSelPntAr& points = *m_pDoc->pGetSelPntAr();
    vAddSelPnt(points, &segment, 1);
    EXPECT_NE(Pixels(pOne), aCleanOne);
    EXPECT_NE(Pixels(pTwo), aCleanTwo);
    // A second point of the same segment, so that deselecting has two markers per view to take
    // off.
    vAddSelPnt(points, &segment, 0);
    points.vDeselectAll();
    EXPECT_EQ(points.GetSize(), 0);
    EXPECT_EQ(Pixels(pOne), aCleanOne);
    EXPECT_EQ(Pixels(pTwo), aCleanTwo);
}

TEST_F(PlanViews, DirectionArrowNeedsThePlanView)
{
    CRViewTransform transform;
    // A null window gives the DC of the whole screen. With no plan view open the call just has to
    // return, so nothing is asserted about it.
    CClientDC screen(nullptr);
    vDrawDirArrow(&screen, transform, CGPoint(0, 0), 0.0);

    CKapView* pView = NewPlanView();
    ASSERT_NE(pView, nullptr);
    Whiten(pView);
    const auto aClean = Pixels(pView);
    // The DC is given no view, yet the arrow has to land in the plan view just opened.
    CKapDC dc(FALSE);
    vDrawDirArrow(&dc, pView->transform, CGPoint(0, 0), 90.0);
    EXPECT_NE(Pixels(pView), aClean);
}

TEST_F(PlanViews, PickBoxFollowsTheVisibleHeight)
{
    CKapView* pView = NewPlanView();
    ASSERT_NE(pView, nullptr);
    CRPickMode* pPick = m_pDoc->pGetPickMode();
    // A known starting range. Both expected values below differ from 1, so a range left untouched
    // fails the test.
    pPick->vSetRange(1, 1);
    const CGRect rcVisible = pView->rcGetVisibleWorld();
    const double dHeight = rcVisible.top - rcVisible.bottom;
    // Keeps the truncated results apart: just above 100 the range is 5 at scale 1 and 2 at scale
    // 2.
    ASSERT_GT(dHeight, 100.0);

    // Zoomed in by two, the box halves with the shown height.
    for (double dScale : {1.0, 2.0})
    {
        pView->transform.dScaleX = dScale;
        CGPoint ptSnapped;
        // Called for its side effect: snapping brings the pick range up to date with the current
        // scale. The snapped point is not looked at.
        pView->pointBuffer.nSnapPnt(CGPoint(0, 0), ptSnapped);
        int rx = 0, ry = 0;
        ASSERT_TRUE(pPick->bGetRange(rx, ry));
        // Five percent of the shown height, cut to an integer. A height of 1000 gives 50 at scale
        // 1 and 25 at scale 2.
        EXPECT_EQ(rx, (int)(dHeight / dScale * 5 / 100.0));
        EXPECT_EQ(ry, rx);
    }
}

TEST_F(PlanViews, CommandsThatDrawStraightLinesThemselvesTurnOrthoOff)
{
    class CStraightCommand : public CRCommand
    {
    public:
        bool bNoStraightLines() override { return m_bRefuse; }
        bool m_bRefuse = true;
    };
    CKapView* pView = NewPlanView();
    ASSERT_NE(pView, nullptr);
    // With the straight flag on throughout, the two results below differ only through the
    // command's answer.
    m_pDoc->pGetSnapMode()->vSetFlags(SNAP_STRAIGHT);
    auto* pCommand = new CStraightCommand;
    // The frame holds a single command, so the one in place is deleted before its pointer is
    // overwritten.
    delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = pCommand;
    EXPECT_EQ(pGetActiveCommand(), pCommand);

    CGPoint ptResult;
    pView->pointBuffer.vApplyOrtho(CGPoint(0, 0), CGPoint(10, 3), ptResult);
    EXPECT_EQ(ptResult.y, 3.0) << "the command keeps the point as it is";
    pCommand->m_bRefuse = false;
    // From (0, 0) to (10, 3) the horizontal part is the larger, so y falls back to 0 and x stays
    // 10.
    pView->pointBuffer.vApplyOrtho(CGPoint(0, 0), CGPoint(10, 3), ptResult);
    EXPECT_EQ(ptResult.y, 0.0);
    EXPECT_EQ(ptResult.x, 10.0);
}

TEST_F(PlanViews, DimensionCommandLearnsTheModelViewportItMeasuresIn)
{
    // A model viewport as the snap buffer sees it: an object of that class.
    class CViewPort : public CRObject
    {
    public:
        // The descriptor is built by hand and belongs to this object, so it can be recognised by
        // its class name but not by comparing descriptor pointers.
        CViewPort() : m_class{"CRModelViewPort", (int)sizeof(CViewPort), 1, nullptr, RUNTIME_CLASS(CObject), nullptr} {}
        CRuntimeClass* GetRuntimeClass() const override { return const_cast<CRuntimeClass*>(&m_class); }
        CRuntimeClass m_class;
    };
    CKapView* pView = NewPlanView();
    ASSERT_NE(pView, nullptr);
    CViewPort viewport;
    CRObject line;
    CRPointBuffer& buffer = pView->pointBuffer;
    buffer.vAddSegment(14, &line, CGPoint(0, 0), CGPoint(10, 0));
    // This outline runs past the test point at a distance of 0.5, while its ends are some 500
    // units away and so no candidates for an end snap.
    buffer.vAddSegment(41, &viewport, CGPoint(-500, 1), CGPoint(500, 1));
    m_pDoc->pGetSnapMode()->vSetFlags(SNAP_END);
    auto* pCommand = new CRCmdMLine;
    delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = pCommand;

    // The end of the line is the snap; the viewport's outline passed by.
    CGPoint p(0.5, 0.5);
    short nHit = 0;
    // The point (0.5, 0.5) lies about 0.7 from the line's end at (0, 0) and is moved there in
    // place. The viewport is reported to the command although the snap went to another object.
    EXPECT_EQ(buffer.nSnapWithKind(p, nHit), 1);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(pCommand->m_pViewPort, &viewport);

    // An outline outside the pick box is never considered.
    pCommand->m_pViewPort = nullptr;
    // Drops the line and the near outline, which would otherwise set the viewport again.
    buffer.vReset();
    buffer.vAddSegment(41, &viewport, CGPoint(-500, -5000), CGPoint(500, -5000));
    CGPoint q(0.5, 0.5);
    buffer.nSnapWithKind(q, nHit);
    EXPECT_EQ(pCommand->m_pViewPort, nullptr);
}

TEST_F(PlanViews, SwitchingTooltipsOnMakesTheDataTipOnceThenSwitchesItOff)
{
    // A view made while the tips are on gets its tip with its first update.
    m_pMain->vSetToolTips(true);
    CKapView* pWithTips = NewPlanView();
    ASSERT_NE(pWithTips, nullptr);
    EXPECT_NE(pWithTips->dataTip.m_hWnd, nullptr);

    m_pMain->vSetToolTips(false);
    CKapView* pView = NewPlanView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(m_pMain->m_bToolTips, 0);
    EXPECT_EQ(pView->dataTip.m_hWnd, nullptr);

    // Switching on also has to reach views that are already open: this one was made without a tip
    // and gets its window here.
    m_pMain->vSetToolTips(true);
    EXPECT_EQ(m_pMain->m_bToolTips, 1);
    ASSERT_NE(pView->dataTip.m_hWnd, nullptr);
    EXPECT_TRUE(pView->dataTip.bIsActive());

    // Asking for tips again finds the window already made and turns it inactive; it is neither
    // destroyed nor made anew.
    m_pMain->vSetToolTips(true);
    EXPECT_NE(pView->dataTip.m_hWnd, nullptr);
    EXPECT_FALSE(pView->dataTip.bIsActive());
}

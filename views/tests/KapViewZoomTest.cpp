// What part of the drawing the plan view shows: full zoom, zoom to objects,
// zoom out and back, the wheel, the navigation keys and the scroll bars.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/tests/PlanViewTestSupport.h"

#include <cmath>

namespace kv_kapviewzoomtest
{

// An object of a known extent.
class CBox : public CRObject
{
public:
    explicit CBox(const CGRect& rc) : m_rc(rc) {}
    // Answers with the fixed rectangle, without drawing into a view, so the expected zoom can be
    // computed exactly.
    CGRect& GetBoundRect(CGRect& rcResult) override { return rcResult = m_rc; }
    CGRect m_rc;
};

// Claims the zoom through bOwnsViewZoom and records what the view passes on: how often full zoom
// was asked for, and the last wheel delta.
class CZoomOwner : public CRCommand
{
public:
    CZoomOwner() { bOwnsViewZoom = 1; }
    void vOnZoomAll() override { ++m_nZoomAll; }
    void vOnMouseWheel(UINT, short zDelta, POINT) override { m_nLastDelta = zDelta; }
    int m_nZoomAll = 0;
    int m_nLastDelta = 0;
};

class ViewZoom : public PlanViewTest
{
protected:
    void SetUp() override
    {
        PlanViewTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the failure is asked
        // for here before the view is used.
        if (!HasFatalFailure())
            vWithoutScrollBars();
    }
    // Normalised, so callers can rely on the order of the edges.
    CGRect VisibleWorld()
    {
        CGRect rc = m_pView->rcGetVisibleWorld();
        rc.vNormalize();
        return rc;
    }
    static double Width(const CGRect& rc) { return std::fabs(rc.right - rc.left); }
    static double Height(const CGRect& rc) { return std::fabs(rc.top - rc.bottom); }
};

TEST_F(ViewZoom, FullZoomOfAnEmptyProjectFitsTheDefaultArea)
{
    CGRect rcMeasured;
    m_pView->vMeasureExtents(rcMeasured);
    EXPECT_EQ(rcMeasured.left, -20000.0);
    EXPECT_EQ(rcMeasured.top, 20000.0);
    m_pView->OnZoomFull();
    const CGRect rc = VisibleWorld();
    // The centre may be off by a five-hundredth of the shown size, since the view works in whole
    // units.
    EXPECT_NEAR((rc.left + rc.right) / 2, 0.0, 1e-6 + Width(rc) / 500);
    EXPECT_NEAR((rc.top + rc.bottom) / 2, 0.0, 1e-6 + Height(rc) / 500);
    // The area fills the window in its narrower direction.
    EXPECT_NEAR(std::min(Width(rc), Height(rc)), 40000.0, 40000.0 / 100);
    // The other direction shows at least as much: a window twice as wide as high shows about 80000
    // by 40000.
    EXPECT_GE(std::max(Width(rc), Height(rc)), 40000.0 - 40000.0 / 100);
}

TEST_F(ViewZoom, ObjectsFillTheAskedFractionAndOnlyTheDocumentsCount)
{
    CBox box(CGRect(1000, 550, 1100, 500));
    // Far larger than the box. If it were counted, the view would have to show 180000 units
    // instead of some 133.
    CBox stranger(CGRect(-90000, 90000, 90000, -90000));
    CObArray aObjects;
    aObjects.Add(&box);
    aObjects.Add(&stranger);
    const double dScaleBefore = m_pView->transform.dScaleX;
    // Neither object is in a drawing list yet, so both are passed over and the scale stays exactly
    // as it was.
    m_pView->vZoomToObjects(aObjects, 0.75);
    EXPECT_EQ(m_pView->transform.dScaleX, dScaleBefore) << "no object of the document: no zoom";

    m_pDoc->pGetDrawingList(0)->AddTail(&box);
    m_pDoc->pGetDrawingList(0)->AddTail(&stranger);
    // Takes the stranger out of the request but leaves it in the document, so being in the drawing
    // alone must not make it count.
    aObjects.RemoveAt(1);
    m_pView->vZoomToObjects(aObjects, 0.75);
    const CGRect rc = VisibleWorld();
    // The middle of the box: (1000 + 1100) / 2 = 1050 across and (550 + 500) / 2 = 525 up.
    EXPECT_NEAR((rc.left + rc.right) / 2, 1050.0, 0.5);
    EXPECT_NEAR((rc.top + rc.bottom) / 2, 525.0, 0.5);
    // 133 by 67 around the box, fitted: the tighter direction is exact.
    const double dFit = std::min(Width(rc) / (100 / 0.75), Height(rc) / (50 / 0.75));
    // Each ratio compares the shown size with the wanted one. A square view shows about 133 by
    // 133, which gives 1 across and 2 up; the smaller ratio has to be 1.
    EXPECT_NEAR(dFit, 1.0, 0.02);
    EXPECT_GE(Width(rc), 100 / 0.75 - 1);
    EXPECT_GE(Height(rc), 50 / 0.75 - 1);

    // A fraction of zero or less changes nothing.
    const double dScale = m_pView->transform.dScaleX;
    m_pView->vZoomToObjects(aObjects, 0.0);
    m_pView->vZoomToObject(&box, -1.0);
    EXPECT_EQ(m_pView->transform.dScaleX, dScale);
}

TEST_F(ViewZoom, ZoomPreviousTogglesBetweenTwoStates)
{
    m_pView->transform.dScaleX = 0.25;
    m_pView->transform.ptOrigin = CGPoint(10, 20);
    // Halves the scale, 0.25 to 0.125, and keeps the state it leaves as the previous one.
    m_pView->vZoomOut();
    EXPECT_DOUBLE_EQ(m_pView->transform.dScaleX, 0.125);
    // Going back exchanges the current and the previous state, so there is no longer history:
    // repeated calls alternate between 0.25 and 0.125.
    m_pView->vZoomPrevious();
    EXPECT_DOUBLE_EQ(m_pView->transform.dScaleX, 0.25);
    // The origin comes back together with the scale.
    EXPECT_EQ(m_pView->transform.ptOrigin.x, 10);
    m_pView->vZoomPrevious();
    EXPECT_DOUBLE_EQ(m_pView->transform.dScaleX, 0.125);
    m_pView->vZoomPrevious();
    EXPECT_DOUBLE_EQ(m_pView->transform.dScaleX, 0.25);
}

TEST_F(ViewZoom, AWheelNotchEachWayKeepsThePointUnderTheCursor)
{
    m_pView->transform.dScaleX = 0.2;
    m_pView->transform.ptOrigin = CGPoint(300, -100);
    CPoint ptScreen(120, 90);
    // Wheel messages carry screen coordinates, unlike most mouse messages, so the client point is
    // converted.
    m_pView->ClientToScreen(&ptScreen);
    // Goes from pixel to logical units through the view's mapping, then to world coordinates
    // through the transform. The point is made afresh on each call because DPtoLP overwrites it.
    auto worldUnderCursor = [&] {
        CClientDC dc(m_pView);
        m_pView->OnPrepareDC(&dc);
        CPoint pt(120, 90);
        dc.DPtoLP(&pt);
        return m_pView->transform.ptToWorld(pt);
    };
    const CGPoint p0 = worldUnderCursor();
    EXPECT_TRUE(m_pView->OnMouseWheel(0, 120, ptScreen));
    // One notch forward, a delta of 120, multiplies the scale by 1.1.
    EXPECT_NEAR(m_pView->transform.dScaleX, 0.22, 1e-12);
    EXPECT_DOUBLE_EQ(m_pView->dPrevScale, 0.2);
    const CGPoint p1 = worldUnderCursor();
    // The scale has changed, so the same pixel can show the same world point only if the view was
    // shifted along with it.
    EXPECT_NEAR(p1.x, p0.x, 1e-6);
    EXPECT_NEAR(p1.y, p0.y, 1e-6);
    m_pView->OnMouseWheel(0, -120, ptScreen);
    // A notch back divides by the same 1.1. Multiplying by 0.9 would give 0.198, and the view
    // would drift with each pair of notches.
    EXPECT_NEAR(m_pView->transform.dScaleX, 0.2, 1e-12);
    const CGPoint p2 = worldUnderCursor();
    EXPECT_NEAR(p2.x, p0.x, 1e-6);
    EXPECT_NEAR(p2.y, p0.y, 1e-6);
}

TEST_F(ViewZoom, TheFullPictureAfterTheWheelWaitsTillTheWheelRests)
{
    const HWND hMain = m_pMain->GetSafeHwnd();
    CPoint ptScreen(120, 90);
    m_pView->ClientToScreen(&ptScreen);
    struct Case
    {
        const char* pszName;
        int nRate;
        bool bLater;
    } aCases[] = {{"a delay: the main window's timer 2 brings it", 150, true},
                  {"no delay: at once", 0, false},
                  {"a negative delay: at once", -5, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pMain->m_nFastZoomRate = c.nRate;
        ::KillTimer(hMain, CMainFrame::ID_TIMER_ZOOM_REDRAW);
        m_pView->OnMouseWheel(0, 120, ptScreen);
        // KillTimer succeeds only if the timer existed, so it serves as the question whether a
        // redraw is pending, and clears the timer at the same time.
        EXPECT_EQ(::KillTimer(hMain, CMainFrame::ID_TIMER_ZOOM_REDRAW) != FALSE, c.bLater);
    }
    // Once the wheel rests the timer fires once: the full picture, and the
    // timer stops.
    m_pMain->m_nFastZoomRate = 40;
    m_pView->OnMouseWheel(0, -120, ptScreen);
    const DWORD dwStart = GetTickCount();
    // Timer messages arrive only while messages are pumped, so the loop keeps pumping for 400 ms.
    // The unsigned difference stays right even if the tick count wraps.
    while (GetTickCount() - dwStart < 400)
        AfxPumpPendingMessages();
    // A Windows timer repeats until it is killed. Finding none here means its handler stopped it.
    EXPECT_FALSE(::KillTimer(hMain, CMainFrame::ID_TIMER_ZOOM_REDRAW)) << "the timer stopped after the redraw";
}

TEST_F(ViewZoom, ACommandOwningTheZoomTakesFullZoomAndWheel)
{
    auto* pCommand = new CZoomOwner;
    delete m_pMain->m_pCommand;
    m_pMain->m_pCommand = pCommand;
    m_pView->transform.dScaleX = 0.3;
    m_pView->OnZoomFull();
    // FALSE tells that the view did not zoom itself. The command gets the delta unchanged, here
    // two notches back, and the scale stays at 0.3.
    EXPECT_EQ(m_pView->OnMouseWheel(0, -240, CPoint(0, 0)), FALSE);
    EXPECT_EQ(pCommand->m_nZoomAll, 1);
    EXPECT_EQ(pCommand->m_nLastDelta, -240);
    EXPECT_EQ(m_pView->transform.dScaleX, 0.3);
}

TEST_F(ViewZoom, NavigationKeysMoveTheViewWithoutScrollBars)
{
    m_pView->transform.dScaleX = 0.1;
    m_pView->transform.ptOrigin = CGPoint(0, 0);
    struct Key
    {
        UINT nChar;
        // The signs of the origin's expected movement. World y points upwards, so the up and page
        // up keys increase it.
        int nSignX, nSignY;
    } aKeys[] = {{VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0}, {VK_UP, 0, 1}, {VK_DOWN, 0, -1}, {VK_PRIOR, 0, 1}, {VK_NEXT, 0, -1}};
    for (const Key& k : aKeys)
    {
        SCOPED_TRACE(k.nChar);
        const CGPoint before = m_pView->transform.ptOrigin;
        const CGPoint trackBefore = m_pView->ptTrackOrigin;
        m_pView->vOnNavigationKey(k.nChar, 1, 0);
        const double dx = m_pView->transform.ptOrigin.x - before.x;
        const double dy = m_pView->transform.ptOrigin.y - before.y;
        EXPECT_EQ(dx > 0 ? 1 : dx < 0 ? -1 : 0, k.nSignX);
        EXPECT_EQ(dy > 0 ? 1 : dy < 0 ? -1 : 0, k.nSignY);
        // The tracking origin has to move by the same amount as the view's origin, or the two
        // would drift apart with each key.
        EXPECT_DOUBLE_EQ(m_pView->ptTrackOrigin.x - trackBefore.x, dx);
        EXPECT_DOUBLE_EQ(m_pView->ptTrackOrigin.y - trackBefore.y, dy);
        EXPECT_EQ(m_pView->bScrollRepaint, 0);
    }
    // Page keys take three line steps.
    const CGPoint a = m_pView->transform.ptOrigin;
    // One line step is measured first, as its size in world units depends on scale and mapping.
    m_pView->vOnNavigationKey(VK_UP, 1, 0);
    const double dLine = m_pView->transform.ptOrigin.y - a.y;
    const CGPoint b = m_pView->transform.ptOrigin;
    m_pView->vOnNavigationKey(VK_PRIOR, 1, 0);
    // Device to logical units rounds each step on its own.
    EXPECT_NEAR(m_pView->transform.ptOrigin.y - b.y, 3 * dLine, std::fabs(dLine) / 50);

    m_pView->vOnNavigationKey(VK_END, 1, 0);
    // The End key zooms out by 1.41, from 0.1 to about 0.0709, and keeps the old scale as the
    // previous one. The moves before it left the scale alone.
    EXPECT_NEAR(m_pView->transform.dScaleX, 0.1 / 1.41, 1e-12);
    EXPECT_DOUBLE_EQ(m_pView->dPrevScale, 0.1);
}

TEST_F(ViewZoom, TurningTheScrollBarsOffKeepsTheVisibleCentre)
{
    // Starts from a known state, so the first toggle turns the bars on and the second turns them
    // off.
    m_pView->transform.bScrollBars = 0;
    m_pView->vToggleScrollBars();
    ASSERT_EQ(m_pView->transform.bScrollBars, 1);
    m_pView->OnUpdate(nullptr, 0, nullptr);
    m_pView->transform.dScaleX = 0.05;
    // Scrolls away from the starting position. With the bars gone this offset no longer places the
    // view, so the origin has to take over the shift.
    m_pView->ScrollToPosition(CPoint(7000, -7200));
    const CGRect rcBefore = VisibleWorld();
    m_pView->vToggleScrollBars();
    EXPECT_EQ(m_pView->transform.bScrollBars, 0);
    m_pView->OnUpdate(nullptr, 0, nullptr);
    const CGRect rcAfter = VisibleWorld();
    // At a scale of 0.05 one logical unit covers 20 world units, so 30 allows a rounding error of
    // one and a half units.
    EXPECT_NEAR((rcAfter.left + rcAfter.right) / 2, (rcBefore.left + rcBefore.right) / 2, 30);
    EXPECT_NEAR((rcAfter.top + rcAfter.bottom) / 2, (rcBefore.top + rcBefore.bottom) / 2, 30);
    // The previous origin is brought along to the new one as well.
    EXPECT_EQ(m_pView->ptPrevOrigin.x, m_pView->transform.ptOrigin.x);
}

TEST_F(ViewZoom, AResizedWindowWithoutScrollBarsFitsItsMappingToItsSizeInTenthsOfAMillimetre)
{
    // The main window's sizes a frame's layout passes through, the last
    // smaller than the first.
    const SIZE aSizes[] = {{700, 500}, {1000, 760}, {1003, 761}, {640, 999}, {321, 200}, {800, 600}};
    for (const SIZE& size : aSizes)
    {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        // Resizes the main window; the view gets its new size from the frame's layout, which is
        // complete once the messages are pumped.
        m_pMain->MoveWindow(0, 0, size.cx, size.cy);
        CKvTestDriver::PumpMessages();
        CRect rcClient;
        m_pView->GetClientRect(&rcClient);
        ASSERT_GT(rcClient.Width(), 0);
        CRect rcMetric = rcClient;
        {
            CClientDC dc(m_pView);
            // In this mode a unit is a tenth of a millimetre and y points upwards, so the
            // converted height is negative. The total size is expected with that same sign.
            dc.SetMapMode(MM_LOMETRIC);
            dc.DPtoLP(&rcMetric);
        }
        EXPECT_EQ(m_pView->GetTotalSize().cx, rcMetric.Width());
        EXPECT_EQ(m_pView->GetTotalSize().cy, rcMetric.Height());
        // A fresh transform centred on the same rectangle gives the expected offset. It must match
        // exactly at each size, so nothing may be carried over from the size before.
        CRViewTransform centred;
        centred.vCentreOn(rcMetric);
        EXPECT_EQ(m_pView->transform.ptOffset.x, centred.ptOffset.x);
        EXPECT_EQ(m_pView->transform.ptOffset.y, centred.ptOffset.y);
    }
}

} // namespace kv_kapviewzoomtest

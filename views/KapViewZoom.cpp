// Which part of the drawing the plan view shows: zooming changes the
// mapping's scale and origin; scrolling moves the origin, or with scroll
// bars the framework's offset over the fixed logical area.
#include "views/KapView.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RObject.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "app/KapApp.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Profile.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace kapviewzoom
{
// The logical scroll area: 1.5 m square in tenths of a millimetre, the
// world origin in its middle.
constexpr int AREA_SIZE = 15000;
// Half the area is 7500 units; vCentreScrollOffset puts the window's middle at x = 7500, y =
// -7500.
constexpr int AREA_HALF = AREA_SIZE / 2;
// One wheel notch zooms by 1.1; inwards the scale is divided by the double
// nearest 1/1.1.
constexpr double WHEEL_IN = 0.9090909090909091;
constexpr double WHEEL_OUT = 1.1;
constexpr double END_KEY_ZOOM_OUT = 1.41;

// Gives the active command when it keeps a zoom of its own, otherwise null. OnZoomFull and
// OnMouseWheel hand the action over to such a command and leave the plan's mapping alone; vZoomTo
// changes the mapping first and tells the command afterwards.
CRCommand* pZoomOwner()
{
    CRCommand* pCommand = pGetActiveCommand();
    return pCommand != nullptr && pCommand->bOwnsViewZoom ? pCommand : nullptr;
}
} // namespace kapviewzoom

// Holds a single step for vZoomPrevious, so a second call overwrites the first. It has to run
// before the origin or the scale changes. dScaleY is not part of the step.
void CKapView::vRememberZoom()
{
    ptPrevOrigin = transform.ptOrigin;
    dPrevScale = transform.dScaleX;
}

// UpdateWindow paints before it returns; after Invalidate alone the picture would wait for a later
// paint message.
void CKapView::vRedrawAtOnce()
{
    Invalidate(TRUE);
    UpdateWindow();
}

// Converts from world to logical units and on to client pixels, the units InvalidateRect takes.
// World y grows upwards, so a rectangle whose bottom lies above its top counts as never widened.
void CKapView::vRefreshRect(const CGRect& rcWorld)
{
    // A rectangle without area, or one that was never widened by any object,
    // stands for the whole view.
    if (rcWorld.bIsEmpty() || rcWorld.left > rcWorld.right || rcWorld.bottom > rcWorld.top)
    {
        vRedrawAtOnce();
        return;
    }
    CRect rc;
    {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        rc = rcToDevice(rcWorld);
        dc.LPtoDP(&rc);
    }
    // The metric mapping counts y upwards and pixels count downwards, so edges can come out
    // swapped. They are put in order first, because InflateRect would shrink a reversed rectangle
    // instead of widening it.
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    // The pen of an outline reaches a little past the rectangle.
    rc.InflateRect(2, 2);
    InvalidateRect(&rc, TRUE);
    UpdateWindow();
}

// With bPrepare the mapping comes from OnPrepareDC; without it the metric mode is set on a fresh
// DC, whose zero point is the window's top left corner. Since y counts upwards, Height() comes out
// negative, and callers must take the absolute value or reckon with the sign.
CRect CKapView::rcGetLogicalClient(bool bPrepare)
{
    CClientDC dc(this);
    if (bPrepare)
        OnPrepareDC(&dc);
    else
        dc.SetMapMode(MM_LOMETRIC);
    CRect rc;
    GetClientRect(&rc);
    dc.DPtoLP(&rc);
    return rc;
}

CGRect CKapView::rcGetVisibleWorld() { return rcDeviceToWorld(rcGetLogicalClient(true)); }

void CKapView::OnZoomFull()
{
    if (CRCommand* pOwner = kapviewzoom::pZoomOwner())
    {
        pOwner->vOnZoomAll();
        return;
    }
    vRememberZoom();
    vZoomFull(false);
    // With scroll bars a new origin is not enough: the window must also stand over the middle of
    // the scroll area, where the origin is drawn.
    if (transform.bScrollBars)
        vCentreScrollOffset();
    Invalidate(TRUE);
}

void CKapView::vRecalcSize(bool bFreshlyOpened) { vZoomFull(bFreshlyOpened); }

// Fits rcExtents into the window by moving the origin to its centre and setting dScaleX.
// Remembering the old zoom and repainting are left to the caller.
void CKapView::vZoomFull(bool bMeasure)
{
    if (bMeasure)
    {
        bRecentre = 1;
        CGRect rcMeasured;
        vMeasureExtents(rcMeasured);
        CKapDoc* pDoc = GetDocument();
        // The drawing scale number is the one the project prints at.
        const double dDrawingScale = pDoc != nullptr ? pDoc->dGetFixedPrintScale() : 0.0;
        // A drawing scale of 50 gives 10 / 50 = 0.2. Without a document, or with a scale of zero,
        // dScaleY stays as it was.
        if (dDrawingScale > 0)
            transform.dScaleY = 10.0 / dDrawingScale;
    }
    const CRect rc = rcGetLogicalClient(!bScrollRepaint);
    // A window without area would lead to a division by zero below; origin and dScaleX then keep
    // their values.
    if (rc.Height() == 0 || rc.Width() == 0)
        return;
    // The window's width to height ratio decides which side limits the scale. For a client of 2000
    // by 1500 and a drawing of 10000 by 9000, 9000 * 1.333 = 12000 exceeds 10000, so the height
    // governs: 750 / 4500 = 0.167, and the width then takes about 1667 of the 2000.
    const double a = std::fabs(double(rc.Width()) / rc.Height());
    const CGRect& rcExt = rcExtents;
    const CGPoint ptCentre = rcExt.GetCentre();
    transform.ptOrigin = ptCentre;
    const double dWidth = std::fabs(rcExt.right - rcExt.left);
    const double dHeight = std::fabs(rcExt.top - rcExt.bottom);
    // Either half extent may be zero (a single point); the scale stays then.
    if (dHeight * a > dWidth)
    {
        const double dHalf = std::fabs(rcExt.top - ptCentre.y);
        if (dHalf > 0)
            transform.dScaleX = std::abs(rc.Height() / 2) / dHalf;
    }
    else
    {
        const double dHalf = std::fabs(rcExt.right - ptCentre.x);
        if (dHalf > 0)
            transform.dScaleX = std::abs(rc.Width() / 2) / dHalf;
    }
}

// Scales relative to what is visible now, so the visible rectangle must be read before the mapping
// changes. With 10000 by 8000 visible and 2000 by 4000 wanted, the ratios are 0.2 and 0.5;
// dividing by the larger doubles the scale and the whole rectangle fits. If both ratios are zero,
// the view is just centred.
void CKapView::vZoomTo(const CGRect& rcWorld)
{
    vRememberZoom();
    const CGRect rcVisible = rcGetVisibleWorld();
    const double dVisibleWidth = std::fabs(rcVisible.right - rcVisible.left);
    const double dVisibleHeight = std::fabs(rcVisible.top - rcVisible.bottom);
    const double a = dVisibleWidth > 0 ? std::fabs(rcWorld.right - rcWorld.left) / dVisibleWidth : 0.0;
    const double b = dVisibleHeight > 0 ? std::fabs(rcWorld.top - rcWorld.bottom) / dVisibleHeight : 0.0;
    const double dLarger = std::max(a, b);
    if (dLarger > 0)
        transform.dScaleX /= dLarger;
    transform.ptOrigin = rcWorld.GetCentre();
    if (transform.bScrollBars)
        vCentreScrollOffset();
    vRedrawAtOnce();
    if (CRCommand* pOwner = kapviewzoom::pZoomOwner())
        pOwner->vOnZoomTo();
}

// Height() is negative here, which explains the signs. A client of 2000 by -1500 scrolls to x =
// 7500 - 1000 = 6500 and y = 750 - 7500 = -6750, which puts the window's middle at 7500, -7500.
void CKapView::vCentreScrollOffset()
{
    const CRect rc = rcGetLogicalClient(true);
    ScrollToPosition(CPoint(kapviewzoom::AREA_HALF - rc.Width() / 2, -rc.Height() / 2 - kapviewzoom::AREA_HALF));
}

// dFill is the share of the view the rectangle shall take and must be above zero, which both
// callers check. At 0.8 dGrow is 0.25, so a width of 1000 is widened by 125 on either side to
// 1250, of which 1000 is 80 percent. The rectangle comes by value because it is changed here.
void CKapView::vZoomToRect(CGRect rcAll, double dFill)
{
    if (rcAll.bIsEmpty())
        return;
    const double dGrow = 1.0 / dFill - 1.0;
    rcAll.vInflate(std::fabs(rcAll.right - rcAll.left) * dGrow / 2, std::fabs(rcAll.top - rcAll.bottom) * dGrow / 2);
    vZoomTo(rcAll);
}

// Entries that are no CRObject or that the document does not hold are passed over before their
// bounds are asked for. If none is left, the view and the remembered zoom stay untouched.
void CKapView::vZoomToObjects(const CObArray& aObjects, double dFill)
{
    CKapDoc* pDoc = GetDocument();
    if (dFill <= 0 || pDoc == nullptr)
        return;
    CGRect rcAll;
    bool bAny = false;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(aObjects[i]);
        if (pObject == nullptr || !pDoc->bHasObject(pObject))
            continue;
        CGRect rc;
        pObject->GetBoundRect(rc);
        // The first rectangle is assigned, not united, so that the initial contents of rcAll do
        // not enter the result.
        if (bAny)
            rcAll.vUnion(rc);
        else
            rcAll = rc;
        bAny = true;
    }
    if (bAny)
        vZoomToRect(rcAll, dFill);
}

// Unlike vZoomToObjects this does not ask whether the document holds the object.
void CKapView::vZoomToObject(CRObject* pObject, double dFill)
{
    if (pObject == nullptr || dFill <= 0)
        return;
    CGRect rc;
    pObject->GetBoundRect(rc);
    vZoomToRect(rc, dFill);
}

void CKapView::vZoomOut()
{
    vRememberZoom();
    transform.dScaleX /= 2;
    vRedrawAtOnce();
}

// Swapping instead of copying makes a second call return to the zoom the first one left.
void CKapView::vZoomPrevious()
{
    std::swap(transform.ptOrigin, ptPrevOrigin);
    std::swap(transform.dScaleX, dPrevScale);
    vRedrawAtOnce();
}

// The point arrives in screen coordinates and goes to an owning command unchanged. For the plan
// itself the sign of zDelta picks the direction; its size does not matter, so one message is one
// step.
BOOL CKapView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (CRCommand* pOwner = kapviewzoom::pZoomOwner())
    {
        pOwner->vOnMouseWheel(nFlags, zDelta, pt);
        return FALSE;
    }
    // Remembered at every wheel message, so vZoomPrevious takes back the last step and not the
    // whole turn.
    vRememberZoom();
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CPoint ptLogical = pt;
    ScreenToClient(&ptLogical);
    dc.DPtoLP(&ptLogical);
    // The world point under the cursor is taken before and after the scale change, and the origin
    // moves by the difference, which keeps that point under the cursor. Both readings need the
    // same ptLogical.
    const CGPoint p1 = transform.ptToWorld(ptLogical);
    transform.dScaleX /= zDelta > 0 ? kapviewzoom::WHEEL_IN : kapviewzoom::WHEEL_OUT;
    const CGPoint p2 = transform.ptToWorld(ptLogical);
    transform.ptOrigin.x += p1.x - p2.x;
    transform.ptOrigin.y += p1.y - p2.y;
    vRedrawAfterWheel();
    return TRUE;
}

// Switches the plan views of the document one by one, each from its own state.
void CKapView::OnScrollBars()
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos != nullptr)
        if (CKapView* pView = DYNAMIC_DOWNCAST(CKapView, pDoc->GetNextView(pos)))
            pView->vToggleScrollBars();
    // Written after the loop so that the new state is stored; vInitScrollBars reads it back.
    bWriteProfileInt("Status", "ScrollBar2", transform.bScrollBars ? 1 : 0, CKapApp::strGetIniPath(TRUE));
    pDoc->UpdateAllViews(nullptr);
}

void CKapView::OnUpdateScrollBars(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(transform.bScrollBars ? 1 : 0);
    pCmdUI->Enable(TRUE);
}

// The centre must be worked out before the flag changes, while scroll position and mapping still
// belong together. ptPrevOrigin gets the same point, so vZoomPrevious afterwards changes the scale
// without jumping aside.
void CKapView::vToggleScrollBars()
{
    if (transform.bScrollBars)
    {
        // The picture stays where it is: the middle of what the window
        // shows becomes the origin of the mapping without scroll bars.
        const CRect rc = rcGetLogicalClient(true);
        const CPoint ptScroll = GetScrollPosition();
        const CGPoint ptCentre = transform.ptToWorld(ptScroll.x + rc.Width() / 2, ptScroll.y + rc.Height() / 2);
        ptPrevOrigin = ptCentre;
        transform.ptOrigin = ptCentre;
    }
    transform.bScrollBars = transform.bScrollBars ? 0 : 1;
    if (transform.bScrollBars)
        vResetScrollArea();
}

// The sizes come first, because ScrollToPosition works within the range they set.
void CKapView::vResetScrollArea()
{
    SetScrollSizes(MM_LOMETRIC, CSize(kapviewzoom::AREA_SIZE, kapviewzoom::AREA_SIZE));
    vCentreScrollOffset();
}

void CKapView::vInitScrollBars()
{
    transform.bScrollBars = iGetProfileInt("Status", "ScrollBar2", 0, CKapApp::strGetIniPath(TRUE)) != 0 ? 1 : 0;
    if (transform.bScrollBars)
        vResetScrollArea();
}

// Home returns early because OnZoomFull sees to the repaint; the other handled keys share the
// Invalidate at the end. The key is passed on through Default on each path.
void CKapView::vOnNavigationKey(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    switch (nChar)
    {
    case VK_HOME:
        OnZoomFull();
        Default();
        return;
    case VK_END:
        vRememberZoom();
        transform.dScaleX /= kapviewzoom::END_KEY_ZOOM_OUT;
        vRedrawAtOnce();
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // With scroll bars the window moves over the fixed area; without them the mapping's origin
        // moves. The page keys take the large step with or without Ctrl.
        if (transform.bScrollBars)
            vScrollByBars(nChar, bCtrl);
        else
            vScrollByOrigin(nChar, bCtrl || nChar == VK_PRIOR || nChar == VK_NEXT);
        break;
    default:
        Default();
        return;
    }
    Invalidate(TRUE);
    Default();
}

// Turns the key into the matching scroll code and leaves the move to the scroll handlers; the
// mapping's origin is not touched. Ctrl makes a line step into a page step.
void CKapView::vScrollByBars(UINT nChar, bool bCtrl)
{
    switch (nChar)
    {
    case VK_PRIOR: OnVScroll(SB_PAGEUP, 0, nullptr); break;
    case VK_NEXT: OnVScroll(SB_PAGEDOWN, 0, nullptr); break;
    case VK_LEFT: OnHScroll(bCtrl ? SB_PAGELEFT : SB_LINELEFT, 0, nullptr); break;
    case VK_RIGHT: OnHScroll(bCtrl ? SB_PAGERIGHT : SB_LINERIGHT, 0, nullptr); break;
    case VK_UP: OnVScroll(bCtrl ? SB_PAGEUP : SB_LINEUP, 0, nullptr); break;
    case VK_DOWN: OnVScroll(bCtrl ? SB_PAGEDOWN : SB_LINEDOWN, 0, nullptr); break;
    default: break;
    }
}

void CKapView::vScrollByOrigin(UINT nChar, bool bLarge)
{
    // The step is the framework's line scroll, in world units at this scale.
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CSize sizeDevice = m_lineDev;
    if (bLarge)
        sizeDevice = CSize(sizeDevice.cx * 3, sizeDevice.cy * 3);
    CSize sizeLogical = sizeDevice;
    dc.DPtoLP(&sizeLogical);
    // Dividing by the scale gives world units: 26 logical units at a scale of 0.1 are 260. The
    // same key therefore moves the picture equally far on the screen at any zoom.
    const double dx = std::abs(sizeLogical.cx) / transform.dScaleX;
    const double dy = std::abs(sizeLogical.cy) / transform.dScaleX;
    double dMoveX = 0, dMoveY = 0;
    int nScrollX = 0, nScrollY = 0;
    // Origin and picture move in opposite directions: for Up the origin rises by dy, while the
    // pixels shift down, which is a positive y in ScrollWindow.
    switch (nChar)
    {
    case VK_PRIOR:
    case VK_UP: dMoveY = dy; nScrollY = sizeDevice.cy; break;
    case VK_NEXT:
    case VK_DOWN: dMoveY = -dy; nScrollY = -sizeDevice.cy; break;
    case VK_LEFT: dMoveX = -dx; nScrollX = sizeDevice.cx; break;
    case VK_RIGHT: dMoveX = dx; nScrollX = -sizeDevice.cx; break;
    default: return;
    }
    transform.ptOrigin.x += dMoveX;
    transform.ptOrigin.y += dMoveY;
    // Moves by the same amount as the mapping's origin, so the distance between the two stays the
    // same.
    ptTrackOrigin.x += dMoveX;
    ptTrackOrigin.y += dMoveY;
    // The bits that stay in sight move at once; the repaint fills the
    // uncovered strip without the command's rubber band.
    ScrollWindow(nScrollX, nScrollY);
    // The flag must be set just while UpdateWindow paints. vZoomFull reads it as well and then
    // measures the client without OnPrepareDC.
    bScrollRepaint = 1;
    UpdateWindow();
    bScrollRepaint = 0;
    if (nChar == VK_PRIOR)
        OnVScroll(SB_PAGEUP, 0, nullptr);
    else if (nChar == VK_NEXT)
        OnVScroll(SB_PAGEDOWN, 0, nullptr);
}

void CKapView::vRedrawAfterWheel()
{
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // Without the main frame there is no window to own the timer, and a delay of zero or less
    // turns the quick preview off; both cases draw the full picture at once.
    const int nDelay = nGetWheelRedrawDelay();
    if (pFrame == nullptr || nDelay <= 0)
    {
        vRedrawAtOnce();
        return;
    }
    // Each notch pushes the full picture back, so a turning wheel shows only
    // the quick previews.
    pFrame->SetTimer(CMainFrame::ID_TIMER_ZOOM_REDRAW, UINT(nDelay), nullptr);
    CREraseDC dc(FALSE);
    vDrawQuick(&dc);
}

// In milliseconds, as SetTimer takes it.
int CKapView::nGetWheelRedrawDelay()
{
    // The main frame reads the delay once at start; without one (a view
    // made on its own) the setting is read here.
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        return pFrame->m_nFastZoomRate;
    return iGetProfileInt("Test", "FastZoomRate", 150, CKapApp::strGetIniPath(TRUE));
}

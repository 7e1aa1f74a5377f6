/*
 * Handles the drags that zoom or pan the view while another command waits underneath. The zoom
 * stretches a rectangle from the press point and on release either notes a click or zooms to the
 * rectangle. The pan shifts the origin of the view's transform, with ptPanOrigin as the fixed base
 * during the drag and the final origin after it. If the interrupted command has bOwnsViewZoom set,
 * the pan hands it the mouse moves instead.
 */
#include "commands/RCmdButton.h"

#include <cstdlib>

#include "app/KapDC.h"
#include "core/GRect.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/WindowHelpers.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RDrawContext.h"

IMPLEMENT_DYNAMIC(CRCmdButton, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdZoom, CRCmdButton)
IMPLEMENT_DYNAMIC(CRCmdPan, CRCmdButton)

CRCmdButton::CRCmdButton(CRCommand* pInterrupted) : pUnder(pInterrupted)
{
    if (pUnder != nullptr)
    {
        nCmdID = pUnder->nCmdID;
        pShowProps = pUnder->pShowProps;
    }
}

bool CRCmdButton::bInUse(UINT nID) { return pUnder != nullptr && pUnder->bInUse(nID); }
void CRCmdButton::vOnButtonUp(UINT, int, int) {}
bool CRCmdButton::bWasClick() { return true; }

CRCmdZoom::CRCmdZoom(const CGPoint& pt, CRCommand* pInterrupted) : CRCmdButton(pInterrupted), ptStart(pt)
{
    bSnapAids = 0;
    bClick = 0;
    vStartRubberBand(ptStart);
    if (CWnd* pMain = AfxGetMainWnd())
    {
        CRect rc;
        pMain->GetWindowRect(&rc);
        // A main window of 1600 by 900 gives 1600 / 80 = 20. Without a main window the tolerance
        // stays 0.
        nClickTol = std::max(rc.Width(), rc.Height()) / 80;
    }
}

void CRCmdZoom::vOnButtonUp(UINT, int x, int y)
{
    vStopRubberBand();
    CGPoint ptCursor;
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (!bCursorInView(ptCursor) || pActive == nullptr)
        return;
    const POINT ptStartLogical = pActive->ptToDevice(ptStart);
    // Both axes must stay within the tolerance. With 20, a release 15 across and 20 down is a
    // click, while 21 in either direction makes a window.
    if (std::abs(ptStartLogical.x - x) <= nClickTol && std::abs(ptStartLogical.y - y) <= nClickTol)
    {
        bClick = 1;
        return;
    }
    CGRect rc(ptStart, pActive->ptToWorld(CPoint(x, y)));
    // The drag may run in any direction, so the corners are put in order before the zoom.
    rc.vNormalize();
    pActive->vZoomTo(rc);
}

bool CRCmdZoom::bWasClick() { return bClick != 0; }
void CRCmdZoom::vOnViewDeactivate()
{
    // The button will come up elsewhere: the step that parked the command
    // gives it back now. That deletes this zoom, so nothing follows here.
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (pActive != nullptr && pActive->pInput != nullptr && pActive->pInput->pInterrupted != nullptr)
        pActive->pInput->vEndButtonCommand();
}
void CRCmdZoom::vTerminate() { vStopRubberBand(); }

void CRCmdZoom::vDrawRubberBand()
{
    const CGPoint aCorners[4] = {ptAnchor, CGPoint(ptAnchor.x, ptCur.y, 0.0), ptCur, CGPoint(ptCur.x, ptAnchor.y, 0.0)};
    if (bRubberBand && bRubberVisible)
        vDrawXorLines(aCorners, 4, true);
}

CRCmdPan::CRCmdPan(const CGPoint& pt, CRCommand* pInterrupted) : CRCmdButton(pInterrupted), ptGrab(pt)
{
    bSnapAids = 0;
    CKapView* pActive = pGetActiveKapView();
    if (pActive != nullptr)
        ptPanOrigin = pActive->transform.ptOrigin;
    // The repaint takes the interrupted command's XOR aids off the screen.
    if (pActive != nullptr && (pUnder == nullptr || !pUnder->bOwnsViewZoom))
        pActive->RedrawWindow();
}

void CRCmdPan::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    if (pUnder != nullptr && pUnder->bOwnsViewZoom)
    {
        // The command underneath works from its own ptCur, so the grab point is lent to it for the
        // call and its new value is taken back for the next move.
        pUnder->ptCur = ptGrab;
        pUnder->vOnMouseMove(nKeyFlags, pt);
        ptGrab = pUnder->ptCur;
        return;
    }
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    CRect rcClient;
    pActive->GetClientRect(&rcClient);
    if (!rcClient.PtInRect(pt))
    {
        ReleaseCapture();
        return;
    }
    pActive->SetCapture();
    CKapDC dc(FALSE);
    CPoint ptLogical = pt;
    dc.DPtoLP(&ptLogical);
    // Always from the start origin, so many small moves add no error.
    pActive->transform.ptOrigin = ptPanOrigin;
    const CGPoint w = pActive->ptToWorld(ptLogical);
    // With the origin at x = 0, the grab at 100 and the cursor reading 130, the origin becomes -30
    // and the cursor reads 100 again.
    pActive->transform.ptOrigin = CGPoint(ptPanOrigin.x - (w.x - ptGrab.x), ptPanOrigin.y - (w.y - ptGrab.y),
                                            ptPanOrigin.z);
    pActive->RedrawWindow();
}

// Leaves the final origin in ptPanOrigin and the view at the start origin; vTerminate applies the
// result. A release outside the view keeps the start value, so the view then returns to where it
// was.
void CRCmdPan::vOnButtonUp(UINT, int x, int y)
{
    ReleaseCapture();
    CGPoint ptCursor;
    CKapView* pActive = pGetActiveKapView();
    if (!bCursorInView(ptCursor) || pActive == nullptr)
        return;
    pActive->transform.ptOrigin = ptPanOrigin;
    const CGPoint w = pActive->transform.ptToWorld(x, y);
    ptPanOrigin = CGPoint(ptPanOrigin.x - (w.x - ptGrab.x), ptPanOrigin.y - (w.y - ptGrab.y), ptPanOrigin.z);
}

bool CRCmdPan::bWasClick() { return false; }

void CRCmdPan::vTerminate()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || (pUnder != nullptr && pUnder->bOwnsViewZoom))
        return;
    pActive->transform.ptOrigin = ptPanOrigin;
    pActive->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

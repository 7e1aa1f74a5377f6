// How the 3D view turns mouse buttons, moves, the wheel and keys into
// camera changes of its renderer, and zooms into a window of the picture.
#include "view3d/R3DView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "dialogs/RElevationDlg.h"
#include "mainframe/MainFrame.h"
#include "platform/gl/GL.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/PrintHelpers.h"
#include "runtime/WindowHelpers.h"
#include "view3d/R3DMenu.h"
#include "views/RInput.h"
#include "view3d/RAnimator.h"

namespace {

bool bKeyDown(int nVirtKey) { return (GetKeyState(nVirtKey) & 0x8000) != 0; }

// Truncated towards zero, as the moves take whole degrees.
int nQuarter(int n) { return n / 4; }

} // namespace

void CR3DView::vStartTimer(UINT nId, UINT nElapse)
{
    m_nTimer = nId;
    SetTimer(nId, nElapse, nullptr);
}

void CR3DView::vSaveCamera()
{
    m_renderer.vGetCamera(m_adPrevTarget, m_adPrevAngles, m_dPrevPitch, m_dPrevTurn, m_dPrevZoom);
}

void CR3DView::vMoveCamera(int nMsPerStep, const double adTarget[3], const double adAngles[3], double dPitch,
                           double dTurn, double dZoom)
{
    const int nMode = m_nMode;
    m_nMode = nModePan;
    m_renderer.vAnimateCamera(this, nMsPerStep, adTarget, adAngles, dPitch, dTurn, dZoom);
    m_nMode = nMode;
    Invalidate();
}

void CR3DView::vZoomFull()
{
    vUnzoom();
    vSaveCamera();
    double adTarget[3], adAngles[3], dZoom = 1.0;
    m_renderer.vGetOrthoCamera(this, adTarget, adAngles, dZoom);
    vMoveCamera(0, adTarget, adAngles, 0.0, 0.0, dZoom);
}

void CR3DView::vZoomPrevious()
{
    const double adTarget[3] = {m_adPrevTarget[0], m_adPrevTarget[1], m_adPrevTarget[2]};
    const double adAngles[3] = {m_adPrevAngles[0], m_adPrevAngles[1], m_adPrevAngles[2]};
    const double dPitch = m_dPrevPitch, dTurn = m_dPrevTurn, dZoom = m_dPrevZoom;
    vSaveCamera();
    vMoveCamera(0, adTarget, adAngles, dPitch, dTurn, dZoom);
}

void CR3DView::vUnzoom()
{
    if (m_nZoomed == 0)
        return;
    m_nZoomed = 0;
    m_zoom.vReset();
    if (bMakeCurrent())
        vUpdateProjection();
    vDropCachedLists();
    Invalidate();
}

void CR3DView::vToggleElevation()
{
    m_renderer.vToggleOrtho(m_adElevTarget, m_adElevAngles, m_dElevZoom);
    if (bMakeCurrent())
        vUpdateProjection();
    Invalidate();
}

void CR3DView::vSetElevationAngle()
{
    if (!m_renderer.bIsOrthographic())
        vToggleElevation();
    CRElevationDlg dlg(this);
    // Looking straight from the front is asked as 0, never as a full turn.
    dlg.m_nAngle = (int)m_renderer.dAzimuth == 0 ? 0 : (int)(360.0 - m_renderer.dAzimuth);
    if (dlg.DoModal() != IDOK)
        return;
    m_renderer.dAzimuth = 360.0 - dlg.m_nAngle;
    Invalidate();
}

void CR3DView::vSetOrthoDirection(UINT nCommand)
{
    m_renderer.vSetOrthoView(this, (int)nCommand);
    vUnzoom();
    if (bMakeCurrent())
        vUpdateProjection();
    Invalidate();
}

int CR3DView::nGetDirectionCommand() const
{
    switch (m_renderer.nGetViewDirection()) {
    case 0: return 32958;
    case 1: return 32957;
    case 2: return 32959;
    case 3: return 32960;
    case 4: return 32972;
    default: return 0;
    }
}

CRect CR3DView::rcGrownToClient(const CRect& rcBand, const CRect& rcClient)
{
    CRect b(rcBand);
    b.NormalizeRect();
    // A band flat in one direction still has a side to grow from.
    b.right = std::max(b.right, b.left + 1);
    b.bottom = std::max(b.bottom, b.top + 1);
    vFitRectToAspect(b, double(rcClient.Width()) / rcClient.Height(), true, true);
    return b;
}

void CR3DView::vZoomWindow(const CRect& rcBand)
{
    CRect rc;
    GetClientRect(&rc);
    if (rc.Width() <= 0 || rc.Height() <= 0)
        return;
    const CRect b = rcGrownToClient(rcBand, rc);
    if (m_nZoomed == 0)
        m_zoom.vReset();
    const double dOffsetX = double(b.left - rc.left) / rc.Width();
    const double dOffsetY = double(b.top - rc.top) / rc.Height();
    const double dScale = (double(rc.Height()) / b.Height() + double(rc.Width()) / b.Width()) * 0.5;
    m_zoom.m_dOffsetX += dOffsetX / m_zoom.m_dScale;
    m_zoom.m_dOffsetY += dOffsetY / m_zoom.m_dScale;
    m_zoom.m_dScale *= dScale;
    m_nZoomed = 1;
    if (bMakeCurrent())
        vUpdateProjection();
}

bool CR3DView::bGetCursorPoint(int x, int y, CGPoint& pt)
{
    if (!bGetDepthPoint(x, y, pt))
        return false;
    CGPoint ptSnap;
    if (m_SnapBuffer.nSnapPnt(pt, ptSnap) == 1)
        pt = ptSnap;
    return true;
}

bool CR3DView::bGetDepthPoint(int x, int y, CGPoint& pt)
{
    if (!bMakeCurrent())
        return false;
    // The transforms of the drawn frame: the camera applied on the model
    // offset, taken afresh since the camera may have moved since the last
    // kept frame.
    CRect rcClient;
    GetClientRect(&rcClient);
    glPushMatrix();
    glLoadIdentity();
    vSetModelView();
    m_renderer.vApplyCamera();
    const CRGLViewState state(rcClient);
    glPopMatrix();
    return state.bUnprojectPixel(POINT{x, y}, pt);
}

void CR3DView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The hover list and a 3D command's pick use the context the separate
    // window's frame may hold: the press waits for that frame.
    vJoinRenderThread();
    if (bAnimating()) {
        vStopAnimation();
        return;
    }
    SetCapture();
    // A drag is no hover: the outline goes and the cursor is the arrow.
    vSetHover(nullptr, nullptr);
    vUpdateHoverCursor();
    m_ptLast = point;
    const bool bShift = bKeyDown(VK_SHIFT), bCtrl = bKeyDown(VK_CONTROL);
    if (m_p3DInput != nullptr) {
        m_p3DInput->bOnLButtonDown(nFlags, point);
        m_nMode = nModeInput;
    }
    else if (bShift && !bCtrl)
        m_nMode = nModeDolly;
    else if (bCtrl && !bShift)
        m_nMode = nModeLook;
    else if (!bShift && !bCtrl)
        m_nMode = nModeOrbit;
    vSaveCamera();
    m_nMoved = 0;
}

void CR3DView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A click selects by drawing the scene for picking: after the running
    // frame, never instead of it.
    vJoinRenderThread();
    // Releasing the capture can report a move of its own.
    const bool bClick = m_nMoved == 0;
    ReleaseCapture();
    m_nMode = nModeIdle;
    if (bClick)
        vClickSelect(point.x, point.y);
    Invalidate();
    m_bMeasureEnd = false;
    if (m_p3DInput != nullptr)
        m_p3DInput->bOnLButtonUp(nFlags, point);
}

void CR3DView::OnRButtonDown(UINT, CPoint point)
{
    if (bAnimating()) {
        vStopAnimation();
        return;
    }
    SetCapture();
    m_ptLast = point;
    m_nSavedMode = m_nMode;
    vSetHover(nullptr, nullptr);
    vUpdateHoverCursor();
    if (bKeyDown(VK_SHIFT)) {
        m_nMode = nModePan;
        vSaveCamera();
        return;
    }
    m_nBandCtrl = bKeyDown(VK_CONTROL) ? 1 : 0;
    m_nMode = nModeBand;
    m_ptBandStart = point;
    m_pBand = std::make_unique<CRect>(point.x, point.y, point.x, point.y);
}

void CR3DView::OnRButtonUp(UINT, CPoint point)
{
    vJoinRenderThread();
    bMakeCurrent();
    if (m_nMode == nModeIdle) {
        vShowContextMenu();
        return;
    }
    if (m_nMode == nModePan) {
        m_nMode = m_nSavedMode;
        // No button is held once the drag ends, whether the view returns to
        // idle or to a wheel or key burst: the rest of the program gets its
        // clicks back at once.
        if (GetCapture() == this)
            ReleaseCapture();
        if (m_nMode == nModeIdle)
            Invalidate();
        return;
    }
    if (m_nMode != nModeBand)
        return;
    m_pBand.reset();
    const CPoint ptEnd = point;
    // The band the user saw is the one drawn to the last accepted move (a
    // jump of more than 300 pixels never reached it): its size decides
    // between a zoom and a click.
    const bool bSmallBand = std::abs(m_ptBandStart.x - m_ptLast.x) <= 4 && std::abs(m_ptBandStart.y - m_ptLast.y) <= 4;
    if (!bSmallBand) {
        CRect rcBand(m_ptBandStart, ptEnd);
        rcBand.NormalizeRect();
        if (m_renderer.bIsOrthographic()) {
            CRect rc;
            GetClientRect(&rc);
            const double dFactor = std::min((double)rc.Width() / std::max(1, rcBand.Width()),
                                            (double)rc.Height() / std::max(1, rcBand.Height()));
            vSaveCamera();
            // Like the wheel, measured in the camera's own frame.
            const CRGLViewState eye = m_viewState.EyeFrame();
            CGPoint p1, p2;
            if (eye.bUnprojectOrFar(m_ptBandStart, p1) && eye.bUnprojectOrFar(ptEnd, p2))
                m_renderer.vZoomToRect(p1, p2, dFactor);
        } else
            vZoomToBand(rcBand);
        Invalidate();
    }
    m_nMode = m_nSavedMode;
    if (GetCapture() == this)
        ReleaseCapture();
    if (bSmallBand)
        vShowContextMenu();
}

void CR3DView::vShowContextMenu()
{
    CR3DMenu menu;
    const int nChoice = menu.nTrack(AfxGetMainWnd(), TPM_CENTERALIGN | TPM_RETURNCMD);
    if (nChoice > 0 && GetSafeHwnd() != nullptr)
        ::SendMessage(GetSafeHwnd(), WM_COMMAND, (WPARAM)nChoice, 0);
}

void CR3DView::OnContextMenu(CWnd*, CPoint)
{
    if (m_nMode == nModeIdle)
        vShowContextMenu();
}

void CR3DView::OnMouseMove(UINT, CPoint point)
{
    vJoinRenderThread();
    m_nMoved = 1;
    CGPoint ptModel;
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    const bool bStatus = pMain != nullptr && pMain->m_wndStatusBar.GetSafeHwnd() != nullptr;
    // The snap decides the cross as well as the numbers, with or without a
    // status bar to show them.
    const bool bPoint = bGetDepthPoint(point.x, point.y, ptModel);
    CGPoint ptSnap;
    if (bPoint && m_SnapBuffer.nSnapPnt(ptModel, ptSnap) == 1) {
        m_bSnapped = true;
        m_ptSnapped = ptModel = ptSnap;
        Invalidate();
    } else if (m_bSnapped) {
        // The cross goes as soon as the cursor leaves the snap point.
        m_bSnapped = false;
        Invalidate();
    }
    if (bStatus && bPoint) {
        CString strPoint;
        strPoint.Format("%5.0f, %5.0f, %5.0f", ptModel.x, ptModel.y, ptModel.z);
        pMain->m_wndStatusBar.SetPaneText(3, strPoint);
    }
    if (m_nMode == nModeIdle) {
        vHoverAt(point.x, point.y);
        vUpdateHoverCursor();
        return;
    }
    if (m_nMode == nModeInput) {
        // The input draws its own feedback; the cursor stays where it is.
        m_bMeasureEnd = bPoint;
        if (bPoint)
            m_ptMeasureEnd = ptModel;
        m_ptLast = point;
        Invalidate();
        return;
    }
    const int dx = point.x - m_ptLast.x, dy = point.y - m_ptLast.y;
    if ((dx == 0 && dy == 0) || std::abs(dx) > 300 || std::abs(dy) > 300)
        return;
    switch (m_nMode) {
    case nModePan:
        bMakeCurrent();
        m_renderer.vDragPan(this, m_ptLast, point);
        Invalidate(FALSE);
        break;
    case nModeOrbit:
        m_renderer.dAzimuth += nQuarter(dx);
        m_renderer.dTilt += nQuarter(dy);
        Invalidate();
        break;
    case nModeDolly: {
        const double dFactor = dy == 0 ? 1.0 : (dy < 0 ? 1.05 : 0.95);
        m_renderer.vDragZoom(dFactor, dy * 30.0, dx * 0.25);
        Invalidate(FALSE);
        break;
    }
    case nModeLook:
        m_renderer.dLookTurn -= nQuarter(dx);
        m_renderer.dLookPitch -= nQuarter(dy);
        Invalidate();
        break;
    case nModeBand:
        if (m_pBand != nullptr)
            *m_pBand = CRect(m_ptBandStart.x, m_ptBandStart.y, point.x, point.y);
        Invalidate();
        break;
    default:
        Invalidate();
        break;
    }
    if (m_nMode == nModeBand) {
        m_ptLast = point;
        return;
    }
    // The cursor wraps around the window, so a drag never runs out of room;
    // one pixel in, it stays on the window's last row and column.
    const POINT ptWrapped = ptWrapCursor(point.x, point.y, this, 1);
    m_ptLast = CPoint(ptWrapped.x, ptWrapped.y);
}

BOOL CR3DView::OnMouseWheel(UINT, short zDelta, CPoint pt)
{
    vJoinRenderThread();
    CPoint ptClient = pt;
    ScreenToClient(&ptClient);
    // The camera's target moves in its own frame, so the point under the
    // cursor is taken there: a model point would pull the camera sideways
    // wherever the model is turned. Over the background the point lies at
    // the far end of the line of sight, so the wheel zooms there too.
    const CRGLViewState eye = m_viewState.EyeFrame();
    CGPoint ptCamera;
    const bool bPoint = bMakeCurrent() && eye.bUnprojectOrFar(ptClient, ptCamera);
    if (m_renderer.bIsOrthographic()) {
        if (bPoint)
            m_renderer.vWheelZoomAt(ptCamera, zDelta <= 0 ? 0.95 : 1.05);
    } else if (bPoint) {
        CRect rc;
        GetClientRect(&rc);
        const CGPoint ptEye = eye.ptEyeOfWindow(rc);
        const CGPoint u(ptCamera.x - ptEye.x, ptCamera.y - ptEye.y, ptCamera.z - ptEye.z);
        const double dLength = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
        const double dScale = m_renderer.dZoom * m_renderer.dModelScale();
        if (dLength > 0.0 && dScale != 0.0) {
            const double f = zDelta > 0 ? 1.05 : 0.95;
            const double dStep = (bKeyDown(VK_SHIFT) ? 1.0 : 10.0) * (1.0 - f) / dScale;
            double adTarget[3], adAngles[3], dPitch, dTurn, dZoom;
            m_renderer.vGetCamera(adTarget, adAngles, dPitch, dTurn, dZoom);
            adTarget[0] += u.x / dLength * dStep;
            adTarget[1] += u.y / dLength * dStep;
            adTarget[2] += u.z / dLength * dStep;
            vSaveCamera();
            vMoveCamera(0, adTarget, adAngles, dPitch, dTurn, dZoom);
        }
    }
    vStartTimer(nTimerBurst, 500);
    m_nMode = nModeWheel;
    Invalidate();
    return TRUE;
}

void CR3DView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (bAnimating()) {
        vStopAnimation();
        return;
    }
    CGOpenGLView::OnKeyDown(nChar, nRepCnt, nFlags);
    const bool bShift = bKeyDown(VK_SHIFT), bCtrl = bKeyDown(VK_CONTROL);
    // Keys 1 to 9 reach bookmarks 0 to 8, key 0 the tenth.
    int nDigit = -1;
    if (nChar >= '0' && nChar <= '9')
        nDigit = (int)(nChar - '0');
    else if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9)
        nDigit = (int)(nChar - VK_NUMPAD0);
    if (nDigit >= 0) {
        OnGoToBookmark(33064 + (nDigit == 0 ? 9 : nDigit - 1));
        return;
    }
    bool bMoved = false;
    switch (nChar) {
    case VK_TAB:
        vNextBookmark(bShift ? -1 : 1);
        return;
    case 'A':
        if (bShift && bCtrl)
            OnAnimate();
        return;
    case VK_ESCAPE:
        if (m_nZoomed != 0) {
            vUnzoom();
            return;
        }
        vClearSelection();
        vDropCachedLists();
        Invalidate();
        if (CDocument* pDoc = GetDocument())
            pDoc->UpdateAllViews(this);
        if (CRCommand* pCommand = pGetActiveCommand(); pCommand != nullptr && pCommand->bOwnsViewZoom != 0)
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->PostMessage(WM_COMMAND, 32814, 0);
        return;
    case VK_HOME:
        vUnzoom();
        vSaveCamera();
        m_renderer.vGoHome(this);
        Invalidate();
        return;
    case VK_LEFT: m_renderer.vKeyMove(bShift, bCtrl, 0, 5, 500); bMoved = true; break;
    case VK_UP: m_renderer.vKeyMove(bShift, bCtrl, 1, 5, -500); bMoved = true; break;
    case VK_RIGHT: m_renderer.vKeyMove(bShift, bCtrl, 0, -5, -500); bMoved = true; break;
    case VK_DOWN: m_renderer.vKeyMove(bShift, bCtrl, 1, -5, 500); bMoved = true; break;
    case VK_ADD:
    case VK_SUBTRACT:
        if (m_nZoomed != 0) {
            vUnzoom();
            return;
        }
        if (nChar == VK_ADD)
            m_renderer.vKeyZoom(false, 500, 1.05);
        else
            m_renderer.vKeyZoom(true, 500, 0.95);
        bMoved = true;
        break;
    default:
        return;
    }
    if (bMoved) {
        if (m_nMode == nModeIdle || m_nMode == nModeKeys) {
            vStartTimer(nTimerBurst, 500);
            m_nMode = nModeKeys;
        }
        Invalidate();
    }
}

void CR3DView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == nTimerBurst) {
        KillTimer(nTimerBurst);
        m_nTimer = 0;
        // Only the burst ends here: a drag begun within the half second
        // goes on, and returns to idle instead of to the burst when it ends
        // (else the band would freeze and its release open the menu).
        if (m_nMode == nModeKeys || m_nMode == nModeWheel) {
            m_nMode = nModeIdle;
            // A drag that ended back in the burst kept the mouse: no drag
            // runs now, so the rest of the program gets its clicks again.
            if (GetCapture() == this)
                ReleaseCapture();
        } else if (m_nSavedMode == nModeKeys || m_nSavedMode == nModeWheel)
            m_nSavedMode = nModeIdle;
        Invalidate();
    } else if (nIDEvent == nTimerHover) {
        // The outline is built in the context a running frame holds; the
        // timer stays and its next tick tries again.
        if (bFrameRunning())
            return;
        vOnHoverTimer();
    } else if (nIDEvent == nTimerAnimation) {
        KillTimer(nTimerAnimation);
        m_nTimer = 0;
        if (m_pAnimator != nullptr)
            m_pAnimator->vStep();
    }
}

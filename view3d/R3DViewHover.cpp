// The member under the cursor in the 3D view: picked from the faces the last
// full frame recorded, named in the information pane, outlined a moment
// after the cursor rests on it, and selected by a click.
#include "view3d/R3DView.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "mainframe/MainFrame.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/gl/GL.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/ui/WinUser.h"
#include "project/AppFlags.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "view3d/RRenderer.h"

#include <algorithm>
#include <cmath>

namespace kv3dhover
{
// "InfoSettings"/"HoverHighlightAll2": the outline follows the cursor even
// without the hover highlight setting, and shows through what lies in front
// once the cursor has rested.
constexpr int nFlagHoverAll = 9;
// When this test flag is nonzero, pPickTruss finds nothing and bNearestDepthInBand relies on
// bSelect instead of the recorded faces.
constexpr int nTestFlagNoTrussPick = 46;
// Milliseconds the cursor has to rest before vOnHoverTimer is due.
constexpr UINT nHoverDelay = 600;
// A fixed display list number, not one from glGenLists, so no other list in the same context may
// use it. m_nHoverList is either 0 or this.
constexpr GLuint nHoverList = 104;
constexpr int nObjectKindTruss = 4;

bool bHoverAll()
{
    const CRAppFlags* pFlags = CRAppFlags::pInstance();
    return pFlags != nullptr && pFlags->bGet(nFlagHoverAll);
}

CRStatusBar* pStatusBar()
{
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (pMain == nullptr || pMain->m_wndStatusBar.GetSafeHwnd() == nullptr)
        return nullptr;
    return &pMain->m_wndStatusBar;
}
} // namespace kv3dhover

// Finds the chord hit by the ray through the pixel, then looks for the truss that owns it. pPart
// is set only together with a non-null result. A chord that belongs to no truss of the document
// counts as a miss; it is compared by address and never dereferenced here.
CRTruss* CR3DView::pPickTruss(int x, int y, CRChord*& pPart)
{
    pPart = nullptr;
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    if (pFlags != nullptr && pFlags->nGet(kv3dhover::nTestFlagNoTrussPick) != 0)
        return nullptr;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, GetDocument());
    if (pDoc == nullptr)
        return nullptr;
    const CGLine ray = m_viewState.GetPickRay(POINT{x, y});
    const CGPoint vDirection(ray.m_ptEnd.x - ray.m_ptStart.x, ray.m_ptEnd.y - ray.m_ptStart.y,
                             ray.m_ptEnd.z - ray.m_ptStart.z);
    CRChord* pChord = pPickChordByRay(m_ChordFaces, ray.m_ptStart, vDirection);
    if (pChord == nullptr)
        return nullptr;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i) {
        auto* pTruss = DYNAMIC_DOWNCAST(CRTruss, pTrusses->GetAt(i));
        if (pTruss == nullptr)
            continue;
        for (INT_PTR k = 0; k < pTruss->m_aChords.GetSize(); ++k)
            if (pTruss->m_aChords.GetAt(k) == pChord) {
                pPart = pChord;
                return pTruss;
            }
    }
    return nullptr;
}

// One pick serves both the information pane and the outline. If the pane is hidden and the
// highlight setting is off, the search is skipped and any hover is cleared.
void CR3DView::vHoverAt(int x, int y)
{
    using namespace kv3dhover;
    CRStatusBar* pBar = pStatusBar();
    const bool bPane = pBar != nullptr && pBar->m_bInfoVisible3D != 0;
    if (!bPane && m_nHoverHighlight == 0) {
        vSetHover(nullptr, nullptr);
        return;
    }
    CRChord* pPart = nullptr;
    CRTruss* pTruss = pPickTruss(x, y, pPart);
    if (bPane)
        if (auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()))
            pMain->vShowObjectInfo(pTruss, nObjectKindTruss);
    if (m_nHoverHighlight != 0 || bHoverAll())
        vSetHover(pTruss, pPart);
    else
        vSetHover(nullptr, nullptr);
}

void CR3DView::vDeleteHoverList()
{
    if (m_nHoverList != 0 && bMakeCurrent())
        glDeleteLists(m_nHoverList, 1);
    // Zeroed even if the context could not be made current, so that vDrawHover compiles anew;
    // glNewList replaces whatever the number still holds.
    m_nHoverList = 0;
}

// With the highlight setting on, a new member is outlined at the next paint. With only the
// hover-all flag, the old outline is wiped at once and the new one waits for the timer.
void CR3DView::vSetHover(CRTruss* pTruss, CRChord* pPart)
{
    using namespace kv3dhover;
    const bool bAll = bHoverAll();
    if (pTruss == m_pHoverTruss && pPart == m_pHoverPart) {
        // Moving within the same member restarts a pending delay: a move at 500 ms puts the
        // outline off to 1100 ms. Once the timer has fired, m_nTimer no longer matches and the
        // outline stays.
        if (pTruss != nullptr && bAll && m_nTimer == nTimerHover) {
            m_bHoverShown = false;
            vStartTimer(nTimerHover, nHoverDelay);
        }
        return;
    }
    // RedrawWindow paints before it returns, while the hover is null, and so removes the old
    // outline. Without the highlight setting, nothing further down would invalidate the view.
    if (m_pHoverTruss != nullptr && bAll && m_nHoverHighlight == 0) {
        m_pHoverTruss = nullptr;
        m_pHoverPart = nullptr;
        vDeleteHoverList();
        m_bHoverShown = false;
        RedrawWindow();
    }
    m_pHoverTruss = pTruss;
    m_pHoverPart = pPart;
    if (bAll)
        m_bHoverShown = false;
    if (m_nHoverHighlight != 0) {
        vDeleteHoverList();
        Invalidate();
    }
    // A timer running for something else, such as an animation, is not displaced.
    if (bAll && (m_nTimer == 0 || m_nTimer == nTimerHover))
        vStartTimer(nTimerHover, nHoverDelay);
}

void CR3DView::vOnHoverTimer()
{
    // Windows timers repeat until killed, and this one should fire once per rest. m_nTimer is
    // cleared only if it still names the hover timer.
    KillTimer(nTimerHover);
    if (m_nTimer == nTimerHover)
        m_nTimer = 0;
    m_bHoverShown = true;
    // The old list was compiled with the depth test left on; vDrawHover has to record it again to
    // show the outline through what lies in front.
    vDeleteHoverList();
    Invalidate();
}

void CR3DView::vDrawHover()
{
    using namespace kv3dhover;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, GetDocument());
    if (m_pHoverTruss == nullptr || pDoc == nullptr)
        return;
    // The member may have gone with an edit since it was picked.
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    // Compares addresses only, since the remembered pointer may be stale; the index found is also
    // needed for the draw info.
    int nIndex = -1;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (pTrusses->GetAt(i) == m_pHoverTruss)
            nIndex = int(i);
    if (nIndex < 0) {
        m_pHoverTruss = nullptr;
        m_pHoverPart = nullptr;
        return;
    }
    // The list has the Shift state and depth setting of its compilation built in, so a change in
    // either shows only after vDeleteHoverList.
    if (m_nHoverList != 0) {
        glCallList(m_nHoverList);
        return;
    }
    m_nHoverList = nHoverList;
    glNewList(m_nHoverList, GL_COMPILE_AND_EXECUTE);
    // Push and pop are both recorded in the list, so each replay also restores line width and
    // depth test for the rest of the frame.
    glPushAttrib(GL_LINE_BIT | GL_ENABLE_BIT);
    glLineWidth(2.0f);
    if (bHoverAll() && m_bHoverShown)
        glDisable(GL_DEPTH_TEST);
    CRTrussDrawInfo info;
    info.vInit(int(pTrusses->GetSize()), nIndex);
    // The high bit means the key is down: with Shift held, the picked part is passed on as the
    // only one to draw.
    if ((GetKeyState(VK_SHIFT) & 0x8000) != 0)
        info.m_pOnly = m_pHoverPart;
    // The map is shared between calls, so it is emptied first, lest webs from an earlier outline
    // be drawn with this one.
    CRMetalWebMap& webs = CRRenderer::GetHoverWebMap();
    webs.vRemoveAll();
    m_pHoverTruss->vDraw3D(&m_renderer, false, true, CRRenderer::nModeFull, info, &webs);
    m_renderer.vDrawSortedWebs(webs, false, true, CRRenderer::nModeFull);
    glPopAttrib();
    glEndList();
}

void CR3DView::vUpdateHoverCursor()
{
    ::SetCursor(::LoadCursor(nullptr, m_pHoverTruss != nullptr && m_nMode == nModeIdle ? IDC_HAND : IDC_ARROW));
}

void CR3DView::OnLButtonDblClk(UINT, CPoint point)
{
    CRChord* pPart = nullptr;
    CRTruss* pTruss = pPickTruss(point.x, point.y, pPart);
    if (pTruss == nullptr)
        return;
    const CString strPdf = pTruss->strGetPdfPath(DYNAMIC_DOWNCAST(CKapDoc, GetDocument()));
    if (!strPdf.IsEmpty())
        ShellExecute(nullptr, "open", strPdf, nullptr, nullptr, SW_SHOWNORMAL);
}

namespace kv3dband
{
// The order of the arguments decides the sign: (1,0,0) with (0,1,0) gives (0,0,1), swapped it
// gives (0,0,-1). The band planes depend on this for their facing.
CGPoint vCross(const CGPoint& a, const CGPoint& b)
{
    return CGPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
CGPoint vMinus(const CGPoint& a, const CGPoint& b) { return CGPoint(a.x - b.x, a.y - b.y, a.z - b.z); }
double dDot(const CGPoint& a, const CGPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct CRay
{
    CGPoint m_ptOrigin;
    CGPoint m_vDirection;
};

// The plane holds ray a and the start of ray b. Its normal is not of unit length.
CRPickPlane planeThrough(const CRay& a, const CRay& b)
{
    return CRPickPlane{a.m_ptOrigin, vCross(a.m_vDirection, vMinus(b.m_ptOrigin, a.m_ptOrigin))};
}

// A found vertex is brought a tenth of the way to the front plane, at most
// 5000 units, so that the zoom stops short of it.
constexpr double dMaxApproach = 5000.0;
} // namespace kv3dband

// Expects left <= right and top <= bottom, which vZoomToBand ensures by normalizing. On false,
// dDepth is left untouched.
bool CR3DView::bNearestDepthInBand(int nLeft, int nTop, int nRight, int nBottom, double& dDepth)
{
    using namespace kv3dband;
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    if (pFlags != nullptr && pFlags->nGet(kv3dhover::nTestFlagNoTrussPick) != 0) {
        CGOpenGLHitAr aHits;
        if (!bSelect(nLeft, nTop, nRight, nBottom, aHits) || aHits.empty())
            return false;
        const CGOpenGLHit* pBest = &aHits.front();
        for (const CGOpenGLHit& hit : aHits)
            if (hit.m_dMinDepth < pBest->m_dMinDepth)
                pBest = &hit;
        dDepth = pBest->m_dMinDepth;
        return true;
    }
    // The corners go round the band so that the side planes all face inwards. Looking along -z
    // with corners at +-1, bottom right to bottom left gives (0,0,-1) x (-2,0,0) = (0,2,0),
    // pointing up into the band. Another order would turn some normals outwards.
    const POINT aCorners[4] = {{nRight, nBottom}, {nLeft, nBottom}, {nLeft, nTop}, {nRight, nTop}};
    CRay aRays[4];
    for (int i = 0; i < 4; ++i) {
        const CGLine line = m_viewState.GetPickRay(aCorners[i]);
        aRays[i] = CRay{line.m_ptStart, vMinus(line.m_ptEnd, line.m_ptStart)};
    }
    const CRay &br = aRays[0], &bl = aRays[1], &tl = aRays[2], &tr = aRays[3];
    const CRPickPlane aPlanes[5] = {
        {br.m_ptOrigin, vCross(vMinus(bl.m_ptOrigin, br.m_ptOrigin), vMinus(tl.m_ptOrigin, bl.m_ptOrigin))},
        planeThrough(br, bl), planeThrough(bl, tl), planeThrough(tl, tr), planeThrough(tr, br)};
    CGPoint ptVertex;
    if (!bNearestVertexInFrustum(m_ChordFaces, aPlanes, ptVertex))
        return false;
    const CGPoint& n = aPlanes[0].m_vNormal;
    const double dNormal = dDot(n, n);
    CGPoint vMove(0.0, 0.0, 0.0);
    // A band without area gives a zero normal; the vertex then stays in place and the division is
    // avoided.
    if (dNormal > 0.0) {
        // n * t is the shortest way from the vertex to the front plane, whatever the length of n.
        // A vertex 2000 units behind the plane moves 200; one 80000 behind would move 8000 and is
        // cut to 5000.
        const double t = dDot(vMinus(aPlanes[0].m_ptPoint, ptVertex), n) / dNormal;
        vMove = CGPoint(n.x * t / 10.0, n.y * t / 10.0, n.z * t / 10.0);
    }
    const double dLength = std::sqrt(dDot(vMove, vMove));
    if (dLength > dMaxApproach)
        vMove = CGPoint(vMove.x * dMaxApproach / dLength, vMove.y * dMaxApproach / dLength,
                        vMove.z * dMaxApproach / dLength);
    dDepth = m_viewState.dProjectDepth(CGPoint(ptVertex.x + vMove.x, ptVertex.y + vMove.y, ptVertex.z + vMove.z));
    return true;
}

// Zooms by moving the eye, not by changing the zoom factor: only the camera target is altered.
// With no vertex found in the band, the camera stays put.
void CR3DView::vZoomToBand(const CRect& rcBand)
{
    using namespace kv3dband;
    CRect b(rcBand);
    b.NormalizeRect();
    if (m_nBandCtrl != 0) {
        vZoomWindow(b);
        return;
    }
    double dDepth = 0.0;
    CRect rc;
    GetClientRect(&rc);
    if (rc.Width() <= 0 || rc.Height() <= 0 || !bNearestDepthInBand(b.left, b.top, b.right, b.bottom, dDepth))
        return;
    const CRect rcGrown = rcGrownToClient(b, rc);
    // Eye points in the camera's own frame: A where the eye is now, the apex
    // of the window's corners; B where it sees the band's corners, at the
    // depth found in the band, fill the window.
    const CRGLViewState eye = m_viewState.EyeFrame();
    const CGPoint ptNear = eye.ptCentreAtDepth(rc, 0.0);
    const CGPoint ptFar = eye.ptCentreAtDepth(rc, 1.0);
    const double dNearWidth = eye.dWidthAtDepth(rc, 0.0), dFarWidth = eye.dWidthAtDepth(rc, 1.0);
    const CGPoint vAxis = vMinus(ptFar, ptNear);
    const double dAxis = std::sqrt(dDot(vAxis, vAxis));
    // In a parallel projection both widths are equal and there is no apex to work from.
    if (dAxis <= 0.0 || dFarWidth <= dNearWidth)
        return;
    const CGPoint vUnit(vAxis.x / dAxis, vAxis.y / dAxis, vAxis.z / dAxis);
    // The picture widens along the axis from the apex on.
    const double dPerWidth = dAxis / (dFarWidth - dNearWidth);
    // By similar triangles, widths 2 and 202 over an axis of 400 give 2 units of length per unit
    // of width, so the apex lies 4 before the near centre.
    const double dNear = dNearWidth * dPerWidth;
    const CGPoint ptA(ptNear.x - vUnit.x * dNear, ptNear.y - vUnit.y * dNear, ptNear.z - vUnit.z * dNear);
    const CGPoint ptBand = eye.ptCentreAtDepth(rcGrown, dDepth);
    // The viewing angle does not change, so the same ratio holds: a band 10 wide at its depth puts
    // the eye 20 in front of its centre.
    const double dBand = eye.dWidthAtDepth(rcGrown, dDepth) * dPerWidth;
    const CGPoint ptB(ptBand.x - vUnit.x * dBand, ptBand.y - vUnit.y * dBand, ptBand.z - vUnit.z * dBand);
    const double dScale = m_renderer.dModelScale();
    if (dScale == 0.0)
        return;
    double adTarget[3], adAngles[3], dPitch, dTurn, dZoom;
    m_renderer.vGetCamera(adTarget, adAngles, dPitch, dTurn, dZoom);
    // Moving the eye one way equals shifting the model the other way, hence the minus; the
    // division turns eye units into model units. An eye move of 30 at scale 0.5 changes the target
    // by -60.
    adTarget[0] -= (ptB.x - ptA.x) / dScale;
    adTarget[1] -= (ptB.y - ptA.y) / dScale;
    adTarget[2] -= (ptB.z - ptA.z) / dScale;
    vSaveCamera();
    vMoveCamera(0, adTarget, adAngles, dPitch, dTurn, dZoom);
}

/*
 * Places, resizes and aligns viewports on the plan sheet, and pans or scales what one shows. A
 * command hands an input step to the active view and reads it back when vDo runs again; in the
 * placing, resizing and aligning commands nStep tells what that next call means. The band methods
 * draw with the same points and constraints that the later change uses, so the user sees the
 * result beforehand. Undo is stored before a viewport is added, given a new frame or aligned, and
 * the document is marked modified afterwards. The region commands instead work on a viewport
 * selected before they start.
 */
#include "commands/RCmdViewPort.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "core/RObject.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/WindowHelpers.h"
#include "commands/RBookmark.h"
#include "mainframe/MiniWnd.h"
#include "view3d/R3DView.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/R3DViewPort.h"
#include "views/RModelViewPort.h"
#include "views/RViewPort.h"

IMPLEMENT_DYNAMIC(CRCmdViewPortBase, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdViewPort, CRCmdViewPortBase)
IMPLEMENT_DYNAMIC(CRCmd3DViewPort, CRCmdViewPort)
IMPLEMENT_DYNAMIC(CRCmdResizeViewPort, CRCmdViewPortBase)
IMPLEMENT_DYNAMIC(CRCmdViewPortRegion, CRCmdViewPortBase)
IMPLEMENT_DYNAMIC(CmdAlignViewPort2D, CRCommand)
IMPLEMENT_DYNAMIC(CRCmd3DViewPortRegion, CRCommand)

namespace kvcmdviewport
{
constexpr UINT ID_PROMPT_PLACE = 33283;
constexpr UINT ID_PROMPT_RESIZE = 33289;
constexpr UINT ID_PROMPT_SCALE = 33284;
constexpr UINT ID_PROMPT_ALIGNED = 62390;
constexpr UINT ID_PROMPT_ALIGN_TO = 62391;
constexpr UINT ID_PROMPT_ALIGN_KIND = 62389;
constexpr UINT ID_HORIZONTAL = 62387;
constexpr UINT ID_VERTICAL = 62388;
constexpr UINT ID_RESIZE_CURSOR = 3163;
constexpr UINT ID_MINI_WINDOW = 100;
constexpr UINT ID_REFRESH_3D = 32987;
constexpr UINT ID_PROPERTIES = 32800;
constexpr UINT ID_STEP_BACK = 32801;
constexpr short KIND_LENGTH = 7;
// A press this close to a handle takes it; the handles are drawn this big.
constexpr double dHandleReach = 250.0;
constexpr double dHandleRadius = 150.0;
constexpr double dWheelFactor = 1.1;

// Top is the larger y, as plan coordinates grow upwards. The points (5,1) and (2,8) give left 2,
// top 8, right 5, bottom 1.
CGRect rcNormalised(const CGPoint& a, const CGPoint& b)
{
    return CGRect(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
}

CGPoint ptCentreOf(const CGRect& rc) { return CGPoint((rc.left + rc.right) / 2.0, (rc.top + rc.bottom) / 2.0, 0.0); }

// Null when there is no current step or it is of another kind, so callers test it before reading a
// point.
CRInpSel* pSelStep() { return dynamic_cast<CRInpSel*>(pCurrentStep()); }

void vRedrawNow()
{
    if (CKapView* pView = pGetActiveKapView())
    {
        pView->Invalidate();
        pView->UpdateWindow();
    }
}

// The radius is mapped through the view as a second point, so the circle grows and shrinks with
// the zoom.
void vDrawCircle(CDC& dc, CKapView* pView, const CGPoint& p, double dRadius)
{
    const POINT c = pView->ptToDevice(p);
    const POINT e = pView->ptToDevice(CGPoint(p.x + dRadius, p.y, p.z));
    const int r = int(std::lround(std::hypot(double(e.x - c.x), double(e.y - c.y))));
    dc.Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
}

// Outline and circles in XOR with a white pen of width 1.
void vDrawOutline(const CGPoint& a, const CGPoint& b, const CGPoint* aCircles, int nCircles)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    // In XOR a second call with the same points wipes the first, so a caller must not change them
    // between drawing and erasing.
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    context.pSelectPen(&pen);
    // Two equal corners give no outline, which lets a caller draw circles alone.
    if (a.x != b.x || a.y != b.y)
    {
        context.vLine(a, CGPoint(b.x, a.y));
        context.vLine(CGPoint(b.x, a.y), b);
        context.vLine(b, CGPoint(a.x, b.y));
        context.vLine(CGPoint(a.x, b.y), a);
    }
    // The hollow brush leaves the inside of the circles unpainted; a filled circle would invert
    // the drawing under it.
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    for (int i = 0; i < nCircles; ++i)
        vDrawCircle(dc, pView, aCircles[i], dHandleRadius);
    if (pOldBrush != nullptr)
        dc.SelectObject(pOldBrush->GetSafeHandle());
    // Locals are destroyed in reverse order, so the pen goes before the context that uses it and
    // has to be deselected first.
    context.pSelectPen(nullptr);
}

// Ends a change to a viewport. It stores no undo step; the caller must have done that before
// changing anything.
void vAfterChange()
{
    vRedrawNow();
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->vUpdateView();
        pDoc->vSetModified(true);
    }
}

CRObject* pFirstObject(CRSelAr* pSelection)
{
    return pSelection != nullptr && pSelection->GetSize() > 0 ? pSelection->pGetObject(0) : nullptr;
}
} // namespace kvcmdviewport

// --- shared -------------------------------------------------------------

void CRCmdViewPortBase::vOnEscape()
{
    vStopRubberBand();
    // Escape while the button is held only drops the band.
    if (bPressed)
        return;
    vPostToMain(ID_COMMAND_END);
}

void CRCmdViewPortBase::vTerminate()
{
    if (bRubberBand)
        vStopRubberBand();
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vRestorePrompt();
}

bool CRCmdViewPortBase::bInUse(UINT nID)
{
    if (nID == ID_COMMAND_ESCAPE)
        return true;
    // For an id other than Escape the answer depends only on whether the active document has
    // something selected.
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr && pDoc->pGetSelection() != nullptr && pDoc->pGetSelection()->GetSize() > 0;
}

// --- CRCmdViewPort ------------------------------------------------------

CRCmdViewPort::CRCmdViewPort(UINT nID)
{
    nCmdID = nID;
    vShowCommandText(nID, 0);
    nStep = 0;
    // A virtual call in a constructor runs this class's vDo even while a CRCmd3DViewPort is being
    // built. That does no harm, because the derived vDo passes step 0 on to this one anyway.
    vDo();
}

// Step 0 asks for points, step 1 takes the dragged area to be shown, and step 2 moves a box of the
// same size until a press sets it down.
void CRCmdViewPort::vDo()
{
    using namespace kvcmdviewport;
    if (nStep == 0)
    {
        vGiveStep(new CRInpSel(ID_PROMPT_PLACE));
        nStep = 1;
        return;
    }
    if (nStep == 1)
    {
        // False while the button is still down, so the command stays in step 1 until the release.
        if (!bDragCompleted())
            return;
        // The step changes before the new band starts, because vDrawRubberBand picks its shape by
        // nStep.
        nStep = 2;
        if (CKapView* pView = pGetActiveKapView())
        {
            // The view's units first become its window's pixels: the
            // pointer goes to where the box's centre is drawn.
            POINT p = pView->ptToDevice(ptCur);
            CKapDC dc(FALSE);
            dc.LPtoDP(&p);
            pView->ClientToScreen(&p);
            SetCursorPos(p.x, p.y);
        }
        vStartRubberBand(ptCur);
        return;
    }
    CRInpSel* pStep = pSelStep();
    if (pStep == nullptr)
        return;
    bPressed = pStep->bPressed;
    ptSecond = pStep->ptCur;
    // The press of the next click places the frame; its release reaches
    // the next step, which saw no press and leaves it alone.
    if (nStep != 2 || !bPressed)
        return;
    // The pressed point becomes the centre of the frame, which vPlace reads from ptCur.
    ptCur = ptSecond;
    vPlace();
    vStopRubberBand();
    // The press is spent on this frame: Escape ends the command again.
    bPressed = 0;
    // Starting over at step 0 hands out a new input step, so further viewports can be placed until
    // Escape.
    nStep = 0;
    vDo();
}

// The press stores the first corner and starts the band; the release fixes the rectangle and its
// centre and is the only case that returns true. Pressing at (0,0) and releasing at (400,200)
// gives rcDrag left 0, top 200, right 400, bottom 0, and ptCur (200,100).
bool CRCmdViewPort::bDragCompleted()
{
    using namespace kvcmdviewport;
    CRInpSel* pStep = pSelStep();
    if (pStep == nullptr)
        return false;
    bPressed = pStep->bPressed;
    ptSecond = pStep->ptCur;
    if (bPressed)
    {
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->vDeleteDetails();
        // Kept in a member because the release arrives in a later call.
        ptFirst = ptSecond;
        vStartRubberBand(ptFirst);
        return false;
    }
    vStopRubberBand();
    rcDrag = rcNormalised(ptFirst, ptSecond);
    ptCur = ptCentreOf(rcDrag);
    return true;
}

void CRCmdViewPort::vPlace()
{
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr || pDoc == nullptr)
        return;
    ReleaseCapture();
    pDoc->vStoreUndoStep(nCmdID);
    const double dHalfW = (rcDrag.right - rcDrag.left) / 2.0;
    const double dHalfH = (rcDrag.top - rcDrag.bottom) / 2.0;
    // The frame gets the size of the dragged area, centred on ptCur. An area of 400 by 200 set
    // down at (1000,500) gives left 800, top 600, right 1200, bottom 400. Being equal in size, the
    // two fit together at scale 1.
    const CGRect rcFrame(ptCur.x - dHalfW, ptCur.y + dHalfH, ptCur.x + dHalfW, ptCur.y - dHalfH);
    auto* pViewPort = new CRModelViewPort(rcFrame, rcDrag, &pView->showMode, 1);
    pViewPort->vSetScale(1.0);
    pViewPort->vAdd(pDoc);
    kvcmdviewport::vAfterChange();
}

// --- CRCmd3DViewPort ----------------------------------------------------

void CRCmd3DViewPort::vDo()
{
    // Here the dragged rectangle is itself the frame, so the moving box of step 2 is left out:
    // step 1 places at once and goes back to 0. The base class therefore only gets step 0 from
    // here.
    if (nStep != 1)
    {
        CRCmdViewPort::vDo();
        return;
    }
    if (!bDragCompleted())
        return;
    ReleaseCapture();
    vPlace();
    nStep = 0;
    vDo();
}

void CRCmd3DViewPort::vPlace()
{
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr || pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    auto* pViewPort = new CR3DViewPort(rcDrag, &pView->showMode);
    // The viewport joins the document only once a bookmark is chosen. Until then this method owns
    // it and has to delete it when the choice fails.
    if (pViewPort->bSelectBookmark())
    {
        pViewPort->vAdd(pDoc);
        kvcmdviewport::vRedrawNow();
    }
    else
        delete pViewPort;
    pDoc->vUpdateView();
    pDoc->vSetModified(true);
}

void CRCmdViewPort::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    if (nStep == 2)
    {
        // On its first drawing the box is centred on the band's anchor, whatever pointer position
        // ptCur held; later drawings follow ptCur.
        if (bRubberStarted)
        {
            ptCur = ptAnchor;
            bRubberStarted = 0;
        }
        // The same arithmetic as in vPlace, so the box shown is the frame that will be placed.
        // Change both together.
        const double dHalfW = (rcDrag.right - rcDrag.left) / 2.0;
        const double dHalfH = (rcDrag.top - rcDrag.bottom) / 2.0;
        kvcmdviewport::vDrawOutline(CGPoint(ptCur.x - dHalfW, ptCur.y + dHalfH), CGPoint(ptCur.x + dHalfW, ptCur.y - dHalfH),
                                    nullptr, 0);
        return;
    }
    kvcmdviewport::vDrawOutline(ptAnchor, ptCur, nullptr, 0);
}

// --- CRCmdResizeViewPort ------------------------------------------------

CRCmdResizeViewPort::CRCmdResizeViewPort(UINT nID, CRSelAr* pSelection)
{
    using namespace kvcmdviewport;
    nCmdID = nID;
    vShowCommandText(nID, 0);
    if (pSelection == nullptr || pSelection->GetSize() != 1)
        return;
    pViewPort = dynamic_cast<CRViewPort*>(pFirstObject(pSelection));
    if (pViewPort == nullptr)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    hResizeCursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(ID_RESIZE_CURSOR));
    // Without the program's own cursor the system's four-way size cursor serves.
    if (hResizeCursor == nullptr)
        hResizeCursor = LoadCursor(nullptr, IDC_SIZEALL);
    // Kept so that vDrawRubberBand can put it back when the pointer is away from the handles.
    hOldCursor = GetCursor();
    nKind = KIND_CORNER;
    nStep = 0;
    vDo();
}

// Handles run clockwise from the top left corner: even numbers are corners, odd ones the middles
// of the edges, so 0 is top left, 3 right middle and 4 bottom right. The tables in vDo are indexed
// by this order.
CGPoint CRCmdResizeViewPort::ptHandle(int n) const
{
    const CGRect rc = pViewPort != nullptr ? pViewPort->rcGetFrame() : CGRect();
    // The frame may be stored with its sides swapped; minimum and maximum put them in order.
    const double l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
    const double t = std::max(rc.top, rc.bottom), b = std::min(rc.top, rc.bottom);
    const double mx = (l + r) / 2.0, my = (t + b) / 2.0;
    const CGPoint aHandles[8] = {CGPoint(l, t), CGPoint(mx, t), CGPoint(r, t), CGPoint(r, my),
                                 CGPoint(r, b), CGPoint(mx, b), CGPoint(l, b), CGPoint(l, my)};
    // The remainder is taken twice so that negative numbers wrap as well: -1 gives 7 and 8 gives
    // 0.
    return aHandles[((n % 8) + 8) % 8];
}

// For an edge, the coordinate that must not change is replaced by that of the corner diagonal to
// the fixed one, so only the dragged edge moves. With a frame from (0,300) to (400,0) and the
// right edge pulled to (500,120), the result is (500,0); together with the fixed corner (0,300)
// the height stays 300. A corner drag passes the point through unchanged.
CGPoint CRCmdResizeViewPort::ptConstrained(const CGPoint& p) const
{
    const CGRect rc = pViewPort != nullptr ? pViewPort->rcGetFrame() : CGRect();
    const double l = std::min(rc.left, rc.right), r = std::max(rc.left, rc.right);
    const double t = std::max(rc.top, rc.bottom), b = std::min(rc.top, rc.bottom);
    CGPoint q = p;
    switch (nKind)
    {
    case KIND_LEFT: q.y = t; break;
    case KIND_TOP: q.x = l; break;
    case KIND_RIGHT: q.y = b; break;
    case KIND_BOTTOM: q.x = r; break;
    default: break;
    }
    return q;
}

void CRCmdResizeViewPort::vDo()
{
    using namespace kvcmdviewport;
    if (pViewPort == nullptr)
        return;
    if (nStep == 0)
    {
        vGiveStep(new CRInpSel(ID_PROMPT_RESIZE));
        nStep = 1;
        // In step 1 the band consists of the eight handle circles only; the anchor merely starts
        // it.
        vStartRubberBand(ptHandle(0));
        return;
    }
    CRInpSel* pStep = pSelStep();
    if (pStep == nullptr)
        return;
    bPressed = pStep->bPressed;
    const CGPoint pt = pStep->ptCur;
    if (nStep == 1)
    {
        if (!bPressed)
            return;
        // Handles are tried in index order and the first one within reach is taken; a press out of
        // reach of all of them leaves the command in step 1.
        for (int i = 0; i < 8; ++i)
        {
            if (ptHandle(i).dDist(pt) >= dHandleReach)
                continue;
            // The point that stays put for each handle: the opposite corner for a corner, and for
            // an edge one end of the opposite edge. The right edge, handle 3, holds the top left
            // corner 0. The choice has to agree with the coordinate ptConstrained fills in for
            // that kind.
            static constexpr int aFixed[8] = {4, 4, 6, 0, 0, 0, 2, 4};
            static constexpr int aKinds[8] = {KIND_CORNER, KIND_TOP, KIND_CORNER, KIND_RIGHT,
                                              KIND_CORNER, KIND_BOTTOM, KIND_CORNER, KIND_LEFT};
            ptFixed = ptHandle(aFixed[i]);
            nKind = aKinds[i];
            ptMoving = pt;
            // The handle circles are stopped while nStep is still 1, the value that draws them;
            // the band between two points starts after it has become 2.
            vStopRubberBand();
            nStep = 2;
            vStartRubberBand(ptFixed);
            return;
        }
        return;
    }
    if (nStep != 2)
        return;
    // The position is kept on each call, but the frame changes only once the button is up.
    ptMoving = pt;
    if (bPressed)
        return;
    vApply();
    vStopRubberBand();
    // Step 0 shows the handles again on the new frame, ready for another drag.
    nStep = 0;
    vDo();
}

void CRCmdResizeViewPort::vApply()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pViewPort == nullptr || pGetActiveKapView() == nullptr || pDoc == nullptr)
        return;
    // Has to run before vSetFrame, since the constraint is taken from the old frame.
    ptMoving = ptConstrained(ptMoving);
    // Only the first drag stores an undo step, so one undo takes back all the resizing done in
    // this command.
    if (!bUndoStored)
    {
        pDoc->vStoreUndoStep(nCmdID);
        bUndoStored = 1;
    }
    // Read before vSetFrame; after it the old edges needed for the shifts below would be gone.
    const CGRect rcOld = kvcmdviewport::rcNormalised(CGPoint(pViewPort->rcGetFrame().left, pViewPort->rcGetFrame().top),
                                                     CGPoint(pViewPort->rcGetFrame().right, pViewPort->rcGetFrame().bottom));
    rcFrame = kvcmdviewport::rcNormalised(ptFixed, ptMoving);
    pViewPort->vSetFrame(rcFrame);
    pViewPort->vResetView();
    if (auto* pModel = dynamic_cast<CRModelViewPort*>(pViewPort))
    {
        // Each corner of the shown area follows the frame corner it belongs to.
        const CGPoint vLowerLeft(rcFrame.left - rcOld.left, rcFrame.bottom - rcOld.bottom, 0.0);
        const CGPoint vUpperRight(rcFrame.right - rcOld.right, rcFrame.top - rcOld.top, 0.0);
        CGRect& rcWorld = pModel->m_rcWorld;
        // The shown area may have its sides swapped. These tests find which member is the smaller
        // side, and are taken before the additions, which could change the answer.
        const bool bLeftFirst = rcWorld.left <= rcWorld.right;
        const bool bBottomFirst = rcWorld.bottom <= rcWorld.top;
        (bLeftFirst ? rcWorld.left : rcWorld.right) += vLowerLeft.x;
        (bLeftFirst ? rcWorld.right : rcWorld.left) += vUpperRight.x;
        (bBottomFirst ? rcWorld.bottom : rcWorld.top) += vLowerLeft.y;
        (bBottomFirst ? rcWorld.top : rcWorld.bottom) += vUpperRight.y;
        pModel->m_ptReference.x += vLowerLeft.x + vUpperRight.x;
        pModel->m_ptReference.y += vLowerLeft.y + vUpperRight.y;
    }
    kvcmdviewport::vAfterChange();
}

void CRCmdResizeViewPort::vDrawRubberBand()
{
    using namespace kvcmdviewport;
    if (!bRubberBand || !bRubberVisible || pViewPort == nullptr)
        return;
    if (nStep == 1)
    {
        CGPoint aHandles[8];
        bool bNear = false;
        for (int i = 0; i < 8; ++i)
        {
            // The same reach as in vDo, so the resize cursor appears just where a press would take
            // a handle.
            aHandles[i] = ptHandle(i);
            bNear = bNear || aHandles[i].dDist(ptCur) < dHandleReach;
        }
        // The anchor passed twice suppresses the outline and leaves the circles.
        vDrawOutline(ptAnchor, ptAnchor, aHandles, 8);
        SetCursor(bNear ? hResizeCursor : hOldCursor);
        return;
    }
    // Constrained as in vApply, so the band shows the frame the release will give.
    const CGPoint ptEnd = ptConstrained(ptCur);
    const CGPoint aCircles[2] = {ptEnd, ptFixed};
    vDrawOutline(ptFixed, ptEnd, aCircles, 2);
}

// --- CRCmdViewPortRegion ------------------------------------------------

CRCmdViewPortRegion::CRCmdViewPortRegion(UINT nID, CRSelAr* pSelection)
{
    nCmdID = nID;
    bOwnsViewZoom = 1;
    vShowCommandText(nID, 0);
    // The pointers are copied, so the command keeps its viewport even if the selection array
    // changes later.
    if (pSelection != nullptr)
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (CRObject* pObject = pSelection->pGetObject(i))
                aSelection.Add(pObject);
    // The command works on a single viewport; with two or more objects it asks for its own end and
    // starts no step.
    if (aSelection.GetSize() >= 2)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (CKapView* pView = pGetActiveKapView(); pView != nullptr && pView->pCurTransform != nullptr)
    {
        ptStartOrigin = pView->pCurTransform->ptOrigin;
        dStartScale = pView->pCurTransform->dScaleX;
    }
    nStep = 0;
    vDo();
}

CRModelViewPort* CRCmdViewPortRegion::pGetViewPort()
{
    // Null for an empty selection or an object of another kind; the methods that use the viewport
    // test for this first.
    return aSelection.GetSize() > 0 ? dynamic_cast<CRModelViewPort*>(aSelection[0]) : nullptr;
}

// Turns a point on the sheet into the model point the viewport shows there. The centre of the
// frame shows the centre of m_rcWorld, and distances from it are divided by the scale. With frame
// centre (100,100), area centre (1000,500) and scale 0.5, the sheet point (110,100) shows
// (1020,500).
CGPoint CRCmdViewPortRegion::ptToModel(const CGPoint& ptSheet)
{
    CRModelViewPort* pPort = pGetViewPort();
    if (pPort == nullptr)
        return ptSheet;
    // A scale of 0 counts as 1 so that the division below stays defined.
    const double s = pPort->dGetScale() != 0.0 ? pPort->dGetScale() : 1.0;
    const CGPoint M = kvcmdviewport::ptCentreOf(pPort->m_rcWorld);
    const CGPoint F = kvcmdviewport::ptCentreOf(pPort->rcGetFrame());
    return CGPoint(M.x + (ptSheet.x - F.x) / s, M.y + (ptSheet.y - F.y) / s, 0.0);
}

void CRCmdViewPortRegion::vRedrawViewPort() { kvcmdviewport::vRedrawNow(); }

void CRCmdViewPortRegion::vDo()
{
    CRModelViewPort* pPort = pGetViewPort();
    if (pPort == nullptr)
        return;
    // The field opens with the current scale, which is why the wheel and the typed value call vDo
    // again after changing it.
    vGiveStep(new CRInpFloat(kvcmdviewport::ID_PROMPT_SCALE, kvcmdviewport::KIND_LENGTH, pPort->dGetScale(), 4));
}

void CRCmdViewPortRegion::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    CKapView* pView = pGetActiveKapView();
    CRModelViewPort* pPort = pGetViewPort();
    if (pView == nullptr || pPort == nullptr)
        return;
    // Pans while the middle button alone is held, or while Shift is down together with anything
    // else.
    if (nKeyFlags != MK_MBUTTON && (nKeyFlags & MK_SHIFT) == 0)
        return;
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    // Leaving the client area gives the mouse back and skips the move.
    if (!rcClient.PtInRect(pt))
    {
        ReleaseCapture();
        return;
    }
    // With the capture, moves keep arriving once the pointer is outside, which lets the test above
    // notice it.
    pView->SetCapture();
    CKapDC dc(FALSE);
    CPoint ptLogical = pt;
    dc.DPtoLP(&ptLogical);
    const CGPoint ptNew = pView->ptToWorld(ptLogical);
    // Both points are converted before vMoveModel, which changes the conversion. At scale 0.5 a
    // pointer move of 10 to the right gives a.x - b.x = -20: the shown area goes 20 to the left
    // and the model follows the pointer.
    const CGPoint a = ptToModel(ptCur);
    const CGPoint b = ptToModel(ptNew);
    pPort->vMoveModel(CGPoint(a.x - b.x, a.y - b.y, 0.0));
    // A sheet point, not a model point, so it remains valid after the model has moved.
    ptCur = ptNew;
    vRedrawViewPort();
}

void CRCmdViewPortRegion::vOnMouseWheel(UINT, short zDelta, POINT pt)
{
    CKapView* pView = pGetActiveKapView();
    CRModelViewPort* pPort = pGetViewPort();
    if (pView == nullptr || pPort == nullptr)
        return;
    POINT ptClient = pt;
    // The wheel reports screen coordinates, whereas the mouse move above gets client ones.
    pView->ScreenToClient(&ptClient);
    CKapDC dc(FALSE);
    CPoint ptLogical(ptClient.x, ptClient.y);
    dc.DPtoLP(&ptLogical);
    const CGPoint ptSheet = pView->ptToWorld(ptLogical);
    // Taken before the scale changes, as the point to hold on to.
    const CGPoint q = ptToModel(ptSheet);
    const double s = pPort->dGetScale();
    // Turning forward enlarges by 1.1, turning back divides by it, so a step each way restores the
    // scale apart from rounding.
    pPort->vSetScale(zDelta <= 0 ? s / kvcmdviewport::dWheelFactor : s * kvcmdviewport::dWheelFactor);
    // The model point under the cursor stays where it is.
    const CGPoint q2 = ptToModel(ptSheet);
    // At scale 1, a cursor 11 to the right of the frame's centre shows the model 11 from the
    // area's centre; at 1.1 it shows 10. Moving the area by the difference of 1 puts the old point
    // back under the cursor.
    pPort->vMoveModel(CGPoint(q.x - q2.x, q.y - q2.y, 0.0));
    vRedrawViewPort();
    vDo();
}

void CRCmdViewPortRegion::vOnExecute()
{
    CRModelViewPort* pPort = pGetViewPort();
    double dValue = 0.0;
    // Without a number field, or with input that cannot be read or is not above 0, the scale stays
    // as it was.
    if (pPort == nullptr || !bReadStepNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), dValue) || dValue <= 0.0)
        return;
    pPort->vSetScale(dValue);
    vRedrawViewPort();
    vDo();
}

void CRCmdViewPortRegion::vOnZoomAll()
{
    CKapView* pView = pGetActiveKapView();
    CRModelViewPort* pPort = pGetViewPort();
    if (pView == nullptr || pView->GetDocument() == nullptr || pPort == nullptr)
        return;
    const CGRect& rcExt = pView->rcExtents;
    const CGPoint C = kvcmdviewport::ptCentreOf(rcExt);
    const CGPoint M = kvcmdviewport::ptCentreOf(pPort->m_rcWorld);
    // Centres the shown area on the view's extents; the scale follows separately.
    pPort->vMoveModel(CGPoint(C.x - M.x, C.y - M.y, 0.0));
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    // Half sizes throughout; the halves cancel out in the ratios below.
    const double dExtW = std::fabs(rcExt.right - rcExt.left) / 2.0;
    const double dExtH = std::fabs(rcExt.top - rcExt.bottom) / 2.0;
    const double dWorldW = std::fabs(pPort->m_rcWorld.right - pPort->m_rcWorld.left) / 2.0;
    const double dWorldH = std::fabs(pPort->m_rcWorld.top - pPort->m_rcWorld.bottom) / 2.0;
    // At least 1, so that a window without width or height causes no division by zero.
    const double dClientW = std::max(1, rcClient.Width());
    const double dClientH = std::max(1, rcClient.Height());
    // Extents that are flat in one direction have no usable ratio; the model is then centred and
    // the scale left alone.
    if (dExtW > 0.0 && dExtH > 0.0)
    {
        // The window's proportions decide which side counts. Extents 200 wide and 300 high in a
        // window of 800 by 400 compare 1.5 with 0.5, so the height is used; a shown area 600 high
        // then gives scale 2.
        if (dExtH / dExtW > dClientH / dClientW)
            pPort->vSetScale(std::fabs(dWorldH / dExtH));
        else
            pPort->vSetScale(std::fabs(dWorldW / dExtW));
    }
    vRedrawViewPort();
}

bool CRCmdViewPortRegion::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE; }

// --- CmdAlignViewPort2D -------------------------------------------------

CmdAlignViewPort2D::CmdAlignViewPort2D(UINT nID)
{
    nCmdID = nID;
    vShowCommandText(nID, 0);
    nStep = 0;
    vDo();
}

CRModelViewPort* CmdAlignViewPort2D::pPickedViewPort()
{
    CKapView* pView = pGetActiveKapView();
    CRInpSel* pStep = kvcmdviewport::pSelStep();
    if (pView == nullptr || pStep == nullptr)
        return nullptr;
    CRObject* pObject = nullptr;
    WORD nType = 0;
    // A click on nothing or on some other object gives null, and vDo stays in its step so the user
    // can pick again.
    if (!pView->pointBuffer.pFindObject(pStep->ptCur, false, pObject, nType))
        return nullptr;
    return dynamic_cast<CRModelViewPort*>(pObject);
}

// Mode 1 marks the viewport and mode 0 draws it plain again. Null is accepted, so vUnhighlight can
// pass both members at whatever step the command is.
void CmdAlignViewPort2D::vHighlight(CRModelViewPort* pViewPort, int nMode)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || pViewPort == nullptr)
        return;
    CKapDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    pViewPort->vDraw(&dc, &context, nMode, 0);
}

// The steps pick the viewport to move, then the one it is aligned to, then the direction. Only
// step 3 changes the document.
void CmdAlignViewPort2D::vDo()
{
    using namespace kvcmdviewport;
    switch (nStep)
    {
    case 0:
        vGiveStep(new CRInpFunctionDecorator(new CRInpSel(ID_PROMPT_ALIGNED)));
        nStep = 1;
        return;
    case 1:
        if (CRModelViewPort* pPort = pPickedViewPort())
        {
            pAligned = pPort;
            vHighlight(pAligned, 1);
            vGiveStep(new CRInpFunctionDecorator(new CRInpSel(ID_PROMPT_ALIGN_TO)));
            nStep = 2;
        }
        return;
    case 2:
    {
        // Waits for the button to be up, unlike step 1, which does not look at it.
        CRInpSel* pStep = pSelStep();
        if (pStep == nullptr || pStep->bPressed)
            return;
        CRModelViewPort* pPort = pPickedViewPort();
        // The viewport to be moved cannot be its own reference, so a release still over it does
        // nothing.
        if (pPort == nullptr || pPort == pAligned)
            return;
        pReference = pPort;
        vHighlight(pReference, 1);
        vGiveStep(new CRInpCombo(ID_PROMPT_ALIGN_KIND, {ID_HORIZONTAL, ID_VERTICAL}, 0, 80, 70));
        nStep = 3;
        return;
    }
    case 3:
    {
        CKapDoc* pDoc = pGetActiveDoc();
        CRToolEntry* pBar = pGetToolEntry();
        // Tested before the undo step is stored, so a call that cannot align leaves no empty one
        // behind.
        if (pDoc == nullptr || pAligned == nullptr || pReference == nullptr)
            return;
        // Index 0 is horizontal and 1 vertical, in the order given to the combo box; without a bar
        // horizontal applies.
        const int nChoice = pBar != nullptr ? pBar->nGetComboSel() : 0;
        const CGRect& Fa = pAligned->rcGetFrame();
        const CGRect& Fb = pReference->rcGetFrame();
        const CGRect& Wa = pAligned->m_rcWorld;
        const CGRect& Wb = pReference->m_rcWorld;
        // Makes the distance from frame edge to shown edge equal in both viewports. With frames at
        // left 500 and 100 and areas at left 0 and 50, the offset is 50 - 0 - (100 - 500) = 450;
        // then 450 - 500 and 50 - 100 are both -50. Vertical alignment does this in x, horizontal
        // in y with the top edges.
        const CGPoint vOffset = nChoice == 1 ? CGPoint(Wb.left - Wa.left - (Fb.left - Fa.left), 0.0, 0.0)
                                             : CGPoint(0.0, Wb.top - Wa.top - (Fb.top - Fa.top), 0.0);
        pDoc->vStoreUndoStep(nCmdID);
        pAligned->vMoveModel(vOffset);
        pDoc->UpdateAllViews(nullptr);
        pDoc->vSetModified(true);
        pDoc->vUpdateView();
        if (pBar != nullptr)
            pBar->bRecalcLayout();
        // Posted, so it is handled after the members below are reset, and vUnhighlight then finds
        // nothing left to redraw.
        vPostToMain(ID_INPUT_COMPLETE);
        pAligned = nullptr;
        pReference = nullptr;
        nStep = 0;
        return;
    }
    default:
        return;
    }
}

void CmdAlignViewPort2D::vUnhighlight()
{
    // Step 3 is the one that waits on the combo box, so only then is the bar laid out again.
    if (nStep == 3)
        if (CRToolEntry* pBar = pGetToolEntry())
            pBar->bRecalcLayout();
    vHighlight(pAligned, 0);
    vHighlight(pReference, 0);
}

void CmdAlignViewPort2D::vOnEscape()
{
    vUnhighlight();
    vPostToMain(ID_COMMAND_END);
}

// Confirming runs the current step; in step 3 this reads the chosen direction and aligns.
void CmdAlignViewPort2D::vOnExecute() { vDo(); }

void CmdAlignViewPort2D::vTerminate() { vUnhighlight(); }

// While it runs, the command claims every id except these two.
bool CmdAlignViewPort2D::bInUse(UINT nID) { return nID != kvcmdviewport::ID_PROPERTIES && nID != kvcmdviewport::ID_STEP_BACK; }

// --- CRCmd3DViewPortRegion ----------------------------------------------

CRCmd3DViewPortRegion::CRCmd3DViewPortRegion(UINT nID, CRSelAr* pSelection)
{
    nCmdID = nID;
    bOwnsViewZoom = 1;
    vShowCommandText(nID, 0);
    if (pSelection != nullptr)
        aSelection.Append(*pSelection);
    if (aSelection.GetSize() >= 2)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vOpen();
}

// vTerminate already destroys the window and clears the pointer; this serves a command deleted
// without it. The handle is tested because Windows destroys a child window along with its parent.
CRCmd3DViewPortRegion::~CRCmd3DViewPortRegion()
{
    if (pWindow != nullptr && pWindow->GetSafeHwnd() != nullptr)
        pWindow->DestroyWindow();
}

bool CRCmd3DViewPortRegion::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE; }

CR3DViewPort* CRCmd3DViewPortRegion::pGetViewPort()
{
    return aSelection.GetSize() > 0 ? dynamic_cast<CR3DViewPort*>(aSelection.GetAt(0)) : nullptr;
}

CR3DView* CRCmd3DViewPortRegion::pGet3DView()
{
    // Null while no window is open, and also when its view is not a 3D view.
    return pWindow != nullptr ? dynamic_cast<CR3DView*>(pWindow->pGetView()) : nullptr;
}

// The frame's place in the plan view in client pixels, or an empty rectangle without a view or
// viewport.
CRect CRCmd3DViewPortRegion::rcFrameOnView()
{
    CKapView* pView = pGetActiveKapView();
    CR3DViewPort* pViewPort = pGetViewPort();
    if (pView == nullptr || pViewPort == nullptr)
        return CRect();
    CClientDC dc(pView);
    // Sets the view's mapping on the device context; LPtoDP below depends on it.
    pView->OnPrepareDC(&dc);
    CRect rc(pView->rcToDevice(pViewPort->rcGetFrame()));
    dc.LPtoDP(&rc);
    // The conversion can leave top below bottom, which would make a negative window height.
    rc.NormalizeRect();
    return rc;
}

void CRCmd3DViewPortRegion::vOpen()
{
    using namespace kvcmdviewport;
    CKapView* pView = pGetActiveKapView();
    CR3DViewPort* pViewPort = pGetViewPort();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr || pViewPort == nullptr || pDoc == nullptr)
        return;
    // The small window lies over the viewport's frame as a child of the plan view, so the camera
    // is moved in place.
    rcDevice = rcFrameOnView();
    pWindow = std::make_unique<CMiniWnd>();
    if (!pWindow->Create(nullptr, "MINI", WS_CHILD | WS_VISIBLE, rcDevice, pView, ID_MINI_WINDOW))
    {
        // Clearing the pointer makes pGet3DView return null, so the later calls treat the window
        // as never opened.
        pWindow.reset();
        return;
    }
    CR3DView* p3DView = pGet3DView();
    if (p3DView == nullptr)
        return;
    *p3DView->m_pShowMode = *pViewPort->pGetShowMode();
    p3DView->ShowWindow(SW_SHOW);
    CRBookmarkAr* pBookmarks = pDoc->pGetBookmarkAr();
    int nBookmark = 0;
    // A negative index means no bookmark was chosen; the first one is used. When the document has
    // none, a new one from the 3D view is added, so that index 0 exists.
    if (pBookmarks->GetSize() > 0)
        nBookmark = pViewPort->m_nBookmark < 0 ? 0 : pViewPort->m_nBookmark;
    else
        pBookmarks->Add(p3DView->pNewBookmark(pBookmarks));
    // Stored in the viewport because vTerminate reads it to know which bookmark gets the camera.
    pViewPort->m_nBookmark = nBookmark;
    ::SendMessage(p3DView->GetSafeHwnd(), WM_COMMAND, ID_REFRESH_3D, 0);
    // A bookmark deleted since the viewport chose it leaves the default
    // camera, as the viewport's own picture does.
    p3DView->vGoToBookmarkIndex(nBookmark, false, true);
}

void CRCmd3DViewPortRegion::vOnZoomTo()
{
    CR3DView* p3DView = pGet3DView();
    if (pGetViewPort() == nullptr || p3DView == nullptr)
        return;
    // A change of the plan view's zoom moves the frame to other pixels, so the place is worked out
    // again and the window follows it.
    rcDevice = rcFrameOnView();
    pWindow->MoveWindow(&rcDevice);
    pWindow->ShowWindow(SW_SHOW);
}

void CRCmd3DViewPortRegion::vTerminate()
{
    // The order matters: the bookmark is updated from the 3D view while that still exists, then
    // the viewport resets its picture, and only after that is the window destroyed.
    if (CR3DViewPort* pViewPort = pGetViewPort())
    {
        if (CR3DView* p3DView = pGet3DView())
            p3DView->vUpdateBookmark(pViewPort->m_nBookmark);
        pViewPort->vResetView();
    }
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vRestorePrompt();
    if (pWindow != nullptr && pWindow->GetSafeHwnd() != nullptr)
        pWindow->DestroyWindow();
    // Leaves nothing for the destructor to destroy a second time.
    pWindow.reset();
}

/*
 * Creates dimension lines from measured points and edits the points of an existing one.
 * CRCmdMLine::vDo leads from picking through the line's setup and two optional parallel points to
 * dragging the line into place, then starts again; CRCmdEditMeas toggles points in its own lists
 * and changes the line only in vApply. Markers, pick window and dragged line are drawn by
 * inverting, so a second identical drawing erases them. Every handler therefore has to keep track
 * of what is on screen and erase it before the data behind it changes. Both commands share
 * CRPickWindow and the truss search.
 */
#include "commands/RCmdMLine.h"

#include "app/KapApp.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "dialogs/GTracer.h"
#include "drawing/RMLine.h"
#include "drawing/RMLineDlg.h"
#include "drawing/RMPoint.h"
#include "mainframe/MainFrame.h"
#include "truss/Truss.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "runtime/WindowHelpers.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/RViewPort.h"

#include <climits>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CRCmdMLine, CRCommand)

BOOL CRCmdMLine::s_bShowProps = 1;

namespace kvcmdmline
{
constexpr UINT nShowPropsId = 32800;
constexpr UINT nStepBackId = 32801;
constexpr UINT nExecuteId = 32802;
constexpr UINT nPromptDimPoint = 62336;
constexpr UINT nPromptPosition = 62337;
constexpr UINT nPromptFirstParallel = 62384;
constexpr UINT nPromptSecondParallel = 62385;
// Click steps that complete on the release of the button.
constexpr UINT nOnRelease = 2;
constexpr int nShowDimensionsFlag = 4;
constexpr int nRefsOnCentreFlag = 8;
constexpr int nViewMaskFlag = 37;
// A release this close to the press picks one point, not a window.
constexpr double dSinglePickReach = 10.0;
constexpr int nEraseMode = 3;
constexpr int nUndoArgument = 4;

CKapMDIChildFrame* pActiveChild()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

// The measure points of every truss inside the window; with references on
// the centre lines only the centres can be measured.
void vGetTrussMPointsInWindow(const CGPoint& ptCorner1, const CGPoint& ptCorner2, int nLevel, CObArray& aPoints)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The rectangle is built from two opposite corners.
    CGRect rect;
    rect.vSet(ptCorner1, ptCorner2);
    CKapMDIChildFrame* pChild = pActiveChild();
    if (pChild != nullptr && pChild->bShowFlag(nRefsOnCentreFlag))
        nLevel = 1;
    // The points of all trusses are gathered in one list, so a place shared by two trusses can
    // turn up twice. Both callers remove duplicates before using the result.
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i)))
            pTruss->vGetPlanGrips(rect, nLevel, aPoints);
}

void vSetUndoAvailable(BOOL bAvailable)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bStepStored = bAvailable;
}

// A circle with a cross in device units, inverted on the active plan view.
void vDrawMarker(const CGPoint& p, COLORREF cr, int nSize)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    // Drawing the same marker a second time through this device context removes it again, which is
    // how the callers erase.
    CREraseDC dc(FALSE);
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    const POINT c = pView->ptToDevice(p);
    dc.Ellipse(c.x - nSize, c.y - nSize, c.x + nSize, c.y + nSize);
    dc.MoveTo(c.x - nSize, c.y);
    dc.LineTo(c.x + nSize, c.y);
    dc.MoveTo(c.x, c.y - nSize);
    dc.LineTo(c.x, c.y + nSize);
    // The pen is destroyed before dc because it was declared after it, so it has to be selected
    // out first.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

// What completed the view's current step: its execute decorator, if any,
// and the selection step inside.
CRInpExecDecorator* pExecStep(CKapView* pView)
{
    return pView != nullptr ? dynamic_cast<CRInpExecDecorator*>(pView->pInput) : nullptr;
}
} // namespace kvcmdmline

using kvcmdmline::vSetUndoAvailable;

// Drawing and erasing are the same call, so position, colour and size must match between the two.
// The size of 10 is a radius in device units and doesn't change with the zoom.
void vDrawMeasureMarker(const CGPoint& p) { kvcmdmline::vDrawMarker(p, RGB(255, 255, 0), 10); }

void CRCmdMLine::vDrawParallelMarker(const CGPoint& p) { kvcmdmline::vDrawMarker(p, RGB(100, 100, 0), 15); }

int nReadDimLineType(CRMLine* pLine)
{
    if (pLine == nullptr)
        return 1;
    int nType = (int)GetPrivateProfileInt("Settings", "DimLineType", 1, CKapApp::strGetIniPath(TRUE));
    // A stored type that doesn't suit the number of points falls back to MLINE_CHAIN: angular with
    // four points becomes a chain, angular with three stays, and a level type with two or more
    // points becomes a chain too. The stored setting itself is not changed.
    const INT_PTR n = pLine->m_MPointAr.GetSize();
    if ((nType == MLINE_ANGULAR && n != 3) || (nType == MLINE_LEVEL && n > 1))
        nType = MLINE_CHAIN;
    pLine->m_nType = (short)nType;
    return nType;
}

// Keeps the type of a confirmed line for nReadDimLineType, which reads the same entry for the next
// one.
void vWriteDimLineType(const CRMLine* pLine)
{
    if (pLine == nullptr)
        return;
    CString str;
    str.Format("%d", (int)pLine->m_nType);
    WritePrivateProfileString("Settings", "DimLineType", str, CKapApp::strGetIniPath(TRUE));
}

CRCmdMLine::CRCmdMLine(UINT nId)
{
    using namespace kvcmdmline;
    nCmdID = nId;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    // The new line must be seen among the others.
    CKapMDIChildFrame* pChild = pActiveChild();
    if (pChild != nullptr && !pChild->bShowFlag(nShowDimensionsFlag))
    {
        pChild->vSetShowFlag(nShowDimensionsFlag, 1);
        CKapView* pActive = pGetActiveKapView();
        CKapDoc* pDoc = pGetActiveDoc();
        if (pActive != nullptr && pDoc != nullptr)
        {
            // Switching the flag on doesn't paint here, so the existing dimension lines are drawn
            // directly.
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
            pDoc->vDrawDimensionLines(&dc, &context, 0, 0);
        }
    }
    pShowProps = &s_bShowProps;
    m_nLevel = 1;
    // vDo starts from step 0, which creates m_pLine and asks for the first measure point.
    nStep = 0;
    vDo();
}

CRCmdMLine::~CRCmdMLine()
{
    // Deletes a line that was never placed; vFinish sets the pointer to null once the document has
    // it.
    delete m_pLine;
}

// A line measured inside a sheet viewport shows the lengths of the model it
// looks at, so it takes the viewport's scale as its ratio.
static void vTakeViewPortScale(CRMLine* pLine, CRObject* pViewPort)
{
    const auto* pPort = dynamic_cast<const CRViewPort*>(pViewPort);
    if (pPort == nullptr || pPort->dGetScale() == 0.0)
        return;
    // A viewport scale of 0.5 gives d = 20000 and the ratio 10000 to 20000, which is 1 to 2. A
    // very small scale would push d past the range of int, so n is capped at INT_MAX.
    const double d = 10000.0 / pPort->dGetScale();
    const int n = d < double(INT_MAX) ? int(d) : INT_MAX;
    pLine->m_Scaling = d > 1.0 ? CRScaleRatio(10000, n) : CRScaleRatio(n, 10000);
}

// Step 0 prepares a new line, 1 and 2 take the press and release of a pick, 3 sets the line up, 4
// to 6 collect two parallel points where the line needs them, 7 hangs it at the cursor and 8 puts
// it down. Some steps run the next one directly, others post ID_INPUT_COMPLETE.
void CRCmdMLine::vDo()
{
    using namespace kvcmdmline;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        m_pViewPort = nullptr;
        // The decorator wraps the selection step so that one input can end in two ways: by a
        // click, which picks points, or by Execute, which closes the picking.
        CKapView::vSetInput(pActive, new CRInpExecDecorator(new CRInpSel(nPromptDimPoint)), true);
        delete m_pLine;
        m_pLine = new CRMLine;
        nStep = 1;
        break;
    case 1:
    case 2:
    {
        CRInpExecDecorator* pExec = pExecStep(pActive);
        auto* pSel = pActive->pInput != nullptr ? dynamic_cast<CRInpSel*>(pActive->pInput->pGetInput()) : nullptr;
        if (pExec != nullptr && !pExec->bNotExecuted())
        {
            // Reset at once, or the next click would be taken for another Execute.
            pExec->bExecuted = 0;
            if (nStep == 2)
                m_window.vErase();
            nStep = 1;
            // Without measure points Execute changes nothing and the picking goes on.
            if (m_aMeasurePnts.GetSize() > 0)
            {
                nStep = 3;
                vPostToMain(ID_INPUT_COMPLETE);
            }
            break;
        }
        if (pSel == nullptr)
            break;
        // The first call anchors the window at the press, the second decides by the distance to
        // the release. From (0, 0) to (6, 6) is about 8.5 and picks a point; to (8, 8) is about
        // 11.3 and picks a window. These are world units, not pixels.
        const CGPoint P = pSel->ptCur;
        if (nStep == 1)
        {
            m_window.vStart(pActive, P);
            nStep = 2;
            break;
        }
        m_window.vErase();
        if (P.dDist(m_window.m_ptStart) < dSinglePickReach)
            vPickPoint(P);
        else
            vPickWindow(m_window.m_ptStart, P);
        // While points are collected the document is told that no undo step is ready; vFinish,
        // vAbandonLine and vTerminate switch it back.
        vSetUndoAvailable(m_pLine->m_MPointAr.GetSize() > 0 ? FALSE : TRUE);
        nStep = 1;
        break;
    }
    case 3:
    {
        // Gives the line the remembered type, which the calls below may still correct.
        nReadDimLineType(m_pLine);
        // A single point can only be a level mark: any other type would
        // drop it at the update below and leave an empty line.
        m_pLine->vMakeLevelIfSingle();
        m_pLine->vAnalyseDirection();
        m_pLine->vUpdate();
        m_pLine->vCheckCollinear();
        if (m_pViewPort != nullptr)
        {
            m_pLine->m_bInViewport = 1;
            vTakeViewPortScale(m_pLine, m_pViewPort);
        }
        if (pShowProps != nullptr && *pShowProps)
        {
            if (!bEditMLineProperties(m_pLine))
            {
                // The markers are erased from the stored points, so this has to come before the
                // list is emptied. Then the whole command starts over with a fresh line.
                vEraseMarkers();
                m_aMeasurePnts.RemoveAll();
                delete m_pLine;
                m_pLine = nullptr;
                nStep = 0;
                vDo();
                return;
            }
            vWriteDimLineType(m_pLine);
        }
        // Lines that need a direction from elsewhere go through steps 4 to 6; the others go
        // straight to placing.
        nStep = m_pLine->bNeedsParallelPnts() ? 4 : 7;
        vPostToMain(ID_INPUT_COMPLETE);
        break;
    }
    case 4:
        CKapView::vSetInput(pActive, new CRInpPoint(nPromptFirstParallel, nOnRelease), true);
        nStep = 5;
        break;
    case 5:
    case 6:
    {
        CGPoint P = pActive->pInput != nullptr ? *pActive->pInput->pGetPoint() : CGPoint();
        short nHit = 0;
        // A click that hits no snap point is ignored: nStep and the prompt stay, and the next
        // click is tried again.
        if (!pActive->pointBuffer.nSnapWithKind(P, nHit))
            return;
        m_aParallelPnts.Add(P);
        vDrawParallelMarker(P);
        if (nStep == 5)
        {
            // The line gets the snap hit nHit, while the point itself is kept only for its marker.
            m_pLine->vSetAlignPnt1(nHit);
            CKapView::vSetInput(pActive, new CRInpPoint(nPromptSecondParallel, nOnRelease), true);
            nStep = 6;
            break;
        }
        m_pLine->vSetAlignPnt2(nHit);
        nStep = 7;
        vDo();
        break;
    }
    case 7:
    {
        // Gives the line a starting position, so it can be drawn before the mouse has moved.
        CGPoint P = m_pLine->m_PntAlignAbs;
        bCursorInView(P);
        m_pLine->vSetCentrePnt(P);
        m_ptPosition = P;
        // From here to the end of step 8 the dragged line is on screen exactly once. Whatever
        // leaves the step has to call vDrawLineXor once more, with the line still in the same
        // place, or a copy stays behind.
        vDrawLineXor();
        CKapView::vSetInput(pActive, new CRInpPoint(nPromptPosition, nOnRelease), true);
        nStep = 8;
        break;
    }
    case 8:
        // Takes the dragged image off before vFinish moves and draws the line for good. The
        // position used is m_ptPosition from the last mouse move, already snapped, and not the raw
        // click.
        vDrawLineXor();
        vFinish();
        nStep = 0;
        vDo();
        break;
    default:
        break;
    }
}

void CRCmdMLine::vPickPoint(const CGPoint& p)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || m_pLine == nullptr)
        return;
    // nSnapWithKind moves this copy onto the snap point and reports the hit in nHit, which the
    // line then uses to find its measure point.
    CGPoint ptSnapped = p;
    short nHit = 0;
    if (!pActive->pointBuffer.nSnapWithKind(ptSnapped, nHit))
        return;
    if (!m_pLine->bTogglePnt(nHit))
        return;
    vDrawMeasureMarker(ptSnapped);
    m_aMeasurePnts.Add(ptSnapped);
    int nSide = 0;
    // A click on a truss also sets the level for later windows, so that they look for points on
    // the side the user last measured.
    if (m_pLine->bLastOnTrussLevel(nSide))
        m_nLevel = nSide;
}

void CRCmdMLine::vPickWindow(const CGPoint& ptCorner1, const CGPoint& ptCorner2)
{
    if (m_pLine == nullptr)
        return;
    CObArray aPoints;
    kvcmdmline::vGetTrussMPointsInWindow(ptCorner1, ptCorner2, m_nLevel, aPoints);
    vRemoveDuplicateMPoints(aPoints);
    // The positions are copied out before vAddPnts receives the points; after that call this
    // method no longer touches them.
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
    {
        CGPoint p;
        static_cast<CRMPoint*>(aPoints[i])->vGetPnt(p);
        vDrawMeasureMarker(p);
        m_aMeasurePnts.Add(p);
    }
    m_pLine->vAddPnts(aPoints);
}

void CRCmdMLine::vSnapPosition(CGPoint& p)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive != nullptr && m_pLine != nullptr)
        p = m_pLine->ptSnapPosition(p, pActive->pointBuffer);
}

void CRCmdMLine::vDrawLineXor()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || m_pLine == nullptr)
        return;
    // The line is placed on the sheet itself while it is dragged.
    const BYTE bInViewport = m_pLine->m_bInViewport;
    m_pLine->m_bInViewport = 0;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    // The line being dragged must not add snap points of its own, or it could snap to itself.
    context.bSetCollectSnap(false);
    m_pLine->vDraw(&dc, &context, kvcmdmline::nEraseMode, 0);
    m_pLine->m_bInViewport = bInViewport;
}

void CRCmdMLine::vEraseMarkers()
{
    // Drawn a second time, the inverted markers vanish. The lists must still hold the points they
    // were drawn with, so callers empty them afterwards.
    for (INT_PTR i = 0; i < m_aParallelPnts.GetSize(); ++i)
        vDrawParallelMarker(m_aParallelPnts[i]);
    for (INT_PTR i = 0; i < m_aMeasurePnts.GetSize(); ++i)
        vDrawMeasureMarker(m_aMeasurePnts[i]);
}

void CRCmdMLine::vFinish()
{
    using namespace kvcmdmline;
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_pLine == nullptr || pDoc == nullptr)
        return;
    // Fixes the line at the last dragged position before it is drawn and stored.
    m_pLine->vSetPnts(m_ptPosition);
    if (pActive != nullptr)
        m_pLine->vSetViewMaskForLevel(pActive->showMode.nGetFlag(nViewMaskFlag));
    vEraseMarkers();
    m_aParallelPnts.RemoveAll();
    m_aMeasurePnts.RemoveAll();
    m_pLine->vSetLayer(nGetActiveFrameLayer());
    if (pActive != nullptr)
    {
        CKapDC dc(FALSE);
        CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
        m_pLine->vDraw(&dc, &context, 0, 0);
    }
    // Stored before the line joins the document, so that undoing takes the line away again.
    pDoc->vStoreUndoStep(nCmdID, nUndoArgument);
    vSetUndoAvailable(TRUE);
    // The document's list takes the line over; without a view it is deleted instead. Either way
    // m_pLine becomes null below, so the destructor can't delete it a second time.
    if (pActive != nullptr)
        pDoc->pGetMLineAr()->Add(m_pLine);
    else
        delete m_pLine;
    m_pLine = nullptr;
    pDoc->vSetModified(true);
    // The document's view update measures the drawing again, so the zoom
    // commands take in the line just placed.
    if (pActive != nullptr)
        pDoc->vUpdateView(pActive);
}

// Reads nStep to know whether the dragged line is on screen, so the caller resets nStep only after
// this call.
void CRCmdMLine::vAbandonLine()
{
    vEraseMarkers();
    m_aParallelPnts.RemoveAll();
    m_aMeasurePnts.RemoveAll();
    if (nStep == 8)
        vDrawLineXor();
    m_window.vErase();
    delete m_pLine;
    m_pLine = nullptr;
    vSetUndoAvailable(TRUE);
}

void CRCmdMLine::vOnExecute()
{
    // Execute while dragging puts the line down where it hangs, just as a click does, but the next
    // round is started by a posted message.
    if (nStep == 8)
    {
        vDrawLineXor();
        vFinish();
        nStep = 0;
        vPostToMain(ID_INPUT_COMPLETE);
        return;
    }
    // Before that, Execute closes the picking and goes on to the setup, provided there is at least
    // one measure point.
    if (m_aMeasurePnts.GetSize() > 0)
    {
        m_window.vErase();
        nStep = 3;
        vPostToMain(ID_INPUT_COMPLETE);
    }
}

void CRCmdMLine::vOnEscape()
{
    // With no point on the line Escape ends the command. Otherwise the unfinished line is dropped
    // and the picking starts again, so leaving completely may take a second Escape.
    if (nStep == 1 && (m_pLine == nullptr || m_pLine->m_MPointAr.GetSize() == 0))
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->PostMessage(WM_COMMAND, ID_COMMAND_END);
        return;
    }
    vAbandonLine();
    nStep = 0;
    vDo();
}

void CRCmdMLine::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || CWnd::GetFocus() != pActive)
        return;
    CRCommand::vOnMouseMove(nKeyFlags, pt);
    m_window.vMoveTo(pt);
    if (nStep == 8 && m_pLine != nullptr)
    {
        // The order matters: the old image is erased while the line still has its old position,
        // then the line moves and is drawn again. Moving it first would leave the old image on
        // screen.
        vDrawLineXor();
        // The view maps logical units to the world, as the base did above.
        CKapDC dc(FALSE);
        CPoint ptLogical = pt;
        dc.DPtoLP(&ptLogical);
        CGPoint P = pActive->ptToWorld(ptLogical);
        vSnapPosition(P);
        m_ptPosition = P;
        m_pLine->vSetCentrePnt(P);
        vDrawLineXor();
    }
}

void CRCmdMLine::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCommand::vDraw(pDC, pContext);
    // After a repaint the inverted drawings are gone, so each is drawn once to bring it back and
    // keep the next erasing right.
    for (INT_PTR i = 0; i < m_aMeasurePnts.GetSize(); ++i)
        vDrawMeasureMarker(m_aMeasurePnts[i]);
    for (INT_PTR i = 0; i < m_aParallelPnts.GetSize(); ++i)
        vDrawParallelMarker(m_aParallelPnts[i]);
    if (nStep == 8)
        vDrawLineXor();
}

void CRCmdMLine::vTerminate()
{
    vSetUndoAvailable(TRUE);
    // Everything inverted is erased while its points and the line still exist; the lists and the
    // line go afterwards.
    vEraseMarkers();
    m_aParallelPnts.RemoveAll();
    m_aMeasurePnts.RemoveAll();
    if (nStep == 8 && pGetActiveKapView() != nullptr)
        vDrawLineXor();
    m_window.vErase();
    delete m_pLine;
    m_pLine = nullptr;
}

bool CRCmdMLine::bInUse(UINT nID)
{
    using namespace kvcmdmline;
    switch (nID)
    {
    case nShowPropsId: return nStep != 5 && nStep != 6;
    case nStepBackId: return false;
    case nExecuteId:
        // The parallel points can't be skipped, so Execute is off while they are asked for.
        // Otherwise it needs at least one point on the line.
        if (nStep == 5 || nStep == 6)
            return false;
        return m_pLine == nullptr || m_pLine->m_MPointAr.GetSize() > 0;
    default: return true;
    }
}

bool CRCmdMLine::bOfferObjectMenu(CRObject*) { return m_aMeasurePnts.GetSize() == 0; }

// Undo is held back while measure points are picked, since they may refer to objects an undo would
// change.
bool CRCmdMLine::bAllowUndo() { return m_aMeasurePnts.GetSize() == 0; }

// ---- editing an existing dimension line

IMPLEMENT_DYNAMIC(CRCmdEditMeas, CRCommand)

namespace kvcmdeditmeas
{
constexpr UINT nObjectMenu = 288;
constexpr short nDimLineDrawType = 5;
// Two measure points this close in the plan are the same point.
constexpr double dSamePlace = 0.5;

CGPoint ptOf(CObject* pPoint)
{
    CGPoint p;
    static_cast<CRMPoint*>(pPoint)->vGetPnt(p);
    return p;
}

void vSetDrawnType(short nType)
{
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMain->m_nDrawingType = nType;
}
} // namespace kvcmdeditmeas

// Takes over the selection array and deletes it, but not the objects in it. m_pPoints is the
// working list of the line's points; m_pNewPoints names those of them this command created and
// must delete unless vApply hands them to the line.
CRCmdEditMeas::CRCmdEditMeas(UINT nId, CObArray* pSelection)
    : m_pPoints(new CObArray), m_pNewPoints(new CObArray)
{
    nCmdID = nId;
    if (pSelection != nullptr && pSelection->GetSize() > 0)
        m_pLine = dynamic_cast<CRMLine*>(pSelection->GetAt(0));
    delete pSelection;
    if (m_pLine != nullptr)
        m_pLine->vGetPnts(*m_pPoints);
    vDrawMarkers();
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, kvcmdeditmeas::nObjectMenu));
    kvcmdeditmeas::vSetDrawnType(kvcmdeditmeas::nDimLineDrawType);
    m_nLevel = 1;
    nStep = 0;
    vDo();
}

CRCmdEditMeas::~CRCmdEditMeas()
{
    // Deletes created points that were never handed over. The points in m_pPoints otherwise belong
    // to the line, so only that array itself is deleted.
    for (INT_PTR i = 0; i < m_pNewPoints->GetSize(); ++i)
        delete m_pNewPoints->GetAt(i);
    delete m_pNewPoints;
    delete m_pPoints;
}

void CRCmdEditMeas::vDrawMarkers()
{
    for (INT_PTR i = 0; i < m_pPoints->GetSize(); ++i)
        vDrawMeasureMarker(kvcmdeditmeas::ptOf(m_pPoints->GetAt(i)));
}

// Works like the picking in CRCmdMLine, with step 0 asking, 1 waiting for the press and 2 for the
// release. Execute applies the edited points and ends the command, since there is one line to
// edit.
void CRCmdEditMeas::vDo()
{
    using namespace kvcmdmline;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || m_pLine == nullptr)
        return;
    if (nStep == 0)
    {
        CKapView::vSetInput(pActive, new CRInpExecDecorator(new CRInpSel(nPromptDimPoint)), true);
        nStep = 1;
        return;
    }
    CRInpExecDecorator* pExec = pExecStep(pActive);
    if (pExec != nullptr && !pExec->bNotExecuted())
    {
        pExec->bExecuted = 0;
        m_window.vErase();
        nStep = 1;
        // With every point taken off, Execute does nothing and the picking stays open.
        if (m_pPoints->GetSize() == 0)
            return;
        vApply();
        vPostToMain(ID_COMMAND_END);
        return;
    }
    auto* pSel = pActive->pInput != nullptr ? dynamic_cast<CRInpSel*>(pActive->pInput->pGetInput()) : nullptr;
    if (pSel == nullptr)
        return;
    const CGPoint P = pSel->ptCur;
    if (nStep == 1)
    {
        m_window.vStart(pActive, P);
        nStep = 2;
        return;
    }
    m_window.vErase();
    if (P.dDist(m_window.m_ptStart) < dSinglePickReach)
        vTogglePoint(P);
    else
        vToggleWindow(m_window.m_ptStart, P);
    nStep = 1;
}

void CRCmdEditMeas::vTogglePoint(const CGPoint& p)
{
    using namespace kvcmdeditmeas;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    CGPoint ptSnapped = p;
    short nHit = 0;
    if (!pActive->pointBuffer.nSnapWithKind(ptSnapped, nHit))
        return;
    for (INT_PTR i = 0; i < m_pPoints->GetSize(); ++i)
    {
        CObject* pPoint = m_pPoints->GetAt(i);
        const CGPoint q = ptOf(pPoint);
        // The comparison is made per axis: offsets of 0.4 in x and 0.4 in y count as the same
        // place, 0.5 in either does not.
        if (std::fabs(q.x - ptSnapped.x) >= dSamePlace || std::fabs(q.y - ptSnapped.y) >= dSamePlace)
            continue;
        vDrawMeasureMarker(q);
        m_pPoints->RemoveAt(i);
        // A point made by this command has no other owner and is deleted. One that came with the
        // line is only unlisted, because the line still holds it and Escape must leave the line as
        // it was.
        const int nNew = iFindInArray(*m_pNewPoints, pPoint);
        if (nNew >= 0)
        {
            m_pNewPoints->RemoveAt(nNew);
            delete pPoint;
        }
        return;
    }
    CRMPoint* pNew = m_pLine->pNewMPoint(nHit);
    if (pNew == nullptr)
        return;
    // Drawn at the new point's own position, the one the erasing later reads back.
    vDrawMeasureMarker(ptOf(pNew));
    // Entered in both lists: in one as part of the edited line, in the other as a point still to
    // be cleaned up.
    m_pPoints->Add(pNew);
    m_pNewPoints->Add(pNew);
    int nSide = 0;
    if (pNew->bGetTrussSide(nSide))
        m_nLevel = nSide;
}

void CRCmdEditMeas::vToggleWindow(const CGPoint& ptCorner1, const CGPoint& ptCorner2)
{
    using namespace kvcmdeditmeas;
    CObArray aFound;
    kvcmdmline::vGetTrussMPointsInWindow(ptCorner1, ptCorner2, m_nLevel, aFound);
    // An end two trusses share is found once per truss: toggled twice it
    // would go on the line and off again, as if the window missed it.
    vRemoveDuplicateMPoints(aFound);
    for (INT_PTR k = aFound.GetSize() - 1; k >= 0; --k)
    {
        CObject* pFound = aFound[k];
        const CGPoint p = ptOf(pFound);
        INT_PTR nListed = -1;
        for (INT_PTR i = 0; i < m_pPoints->GetSize() && nListed < 0; ++i)
            if (ptOf(m_pPoints->GetAt(i)).dDist(p) < dSamePlace)
                nListed = i;
        // One call serves both cases: it shows the marker of a point being added and erases that
        // of a point being taken off.
        vDrawMeasureMarker(p);
        if (nListed < 0)
        {
            // The lists take over the found point here. In the other case it is deleted below, as
            // it served only to find the listed one.
            m_pPoints->Add(pFound);
            m_pNewPoints->Add(pFound);
            continue;
        }
        // A point already on the line is taken off it again.
        CObject* pListed = m_pPoints->GetAt(nListed);
        m_pPoints->RemoveAt(nListed);
        delete pFound;
        if (const int nNew = iFindInArray(*m_pNewPoints, pListed); nNew >= 0)
        {
            m_pNewPoints->RemoveAt(nNew);
            delete pListed;
        }
    }
}

void CRCmdEditMeas::vApply()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pLine == nullptr)
        return;
    // Stored before the line changes, so that undo brings back its former points.
    pDoc->vStoreUndoStep(nCmdID, kvcmdmline::nUndoArgument);
    vSetUndoAvailable(TRUE);
    m_pLine->vSetMPoints(*m_pPoints);
    if (m_pPoints->GetSize() > 1)
    {
        // Setting the line to its own centre point again keeps it in place while it adapts to the
        // new points.
        CGPoint p;
        m_pLine->GetCentrePnt(p);
        m_pLine->vSetPnts(p);
    }
    else
    {
        // With fewer than two points left the line is taken out of the document and deleted.
        m_pLine->vRemove(pDoc);
        delete m_pLine;
    }
    // The line may be gone, and the points have been handed on. Clearing the pointer and both
    // lists keeps vTerminate and the destructor from touching either again.
    m_pLine = nullptr;
    m_pPoints->RemoveAll();
    m_pNewPoints->RemoveAll();
    pDoc->vSetModified(true);
    if (CKapView* pView = pGetActiveKapView())
        pView->Invalidate();
    pDoc->UpdateAllViews(nullptr);
}

void CRCmdEditMeas::vOnExecute()
{
    if (m_pPoints->GetSize() == 0 || m_pLine == nullptr)
        return;
    m_window.vErase();
    vApply();
    vPostToMain(ID_COMMAND_END);
}

void CRCmdEditMeas::vOnEscape()
{
    // Erases the markers. The line was never changed, so drawing it normally restores its look,
    // and vTerminate discards the points created meanwhile.
    vDrawMarkers();
    m_window.vErase();
    if (m_pLine != nullptr)
        if (CKapView* pActive = pGetActiveKapView())
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
            m_pLine->vDraw(&dc, &context, 0, 0);
        }
    vPostToMain(ID_COMMAND_END);
}

void CRCmdEditMeas::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    CRCommand::vOnMouseMove(nKeyFlags, pt);
    m_window.vMoveTo(pt);
}

void CRCmdEditMeas::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCommand::vDraw(pDC, pContext);
    vDrawMarkers();
    if (m_pLine != nullptr && pDC != nullptr && pContext != nullptr)
        m_pLine->vDraw(pDC, pContext, 0, 0);
}

void CRCmdEditMeas::vTerminate()
{
    vSetUndoAvailable(TRUE);
    m_window.vErase();
    for (INT_PTR i = 0; i < m_pNewPoints->GetSize(); ++i)
    {
        CObject* pNew = m_pNewPoints->GetAt(i);
        // Points that were not applied are taken out of the working list before they are deleted,
        // so m_pPoints keeps no dangling pointers. After vApply there is nothing left to do here.
        const int nListed = iFindInArray(*m_pPoints, pNew);
        if (nListed >= 0)
            m_pPoints->RemoveAt(nListed);
        delete pNew;
    }
    m_pNewPoints->RemoveAll();
    kvcmdeditmeas::vSetDrawnType(0);
}

bool CRCmdEditMeas::bInUse(UINT nID)
{
    return nID != kvcmdmline::nShowPropsId && nID != kvcmdmline::nStepBackId;
}

CRPickWindow::~CRPickWindow() { delete m_pTracer; }

void CRPickWindow::vStart(CKapView* pView, const CGPoint& ptStart)
{
    // Removes a window still on screen, so there is never more than one tracer. The tracer works
    // in device units, while m_ptStart keeps the world position.
    vErase();
    m_ptStart = ptStart;
    m_pTracer = new CGRectTracer(CPoint(pView->ptToDevice(ptStart)));
    CREraseDC dc(FALSE);
    m_pTracer->vDraw(&dc);
}

void CRPickWindow::vMoveTo(CPoint pt)
{
    // Does nothing without an open window, so the commands can call it on every mouse move.
    if (m_pTracer == nullptr)
        return;
    CREraseDC dc(FALSE);
    m_pTracer->vMoveTo(&dc, pt);
}

// The second drawing removes the frame from the screen. m_ptStart survives, and the commands rely
// on that when they compare the release with the press after erasing. Calling it without a window
// is harmless.
void CRPickWindow::vErase()
{
    if (m_pTracer == nullptr)
        return;
    CREraseDC dc(FALSE);
    m_pTracer->vDraw(&dc);
    delete m_pTracer;
    m_pTracer = nullptr;
}

/*
 * Supplies the default behaviour of the plan view's interactive commands: tracking the mouse,
 * drawing a rubber band and snap marker, handling Escape and taking points. A mouse move erases
 * the old band and marker, finds the new point by snapping and straightening, stores it in ptCur
 * and draws again. Because a second XOR drawing removes the first, bRubberVisible and bMarkerShown
 * must match what is on the screen, and the points must stay unchanged between drawing and
 * erasing. Derived commands put their steps in vDo and move through them with nStep. Ending is
 * requested by a posted message.
 */
#include "commands/RCommand.h"

#include <cstdlib>

#include "app/KapApp.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Profile.h"
#include "runtime/WindowHelpers.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCommand, CObject)

void vSetStatusPaneText(int nPane, const CString& strText)
{
    // Both casts give null for a missing window or another class, so without a frame or status bar
    // the text is simply dropped.
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    CStatusBar* pBar = pFrame != nullptr ? DYNAMIC_DOWNCAST(CStatusBar, pFrame->GetMessageBar()) : nullptr;
    if (pBar != nullptr)
        pBar->SetPaneText(nPane, strText);
}

namespace commandbase
{
void vPost(UINT nID)
{
    // Posting returns before the message is handled, so a command can ask for its own end while
    // one of its methods is still running.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, nID, 0);
}
} // namespace commandbase

void CRCommand::vOnEscape()
{
    // The band must go first: vDo may start a new one from another anchor, and the old line could
    // then no longer be erased.
    vStopRubberBand();
    if (nStep == 1)
    {
        commandbase::vPost(ID_COMMAND_END);
        return;
    }
    nStep = 0;
    vDo();
}

// These hooks do nothing by default, so a command overrides just the ones it reacts to.
void CRCommand::vOnExecute() {}
void CRCommand::vOnStepBack() {}
void CRCommand::vOnTab() {}
void CRCommand::vOnBackspace() {}
void CRCommand::vOnCalculator() {}

void CRCommand::vDraw(CDC*, CRDrawContext*)
{
    vDrawRubberBand();
    if (bMarkerShown)
        vDrawMarker(ptMarker);
}

void CRCommand::vDrawRubberBand()
{
    // The line is built from the current ptAnchor and ptCur, so erasing works only if both still
    // hold the values used for drawing.
    const CGPoint aBand[2] = {ptAnchor, ptCur};
    if (bRubberBand && bRubberVisible)
        vDrawXorLines(aBand, 2, false);
}

void CRCommand::vDrawXorLines(const CGPoint* aPoints, int nCount, bool bClosed)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || nCount < 2)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    // The band follows the cursor; snapping onto it would catch the cursor itself.
    context.bSetCollectSnap(false);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    context.pSelectPen(&pen);
    for (int i = 0; i + 1 < nCount; ++i)
        context.vLine(aPoints[i], aPoints[i + 1]);
    // With two points the closing line would retrace the first one and, in XOR, wipe it out; hence
    // at least three points are needed.
    if (bClosed && nCount > 2)
        context.vLine(aPoints[nCount - 1], aPoints[0]);
    // The pen is declared after the context and so destroyed before it; it has to be deselected
    // while it still exists.
    context.pSelectPen(nullptr);
}

void CRCommand::vDo() {}

void CRCommand::vOnMouseMove(UINT, CPoint pt)
{
    CKapView* pActive = pGetActiveKapView();
    // Moves are ignored unless the plan view has the focus.
    if (pActive == nullptr || CWnd::GetFocus() != pActive)
        return;
    CKapDC dc(FALSE);
    CPoint ptLogical = pt;
    dc.DPtoLP(&ptLogical);
    const CGPoint ptRaw = pActive->ptToWorld(ptLogical);
    vShowObjectTip(ptRaw);

    // ptCur still holds the previous position here, so this drawing removes the old band.
    if (bRubberBand && bRubberVisible)
        vDrawRubberBand();
    if (bMarkerOn)
        vEraseMarker();

    CRect rcClient;
    pActive->GetClientRect(&rcClient);
    if (!rcClient.PtInRect(pt))
    {
        // The band was erased above; clearing the flag keeps the next move from "erasing" a line
        // that is no longer there, which would draw it instead.
        bRubberVisible = 0;
        ReleaseCapture();
        return;
    }
    // Capture keeps the moves coming when the cursor leaves the view, so the branch above can
    // notice it and hide the band.
    if (bRubberBand)
        pActive->SetCapture();
    else if (!bMarkerOn)
    {
        vShowPos(ptRaw, false);
        return;
    }

    CGPoint ptNew = ptRaw;
    bool bSnapped = false;
    if (bSnapAids || bMarkerOn)
    {
        CGPoint ptSnap;
        // Snapping comes before straightening, so the straight line is taken towards the snapped
        // point and not the raw cursor. Snapping needs the marker on; straightening needs a band,
        // whose anchor is the reference.
        if (bMarkerOn && pActive->pointBuffer.nSnapPnt(ptRaw, ptSnap))
        {
            ptNew = ptSnap;
            bSnapped = true;
        }
        if (bRubberBand)
        {
            CGPoint ptOrtho;
            pActive->pointBuffer.vApplyOrtho(ptAnchor, ptNew, ptOrtho);
            ptNew = ptOrtho;
        }
    }
    // vSetCurPos is virtual and may store a different point, so everything after it uses ptCur
    // instead of ptNew.
    vSetCurPos(ptNew);
    if (bRubberBand)
    {
        bRubberVisible = 1;
        vDrawRubberBand();
    }
    vMoveMarker(ptCur);
    vShowPos(ptCur, bSnapped);
}

void CRCommand::vShowPos(const CGPoint& pt, bool bSnapped) { vSetStatusPaneText(3, csGetPosText(pt, bSnapped)); }

void CRCommand::vShowObjectTip(const CGPoint& pt)
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CKapView* pView = pGetActiveKapView();
    // Object tips are off while the frame is busy (its idle flag), and when
    // the info pane is hidden nobody would see them.
    if (pFrame == nullptr || pView == nullptr || pFrame->m_bIdle == 0 ||
        pFrame->m_wndStatusBar.GetSafeHwnd() == nullptr || !pFrame->m_wndStatusBar.bInfoVisible())
        return;
    // The kinds of drawing that stand for objects with information: lines,
    // walls, roof surfaces, trusses, braces, load lines, decking and their
    // marks.
    static const WORD kInfoKinds[] = {1, 2, 5, 10, 12, 9, 28, 21, 31, 39, 40};
    // The filter starts empty, so kinds left from an earlier query can't widen this one.
    CRPointBuffer& buffer = pView->pointBuffer;
    buffer.vClearTypes();
    for (WORD nKind : kInfoKinds)
        buffer.vAddType(nKind);
    CRObject* pObject = nullptr;
    WORD nType = 0;
    if (buffer.nFindObjectAt(pt, pObject, nType))
        pFrame->vShowObjectInfo(pObject, nType);
    else
        pFrame->vShowObjectInfo(nullptr, 0);
    // A filter serves one query and is cleared by whoever set it.
    buffer.vClearTypes();
}

void CRCommand::vOnMouseWheel(UINT, short, POINT) {}
void CRCommand::vOnZoomAll() {}
void CRCommand::vTerminate() {}
void CRCommand::vOnFrameClose() {}
bool CRCommand::bInUse(UINT) { return false; }

void CRCommand::vRestart()
{
    // At step 0 or 1 nothing happens; calling vOnEscape at step 1 would end the command instead of
    // restarting it.
    if (nStep > 1)
        vOnEscape();
}

void CRCommand::vOnCoordMode(int) {}
void CRCommand::vOnInputSelChange() {}
void CRCommand::vOnDocRestored() {}
void CRCommand::vAfterDocRestored() {}
void CRCommand::vSetCurPos(const CGPoint& pt) { ptCur = pt; }
void CRCommand::vEndCommand() { commandbase::vPost(ID_COMMAND_END); }
void CRCommand::vOnViewDeactivate() {}
bool CRCommand::bOfferObjectMenu(CRObject*) { return true; }
bool CRCommand::bAllowListSelect() { return true; }
bool CRCommand::bRefreshAfterUndo() { return false; }
void CRCommand::vRefreshAfterUndo() {}
bool CRCommand::bAllowUndo() { return true; }
bool CRCommand::bAllowObject(CRObject*) { return true; }
UINT CRCommand::nMapMessageId(UINT nID) { return nID; }
bool CRCommand::bSuppressOrtho() { return false; }

CString CRCommand::csGetPosText(const CGPoint& pt, bool bSnapped)
{
    // Coordinates are rounded to whole units and padded to seven characters: x = 1234.6 gives "
    // 1235". The height is added only for a snapped point.
    CString strText;
    if (bSnapped)
        strText.Format("%7.f,%7.f,%7.f", pt.x, pt.y, pt.z);
    else
        strText.Format("%7.f,%7.f", pt.x, pt.y);
    return strText;
}

void CRCommand::vStartRubberBand(const CGPoint& pt)
{
    // Removes a band already shown while its old anchor and end point are still known.
    if (bRubberBand && bRubberVisible)
        vDrawRubberBand();
    bRubberBand = 1;
    bRubberStarted = 1;
    ptAnchor = pt;
    CGPoint ptCursor;
    // The flag is set before the first drawing, so with the cursor outside the view nothing is
    // drawn and the next mouse move has nothing to erase.
    bRubberVisible = bCursorInView(ptCursor) ? 1 : 0;
    vSetCurPos(ptCursor);
    vDrawRubberBand();
}

void CRCommand::vStopRubberBand()
{
    // Erases the band; it has to run while bRubberBand is still set, as vDrawRubberBand draws
    // nothing afterwards.
    vDrawRubberBand();
    bRubberBand = 0;
    bRubberStarted = 0;
    ReleaseCapture();
}

void CRCommand::vInitMarker()
{
    // The running application's setting wins; the ini file is read only when the application
    // object is of another class, with "on" as the default.
    int nSnapCross = 1;
    if (auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp()))
        nSnapCross = pApp->m_nSnapCross;
    else
        nSnapCross = iGetProfileInt("InfoSettings", "SnapCross", 1, CKapApp::strGetIniPath(TRUE));
    if (nSnapCross != 0)
        bMarkerOn = 1;
}

void CRCommand::vDrawMarker(const CGPoint& pt)
{
    CKapView* pActive = pGetActiveKapView();
    if (!bMarkerOn || pActive == nullptr)
        return;
    CREraseDC dc(FALSE);
    // The arms are four device units whatever the zoom.
    CSize size(4, 4);
    dc.DPtoLP(&size);
    const POINT ptCentre = pActive->ptToDevice(pt);
    // Converting to logical units can give negative sizes when an axis is flipped, hence the
    // absolute values.
    const int dx = std::abs(size.cx);
    const int dy = std::abs(size.cy);
    dc.MoveTo(ptCentre.x + dx, ptCentre.y + dy);
    dc.LineTo(ptCentre.x - dx, ptCentre.y - dy);
    dc.MoveTo(ptCentre.x - dx, ptCentre.y + dy);
    dc.LineTo(ptCentre.x + dx, ptCentre.y - dy);
}

void CRCommand::vMoveMarker(const CGPoint& pt)
{
    if (!bMarkerOn)
        return;
    // Drawing again at the old point removes the marker, so this must come before ptMarker
    // changes.
    if (bMarkerShown)
        vDrawMarker(ptMarker);
    ptMarker = pt;
    vDrawMarker(ptMarker);
    bMarkerShown = 1;
}

void CRCommand::vEraseMarker()
{
    if (!bMarkerOn || !bMarkerShown)
        return;
    vDrawMarker(ptMarker);
    bMarkerShown = 0;
}

void CRCommand::vHideMarker()
{
    // Erasing needs bMarkerOn still set, since vDrawMarker returns at once without it.
    vEraseMarker();
    bMarkerOn = 0;
}

BOOL CRCommand::bGetShowProps() const { return pShowProps != nullptr ? *pShowProps : 0; }

void CRCommand::vSetShowProps(BOOL bShow)
{
    if (pShowProps != nullptr)
        *pShowProps = bShow;
}

bool bReadStepNumber(CRInpNum* pStep, double& dValue)
{
    if (pStep == nullptr)
        return false;
    CString strEntry = CRInput::csGetInputText();
    strEntry.Trim();
    // An empty entry and a lone "-" are both left to the step's bGetDefault, whose result decides
    // whether there is a number.
    if (strEntry.IsEmpty() || strEntry == "-")
        return pStep->bGetDefault(dValue);
    char* pEnd = nullptr;
    const double d = std::strtod(strEntry, &pEnd);
    // The whole entry must be a number: "12.5" is accepted, while "12x" stops at the x, shows the
    // message and leaves dValue untouched.
    if (pEnd == (LPCTSTR)strEntry || *pEnd != '\0')
    {
        vSetStatusPaneText(1, "Not supported.");
        return false;
    }
    dValue = d;
    return true;
}

void CRCommand::vAskPoint(UINT nPromptId, short nKind)
{
    if (CKapView* pActive = pGetActiveKapView())
        CKapView::vSetInput(pActive, new CRInpPnt(nPromptId, nKind), true);
}

CGPoint CRCommand::ptTakePoint()
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return CGPoint();
    const CGPoint pt = pActive->pInput != nullptr ? *pActive->pInput->pGetPoint() : pActive->lastPoint.m_pt;
    pActive->lastPoint.vSet(pt);
    return pt;
}

CGPoint CRCommand::ptTakeStraightPoint(const CGPoint& ptRef)
{
    CGPoint pt = ptTakePoint();
    if (CKapView* pActive = pGetActiveKapView())
    {
        // pt is passed both as the point to straighten and as the place for the result. The last
        // point, set to the raw point by ptTakePoint, is then replaced.
        pActive->pointBuffer.vApplyOrtho(ptRef, pt, pt);
        pActive->lastPoint.vSet(pt);
    }
    return pt;
}

void CRCommand::vSetTwoPointStep(short nTwoPointStep)
{
    constexpr UINT nFirstCornerPrompt = 62224;
    constexpr UINT nSecondCornerPrompt = 62231;
    // Any value but 1 counts as the second corner, both for the prompt and for switching Undo off;
    // a call with 1 switches it on again.
    vAskPoint(nTwoPointStep == 1 ? nFirstCornerPrompt : nSecondCornerPrompt, 7);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bUndoEnabled = nTwoPointStep == 1 ? 1 : 0;
    nStep = nTwoPointStep;
}

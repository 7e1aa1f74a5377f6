/*
 * Collects a coordinate pair or point for the running command. A constructor shows the prompt with
 * its reference pair; after that, typed characters, arrow keys or a click each lead to a result in
 * ptCur, followed by a posted ID_INPUT_COMPLETE. Typed and nudged entries share one path: the text
 * sits in the input bar's entry field and the virtual bEvaluate reads it from there against the
 * view's last point. A click skips the text and takes the snapped position instead.
 */
#include "views/RInputCoord.h"

#include <cstdlib>

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "core/RPointBuffer.h"
#include "loads/RUnit.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/RInputTyped.h"
#include "views/RLastPoint.h"

double dArrowStep = 1000.0;

namespace kvinputcoord
{
CRStatusBar* pStatusBar()
{
    // Gives null when the main window is no frame or its status bar is of another class, so
    // callers test the result before use.
    CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CRStatusBar*>(pMain->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr;
}

CString strPair(const CGPoint& pt)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && pDoc->pGetUnit() != nullptr)
        return pDoc->pGetUnit()->strFormatPair(0, 0, pt);
    // Without a document or its unit, a default-constructed unit does the formatting, so a prompt
    // can still be built.
    CRUnit unit;
    return unit.strFormatPair(0, 0, pt);
}

// The cross shows at once and stays over the view, whose class cursor it
// becomes.
void vCrossCursor(CKapView* pView)
{
    const HCURSOR hCross = LoadCursor(nullptr, IDC_CROSS);
    // The class cursor belongs to the window class, so the change also reaches other windows of
    // that class. SetCursor alone would last only until the next mouse move restored the class
    // cursor.
    if (pView->GetSafeHwnd() != nullptr)
        SetClassLongPtr(pView->GetSafeHwnd(), GCLP_HCURSOR, (LONG_PTR)hCross);
    SetCursor(hCross);
}
} // namespace kvinputcoord

CRInpPair::CRInpPair(UINT nPromptId, short nKindArg) : CRInput(true), nKind(nKindArg)
{
    // csPrompt has to be loaded before vShowPrompt runs, because vMakePrompt builds its text from
    // it.
    if (nPromptId != 0)
        csPrompt.LoadString(nPromptId);
    ptCur.x = 0.0;
    ptCur.y = 0.0;
    if (nPromptId != 0)
        vShowPrompt(nDocCoordMode());
}

CRInpPair::CRInpPair(short nKindArg) : CRInput(false), nKind(nKindArg) {}

int CRInpPair::nDocCoordMode()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? int(pDoc->nCoordMode) : int(kvtyped::MODE_ABSOLUTE);
}

CGPoint CRInpPair::ptViewLast()
{
    CKapView* pView = pGetActiveKapView();
    return pView != nullptr ? pView->lastPoint.m_pt : CGPoint();
}

void CRInpPair::vMakePrompt(int nMode, CString& strText)
{
    switch (nMode)
    {
    case kvtyped::MODE_ABSOLUTE:
        strText = csPrompt + " (" + kvinputcoord::strPair(ptViewLast()) + "): ";
        break;
    case kvtyped::MODE_RELATIVE:
    {
        // A pair copied from the status bar becomes the reference of the
        // relative entry.
        CGPoint ptRef;
        double dX = 0.0;
        double dY = 0.0;
        CRStatusBar* pBar = kvinputcoord::pStatusBar();
        // Building this prompt has side effects: a copied pair replaces ptCur and the view's last
        // point. The last point must move too, since bEvaluate hands ptViewLast() to the evaluator
        // as the reference.
        if (pBar != nullptr && pBar->bGetCopiedCoordinates(dX, dY))
        {
            ptCur = CGPoint(dX, dY, 0.0);
            if (CKapView* pView = pGetActiveKapView())
                pView->lastPoint.vSet(ptCur);
            ptRef = ptCur;
        }
        else if (bStartGiven)
            ptRef = ptCur;
        strText = csPrompt + " r(" + kvinputcoord::strPair(ptRef) + "): ";
        break;
    }
    case kvtyped::MODE_POLAR:
        strText = csPrompt + " p(" + "0,0" + "): ";
        break;
    // An unknown mode leaves strText as the caller passed it; from vShowPrompt that is an empty
    // string.
    default:
        break;
    }
}

void CRInpPair::vShowPrompt(int nMode)
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr || pGetActiveKapView() == nullptr || pGetActiveDoc() == nullptr)
        return;
    CString strText;
    vMakePrompt(nMode, strText);
    pBar->vSetText(strText);
}

void CRInpPair::vSetPrompt(const CString& strText, short nKindArg)
{
    // Prompt and kind are stored before the view is checked, so a later mode change can still show
    // them.
    csPrompt = strText;
    nKind = nKindArg;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || pGetActiveDoc() == nullptr)
        return;
    vShowPrompt(nDocCoordMode());
    kvinputcoord::vCrossCursor(pView);
}

void CRInpPair::vOnCoordMode(int nMode)
{
    vShowPrompt(nMode);
    // Emptying the entry keeps text begun under one mode from being evaluated under another.
    vSetInputText("");
}

bool CRInpPair::bAcceptsChar(UINT nChar)
{
    // The range test comes before the cast, which keeps only the low byte: code 0x131 would
    // otherwise pass as '1' (0x31).
    return nChar < 256 && kvtyped::bAcceptsPairChar(csGetInputText(), char(nChar));
}

bool CRInpPair::bEvaluate()
{
    return kvtyped::bEvaluatePair(csGetInputText(), nDocCoordMode(), ptViewLast(), ptCur);
}

void CRInpPair::vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags)
{
    // bAcceptsChar is virtual, so a point step applies its own character rule here. Enter has to
    // pass that rule as well before it can complete the step.
    if (!bAcceptsChar(nChar))
        return;
    if (nChar == VK_RETURN && bEvaluate())
    {
        kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
        return;
    }
    CRInput::vOnChar(nChar, nRepCnt, nKeyFlags);
}

bool CRInpPair::bOnKeyDown(UINT nChar, UINT nRepCnt, UINT nKeyFlags)
{
    (void)nRepCnt;
    (void)nKeyFlags;
    // The virtual key codes from VK_PRIOR to VK_DOWN are contiguous: Page Up, Page Down, End, Home
    // and the four arrows.
    if (nChar < VK_PRIOR || nChar > VK_DOWN)
        return false;
    const CString strEntry = csGetInputText();
    // A lone number is taken as the new step: 250 followed by an arrow sets dArrowStep to 250,
    // which stays for later nudges. With an empty field the key nudges only while Shift is held
    // (GetKeyState is negative then), and an entry with a comma is left alone.
    if (!strEntry.IsEmpty() && strEntry.Find(',') < 0)
        dArrowStep = std::atof(strEntry);
    else if (!strEntry.IsEmpty() || GetKeyState(VK_SHIFT) >= 0)
        return false;
    CString strNudge;
    kvtyped::bArrowText(nChar, dArrowStep, strNudge);
    // The nudge must be in the entry field before bEvaluate, which reads it from there. If it
    // can't be read, the text stays and the key still counts as handled.
    vSetInputText(strNudge);
    if (bEvaluate())
        kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
    return true;
}

CRInpPnt::CRInpPnt(UINT nPromptId, short nKindArg) : CRInpPair(nKindArg)
{
    // Without a prompt id the step stays bare: no start point, no prompt and no change of cursor.
    if (nPromptId == 0)
        return;
    ptCur = ptViewLast();
    CString strText;
    strText.LoadString(nPromptId);
    vSetPrompt(strText, nKindArg);
}

CRInpPnt::CRInpPnt(UINT nPromptId, short nKindArg, const CGPoint& ptStart) : CRInpPair(nKindArg)
{
    ptCur = ptStart;
    // Set before vSetPrompt, because the relative prompt shows ptStart as its reference only when
    // this flag is on.
    bStartGiven = 1;
    CString strText;
    if (nPromptId != 0)
        strText.LoadString(nPromptId);
    vSetPrompt(strText, nKindArg);
}

CRInpPnt::CRInpPnt(const CString& strPrompt, short nKindArg) : CRInpPair(nKindArg)
{
    ptCur = ptViewLast();
    vSetPrompt(strPrompt, nKindArg);
}

bool CRInpPnt::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    if (CRInput::bOnLButtonUp(nKeyFlags, pt))
        return true;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return false;
    // Stays 0 for a typed or nudged point, which tells the two kinds of completion apart.
    bClicked = 1;
    CGPoint ptSnapped;
    // When nothing is near enough to snap to, ptCur keeps the clicked position.
    if (pView->pointBuffer.nSnapPnt(ptCur, ptSnapped))
        ptCur = ptSnapped;
    kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
    return true;
}

bool CRInpPnt::bAcceptsChar(UINT nChar)
{
    return nChar < 256 && kvtyped::bAcceptsPointChar(csGetInputText(), char(nChar));
}

bool CRInpPnt::bEvaluate()
{
    return kvtyped::bEvaluatePoint(csGetInputText(), nDocCoordMode(), ptViewLast(), ptCur);
}

// dValue2 stays 0 and dValue3 stays -1 with this constructor.
CRInpPntOrHeight::CRInpPntOrHeight(UINT nPromptId, short nKindArg, double dValue1Arg)
    : CRInpPnt(nPromptId, nKindArg), dValue1(dValue1Arg)
{
}

CRInpPntOrHeight::CRInpPntOrHeight(UINT nPromptId, short nKindArg, double dValue1Arg, double dValue2Arg,
                                   double dValue3Arg)
    : CRInpPnt(nPromptId, nKindArg), dValue1(dValue1Arg), dValue2(dValue2Arg), dValue3(dValue3Arg)
{
}

/*
 * Implements the steps that wait for a click, a number, an angle, a line, a selection or a height.
 * A constructor usually writes the prompt to the input bar; a mouse or key handler then stores its
 * result in the step and posts a command id to the main window. ID_INPUT_COMPLETE announces a
 * finished input, while the steps that merely note a click post ID_COMMAND_EXECUTE. Many release
 * handlers first ask CRInput::bOnLButtonUp whether the release was meant for something else, and
 * post nothing if so.
 */
#include "views/RInputSteps.h"

#include <cmath>
#include <cstdlib>

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCommand.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "loads/RUnit.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/NumberText.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RLastPoint.h"
#include "view3d/R3DView.h"

namespace kvinputsteps
{
namespace
{
void vShowPrompt(const CString& strText)
{
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vSetText(strText);
}

CString strLoad(UINT nId)
{
    CString str;
    if (nId != 0)
        str.LoadString(nId);
    return str;
}

CString strLength(int nDecimals, double dValue)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr && pDoc->pGetUnit() != nullptr)
        return pDoc->pGetUnit()->strFormatLength(0, nDecimals, dValue);
    // Formats with a default-constructed unit when there is no document or it has no unit.
    CRUnit unit;
    return unit.strFormatLength(0, nDecimals, dValue);
}

// The click in world units snapped to the drawing, or as it is when
// nothing is near.
CGPoint ptSnapped(CKapView* pView, const CGPoint& pt)
{
    CGPoint ptSnap;
    return pView->pointBuffer.nSnapPnt(pt, ptSnap) ? ptSnap : pt;
}

bool bMenuBusy()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    return pFrame != nullptr && pFrame->m_bMenuBusy != 0;
}

// Backspace, Tab, Enter and Escape, which have to pass the filter for editing and finishing an
// entry.
bool bIsControlChar(char ch) { return ch == 8 || ch == 9 || ch == 13 || ch == 27; }
} // namespace

// Judges ch against the text already entered, without regard to the caret. "-2.5" can be typed
// from left to right, but a minus after "2" or a second point after "2.5" is refused.
bool bAcceptsHeightChar(const CString& strEntry, char ch)
{
    if (ch >= '0' && ch <= '9')
        return true;
    if (ch == '-')
        return strEntry.IsEmpty();
    if (ch == '.')
        return strEntry.Find('.') < 0;
    return bIsControlChar(ch);
}

double dLineAngle(const CGPoint& a, const CGPoint& b)
{
    double dAngle = kvdeg::dNorm360(std::atan2(b.y - a.y, b.x - a.x) * kvdeg::kDegPerRad);
    // Folds opposite directions together, so a line gives one angle whichever end comes first:
    // from (0,0) to (-1,-1) the direction is 225, which becomes 45. Only angles above 180 are
    // folded, so a horizontal line running left stays at 180.
    if (dAngle > 180.0)
        dAngle -= 180.0;
    return dAngle;
}
} // namespace kvinputsteps

// ---------------------------------------------------------------------------

CRInpPoint::CRInpPoint(UINT nPromptId, UINT nButtonsArg) : CRInput(true), nButtons(nButtonsArg)
{
    if (nPromptId != 0)
        kvinputsteps::vShowPrompt(kvinputsteps::strLoad(nPromptId));
}

void CRInpPoint::vComplete(UINT nKeyFlags, CPoint pt)
{
    // Whatever the base made of the click (closing a menu, the Alt
    // reference point), a confirming click completes.
    CRInput::bOnLButtonUp(nKeyFlags, pt);
    kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
    // Can follow the post, because the posted command is handled only after this handler has
    // returned.
    nFlags = nKeyFlags;
}

bool CRInpPoint::bOnLButtonDown(UINT nKeyFlags, CPoint pt)
{
    nFlags = nKeyFlags;
    // nButtons is a bit mask: 1 completes on the press, 2 on the release, and 3 would post for
    // both. The key flags are kept even when the event isn't used.
    if ((nButtons & 1) == 0)
        return false;
    vComplete(nKeyFlags, pt);
    return true;
}

bool CRInpPoint::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    nFlags = nKeyFlags;
    if ((nButtons & 2) == 0)
        return false;
    vComplete(nKeyFlags, pt);
    return true;
}

// The 2 selects completion on release only.
CRInpAcc::CRInpAcc(UINT nPromptId) : CRInpPoint(nPromptId, 2) {}

void CRInpAcc::vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags)
{
    (void)nRepCnt;
    (void)nKeyFlags;
    // Only Enter and Escape do anything here; other characters are dropped without reaching the
    // base. Enter posts the same completion as a click and clears bClicked to mark that it came
    // from the keyboard.
    if (nChar == VK_RETURN)
    {
        bClicked = 0;
        kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
    }
    else if (nChar == VK_ESCAPE)
        kvinputbar::vPostToMainWnd(ID_COMMAND_ESCAPE);
}

CRInp2pRadius::CRInp2pRadius(UINT nPromptId, double dDefaultArg, BOOL bCalculatorArg)
    : CRInpPoint(0, 2), bCalculator(bCalculatorArg ? 1 : 0), dDefault(dDefaultArg)
{
    // The base got prompt id 0 and so showed nothing; this constructor writes the prompt itself in
    // order to add the default radius.
    CString strRadius;
    vFormatDouble(dDefault, strRadius, 1, 0);
    kvinputsteps::vShowPrompt(kvinputsteps::strLoad(nPromptId) + " (" + strRadius + ") : ");
    if (bCalculator)
        if (CRToolEntry* pBar = pGetToolEntry())
            pBar->vOnToolCommand(ID_INPUT_CALCULATOR, FALSE);
}

CRInp2pRadius::~CRInp2pRadius()
{
    // Counterpart of the constructor's call with FALSE, made under the same condition so that the
    // two stay paired.
    if (bCalculator)
        if (CRToolEntry* pBar = pGetToolEntry())
            pBar->vOnToolCommand(ID_INPUT_CALCULATOR, TRUE);
}

void CRInp2pRadius::vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags)
{
    // Cleared before the base handles Enter, so the flag is already right when the command reads
    // it.
    if (nChar == VK_RETURN)
        bClicked = 0;
    CRInpPoint::vOnChar(nChar, nRepCnt, nKeyFlags);
}

bool CRInp2pRadius::bAcceptsChar(UINT nChar)
{
    return nChar < 256 && kvinputsteps::bAcceptsHeightChar(csGetInputText(), char(nChar));
}

// An empty entry means the default and a lone minus its negative. With a default of 500, "" gives
// 500, "-" gives -500 and "-120" gives -120.
double CRInp2pRadius::dGetRadius()
{
    const CString strEntry = csGetInputText();
    if (strEntry.IsEmpty())
        return dDefault;
    if (strEntry == "-")
        return -dDefault;
    return std::atof(strEntry);
}

// ---------------------------------------------------------------------------

CRInpNum::CRInpNum() : CRInput(true) {}

CRInpNum::CRInpNum(UINT nPromptId, short nUnusedKind, int nDefaultArg) : CRInput(true), nDefault(nDefaultArg)
{
    (void)nUnusedKind;
    kvinputsteps::vShowPrompt(kvinputsteps::strLoad(nPromptId) + " (" + kvinputsteps::strLength(1, nDefault) + "): ");
}

namespace kvinputsteps
{
// The number steps speak to the user in the frame's prompt pane.
void vSetPromptPane(const CString& strText)
{
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->vSetPromptText(strText);
}
} // namespace kvinputsteps

// Clears the pane so that a message from bDefaultFor doesn't outlive the step.
CRInpNum::~CRInpNum() { kvinputsteps::vSetPromptPane(""); }

bool CRInpNum::bAcceptsChar(UINT nChar)
{
    (void)nChar;
    // Nothing is filtered while typing; the entry is judged only when it is read.
    return true;
}

// Resolves only the entries that stand for the default: with 300, an empty field gives 300 and "-"
// gives -300. Other text leaves dValue untouched, puts a message in the prompt pane and returns
// false.
bool CRInpNum::bDefaultFor(double dDefault, double& dValue)
{
    const CString strEntry = csGetInputText();
    if (strEntry.IsEmpty())
    {
        dValue = dDefault;
        return true;
    }
    if (strEntry == "-")
    {
        dValue = -dDefault;
        return true;
    }
    kvinputsteps::vSetPromptPane("Not supported.");
    return false;
}

bool CRInpNum::bGetDefault(double& dValue) { return bDefaultFor(nDefault, dValue); }

CRInpNumClick::CRInpNumClick(UINT nPromptId, short nUnusedKind, int nDefaultArg)
    : CRInpNum(nPromptId, nUnusedKind, nDefaultArg)
{
}

bool CRInpNumClick::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    if (CRInput::bOnLButtonUp(nKeyFlags, pt))
        return true;
    // Set before the post, so the command finds the flag when it handles Execute.
    bClicked = 1;
    kvinputbar::vPostToMainWnd(ID_COMMAND_EXECUTE);
    return true;
}

CRInpFloat::CRInpFloat(UINT nPromptId, short nKindArg) : nKind(nKindArg)
{
    // The empty brackets show that this variant offers no default.
    kvinputsteps::vShowPrompt(kvinputsteps::strLoad(nPromptId) + " ( ): ");
}

// dValue starts as the default, so a click that yields no new value leaves the default as the
// result.
CRInpFloat::CRInpFloat(UINT nPromptId, short nKindArg, double dDefault, int nDecimals)
    : dValue(dDefault), nKind(nKindArg)
{
    kvinputsteps::vShowPrompt(kvinputsteps::strLoad(nPromptId) + " (" + kvinputsteps::strLength(nDecimals, dDefault) +
                              "): ");
}

CRInpAngle::CRInpAngle(UINT nPromptId, short nKindArg, double dDefault, const CGPoint& ptRefArg)
    : CRInpFloat(nPromptId, nKindArg, dDefault, 1), ptRef(ptRefArg)
{
}

// Shared first half of the angle and radius clicks. CLICK_TAKEN makes the caller return true
// without completing, CLICK_NO_VIEW makes it return false, and only CLICK_READ fills ptClick.
int CRInpFloat::nReferenceClick(UINT nKeyFlags, CPoint pt, const CGPoint& ptRef, CGPoint& ptClick)
{
    if (CRInput::bOnLButtonUp(nKeyFlags, pt))
        return CLICK_TAKEN;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return CLICK_NO_VIEW;
    // Snapping comes first and ortho is applied to the snapped point, so ptClick is what ortho
    // makes of it relative to ptRef.
    pView->pointBuffer.vApplyOrtho(ptRef, kvinputsteps::ptSnapped(pView, ptCur), ptClick);
    return CLICK_READ;
}

void CRInpFloat::vCompleteClick()
{
    // The entry is emptied before the completion goes out, so no half-typed text remains beside
    // the clicked value.
    vSetInputText("");
    kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
}

bool CRInpAngle::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    CGPoint ptClick;
    const int nRead = nReferenceClick(nKeyFlags, pt, ptRef, ptClick);
    if (nRead != CLICK_READ)
        return nRead == CLICK_TAKEN;
    // A click on the reference point has no direction, so dValue keeps what it had.
    if (!ptClick.bNear2D(ptRef))
        dValue = dGetAngle(ptRef, ptClick);
    CGPoint ptEnd1;
    CGPoint ptEnd2;
    // Ctrl replaces the angle with that of the segment under the click, if there is one. The
    // search uses ptCur, not the snapped and ortho-adjusted ptClick. The view can't be null here,
    // since CLICK_READ is returned only with an active view.
    if ((nKeyFlags & MK_CONTROL) != 0 && pGetActiveKapView()->pointBuffer.nFindSegment(ptCur, ptEnd1, ptEnd2))
        dValue = dGetAngle(ptEnd1, ptEnd2);
    // Applied last, so it turns whichever angle was chosen above: Ctrl and Shift on a segment at
    // 30 give 120. The sum is not wrapped here.
    if ((nKeyFlags & MK_SHIFT) != 0)
        dValue += 90.0;
    vCompleteClick();
    return true;
}

CRInpRadius::CRInpRadius(UINT nPromptId, short nKindArg, double dDefault, const CGPoint& ptCentre)
    : CRInpFloat(nPromptId, nKindArg, dDefault, 1), ptRef(ptCentre)
{
}

bool CRInpRadius::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    CGPoint ptClick;
    const int nRead = nReferenceClick(nKeyFlags, pt, ptRef, ptClick);
    if (nRead != CLICK_READ)
        return nRead == CLICK_TAKEN;
    // A click on the centre keeps the current radius instead of making it zero. Otherwise it is
    // the plan distance, ignoring z: centre (100,100) and click (400,500) give 500.
    if (!ptClick.bNear2D(ptRef))
        dValue = std::hypot(ptClick.x - ptRef.x, ptClick.y - ptRef.y);
    vCompleteClick();
    return true;
}

CRInpClick::CRInpClick(UINT nPromptId, short nKindArg, double dDefault)
    : CRInpFloat(nPromptId, nKindArg, dDefault, 1)
{
}

bool CRInpClick::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    if (CRInput::bOnLButtonUp(nKeyFlags, pt))
        return true;
    // The click is only noted: dValue stays as it is, and the command learns of the click through
    // bTakeClick.
    bClicked = 1;
    kvinputbar::vPostToMainWnd(ID_COMMAND_EXECUTE);
    return true;
}

// Reading the flag also clears it, so one click is reported once.
bool CRInpClick::bTakeClick()
{
    const bool bWas = bClicked != 0;
    bClicked = 0;
    return bWas;
}

// ---------------------------------------------------------------------------

CRInpLine::CRInpLine(UINT nPromptId) : CRInput(true)
{
    if (nPromptId != 0)
        kvinputsteps::vShowPrompt(kvinputsteps::strLoad(nPromptId));
}

bool CRInpLine::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    if (CRInput::bOnLButtonUp(nKeyFlags, pt))
        return true;
    CKapView* pView = pGetActiveKapView();
    CGPoint ptEnd1;
    CGPoint ptEnd2;
    // With no segment under the click nothing is posted, and the step goes on waiting for another
    // pick.
    if (pView == nullptr || !pView->pointBuffer.nFindSegment(ptCur, ptEnd1, ptEnd2))
        return false;
    // ptPick keeps the raw click, because ptCur is about to be replaced by the point iGetFootPnt
    // finds for it on the line.
    ptPick = ptCur;
    // x and y start as the click, so ptCur keeps its position if iGetFootPnt leaves them unset.
    double x = ptCur.x;
    double y = ptCur.y;
    iGetFootPnt(ptEnd1.x, ptEnd1.y, ptEnd2.x, ptEnd2.y, ptPick.x, ptPick.y, x, y);
    ptCur.x = x;
    ptCur.y = y;
    dAngle = kvinputsteps::dLineAngle(ptEnd1, ptEnd2);
    kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
    return true;
}

// Returns the point moved onto the line, not the raw click in ptPick. The values belong to a pick
// only after bOnLButtonUp has found a segment.
void CRInpLine::vGetPick(CGPoint& pt, double& dAngleOut) const
{
    pt = ptCur;
    dAngleOut = dAngle;
}

CRInpSel::CRInpSel(UINT nPromptId) : CRInput(true)
{
    if (nPromptId != 0)
        kvinputsteps::vShowPrompt(kvinputsteps::strLoad(nPromptId));
}

// The press already posts a completion and the release posts another, so the command can get two
// for one click or drag. While a menu is open or Alt is held, the press is swallowed and bPressed
// stays 0.
bool CRInpSel::bOnLButtonDown(UINT nKeyFlags, CPoint pt)
{
    if (kvinputsteps::bMenuBusy() || bIsAltDown())
        return true;
    if (!bToWorld(pt, ptCur))
        return false;
    bPressed = 1;
    nFlags = nKeyFlags;
    kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
    return true;
}

bool CRInpSel::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    if (kvinputsteps::bMenuBusy())
        return CRInput::bOnLButtonUp(nKeyFlags, pt);
    // A release counts only after a press that this step accepted.
    if (!bPressed)
        return false;
    bPressed = 0;
    const bool bTaken = CRInput::bOnLButtonUp(nKeyFlags, pt);
    // If the base used the release for something else, the second completion is left out, but the
    // release still counts as handled.
    if (!bTaken)
        kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
    nFlags = nKeyFlags;
    return true;
}

CRInpSel3D::CRInpSel3D(UINT nPromptId) : CRInput(true)
{
    kvinputsteps::vShowPrompt(kvinputsteps::strLoad(nPromptId));
}

bool CRInpSel3D::bOnLButtonDown(UINT nKeyFlags, CPoint pt)
{
    // bDown pairs press with release: a second press without a release between them is ignored,
    // and so is a release with no press. Each accepted event goes to bPick and posts its own
    // completion.
    if (bDown)
        return false;
    bDown = 1;
    return bPick(nKeyFlags, pt);
}

bool CRInpSel3D::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    if (!bDown)
        return false;
    bDown = 0;
    return bPick(nKeyFlags, pt);
}

bool CRInpSel3D::bPick(UINT nKeyFlags, CPoint pt)
{
    CR3DView* pView = CR3DView::pGetActive();
    if (pView == nullptr)
        return false;
    CGPoint ptPicked;
    // A miss keeps the previous ptCur and still completes, so a release beside the model reports
    // the point of the press.
    if (pView->bPickPoint(pt, ptPicked))
        ptCur = ptPicked;
    nFlags = nKeyFlags;
    kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
    return true;
}

CRInpCombo::CRInpCombo(UINT nPromptId, const std::vector<UINT>& aStringIds, int nSelected, int nWidth, int nHeight)
    : CRInput(true)
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr)
        return;
    pBar->vSetText(kvinputsteps::strLoad(nPromptId));
    // If the field can't be laid out, only the prompt is shown and the list stays unfilled.
    if (!pBar->vLayoutField(2, nWidth, nHeight))
        return;
    for (UINT nId : aStringIds)
        pBar->nAddComboString(kvinputsteps::strLoad(nId));
    // The selection follows the filling, since an index can only be selected once its entry
    // exists.
    pBar->vSetComboSel(nSelected);
    pBar->vSetComboFocus();
}

bool CRInpCombo::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    (void)nKeyFlags;
    (void)pt;
    // A release anywhere confirms the current choice; its position is ignored and the base isn't
    // asked about it.
    kvinputbar::vPostToMainWnd(ID_COMMAND_EXECUTE);
    return true;
}

CRInpZHeight::CRInpZHeight(UINT nPromptId, double dUnused, const CString& strDefault)
    : CRInput(true), csDefault(strDefault)
{
    (void)dUnused;
    // csDefault is kept as text and serves twice: shown here, and converted by bGetHeight when the
    // entry is empty.
    kvinputsteps::vShowPrompt(kvinputsteps::strLoad(nPromptId) + " (" + csDefault + "): ");
}

bool CRInpZHeight::bOnLButtonUp(UINT nKeyFlags, CPoint pt)
{
    (void)nKeyFlags;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || !bToWorld(pt, ptCur))
        return false;
    // Snapping comes before the last point is set and z is read, so both belong to the drawing
    // point that was hit, not the bare click.
    ptCur = kvinputsteps::ptSnapped(pView, ptCur);
    pView->lastPoint.vSet(ptCur);
    CString strZ;
    // The height reaches bGetHeight through the entry field and so carries two decimals: a z of
    // 2750.127 is read back as 2750.13, while ptCur keeps the full value.
    strZ.Format("%.2f", ptCur.z);
    vSetInputText(strZ);
    kvinputbar::vPostToMainWnd(ID_INPUT_COMPLETE);
    return true;
}

bool CRInpZHeight::bAcceptsChar(UINT nChar)
{
    return nChar < 256 && kvinputsteps::bAcceptsHeightChar(csGetInputText(), char(nChar));
}

// dHeight is filled in either case; the result tells whether it came from the entry (true) or from
// the default (false). After a click the field holds the picked z, so that counts as an entry too.
bool CRInpZHeight::bGetHeight(double& dHeight)
{
    const CString strEntry = csGetInputText();
    if (strEntry.IsEmpty())
    {
        dHeight = std::atof(csDefault);
        return false;
    }
    dHeight = std::atof(strEntry);
    return true;
}

/*
 * Runs the commands that draw arcs and circles, place construction circles and split one of them.
 * Each command is a state machine over nStep: the constructor calls vDo at step 0, and each later
 * call takes the pending answer and sets up the next question. Radii come from a click or a typed
 * number and pass through the helpers in kvcmdarc, which return a signed radius and a flag to swap
 * the two ends. The rubber bands use the same geometry functions as the final objects, so a change
 * to one of these alters both preview and result.
 */
#include "commands/RCmdArc.h"

#include <cmath>
#include <memory>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RInputBar.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "core/RSelAr.h"
#include "drawing/RHelpLine.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/MenuHelpers.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdArc, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdCircleSteps, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdHelpCircle, CRCmdCircleSteps)
IMPLEMENT_DYNAMIC(CRCmdCircle, CRCmdHelpCircle)
IMPLEMENT_DYNAMIC(CRCmdHelpCircle2Pnt, CRCmdCircleSteps)
IMPLEMENT_DYNAMIC(CRCmdHelpCircle3Pnt, CRCmdCircleSteps)
IMPLEMENT_DYNAMIC(CRCmdSplitCircle, CRCmdCircleSteps)

CRRememberedStyle CRCmdArc::s_style;
BOOL CRCmdArc::s_bShowProps = 1;
// Separate from the arc's style: what is chosen for circles doesn't change the next arc.
CRRememberedStyle CRCmdCircle::s_style;
BYTE CRCmdCircle::s_bFill = 0;
COLORREF CRCmdCircle::s_crFill = 0xFFFFFF;
BOOL CRCmdCircle::s_bShowProps = 1;
// The count entered last, offered again by the next run.
short CRCmdSplitCircle::s_nCount = 2;

namespace kvcmdarc
{
constexpr UINT nStepBackId = 32801;
constexpr UINT nCancelId = 32799;
constexpr UINT nExecuteId = 32802;
constexpr UINT nShowPropsId = 32800;
constexpr UINT nEndCommandId = 32814;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nToPointPrompt = 62231;
constexpr UINT nRadiusPrompt = 63138;
constexpr UINT nPoint1Prompt = 62448;
constexpr UINT nPoint2Prompt = 62449;
constexpr UINT nSegmentsPrompt = 63139;
constexpr short nPointKind = 7;
constexpr short nQuarterDrawType = 26;
constexpr int nDrawingObjectsFlag = 44;
constexpr int nConstructionFlag = 0;
constexpr int nViewMaskFlag = 37;
constexpr int nTopList = 2;
constexpr WORD nTypeHelpCircle = 74;
// A chord divided by this is the radius of the quarter circle over it: chord 10 gives 7.07.
constexpr double dSqrt2 = 1.4142135623730951;

// Null when the main window is no MDI frame or has no active child of this type.
CKapMDIChildFrame* pActiveChild()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

// Posted, not sent: the message is handled after the current handler has returned, so callers can
// still finish their own work.
void vPost(UINT nId)
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, nId);
}

// The command's menu text in the input field, and the kind of object it
// makes brought into view.
void vStartCommand(UINT nId, int nShowFlag, bool bDrawLists)
{
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    // If the kind of object is already visible, no redraw is needed.
    CKapMDIChildFrame* pChild = pActiveChild();
    if (pChild == nullptr || pChild->bShowFlag(nShowFlag))
        return;
    pChild->vSetShowFlag(nShowFlag, 1);
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr)
        return;
    // Either the whole view is repainted, or only the drawing lists are drawn over the present
    // picture.
    if (!bDrawLists || pDoc == nullptr)
    {
        pView->Invalidate();
        return;
    }
    CKapDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    pDoc->vDrawDrawingLists(&dc, &context, 0, 0);
}

// The centre of the arc of signed radius r over A and B: left of A to B for
// a positive radius, the points swapped for a negative one.
bool bCentreBySign(const CGPoint& A, const CGPoint& B, double r, CGPoint& ptCentre)
{
    // For r = -5 the call becomes B, A with radius 5, which puts the centre on the other side of
    // the chord. False means that no centre was found.
    return r >= 0.0 ? iCircleCutPnt(A, B, r, ptCentre) != 0 : iCircleCutPnt(B, A, -r, ptCentre) != 0;
}

// What the status bar shows while a radius is asked for: the radius a
// click at the cursor would give, signed as the user would type it.
CString strRadiusText(const CGPoint& A, const CGPoint& B, const CGPoint& pt, const CRInp2pRadius& step)
{
    bool bSwap = false;
    // dRadiusFromClick gives a negative radius while the toggle is on. The second negation takes
    // that minus off again, so the sign shown depends on the swap alone: with toggle and swap, -5
    // becomes 5 and then -5.
    double r = dRadiusFromClick(A, B, pt, step.bToggle != 0, bSwap);
    if (bSwap)
        r = -r;
    if (step.bToggle)
        r = -r;
    CString strText;
    strText.Format("%.2f", r);
    return strText;
}

void vSetUndoAvailable(BOOL bAvailable)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bStepStored = bAvailable;
}

// The radius a step ends with: the click's, or the typed one whose sign
// swaps the ends.
double dTakeRadius(CRInp2pRadius* pStep, const CGPoint& A, const CGPoint& B, double& dDefault, bool& bSwap)
{
    // Two facts leave this function separately: bSwap says whether the ends change places, and the
    // sign of the result says whether the toggle is on. dDefault receives the value to offer next
    // time.
    if (pStep->bClicked)
    {
        const double r = dRadiusFromClick(A, B, *pStep->pGetPoint(), pStep->bToggle != 0, bSwap);
        dDefault = r;
        return r;
    }
    // Typing -8 sets bSwap and returns 8, or -8 with the toggle on; dDefault keeps the -8 as
    // typed.
    const double x = pStep->dGetRadius();
    dDefault = x;
    bSwap = x < 0.0;
    return pStep->bToggle ? -std::fabs(x) : std::fabs(x);
}

// A construction circle joins the document as one step the user can undo.
void vStoreHelpCircle(UINT nCmdID, CRHelpCircle* pCircle)
{
    // Takes over the circle: it goes to the document, or is deleted when there is none.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
    {
        delete pCircle;
        return;
    }
    // The undo step has to be stored before the circle is added, or undo would not take the circle
    // away.
    pDoc->vStoreUndoStep(nCmdID);
    pCircle->vSetLayer(nGetActiveFrameLayer());
    pCircle->vAdd(pDoc);
    pDoc->vSetModified(true);
    pDoc->UpdateAllViews(nullptr);
}

// Drawing the same circle a second time removes it, so the caller must repeat the exact centre and
// radius.
void vDrawXorCircle(const CGPoint& ptCentre, double dRadius)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr || dRadius <= 0.0)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    // A preview must not leave snap points behind.
    context.bSetCollectSnap(false);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CBrush hollow;
    // Keeps the inside of the circle unpainted.
    hollow.CreateStockObject(HOLLOW_BRUSH);
    context.pSelectPen(&pen);
    CBrush* pOldBrush = context.pSelectBrush(&hollow);
    context.vCircle(ptCentre, dRadius, false);
    // Brush and pen are locals; both leave the context before their destructors run.
    context.pSelectBrush(pOldBrush);
    context.pSelectPen(nullptr);
}

void vDrawXorArc(const CGPoint& A, const CGPoint& B, double r)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    const bool bCollect = context.bSetCollectSnap(false);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    context.pSelectPen(&pen);
    vDrawArc2Pnt(&context, A, B, r);
    context.pSelectPen(nullptr);
    context.bSetCollectSnap(bCollect);
}
} // namespace kvcmdarc

// Finds the radius of the arc over A and B that a click at P asks for. P counts only through its
// foot S on the perpendicular bisector of the chord. For A (0,0), B (10,0) and P (7,2), S is (5,2)
// and the circle through A, S and B has radius 7.25. bSwap tells the caller to exchange the ends;
// A and B are not changed here.
double dRadiusFromClick(const CGPoint& A, const CGPoint& B, const CGPoint& P, bool bToggle, bool& bSwap)
{
    const double a = ::dGetAngle(A, B);
    const CGPoint M((A.x + B.x) / 2.0, (A.y + B.y) / 2.0, A.z);
    CGPoint N;
    // N only gives the bisector its direction; the distance of 100 has no influence on the foot.
    vPolarPnt(M, 100.0, a + 90.0, N);
    double sx = M.x, sy = M.y;
    iGetFootPnt(M.x, M.y, N.x, N.y, P.x, P.y, sx, sy);
    const CGPoint S(sx, sy, M.z);
    CGPoint ptTurned;
    vRotateCGPoint(A, S, -a, ptTurned);
    bSwap = !(ptTurned.y > A.y);
    // h is half the chord, the smallest radius that can span it; b is how far the arc bulges.
    const double h = M.dDist(A);
    const double b = M.dDist(S);
    double cx = 0.0, cy = 0.0, r = 0.0;
    const bool bThrough = iCircleThrough3(A.x, A.y, S.x, S.y, B.x, B.y, cx, cy, r) != 0;
    // A bulge beyond h is held at the half circle: P (7,8) over a chord of 10 has b = 8, so the
    // radius is 5. The same value serves when A, S and B give no circle, as with a click on the
    // chord itself.
    if (!bToggle)
        return b > h || !bThrough ? h : r;
    return h > b || !bThrough ? -h : -r;
}

void vDrawArc2Pnt(CRDrawContext* pContext, const CGPoint& ptFirst, const CGPoint& ptSecond, double r)
{
    // A chord longer than the diameter can't be spanned, so the end is pulled in along the same
    // direction. Radius 3 over a chord of 10 puts the end 6 from the first point, and a half
    // circle is drawn.
    const double dAbs = std::fabs(r);
    CGPoint ptEnd = ptSecond;
    if (ptFirst.dDist(ptSecond) > 2.0 * dAbs)
        vPolarPnt(ptFirst, 2.0 * dAbs, ::dGetAngle(ptFirst, ptSecond), ptEnd);
    CGPoint ptCentre;
    // The sign of r picks the side of the centre; the radius itself is drawn as a positive value.
    if (!kvcmdarc::bCentreBySign(ptFirst, ptEnd, r >= 0.0 ? dAbs : -dAbs, ptCentre))
        return;
    ptCentre.z = ptFirst.z;
    pContext->vArc(ptCentre, dAbs, ptEnd, ptFirst, false);
}

// ---------------------------------------------------------------------------

CRCmdArc::CRCmdArc(UINT nId)
{
    nCmdID = nId;
    kvcmdarc::vStartCommand(nId, kvcmdarc::nDrawingObjectsFlag, true);
    // Points at the static flag, so the setting carries over to later arc commands.
    pShowProps = &s_bShowProps;
    nStep = 0;
    vDo();
}

// Step 1 waits for the first point, 2 for the second, 3 for the radius. The undo flag is on only
// while the first point is awaited, when no arc is half entered.
void CRCmdArc::vDo()
{
    using namespace kvcmdarc;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        ptSavedLast = pView->lastPoint.m_pt;
        vAskPoint(nSpecifyPointPrompt);
        vSetUndoAvailable(TRUE);
        nStep = 1;
        break;
    case 1:
        ptFirst = ptTakePoint();
        vStartRubberBand(ptFirst);
        vAskPoint(nToPointPrompt);
        vSetUndoAvailable(FALSE);
        nStep = 2;
        break;
    case 2:
    {
        ptSecond = ptTakePoint();
        vAddQuarterPnts();
        vStopRubberBand();
        // A remembered radius under 0.0005 counts as none; the quarter circle is offered then,
        // 7.07 for a chord of 10. Otherwise the last radius is offered.
        const double dOffer =
            std::fabs(dDefaultRadius) < 0.0005 ? ptFirst.dDist(ptSecond) / dSqrt2 : dDefaultRadius;
        CKapView::vSetInput(pView, new CRInp2pRadius(nRadiusPrompt, dOffer, TRUE), true);
        vSetUndoAvailable(FALSE);
        nStep = 3;
        vStartRubberBand(ptFirst);
        break;
    }
    case 3:
    {
        // Any other kind of input leaves the command in step 3.
        auto* pStep = dynamic_cast<CRInp2pRadius*>(pView->pInput);
        if (pStep == nullptr)
            return;
        vStopRubberBand();
        bool bSwap = false;
        dRadius = dTakeRadius(pStep, ptFirst, ptSecond, dDefaultRadius, bSwap);
        // After the swap the stored ends and the signed radius describe the arc completely, and
        // vMakeArc needs no flag.
        if (bSwap)
            std::swap(ptFirst, ptSecond);
        vMakeArc();
        // The command keeps drawing arcs.
        vAskPoint(nSpecifyPointPrompt);
        // Continues at step 1 rather than 0, since step 0 would overwrite ptSavedLast, which
        // vMakeArc has just set to the end of the new arc.
        vSetUndoAvailable(TRUE);
        nStep = 1;
        break;
    }
    default:
        break;
    }
}

// Offers the crowns of the two quarter circles over the chord as snap points. For (0,0) and
// (10,0), r is 7.07, the centres q1 and q2 are (5,-5) and (5,5), and the crowns t1 and t2 are
// (5,2.07) and (5,-2.07). A click on one of them yields radius 7.07 in dRadiusFromClick.
void CRCmdArc::vAddQuarterPnts()
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    const double r = ptFirst.dDist(ptSecond) / kvcmdarc::dSqrt2;
    const double a = ::dGetAngle(ptFirst, ptSecond);
    CGPoint q1, q2, t1, t2;
    vPolarPnt(ptFirst, r, a - 45.0, q1);
    vPolarPnt(ptFirst, r, a + 45.0, q2);
    vPolarPnt(q1, r, a + 90.0, t1);
    vPolarPnt(q2, r, a - 90.0, t2);
    // Start and end are equal, so the segment stands for a single point.
    pView->pointBuffer.vAddSegment(kvcmdarc::nQuarterDrawType, nullptr, t1, t1);
    pView->pointBuffer.vAddSegment(kvcmdarc::nQuarterDrawType, nullptr, t2, t2);
}

void CRCmdArc::vMakeArc()
{
    using namespace kvcmdarc;
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pView = pGetActiveKapView();
    if (pDoc == nullptr || pView == nullptr)
        return;
    const CRCommon* pCommon = pDoc->pGetCommon();
    // Owned here until release(), so a cancelled dialog frees the arc and leaves document and undo
    // store untouched.
    auto pArc = std::make_unique<CRArc>(ptFirst, ptSecond, dRadius);
    pArc->m_nLineType = s_style.nGetLineType(pCommon);
    pArc->m_nThickness = s_style.nGetThickness(pCommon);
    if (CRPrintColor* pColor = pArc->pGetColor())
    {
        pColor->vSetUse(s_style.bGetUseColour(pCommon));
        pColor->vSet(s_style.crGetColour(pCommon));
    }
    pArc->vSetViewMaskForLevel(pView->showMode.nGetFlag(nViewMaskFlag));
    if (s_bShowProps && !pArc->bEditProperties(nullptr))
        return;
    pDoc->vStoreUndoStep(nCmdID);
    pArc->vSetLayer(nGetActiveFrameLayer());
    // Read back after the dialog, so that changes made there become the style of the next arc.
    s_style.nLineType = (WORD)pArc->m_nLineType;
    s_style.nThickness = (WORD)pArc->m_nThickness;
    s_style.bUseColour = pArc->m_PrintColor.bUse ? 1 : 0;
    s_style.vSetColour(pArc->m_PrintColor.crColor);
    ptSavedLast = pArc->m_ptEnd;
    pDoc->vAddObject(pArc.release(), nTopList);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pGetActiveKapView());
    pDoc->vSetModified(true);
}

void CRCmdArc::vDrawRubberBand()
{
    // Nothing is drawn while the cursor is still on the anchor.
    if (!bRubberBand || !bRubberVisible || (ptAnchor.x == ptCur.x && ptAnchor.y == ptCur.y))
        return;
    if (nStep == 3)
    {
        bool bSwap = false;
        auto* pStep = pView != nullptr ? dynamic_cast<CRInp2pRadius*>(pView->pInput) : nullptr;
        // The same calculation as in dTakeRadius for a click, so the arc shown is the one a click
        // would make.
        const double r = dRadiusFromClick(ptFirst, ptSecond, ptCur, pStep != nullptr && pStep->bToggle, bSwap);
        kvcmdarc::vDrawXorArc(bSwap ? ptSecond : ptFirst, bSwap ? ptFirst : ptSecond, r);
        return;
    }
    CRCommand::vDrawRubberBand();
}

void CRCmdArc::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCommand::vDraw(pDC, pContext);
    // On a redraw the quarter points are entered into the point buffer again, as they are still on
    // offer in step 3.
    if (nStep == 3)
        vAddQuarterPnts();
}

// At the first point Escape ends the command. In step 2 it also restores the view's last point;
// from there and from step 3 the command goes back to asking for a first point.
void CRCmdArc::vOnEscape()
{
    using namespace kvcmdarc;
    CKapView* pView = pGetActiveKapView();
    switch (nStep)
    {
    case 1:
        vPost(nEndCommandId);
        return;
    case 2:
        vStopRubberBand();
        if (pView != nullptr)
            pView->lastPoint.vSet(ptSavedLast);
        break;
    default:
        vStopRubberBand();
        break;
    }
    if (pView != nullptr)
        vAskPoint(nSpecifyPointPrompt);
    vSetUndoAvailable(TRUE);
    nStep = 1;
}

void CRCmdArc::vTerminate()
{
    if (nStep == 2 || nStep == 3)
        vStopRubberBand();
    kvcmdarc::vSetUndoAvailable(TRUE);
    nStep = 0;
}

bool CRCmdArc::bInUse(UINT nID) { return nID != kvcmdarc::nStepBackId; }

// While a radius is asked for, the position text shows that radius instead of coordinates.
CString CRCmdArc::csGetPosText(const CGPoint& pt, bool bSnapped)
{
    auto* pStep = pView != nullptr ? dynamic_cast<CRInp2pRadius*>(pView->pInput) : nullptr;
    if (nStep != 3 || pStep == nullptr)
        return CRCommand::csGetPosText(pt, bSnapped);
    return kvcmdarc::strRadiusText(ptFirst, ptSecond, pt, *pStep);
}

// ---------------------------------------------------------------------------

CRCmdHelpCircle::CRCmdHelpCircle(UINT nId) : CRCmdHelpCircle(nId, kvcmdarc::nConstructionFlag) {}

// Shared with CRCmdCircle, which passes a different show flag and so gets no marker.
CRCmdHelpCircle::CRCmdHelpCircle(UINT nId, int nShowFlag)
{
    nCmdID = nId;
    kvcmdarc::vStartCommand(nId, nShowFlag, false);
    if (nShowFlag == kvcmdarc::nConstructionFlag)
        vInitMarker();
    nStep = 0;
    // Runs inside the constructor, where overrides of a derived class are not active yet. That
    // does no harm as step 0 only asks for the centre and never reaches vCreate.
    vDo();
}

void CRCmdHelpCircle::vDo()
{
    using namespace kvcmdarc;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        vAskPoint(nSpecifyPointPrompt);
        nStep = 1;
        break;
    case 1:
        ptCentre = ptTakePoint();
        vStartRubberBand(ptCentre);
        // Offers the last radius and hands over the centre.
        CKapView::vSetInput(pView, new CRInpRadius(nRadiusPrompt, nPointKind, dRadius, ptCentre), true);
        nStep = 2;
        break;
    case 2:
    {
        double dValue = 0.0;
        if (!bReadStepNumber(dynamic_cast<CRInpRadius*>(pView->pInput), dValue))
            return;
        vStopRubberBand();
        dRadius = dValue;
        vCreate();
        // vDo is called directly to ask for the next centre, so circles follow one another until
        // the command is ended.
        nStep = 0;
        vDo();
        break;
    }
    default:
        break;
    }
}

void CRCmdHelpCircle::vCreate() { kvcmdarc::vStoreHelpCircle(nCmdID, new CRHelpCircle(ptCentre, dRadius)); }

void CRCmdHelpCircle::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    CRCommand::vDrawRubberBand();
    // The circle is added to the base class's band; its radius is the distance from the anchor to
    // the cursor.
    kvcmdarc::vDrawXorCircle(ptAnchor, ptAnchor.dDist(ptCur));
}


CRCmdCircle::CRCmdCircle(UINT nId) : CRCmdHelpCircle(nId, kvcmdarc::nDrawingObjectsFlag)
{
    pShowProps = &s_bShowProps;
}

// Adds the properties switch to the two commands the base class allows, since only drawn circles
// have a dialog here.
bool CRCmdCircle::bInUse(UINT nID) { return CRCmdCircleSteps::bInUse(nID) || nID == kvcmdarc::nShowPropsId; }

// Replaces the construction circle by a drawing object with style and fill.
void CRCmdCircle::vCreate()
{
    using namespace kvcmdarc;
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pView = pGetActiveKapView();
    if (pDoc == nullptr || pView == nullptr)
        return;
    const CRCommon* pCommon = pDoc->pGetCommon();
    auto pCircle = std::make_unique<CRCircle>(ptCentre, dRadius);
    pCircle->m_nLineType = s_style.nGetLineType(pCommon);
    pCircle->m_nThickness = s_style.nGetThickness(pCommon);
    pCircle->m_PrintColor.vSetUse(s_style.bGetUseColour(pCommon));
    pCircle->m_PrintColor.vSet(s_style.crGetColour(pCommon));
    pCircle->m_bFill = s_bFill;
    pCircle->m_crFill = s_crFill;
    pCircle->vSetViewMaskForLevel(pView->showMode.nGetFlag(nViewMaskFlag));
    // Cancelling the dialog drops the circle before an undo step is stored; the remembered style
    // stays as it was.
    if (s_bShowProps && !pCircle->bEditProperties(nullptr))
        return;
    pDoc->vStoreUndoStep(nCmdID);
    pCircle->vSetLayer(nGetActiveFrameLayer());
    s_style.nLineType = (WORD)pCircle->m_nLineType;
    s_style.nThickness = (WORD)pCircle->m_nThickness;
    s_style.bUseColour = pCircle->m_PrintColor.bUse ? 1 : 0;
    s_style.vSetColour(pCircle->m_PrintColor.crColor);
    // Stored as 0 or 1 only, whatever other value the circle holds.
    s_bFill = pCircle->m_bFill == 1 ? 1 : 0;
    s_crFill = pCircle->m_crFill;
    pDoc->vAddObject(pCircle.release(), nTopList);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pGetActiveKapView());
    pDoc->vSetModified(true);
}

// ---------------------------------------------------------------------------

CRCmdHelpCircle2Pnt::CRCmdHelpCircle2Pnt(UINT nId)
{
    nCmdID = nId;
    kvcmdarc::vStartCommand(nId, kvcmdarc::nConstructionFlag, false);
    vInitMarker();
    nStep = 0;
    vDo();
}

// The rubber band begun at the first point keeps running through step 3, where it turns into the
// preview circle.
void CRCmdHelpCircle2Pnt::vDo()
{
    using namespace kvcmdarc;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        vAskPoint(nSpecifyPointPrompt);
        nStep = 1;
        break;
    case 1:
        ptFirst = ptTakePoint();
        vStartRubberBand(ptFirst);
        vAskPoint(nSpecifyPointPrompt);
        nStep = 2;
        break;
    case 2:
        ptSecond = ptTakePoint();
        CKapView::vSetInput(pView, new CRInp2pRadius(nRadiusPrompt, dRadius, TRUE), true);
        nStep = 3;
        break;
    case 3:
    {
        auto* pStep = dynamic_cast<CRInp2pRadius*>(pView->pInput);
        if (pStep == nullptr)
            return;
        vStopRubberBand();
        bool bSwap = false;
        // A copy, because dTakeRadius writes the next default through its reference.
        double dDefault = dRadius;
        const double r = dTakeRadius(pStep, ptFirst, ptSecond, dDefault, bSwap);
        dRadius = dDefault;
        // The members stay in the order they were entered. A swap and a negative radius each move
        // the centre to the other side of the chord, so both together lead back to the first side.
        const CGPoint& A = bSwap ? ptSecond : ptFirst;
        const CGPoint& B = bSwap ? ptFirst : ptSecond;
        CGPoint ptCentre;
        const bool bCentre = bCentreBySign(A, B, r, ptCentre);
        // Too small a radius for the chord: the circle sits on its middle.
        if (!bCentre)
            ptCentre = CGPoint((A.x + B.x) / 2.0, (A.y + B.y) / 2.0, 0.0);
        ptCentre.z = 0.0;
        vStoreHelpCircle(nCmdID, new CRHelpCircle(ptCentre, r));
        nStep = 0;
        vDo();
        break;
    }
    default:
        break;
    }
}

void CRCmdHelpCircle2Pnt::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    auto* pStep = pView != nullptr ? dynamic_cast<CRInp2pRadius*>(pView->pInput) : nullptr;
    if (nStep != 3 || pStep == nullptr)
    {
        CRCommand::vDrawRubberBand();
        return;
    }
    bool bSwap = false;
    const double r = dRadiusFromClick(ptFirst, ptSecond, ptCur, pStep->bToggle != 0, bSwap);
    const CGPoint& A = bSwap ? ptSecond : ptFirst;
    const CGPoint& B = bSwap ? ptFirst : ptSecond;
    CGPoint ptCentre;
    // No centre, no preview.
    if (kvcmdarc::bCentreBySign(A, B, r, ptCentre))
        kvcmdarc::vDrawXorCircle(ptCentre, std::fabs(r));
}

CString CRCmdHelpCircle2Pnt::csGetPosText(const CGPoint& pt, bool bSnapped)
{
    auto* pStep = pView != nullptr ? dynamic_cast<CRInp2pRadius*>(pView->pInput) : nullptr;
    if (nStep != 3 || pStep == nullptr)
        return CRCommand::csGetPosText(pt, bSnapped);
    return kvcmdarc::strRadiusText(ptFirst, ptSecond, pt, *pStep);
}


// ---------------------------------------------------------------------------

CRCmdHelpCircle3Pnt::CRCmdHelpCircle3Pnt(UINT nId)
{
    nCmdID = nId;
    kvcmdarc::vStartCommand(nId, kvcmdarc::nConstructionFlag, false);
    vInitMarker();
    nStep = 0;
    vDo();
}

// Steps 1 to 3 each wait for one point, which goes to aPnts[nStep - 1].
void CRCmdHelpCircle3Pnt::vDo()
{
    using namespace kvcmdarc;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    if (nStep == 0)
    {
        vAskPoint(nSpecifyPointPrompt);
        nStep = 1;
        return;
    }
    // Keeps the index within 0 to 2.
    if (nStep < 1 || nStep > 3)
        return;
    aPnts[nStep - 1] = ptTakePoint();
    if (nStep < 3)
    {
        // The band moves on, so that it starts at the point just taken.
        vStopRubberBand();
        vStartRubberBand(aPnts[nStep - 1]);
        vAskPoint(nSpecifyPointPrompt);
        ++nStep;
        return;
    }
    vStopRubberBand();
    double cx = 0.0, cy = 0.0, r = 0.0;
    // Points in one line give no circle; nothing is stored then, and the command starts again.
    if (iCircleThrough3(aPnts[0].x, aPnts[0].y, aPnts[1].x, aPnts[1].y, aPnts[2].x, aPnts[2].y, cx, cy, r) != 0)
        vStoreHelpCircle(nCmdID, new CRHelpCircle(CGPoint(cx, cy, 0.0), r));
    nStep = 0;
    vDo();
}

void CRCmdHelpCircle3Pnt::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    // Two points are fixed in step 3, and the cursor serves as the third.
    if (nStep != 3)
    {
        CRCommand::vDrawRubberBand();
        return;
    }
    double cx = 0.0, cy = 0.0, r = 0.0;
    if (iCircleThrough3(aPnts[0].x, aPnts[0].y, aPnts[1].x, aPnts[1].y, ptCur.x, ptCur.y, cx, cy, r) != 0)
        kvcmdarc::vDrawXorCircle(CGPoint(cx, cy, 0.0), r);
}


// ---------------------------------------------------------------------------

CRCmdSplitCircle::CRCmdSplitCircle(UINT nId, CRSelAr* pSelection)
{
    nCmdID = nId;
    // Takes the first construction circle of the selection and stops there; a null selection
    // leaves pCircle as it is.
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize() && pCircle == nullptr; ++i)
        if (nGetObjectTypeID(pSelection->GetAt(i)) == kvcmdarc::nTypeHelpCircle)
            pCircle = dynamic_cast<CRHelpCircle*>(pSelection->GetAt(i));
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    nStep = 0;
    vDo();
}

void CRCmdSplitCircle::vDo()
{
    using namespace kvcmdarc;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        vAskPoint(nPoint1Prompt);
        nStep = 1;
        break;
    case 1:
        pt1 = ptTakePoint();
        vStartRubberBand(pt1);
        vAskPoint(nPoint2Prompt);
        nStep = 2;
        break;
    case 2:
        pt2 = ptTakePoint();
        vStopRubberBand();
        // Offers the number of parts used last.
        CKapView::vSetInput(pView, new CRInpNum(nSegmentsPrompt, 0, s_nCount), true);
        nStep = 3;
        break;
    case 3:
    {
        double dValue = 0.0;
        if (!bReadStepNumber(dynamic_cast<CRInpNum*>(pView->pInput), dValue))
            return;
        // Rounded to a whole number: 2.6 gives 3 parts.
        s_nCount = (short)std::lround(dValue);
        CKapDoc* pDoc = pGetActiveDoc();
        // Without a circle or document the command just ends.
        if (pCircle != nullptr && pDoc != nullptr)
        {
            // Stored before vDivide changes the circle, so undo brings back the undivided one.
            pDoc->vStoreUndoStep(nCmdID);
            pCircle->vDivide(pt1, pt2, s_nCount);
            pDoc->vSetModified(true);
            pDoc->UpdateAllViews(nullptr);
        }
        // Sent, not posted: the end of the command is handled before this call returns, so nothing
        // after it should use the command's members.
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SendMessage(WM_COMMAND, nEndCommandId);
        break;
    }
    default:
        break;
    }
}


void CRCmdCircleSteps::vTerminate()
{
    vStopRubberBand();
    nStep = 0;
}

// Only execute and cancel are in use while these commands run; CRCmdCircle extends the list.
bool CRCmdCircleSteps::bInUse(UINT nID) { return nID == kvcmdarc::nExecuteId || nID == kvcmdarc::nCancelId; }

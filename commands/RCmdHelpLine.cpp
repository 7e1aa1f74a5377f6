/*
 * Places construction lines in three ways: midway between two points, through a point at an angle,
 * or parallel to a picked line at a distance. Each command is a small step machine in vDo that
 * ends in the shared vPlace, which adds the line to the document, draws it and calls vDo again
 * from step 0, so placing goes on until the command is ended. The parallel command also shows an
 * XOR arrow, which has to be drawn a second time with unchanged values to disappear.
 */
#include "commands/RCmdHelpLine.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "core/GeomFunc.h"
#include "drawing/RHelpLine.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdHelpLineBase, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdHlCenter, CRCmdHelpLineBase)
IMPLEMENT_DYNAMIC(CRHlPnt, CRCmdHelpLineBase)
IMPLEMENT_DYNAMIC(CRHlPar, CRCmdHelpLineBase)

double CRHlPar::s_dDistance = 0.0;

namespace kvcmdhelpline
{
constexpr int nConstructionFlag = 0;
constexpr UINT nCancelId = 32799;
constexpr UINT nExecuteId = 32802;
constexpr UINT nEndCommandId = 32814;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nSpecifyAnglePrompt = 62225;
constexpr UINT nSpecifyDistancePrompt = 62227;
constexpr UINT nFirstPointPrompt = 62228;
constexpr UINT nSecondPointPrompt = 62229;
constexpr UINT nClickLinePrompt = 62230;
constexpr short nPointKind = 7;
constexpr short nAngleKind = 8;
// The preview arrow in device pixels.
constexpr int nArrowShaft = 35;
constexpr int nArrowHeadStart = 10;

// Gives the snap point where there is one, otherwise the point itself. The view must not be null.
CGPoint ptSnapped(CKapView* pView, const CGPoint& p)
{
    CGPoint ptSnap;
    return pView->pointBuffer.nSnapPnt(p, ptSnap) ? ptSnap : p;
}
} // namespace kvcmdhelpline

CRCmdHelpLineBase::CRCmdHelpLineBase(UINT nId)
{
    nCmdID = nId;
    nStep = 0;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    // Lines being placed among hidden ones could not be seen.
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView != nullptr && pView->showMode.uGetFlag(kvcmdhelpline::nConstructionFlag) == 0)
    {
        // vTerminate does not switch this off again, so the construction lines stay visible after
        // the command. Just these lines are drawn here, over what the view already shows.
        pView->showMode.vSetFlag(kvcmdhelpline::nConstructionFlag, 1);
        if (pDoc != nullptr)
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
            pDoc->vDrawConstructionLines(&dc, &context, 0, 0);
        }
    }
}

void CRCmdHelpLineBase::vTerminate()
{
    vStopRubberBand();
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vResetText();
}

// Takes ownership of the line: it goes to the document, or is deleted when there is none, and the
// caller must not use it afterwards. The undo step is stored before vAdd, so that it holds the
// document without the line. The closing vDo is the derived class's, which asks for the next line.
void CRCmdHelpLineBase::vPlace(CRHelpLine* pLine)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
    {
        delete pLine;
        return;
    }
    pDoc->vStoreUndoStep(nCmdID);
    pLine->vSetLayer(nGetActiveFrameLayer());
    pLine->vAdd(pDoc);
    pDoc->vSetModified(true);
    if (CKapView* pView = pGetActiveKapView())
    {
        CKapDC dc(FALSE);
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
        pLine->vDraw(&dc, &context, 0, 0);
    }
    nStep = 0;
    vDo();
}

// The first question is asked here and not in the base constructor, where a virtual call would not
// yet reach this class's vDo.
CRCmdHlCenter::CRCmdHlCenter(UINT nId) : CRCmdHelpLineBase(nId) { vDo(); }

void CRCmdHlCenter::vDo()
{
    using namespace kvcmdhelpline;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        vAskPoint(nFirstPointPrompt);
        nStep = 1;
        break;
    case 1:
        // Without an input step the view's last point is taken instead.
        ptFirst = ptSnapped(pView, pView->pInput != nullptr ? *pView->pInput->pGetPoint() : pView->lastPoint.m_pt);
        pView->lastPoint.vSet(ptFirst);
        vStartRubberBand(ptFirst);
        vAskPoint(nSecondPointPrompt);
        nStep = 2;
        break;
    case 2:
    {
        const CGPoint p = ptSnapped(pView, pView->pInput != nullptr ? *pView->pInput->pGetPoint() : ptFirst);
        // Ortho comes after snapping and has the last word, so with ortho on the second point may
        // lie beside the point snapped to.
        pView->pointBuffer.vApplyOrtho(ptFirst, p, ptSecond);
        pView->lastPoint.vSet(ptSecond);
        vStopRubberBand();
        // The line stands at right angles on the middle of the two points: (0,0) and (4000,0) give
        // the point (2000,0) and the angle 90.
        const CGPoint ptMid((ptFirst.x + ptSecond.x) / 2.0, (ptFirst.y + ptSecond.y) / 2.0, 0.0);
        vPlace(new CRHelpLine(ptMid, ::dGetAngle(ptFirst, ptSecond) + 90.0));
        break;
    }
    default:
        break;
    }
}

bool CRCmdHlCenter::bInUse(UINT nID) { return nID == kvcmdhelpline::nCancelId; }

CRHlPnt::CRHlPnt(UINT nId) : CRCmdHelpLineBase(nId)
{
    vInitMarker();
    vDo();
}

void CRHlPnt::vDo()
{
    using namespace kvcmdhelpline;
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
        ptAnchor = ptTakePoint();
        vStartRubberBand(ptAnchor);
        CKapView::vSetInput(pView, new CRInpAngle(nSpecifyAnglePrompt, nAngleKind, dAngle, ptAnchor), true);
        nStep = 2;
        break;
    case 2:
    {
        // A refused entry returns with nStep still 2, so the angle question stays open and the
        // band remains.
        double dValue = 0.0;
        if (!bReadStepNumber(dynamic_cast<CRInpAngle*>(pView->pInput), dValue))
            return;
        // The angle is kept as entered and offered again for the next line; the full-circle form
        // goes to the line alone. An entry of -90 is offered again as -90, while the line gets
        // 270.
        dAngle = dValue;
        vStopRubberBand();
        vPlace(new CRHelpLine(ptAnchor, kvdeg::dNorm360(dAngle)));
        break;
    }
    default:
        break;
    }
}

void CRHlPnt::vOnExecute() { vDo(); }

bool CRHlPnt::bInUse(UINT nID) { return nID == kvcmdhelpline::nExecuteId || nID == kvcmdhelpline::nCancelId; }

CRHlPar::CRHlPar(UINT nId) : CRCmdHelpLineBase(nId) { vDo(); }

void CRHlPar::vDo()
{
    using namespace kvcmdhelpline;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        CKapView::vSetInput(pView, new CRInpLine(nClickLinePrompt), true);
        nStep = 1;
        break;
    case 1:
    {
        auto* pLine = dynamic_cast<CRInpLine*>(pView->pInput);
        if (pLine == nullptr)
            return;
        ptSide = pLine->ptPick;
        pLine->vGetPick(ptRef, dLineAngle);
        // The side is the one the line was picked from: for a line at angle 0, a pick above it
        // gives 90 and one below it gives -90.
        dOffsetAngle = dLineAngle + (bIsLeftOfLine(ptRef, dLineAngle, ptSide) ? 90.0 : -90.0);
        CKapView::vSetInput(pView, new CRInpClick(nSpecifyDistancePrompt, nPointKind, s_dDistance), true);
        // Has to come before the preview, which draws nothing below step 2.
        nStep = 2;
        vDrawPreview();
        break;
    }
    case 2:
    {
        auto* pDistance = dynamic_cast<CRInpClick*>(pView->pInput);
        double dValue = 0.0;
        if (!bReadStepNumber(pDistance, dValue))
            return;
        s_dDistance = dValue;
        // This second drawing erases the arrow. It must come while the step is still 2 and before
        // the line is placed; a refused distance returns earlier and leaves the arrow standing.
        vDrawPreview();
        // A click decides the side anew, so the line can end up opposite to the arrow. With a
        // typed distance the side of the first pick stays.
        if (pDistance->bTakeClick())
            ptSide = *pDistance->pGetPoint();
        vCreateHelpLine();
        break;
    }
    default:
        break;
    }
}

// Works out the side again from ptSide, as a click may have changed it since the arrow was set.
// With the reference point (100,200), a line angle of 0, the left side and a distance of 500, the
// new line runs through (100,700) at angle 0.
void CRHlPar::vCreateHelpLine()
{
    const double d =
        (dLineAngle + (bIsLeftOfLine(ptRef, dLineAngle, ptSide) ? 90.0 : -90.0)) * kvdeg::kPi / 180.0;
    const CGPoint ptAnchor(ptRef.x + std::cos(d) * s_dDistance, ptRef.y + std::sin(d) * s_dDistance, 0.0);
    // Set here as well as in vPlace, which returns before its own reset when there is no document.
    nStep = 0;
    vPlace(new CRHelpLine(ptAnchor, dLineAngle));
}

// The arrow is laid out in pixels and then turned into world points, so it keeps its size at every
// zoom. With the shaft ending at 35 and the head starting at 10, each head stroke is 25 pixels
// long.
void CRHlPar::vGetPreviewArrow(const CKapView& view, CGPoint& ptTip, CGPoint& ptHead1, CGPoint& ptHead2) const
{
    const POINT ptBase = view.ptToDevice(ptRef);
    const double a = dOffsetAngle * kvdeg::kPi / 180.0;
    auto ptAlong = [&](int nPixels) {
        return POINT{ptBase.x + (LONG)std::lround(std::cos(a) * nPixels),
                     ptBase.y + (LONG)std::lround(std::sin(a) * nPixels)};
    };
    ptTip = view.ptToWorld(ptAlong(kvcmdhelpline::nArrowShaft));
    // Each head stroke reaches from the tip back to the shaft point 10
    // pixels out from the picked line, turned 30 degrees to its side.
    const CGPoint ptBack = view.ptToWorld(ptAlong(kvcmdhelpline::nArrowHeadStart));
    vRotateCGPoint(ptTip, ptBack, -30.0, ptHead1);
    vRotateCGPoint(ptTip, ptBack, 30.0, ptHead2);
}

// Each call toggles the arrow, so calls have to come in pairs with ptRef, dOffsetAngle and the
// view unchanged between them. Below step 2 there is no picked line yet and nothing is drawn.
void CRHlPar::vDrawPreview()
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || nStep < 2)
        return;
    CGPoint ptTip, ptHead1, ptHead2;
    vGetPreviewArrow(*pView, ptTip, ptHead1, ptHead2);
    const CGPoint aShaft[2] = {ptRef, ptTip};
    const CGPoint aHead1[2] = {ptTip, ptHead1};
    const CGPoint aHead2[2] = {ptTip, ptHead2};
    vDrawXorLines(aShaft, 2, false);
    vDrawXorLines(aHead1, 2, false);
    vDrawXorLines(aHead2, 2, false);
}

// While a line is being picked, Escape ends the command. At the distance question it erases the
// arrow first, since with nStep at 0 the preview would do nothing, and then asks for a line again.
void CRHlPar::vOnEscape()
{
    if (nStep == 1)
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->PostMessage(WM_COMMAND, kvcmdhelpline::nEndCommandId);
        return;
    }
    vDrawPreview();
    nStep = 0;
    vDo();
}

// At step 1 a line has to be clicked, so executing without a pick is ignored.
void CRHlPar::vOnExecute()
{
    if (nStep != 1)
        vDo();
}

// Puts the arrow back when the view is painted anew, so that the next toggle erases it instead of
// drawing it.
void CRHlPar::vDraw(CDC*, CRDrawContext*) { vDrawPreview(); }

// Replaces the base version without calling it: this command starts no rubber band, but its arrow
// has to be erased if the distance is still open.
void CRHlPar::vTerminate()
{
    if (nStep == 2 && pGetActiveKapView() != nullptr)
        vDrawPreview();
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vResetText();
}

// Executing is accepted once a line is picked, cancelling at every step.
bool CRHlPar::bInUse(UINT nID)
{
    return nID == kvcmdhelpline::nCancelId || (nID == kvcmdhelpline::nExecuteId && nStep > 1);
}

/*
 * Collects clicked points in aPnts and turns neighbouring pairs into lines or module lines that
 * join the document. CRCmdLineSteps::vDo is a small state machine: one call asks for a point, the
 * next takes it, and the virtual vMakeObjects runs when a series closes or a single line has its
 * second point. Code that sets nStep for later posts ID_INPUT_COMPLETE instead of calling vDo
 * directly. The preview of a series is drawn in XOR and its segments also sit in the view's snap
 * buffer, so the screen, the buffer and aPnts have to change together.
 */
#include "commands/RCmdLine.h"

#include <memory>
#include <vector>

#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RInputBar.h"
#include "core/RSelAr.h"
#include "drawing/RLine.h"
#include "drawing/RModuleLine.h"
#include "drawing/RModuleLineSettings.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInputCoord.h"

IMPLEMENT_DYNAMIC(CRCmdLineSteps, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdLine, CRCmdLineSteps)
IMPLEMENT_DYNAMIC(CRCmdModuleLine, CRCmdLineSteps)

BOOL CRCmdLine::s_bShowProps = 1;
BOOL CRCmdModuleLine::s_bShowProps = 1;

namespace kvcmdline
{
constexpr UINT nSeriesId = 32866;
constexpr UINT nStepBackId = 32801;
constexpr UINT nEndCommandId = 32814;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nToPointPrompt = 62231;
constexpr short nPointKind = 7;
constexpr short nLineType = 7;
constexpr short nSegmentDrawType = 14;
constexpr int nDrawingObjectsFlag = 44;
constexpr int nViewMaskFlag = 37;
// List kind of the top drawing list.
constexpr int nTopList = 2;

CMainFrame* pMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CKapMDIChildFrame* pActiveChild()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

// Posted, not sent: the message is handled after the current handler has returned, so callers can
// set nStep and finish their own work first.
void vPostStepDone()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, ID_INPUT_COMPLETE);
}
} // namespace kvcmdline

CRCmdLineSteps::CRCmdLineSteps(UINT nId, BOOL* pShowPropsFlag)
{
    using namespace kvcmdline;
    // bIsSeries reads nCmdID, so it is set before anything else.
    nCmdID = nId;
    CKapView* pActive = pGetActiveKapView();
    if (pActive != nullptr)
        ptSavedLast = pActive->lastPoint.m_pt;
    // The new objects must be seen being made.
    CKapMDIChildFrame* pChild = pActiveChild();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pChild != nullptr && !pChild->bShowFlag(nDrawingObjectsFlag))
    {
        // Switching the flag on doesn't paint by itself here, so the drawing lists are drawn
        // straight onto the active view.
        pChild->vSetShowFlag(nDrawingObjectsFlag, 1);
        if (pActive != nullptr && pDoc != nullptr)
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
            pDoc->vDrawDrawingLists(&dc, &context, 0, 0);
        }
    }
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    pShowProps = pShowPropsFlag;
    nStep = 0;
    // Inside this constructor the derived part doesn't exist yet, so vDo must not reach the pure
    // virtual vMakeObjects. With nStep at 0 it just asks for the first point.
    vDo();
}

bool CRCmdLineSteps::bIsSeries() const { return nCmdID == kvcmdline::nSeriesId; }

void CRCmdLineSteps::vSetUndoAvailable(BOOL bAvailable)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bStepStored = bAvailable;
}

void CRCmdLineSteps::vSetDrawingType(short nType)
{
    if (CMainFrame* pMain = kvcmdline::pMainFrame())
        pMain->m_nDrawingType = nType;
}

// Step 0 asks for the first point, 1 takes it, 2 asks for the next point and 3 takes that. Step 1
// falls through to 2, and a series goes round between 2 and 3.
void CRCmdLineSteps::vDo()
{
    using namespace kvcmdline;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        // Kept so that a cancelled or ended command can put the view's last point back to where it
        // was before the clicks.
        ptSavedLast = pActive->lastPoint.m_pt;
        vAskPoint(nSpecifyPointPrompt);
        nStep = 1;
        break;
    case 1:
        vSetDrawingType(nLineType);
        ptFirst = ptTakePoint();
        aPnts.Add(ptFirst);
        vStartRubberBand(ptFirst);
        [[fallthrough]];
    case 2:
        vAskPoint(nToPointPrompt);
        vSetUndoAvailable(FALSE);
        nStep = 3;
        break;
    case 3:
    {
        if (aPnts.GetSize() == 0 || pActive->pInput == nullptr)
            return;
        const CGPoint P = aPnts[aPnts.GetSize() - 1];
        const CGPoint Q = *pActive->pInput->pGetPoint();
        CGPoint ptOrtho, R;
        // The raw click Q is first aligned to P by the ortho mode and then projected to the guide.
        // R is the point that counts from here on, for the preview as well as for the finished
        // object.
        pActive->pointBuffer.vApplyOrtho(P, Q, ptOrtho);
        pActive->pointBuffer.vProjectToGuide(P, ptOrtho, R);
        pActive->lastPoint.vSet(R);
        // R joins the array before the closing test, so a series clicked A, B, C, C holds four
        // points. The makers skip the pair C, C and build AB and BC.
        aPnts.Add(R);
        vStopRubberBand();
        if (R.bNear2D(P) || !bIsSeries())
        {
            // vMakeObjects sets nStep and posts the next step itself, which is why this branch
            // returns without doing either.
            vMakeObjects();
            vSetDrawingType(0);
            return;
        }
        // The series goes on: the drawn segment can be snapped to.
        pActive->pointBuffer.vAddSegment(nSegmentDrawType, nullptr, P, R);
        const CGPoint aSegment[2] = {P, R};
        // Stays on screen as the preview of this segment; drawing the same points again in XOR
        // takes it off.
        vDrawXorLines(aSegment, 2, false);
        vStartRubberBand(R);
        nStep = 2;
        vPostStepDone();
        break;
    }
    default:
        break;
    }
}

void CRCmdLineSteps::vOnExecute() { vDo(); }

// Needs the preview erased beforehand, because it empties aPnts and the erasing works from those
// points. The last point is put back before step 0 comes round, since that step saves it again as
// ptSavedLast.
void CRCmdLineSteps::vStartNewCycle()
{
    aPnts.RemoveAll();
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(ptSavedLast);
    vSetUndoAvailable(TRUE);
    nStep = 0;
    kvcmdline::vPostStepDone();
}

void CRCmdLineSteps::vEraseSeries()
{
    // While a series is running, n points carry n - 1 preview segments: four points mean three
    // segments drawn and three entries to take from the snap buffer. With fewer than two points
    // there is nothing to erase.
    const INT_PTR n = aPnts.GetSize();
    if (n < 2)
        return;
    vDrawXorLines(aPnts.GetData(), (int)n, false);
    if (CKapView* pActive = pGetActiveKapView())
        for (INT_PTR i = 1; i < n; ++i)
            pActive->pointBuffer.bRemoveLast();
}

void CRCmdLineSteps::vOnStepBack()
{
    // The first point is still being asked for, so there is nothing to take back.
    if (nStep == 1)
        return;
    vStopRubberBand();
    CKapView* pActive = pGetActiveKapView();
    const INT_PTR n = aPnts.GetSize();
    if (n > 1 && pActive != nullptr)
    {
        // Takes back the last segment alone. With A, B, C collected, BC leaves the screen and the
        // snap buffer, C leaves aPnts, and the rubber band starts again from B. Step 2 then asks
        // for the next point.
        const CGPoint aSegment[2] = {aPnts[n - 2], aPnts[n - 1]};
        vDrawXorLines(aSegment, 2, false);
        pActive->pointBuffer.bRemoveLast();
        aPnts.RemoveAt(n - 1);
        pActive->lastPoint.vSet(aSegment[0]);
        nStep = 2;
        kvcmdline::vPostStepDone();
        vStartRubberBand(aSegment[0]);
        return;
    }
    // With just the first point collected, stepping back means asking for that point again.
    vStartNewCycle();
}

void CRCmdLineSteps::vOnEscape()
{
    if (nStep == 1)
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->PostMessage(WM_COMMAND, kvcmdline::nEndCommandId);
        return;
    }
    // Must come before vStartNewCycle, which clears the points the erasing needs.
    vEraseSeries();
    vStopRubberBand();
    vSetDrawingType(0);
    vStartNewCycle();
}

void CRCmdLineSteps::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCommand::vDraw(pDC, pContext);
    CKapView* pActive = pGetActiveKapView();
    if (nStep == 1 || pDC == nullptr || pActive == nullptr || aPnts.GetSize() < 2)
        return;
    const CRViewTransform& transform = *pActive->pCurTransform;
    POINT p = transform.ptToDevice(aPnts[0]);
    pDC->MoveTo(p.x, p.y);
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
    {
        p = transform.ptToDevice(aPnts[i]);
        pDC->LineTo(p.x, p.y);
        // Drawing the preview afresh also enters its segments in the snap buffer, so the points of
        // the series can still be snapped to after a repaint.
        pActive->pointBuffer.vAddSegment(kvcmdline::nSegmentDrawType, nullptr, aPnts[i - 1], aPnts[i]);
    }
}

void CRCmdLineSteps::vTerminate()
{
    vSetUndoAvailable(TRUE);
    CKapView* pActive = pGetActiveKapView();
    // Without a view there is no preview to erase and no last point to restore, but the collected
    // state is still dropped.
    if (pActive == nullptr)
    {
        vStopRubberBand();
        aPnts.RemoveAll();
        nStep = 0;
        return;
    }
    pActive->lastPoint.vSet(ptSavedLast);
    vSetDrawingType(0);
    if (nStep == 1)
        if (CRToolEntry* pEntry = pGetToolEntry())
            pEntry->vSetText("");
    // The erasing reads aPnts and so has to happen before RemoveAll below.
    vEraseSeries();
    vStopRubberBand();
    aPnts.RemoveAll();
    pActive->lastPoint.vSet(ptSavedLast);
    nStep = 0;
}

bool CRCmdLineSteps::bInUse(UINT nID)
{
    if (nID != kvcmdline::nStepBackId)
        return true;
    // Stepping back is offered in a series once the first point is in; a single line has no
    // segment to take back.
    return bIsSeries() && nStep >= 2;
}

// Examples: ARROW_START on the first line and ARROW_END on the last of three give ARROW_BOTH,
// while ARROW_START on the first and no end head on the last stays ARROW_START. With one line its
// own mode is returned unchanged.
int nCombineLineArrows(int nFirst, int nLast, INT_PTR nLines)
{
    if (nLines <= 1)
        return nFirst;
    if (nFirst == CRLine::ARROW_START)
        return nLast == CRLine::ARROW_END ? CRLine::ARROW_BOTH : CRLine::ARROW_START;
    return nLast == CRLine::ARROW_END ? CRLine::ARROW_END : nFirst;
}

CRCmdLine::CRCmdLine(UINT nId) : CRCmdLineSteps(nId, &s_bShowProps) {}

void CRCmdLine::vMakeLines()
{
    using namespace kvcmdline;
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr || pActive == nullptr)
        return;
    // aNew owns the lines until vAddObject takes them over, so leaving early or cancelling the
    // dialog destroys them without further code.
    std::vector<std::unique_ptr<CRLine>> aNew;
    const int nViewMaskValue = pActive->showMode.nGetFlag(nViewMaskFlag);
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
    {
        // Skips pairs without length, such as the repeated click that closes a series.
        if (aPnts[i - 1].bEqual(aPnts[i]))
            continue;
        aNew.push_back(std::make_unique<CRLine>(aPnts[i - 1], aPnts[i]));
        aNew.back()->vSetViewMaskForLevel(nViewMaskValue);
    }
    // Happens when the points all coincide, for instance when the first point is clicked twice. No
    // undo step is stored and the command asks for a first point again.
    if (aNew.empty())
    {
        aPnts.RemoveAll();
        nStep = 0;
        vPostStepDone();
        return;
    }
    CRSelAr aLines;
    for (auto& pLine : aNew)
    {
        // What the user last confirmed in the line dialog; the line page of
        // the project settings until then.
        pLine->m_nLineType = pDoc->nGetCommonInt21();
        pLine->m_nThickness = pDoc->nGetCommonInt22();
        pLine->m_nArrow = pDoc->nGetLineCommandMode();
        if (CRPrintColor* pColor = pLine->pGetColor())
        {
            pColor->vSetUse(pDoc->bGetLastPenFlag());
            pColor->vSet(COLORREF(pDoc->nGetLastPenValue()));
        }
        // aLines just borrows the pointers for the dialog and for the drawing below; it is emptied
        // whenever the lines are about to go or have been handed on.
        aLines.Add(pLine.get());
    }
    if (pShowProps != nullptr && *pShowProps)
    {
        // The dialog is opened through the last line but receives the whole list. On OK the first
        // line supplies the remembered type, thickness and pen, and the arrow mode is combined
        // from the first and the last.
        if (aNew.back()->bEditProperties(&aLines))
        {
            const CRLine& first = *aNew.front();
            pDoc->vSetCommonInt21Override(first.m_nLineType);
            pDoc->vSetCommonInt22Override(first.m_nThickness);
            pDoc->vSetLastPenFlag(first.m_PrintColor.bUse);
            pDoc->vSetLastPenValue(int(first.m_PrintColor.crGet()));
            pDoc->vSetLineCommandMode(nCombineLineArrows(first.m_nArrow, aNew.back()->m_nArrow, (INT_PTR)aNew.size()));
        }
        else
        {
            // The borrowed pointers go first, so aLines never refers to destroyed lines.
            aLines.RemoveAll();
            aNew.clear();
            // Two points have no preview segment in the snap buffer, because vDo enters one only
            // when a series goes on.
            if (aPnts.GetSize() > 2)
                vEraseSeries();
            vStartNewCycle();
            return;
        }
    }
    aPnts.RemoveAll();
    // Stored once and before the first vAddObject, so that a single undo step covers the whole
    // series.
    pDoc->vStoreUndoStep(nCmdID);
    const int nLayer = nGetActiveFrameLayer();
    for (auto& pLine : aNew)
    {
        pLine->vSetLayer(nLayer);
        // release gives the line to the document and leaves a null pointer in aNew. That is why
        // the drawing below takes its line from aLines.
        pDoc->vAddObject(pLine.release(), nTopList);
    }
    if (bIsSeries())
        pDoc->UpdateAllViews(nullptr);
    else if (CRObject* pFirst = aLines.GetSize() > 0 ? aLines.pGetObject(0) : nullptr)
    {
        // A single line shows at once, without waiting for a repaint.
        CKapDC dc(FALSE);
        CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
        pFirst->vDraw(&dc, &context, 0, 0);
    }
    aLines.RemoveAll();
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
    vSetUndoAvailable(TRUE);
    nStep = 0;
    vPostStepDone();
}

CRCmdModuleLine::CRCmdModuleLine(UINT nId) : CRCmdLineSteps(nId, &s_bShowProps) {}

// Runs like vMakeLines, but the objects are built with the document, get a label at once and are
// renumbered as a whole at the end.
void CRCmdModuleLine::vMakeModuleLines()
{
    using namespace kvcmdline;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pGetActiveKapView() == nullptr)
        return;
    std::vector<std::unique_ptr<CRModuleLine>> aNew;
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
    {
        if (aPnts[i - 1].bEqual(aPnts[i]))
            continue;
        aNew.push_back(std::make_unique<CRModuleLine>(pDoc, aPnts[i - 1], aPnts[i]));
        aNew.back()->vAssignLabel(pDoc);
    }
    if (aNew.empty())
    {
        aPnts.RemoveAll();
        nStep = 0;
        vPostStepDone();
        return;
    }
    if (pShowProps != nullptr && *pShowProps)
    {
        CRSelAr aLines;
        for (auto& pLine : aNew)
            aLines.Add(pLine.get());
        const bool bOk = aNew.back()->bEditProperties(&aLines) != FALSE;
        // Emptied on both outcomes, since on Cancel the lines are destroyed right after.
        aLines.RemoveAll();
        if (!bOk)
        {
            aNew.clear();
            vStartNewCycle();
            return;
        }
        // The style confirmed for the first line is the style of the next.
        CRModuleLineSettings* pSettings = pDoc->pGetModuleLineSettings();
        // Changed only after a confirmed dialog; with the dialog switched off the settings stay as
        // they are.
        pSettings->m_nLineType = aNew.front()->m_nLineType;
        pSettings->m_nThickness = aNew.front()->m_nThickness;
    }
    aPnts.RemoveAll();
    pDoc->vStoreUndoStep(nCmdID);
    const int nLayer = nGetActiveFrameLayer();
    for (auto& pLine : aNew)
    {
        pLine->vSetLayer(nLayer);
        pDoc->vAddObject(pLine.release(), nTopList);
    }
    // The renumbering gets nothing but the document, so the new lines have to be in it already.
    vRenumberModuleLines(pDoc);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pGetActiveKapView());
    pDoc->vSetModified(true);
    vSetUndoAvailable(TRUE);
    nStep = 0;
    vPostStepDone();
}

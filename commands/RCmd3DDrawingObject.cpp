/*
 * Collects the points of a polyline in plan, asks for one or two z-levels and turns each segment
 * into a CR3DDrawingObject of the active document. vDo is a state machine over nStep: a call takes
 * the answer to the question asked before and asks the next one. Steps 0 and 2 only ask, so code
 * that sets them posts ID_INPUT_COMPLETE to get the command run again. m_aPoints, the XOR lines on
 * the screen and the records in the view's point buffer describe the same segments and have to
 * change together.
 */
#include "commands/RCmd3DDrawingObject.h"

#include <vector>

#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/R3DDrawingObject.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "trussedit/RNameGenerator.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmd3DDrawingObject, CRCommand)

double CRCmd3DDrawingObject::s_dZLevel = 0.0;
// Ends of an upright object; each prompt offers the value entered last as its default.
double CRCmd3DDrawingObject::s_dUpperZLevel = 0.0;
double CRCmd3DDrawingObject::s_dLowerZLevel = 0.0;
BOOL CRCmd3DDrawingObject::s_bShowProps = 1;

namespace kvcmd3dobject
{
constexpr UINT ID_STEP_BACK = 32801;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nToPointPrompt = 62231;
constexpr UINT nZLevelPrompt = 62226;
constexpr UINT nUpperZLevelPrompt = 63005;
constexpr UINT nLowerZLevelPrompt = 63006;
constexpr short nValueKind = 7;
constexpr short nDrawType = 7;
constexpr short nSegmentType = 14;
constexpr int nDrawingListFlag = 62;
constexpr int nClashFlag = 63;
constexpr int nDrawingObjectList = 2;
constexpr int nModelStage = 8;

void vAskNumber(UINT nPrompt, double dDefault)
{
    vGiveStep(new CRInpClick(nPrompt, nValueKind, dDefault));
}

// Null when the current step is of another kind; the callers hand it to bReadStepNumber unchecked.
CRInpClick* pNumberStep() { return dynamic_cast<CRInpClick*>(pCurrentStep()); }
} // namespace kvcmd3dobject

CRCmd3DDrawingObject::CRCmd3DDrawingObject(UINT nId)
{
    using namespace kvcmd3dobject;
    nCmdID = nId;
    bool bSwitched = false;
    // Both flags are tested separately, but the drawing lists are drawn just once afterwards, and
    // not at all when both were already on.
    for (int nFlag : {nDrawingListFlag, nClashFlag})
        if (CKapChildFrame* pFrame = pGetActiveKapFrame(); pFrame != nullptr && !pFrame->bShowFlag(nFlag))
        {
            pFrame->vSetShowFlag(nFlag, 1);
            bSwitched = true;
        }
    if (bSwitched)
        if (CKapView* pView = pGetActiveKapView())
            if (CKapDoc* pDoc = pGetActiveDoc())
            {
                CKapDC dc(FALSE);
                CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
                pDoc->vDrawDrawingLists(&dc, &context, 0, 0);
            }
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    // The base class gets the address of the static flag, so a change made through it outlasts
    // this command object.
    pShowProps = &s_bShowProps;
    nStep = 0;
    vDo();
}

// Stepping back is refused in steps 0 and 1, where no point has been taken yet.
bool CRCmd3DDrawingObject::bInUse(UINT nID) { return nID != kvcmd3dobject::ID_STEP_BACK || nStep >= 2; }

void CRCmd3DDrawingObject::vSetDrawType(short nType)
{
    if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMain->m_nDrawingType = nType;
}

// Steps that wait for an answer: 1 first point, 3 next point, 4 common level, 5 upper level, 6
// lower level. An answer that can't be read leaves nStep as it is, so the same question stays
// open.
void CRCmd3DDrawingObject::vDo()
{
    using namespace kvcmd3dobject;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    switch (nStep)
    {
    case 0:
        // Kept so that a cancelled run can put the view's last point back.
        m_ptSavedLast = pActive->lastPoint.m_pt;
        vAskPoint(nSpecifyPointPrompt, nValueKind);
        nStep = 1;
        return;
    case 1:
        vSetDrawType(nDrawType);
        // The first point falls through to the next question. Step 2 is also entered by itself,
        // after a series segment or a step back, when m_aPoints already holds its start.
        m_ptFirst = ptTakePoint();
        m_aPoints.Add(m_ptFirst);
        vStartRubberBand(m_ptFirst);
        [[fallthrough]];
    case 2:
        vAskPoint(nToPointPrompt, nValueKind);
        // Off while points are collected; finishing, Escape, termination and stepping back past
        // the first point switch it on again.
        if (pDoc != nullptr)
            pDoc->m_bUndoEnabled = 0;
        nStep = 3;
        return;
    case 3:
    {
        if (pActive->pInput == nullptr || m_aPoints.GetSize() == 0)
            return;
        const CGPoint P = m_aPoints[m_aPoints.GetSize() - 1];
        CGPoint ptOrtho, R;
        // The raw input point is first made orthogonal to the previous point P, then projected to
        // the guide; R, not the click, is what gets stored.
        pActive->pointBuffer.vApplyOrtho(P, *pActive->pInput->pGetPoint(), ptOrtho);
        pActive->pointBuffer.vProjectToGuide(P, ptOrtho, R);
        pActive->lastPoint.vSet(R);
        m_aPoints.Add(R);
        vStopRubberBand();
        // Compared in plan only. In the single form (0,0) then (0,0) leads to step 5 and an
        // upright object, (0,0) then (5,0) to step 4. In a series a repeated point ends the
        // collecting.
        const bool bRepeated = R.bNear2D(P);
        if (bRepeated && !bSeries())
        {
            nStep = 5;
            vAskNumber(nUpperZLevelPrompt, s_dUpperZLevel);
            vStartRubberBand(m_ptFirst);
        }
        else if (bRepeated || !bSeries())
        {
            nStep = 4;
            vAskNumber(nZLevelPrompt, s_dZLevel);
            vStartRubberBand(R);
        }
        else
        {
            // One buffer record and one XOR line per accepted segment; stepping back and
            // vEraseSegments count on this pairing.
            pActive->pointBuffer.vAddSegment(nSegmentType, nullptr, P, R);
            const CGPoint aSegment[2] = {P, R};
            vDrawXorLines(aSegment, 2, false);
            vStartRubberBand(R);
            nStep = 2;
            vPostToMain(ID_INPUT_COMPLETE);
        }
        return;
    }
    // Both steps end the input: 4 gives the level of a flat object, 6 the lower level of an
    // upright one.
    case 4:
    case 6:
    {
        double dValue = 0.0;
        if (!bReadStepNumber(pNumberStep(), dValue))
            return;
        (nStep == 4 ? s_dZLevel : s_dLowerZLevel) = dValue;
        vStopRubberBand();
        vMakeObjects(nStep == 6);
        if (pDoc != nullptr)
            pDoc->m_bUndoEnabled = 1;
        // Set before the message is posted, so that the next run starts with a new first point.
        nStep = 0;
        vPostToMain(ID_INPUT_COMPLETE);
        vSetDrawType(0);
        return;
    }
    case 5:
    {
        double dValue = 0.0;
        if (!bReadStepNumber(pNumberStep(), dValue))
            return;
        // Stored right away, so the upper level is remembered even if the lower one is never
        // entered.
        s_dUpperZLevel = dValue;
        nStep = 6;
        vAskNumber(nLowerZLevelPrompt, s_dLowerZLevel);
        return;
    }
    default: return;
    }
}

// Builds the objects from m_aPoints and the static levels, and leaves m_aPoints empty on every
// path. Nothing reaches the document or its undo store until the properties are accepted.
void CRCmd3DDrawingObject::vMakeObjects(bool bUpright)
{
    using namespace kvcmd3dobject;
    CKapDoc* pDoc = pGetActiveDoc();
    // The point given twice only closes a series; as a segment of its own
    // it would make an object without length or height.
    const INT_PTR nLast = m_aPoints.GetSize() - 1;
    if (bSeries() && nLast >= 2 && m_aPoints[nLast].bNear2D(m_aPoints[nLast - 1]))
        m_aPoints.RemoveAt(nLast);
    if (pDoc == nullptr || m_aPoints.GetSize() < 2)
    {
        m_aPoints.RemoveAll();
        return;
    }
    // Collects each mark in use once, as input for the name generator.
    CStringArray aNames;
    if (CRObAr* pExisting = pDoc->pGet3DDrawingObjectAr())
        for (INT_PTR i = 0; i < pExisting->GetSize(); ++i)
            if (auto* pObject = dynamic_cast<CR3DDrawingObject*>(pExisting->GetAt(i)))
            {
                bool bKnown = false;
                for (INT_PTR j = 0; j < aNames.GetSize() && !bKnown; ++j)
                    bKnown = aNames[j] == pObject->m_strMark;
                if (!bKnown)
                    aNames.Add(pObject->m_strMark);
            }
    CR3DDrawingObject* pTemplate = pDoc->pGetDefault3DDrawingObject();
    // Generated once before the loop, so all segments of one run carry the same mark.
    const CString strName =
        CRNameGenerator(pDoc).strNextName(pTemplate != nullptr ? pTemplate->m_strMark : CString(), aNames);

    CRSelAr aNew;
    for (INT_PTR i = 1; i < m_aPoints.GetSize(); ++i)
    {
        CGPoint a = m_aPoints[i - 1];
        CGPoint b = m_aPoints[i];
        // With levels 0 and 2.5 an upright object runs from z 0 to z 2.5 over one plan point;
        // otherwise both ends get s_dZLevel.
        a.z = bUpright ? s_dLowerZLevel : s_dZLevel;
        b.z = bUpright ? s_dUpperZLevel : s_dZLevel;
        auto* pObject = new CR3DDrawingObject(pDoc, a, b);
        pObject->m_strMark = strName;
        aNew.Add(pObject);
    }
    // The first object shows the dialog and receives the whole array; with the properties switched
    // off it is skipped and the objects are accepted as they are.
    if (bGetShowProps() && !static_cast<CR3DDrawingObject*>(aNew[0])->bEditProperties(&aNew))
    {
        // The document doesn't know these objects yet, so they have to be deleted here.
        for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
            delete aNew[i];
        aNew.RemoveAll();
        if (m_aPoints.GetSize() > 2)
            vDrawXorLines(m_aPoints.GetData(), int(m_aPoints.GetSize()), false);
        m_aPoints.RemoveAll();
        if (CKapView* pActive = pGetActiveKapView())
            pActive->lastPoint.vSet(m_ptSavedLast);
        return;
    }
    m_aPoints.RemoveAll();
    // Stored once and before the first vAddObject, so the whole polyline is a single undo step.
    pDoc->vStoreUndoStep(nCmdID, 0);
    for (INT_PTR i = 0; i < aNew.GetSize(); ++i)
    {
        auto* pObject = static_cast<CR3DDrawingObject*>(aNew[i]);
        pDoc->vAddObject(pObject, nDrawingObjectList);
        pObject->vSetLayer(nGetActiveFrameLayer());
    }
    // Only the pointers are dropped; the objects now belong to the document.
    aNew.RemoveAll();
    pDoc->vUpdateModel(nModelStage);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pGetActiveKapView());
    pDoc->vSetModified(true);
}

// Four points mean three segments, hence three records removed. It needs the points, so callers
// empty m_aPoints afterwards.
void CRCmd3DDrawingObject::vEraseSegments()
{
    const INT_PTR nCount = m_aPoints.GetSize();
    if (nCount < 2)
        return;
    vDrawXorLines(m_aPoints.GetData(), int(nCount), false);
    if (CKapView* pActive = pGetActiveKapView())
        for (INT_PTR i = 1; i < nCount; ++i)
            pActive->pointBuffer.bRemoveLast();
}

// A redraw draws the collected polyline again and enters its segments into the point buffer once
// more, so they can still be snapped to.
void CRCmd3DDrawingObject::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    using namespace kvcmd3dobject;
    CRCommand::vDraw(pDC, pContext);
    CKapView* pActive = pGetActiveKapView();
    if (nStep == 1 || m_aPoints.GetSize() == 0 || pDC == nullptr || pActive == nullptr)
        return;
    const POINT ptStart = pActive->ptToDevice(m_ptFirst);
    pDC->MoveTo(ptStart.x, ptStart.y);
    for (INT_PTR i = 1; i < m_aPoints.GetSize(); ++i)
    {
        const POINT pt = pActive->ptToDevice(m_aPoints[i]);
        pDC->LineTo(pt.x, pt.y);
        pActive->pointBuffer.vAddSegment(nSegmentType, nullptr, m_aPoints[i - 1], m_aPoints[i]);
    }
}

void CRCmd3DDrawingObject::vOnStepBack()
{
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (nStep == 1 || pActive == nullptr)
        return;
    vStopRubberBand();
    const INT_PTR nCount = m_aPoints.GetSize();
    if (nCount > 1)
    {
        // From the lower level back to the upper one; the points stay untouched.
        if (nStep == 6)
        {
            nStep = 5;
            kvcmd3dobject::vAskNumber(kvcmd3dobject::nUpperZLevelPrompt, s_dUpperZLevel);
            vStartRubberBand(m_ptFirst);
            return;
        }
        if (nStep == 5 || (nStep == 4 && !bSeries()))
        {
            // Keeps only the first point. The single form never drew its segment in XOR, so there
            // is nothing to erase.
            m_aPoints.RemoveAt(1, nCount - 1);
            nStep = 2;
            vPostToMain(ID_INPUT_COMPLETE);
            pActive->lastPoint.vSet(m_ptFirst);
            vStartRubberBand(m_ptFirst);
            return;
        }
        // With points A, B, C the segment B-C is drawn over in XOR, its record goes, and the
        // rubber band starts at B again.
        const CGPoint aSegment[2] = {m_aPoints[nCount - 2], m_aPoints[nCount - 1]};
        vDrawXorLines(aSegment, 2, false);
        pActive->pointBuffer.bRemoveLast();
        m_aPoints.RemoveAt(nCount - 1);
        const CGPoint ptLast = m_aPoints[m_aPoints.GetSize() - 1];
        pActive->lastPoint.vSet(ptLast);
        nStep = 2;
        vPostToMain(ID_INPUT_COMPLETE);
        vStartRubberBand(ptLast);
        return;
    }
    // Only the first point was left, so the run starts over.
    m_aPoints.RemoveAll();
    pActive->lastPoint.vSet(m_ptSavedLast);
    if (pDoc != nullptr)
        pDoc->m_bUndoEnabled = 1;
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

// At the first point Escape ends the command; later it drops the current run and asks for a first
// point again.
void CRCmd3DDrawingObject::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // From step 4 on the single form holds two points but has no line on the screen; an XOR pass
    // would draw one instead of removing it.
    if (nStep < 4 || bSeries())
        vEraseSegments();
    vStopRubberBand();
    m_aPoints.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_ptSavedLast);
    if (pDoc != nullptr)
        pDoc->m_bUndoEnabled = 1;
    vSetDrawType(0);
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmd3DDrawingObject::vTerminate()
{
    CKapView* pActive = pGetActiveKapView();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bUndoEnabled = 1;
    if (pActive != nullptr)
        pActive->lastPoint.vSet(m_ptSavedLast);
    vSetDrawType(0);
    // The tool entry is emptied only if the command ends while it waits for a first point.
    if (nStep == 1)
        if (CRToolEntry* pEntry = pGetToolEntry())
            pEntry->vSetText("");
    vEraseSegments();
    vStopRubberBand();
    m_aPoints.RemoveAll();
    nStep = 0;
}

/*
 * Collects a polyline point by point and turns it into hoist load lines that share one mark. vDo
 * is a state machine: each pass handles the input nStep was waiting for and sets the next step,
 * and a posted ID_INPUT_COMPLETE carries it on where no new input is asked for at once.
 * m_aPolyline is the shared state from which drawing, snap segments and step back all work, so the
 * erasing functions must run before it is emptied. A point placed on the last corner ends the
 * polyline; vCreateLoadLines then adds the lines and vOfferNoggins looks for those without a
 * truss.
 */
#include "construction/RCmdHoistLoad.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RSelAr.h"
#include "floor/NogginDlgs.h"
#include "floor/RNogginBuilder.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "mainframe/MainFrame.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RNameGenerator.h"
#include "views/KapView.h"
#include "views/RInput.h"

IMPLEMENT_DYNAMIC(CRCmdHoistLoad, CRCommand)

BOOL CRCmdHoistLoad::s_bShowProps = 1;

namespace kvcmdhoistload
{
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nToPointPrompt = 62231;
constexpr UINT nStepBackId = 32801;
constexpr short nSegmentSnapKind = 14;
constexpr int nDrawingObjectsFlag = 44;
constexpr short nLineType = 7;
constexpr int nDrawingObjectList = 2;
constexpr int nTrussStage = 8;
constexpr int nAllStages = 2047;

// Set to nLineType when the first point is taken and put back to 0 when the polyline is finished,
// escaped or the command ends. Without a CMainFrame as main window nothing happens.
void vSetSuppressedType(short nType)
{
    if (auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()))
        pMain->m_nDrawingType = nType;
}

// Switched off while a polyline is being drawn. Each way out, by finishing, restarting or
// terminating, has to switch it on again, or the document would keep the flag off after the
// command.
void vEnableUndo(bool bEnable)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bUndoEnabled = bEnable ? 1 : 0;
}

// Each mark counted once, as the name generator wants them.
void vCollectLoadLineMarks(CKapDoc* pDoc, CStringArray& aMarks)
{
    CRHoistLoadLineAr* pLines = pDoc->pGetHoistLoadLineAr();
    for (INT_PTR i = 0; pLines != nullptr && i < pLines->GetSize(); ++i)
    {
        const CString& strMark = pLines->pGetAt(i)->m_strMark;
        bool bKnown = false;
        for (INT_PTR k = 0; k < aMarks.GetSize() && !bKnown; ++k)
            bKnown = aMarks[k] == strMark;
        if (!bKnown)
            aMarks.Add(strMark);
    }
}
} // namespace kvcmdhoistload

// The first prompt is already up when the constructor returns. Since vDo runs inside the
// constructor, it is this class's version that is called even for a derived object, and pShowProps
// and nStep must be set before it.
CRCmdHoistLoad::CRCmdHoistLoad(UINT nId)
{
    using namespace kvcmdhoistload;
    nCmdID = nId;
    vSwitchOnShowFlag(nDrawingObjectsFlag, &CKapDoc::vDrawDrawingLists);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    pShowProps = &s_bShowProps;
    nStep = 0;
    vDo();
}

// Step back is refused until a first corner exists; every other ID counts as in use.
bool CRCmdHoistLoad::bInUse(UINT nID) { return nID != kvcmdhoistload::nStepBackId || nStep >= 2; }

void CRCmdHoistLoad::vDo()
{
    using namespace kvcmdhoistload;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        // Kept so that Escape, step back past the first corner, a cancelled dialog and vTerminate
        // can put the view's last point back to where it was before this polyline.
        m_ptSavedLast = pActive->lastPoint.m_pt;
        vAskPoint(nSpecifyPointPrompt);
        nStep = 1;
        break;
    case 1:
        vSetSuppressedType(nLineType);
        m_ptFirst = ptTakePoint();
        m_aPolyline.RemoveAll();
        m_aPolyline.Add(m_ptFirst);
        vStartRubberBand(m_ptFirst);
        vAskPoint(nToPointPrompt);
        vEnableUndo(false);
        nStep = 3;
        break;
    case 2:
        vAskPoint(nToPointPrompt);
        vEnableUndo(false);
        nStep = 3;
        break;
    case 3:
    {
        if (m_aPolyline.GetSize() == 0 || pActive->pInput == nullptr)
            return;
        // Taken as a copy, because the Add further down may move the array's storage and a
        // reference would then dangle.
        const CGPoint L = m_aPolyline[m_aPolyline.GetSize() - 1];
        CGPoint ptOrtho, q;
        // The raw input is first constrained by ortho and then projected to a guide, both relative
        // to the last corner. Only the result q is stored, so the end test below compares the
        // corrected point and not the clicked one.
        pActive->pointBuffer.vApplyOrtho(L, *pActive->pInput->pGetPoint(), ptOrtho);
        pActive->pointBuffer.vProjectToGuide(L, ptOrtho, q);
        pActive->lastPoint.vSet(q);
        m_aPolyline.Add(q);
        vStopRubberBand();
        // The end test: input A, B, C, C arrives here with all four points in the array, the last
        // one equal to its predecessor. That closing point has had no segment drawn.
        if (q.bNear2D(L))
        {
            vRemoveSegments();
            vCreateLoadLines();
            vEnableUndo(true);
            nStep = 0;
            vPostToMain(ID_INPUT_COMPLETE);
            vSetSuppressedType(0);
            return;
        }
        pActive->pointBuffer.vAddSegment(nSegmentSnapKind, nullptr, L, q);
        // Only the newest segment is drawn. Repeating the older ones in XOR mode would erase them.
        vDrawXorLines(&m_aPolyline[m_aPolyline.GetSize() - 2], 2, false);
        vStartRubberBand(q);
        nStep = 2;
        vPostToMain(ID_INPUT_COMPLETE);
        break;
    }
    default:
        break;
    }
}

void CRCmdHoistLoad::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCommand::vDraw(pDC, pContext);
    if (nStep < 2 || m_aPolyline.GetSize() < 2)
        return;
    // A repaint wipes lines drawn in XOR mode, so here the whole polyline is drawn again, not just
    // its last segment.
    vDrawXorLines(m_aPolyline.GetData(), int(m_aPolyline.GetSize()), false);
    if (CKapView* pActive = pGetActiveKapView())
        for (INT_PTR i = 1; i < m_aPolyline.GetSize(); ++i)
            pActive->pointBuffer.vAddSegment(kvcmdhoistload::nSegmentSnapKind, nullptr, m_aPolyline[i - 1],
                                             m_aPolyline[i]);
}

void CRCmdHoistLoad::vRemoveSegments()
{
    if (CKapView* pActive = pGetActiveKapView())
        for (INT_PTR i = 1; i < m_aPolyline.GetSize(); ++i)
            pActive->pointBuffer.bRemoveLast();
}

// Works by drawing the same lines a second time, which in XOR mode removes them. It needs the
// corners still in m_aPolyline and leaves them there for the caller to clear.
void CRCmdHoistLoad::vErasePolyline()
{
    if (m_aPolyline.GetSize() >= 2)
        vDrawXorLines(m_aPolyline.GetData(), int(m_aPolyline.GetSize()), false);
    vRemoveSegments();
}

void CRCmdHoistLoad::vRestartPolyline()
{
    m_aPolyline.RemoveAll();
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(m_ptSavedLast);
    kvcmdhoistload::vEnableUndo(true);
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdHoistLoad::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // Erasing comes before vRestartPolyline, which empties the array the erasing reads from.
    vErasePolyline();
    vStopRubberBand();
    kvcmdhoistload::vSetSuppressedType(0);
    vRestartPolyline();
}

void CRCmdHoistLoad::vOnStepBack()
{
    if (nStep == 1)
        return;
    vStopRubberBand();
    CKapView* pActive = pGetActiveKapView();
    const INT_PTR n = m_aPolyline.GetSize();
    if (n >= 2 && pActive != nullptr)
    {
        // With corners A, B, C (n = 3) this redraws B-C to erase it; then C is removed, and index
        // n - 2 = 1 gives B as the start of the new rubber band.
        vDrawXorLines(&m_aPolyline[n - 2], 2, false);
        pActive->pointBuffer.bRemoveLast();
        m_aPolyline.RemoveAt(n - 1);
        const CGPoint ptLast = m_aPolyline[n - 2];
        pActive->lastPoint.vSet(ptLast);
        nStep = 2;
        vPostToMain(ID_INPUT_COMPLETE);
        vStartRubberBand(ptLast);
        return;
    }
    // Only the first corner was left, so there is no segment to take back and the command asks for
    // a first point again.
    vRestartPolyline();
}

void CRCmdHoistLoad::vTerminate()
{
    kvcmdhoistload::vEnableUndo(true);
    CKapView* pActive = pGetActiveKapView();
    if (pActive != nullptr)
        pActive->lastPoint.vSet(m_ptSavedLast);
    kvcmdhoistload::vSetSuppressedType(0);
    if (nStep == 1)
        if (CRToolEntry* pEntry = pGetToolEntry())
            pEntry->vSetText("");
    vErasePolyline();
    vStopRubberBand();
    m_aPolyline.RemoveAll();
    if (pActive != nullptr)
        pActive->lastPoint.vSet(m_ptSavedLast);
    nStep = 0;
}

void CRCmdHoistLoad::vCreateLoadLines()
{
    using namespace kvcmdhoistload;
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr || pActive == nullptr)
        return;
    CStringArray aMarks;
    vCollectLoadLineMarks(pDoc, aMarks);
    // The name is generated once, before the loop, from the document's default mark and the marks
    // already in use; that is why all segments of a polyline carry the same one.
    const CString strMark = CRNameGenerator(pDoc).strNextName(pDoc->pGetHoistLoadData()->m_strMark, aMarks);
    CArray<CRHoistLoadLine*, CRHoistLoadLine*> aLines;
    for (INT_PTR i = 1; i < m_aPolyline.GetSize(); ++i)
    {
        // Equal neighbours give no line: A, B, C, C becomes A-B and B-C. A polyline of A, A gives
        // none, and the function then ends without dialog or undo step.
        if (!m_aPolyline[i - 1].bNotEqual(m_aPolyline[i]))
            continue;
        auto* pLine = new CRHoistLoadLine(pDoc, m_aPolyline[i - 1], m_aPolyline[i]);
        pLine->m_strMark = strMark;
        aLines.Add(pLine);
    }
    if (aLines.GetSize() == 0)
    {
        m_aPolyline.RemoveAll();
        return;
    }
    if (bGetShowProps())
    {
        CRSelAr aEdited;
        for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
            aEdited.Add(aLines[i]);
        // The lines do not belong to the document yet. On Cancel they are deleted here, and as no
        // undo step has been stored so far, none has to be discarded.
        const int bOk = aLines[0]->bEditProperties(&aEdited);
        aEdited.RemoveAll();
        if (!bOk)
        {
            for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
                delete aLines[i];
            // The closing point repeats the last one and was never drawn;
            // the segments before it come off the view at once, not at the
            // next redraw.
            if (m_aPolyline.GetSize() > 2)
                vDrawXorLines(m_aPolyline.GetData(), int(m_aPolyline.GetSize() - 1), false);
            m_aPolyline.RemoveAll();
            pActive->lastPoint.vSet(m_ptSavedLast);
            return;
        }
        // The accepted values go into the document's load data, whose mark seeds the next
        // generated name. With the dialog switched off this data is left as it is.
        pDoc->pGetHoistLoadData()->vTakeFrom(*aLines[0]);
    }
    // nStep is still 3 here, so a repaint caused by the updates below would make vDraw draw the
    // polyline over the new lines if it were not emptied first.
    m_aPolyline.RemoveAll();
    // Stored before the first vAddObject, so that the step holds the state without the new lines.
    pDoc->vStoreUndoStep(nCmdID, 0);
    const int nLayer = nGetActiveFrameLayer();
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        aLines[i]->vSetLayer(nLayer);
        pDoc->vAddObject(aLines[i], nDrawingObjectList);
    }
    pDoc->vUpdateModel(nTrussStage);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
    vOfferNoggins(pDoc, aLines);
}

// Each line is tested against the trusses of its layer, and one that crosses none of them gets
// noggins along it. The lines themselves are already in the document, so leaving early here only
// means no noggins.
void CRCmdHoistLoad::vOfferNoggins(CKapDoc* pDoc, const CArray<CRHoistLoadLine*, CRHoistLoadLine*>& aLines)
{
    if (aLines.GetSize() == 0)
        return;
    // The lines of one polyline share the frame's layer: while storeys are
    // kept apart, a truss of another floor under them neither carries their
    // load nor bounds a noggin.
    CRNogginBuilder builder(pDoc, aLines[0]);
    CObArray aTrusses;
    pDoc->vGetTrussesOnLayerOf(aLines[0], aTrusses);
    CRNogginDlg dlg(AfxGetMainWnd(), FALSE);
    bool bAsked = false;
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        const CGLine line = aLines[i]->GetLine();
        bool bCrosses = false;
        for (INT_PTR k = 0; k < aTrusses.GetSize() && !bCrosses; ++k)
        {
            CGLine trussLine;
            CGPoint ptCut;
            if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(k)))
                bCrosses = pTruss->GetLine(trussLine).bIntersect(line, ptCut);
        }
        if (bCrosses)
            continue;
        if (!bAsked)
        {
            bAsked = true;
            if (dlg.DoModal() != IDOK)
                return;
        }
        builder.vPlaceAlongLoadLine(aLines[i], dlg.m_dFirst, dlg.m_dLast, dlg.m_dSpacing);
    }
    // Nothing created means the model update made by vCreateLoadLines still holds, and the full
    // update is saved.
    if (builder.m_aCreated.GetSize() == 0)
        return;
    builder.vMatchMarks();
    pDoc->vUpdateModel(kvcmdhoistload::nAllStages);
    pDoc->UpdateAllViews(nullptr);
}

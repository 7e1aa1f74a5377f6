/*
 * Draws section lines and opens section views from picked trusses. Drawing takes two points, then
 * a truss selection, and Enter in step 3 creates the line and exports its view; the other command
 * starts from an existing line and exports at each Enter. Both pick into the document's own
 * selection, which vTakeSelectedTrusses empties into a plain array before the export. While a line
 * is being made undo is off, and step 0 as well as vTerminate turn it on again.
 */
#include "construction/RCmdRoofSection.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "drawing/RRoofSection.h"
#include "drawing/RSectionSettings.h"
#include "mainframe/MainFrame.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"

#include <cctype>

IMPLEMENT_DYNAMIC(CRCmdTrussSel, CRCmdSel)
IMPLEMENT_DYNAMIC(CRCmdRoofSection, CRCmdTrussSel)
IMPLEMENT_DYNAMIC(CRCmdGenerateSection, CRCmdTrussSel)

namespace kvcmdsection
{
// Both commands pick whole objects, as "Select object" does, whatever
// selection ran before them.
void vSelectObjectsMode()
{
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->m_nSelectMode = 1;
}

constexpr int nDrawingObjectsFlag = 44;
constexpr int nTrussesFlag = 6;
constexpr WORD nTypeTruss = 4;
constexpr WORD nTypeSectionLine = 17;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr UINT nToPointPrompt = 62231;
constexpr UINT nSelectTrussesPrompt = 62476;
constexpr UINT nPropertiesId = 32800;
constexpr UINT nStepBackId = 32801;
constexpr UINT nNoViewObjectMenu = 288;

// Null without an active document, which the callers have to check for.
CRSelAr* pSelection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
}

void vEnableUndo(bool bEnable)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bUndoEnabled = bEnable ? 1 : 0;
}

// The picked trusses leave the selection for the section view.
void vTakeSelectedTrusses(CObArray& aTrusses)
{
    CRSelAr* pSel = pSelection();
    if (pSel == nullptr)
        return;
    // The trusses have to be collected first, since the next call empties the selection.
    vGetObjectsOfType(*pSel, nTypeTruss, aTrusses);
    pSel->vDeselectAll();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vNotifyFrames(pSel);
}

void vClearPickFilter(CKapView* pView)
{
    if (CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView())
        pActive->pointBuffer.vClearTypes();
}

bool bLabelUsed(const CStringArray& aLabels, const CString& strLabel)
{
    for (INT_PTR i = 0; i < aLabels.GetSize(); ++i)
        if (aLabels[i] == strLabel)
            return true;
    return false;
}
// The pick buffer's filter that keeps a window selection to trusses.
constexpr WORD nTrussWindowFilter = 10;
} // namespace kvcmdsection

// Returns null when there is no view or selection, or nothing lies at the point. The two arrays
// receive what changed, so that the caller can refresh just those objects.
CRObject* vSelectTrussAt(CKapView* pView, const CGPoint& pt, CObArray& aSelected, CObArray& aDeselected)
{
    CRSelAr* pSel = kvcmdsection::pSelection();
    if (pView == nullptr || pSel == nullptr)
        return nullptr;
    CRObject* pObject = nullptr;
    WORD nType = 0;
    if (!pView->pointBuffer.pFindObject(pt, false, pObject, nType) || pObject == nullptr)
        return nullptr;
    // Another kind of object is reported to the caller but leaves the selection as it was.
    if (nGetObjectTypeID(pObject) != kvcmdsection::nTypeTruss)
        return pObject;
    const INT_PTR nAt = iFindInArray(*pSel, pObject);
    if (nAt >= 0)
        pSel->vDeselectAt(nAt, aDeselected);
    else
    {
        pSel->Add(pObject);
        aSelected.Add(pObject);
    }
    return pObject;
}

bool vSelectTrussesInWindow(CKapView* pView, const CGRect& rcWindow, bool bCrossing, CObArray& aSelected,
                            CObArray& aDeselected)
{
    CRSelAr* pSel = kvcmdsection::pSelection();
    if (pView == nullptr || pSel == nullptr)
        return false;
    CGRect rc(rcWindow);
    // The corners come in the order of the drag, so they are put in order on a copy before the
    // search.
    rc.vNormalize();
    pView->pointBuffer.vAddType(kvcmdsection::nTrussWindowFilter);
    const int nChanged = pView->pointBuffer.nCollect(bCrossing ? 1 : 0, rc, *pSel, aDeselected, aSelected, 1);
    // The type filter belongs to the view and would go on limiting later picks if it stayed. This
    // call clears the buffer's types altogether, not just the one added above.
    pView->pointBuffer.vClearTypes();
    return nChanged != 0;
}

// With start label A and lines A and B the result is C; with start label C and lines A and C it is
// D, as the search begins at the start label and doesn't go back. Without a document the label is
// empty.
CString strNextSectionLabel(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return CString();
    const CRSectionSettings* pSettings = pDoc->pGetSectionSettings();
    const CString strDefault = pSettings != nullptr ? pSettings->m_strStartMark : CString("A");
    CStringArray aLabels;
    CRObAr* pLines = pDoc->pGetRoofSectionAr();
    for (INT_PTR i = 0; pLines != nullptr && i < pLines->GetSize(); ++i)
        if (auto* pLine = dynamic_cast<CRRoofSection*>(pLines->GetAt(i)))
            aLabels.Add(pLine->m_strMark);
    if (!kvcmdsection::bLabelUsed(aLabels, strDefault))
        return strDefault;
    // A start label that isn't a single letter, such as S1, makes the search begin at A. The
    // unsigned type matters because isalpha is undefined for negative char values. A lower-case
    // start works too: a gives 32, and 65 + 32 is a again.
    const unsigned char c0 = strDefault.GetLength() == 1 ? (unsigned char)strDefault[0] : 0;
    const int b = c0 != 0 && std::isalpha(c0) ? int(c0) - 65 : 0;
    const int n = int(aLabels.GetSize());
    for (int k = 0; k < n; ++k)
    {
        const CString strTry(char(65 + b + k));
        if (!kvcmdsection::bLabelUsed(aLabels, strTry))
            return strTry;
    }
    // Reached only when all n tries were taken. As there are just n labels, they are exactly those
    // n letters, so the next one must be free.
    return CString(char(65 + b + n));
}

// --- CRCmdRoofSection ---------------------------------------------------

CRCmdRoofSection::CRCmdRoofSection(UINT nID) : CRCmdTrussSel(nID)
{
    using namespace kvcmdsection;
    vSelectObjectsMode();
    bButtonDown = 0;
    bSnapAids = 1;
    nStep = 0;
    if (pGetActiveKapFrame() == nullptr)
        return;
    vSwitchOnShowFlag(nDrawingObjectsFlag, &CKapDoc::vDrawDrawingLists);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nID, 0));
    // Needs nStep at 0, so that the command opens with the question for the first point.
    vDo();
}

UINT CRCmdRoofSection::nGetPromptId() { return kvcmdsection::nSelectTrussesPrompt; }

void CRCmdTrussSel::vSelectAt(const CGPoint& pt)
{
    CObArray aSelected, aDeselected;
    vSelectTrussAt(pView != nullptr ? pView : pGetActiveKapView(), pt, aSelected, aDeselected);
    vRefreshViews(aSelected, aDeselected);
}

// The crossing argument is ignored and worked out from the drag itself: a start x of 500 and an
// end x of 200 means right to left, thus crossing.
void CRCmdTrussSel::vSelectWindow(const CGRect& rc, bool, double)
{
    CObArray aSelected, aDeselected;
    if (vSelectTrussesInWindow(pView != nullptr ? pView : pGetActiveKapView(), rc, ptWinStart.x > ptWinEnd.x,
                               aSelected, aDeselected))
        vRefreshViews(aSelected, aDeselected);
}

void CRCmdRoofSection::vDo()
{
    using namespace kvcmdsection;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        vEnableUndo(true);
        vAskPoint(nSpecifyPointPrompt);
        nStep = 1;
        break;
    case 1:
        ptStart = ptTakePoint();
        vStartRubberBand(ptStart);
        vAskPoint(nToPointPrompt);
        // The picked trusses are held until the line is made.
        vEnableUndo(false);
        nStep = 2;
        break;
    case 2:
    {
        if (pActive->pInput == nullptr)
            return;
        CGPoint ptGuide, ptOrtho;
        // The cursor is first drawn to a guide and the result then put through the ortho setting,
        // so the second call has the last word on the end point.
        pActive->pointBuffer.vProjectToGuide(ptStart, *pActive->pInput->pGetPoint(), ptGuide);
        pActive->pointBuffer.vApplyOrtho(ptStart, ptGuide, ptOrtho);
        // A line without length in plan is refused; nStep stays 2 and the end point is asked for
        // again.
        if (ptOrtho.bNear2D(ptStart))
        {
            vAskPoint(nToPointPrompt);
            return;
        }
        ptEnd = ptOrtho;
        pActive->lastPoint.vSet(ptEnd);
        vStopRubberBand();
        // The rubber band is gone by now, so the finished line is drawn in its place and stays
        // visible while trusses are picked.
        vDrawPreview();
        // Snap aids serve the two points only; vRestart turns them on again for the next line.
        bSnapAids = 0;
        vGiveStep(new CRInpSel(nSelectTrussesPrompt));
        nStep = 3;
        break;
    }
    case 3:
    {
        // The selection command's own press-and-release handling.
        nStep = 1;
        CRCmdSel::vDo();
        // The base command works with its own meaning of nStep, so it is lent 1 for the call, and
        // whatever it leaves there is replaced by this command's step 3.
        nStep = 3;
        break;
    }
    default: break;
    }
}

// XOR drawing undoes itself when repeated, so this must run once for each fresh picture: once when
// the line is fixed and once in each vDraw during step 3.
void CRCmdRoofSection::vDrawPreview()
{
    const CGPoint aLine[2] = {ptStart, ptEnd};
    vDrawXorLines(aLine, 2, false);
}

// From step 3 on the band is the selection window of the base class, before that the line from the
// start point. vSetCurPos splits in the same way.
void CRCmdRoofSection::vDrawRubberBand()
{
    if (nStep >= 3)
    {
        CRCmdSel::vDrawRubberBand();
        return;
    }
    CRCommand::vDrawRubberBand();
}

void CRCmdRoofSection::vSetCurPos(const CGPoint& pt)
{
    if (nStep >= 3)
        CRCmdSel::vSetCurPos(pt);
    else
        CRCommand::vSetCurPos(pt);
}

void CRCmdRoofSection::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    if (nStep < 2)
        return;
    CRCommand::vDraw(pDC, pContext);
    if (nStep == 3)
        vDrawPreview();
}

// Undo isn't touched here; step 0 of vDo enables it when the next line begins.
void CRCmdRoofSection::vRestart()
{
    bSnapAids = 1;
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

// Ends the command only while the first point is awaited. Later it drops the line and the picked
// trusses, and the full redraw removes the preview.
void CRCmdRoofSection::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vStopRubberBand();
    if (CRSelAr* pSel = kvcmdsection::pSelection())
        pSel->vDeselectAll();
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->vNotifyFrames(pDoc->pGetSelection());
        pDoc->UpdateAllViews(nullptr);
    }
    vRestart();
}

// Enter means done only while trusses are being picked; earlier it goes to vDo like any other
// input.
void CRCmdRoofSection::vOnExecute()
{
    if (nStep == 3)
        vCreateSection();
    else
        vDo();
}

// The undo step comes before any change, and the trusses leave the selection before the dialog
// opens. Cancelling the dialog therefore loses the picks as well, and the command begins again
// with a new line.
void CRCmdRoofSection::vCreateSection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr)
        return;
    vStopRubberBand();
    pDoc->vStoreUndoStep(nCmdID);
    pDoc->vSetModified(true);
    CObArray aTrusses;
    kvcmdsection::vTakeSelectedTrusses(aTrusses);
    auto* pLine = new CRRoofSection(ptStart, ptEnd);
    pLine->m_strMark = strNextSectionLabel(pDoc);
    CRSelAr aEdited;
    aEdited.Add(pLine);
    const int bOk = pLine->bEditProperties(&aEdited);
    // The list served only as an argument for the dialog and lets go of the line before it may be
    // deleted below.
    aEdited.RemoveAll();
    if (!bOk)
    {
        // Not yet added to the document, so the line is still owned here.
        delete pLine;
        if (pActive != nullptr)
            pActive->lastPoint.vSet(ptEnd);
        vRestart();
        pDoc->UpdateAllViews(nullptr);
        return;
    }
    pLine->vAdd(pDoc);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pLine->vExportSection(aTrusses);
    vRestart();
}

void CRCmdRoofSection::vTerminate()
{
    kvcmdsection::vClearPickFilter(pView);
    kvcmdsection::vEnableUndo(true);
    // Has to be read before the base class call and the reset of nStep below, or the preview line
    // could stay on screen.
    const bool bPreviewShown = nStep == 3;
    CRCmdSel::vTerminate();
    if (CRSelAr* pSel = kvcmdsection::pSelection())
        pSel->vDeselectAll();
    if (bPreviewShown)
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->UpdateAllViews(nullptr);
    nStep = 0;
}

bool CRCmdRoofSection::bInUse(UINT nID)
{
    return nID != kvcmdsection::nPropertiesId && nID != kvcmdsection::nStepBackId;
}

// --- CRCmdGenerateSection -----------------------------------------------

CRCmdGenerateSection::CRCmdGenerateSection(UINT nID, CRRoofSection* pSection) : CRCmdTrussSel(nID), m_pSection(pSection)
{
    using namespace kvcmdsection;
    vSelectObjectsMode();
    bButtonDown = 0;
    nStep = 0;
    if (pGetActiveKapFrame() == nullptr)
        return;
    vSwitchOnShowFlag(nTrussesFlag, &CKapDoc::vDrawTrusses);
    vShowCommandText(nID, nNoViewObjectMenu);
    vDo();
}

UINT CRCmdGenerateSection::nGetPromptId() { return kvcmdsection::nSelectTrussesPrompt; }

// The command stays active afterwards, so other trusses can be picked and shown for the same line.
// The line is null when it could not be found after a reload.
void CRCmdGenerateSection::vOnExecute()
{
    if (m_pSection == nullptr)
        return;
    CObArray aTrusses;
    kvcmdsection::vTakeSelectedTrusses(aTrusses);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
    m_pSection->vExportSection(aTrusses);
}

// The first Escape gives up the picked trusses, and one with nothing selected ends the command.
void CRCmdGenerateSection::vOnEscape()
{
    CRSelAr* pSel = kvcmdsection::pSelection();
    if (pSel != nullptr && pSel->GetSize() > 0)
    {
        CRCmdSel::vOnEscape();
        return;
    }
    vPostToMain(ID_COMMAND_END);
}

void CRCmdGenerateSection::vTerminate()
{
    kvcmdsection::vClearPickFilter(pView);
    CRCmdSel::vTerminate();
}

bool CRCmdGenerateSection::bInUse(UINT nID)
{
    return nID != kvcmdsection::nPropertiesId && nID != kvcmdsection::nStepBackId;
}

// Finds the line by its address, so it must run while m_pSection still points at a live object. An
// index of -1 stands for not found and makes vAfterDocRestored end the command.
void CRCmdGenerateSection::vOnDocRestored()
{
    m_nSectionIndex = -1;
    CKapDoc* pDoc = pGetActiveDoc();
    CRObAr* pLines = pDoc != nullptr ? pDoc->pGetRoofSectionAr() : nullptr;
    for (INT_PTR i = 0; pLines != nullptr && i < pLines->GetSize() && m_nSectionIndex < 0; ++i)
        if (pLines->GetAt(i) == m_pSection)
            m_nSectionIndex = i;
}

void CRCmdGenerateSection::vAfterDocRestored()
{
    // The reload made new objects: the line is found again by its place.
    CKapDoc* pDoc = pGetActiveDoc();
    CRObAr* pLines = pDoc != nullptr ? pDoc->pGetRoofSectionAr() : nullptr;
    // The reload may have left fewer lines: index 2 with only two lines gives null, and the
    // command ends instead of keeping a stale pointer.
    m_pSection = pLines != nullptr && m_nSectionIndex >= 0 && m_nSectionIndex < pLines->GetSize()
                     ? dynamic_cast<CRRoofSection*>(pLines->GetAt(m_nSectionIndex))
                     : nullptr;
    if (m_pSection == nullptr)
        vPostToMain(ID_COMMAND_END);
}

// The selection is emptied even when no command starts, so that the truss picking begins with
// nothing selected.
CRCommand* pStartGenerateSection(UINT nId)
{
    using namespace kvcmdsection;
    CRSelAr* pSel = pSelection();
    if (pSel == nullptr)
        return nullptr;
    CObArray aLines;
    vGetObjectsOfType(*pSel, nTypeSectionLine, aLines);
    pSel->vDeselectAll();
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->vNotifyFrames(pSel);
        pDoc->UpdateAllViews(nullptr);
    }
    auto* pLine = aLines.GetSize() == 1 ? dynamic_cast<CRRoofSection*>(aLines[0]) : nullptr;
    return pLine != nullptr ? new CRCmdGenerateSection(nId, pLine) : nullptr;
}

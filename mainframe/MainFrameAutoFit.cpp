// Fitting trusses to their connections in the truss design program: the
// selected trusses, the members connected to them one question at a time,
// and the trusses resting on a girder whose thickness or ply changed.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "app/RChangedTrussLists.h"
#include "app/RUndoManager.h"
#include "core/RSelAr.h"
#include "designlink/AutoJobFrame.h"
#include "designlink/RSelectTrussQuery.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/RefitTrusses.h"
#include "runtime/DebugTrace.h"
#include "runtime/RecentActions.h"
#include "runtime/WindowHelpers.h"
#include "truss/Truss.h"
#include "views/RMsgBox.h"

namespace kvautofitcmds
{
enum : UINT
{
    IDS_REFIT_TITLE = 64699,
    IDS_REFIT_QUESTION = 64700,
    IDS_DESIGN_TOO = 64719,
    ID_AUTOFIT_CONNECTED = 33368,
};
constexpr int nTypeTruss = 4;
constexpr int nLinkedEnd = 1;
constexpr int nAutoFitSetting = 245;
constexpr int nStageTransfer = 8;

CString strLoad(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

// The trusses are copied out before the selection is cleared, since clearing first would leave
// nothing to collect. Selected objects of other types are deselected too, without being reported.
// The frames are not notified here; a caller that wants them to follow does that itself.
void vTakeSelectedTrusses(CKapDoc* pDoc, CObArray& aTrusses)
{
    if (CRSelAr* pSelection = pDoc->pGetSelection())
    {
        vGetObjectsOfType(*pSelection, nTypeTruss, aTrusses);
        pSelection->vDeselectAll();
    }
}

void vDeselectAndNotify(CKapDoc* pDoc)
{
    pDoc->pGetSelection()->vDeselectAll();
    pDoc->vNotifyFrames(pDoc->pGetSelection());
}

// Compares pointers, so it finds the same object and not an equal one.
bool bHolds(const CObArray& a, const CObject* p)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == p)
            return true;
    return false;
}

} // namespace kvautofitcmds

// A refusal does not end the work here: vRunAutoFit is called either way and is told the answer
// through bConfirmed.
void CMainFrame::vAutoFitTrusses(CKapDoc* pDoc, const CObArray& aTrusses)
{
    CRAutoFitList list(this, pDoc);
    vFillAutoFitList(list, aTrusses);
    const bool bConfirmed = bConfirmAutoFitList(list);
    vRunAutoFit(list, aTrusses, bConfirmed);
}

void CMainFrame::OnAutoFitMacro()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aTrusses;
    kvautofitcmds::vTakeSelectedTrusses(pDoc, aTrusses);
    vAutoFitTrusses(pDoc, aTrusses);
}

// The selected trusses are the carriers; the ones to fit are the trusses with an end linked to a
// carrier. With girder G selected and A and B resting on it, the user is asked about A and B, not
// about G.
void CMainFrame::OnAutoFitConnected()
{
    using namespace kvautofitcmds;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aSelected;
    if (pDoc->pGetSelection()->GetSize() > 0)
    {
        vTakeSelectedTrusses(pDoc, aSelected);
        pDoc->vNotifyFrames(pDoc->pGetSelection());
    }

    CObArray aCandidates;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        for (short nEnd = 0; nEnd < 2; ++nEnd)
        {
            auto* pCarrier = dynamic_cast<CRTruss*>(pTruss->pGetEndObject(nEnd));
            // The cast gives null for an end that rests on something other than a truss, which
            // drops that end before the search.
            if (pTruss->nGetEndState(nEnd) == nLinkedEnd && pCarrier != nullptr && bHolds(aSelected, pCarrier))
            {
                aCandidates.Add(pTruss);
                // A truss with both ends on selected carriers must become a candidate only once,
                // or the user would be asked about it twice.
                break;
            }
        }
    }

    if (aCandidates.GetSize() > 0)
    {
        // One undo step is stored before the first question and serves all the rounds of the loop;
        // without candidates none is stored.
        pDoc->vStoreUndoStep(ID_AUTOFIT_CONNECTED);
        CRSelAr* pSelection = pDoc->pGetSelection();
        while (aCandidates.GetSize() > 0)
        {
            CObArray aTaken;
            // The member in question is selected and the frames are told before the box opens, so
            // that the user can see which one is meant.
            pSelection->Add(static_cast<CRObject*>(aCandidates[0]));
            pDoc->vNotifyFrames(pSelection);
            CSelectTrussQuery query(this);
            // The count includes the member now asked about: three candidates answered singly show
            // 3, 2 and 1.
            query.m_nRemaining = int(aCandidates.GetSize());
            const INT_PTR nAnswer = query.DoModal();
            // A query that could not be shown gives neither Yes nor No; kept,
            // the same member would be asked again for ever.
            if (nAnswer != IDYES && nAnswer != IDNO)
            {
                aCandidates.RemoveAll();
                vDeselectAndNotify(pDoc);
                if (CRUndoManager* pUndo = pDoc->pGetUndoManager())
                    pUndo->vStepBack();
                break;
            }
            // "All" covers this member and those still waiting, not the ones already refused. With
            // A, B, C and D, No at A and then All at B fits B, C and D in a single list.
            if (nAnswer == IDYES && query.m_nAnswer == CSelectTrussQuery::ANSWER_ALL)
            {
                aTaken.Append(aCandidates);
                // The first candidate is already selected from the question, so the selection is
                // emptied before the whole list goes in; otherwise it would be added twice.
                pSelection->vDeselectAll();
                for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
                    pSelection->Add(static_cast<CRObject*>(aCandidates[i]));
                aCandidates.RemoveAll();
            }
            else if (nAnswer == IDYES)
            {
                aTaken.Add(aCandidates[0]);
                aCandidates.RemoveAt(0);
            }
            else if (nAnswer == IDNO)
                aCandidates.RemoveAt(0);
            // A single Yes is fitted at once, before the next member is asked about. After a No
            // the list is empty and nothing runs.
            if (aTaken.GetSize() > 0)
                vAutoFitTrusses(pDoc, aTaken);
            if (pSelection->GetSize() > 0)
                vDeselectAndNotify(pDoc);
        }
    }
    pDoc->vUpdateModel(nStageTransfer);
}

void CMainFrame::OnUpdateAutoFitConnected(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Any selected object enables the command, not just a truss; without a truss among them the
    // handler finds no candidates.
    pCmdUI->Enable(pDoc != nullptr && pDoc->nGetCommonInt(kvautofitcmds::nAutoFitSetting) == 1 &&
                   pDoc->pGetSelection()->GetSize() > 0);
}

// Runs in two phases: the loop only collects the marks the user agrees to, and fitting starts
// after the last question. That is why Cancel at a late mark also drops every earlier Yes.
void CMainFrame::vCheckPlyChange(CKapDoc* pDoc)
{
    using namespace kvautofitcmds;
    if (pDoc == nullptr)
        return;
    vAddRelatedChangedTrusses(pDoc);
    // This refers to the document's own lists, not to a copy, so the trusses must be read out
    // before vClearTrussLists is called.
    const CRChangedTrussLists& lists = *pDoc->pGetChangedTrussAr();
    CStringArray aMarks;
    lists.vGetLoadedMarks(aMarks);
    if (aMarks.GetSize() == 0)
        return;
    // The frame is activated before the first question if a window of this class exists. The
    // messages on both sides bracket the call, so a log that ends between them points at it.
    if (FindWindow("ZolWClass", nullptr) != nullptr)
    {
        vTrace(0, "vCheckPlyChange, vStealFocus");
        vAddRecentMessage("vCheckPlyChange, vStealFocus");
        vActivateFrameWindow(AfxGetMainWnd(), this);
        vTrace(0, "vCheckPlyChange, after vStealFocus");
        vAddRecentMessage("vCheckPlyChange, after vStealFocus");
    }

    CStringArray aRefitMarks, aDesignMarks;
    // Carries the tick from one question to the next: set at the first mark, it is already set
    // when the second box opens.
    BOOL bDesign = FALSE;
    const INT_PTR nMarks = aMarks.GetSize();
    for (INT_PTR i = 0; i < nMarks; ++i)
    {
        CRTrussAr aOfMark;
        lists.vGetLoadedByMark(aMarks[i], aOfMark);
        CString strTitle, strText;
        strTitle.Format(strLoad(IDS_REFIT_TITLE), int(i + 1), int(nMarks));
        strText.Format(strLoad(IDS_REFIT_QUESTION), (LPCTSTR)aMarks[i]);
        CRFlagMsgBox box(strText, strTitle, strLoad(IDS_DESIGN_TOO));
        box.bFlag = bDesign;
        pDoc->vHighlightTrusses(aOfMark);
        const INT_PTR nAnswer = box.DoModal();
        // Done before the answer is looked at, so that no way out of the loop leaves trusses
        // highlighted.
        pDoc->vUnhighlightTrusses(aOfMark);
        bDesign = box.bFlag;
        if (nAnswer == IDCANCEL)
        {
            vClearTrussLists(pDoc);
            return;
        }
        const bool bAll = nAnswer == CRMsgBox::IDC_ALL;
        if (nAnswer != IDYES && !bAll)
            continue;
        // Yes takes one mark, All takes this one and the rest. With five marks and i = 2, Yes adds
        // index 2, and All adds 2, 3 and 4. The design tick of this box then holds for all of
        // them, so the design marks are always among the refit marks.
        for (INT_PTR k = i; k < (bAll ? nMarks : i + 1); ++k)
        {
            aRefitMarks.Add(aMarks[k]);
            if (bDesign)
                aDesignMarks.Add(aMarks[k]);
        }
        if (bAll)
            break;
    }
    if (aRefitMarks.GetSize() == 0)
        return;
    CRTrussAr aRefit, aDesign;
    for (INT_PTR i = 0; i < aRefitMarks.GetSize(); ++i)
        lists.vGetLoadedByMark(aRefitMarks[i], aRefit);
    for (INT_PTR i = 0; i < aDesignMarks.GetSize(); ++i)
        lists.vGetLoadedByMark(aDesignMarks[i], aDesign);
    vClearTrussLists(pDoc);
    // Without a mark ticked for design the trusses are only fitted; a single one is enough to
    // start the run that takes both lists.
    if (aDesign.GetSize() == 0)
        vAutoFitTrusses(pDoc, aRefit);
    else
        vStartAutoFitDesign(pDoc, aRefit, aDesign);
}

// The frame's one-shot trussmark commands (renumbering, finding identical
// trusses, unlinking them) and the small per-truss edits of the truss
// context menus.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "designlink/TrussFiles.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProcess.h"
#include "runtime/MenuHelpers.h"
#include "runtime/WindowHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/MarkRename.h"
#include "trussedit/RDesignLinks.h"
#include "trussedit/RFindMatching.h"
#include "views/RMsgBox.h"

#include <map>
#include <vector>

namespace kvframetrussmarks
{
// The command IDs must match those in the menus, since handlers compare them with the incoming nID
// and pass them on to the undo step. The IDS values name string resources.
enum : UINT
{
    ID_DECREASE_MARK = 33049,
    ID_INCREASE_MARK = 33050,
    ID_FIND_MATCHING = 33059,
    ID_SELECT_OBJECT = 32771,
    ID_REVERSE = 32888,
    ID_DISPLACE_HIP_RAFTER = 32881,
    ID_PAIRS_BY_SIZE = 33015,
    ID_REMOVE_TRUSS_PAIRS = 33016,
    ID_TOGGLE_CHORD_SIDE = 33173,
    ID_REMOVE_MANUAL_CUTS = 33107,
    ID_RESET_LOAD_TRANSFER = 33126,
    ID_LOCK_LOAD_TRANSFER = 33125,
    IDS_CHANGE_MARK = 64622,
    IDS_NO_MATCHES_LEFT = 64623,
    IDS_LOCK_LOAD_TRANSFER = 64774,
    IDS_MARK_IN_USE = 64542,
};
// Several of these share the value 8 without being related: one goes to vUpdateModel, one is
// compared with a brace's type, one is a tool rule. They cannot stand in for each other.
enum : int
{
    nUpdateTrusses = 8,
    nBraceStrongback = 8,
    nWriteDesignFiles = 1,
    // The tool rules the items share with the drawing tools.
    nRuleTrussesNoPanel = 8,
    nRuleSelection = 10,
    nRuleLoadTransfer = 16,
};
constexpr const char* pszPrintFailed = "Unable to print the following files:";

CString strLoad(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

// Common ending of the commands that change marks or pairs. The selection is emptied before the
// repaint, which comes last so that the views draw the updated model with nothing selected.
void vFinish(CKapDoc* pDoc)
{
    pDoc->pGetSelection()->vClear();
    pDoc->vSetModified(false);
    pDoc->vUpdateModel(nUpdateTrusses);
    pDoc->UpdateAllViews(nullptr);
}

// The matches of the trusses leave the list.
void vDropGroup(CRMatchAr& aMatches, const CObArray& aGroup) { aMatches.vRemoveTrusses(aGroup); }

// Asks group by group whether its trusses take the new mark; false after
// Cancel, with the list emptied.
bool bConfirmMatches(CKapDoc* pDoc, CRMatchAr& aMatches, bool bSelectionWasEmpty)
{
    CRSelAr* pSelection = pDoc->pGetSelection();
    CRMatchGroups groups(aMatches);
    // The count is taken once, so the total in the captions stays the same although refused groups
    // leave aMatches during the loop.
    const INT_PTR nGroups = groups.nGetCount();
    const CString strTitle = strGetCommandText(ID_FIND_MATCHING, 0, 0);
    bool bAskMore = true;
    for (INT_PTR i = 0; i < nGroups && bAskMore; ++i)
    {
        CObArray aGroup;
        CString strNewMark;
        groups.vGetGroup(i, aGroup, strNewMark);
        // aGroup[0] is read below, so an empty group has to be skipped. It still uses up its
        // number: if the second of three is empty, the captions run 1 (3), then 3 (3).
        if (aGroup.GetSize() == 0)
            continue;
        pSelection->vClear();
        for (INT_PTR j = 0; j < aGroup.GetSize(); ++j)
            pSelection->Add(aGroup[j]);
        // The group shows highlighted while its question is open: over a plan
        // that showed no selection it is drawn at once, else the view is
        // repainted so that the earlier selection goes.
        if (bSelectionWasEmpty)
            pDoc->vHighlightTrusses(aGroup);
        else
            pDoc->UpdateAllViews(nullptr);
        CString strText, strCaption;
        // The question quotes the mark of the group's first truss as the old one, whatever marks
        // the others carry.
        strText.Format(strLoad(IDS_CHANGE_MARK), (LPCTSTR) static_cast<CRTruss*>(aGroup[0])->m_strMark,
                       (LPCTSTR)strNewMark);
        // Groups are counted from 1 for the user: i = 0 of three gives "1 (3)" after the title.
        // The casts matter because %d reads an int, while INT_PTR is wider in a 64-bit build.
        strCaption.Format("%s %d (%d)", (LPCTSTR)strTitle, int(i + 1), int(nGroups));
        CRMsgBox box(strText, strCaption);
        const INT_PTR nAnswer = box.DoModal();
        // Cancel also takes back the groups already answered with Yes. That is possible because no
        // mark has changed yet: the caller applies the matches only after the last question.
        if (nAnswer == IDCANCEL)
        {
            aMatches.RemoveAll();
            pSelection->vClear();
            pDoc->UpdateAllViews(nullptr);
            return false;
        }
        // "All" accepts this group and ends the questions, so the later groups stay in aMatches
        // unasked and are applied too. No takes out just this one group and goes on.
        if (nAnswer == CRMsgBox::IDC_ALL)
            bAskMore = false;
        else if (nAnswer != IDYES)
            vDropGroup(aMatches, aGroup);
    }
    pSelection->vClear();
    // Also true when every group was refused; the caller recognises that by the empty list.
    return true;
}
} // namespace kvframetrussmarks

// Serves both the increase and the decrease command. The new marks are worked out and checked
// first, and the renaming runs only when the whole shift is possible.
void CMainFrame::OnShiftTrussmark(UINT nID)
{
    using namespace kvframetrussmarks;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(nID);
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    if (aTrusses.GetSize() == 0)
        return;
    CRMarkPairs aPairs;
    CStringArray aNewMarks;
    // ID 33050 gives +1; any other ID, in practice 33049, gives -1.
    const int nStep = nID == ID_INCREASE_MARK ? 1 : -1;
    // Only the mark of the first selected truss sets where the shift starts; the rest of the
    // selection has no influence on it.
    if (!bShiftMarksFrom(pDoc, static_cast<CRTruss*>(aTrusses[0])->m_strMark, nStep, aPairs, aNewMarks))
    {
        AfxMessageBox(IDS_MARK_IN_USE, MB_OK | MB_ICONEXCLAMATION);
        pDoc->pGetSelection()->vClear();
        // The renaming has not run, so the step stored above is dropped; otherwise Undo would
        // offer a step that changes nothing.
        pDoc->vDiscardUndoStep();
        return;
    }
    if (!aPairs.empty())
        bRenameMarks(aPairs, aNewMarks);
    vFinish(pDoc);
}

// Uses the same helper as the handler, so the item is grey just when the handler would find no
// truss to start from.
void CMainFrame::OnUpdateShiftTrussmark(CCmdUI* pCmdUI)
{
    CObArray aTrusses;
    vGetSelectedTrusses(pGetActiveDoc(), aTrusses);
    pCmdUI->Enable(aTrusses.GetSize() > 0);
}

// Runs in two phases. The search and the questions touch nothing but the selection; only when
// confirmed matches remain is the undo step stored and are the marks, links and files changed, in
// an order that matters.
void CMainFrame::OnFindMatchingTrusses()
{
    using namespace kvframetrussmarks;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aPool;
    vGetSelectedTrusses(pDoc, aPool);
    // Read now because bConfirmMatches fills and clears the selection. It is not the same as an
    // empty pool: with only walls selected the pool is empty, yet this is false.
    const bool bSelectionWasEmpty = pDoc->pGetSelection()->GetSize() == 0;
    // Without a selected truss the whole list is searched. A selection narrows only the trusses
    // that matches are sought for; they are compared with the whole list either way.
    if (aPool.GetSize() == 0)
        aPool.Append(*pDoc->pGetTrussAr());
    CRMatchAr aMatches;
    CRFindMatching finder(pDoc);
    // The per-mark link data is taken before any mark moves.
    std::map<CString, INT_PTR> aMarkData;
    {
        // The inner block ends the wait cursor before the questions and message boxes appear.
        CWaitCursor wait;
        finder.vFindMatches(aPool, *pDoc->pGetTrussAr(), aMatches);
        finder.vGetLinkCounts(*pDoc->pGetTrussAr(), aMarkData);
    }
    if (aMatches.GetSize() > 0 && !bConfirmMatches(pDoc, aMatches, bSelectionWasEmpty))
    {
        if (!bSelectionWasEmpty)
            pDoc->UpdateAllViews(nullptr);
        return;
    }
    // Reached both when the search found nothing and when the user refused every group; the
    // message is the same. No undo step exists yet, so there is none to take back.
    if (aMatches.GetSize() == 0)
    {
        AfxMessageBox(IDS_NO_MATCHES_LEFT, MB_OK);
        if (!bSelectionWasEmpty)
            pDoc->UpdateAllViews(nullptr);
        return;
    }
    CWaitCursor wait;
    // A running command is ended before the undo step is stored, so that it does not carry on over
    // trusses whose marks are changing.
    if (m_pCommand != nullptr)
        m_pCommand->vTerminate();
    pDoc->vStoreUndoStep(ID_FIND_MATCHING);
    CStringArray aReleased;
    // The marks being given up are collected before vApplyMatches, while the trusses still carry
    // them.
    vGetReleasedMarks(aMatches, aReleased);
    vApplyMatches(finder, aMatches);
    // The counts in aMarkData date from before the change, the truss list from after it; the call
    // needs both to tell which links changed.
    finder.vInvalidateChangedLinks(*pDoc->pGetTrussAr(), aMarkData);
    // Marks still carried by some truss leave the list before files are offered for deletion and
    // gaps are closed. If only one of two trusses marked A2 becomes A1, A2 is still in use and its
    // files must stay.
    vRemoveMarksInUse(pDoc, aReleased);
    vAskDeleteUnusedMarkFiles(pDoc, aReleased);
    vCloseMarkGaps(pDoc, aReleased);
    vRefreshListViews(pDoc);
    pDoc->vUpdateModel(nUpdateTrusses);
    pDoc->vSetModified(false);
    pDoc->UpdateAllViews(nullptr);
    // Posted, not sent: the select command starts only after this handler has returned.
    PostMessage(WM_COMMAND, ID_SELECT_OBJECT, 0);
}

void CMainFrame::OnUnlinkMatchingTrusses()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(0);
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    vUnlinkMatchingTrusses(pDoc, aTrusses);
    kvframetrussmarks::vFinish(pDoc);
}

// Goes from the selected strongbacks to the trusses they cross, from those to their marks, and
// writes the design files through one truss per mark.
void CMainFrame::OnWriteStrongbackTrussFiles()
{
    using namespace kvframetrussmarks;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRSelAr* pSelection = pDoc->pGetSelection();
    CObArray aBraces;
    vGetObjectsOfType(*pSelection, 11, aBraces);
    pSelection->vClear();
    CObArray aCrossed;
    // Braces of other types in the selection are passed over. All strongbacks fill the same array,
    // so the marks are taken from their crossed trusses together.
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(aBraces[i]); pBrace != nullptr && pBrace->nGetType() == nBraceStrongback)
            pBrace->bGetCrossedTrusses(*pDoc->pGetTrussAr(), aCrossed);
    CStringArray aMarks;
    vGetTrussMarks(aCrossed, aMarks);
    CRDesignLinks* pLinks = pDoc->pGetDesignLinks();
    // Without design links the loop does not run at all. A mark for which no truss is found is
    // skipped.
    for (INT_PTR i = 0; i < aMarks.GetSize() && pLinks != nullptr; ++i)
        if (CRTruss* pFirst = pFindTrussByName(aMarks[i], *pDoc->pGetTrussAr(), 0, false))
            pLinks->vWriteDesignFiles(pFirst, pDoc, nWriteDesignFiles, 0, 0);
}

void CMainFrame::OnReverseTrusses()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(0);
    CRSelAr* pSelection = pDoc->pGetSelection();
    // Objects the command does not take leave the selection before the trusses are read from it.
    pSelection->vFilterForCommand(kvframetrussmarks::ID_REVERSE);
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        pTruss->vReverse();
        // The parts belong to the truss as it lay before, so they are dropped after the turn.
        pTruss->vDeleteParts();
    }
    pSelection->vClear();
    // With nothing reversed the stored step is taken back and the document is neither marked nor
    // repainted.
    if (aTrusses.GetSize() == 0)
    {
        pDoc->vDiscardUndoStep();
        return;
    }
    pDoc->vSetModified(false);
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnTrussPairsBySize()
{
    using namespace kvframetrussmarks;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aSelected;
    vGetSelectedTrusses(pDoc, aSelected);
    CStringArray aMarks;
    vGetTrussMarks(aSelected, aMarks);
    // Tested before the undo step is stored, so a call without trusses leaves no trace in the undo
    // list.
    if (aMarks.GetSize() == 0)
        return;
    pDoc->vStoreUndoStep(ID_PAIRS_BY_SIZE);
    CRFormats* pFormats = pDoc->pGetFormats();
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        // Trusses of one mark share one design, so one too high takes the
        // whole mark into pairs.
        CObArray aGroup;
        // The group comes from the whole document, so trusses of the mark that are not selected
        // are checked and paired as well.
        vGetTrussesByMark(*pDoc->pGetTrussAr(), aMarks[m], aGroup);
        bool bExceeds = false;
        for (INT_PTR i = 0; !bExceeds && i < aGroup.GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(aGroup[i]))
                bExceeds = pTruss->bExceedsPairLimit(pDoc);
        auto* pFirst = aGroup.GetSize() > 0 ? dynamic_cast<CRTruss*>(aGroup[0]) : nullptr;
        if (!bExceeds || pFirst == nullptr || pFormats == nullptr)
            continue;
        // One new mark is drawn per group, ahead of the loop, so all second trusses of the group
        // share it: three trusses of one mark get three second trusses, again of one mark.
        const CString strMark = pFormats->GetNextMark(pFirst->nGetTypeIndex());
        // A truss that already has a pair keeps it, so running the command again does not pair it
        // twice.
        for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(aGroup[i]); pTruss != nullptr && pTruss->pGetPair() == nullptr)
                pTruss->vCreatePair(pDoc, strMark);
    }
    vFinish(pDoc);
}

void CMainFrame::OnRemoveTrussPairs()
{
    using namespace kvframetrussmarks;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRSelAr* pSelection = pDoc->pGetSelection();
    pSelection->vFilterForCommand(ID_REMOVE_TRUSS_PAIRS);
    CObArray aSelected;
    vGetSelectedTrusses(pDoc, aSelected);
    CStringArray aMarks;
    vGetTrussMarks(aSelected, aMarks);
    // A pair goes from every truss of the marks, selected or not: trusses of
    // one mark share one design.
    CObArray aTrusses;
    // The same array is passed for every mark and gathers the trusses of all of them.
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        vGetTrussesByMark(*pDoc->pGetTrussAr(), aMarks[i], aTrusses);
    if (aTrusses.GetSize() == 0)
        return;
    // The second trusses go as the pairs are removed; a selected second
    // truss must not be asked again once its first took it away.
    std::vector<CRTruss*> aFirsts;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]); pTruss != nullptr && pTruss->bIsPairFirst())
            aFirsts.push_back(pTruss);
    pDoc->vStoreUndoStep(ID_REMOVE_TRUSS_PAIRS);
    // Emptied before the pairs go, so that the selection holds no pointer to a second truss that
    // vRemovePair takes away.
    pSelection->vClear();
    for (CRTruss* pTruss : aFirsts)
        pTruss->vRemovePair(pDoc);
    vFinish(pDoc);
}

void CMainFrame::OnDisplaceHipRafter()
{
    using namespace kvframetrussmarks;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(ID_DISPLACE_HIP_RAFTER);
    CRSelAr* pSelection = pDoc->pGetSelection();
    pSelection->vFilterForCommand(ID_DISPLACE_HIP_RAFTER);
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        static_cast<CRTruss*>(aTrusses[i])->vDisplaceHipRafter();
    // The trusses were copied into aTrusses, so the selection can go before the model is updated
    // and drawn.
    pSelection->vClear();
    pDoc->vUpdateModel(nUpdateTrusses);
    pDoc->UpdateAllViews(nullptr);
}

void CMainFrame::OnToggleChordSide()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(kvframetrussmarks::ID_TOGGLE_CHORD_SIDE);
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    pDoc->pGetSelection()->vClear();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        static_cast<CRTruss*>(aTrusses[i])->vToggleChordSide();
    pDoc->vSetModified(false);
    // The 3D objects are brought up to date before the repaint, which would otherwise show the
    // chords on their former side.
    pDoc->vUpdate3DDrawingObjects();
    pDoc->UpdateAllViews(nullptr);
}

// The setting switched here is the design mirror. Each truss flips its own, so a mixed selection
// stays mixed.
void CMainFrame::OnToggleTrussSetting()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    pDoc->pGetSelection()->vClear();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        static_cast<CRTruss*>(aTrusses[i])->vToggleDesignMirror();
    pDoc->vSetModified(false);
    pDoc->UpdateAllViews(nullptr);
}

// Prints one PDF per mark, not per truss, and collects the paths that could not be handed over for
// a single message at the end.
void CMainFrame::OnPrintTrussSheets()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aTrusses;
    vGetSelectedTrusses(pDoc, aTrusses);
    CStringArray aDone;
    CString strFailed;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        bool bDone = false;
        // Marks that differ only in case count as one: trusses marked A1, a1 and B2 print two
        // sheets.
        for (INT_PTR j = 0; j < aDone.GetSize() && !bDone; ++j)
            bDone = aDone[j].CompareNoCase(pTruss->m_strMark) == 0;
        if (bDone)
            continue;
        // Noted before printing is tried, so a failing sheet is not tried again for the next truss
        // of its mark and is named only once.
        aDone.Add(pTruss->m_strMark);
        const CString strPdf = pTruss->strGetPdfPath(pDoc);
        if (strPdf.IsEmpty())
            break;
        // ShellExecute reports success by a value above 32. It only starts the program registered
        // for printing the file, so a failure further on does not show here.
        if (INT_PTR(ShellExecute(nullptr, "print", strPdf, nullptr, nullptr, SW_HIDE)) <= 32)
            strFailed += "\n" + strPdf;
    }
    // The user waits at the printer for every sheet: one that never comes
    // is named, all in one message, rather than missed in silence.
    if (!strFailed.IsEmpty())
        AfxMessageBox(kvframetrussmarks::pszPrintFailed + strFailed, MB_OK | MB_ICONWARNING);
}

void CMainFrame::OnRemoveManualCuts()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The helper gets the command ID along with the selection and calls the given member function
    // on the trusses.
    vApplyToSelectedTrusses(kvframetrussmarks::ID_REMOVE_MANUAL_CUTS, *pDoc->pGetSelection(),
                            &CRTruss::vClearManualCuts);
}

void CMainFrame::OnResetLoadTransfer()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    vApplyToSelectedTrusses(kvframetrussmarks::ID_RESET_LOAD_TRANSFER, *pDoc->pGetSelection(),
                            &CRTruss::vClearTransferItems);
}

void CMainFrame::OnLockLoadTransfer()
{
    using namespace kvframetrussmarks;
    CKapDoc* pDoc = pGetActiveDoc();
    // The document is tested first, so no question appears without one. Any answer but Yes leaves
    // the trusses as they are.
    if (pDoc == nullptr || AfxMessageBox(IDS_LOCK_LOAD_TRANSFER, MB_YESNO) != IDYES)
        return;
    vApplyToSelectedTrusses(ID_LOCK_LOAD_TRANSFER, *pDoc->pGetSelection(), pDoc->pGetTrussAr(),
                            &CRTruss::vReplaceTransferSources);
}

// Shared by several commands. A command routed here without a case of its own falls under the
// selection rule.
void CMainFrame::OnUpdateTrussmarkCommand(CCmdUI* pCmdUI)
{
    using namespace kvframetrussmarks;
    switch (pCmdUI->m_nID)
    {
    case ID_FIND_MATCHING: vUpdateByToolRule(pCmdUI, nRuleTrussesNoPanel); break;
    case ID_LOCK_LOAD_TRANSFER: vUpdateByToolRule(pCmdUI, nRuleLoadTransfer); break;
    default: vUpdateByToolRule(pCmdUI, nRuleSelection); break;
    }
}

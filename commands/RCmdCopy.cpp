/*
 * Copies or cuts the selection to the main window's clipboard and pastes it into the active
 * document, each as a command whose vDo advances by nStep. Copy takes a reference point,
 * duplicates the selected objects and turns references between them to the duplicates; cut also
 * records an undo step and deletes the originals. Paste duplicates the clipboard's contents once
 * more, lets the copies follow the pointer, asks for mirroring, position and angle, and hands them
 * to the document in vStore. Until then the paste command owns its copies, and ending it early
 * deletes them and drops its undo step.
 */
#include "commands/RCmdCopy.h"

#include <cmath>
#include <unordered_set>
#include <utility>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "core/RClipboard.h"
#include "core/RObject.h"
#include "bracing/RBrace.h"
#include "designlink/MarkFiles.h"
#include "designlink/RSignIn.h"
#include "designlink/RZqpOrder.h"
#include "drawing/RMLine.h"
#include "runtime/TypeSelect.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "printing/DesignProjectFile.h"
#include "printing/PathHelpers.h"
#include "platform/win32/WinProfile.h"
#include "trussdata/RDesignState.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/Profile.h"
#include "runtime/WindowHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussRemovalBurst.h"
#include "trussdata/RBasicTruss.h"
#include "trussedit/RDesignLinks.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "walls/RWall.h"

IMPLEMENT_DYNAMIC(CRCmdCopy, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdCut, CRCmdCopy)
IMPLEMENT_DYNAMIC(CRCmdPaste, CRCommand)

namespace kvcmdcopy
{
constexpr UINT ID_PROMPT_REFERENCE = 62240;
constexpr UINT ID_PROMPT_MIRROR = 62237;
constexpr UINT ID_PROMPT_ANGLE = 62225;
constexpr UINT ID_NO = 62210;
constexpr UINT ID_YES = 62209;
constexpr UINT ID_DIFFERENT_CODE = 61908;
constexpr UINT ID_KEEP_MARKS = 65237;
// The design state request of pasted trusses.
constexpr UINT ID_PASTE_TRANSFER = 988;
constexpr UINT ID_PROPERTIES = 32800;
constexpr UINT ID_STEP_BACK = 32801;
constexpr UINT ID_SELECTION_MENU = 288;
constexpr short KIND_LENGTH = 7;
constexpr int ALL_STAGES = 2047;
// These are compared with what nGetObjectTypeID returns, so they have to stay equal to the type
// IDs of the object classes.
constexpr WORD TYPE_WALL = 2;
constexpr WORD TYPE_TRUSS = 4;
constexpr WORD TYPE_LIMIT_LINE = 6;
constexpr WORD TYPE_MODEL_VIEWPORT = 89;
constexpr WORD TYPE_3D_VIEWPORT = 90;

// Null when the main window is not a CMainFrame; callers test for it before they touch the
// clipboard.
CRClipboard* pClipboard()
{
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pMain != nullptr ? &pMain->m_Clipboard : nullptr;
}

// Such a truss keeps its place: copy asks for no reference point, and paste stores it at once
// without mirroring, moving or turning it. Both commands rely on this one test, so they have to go
// on agreeing about it.
bool bIsSingleBasicTruss(const CObArray& aObjects)
{
    return aObjects.GetSize() == 1 && aObjects[0] != nullptr && aObjects[0]->IsKindOf(RUNTIME_CLASS(CRBasicTruss));
}

void vRedrawActiveView()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vUpdateView();
}
} // namespace kvcmdcopy

void vPruneMLines(CObArray& aObjects) { vPurgeDimLinesFromList(aObjects); }

// Toggles the keyboard between the input field and the main window. Focus anywhere outside the
// field, not just in the main window, goes to the field.
void vSwapFocusWithInputField()
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr)
        return;
    if (pBar->bEditHasFocus())
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SetFocus();
    }
    else
        pBar->vSetFocus();
}

// nMirror is the choice the objects show now, and they are mirrored only when the combo box
// differs from it. Mirroring twice about the same axis gives the first picture again, so going
// from 0 to 1 mirrors and going back from 1 to 0 undoes it with the same call. Returns true only
// if the objects were changed.
bool bMirrorForChoice(CObArray& aObjects, const CGPoint& ptCursor, int& nMirror)
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr || pBar->nGetComboSel() == nMirror)
        return false;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pObject = static_cast<CRObject*>(aObjects[i]))
            pObject->vMirror(ptCursor, 90.0);
    nMirror = pBar->nGetComboSel();
    return true;
}

// The order matters: the design links are rebuilt once for the document, then each truss has its
// design file rewritten before its design state is read, so that the state comes from the
// rewritten file. The array must hold trusses only, as its entries are cast without a test.
void vRefreshPastedTrusses(CKapDoc* pDoc, const CObArray& aTrusses, bool bCheckVariants)
{
    if (pDoc == nullptr || aTrusses.GetSize() == 0)
        return;
    if (CRDesignLinks* pLinks = pDoc->pGetDesignLinks())
        pLinks->vRebuild(pDoc);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        pTruss->vRewriteDesignFile(pDoc, 1, 0);
        pTruss->vReadDesignState(pDoc);
        // A design whose result data did not come along is designed no more.
        pTruss->vCheckDesignFiles(pDoc);
        if (bCheckVariants)
            pTruss->vCheckVariantFiles(pDoc);
    }
}

// Empties the caller's array. Each object is taken off the front, its connections are collected
// before vDeletePnt runs, and the same list then goes to vRemoveConnected. Whatever was connected
// to it is struck from the rest of the array, so a partner gets no pass of its own: with A joined
// to B in the list A, B, C, only A and C are worked on.
void vReconnectObjects(CObArray& aObjects)
{
    CObArray aWork;
    while (aObjects.GetSize() > 0)
    {
        auto* pObject = static_cast<CRObject*>(aObjects[0]);
        aObjects.RemoveAt(0);
        if (pObject == nullptr)
            continue;
        aWork.RemoveAll();
        pObject->vGetConnected(aWork);
        pObject->vDeletePnt();
        pObject->vRemoveConnected(aWork);
        for (INT_PTR i = 0; i < aWork.GetSize(); ++i)
            for (INT_PTR j = aObjects.GetSize() - 1; j >= 0; --j)
                if (aObjects[j] == aWork[i])
                    aObjects.RemoveAt(j);
    }
}

// --- CRCmdCopy ----------------------------------------------------------

CRCmdCopy::CRCmdCopy(UINT nID, CRSelAr* pSelection) : pSel(pSelection)
{
    // The command owns the selection it is given; vTerminate or the destructor deletes it. Undo
    // stays switched off in the document until the copy is made or the command terminates.
    nCmdID = nID;
    vShowCommandText(nID, kvcmdcopy::ID_SELECTION_MENU);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bUndoEnabled = 0;
    // One basic truss keeps its own position: no reference point is asked.
    nStep = pSel != nullptr && kvcmdcopy::bIsSingleBasicTruss(*pSel) ? 2 : 0;
    vDo();
}

// After vTerminate pSel is null and this does nothing; it matters when the command goes without
// having been terminated.
CRCmdCopy::~CRCmdCopy() { delete pSel; }

void CRCmdCopy::vDo()
{
    switch (nStep)
    {
    case 0:
        vSetStatusPaneText(0, "");
        // What the pointer rested on before the copy is no longer news.
        if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pMain->vSetIdle(0);
        vAskPoint(kvcmdcopy::ID_PROMPT_REFERENCE, kvcmdcopy::KIND_LENGTH);
        nStep = 1;
        return;
    case 1:
    {
        CRInput* pStep = pCurrentStep();
        // Without a point nStep stays at 1, so the next call of vDo looks for it again.
        if (pStep == nullptr || pStep->pGetPoint() == nullptr)
            return;
        const CGPoint pt = *pStep->pGetPoint();
        if (CKapView* pActive = pGetActiveKapView())
            pActive->lastPoint.vSet(pt);
        // Paste measures the shift of its copies from this point, so it is kept with the
        // clipboard's objects.
        if (CRClipboard* pBoard = kvcmdcopy::pClipboard())
            pBoard->m_ptReference = pt;
        [[fallthrough]];
    }
    // Entered from step 1 once the point is known, or directly for a single basic truss, for which
    // the clipboard's reference point is not set. The selection is cleared only after the copy has
    // read it.
    case 2:
        vCopyToClipboard();
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->m_bUndoEnabled = 1;
        if (pSel != nullptr)
            pSel->vDeselectAll();
        nStep = 3;
        vPostToMain(ID_COMMAND_END);
        return;
    default:
        return;
    }
}

// Fills the clipboard in two passes: first all duplicates are made, then their references are
// turned. An object may refer to one that comes later in the selection, whose copy does not exist
// during the first pass. The clipboard receives only the copies of selected objects; copies of
// their parts are known through aNew alone.
void CRCmdCopy::vCopyToClipboard()
{
    CRClipboard* pBoard = kvcmdcopy::pClipboard();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pBoard == nullptr || pDoc == nullptr || pSel == nullptr)
        return;
    CWaitCursor wait;
    pBoard->vDeleteAll();
    pBoard->vStamp();
    // One pair of arrays for the whole selection: a copy records the parts it
    // copied with it (a plane's surfaces and lines), so an object already
    // copied as part of another is not copied twice and references between
    // the copied objects, parts included, turn to the copies.
    CRObAr aOld, aNew;
    // Copies only ever add to the pair, so what has been copied is followed
    // by taking in what each copy appended: a look at the whole of aOld for
    // each object would grow with the square of the selection.
    std::unordered_set<const CObject*> copied;
    // Number of entries of aOld already in the set. If a plane's copy appends three parts and the
    // loop then adds the plane itself, aOld holds four entries and vTakeNew moves nTaken from 0 to
    // 4; a part that is selected as well is then skipped.
    INT_PTR nTaken = 0;
    // Each truss copied reads the design state of its mark's files, which
    // the source read already: the trusses of a mark look at their files
    // once, while this program changes none of them.
    const KvProfileReadBurst reads;
    const CRDesignStateBurst states;
    const auto vTakeNew = [&] {
        // A shorter list means that entries were taken out, so the set can no longer be trusted
        // and is built again from the start.
        if (aOld.GetSize() < nTaken)
        {
            copied.clear();
            nTaken = 0;
        }
        for (; nTaken < aOld.GetSize(); ++nTaken)
            copied.insert(std::as_const(aOld).GetAt(nTaken));
    };
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
    {
        CRObject* pObject = pSel->pGetObject(i);
        if (pObject == nullptr || copied.count(pObject) != 0)
            continue;
        CRObject* pCopy = pObject->pDuplicate(*pDoc, aOld, aNew);
        if (pCopy == nullptr)
        {
            // A duplicate that fails may still have added parts to the pair, so they are taken in
            // here too.
            vTakeNew();
            continue;
        }
        // Entry i of aOld belongs to entry i of aNew; both must be added together or references
        // would turn to the wrong copies.
        aOld.Add(pObject);
        aNew.Add(pCopy);
        vTakeNew();
        pBoard->Add(pCopy);
    }
    for (INT_PTR i = 0; i < pBoard->GetSize(); ++i)
        static_cast<CRObject*>(pBoard->GetAt(i))->vUpdateRefs(aOld, aNew);
    vPruneMLines(*pBoard);
    // Paste compares this path and design code with its own document to tell whether the objects
    // come from another project and whether their trusses may be taken over.
    pBoard->m_strSourcePath = pDoc->GetPathName();
    pBoard->m_nSourceDesignCode = pDoc->eDesignCode;
}

void CRCmdCopy::vOnEscape() { vEndCommand(); }

void CRCmdCopy::vOnExecute() { vDo(); }

void CRCmdCopy::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    vDrawMarked(pSel, pDC, pContext);
    CRCommand::vDraw(pDC, pContext);
}

// Setting pSel to null after deleting it keeps the destructor from deleting it again and lets a
// later vDraw see that there is no selection.
void CRCmdCopy::vTerminate()
{
    if (pSel != nullptr)
        pSel->vDeselectAll();
    delete pSel;
    pSel = nullptr;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bUndoEnabled = 1;
}

bool CRCmdCopy::bInUse(UINT nID) { return nID != kvcmdcopy::ID_PROPERTIES && nID != kvcmdcopy::ID_STEP_BACK; }

// Objects being copied get no menu of their own; others do, and so does everything once the
// selection is gone.
bool CRCmdCopy::bOfferObjectMenu(CRObject* pObject) { return pSel == nullptr || iFindInArray(*pSel, pObject) < 0; }

bool CRCmdCopy::bAllowUndo() { return false; }

// --- CRCmdCut -----------------------------------------------------------

CRCmdCut::CRCmdCut(UINT nID, CRSelAr* pSelection) : CRCmdCopy(nID, pSelection) {}

void CRCmdCut::vCopyToClipboard() { vCutToClipboard(); }

// Stores the undo step before anything changes, copies, then deletes. The pointers are gathered in
// aObjects first, and those become the document's selection, which the deletion loop consumes.
void CRCmdCut::vCutToClipboard()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pSel == nullptr)
        return;
    CWaitCursor wait;
    pDoc->vStoreUndoStep(nCmdID);
    CObArray aObjects;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
            aObjects.Add(pObject);
    pDoc->vUpdateFloorOpenings(aObjects);
    // The clipboard gets duplicates, made while the originals still exist, so it does not depend
    // on the objects deleted below. The call names the base class because the override leads back
    // into this method and would recurse without end.
    CRCmdCopy::vCopyToClipboard();
    // The document's selection holds what goes, so that deleting an object
    // also takes it out of the selection.
    auto* pCut = new CRSelAr;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        pCut->Add(aObjects[i]);
    pDoc->vSetSelection(pCut);
    {
        // A cut of many trusses: each would walk every truss of the house
        // for those naming it; the burst ends before the model's update,
        // which must see the names and counts the removals left.
        CRTrussRemovalBurst burst(pDoc);
        // Deleting one object may delete others (the first truss of a pair
        // takes its top hat along), and each leaves the document's selection
        // as it goes: the loop takes what is left of that selection, never a
        // list that may still name a deleted object. One that may not be
        // deleted leaves the selection unasked again.
        while (pCut->GetSize() > 0)
        {
            auto* pObject = static_cast<CRObject*>(std::as_const(*pCut).GetAt(0));
            // Looks two places ahead. With trusses A to E that delete only themselves, C is
            // prefetched while A goes, D with B and E with C; the last two passes have nothing
            // left to prefetch.
            if (pCut->GetSize() > 2)
                vPrefetchTrussAhead(std::as_const(*pCut).GetAt(2));
            if (pObject->bIsFree())
                pObject->vDelete(pDoc);
            // Makes each pass shorten the list: an object that is not free, or that did not leave
            // the selection on deletion, is taken out here, since otherwise the loop would meet it
            // at index 0 forever.
            if (pCut->GetSize() > 0 && std::as_const(*pCut).GetAt(0) == pObject)
                pCut->vRemoveObject(pObject);
        }
    }
    pCut->RemoveAll();
    // The command's own selection still names objects that are now deleted. It has to be empty
    // before vDo and vTerminate call vDeselectAll on it.
    pSel->RemoveAll();
    pDoc->vUpdateModel(kvcmdcopy::ALL_STAGES);
    pDoc->vSetModified(true);
    pDoc->UpdateAllViews(nullptr);
    kvcmdcopy::vRedrawActiveView();
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vRemoveUnused(pDoc);
}

// --- CRCmdPaste ---------------------------------------------------------

CRCmdPaste::CRCmdPaste(UINT nID, BYTE bKeepLayersIn, BYTE bRecordUndo) : bKeepLayers(bKeepLayersIn)
{
    using namespace kvcmdcopy;
    nCmdID = nID;
    nStep = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    CRClipboard* pBoard = pClipboard();
    if (pDoc == nullptr || pBoard == nullptr)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (bRecordUndo)
    {
        // Recorded before the document is touched. bUndoPending marks the step as this command's
        // to discard, until vStore clears the flag.
        pDoc->vStoreUndoStep(nID);
        bUndoPending = 1;
    }
    vShowCommandText(nID, 0);
    const bool bCrossProject = pBoard->m_strSourcePath.CompareNoCase(pDoc->GetPathName()) != 0;
    const bool bSingleBasic = bIsSingleBasicTruss(*pBoard);
    // Kept apart from the clipboard's path, which may be overwritten with the current project's
    // path below; vCopySignatures still needs the folder the trusses came from.
    strSourcePath = pBoard->m_strSourcePath;
    bool bHoldsTruss = false, bHoldsTrussClass = false;
    for (INT_PTR i = 0; i < pBoard->GetSize(); ++i)
    {
        CObject* pObject = pBoard->GetAt(i);
        // Two different tests: the type ID decides whether differing design codes forbid the
        // paste, while the exact runtime class, derived classes not counted, decides whether the
        // question about keeping marks is asked.
        bHoldsTruss = bHoldsTruss || nGetObjectTypeID(pObject) == TYPE_TRUSS;
        bHoldsTrussClass = bHoldsTrussClass || pObject->GetRuntimeClass() == RUNTIME_CLASS(CRTruss)
                           || pObject->GetRuntimeClass() == RUNTIME_CLASS(CRBasicTruss);
    }
    if (bCrossProject && pDoc->eDesignCode != pBoard->m_nSourceDesignCode && bHoldsTruss)
    {
        AfxMessageBox(ID_DIFFERENT_CODE, MB_ICONINFORMATION);
        vPostToMain(ID_COMMAND_END);
        return;
    }
    CObArray aRefused;
    if (bCrossProject || bSingleBasic)
    {
        bool bKeepMarks = false;
        if (bCrossProject && bHoldsTrussClass)
        {
            const int nAnswer = AfxMessageBox(ID_KEEP_MARKS, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (nAnswer == IDCANCEL)
            {
                vDropUndoStep();
                vPostToMain(ID_COMMAND_END);
                return;
            }
            bKeepMarks = nAnswer == IDYES;
        }
        // Fills aDesignNames, which vStore checks the trusses against, and aRefused, whose objects
        // the loop below leaves out. A result of 0 ends the whole paste.
        nTrussFileResult = short(pBoard->nPrepareTrussPaste(aDesignNames, aRefused, bKeepMarks));
        if (nTrussFileResult == 0)
        {
            vDropUndoStep();
            vPostToMain(ID_COMMAND_END);
            return;
        }
        // With nothing refused the clipboard now counts as belonging to this project, so pasting
        // it here again asks no question about marks. If something was refused the old path stays,
        // and the next paste goes through the preparation again.
        if (aRefused.GetSize() == 0)
            pBoard->m_strSourcePath = pDoc->GetPathName();
    }
    const CRSignSettings* pSign = pGetSignSettings();
    const bool bSignatureTransfer = bCrossProject && pSign != nullptr && pSign->m_nActive != 0;
    CRObAr aOld, aNew;
    for (INT_PTR i = 0; i < pBoard->GetSize(); ++i)
    {
        auto* pSource = static_cast<CRObject*>(pBoard->GetAt(i));
        if (iFindInArray(aRefused, pSource) >= 0)
            continue;
        CRObject* pCopy = pSource->pDuplicate(*pDoc, aOld, aNew);
        if (pCopy == nullptr)
            continue;
        const WORD nType = nGetObjectTypeID(pCopy);
        if (bKeepLayers)
            pCopy->vSetLayer(pSource->nGetLayer());
        aOld.Add(pSource);
        aNew.Add(pCopy);
        aCopies.Add(pCopy);
        if (bSignatureTransfer && nType == TYPE_TRUSS)
            aTransfer.Add(pCopy);
        // Limit lines are always reconnected after storing, walls only if at least one of their
        // two ends has no link. A wall linked at both ends keeps its connections as copied.
        if (nType == TYPE_LIMIT_LINE)
            aReconnect.Add(pCopy);
        else if (nType == TYPE_WALL)
            if (auto* pWall = dynamic_cast<CRWall*>(pCopy); pWall != nullptr && (!pWall->bIsLinked(0) || !pWall->bIsLinked(1)))
                aReconnect.Add(pCopy);
    }
    // Reached with an empty clipboard, or when each object was refused or could not be duplicated.
    if (aCopies.GetSize() == 0)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (bSingleBasic)
    {
        vStore();
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // Runs after the loop above, when each pair is known, so that references to objects duplicated
    // later are found as well.
    for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
        if (CRObject* pCopy = aCopies.pGetObject(i))
            pCopy->vUpdateRefs(aOld, aNew);
    vPruneMLines(aCopies);
    // The reference point is the starting value, and the pointer's position replaces it if there
    // is one in the view. With the reference at (1000, 500) and the pointer at (4000, 700), the
    // copies move by (3000, 200) and hang on the pointer by their reference point.
    ptCurrent = pBoard->m_ptReference;
    bCursorInView(ptCurrent);
    for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
    {
        CRObject* pCopy = aCopies.pGetObject(i);
        pCopy->vBeginChange();
        pCopy->vMove(ptCurrent.x - pBoard->m_ptReference.x, ptCurrent.y - pBoard->m_ptReference.y);
    }
    nStep = 0;
    vDo();
}

CRCmdPaste::~CRCmdPaste() { vDeleteCopies(); }

// Deletes only what aCopies still lists; after vStore the list is empty and the objects belong to
// the document. aReconnect merely points to some of the same objects, so it is cleared and not
// deleted from.
void CRCmdPaste::vDeleteCopies()
{
    for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
        delete aCopies.pGetObject(i);
    aCopies.RemoveAll();
    aReconnect.RemoveAll();
}

// True only if the copies are all model viewports or all 3D viewports: types 89, 89 pass, 89, 90
// do not. Such a paste is asked for a position alone, neither mirrored nor turned.
bool CRCmdPaste::bViewports()
{
    if (aCopies.GetSize() == 0)
        return false;
    const WORD nFirst = nGetObjectTypeID(aCopies.GetAt(0));
    if (nFirst != kvcmdcopy::TYPE_MODEL_VIEWPORT && nFirst != kvcmdcopy::TYPE_3D_VIEWPORT)
        return false;
    for (INT_PTR i = 1; i < aCopies.GetSize(); ++i)
        if (nGetObjectTypeID(aCopies.GetAt(i)) != nFirst)
            return false;
    return true;
}

void CRCmdPaste::vDrawCopies(CDC* pDC)
{
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (pDC == nullptr || pActive == nullptr)
        return;
    CRDrawContext context(pDC, pActive, CRDrawContext::OUTPUT_PAN);
    // Copies still in motion are drawn without being collected as snap targets.
    context.bSetCollectSnap(false);
    for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
        if (CRObject* pCopy = aCopies.pGetObject(i))
            pCopy->vDraw(pDC, &context, 0, 0);
}

// Called in pairs around a change: once with the copies in their old place to take the picture
// away, once in the new place to show it. A change between the calls must therefore never happen
// without the first one.
void CRCmdPaste::vDrawCopiesOnView()
{
    if (pGetActiveKapView() == nullptr)
        return;
    CREraseDC dc(FALSE);
    vDrawCopies(&dc);
}

void CRCmdPaste::vMoveCopies(double dx, double dy)
{
    for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
        if (CRObject* pCopy = aCopies.pGetObject(i))
            pCopy->vMove(dx, dy);
}

void CRCmdPaste::vRotateCopies(double dTurn)
{
    for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
        if (CRObject* pCopy = aCopies.pGetObject(i))
            pCopy->vRotate(ptReference, dTurn);
}

// Steps: 0 asks about mirroring, 1 asks for the point, 2 places the copies and asks for the angle,
// 3 turns and stores them. Each case sets the step that the next call is to handle, and a missing
// input leaves it as it is.
void CRCmdPaste::vDo()
{
    using namespace kvcmdcopy;
    const bool bPorts = bViewports();
    switch (nStep)
    {
    case 0:
        if (!bPorts)
        {
            // The order of the two texts gives the combo index its meaning: 0 is no, 1 is yes.
            // nMirror starts at 0 to match the preselected entry.
            vGiveStep(new CRInpCombo(ID_PROMPT_MIRROR, {ID_NO, ID_YES}, 0, 50, 70));
            nMirror = 0;
            vDrawCopiesOnView();
            nStep = 1;
            return;
        }
        [[fallthrough]];
    case 1:
        if (!bPorts)
            if (CRToolEntry* pBar = pGetToolEntry())
                pBar->bRecalcLayout();
        vAskPoint(ID_PROMPT_REFERENCE, KIND_LENGTH);
        nStep = 2;
        return;
    case 2:
    {
        CRInput* pStep = pCurrentStep();
        if (pStep == nullptr || pStep->pGetPoint() == nullptr)
            return;
        ptReference = *pStep->pGetPoint();
        if (CKapView* pActive = pGetActiveKapView())
            pActive->lastPoint.vSet(ptReference);
        vDrawCopiesOnView();
        // The copies hang at the pointer, while the point may have been typed; this takes them
        // from there to the exact point.
        vMoveCopies(ptReference.x - ptCurrent.x, ptReference.y - ptCurrent.y);
        for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
            aCopies.pGetObject(i)->vEndChange();
        if (bPorts)
        {
            vDrawCopiesOnView();
            nStep = 3;
            dAngle = 0.0;
            vStore();
            aCopies.RemoveAll();
            vPostToMain(ID_COMMAND_END);
            return;
        }
        for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
            aCopies.pGetObject(i)->vBeginMove();
        // Turns the copies to where the pointer lies as seen from the reference point. From here
        // on their turn equals that direction, which mouse moves, step 3 and Escape all count on.
        vRotateCopies(dStepDirection(ptReference, ptCurrent));
        vDrawCopiesOnView();
        vGiveStep(new CRInpAngle(ID_PROMPT_ANGLE, KIND_LENGTH, 0.0, ptReference));
        nStep = 3;
        return;
    }
    case 3:
    {
        if (bPorts)
            dAngle = 0.0;
        else
        {
            double dValue = 0.0;
            if (!bReadStepNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), dValue))
                return;
            dAngle = dValue;
            CWaitCursor wait;
            // The copies are already turned by the pointer's direction, so only the difference is
            // added. With the pointer at 30 degrees and 90 entered, they turn by 60 and end at 90.
            vRotateCopies(dAngle - dStepDirection(ptReference, ptCurrent));
            for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
                aCopies.pGetObject(i)->vEndMove();
        }
        vStore();
        aCopies.RemoveAll();
        vPostToMain(ID_COMMAND_END);
        return;
    }
    default:
        return;
    }
}

void CRCmdPaste::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    // After storing, the objects belong to the document and must not follow the pointer any more.
    if (nStep >= STEP_STORED || aCopies.GetSize() == 0)
        return;
    if (nStep < 3)
        CRCommand::vOnMouseMove(nKeyFlags, pt);
    CGPoint ptCursor;
    if (!bCursorInView(ptCursor))
        return;
    vDrawCopiesOnView();
    const CGPoint ptOld = ptCurrent;
    ptCurrent = ptCursor;
    if (nStep < 3)
        vMoveCopies(ptCurrent.x - ptOld.x, ptCurrent.y - ptOld.y);
    else
    {
        const double dNew = dStepDirection(ptReference, ptCurrent);
        // Turns by the change in direction only: from 30 to 45 degrees is a turn of 15, while the
        // status pane shows the full 45.0.
        vRotateCopies(dNew - dStepDirection(ptReference, ptOld));
        CString strAngle;
        strAngle.Format("%6.1f\xB0", dNew);
        vSetStatusPaneText(3, strAngle);
    }
    vDrawCopiesOnView();
}

void CRCmdPaste::vOnInputSelChange()
{
    CRToolEntry* pBar = pGetToolEntry();
    // Tested before drawing, since drawing twice without a change between would be wasted work.
    if (pBar == nullptr || pBar->nGetComboSel() == nMirror)
        return;
    vDrawCopiesOnView();
    bMirrorForChoice(aCopies, ptCurrent, nMirror);
    vDrawCopiesOnView();
}

// Hands the copies to the document. They are added first, then connected, then their design files
// are refreshed, and only after that is the model updated. Copies take the active layer unless
// bKeepLayers is set, in which case they keep the layer given to them in the constructor.
void CRCmdPaste::vStore()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const int nLayer = nGetActiveFrameLayer();
    for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
    {
        CRObject* pCopy = aCopies.pGetObject(i);
        pCopy->vAdd(pDoc);
        if (!bKeepLayers)
            pCopy->vSetLayer(nLayer);
    }
    CObArray aTrusses;
    vGetObjectsOfType(aCopies, kvcmdcopy::TYPE_TRUSS, aTrusses);
    vReconnectObjects(aReconnect);
    CObArray aUnnamed;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        bool bKnown = false;
        // Names are compared without regard to case. Trusses whose design name is not among those
        // nPrepareTrussPaste returned are passed on together in one call.
        for (INT_PTR j = 0; j < aDesignNames.GetSize() && !bKnown; ++j)
            bKnown = aDesignNames[j].CompareNoCase(pTruss->m_strDesignName) == 0;
        if (!bKnown)
            aUnnamed.Add(pTruss);
    }
    if (aUnnamed.GetSize() > 0)
        vAskRemoveMarkFiles(aUnnamed);
    vRefreshPastedTrusses(pDoc, aTrusses, true);
    for (INT_PTR i = 0; i < aCopies.GetSize(); ++i)
    {
        const WORD nType = nGetObjectTypeID(aCopies.GetAt(i));
        if (nType == kvcmdcopy::TYPE_TRUSS || aCopies.GetAt(i)->IsKindOf(RUNTIME_CLASS(CRBrace)))
            pDoc->vUpdateCassettesFor(aCopies.GetAt(i));
    }
    // Ownership passes to the document here. Clearing the list keeps vTerminate and the destructor
    // from deleting stored objects, and clearing bUndoPending keeps the undo step.
    aCopies.RemoveAll();
    bUndoPending = 0;
    pDoc->vSetModified(true);
    pDoc->vUpdateModel(kvcmdcopy::ALL_STAGES);
    pDoc->UpdateAllViews(nullptr);
    kvcmdcopy::vRedrawActiveView();
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
    if (aTransfer.GetSize() > 0)
    {
        // The design program reads the signatures the trusses were signed
        // with beside the new project's design files while it takes them.
        vCopySignatures();
        // The trusses to be sent are made the document's selection before the request goes out.
        // The temporary signature files are removed right after it returns.
        CRSelAr* pSelection = pDoc->pGetSelection();
        pSelection->vDeselectAll();
        auto* pTransfer = new CRSelAr;
        for (INT_PTR i = 0; i < aTransfer.GetSize(); ++i)
            pTransfer->Add(aTransfer.GetAt(i));
        pDoc->vSetSelection(pTransfer);
        if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pFrame->vSendDesignState(kvcmdcopy::ID_PASTE_TRANSFER);
        vRemoveSignatures();
        aTransfer.RemoveAll();
    }
    nStep = STEP_STORED;
}

// Copies the SIGN section into the target's design project file as SIGN.TMP, and each matching
// file beside it with .TMP added, so that the target's own entries keep their names. An existing
// temporary file is overwritten.
void CRCmdPaste::vCopySignatures()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CString strTargetFile = strGetDesignProjectFile(pDoc);
    const CString strTarget = strGetDir(strTargetFile);
    const CString strSource = strGetDir(strSourcePath);
    char szSection[4096] = {};
    nGetProfileSection("SIGN", szSection, sizeof szSection, strCombinePath(strSource, "general.zqi"));
    bWriteProfileSection("SIGN.TMP", szSection, strTargetFile);
    WIN32_FIND_DATA data;
    HANDLE hFind = FindFirstFile(strCombinePath(strSource, "us???"), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        // In a do loop, continue goes on to the condition, so a directory is skipped and the
        // search still moves to the next entry.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const CString strName = data.cFileName;
        CopyFile(strCombinePath(strSource, strName), strCombinePath(strTarget, strName + ".TMP"), FALSE);
    } while (FindNextFile(hFind, &data));
    FindClose(hFind);
}

void CRCmdPaste::vRemoveSignatures()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CString strTargetFile = strGetDesignProjectFile(pDoc);
    const CString strTarget = strGetDir(strTargetFile);
    WIN32_FIND_DATA data;
    HANDLE hFind = FindFirstFile(strCombinePath(strTarget, "us???.tmp"), &data);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        // Names are collected and the search closed before anything is deleted, so the folder does
        // not change under a running search.
        CStringArray aNames;
        do
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                aNames.Add(data.cFileName);
        while (FindNextFile(hFind, &data));
        FindClose(hFind);
        for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
            DeleteFile(strCombinePath(strTarget, aNames[i]));
    }
    // With a null key the Windows profile call removes the whole section.
    bWriteProfileString("SIGN.TMP", nullptr, nullptr, strTargetFile);
}

void CRCmdPaste::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (nStep >= STEP_STORED)
        return;
    vDrawCopiesOnView();
    if (nStep == 3)
    {
        // Undoes step 2 in reverse order: the turn goes back to zero about the reference point,
        // then the copies return from there to the pointer.
        vRotateCopies(-dStepDirection(ptReference, ptCurrent));
        vMoveCopies(ptCurrent.x - ptReference.x, ptCurrent.y - ptReference.y);
    }
    ptReference = ptCurrent;
    nStep = 0;
    vDo();
}

void CRCmdPaste::vOnExecute() { vDo(); }

void CRCmdPaste::vOnTab() { vSwapFocusWithInputField(); }

void CRCmdPaste::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    (void)pContext;
    vDrawCopies(pDC);
}

void CRCmdPaste::vTerminate()
{
    aDesignNames.RemoveAll();
    // Copies not stored are still on the screen, so one more drawing takes them away before they
    // are deleted.
    const bool bStored = nStep == STEP_STORED;
    if (!bStored && pGetActiveKapView() != nullptr)
        vDrawCopiesOnView();
    vDeleteCopies();
    if (nStep == 1)
        if (CRToolEntry* pBar = pGetToolEntry())
            pBar->bRecalcLayout();
    // Also covers the exits of the constructor that only post the end of the command, such as
    // differing design codes.
    if (!bStored)
        vDropUndoStep();
}

void CRCmdPaste::vDropUndoStep()
{
    // Only the step this paste recorded goes, and only once.
    if (!bUndoPending)
        return;
    bUndoPending = 0;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vDiscardUndoStep();
}

bool CRCmdPaste::bInUse(UINT nID) { return nID != kvcmdcopy::ID_PROPERTIES && nID != kvcmdcopy::ID_STEP_BACK; }

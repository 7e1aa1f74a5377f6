// Helpers the frame's editing commands share: a truss operation over the
// selected trusses, and the drawing order of selected objects.
#include "mainframe/SelectionHelpers.h"

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "designlink/TrussSpacing.h"
#include "mainframe/MainFrame.h"
#include "runtime/ClassNames.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "roofgen/RRunSet.h"

namespace selectionhelpers
{
enum : int
{
    nTypeTruss = 4,
    nStageTrusses = 8,
};

// The selected trusses in selection order; the selection is emptied.
void vTakeSelectedTrusses(CObArray& aSelection, CRTrussAr& aTrusses)
{
    // The pointers are copied before the selection is emptied. The trusses still belong to the
    // document.
    for (INT_PTR i = 0; i < aSelection.GetSize(); ++i)
        if (CObject* pObject = aSelection[i]; pObject != nullptr && nGetObjectTypeID(pObject) == nTypeTruss)
            aTrusses.Add(pObject);
    // Callers may pass the document's selection or a plain array. A selection has to be emptied
    // through its own vDeselectAll, while for any other array RemoveAll is enough.
    if (auto* pSelection = dynamic_cast<CRSelAr*>(&aSelection))
        pSelection->vDeselectAll();
    else
        aSelection.RemoveAll();
}

void vRunOnTrusses(UINT nUndoId, const CRTrussAr& aTrusses, PFN_TRUSS_OPERATION pfnOperation)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // One step covers the whole run, so a single undo takes the operation back on all trusses.
    pDoc->vStoreUndoStep(nUndoId);
    // A null truss or a null operation is skipped; the model update and the redrawing below take
    // place regardless.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = aTrusses.pGetTruss(i); pTruss != nullptr && pfnOperation != nullptr)
            (pTruss->*pfnOperation)();
    pDoc->vUpdateModel(nStageTrusses);
    pDoc->vSetModified(true);
    pDoc->UpdateAllViews(nullptr);
}
} // namespace selectionhelpers

void vApplyToSelectedTrusses(UINT nUndoId, CObArray& aSelection, CRTrussAr* pAllTrusses,
                             PFN_TRUSS_OPERATION pfnOperation)
{
    using namespace selectionhelpers;
    CRTrussAr aTrusses;
    vTakeSelectedTrusses(aSelection, aTrusses);
    // With no truss among the selected objects, the operation goes to all trusses the caller
    // offers, even if objects of other types were selected. Passing null switches this fallback
    // off.
    if (aTrusses.GetSize() == 0 && pAllTrusses != nullptr)
        vAppendArray(aTrusses, *pAllTrusses);
    vRunOnTrusses(nUndoId, aTrusses, pfnOperation);
}

// Without the fallback of the other overload: if no truss is selected, the operation is run on
// none.
void vApplyToSelectedTrusses(UINT nUndoId, CObArray& aSelection, PFN_TRUSS_OPERATION pfnOperation)
{
    using namespace selectionhelpers;
    CRTrussAr aTrusses;
    vTakeSelectedTrusses(aSelection, aTrusses);
    vRunOnTrusses(nUndoId, aTrusses, pfnOperation);
}

// Moves the selected objects of one type within the drawing order as a single undo step, then
// deselects everything. The objects are first copied to aObjects, so the loop does not depend on
// the selection.
void vMoveSelectedInDrawOrder(CKapDoc* pDoc, int nType, bool bToStart)
{
    using namespace selectionhelpers;
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return;
    CObArray aObjects;
    vGetObjectsOfType(*pDoc->pGetSelection(), nType, aObjects);
    pDoc->vStoreUndoStep(0);
    bool bTrusses = false;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(aObjects[i]);
        if (pObject == nullptr)
            continue;
        bTrusses = bTrusses || nGetObjectTypeID(pObject) == nTypeTruss;
        pDoc->vChangeDrawingOrder(pObject, bToStart);
    }
    pDoc->vSetModified(false);
    // The model is updated only if a truss was moved; for other objects redrawing is enough.
    if (bTrusses)
        pDoc->vUpdateModel(nStageTrusses);
    pDoc->pGetSelection()->vDeselectAll();
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView();
}

// Takes over pCommand in every case: it goes to the frame or, without a frame, is deleted here.
// The caller must not delete it afterwards.
BYTE bSetCommandFrom(CMainFrame* pFrame, CRCommand* pCommand)
{
    if (pFrame == nullptr)
    {
        delete pCommand;
        return 0;
    }
    pFrame->vSetCommand(pCommand);
    // The result is 1 only if the frame still holds this very command after vSetCommand, so a
    // command that did not stay in place is reported as 0, as is a null one.
    return pCommand != nullptr && pFrame->m_pCommand == pCommand ? 1 : 0;
}

void vGetSelectedTrusses(CKapDoc* pDoc, CObArray& aTrusses)
{
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    // Trusses are appended to whatever aTrusses already holds, and the selection stays as it is,
    // unlike in vTakeSelectedTrusses.
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (CRObject* pObject = pSelection->pGetObject(i); pObject != nullptr && pObject->nIsType(4))
            aTrusses.Add(pObject);
}

// Groups the selected trusses into runs and spaces each run evenly by itself, so trusses of
// different runs do not influence each other. Objects that are not trusses are passed over.
// aSelection is only read and stays with the caller, which frees it.
void vDistributeTrussRuns(CKapDoc* pDoc, UINT nUndoId, const CObArray& aSelection)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr aTrusses;
    for (INT_PTR i = 0; i < aSelection.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aSelection[i]))
            aTrusses.Add(pTruss);
    CGCArray<CRTrussAr> aRuns;
    vGetStoreyRuns(pDoc, aTrusses, FALSE, aRuns);
    // Stored after the grouping but before the first truss is moved, so one undo restores the
    // spacing of all runs.
    pDoc->vStoreUndoStep(nUndoId);
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
        vSpaceTrussesEvenly(*aRuns[i]);
    pDoc->vUpdateModel(8);
    pDoc->UpdateAllViews(nullptr);
}

// The main frame's commands on infill sections: delete the sections of the
// selected trusses, delete their members to have them laid out again, and
// delete the sections of one truss.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "floor/RInfillSection.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"

namespace kvmainframeinfill
{
constexpr UINT ID_DELETE_SECTIONS = 33018;
constexpr UINT ID_DELETE_MEMBERS = 33021;
constexpr UINT ID_DELETE_SECTIONS_OF_TRUSS = 33022;
// "This deletion cannot be undone.\nDelete these files?"
constexpr UINT IDS_CONFIRM_DELETE_FILES = 62834;
constexpr int nTypeTruss = 4;

void vGetSelectedTrusses(CRSelAr& selection, CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < selection.GetSize(); ++i)
        if (CRObject* pObject = selection.pGetObject(i); pObject != nullptr && pObject->nIsType(nTypeTruss))
            aTrusses.Add(pObject);
}

bool bConfirmed(CRSelAr& selection)
{
    if (AfxMessageBox(IDS_CONFIRM_DELETE_FILES, MB_OKCANCEL) == IDOK)
        return true;
    selection.vDeselectAll();
    return false;
}

void vFinish(CKapDoc* pDoc, int nStages)
{
    pDoc->vUpdateModel(nStages);
    pDoc->vSetModified(false);
    pDoc->UpdateAllViews(nullptr);
}
} // namespace kvmainframeinfill

void CMainFrame::OnDeleteInfillSections()
{
    using namespace kvmainframeinfill;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    vSetIdle(0);
    CObArray aTrusses;
    vGetSelectedTrusses(*pSelection, aTrusses);
    CPBaseAr<CRInfillSection*> aSections;
    vGetInfillSectionsOfTrusses(aTrusses, aSections);
    bool bDesigned = false;
    for (INT_PTR i = 0; i < aSections.GetSize() && !bDesigned; ++i)
        bDesigned = aSections[i]->bHasDesignedMember();
    if (bDesigned && !bConfirmed(*pSelection))
        return;
    pSelection->vClear();
    pDoc->vStoreUndoStep(ID_DELETE_SECTIONS);
    for (INT_PTR i = 0; i < aSections.GetSize(); ++i)
    {
        aSections[i]->vRemove(pDoc);
        delete aSections[i];
    }
    vFinish(pDoc, 128);
}

void CMainFrame::OnDeleteInfillMembers()
{
    using namespace kvmainframeinfill;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr || !bConfirmed(*pSelection))
        return;
    CObArray aTrusses;
    vGetSelectedTrusses(*pSelection, aTrusses);
    CPBaseAr<CRInfillSection*> aSections;
    vGetInfillSectionsOfTrusses(aTrusses, aSections);
    pSelection->vClear();
    pDoc->vStoreUndoStep(ID_DELETE_MEMBERS);
    for (INT_PTR i = 0; i < aSections.GetSize(); ++i)
        aSections[i]->vDeleteMembers(pDoc);
    // The emptied sections are laid out anew by the update.
    vFinish(pDoc, 8);
}

void CMainFrame::OnDeleteInfillSectionsOfTruss()
{
    using namespace kvmainframeinfill;
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    CObArray aTrusses;
    vGetSelectedTrusses(*pSelection, aTrusses);
    if (aTrusses.GetSize() != 1)
        return;
    pDoc->vStoreUndoStep(ID_DELETE_SECTIONS);
    static_cast<CRTruss*>(aTrusses[0])->vDeleteInfillSections();
    pSelection->vDeselectAll();
    pDoc->vSetModified(false);
}

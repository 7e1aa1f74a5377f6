// "&Colour" of the object context menu: the output colour of the selected
// objects of the chosen type, as one undo step.
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"

#include "app/KapDoc.h"
#include "core/RChooseColorDlg.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxTempl.h"
#include "runtime/ClassNames.h"

void CMainFrame::OnObjectColour()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    CObArray aChosen;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (CRObject* pObject = pSelection->pGetObject(i))
            aChosen.Add(pObject);
    vFilterByChosenType(aChosen, m_nTypeFilter);
    CArray<CRObject*, CRObject*> aObjects;
    for (INT_PTR i = 0; i < aChosen.GetSize(); ++i)
        aObjects.Add(static_cast<CRObject*>(aChosen[i]));
    CRChooseColorDlg dlg(CRPrintColorPtrAr(), this);
    dlg.vCollectPrintColors(aObjects);
    if (dlg.m_aPrintColors.GetSize() > 0)
    {
        pDoc->vStoreUndoStep(CRChooseColorDlg::ID_COMMAND);
        if (dlg.DoModal() == IDOK)
            pDoc->SetModifiedFlag(TRUE);
        else
            pDoc->vDiscardUndoStep();
    }
    pSelection->vDeselectAll();
    pDoc->UpdateAllViews(nullptr);
}

// "&Colour" of the object context menu: the output colour of the selected
// objects of the chosen type, as one undo step.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "core/RChooseColorDlg.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxTempl.h"
#include "runtime/ClassNames.h"

namespace mainframecolour {
// Construction lines take the space lines and construction circles with them.
constexpr int nConstructionLineType = 1;
constexpr int nSpaceLineType = 71;
constexpr int nConstructionCircleType = 74;
} // namespace mainframecolour

bool CMainFrame::bPassesTypeFilter(const CObject* pObject) const
{
    using namespace mainframecolour;
    if (m_nTypeFilter == 0)
        return true;
    const int nType = nGetObjectTypeID(pObject);
    return nType == m_nTypeFilter
        || (m_nTypeFilter == nConstructionLineType && (nType == nSpaceLineType || nType == nConstructionCircleType));
}

void CMainFrame::OnObjectColour()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    CArray<CRObject*, CRObject*> aObjects;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (CRObject* pObject = pSelection->pGetObject(i); pObject != nullptr && bPassesTypeFilter(pObject))
            aObjects.Add(pObject);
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

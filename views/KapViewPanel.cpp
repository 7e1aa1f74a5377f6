// The plan view's paper-space panel: the plan view hosts no paper view of
// its own, so no panel object is ever selected in it and objects always go
// to the document's own lists.
#include "views/KapView.h"

#include "app/KapDoc.h"
#include "core/RObject.h"

CRObject* CKapView::pGetSelectedPanelObject() const { return nullptr; }

void CKapView::vAddToSelectedPanel(CRObject* pObject)
{
    if (pObject == nullptr || pGetSelectedPanelObject() == nullptr)
        return;
    if (CKapDoc* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr);
}

void CKapView::vRemoveFromSelectedPanel(CRObject* pObject)
{
    if (pObject == nullptr || pGetSelectedPanelObject() == nullptr)
        return;
    if (CKapDoc* pDoc = GetDocument())
        pDoc->UpdateAllViews(nullptr);
}

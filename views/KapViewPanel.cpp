// The plan view's paper-space panel: the plan view hosts no paper view of
// its own, so no panel object is ever selected in it and objects always go
// to the document's own lists.
#include "views/KapView.h"

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "floor/RCassette.h"
#include "views/CassettePaperSpace.h"

// The plan view hosts no paper view, so no sheet is ever selected in it.
CCassettePaperSpace* CKapView::pFindSelectedPanel() const { return nullptr; }

CRObject* CKapView::pGetSelectedPanelObject() const
{
    const CCassettePaperSpace* pPanel = pFindSelectedPanel();
    return pPanel != nullptr ? pPanel->pGetOwner() : nullptr;
}

CRCassette* CKapView::pGetCassette() const
{
    // A sheet is drawn by the paper view that hosts it, and the plan hosts
    // none.
    return nullptr;
}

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

// Measuring the model after an edit and showing it in the plan view.
#include "app/KapDoc.h"
#include "views/KapView.h"

void CKapDoc::vUpdateView(CKapView* pView)
{
    CKapView* pTarget = pView != nullptr ? pView : pGetActiveKapView();
    if (pTarget == nullptr)
        return;
    // The measure pass keeps the area the zoom commands and exports use in
    // step with the model; the view then shows that area as it is now.
    pTarget->vMeasureExtents(m_rcArea);
    pTarget->vRefreshRect(m_rcArea);
}

// What the document does for the selection commands: telling its windows
// about the selection and measuring the model after an edit.
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "views/KapView.h"

void CKapDoc::vNotifyFrames(CRSelAr* pSelection)
{
    CRSelAr aEmpty;
    const CObArray& aObjects = pSelection != nullptr ? *pSelection : aEmpty;
    // One window may hold several views of the document; its list is told once.
    CArray<CKapChildFrame*, CKapChildFrame*> aTold;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
    {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
        auto* pChild = dynamic_cast<CKapChildFrame*>(pFrame);
        if (pChild == nullptr)
            continue;
        bool bTold = false;
        for (INT_PTR i = 0; i < aTold.GetSize(); ++i)
            bTold = bTold || aTold[i] == pChild;
        if (bTold)
            continue;
        aTold.Add(pChild);
        pChild->vUpdateList(aObjects);
    }
}

void CKapDoc::vUpdateView(CKapView* pView)
{
    CKapView* pTarget = pView != nullptr ? pView : pGetActiveKapView();
    if (pTarget == nullptr)
        return;
    CGRect rc;
    pTarget->vMeasureExtents(rc);
    m_rcArea = rc;
}

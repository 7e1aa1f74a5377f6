// What printing asks of the document: the job's title and the drawing scale
// a print chose.
#include "app/KapDoc.h"

#include "app/RProjectData.h"
#include "platform/afx/ui/AfxView.h"
#include "views/KapView.h"

void CKapDoc::vSetTitleText(const CString& strText, bool bAsIs)
{
    if (bAsIs)
        CDocument::SetTitle(strText);
    else
        SetTitle(strGetFileTitle());
}

void CKapDoc::vApplyDrawingScale()
{
    const double dScale = m_pProjectData->m_print.dGetScale();
    if (dScale <= 0.0)
        return;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        auto* pView = dynamic_cast<CKapView*>(GetNextView(pos));
        if (pView == nullptr)
            continue;
        pView->pCurTransform->dScaleY = 10.0 / dScale;
        pView->bRecentre = 1;
    }
}

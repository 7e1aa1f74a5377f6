// What printing and the design run ask of the document: the job's title,
// the drawing scale a print chose and the running design job.
#include "app/KapDoc.h"

#include "app/RProjectData.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/RZolDesignRun.h"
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

void CKapDoc::vSetAutoDesign(CRZolAutoNew* pJob)
{
    if (pJob == m_pAutoDesign)
        return;
    delete m_pAutoDesign;
    m_pAutoDesign = pJob;
    // Ending the job ends the design it asked for.
    if (pJob == nullptr)
        vSetDesignRun(nullptr);
    // While a job runs the model update leaves the roof planes alone.
    m_bAutoDesignJob = pJob != nullptr ? 1 : 0;
}

void CKapDoc::vSetDesignRun(CRZolDesignRun* pRun)
{
    if (pRun == m_pDesignRun)
        return;
    delete m_pDesignRun;
    m_pDesignRun = pRun;
}

// The design jobs the document keeps while they run.
#include "app/KapDoc.h"

#include "app/RProjectData.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/RZolDesignRun.h"
#include "platform/afx/ui/AfxView.h"
#include "views/KapView.h"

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

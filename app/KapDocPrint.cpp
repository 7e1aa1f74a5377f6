// The design jobs the document keeps while they run.
#include "app/KapDoc.h"

#include "app/DesignRunRecord.h"
#include "app/RProjectData.h"
#include "designlink/RZolAutoNew.h"
#include "designlink/RZolDesignRun.h"
#include "platform/afx/ui/AfxView.h"
#include "truss/Truss.h"
#include "trussdata/RDesignState.h"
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
    pGetDesignRunRecord(this)->bSetRunActive(pJob != nullptr);
}

namespace kvdesignrun
{
constexpr int nStageTrusses = 8;

// The design program may have created or designed trusses since their
// state was last read; a run chooses and ends by that state.
void vReadDesignStates(CKapDoc* pDoc)
{
    CRTrussAr aAll;
    aAll.Append(*pDoc->pGetAllTrussAr());
    vReadDesignStatesAtOnce(aAll, pDoc);
}
} // namespace kvdesignrun

void CKapDoc::vPrepareDesignRun() { kvdesignrun::vReadDesignStates(this); }

void CKapDoc::vFinishDesignRun()
{
    kvdesignrun::vReadDesignStates(this);
    // What the design program changed brings the trusses back into line.
    vUpdateModel(kvdesignrun::nStageTrusses);
    UpdateAllViews(nullptr);
}

void CKapDoc::vSetDesignRun(CRZolDesignRun* pRun)
{
    if (pRun == m_pDesignRun)
        return;
    delete m_pDesignRun;
    m_pDesignRun = pRun;
}

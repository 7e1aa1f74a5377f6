#include "designlink/RMasterFinder.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "designlink/MasterTrusses.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

CRTruss* CRMasterFinder::pFind(CRTruss& joist) const
{
    if (m_pDoc == nullptr)
        return nullptr;
    CGLine joistLine;
    joist.GetLine(joistLine);
    return pFindParallelMaster(*m_pDoc->pGetTrussAr(), joistLine, m_bNeedDesignFile);
}

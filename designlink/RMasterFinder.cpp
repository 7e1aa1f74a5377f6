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
    // A joist bears on a master of its own storey: the floor below's dormer
    // truss right under it in plan gives it neither its level nor its
    // reference while storeys are kept apart.
    CObArray aStorey;
    m_pDoc->vGetTrussesOnLayerOf(&joist, aStorey);
    CGLine joistLine;
    joist.GetLine(joistLine);
    return pFindParallelMaster(aStorey, joistLine, m_bNeedDesignFile);
}

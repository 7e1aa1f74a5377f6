// What the document tells a member drawn into it or handed to the design
// program: the level joists default to, and the level of a flat roof surface
// or ceiling the member lies over.
#include "app/KapDoc.h"

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"

namespace kvdrawntruss
{
// The only surface of a roof plane that passes the test and that the
// member's extent line runs over gives the member its level; dormer
// trusses keep theirs.
bool bTakeLevelOfSingleSurface(CKapDoc* pDoc, CRTruss* pTruss, bool (*pfnSurface)(const CRRoofSurface&))
{
    if (pTruss == nullptr || (pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 6))
        return false;
    CGLine extent;
    pTruss->GetExtentLine(extent);
    CRRoofSurface* pSurface = pDoc->pGetSingleSurfaceUnder(extent, pTruss, pfnSurface);
    if (pSurface == nullptr)
        return false;
    pTruss->m_dSupportLevel = pSurface->dGetBaseHeight(0);
    pTruss->m_bSupportLevelRelative = 1;
    return true;
}
} // namespace kvdrawntruss

double CKapDoc::dGetJoistDefaultLevel()
{
    const CRPrimitiveTypeAr<double>* pValues = pGetRealArray(57);
    return pValues != nullptr && pValues->GetSize() >= 7 ? pValues->GetAt(6) : 0.0;
}

bool CKapDoc::bSetLevelFromSurface(CRTruss* pTruss)
{
    return kvdrawntruss::bTakeLevelOfSingleSurface(this, pTruss,
                                                   [](const CRRoofSurface& s) { return s.bIsFlat(); });
}

bool CKapDoc::bSetTrussRoofLevel(CRTruss* pTruss)
{
    if (pTruss == nullptr || pTruss->bHasDormer())
        return false;
    CGLine extent;
    double dLevel = 0.0;
    if (!bGetRoofSurfaceLevel(pTruss->GetExtentLine(extent), dLevel, pTruss))
        return false;
    pTruss->m_dSupportLevel = dLevel;
    pTruss->m_bSupportLevelRelative = 1;
    return true;
}

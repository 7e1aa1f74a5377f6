// The heights a member shows at its two ends over what it stands on, and
// the snapping of a roving load onto the load-transfer point it comes near.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "trussdata/RDimensions.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvendheights
{
// The roof slope the end follows: the line it is linked to, or the edge of
// the highest roof surface just inside the end, looking back along it.
double dGetEndSlope(CRTruss& truss, CKapDoc* pDoc, short nEnd)
{
    const CRRoofSurfaceLine* pLine = nullptr;
    if (truss.nGetEndCode(nEnd) >= 100)
        pLine = dynamic_cast<const CRRoofSurfaceLine*>(truss.pGetEndObject(nEnd));
    else
    {
        const double a = truss.dGetAngle();
        CGPoint P;
        vPolarPnt(*truss.pGetPnt(nEnd), 100.0, a, P);
        if (CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, P))
        {
            double dDist = 0.0;
            pLine = pSurface->pFindLineOnRay(P, a + 180.0, dDist);
        }
    }
    return pLine != nullptr && pLine->m_pSurface != nullptr ? pLine->m_pSurface->m_dPlaneAngle : 0.0;
}
} // namespace kvendheights

bool CRTruss::bGetEndHeight(short nEnd, double& dOut)
{
    dOut = 0.0;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || (nEnd != 0 && nEnd != 1))
        return false;
    const double c = std::fabs(dCosDeg(kvendheights::dGetEndSlope(*this, pDoc, nEnd)));
    if (c <= 0.01)
        return false;
    const double d = bHasDesignFile() ? m_Dimensions.nGetMaxValue(nEnd == 0 ? 1 : 2) : m_Dimensions.nGetDim(0);
    switch (m_nFitType[nEnd])
    {
    case 0:
    case 1: dOut = d / c; return true;
    case 2: dOut = d * c; return true;
    case 3: dOut = 0.0; return true;
    case 4: dOut = m_dFitValue[nEnd]; return true;
    case 5: dOut = c * m_dFitValue[nEnd]; return true;
    default: return false;
    }
}

bool CRTruss::bGetEndHeights(double& dOut0, double& dOut1)
{
    dOut0 = dOut1 = 0.0;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    // Unlike the ceiling level, a member that meets nothing is measured from
    // 0, not from its bare level.
    double dHit = 0.0;
    const double dBase = bHasFixedHeight()                ? m_dSupportLevel
                         : bGetLowestStoreyHit(pDoc, dHit) ? dHit + m_dSupportLevel
                                                           : 0.0;
    double h0 = 0.0, h1 = 0.0;
    bGetEndHeight(0, h0);
    const bool bResult = bGetEndHeight(1, h1);
    dOut0 = std::fabs(dBase - m_dEndHeight[0]) + h0;
    dOut1 = std::fabs(dBase - m_dEndHeight[1]) + h1;
    return bResult;
}

double CRTruss::dSnapToLoadTransfer(CKapDoc* pDoc, CGPoint& P)
{
    if (pDoc == nullptr)
        return -1.0;
    // Own records that name a carrier first, then those of other members
    // naming this one.
    const CRTransferData* pNearest = nullptr;
    double dNearest = 0.0;
    auto vConsider = [&](const CRTransferData& record) {
        const double d = P.dDist(record.m_Pnt);
        if (pNearest == nullptr || d < dNearest)
        {
            pNearest = &record;
            dNearest = d;
        }
    };
    if (m_pAux != nullptr)
        for (INT_PTR i = 0; i < m_pAux->m_aManual.GetSize(); ++i)
            if (m_pAux->m_aManual[i].m_pObject != nullptr)
                vConsider(m_pAux->m_aManual[i]);
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        if (pOther == nullptr || pOther == this || pOther->m_pAux == nullptr)
            continue;
        for (INT_PTR k = 0; k < pOther->m_pAux->m_aManual.GetSize(); ++k)
            if (pOther->m_pAux->m_aManual[k].m_pObject == this)
                vConsider(pOther->m_pAux->m_aManual[k]);
    }
    if (pNearest == nullptr)
        return -1.0;
    const CRSupportRecord* pResult = pGetSupportRecord(pDoc->pGetLoadTransferMap(), m_strDesignName, pNearest->m_nIndex);
    if (pResult == nullptr || pResult->m_dWidth * 1.5 <= dNearest)
        return -1.0;
    double dX = 0.0, dZ = 0.0;
    bReadDesignOrigin(dX, dZ);
    const double x = dGetHipSetbackLength(pDoc, pResult->m_nRefCode, pResult->m_dPosition) + dX;
    const CGPoint& S = m_OuterSupportPnt[0];
    vPolarPnt(S, x, dGetAngle(), P);
    P.z = S.z;
    return pResult->m_dWidth * 0.5;
}

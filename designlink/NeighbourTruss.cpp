/*
 * Sends a ray from the point, square to the truss, and keeps the nearest other truss it meets.
 */
#include "designlink/NeighbourTruss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

CRTruss* pFindNeighbourTruss(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& pt)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    const double dAngle = pTruss->dGetAngle();
    // A point left of the truss looks further left, others look right, so the ray does not cross
    // the truss itself.
    const double dRay = bIsLeftOfLine(*pTruss->pGetPnt(0), dAngle, pt) ? dAngle + 90.0 : dAngle - 90.0;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CRTruss* pNearest = nullptr;
    double dNearest = 0.0;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        auto* pOther = dynamic_cast<CRTruss*>(pTrusses->GetAt(i));
        if (pOther == nullptr || pOther == pTruss)
            continue;
        CGPoint ptHit;
        // A truss running exactly through the point has station 0 and is passed over.
        if (!CGLine(*pOther->pGetPnt(0), *pOther->pGetPnt(1)).bIntersectRay(pt, dRay, ptHit) ||
            dGetStationAlongDir(pt, dRay, ptHit) <= 0.0)
            continue;
        const double d = pt.dDist(ptHit);
        // At equal distance the earlier one in the list stays.
        if (pNearest == nullptr || d < dNearest)
            pNearest = pOther, dNearest = d;
    }
    return pNearest;
}

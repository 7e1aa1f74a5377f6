/*
 * Proposes slope and height for a roof from what other planes of the active document already have
 * at the same place. Both queries walk those planes with a test of their own, stop at the first
 * surface that passes, and read the height off its plane. When none passes they return false and
 * leave the caller's values alone.
 */
#include "roof/RRoofPlane.h"

#include "app/KapDoc.h"
#include "roof/RRoofSurface.h"

namespace kvroofplaneproposals
{
// The first surface of another plane of the active document that the test
// accepts.
template <class Test>
CRRoofSurface* pFindOtherSurface(const CRRoofPlane* pOwn, Test bAccept)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
    {
        const CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        if (pPlane == nullptr || pPlane == pOwn)
            continue;
        for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
            if (CRRoofSurface* pSurface = pPlane->pGetSurface(j); pSurface != nullptr && bAccept(pSurface))
                return pSurface;
    }
    return nullptr;
}

double dHeightOn(const CRRoofSurface* pSurface, const CGPoint& p)
{
    CGPoint pt = p;
    pSurface->GetSurfacePnt(pt);
    return pt.z;
}
} // namespace kvroofplaneproposals

bool CRRoofPlane::bGetSurfaceDefaults(double& dSlope, double& dHeight) const
{
    using namespace kvroofplaneproposals;
    const CRRoofSurface* pFirst = nGetSurfaceCount() > 0 ? pGetSurface(0) : nullptr;
    if (pFirst == nullptr)
        return false;
    CGPoint ptBase1, ptBase2;
    pFirst->vGetBase1Pnt(ptBase1);
    pFirst->bGetBase2Pnt(ptBase2);
    // A surface drawn on from a neighbour's eaves continues that roof.
    CRRoofSurface* pFound = pFindOtherSurface(this, [&](CRRoofSurface* pSurface) {
        // One common end of the base lines is enough, whichever end it is.
        return !pSurface->bIsCeiling() && (pSurface->GetBaseLine().bHasEndAt(ptBase1) || pSurface->GetBaseLine().bHasEndAt(ptBase2));
    });
    // The second choice is a roof that the base line starts in; the other end is not tried.
    // Running this search second lets a shared eaves end win over a surface that comes earlier in
    // the document.
    if (pFound == nullptr)
        pFound = pFindOtherSurface(this, [&](CRRoofSurface* pSurface) { return !pSurface->bIsCeiling() && pSurface->bIsInside(ptBase1); });
    if (pFound == nullptr)
        return false;
    dSlope = pFound->m_dPlaneAngle;
    // The height is read at the first base point even when the match was at the second, so it may
    // lie on the neighbour's plane beyond its edge.
    dHeight = dHeightOn(pFound, ptBase1);
    return true;
}

bool CRRoofPlane::bProposeHeightAt(double& dHeight, const CGPoint& p) const
{
    using namespace kvroofplaneproposals;
    const CRRoofSurface* pFound = pFindOtherSurface(this, [&](CRRoofSurface* pSurface) { return pSurface->bIsInside(p); });
    if (pFound == nullptr)
        return false;
    dHeight = dHeightOn(pFound, p);
    return true;
}

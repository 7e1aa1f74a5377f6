#include "roof/RRoofPlane.h"

#include "roof/RRoofSurface.h"

namespace kvroofplaneheights
{
CRRoofSurface* pSurfaceHolding(const CRRoofPlane& plane, const CGPoint& p)
{
    for (int i = 0; i < plane.nGetSurfaceCount(); ++i)
        if (CRRoofSurface* pSurface = plane.pGetSurface(i); pSurface != nullptr && pSurface->bIsInside(p))
            return pSurface;
    return nullptr;
}
} // namespace kvroofplaneheights

bool CRRoofPlane::bGetHeightAt(const CGPoint& p, double& dHeight) const
{
    const CRRoofSurface* pSurface = kvroofplaneheights::pSurfaceHolding(*this, p);
    if (pSurface == nullptr)
        return false;
    CGPoint pt = p;
    pSurface->GetSurfacePnt(pt);
    dHeight = pt.z;
    return true;
}

void CRRoofPlane::vSetHeightAt(double dHeight, const CGPoint& p)
{
    CRRoofSurface* pFound = kvroofplaneheights::pSurfaceHolding(*this, p);
    if (pFound == nullptr)
        pFound = pGetSurface(0);
    if (pFound == nullptr)
        return;
    pFound->vSetHeightAt(dHeight, p);
    // The surfaces of one plane rise from one eaves level.
    for (int i = 0; i < nGetSurfaceCount(); ++i)
        if (CRRoofSurface* pSurface = pGetSurface(i); pSurface != nullptr && pSurface != pFound)
        {
            pSurface->m_dHeightBase1 = pFound->m_dHeightBase1;
            pSurface->m_dHeightBase2 = pFound->m_dHeightBase1;
        }
}

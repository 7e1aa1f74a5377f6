/*
 * Reads and sets roof heights at a point in plan by first finding the surface that holds the point
 * and then asking that surface's plane. Where surfaces overlap, the first in the plane's order
 * answers. Setting a height carries the eaves level over to the other surfaces, and ending the
 * newest surface takes its base heights from the others.
 */
#include "roof/RRoofPlane.h"

#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofSurface.h"

#include <cmath>

namespace kvroofplaneheights
{
constexpr double dSameBasePnt = 5.0;

CRRoofSurface* pSurfaceHolding(const CRRoofPlane& plane, const CGPoint& p, const CRRoofSurface* pExcept = nullptr)
{
    for (int i = 0; i < plane.nGetSurfaceCount(); ++i)
        if (CRRoofSurface* pSurface = plane.pGetSurface(i);
            pSurface != nullptr && pSurface != pExcept && pSurface->bIsInside(p))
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

// A point outside all surfaces sets the height through the first one. The found surface must be
// set before the loop, which copies its new base height.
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

bool CRRoofPlane::bSetLastSurfaceEnd(const CGPoint& p)
{
    using namespace kvroofplaneheights;
    CRRoofSurface* pNewest = nGetSurfaceCount() > 0 ? pGetSurface(nGetSurfaceCount() - 1) : nullptr;
    CRPlaneLimitLine* pLine = pFindLineAt(p);
    if (pNewest == nullptr || pLine == nullptr)
        return false;
    CGPoint ptBase1;
    pNewest->vGetBase1Pnt(ptBase1);
    // Both differences must be small to refuse: an end 3 and 4 away is too close to the start, one
    // 3 and 6 away is accepted.
    if (std::fabs(p.x - ptBase1.x) < dSameBasePnt && std::fabs(p.y - ptBase1.y) < dSameBasePnt)
        return false;
    pNewest->vSetBase2(p, pLine);
    // The other surfaces of the plane say how high the roof is at the ends.
    for (int i = 0; i < 2; ++i)
    {
        const CGPoint& pt = i == 0 ? ptBase1 : p;
        // The newest surface is left out, or it could answer with its own height. An end that no
        // other surface holds is not given a height here.
        if (const CRRoofSurface* pOther = pSurfaceHolding(*this, pt, pNewest))
        {
            CGPoint ptOn = pt;
            pOther->GetSurfacePnt(ptOn);
            pNewest->vSetBaseHeight(i, ptOn.z);
        }
    }
    return true;
}

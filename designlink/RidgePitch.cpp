/*
 * Compares the direction between a truss's first two points with the outline edges of the
 * collected roof surfaces, and keeps the largest plane angle among the surfaces that match. When
 * none matches it returns false and leaves dPitch untouched.
 */
#include "designlink/RidgePitch.h"

#include "core/GeomFunc.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofSurface.h"
#include "trussedit/CollectSurfaces.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>

bool bGetRidgePitch(CKapDoc* pDoc, CRTruss* pTruss, double& dPitch)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return false;
    const CGPoint p0 = *pTruss->pGetPnt(0), p1 = *pTruss->pGetPnt(1);
    const double dMember = dGetAngle(p0, p1);
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    bool bFound = false;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        if (pSurface == nullptr)
            continue;
        const CGPointArray& aPoly = pSurface->pGetPolygon();
        const INT_PTR n = aPoly.GetSize();
        for (INT_PTR k = 0; k < n; ++k)
        {
            const CGPoint& a = aPoly[k];
            const CGPoint& b = aPoly[(k + 1) % n];
            // Edges running the opposite way count as parallel too. The remainder can fall just
            // short of 180: a difference of -179.998 gives 179.998, which the second test accepts.
            const double d = std::fabs(std::fmod(dGetAngle(a, b) - dMember, 180.0));
            if (!(d < 0.005 || std::fabs(d - 180.0) < 0.005))
                continue;
            if (dDistPntSegment(p0, a, b) > 1.0 && dDistPntSegment(p1, a, b) > 1.0)
                continue;
            // bFound is tested first so that the caller's initial dPitch never takes part in the
            // comparison.
            if (!bFound || pSurface->m_dPlaneAngle > dPitch)
                dPitch = pSurface->m_dPlaneAngle;
            bFound = true;
        }
    }
    return bFound;
}

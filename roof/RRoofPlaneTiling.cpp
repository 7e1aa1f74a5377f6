#include "roof/RRoofPlane.h"

#include "core/GeomFunc.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceCut.h"

#include <cmath>

namespace kvroofplanetiling
{
constexpr double dAreaTol = 1.0;
constexpr double dMm2PerM2 = 1e6;

bool bEdgesCross(const CGPointArray& a, const CGPointArray& b)
{
    const INT_PTR na = a.GetSize(), nb = b.GetSize();
    for (INT_PTR i = 0; i < na; ++i)
        for (INT_PTR j = 0; j < nb; ++j)
        {
            const CGPoint& p1 = a[i];
            const CGPoint& p2 = a[(i + 1) % na];
            const CGPoint& q1 = b[j];
            const CGPoint& q2 = b[(j + 1) % nb];
            CGPoint ptCut;
            // Shared corners and edges lying on each other are how surfaces meet.
            if (!bIntersectSegments(p1, p2, q1, q2, ptCut))
                continue;
            if (ptCut.bNear2D(p1) || ptCut.bNear2D(p2) || ptCut.bNear2D(q1) || ptCut.bNear2D(q2))
                continue;
            if (bParallelSegments(p1, p2, q1, q2, 0.005))
                continue;
            return true;
        }
    return false;
}
} // namespace kvroofplanetiling

void CRRoofPlaneAr::vUpdateSurfaces()
{
    if (GetSize() == 0)
        return;
    CObArray aSurfaces;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (const CRRoofPlane* pPlane = pGetPlane(i))
            pPlane->vCollectSurfaces(aSurfaces, true);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CRRoofPlane* pPlane = pGetPlane(i))
            pPlane->m_LimitArea.vUpdate();
    // Virtual surfaces only show a roof; they never cut the real ones.
    CObArray aVirtual;
    for (INT_PTR i = aSurfaces.GetSize() - 1; i >= 0; --i)
    {
        auto* pSurface = static_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        if (pSurface != nullptr && pSurface->bIsVirtual())
        {
            aVirtual.Add(pSurface);
            aSurfaces.RemoveAt(i);
        }
    }
    vCutSurfaces(aSurfaces);
    vCutSurfaces(aVirtual);
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CRRoofPlane* pPlane = pGetPlane(i))
            pPlane->vUpdate();
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CRRoofPlane* pPlane = pGetPlane(i))
            for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
                if (CRRoofSurface* pSurface = pPlane->pGetSurface(j))
                    pSurface->vUpdateVisibleLines();
}

bool bSurfacesTilePlanes(const CRRoofPlaneAr& aPlanes)
{
    using namespace kvroofplanetiling;
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
    {
        const CRRoofPlane* pPlane = aPlanes.pGetPlane(i);
        if (pPlane == nullptr)
            continue;
        CGPointArray aOutline;
        pPlane->vGetOutline(aOutline);
        if (aOutline.GetSize() > 1 && aOutline[0].bNear2D(aOutline[aOutline.GetSize() - 1]))
            aOutline.RemoveAt(aOutline.GetSize() - 1);
        double dSum = 0.0;
        CArray<CGPointArray*, CGPointArray*> aPolygons;
        for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
        {
            CRRoofSurface* pSurface = pPlane->pGetSurface(j);
            if (pSurface == nullptr)
                continue;
            CGPointArray& aPolygon = pSurface->pGetPolygon();
            if (aPolygon.GetSize() == 0)
                pSurface->vBuildPolygon(aPolygon);
            dSum += std::fabs(aPolygon.dGetArea());
            aPolygons.Add(&aPolygon);
        }
        for (INT_PTR a = 0; a < aPolygons.GetSize(); ++a)
            for (INT_PTR b = a + 1; b < aPolygons.GetSize(); ++b)
                if (bEdgesCross(*aPolygons[a], *aPolygons[b]))
                    return false;
        if (std::fabs(dSum - std::fabs(aOutline.dGetArea())) / dMm2PerM2 > dAreaTol)
            return false;
    }
    return true;
}

bool bRoofPlanesConsistent(const CRRoofPlaneAr& aPlanes)
{
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
    {
        const CRRoofPlane* pPlane = aPlanes.pGetPlane(i);
        if (pPlane == nullptr)
            continue;
        double dSurfaces = 0.0;
        for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
        {
            const CRRoofSurface* pSurface = pPlane->pGetSurface(j);
            if (pSurface == nullptr || pSurface->pGetPolygon().GetSize() < 3)
                return false;
            for (int k = 0; k < j; ++k)
                if (pPlane->pGetSurface(k)->m_pBase1Line == pSurface->m_pBase1Line)
                    return false;
            dSurfaces += std::fabs(pSurface->pGetPolygon().dGetArea());
        }
        CGPointArray aOutline;
        pPlane->vGetOutline(aOutline);
        if (std::fabs(dSurfaces - std::fabs(aOutline.dGetArea())) > 1.0)
            return false;
    }
    return true;
}

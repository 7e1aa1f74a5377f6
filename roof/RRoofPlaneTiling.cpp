/*
 * Rebuilds the surfaces of a whole array of roof planes in one pass: limit areas first, then the
 * cutting of real and virtual surfaces as two separate sets, then the planes, and last the visible
 * lines.
 */
#include "roof/RRoofPlane.h"

#include "roof/RRoofSurface.h"
#include "roof/RSurfaceCut.h"

#include <cmath>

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
    // Runs backwards so that RemoveAt does not shift the entries still to be visited.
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
    // Needs a loop of its own, because a surface's visible lines depend on the finished outlines
    // of the others.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CRRoofPlane* pPlane = pGetPlane(i))
            for (int j = 0; j < pPlane->nGetSurfaceCount(); ++j)
                if (CRRoofSurface* pSurface = pPlane->pGetSurface(j))
                    pSurface->vUpdateVisibleLines();
}

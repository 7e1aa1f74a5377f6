/*
 * Gathers pairs in m_aCurrent until the polygon is closed, then moves them to m_aClosed, which a
 * flush writes out or drops. Pushing and closing are separate steps, so pairs pushed for two faces
 * without a close between them end up in one polygon.
 */
#include "view3d/RPolygonCollector.h"

#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"

CRPolygonCollector* pGetPolygonCollector()
{
    static CRPolygonCollector s_collector;
    return &s_collector;
}

void vCollectorPushUV(CRPolygonCollector* pCollector, double u, double v)
{
    if (pCollector != nullptr)
        pCollector->m_aCurrent.Add(CRUVPair{u, v});
}

void vCollectorEndPolygon(CRPolygonCollector* pCollector)
{
    if (pCollector == nullptr || pCollector->m_aCurrent.GetSize() == 0)
        return;
    // The closed list holds pointers, so each polygon gets its own heap copy, freed later by
    // vCollectorClear.
    auto* pClosed = new CRUVPolygon;
    pClosed->Copy(pCollector->m_aCurrent);
    pCollector->m_aClosed.Add(pClosed);
    pCollector->m_aCurrent.RemoveAll();
}

void vCollectorPolygon(CRPolygonCollector* pCollector, short n)
{
    if (pCollector == nullptr)
        return;
    // Pairs left unclosed are dropped first. With n = 4 the result is one polygon of four zero
    // pairs; with n = 0 nothing is closed.
    pCollector->m_aCurrent.RemoveAll();
    for (short i = 0; i < n; ++i)
        pCollector->m_aCurrent.Add(CRUVPair{});
    vCollectorEndPolygon(pCollector);
}

void vCollectorClear(CRPolygonCollector* pCollector)
{
    if (pCollector == nullptr)
        return;
    pCollector->m_aCurrent.RemoveAll();
    pCollector->m_aClosed.vDeleteAll();
}

void vCollectorFlush(CRPolygonCollector* pCollector)
{
    if (pCollector == nullptr)
        return;
    // Only an export with materials maps pictures; otherwise the pairs go.
    const CRRenderer* pRenderer = pGetSceneRenderer();
    if (pRenderer != nullptr && pRenderer->m_bExportMaterials)
        vSceneWriteUVPolygons(pCollector->m_aClosed);
    vCollectorClear(pCollector);
}

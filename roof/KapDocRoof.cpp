// The document's roof planes: made on first use and owned by the document.
#include "app/KapDoc.h"

#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"

void CKapDoc::CRRoofPlanesDeleter::operator()(CRRoofPlaneAr* p) const
{
    for (INT_PTR i = 0; i < p->GetSize(); ++i)
        delete p->GetAt(i);
    delete p;
}

CRRoofPlaneAr* CKapDoc::pGetRoofPlaneAr()
{
    if (!m_pRoofPlanes)
        m_pRoofPlanes.reset(new CRRoofPlaneAr);
    return m_pRoofPlanes.get();
}

CRRoofSurface* CKapDoc::pGetSingleSurfaceUnder(const CGLine& line, CRObject* pStoreyOf,
                                               bool (*pfnSurface)(const CRRoofSurface&))
{
    // A member rests on the ceilings and flat roofs of its own storey: while
    // roof planes of other layers are kept apart the floor below's ceiling
    // under an upstairs member gives it no level.
    CObArray aPlanes;
    if (pStoreyOf != nullptr)
        vGetPlanesOnLayerOf(pStoreyOf, aPlanes);
    else
        aPlanes.Append(*pGetRoofPlaneAr());
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
    {
        auto* pPlane = dynamic_cast<CRRoofPlane*>(aPlanes[i]);
        if (pPlane == nullptr || pPlane->nGetSurfaceCount() != 1)
            continue;
        CRRoofSurface* pSurface = pPlane->pGetSurface(0);
        if (pSurface == nullptr || !pfnSurface(*pSurface))
            continue;
        // The line meets the surface when part of it lies inside the outline.
        CGPointArray aInside;
        if (pSurface->bGetSegmentsInside(line.m_ptStart, line.m_ptEnd, aInside) && aInside.GetSize() > 0)
            return pSurface;
    }
    return nullptr;
}

bool CKapDoc::bGetRoofSurfaceLevel(const CGLine& line, double& dLevel, CRObject* pStoreyOf)
{
    const CRRoofSurface* pSurface = pGetSingleSurfaceUnder(line, pStoreyOf, [](const CRRoofSurface& s) {
        return s.nGetSurfaceKind() == CRRoofSurface::KIND_CEILING && s.m_dPlaneAngle == 0.0;
    });
    dLevel = pSurface != nullptr ? pSurface->m_dHeightBase1 : 0.0;
    return pSurface != nullptr;
}

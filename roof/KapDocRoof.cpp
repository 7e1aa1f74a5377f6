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

bool CKapDoc::bGetRoofSurfaceLevel(const CGLine& line, double& dLevel)
{
    dLevel = 0.0;
    CRRoofPlaneAr* pPlanes = pGetRoofPlaneAr();
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        if (pPlane == nullptr || pPlane->nGetSurfaceCount() != 1)
            continue;
        const CRRoofSurface* pSurface = pPlane->pGetSurface(0);
        if (pSurface == nullptr || pSurface->nGetSurfaceKind() != CRRoofSurface::KIND_CEILING ||
            pSurface->m_dPlaneAngle != 0.0)
            continue;
        // The line meets the surface when part of it lies inside the outline.
        CGPointArray aInside;
        if (pSurface->bGetSegmentsInside(line.m_ptStart, line.m_ptEnd, aInside) && aInside.GetSize() > 0)
        {
            dLevel = pSurface->m_dHeightBase1;
            return true;
        }
    }
    return false;
}

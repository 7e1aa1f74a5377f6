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

bool CKapDoc::bGetSurfaceLevelUnder(const CGLine& line, double& dLevel)
{
    CRRoofPlaneAr* pPlanes = pGetRoofPlaneAr();
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        if (pPlane == nullptr || pPlane->nGetSurfaceCount() != 1)
            continue;
        const CRRoofSurface* pSurface = pPlane->pGetSurface(0);
        if (pSurface == nullptr || pSurface->nGetSurfaceKind() != CRRoofSurface::KIND_CEILING)
            continue;
        const CGPointArray& aOutline = pSurface->pGetPolygon();
        const INT_PTR n = aOutline.GetSize();
        for (INT_PTR k = 0; k < n; ++k)
        {
            CGPoint ptCross;
            if (bIntersectSegments(aOutline[k], aOutline[(k + 1) % n], line.m_ptStart, line.m_ptEnd, ptCross))
            {
                dLevel = pSurface->dGetBaseHeight(0);
                return true;
            }
        }
    }
    return false;
}

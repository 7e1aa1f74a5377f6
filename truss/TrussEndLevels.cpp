#include "truss/Truss.h"

#include "roof/RRoofSurface.h"
#include "trussedit/RoofSurfaceAt.h"

void CRTruss::vUpdateEndLevels(CKapDoc* pDoc)
{
    for (short i = 0; i < 2; ++i)
    {
        if (!m_bEndFollowsLine[i])
            continue;
        const CRRoofSurface* pSurface = pGetEndSurface(i);
        if (pSurface == nullptr)
            pSurface = pGetHighestRoofSurfaceAt(pDoc, m_Pnt[i]);
        if (pSurface == nullptr)
            continue;
        CGPoint p = m_Pnt[i];
        pSurface->GetSurfacePnt(p);
        m_dEndHeight[i] = p.z;
    }
}

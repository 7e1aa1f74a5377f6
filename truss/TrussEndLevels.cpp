#include "truss/Truss.h"

#include "roof/RRoofSurface.h"
#include "trussedit/RoofSurfaceAt.h"

void CRTruss::vUpdateEndLevels(CKapDoc* pDoc)
{
    // A post takes its foot from what it stands on and its head from what it
    // carries, nothing from the roof lines.
    if (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 10)
    {
        double d = 0.0;
        if (m_bEndFollowsLine[0] != 0 && bGetBearingLevel(pDoc, d))
            m_dEndHeight[0] = d;
        if (m_bEndFollowsLine[1] != 0 && bGetTopLevel(pDoc, m_dEndHeight[0], d))
            m_dEndHeight[1] = d;
        return;
    }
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

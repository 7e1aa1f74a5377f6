// Roof surfaces for the truss generation tests: the base runs from the first
// to the second outline point at their heights.
#pragma once

#include "app/KapDoc.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"

#include <vector>

inline CRRoofSurface* pAddTestSurface(CKapDoc& doc, CRRoofPlane* pPlane, const std::vector<CGPoint>& aOutline,
                                      double dPitch, short nKind = 0)
{
    auto* p = new CRRoofSurface(pPlane, &doc);
    pPlane->vTakeSurface(p);
    p->m_Base1Pnt = aOutline[0];
    p->m_Base2Pnt = aOutline[1];
    p->m_dHeightBase1 = aOutline[0].z;
    p->m_dHeightBase2 = aOutline[1].z;
    p->m_nBase1 = 0;
    p->m_nBase2 = 1;
    p->m_dPlaneAngle = dPitch;
    p->m_nSurfaceKind = nKind;
    for (const CGPoint& pt : aOutline)
        p->pGetPolygon().Add(pt);
    p->vSyncLinesToPolygon();
    return p;
}

// A roof plane whose closed chain of limit lines runs through the given
// corners, added to the document: the starting point of the roof tests.
#pragma once

#include "app/KapDoc.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"

#include <vector>

inline CRRoofPlane* pAddClosedPlane(CKapDoc& doc, const std::vector<CGPoint>& aCorners, int bAutomatic)
{
    auto* pPlane = new CRRoofPlane;
    pPlane->m_bAutomatic = bAutomatic;
    const size_t n = aCorners.size();
    std::vector<CRPlaneLimitLine*> aLines;
    for (size_t i = 0; i < n; ++i)
    {
        auto* pLine = new CRPlaneLimitLine;
        pLine->vSetPnt1(aCorners[i]);
        pLine->vSetPnt2(aCorners[(i + 1) % n]);
        pPlane->m_LimitArea.vAppendLine(pLine);
        aLines.push_back(pLine);
    }
    for (size_t i = 0; i < n; ++i)
    {
        aLines[i]->vSetNext(aLines[(i + 1) % n]);
        aLines[i]->vSetPrev(aLines[(i + n - 1) % n]);
    }
    pPlane->m_LimitArea.vUpdateLocked();
    pPlane->vAdd(&doc);
    return pPlane;
}

// A surface of the plane over the strip from x0 to x1, based on the plane's
// first limit line and reaching dDepth into the plane: side by side, such
// strips make a combined roof.
inline CRRoofSurface* pAddStripSurface(CKapDoc& doc, CRRoofPlane* pPlane, double x0, double x1, double dDepth,
                                       double dAngle, double dBaseHeight)
{
    auto* pSurface = new CRRoofSurface(pPlane, &doc);
    pPlane->vTakeSurface(pSurface);
    pSurface->vSetAngle(dAngle);
    pSurface->m_dHeightBase1 = pSurface->m_dHeightBase2 = dBaseHeight;
    pSurface->vSetBase1(CGPoint(x0, 0), pPlane->m_LimitArea.pGetLine(0));
    pSurface->vSetBase2(CGPoint(x1, 0), pPlane->m_LimitArea.pGetLine(0));
    for (const CGPoint& p : {CGPoint(x0, 0), CGPoint(x1, 0), CGPoint(x1, dDepth), CGPoint(x0, dDepth)})
    {
        CGPoint q = p;
        pSurface->GetSurfacePnt(q);
        pSurface->pGetPolygon().Add(q);
    }
    pSurface->vSyncLinesToPolygon();
    return pSurface;
}

/*
 * Follows a ray through all roof surfaces with three corners, keeps the one with the nearest hit
 * and derives a base point and a direction from its outline. The outputs are written once a
 * surface is found, so they keep their values when the answer is false.
 */
#include "trussedit/HipEndBase.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"

bool bFindHipEndBase(CKapDoc* pDoc, const CGPoint& ptFrom, double dAngle, CGPoint& ptBase, double& dDirection)
{
    if (pDoc == nullptr || pDoc->pGetRoofPlaneAr() == nullptr)
        return false;
    CGMinValue<double, CRRoofSurface*> nearest;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    for (INT_PTR p = 0; p < pPlanes->GetSize(); ++p)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(p);
        // A null plane ends this loop before its surface count is asked for.
        for (int s = 0; pPlane != nullptr && s < pPlane->nGetSurfaceCount(); ++s)
        {
            CRRoofSurface* pSurface = pPlane->pGetSurface(s);
            CGPointArray aOutline;
            if (pSurface == nullptr)
                continue;
            pSurface->vGetLinePnts(aOutline);
            if (aOutline.GetSize() != 3)
                continue;
            for (INT_PTR i = 0; i < 3; ++i)
            {
                CGPoint ptHit;
                // Each edge is tried in turn, with the modulo closing the outline from corner 2
                // back to corner 0.
                if (bIntersectSegmentRay(aOutline[i], aOutline[(i + 1) % 3], ptFrom, dAngle, ptHit))
                    nearest.vConsider(ptFrom.dDist(ptHit), pSurface);
            }
        }
    }
    if (!nearest.bIsSet())
        return false;
    const CRRoofSurface* pHipEnd = nearest.GetItem();
    const CGLine base = pHipEnd->GetBaseLine();
    CGPointArray aOutline;
    pHipEnd->vGetLinePnts(aOutline);
    // The apex is the corner farthest from the eaves.
    CGMaxValue<double, CGPoint> apex;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        apex.vConsider(base.dDistToLine(aOutline[i]), aOutline[i]);
    ptBase = base.GetMidPnt();
    dDirection = ptBase.dAngleTo(apex.GetItem());
    return true;
}

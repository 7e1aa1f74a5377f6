// The two end levels of a member whose ends follow the roof: from the
// surface of the roof line an end is linked to, else from the stretches of
// roof surface the member runs under.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvendlevels
{
// A stretch is level when its two ends differ by no more than 1 in height.
bool bLevelStretch(const CGPointArray& a, INT_PTR k)
{
    const INT_PTR nPartner = k ^ 1;
    return nPartner < a.GetSize() && std::fabs(a[k].z - a[nPartner].z) <= 1.0;
}

// The height kept for the outermost x: a level stretch starting there
// keeps the lowest of the level stretches; a sloping one replaces it, and
// among sloping stretches the lower (or, bHigher, the higher) wins.
struct CExtremeHeight
{
    bool bSet = false;
    double x = 0.0, h = 0.0;
    bool bLevel = false;
    void vOffer(double dX, double z, bool bNewLevel, bool bBeyond, bool bHigher)
    {
        if (!bSet || bBeyond)
        {
            bSet = true;
            x = dX;
            h = z;
            bLevel = bNewLevel;
            return;
        }
        if (std::fabs(dX - x) > 0.1)
            return;
        if (bLevel)
        {
            if (bNewLevel)
                h = std::min(h, z);
            else
            {
                h = z;
                bLevel = false;
            }
        }
        else if (!bNewLevel && (bHigher ? z > h : z < h))
            h = z;
    }
};
} // namespace kvendlevels

void CRTruss::vUpdateEndLevelsFromRoof(CKapDoc* pDoc)
{
    // A post takes its foot from what it stands on and its head from what it
    // carries, nothing from the roof.
    if (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 10)
    {
        double d = 0.0;
        if (m_bEndFollowsLine[0] != 0 && bGetBearingLevel(pDoc, d))
            m_dEndHeight[0] = d;
        if (m_bEndFollowsLine[1] != 0 && bGetTopLevel(pDoc, m_dEndHeight[0], d))
            m_dEndHeight[1] = d;
        return;
    }
    if (pDoc == nullptr || (m_bEndFollowsLine[0] == 0 && m_bEndFollowsLine[1] == 0))
        return;
    CGPoint ptEnds[2];
    CRRoofSurfaceLine* pRoofLine = nullptr;
    GetRoofLineSegment(ptEnds[0], ptEnds[1], &pRoofLine);
    ptEnds[0] = ptPolarPnt(ptEnds[0], m_dDesignXOffset, ::dGetAngle(ptEnds[1], ptEnds[0]));

    bool bDone[2] = {m_bEndFollowsLine[0] == 0, m_bEndFollowsLine[1] == 0};
    for (short i = 0; i < 2; ++i)
    {
        const CRRoofSurface* pSurface = bDone[i] ? nullptr : pGetEndSurface(i);
        if (pSurface == nullptr || pSurface->nGetSurfaceKind() != 0)
            continue;
        CGPoint p = ptEnds[i];
        pSurface->GetSurfacePnt(p);
        m_dEndHeight[i] = p.z;
        bDone[i] = true;
    }
    if (bDone[0] && bDone[1])
        return;

    CGPointArray aFound;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
    {
        auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(i));
        for (int s = 0; pPlane != nullptr && s < pPlane->nGetSurfaceCount(); ++s)
        {
            CRRoofSurface* pSurface = pPlane->pGetSurface(s);
            if (pSurface == nullptr || pSurface->nGetSurfaceKind() != 0)
                continue;
            CGPointArray aPairs;
            pSurface->bGetSegmentsInside(ptEnds[0], ptEnds[1], aPairs);
            for (INT_PTR k = 0; k + 1 < aPairs.GetSize(); k += 2)
                for (int j = 0; j < 2; ++j)
                {
                    CGPoint p = aPairs[k + j];
                    pSurface->GetSurfacePnt(p);
                    aFound.Add(p);
                }
        }
    }
    if (aFound.GetSize() < 2)
        return;
    // Only the order along the member counts, so any point of the segment
    // serves as the centre of the turn into the member's direction.
    const double dAngle = dGetAngle();
    const CGPoint ptCentre = ptEnds[0];
    for (INT_PTR k = 0; k < aFound.GetSize(); ++k)
    {
        CGPoint q;
        vRotateCGPoint(ptCentre, aFound[k], -dAngle, q);
        q.z = aFound[k].z;
        aFound[k] = q;
    }
    kvendlevels::CExtremeHeight first, last;
    const bool bHigherAtEnd = m_Type.bIsDiagonalHipOrHipboard();
    for (INT_PTR k = 0; k < aFound.GetSize(); ++k)
    {
        const double x = aFound[k].x, z = aFound[k].z;
        const bool bLevel = kvendlevels::bLevelStretch(aFound, k);
        first.vOffer(x, z, bLevel, first.bSet && x < first.x - 0.1, false);
        last.vOffer(x, z, bLevel, last.bSet && x > last.x + 0.1, bHigherAtEnd);
    }
    if (!bDone[0])
        m_dEndHeight[0] = first.h;
    if (!bDone[1])
        m_dEndHeight[1] = last.h;
}

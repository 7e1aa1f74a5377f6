/*
 * Measures supports and picks roof surfaces for a hip truss. The two surface queries share one
 * walk over the roof surfaces of the truss's storey and hand it a callback that keeps the best
 * candidate so far. The support rise works on a bare point list, read as pairs, while the highest
 * support height asks the truss for its points. Nothing is kept between calls, and missing input
 * gives null, false or zero.
 */
#include "designlink/HipQueries.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "trussedit/CollectSurfaces.h"

#include <cmath>

namespace kvhipqueries
{
constexpr double dSlopedTol = 0.1;

// With an object, the surfaces of the roof planes of its storey only
// (setting 161): the floor above's roof over a hip in plan does not hold it.
template <class F>
void vForEachSurface(CKapDoc* pDoc, CRObject* pStoreyOf, F fn)
{
    CObArray aSurfaces;
    vCollectSurfacesOfStorey(pDoc, pStoreyOf, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]))
            fn(pSurface);
}
} // namespace kvhipqueries

double dGetSlopedSupportRise(const CGPointArray& aPnts)
{
    // Pairs differing by less than 0.1 in height count as level. Among the others the highest
    // second point wins, and the first pair stays on a tie.
    INT_PTR nBest = -1;
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); i += 2)
        if (std::fabs(aPnts[i + 1].z - aPnts[i].z) >= kvhipqueries::dSlopedTol &&
            (nBest < 0 || aPnts[i + 1].z > aPnts[nBest + 1].z))
            nBest = i;
    if (nBest < 0)
        return 0.0;
    const CGPoint& a = aPnts[nBest];
    const CGPoint& b = aPnts[nBest + 1];
    const double dRun = std::fabs(b.x - a.x);
    // A vertical pair has no slope to extend and would divide by zero below.
    if (dRun < 1e-9)
        return 0.0;
    // The slope is drawn on from its low end to the outermost point on its high side. With the
    // pair (0, 0) to (2, 1) and another support at x = 4, the slope is 0.5, the outer point 4 and
    // the rise 2.
    const double dSlope = (b.z - a.z) / (b.x - a.x);
    const CGPoint& ptLow = a.z < b.z ? a : b;
    const bool bHighRight = (a.z < b.z) == (a.x < b.x);
    double dOuter = ptLow.x;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        dOuter = bHighRight ? std::max(dOuter, aPnts[i].x) : std::min(dOuter, aPnts[i].x);
    return std::fabs(dSlope * (dOuter - ptLow.x));
}

CRRoofSurface* pGetHipSurface(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    const bool bMacro63 = pTruss->bIsMacro163();
    // With an end code above 99, a three-cornered end surface is the answer at once; otherwise the
    // search below decides.
    if (bMacro63 && pTruss->nGetEndCode(0) > 99)
        if (CRRoofSurface* pEnd = pTruss->pGetEndSurface(0); pEnd != nullptr && pEnd->pGetPolygon().GetSize() == 3)
            return pEnd;
    CGLine line;
    pTruss->GetLine(line);
    CRRoofSurface* pBest = nullptr;
    double dBest = 0.0;
    kvhipqueries::vForEachSurface(pDoc, pTruss, [&](CRRoofSurface* pSurface) {
        // The part of the truss line over the surface: its ends inside the
        // outline and where it crosses the outline.
        const CGPointArray& aPoly = pSurface->pGetPolygon();
        CGPointArray aCuts;
        if (iPntInPolygon(line.m_ptStart, aPoly, 0.05) >= 0)
            aCuts.Add(line.m_ptStart);
        for (INT_PTR k = 0; k < aPoly.GetSize(); ++k)
        {
            CGPoint x;
            if (bIntersectSegments(line.m_ptStart, line.m_ptEnd, aPoly[k], aPoly[(k + 1) % aPoly.GetSize()], x))
                aCuts.Add(x);
        }
        if (iPntInPolygon(line.m_ptEnd, aPoly, 0.05) >= 0)
            aCuts.Add(line.m_ptEnd);
        // Fewer than two points means the line at most touches the surface, so there is no stretch
        // to measure.
        if (aCuts.GetSize() < 2)
            return;
        // Crossings are gathered in outline order, not along the truss, so the nearest and the
        // farthest from the truss start are picked as the ends of the stretch.
        CGPoint a = aCuts[0], b = aCuts[0];
        for (INT_PTR k = 1; k < aCuts.GetSize(); ++k)
        {
            if (line.m_ptStart.dDist(aCuts[k]) < line.m_ptStart.dDist(a))
                a = aCuts[k];
            if (line.m_ptStart.dDist(aCuts[k]) > line.m_ptStart.dDist(b))
                b = aCuts[k];
        }
        if (a.bNear2D(b))
            return;
        pSurface->GetSurfacePnt(a);
        pSurface->GetSurfacePnt(b);
        // The two kinds of truss rank surfaces differently: by the length of the stretch in space,
        // or by its mean height. Equal values keep the surface found first.
        const double dValue = bMacro63 ? a.dDist3D(b) : (a.z + b.z) / 2.0;
        if (pBest == nullptr || dValue > dBest)
        {
            pBest = pSurface;
            dBest = dValue;
        }
    });
    return pBest;
}

void vGetMaxSupportZ(CKapDoc* pDoc, CRTruss* pTruss, double& dMax, int& nCount)
{
    dMax = 0.0;
    nCount = 0;
    if (pTruss == nullptr)
        return;
    CGPointArray aPnts;
    pTruss->vGetEndSupports(pDoc, aPnts, 0);
    nCount = (int)aPnts.GetSize();
    // The first point sets the maximum whatever its sign, so supports that all lie below zero are
    // still reported correctly.
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        if (i == 0 || aPnts[i].z > dMax)
            dMax = aPnts[i].z;
}

bool dGetParallelEdgePitch(CKapDoc* pDoc, CRTruss* pTruss, double& dPitch)
{
    dPitch = 0.0;
    if (pDoc == nullptr || pTruss == nullptr)
        return false;
    const CGPoint p0 = *pTruss->pGetPnt(0), p1 = *pTruss->pGetPnt(1);
    bool bFound = false;
    kvhipqueries::vForEachSurface(pDoc, pTruss, [&](CRRoofSurface* pSurface) {
        const CGPointArray& aPoly = pSurface->pGetPolygon();
        for (INT_PTR k = 0; k < aPoly.GetSize(); ++k)
        {
            const CGPoint& a = aPoly[k];
            const CGPoint& b = aPoly[(k + 1) % aPoly.GetSize()];
            // Both truss ends must lie within 1.0 of the edge itself, not of its extension, so an
            // edge much shorter than the truss does not count.
            if (!bParallelSegments(a, b, p0, p1, 0.005) || dDistPntSegment(p0, a, b) > 1.0 ||
                dDistPntSegment(p1, a, b) > 1.0)
                continue;
            if (!bFound || pSurface->m_dPlaneAngle > dPitch)
                dPitch = pSurface->m_dPlaneAngle;
            bFound = true;
        }
    });
    return bFound;
}

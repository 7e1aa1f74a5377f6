// Which parts of a surface's outline show and which lie under another roof
// surface of the same kind, for drawing the outline solid, dashed or not.
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "roof/RRoofPlane.h"
#include "roof/RSurfaceGeom.h"
#include "runtime/DebugTrace.h"
#include "views/DegMath.h"

#include <algorithm>
#include <vector>

namespace kvsurfvis
{
constexpr double dAngleTol = 0.005;
constexpr double dOnLineTol = 0.05;
constexpr double dPierceTol = 0.1;
// A surface must be this much higher than a line to hide it.
constexpr double dCoverHeight = 5.0;

void vAddPair(CGPointArray& a, const CGPoint& p, const CGPoint& q)
{
    a.Add(p);
    a.Add(q);
}
} // namespace kvsurfvis

// Begins with the whole outline as visible, then lets the planes' surfaces take covered parts out
// of aVisible and add them to aHidden. Both lists hold point pairs, so an even index begins a
// piece and the next one ends it.
void CRRoofSurface::vUpdateVisibleLines()
{
    m_aVisibleLines.RemoveAll();
    m_aHiddenLines.RemoveAll();
    CGPointArray aVisible, aHidden;
    const INT_PTR n = m_Polygon.GetSize();
    for (INT_PTR i = 0; i < n && n > 1; ++i)
        kvsurfvis::vAddPair(aVisible, m_Polygon[i], m_Polygon[(i + 1) % n]);
    CKapDoc* pDoc = pGetActiveDoc();
    // With m_nUnderlyingLines at zero nothing is tested: the full outline stays visible and the
    // hidden list stays empty.
    if (m_nUnderlyingLines != 0 && pDoc != nullptr)
    {
        CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
        for (INT_PTR k = 0; k < pPlanes->GetSize(); ++k)
            pPlanes->pGetPlane(k)->vHideCoveredLinesOfKind(this, aVisible, aHidden);
    }
    m_aVisibleLines.Copy(aVisible);
    m_aHiddenLines.Copy(aHidden);
}

// Here this surface is the possible cover and the pairs belong to another outline. aVisible is
// rewritten with what remains, while aHidden only grows, so a piece hidden once is not tested
// again by later surfaces.
void CRRoofSurface::vHideCoveredLines(CGPointArray& aVisible, CGPointArray& aHidden)
{
    CGPointArray aStillVisible;
    const INT_PTR n = m_Polygon.GetSize();
    for (INT_PTR i = 0; i + 1 < aVisible.GetSize(); i += 2)
    {
        const CGPoint ptP = aVisible[i];
        const CGPoint ptQ = aVisible[i + 1];
        const double dSegment = ::dGetAngle(ptP, ptQ);
        CGPointArray aCrossings;
        const auto vCollect = [&aCrossings](const CGPoint& p) {
            if (aCrossings.GetSize() == 0 || !aCrossings[aCrossings.GetSize() - 1].bNear2D(p))
                aCrossings.Add(p);
        };
        for (INT_PTR k = 0; k < n; ++k)
        {
            const CGPoint& e1 = m_Polygon[k];
            const CGPoint& e2 = m_Polygon[(k + 1) % n];
            // A parallel edge has no single crossing point; its corners are still picked up
            // through neighbouring edges that are not parallel.
            if (kvsurfgeom::bParallelDirs(::dGetAngle(e1, e2), dSegment, kvsurfvis::dAngleTol))
                continue;
            CGPoint ptCross;
            if (bIntersectSegments(e1, e2, ptP, ptQ, ptCross))
                vCollect(ptCross);
            if (bPntOnSegment(ptP, ptQ, e1, kvsurfvis::dOnLineTol))
                vCollect(e1);
            if (bPntOnSegment(ptP, ptQ, e2, kvsurfvis::dOnLineTol))
                vCollect(e2);
        }
        // No crossing and both ends outside means the segment misses this surface in plan, so it
        // is kept whole.
        if (aCrossings.GetSize() == 0 && !kvsurfgeom::bInsideOrOn(m_Polygon, ptP, kvsurfvis::dOnLineTol) &&
            !kvsurfgeom::bInsideOrOn(m_Polygon, ptQ, kvsurfvis::dOnLineTol))
        {
            kvsurfvis::vAddPair(aStillVisible, ptP, ptQ);
            continue;
        }
        double t = 0.0;
        // Covering can also change where the segment pierces the surface's plane, so that point
        // becomes a split too. On a segment 1000 long, t = 0.5 splits it midway, while t = 1.5
        // lies 500 past ptQ and is dropped.
        if (bIntersectRay(ptP, ptQ - ptP, t))
        {
            const CGPoint ptHit = ptP + (ptQ - ptP) * t;
            if (dDistPntSegment(ptHit, ptP, ptQ) <= kvsurfvis::dPierceTol)
                aCrossings.Add(ptHit);
        }
        vAnalyze(ptP, ptQ, aCrossings, aStillVisible, aHidden);
    }
    aVisible.Copy(aStillVisible);
}

void CRRoofSurface::vAnalyze(const CGPoint& ptP, const CGPoint& ptQ, const CGPointArray& aCrossings,
                             CGPointArray& aVisible, CGPointArray& aHidden)
{
    if (bTracing(1))
    {
        CString str;
        str.Format("vAnalyze %.2f, %.2f  -  %.2f, %.2f", ptP.x, ptP.y, ptQ.x, ptQ.y);
        vTrace(1, str);
    }
    std::vector<CGPoint> aPnts(aCrossings.GetData(), aCrossings.GetData() + aCrossings.GetSize());
    // Crossings arrive in outline order, but the pieces are built by walking from ptP to ptQ, so
    // they must be sorted by distance first.
    std::stable_sort(aPnts.begin(), aPnts.end(),
                     [&ptP](const CGPoint& a, const CGPoint& b) { return ptP.dDist(a) < ptP.dDist(b); });
    aPnts.push_back(ptQ);
    const double dLength = ptP.dDist(ptQ);
    CGPoint ptA = ptP;
    for (const CGPoint& ptB : aPnts)
    {
        if (ptA.dDist(ptB) == 0.0)
            continue;
        CGPoint ptMid((ptA.x + ptB.x) / 2.0, (ptA.y + ptB.y) / 2.0, 0.0);
        // The midpoint decides for the whole piece. With heights 2000 and 3000 over a length of
        // 4000, a midpoint 1000 along gives 2250, so a surface at 2256 hides the piece and one at
        // 2254 does not. This must precede GetSurfacePnt, which overwrites ptMid.z.
        const double dLine = dLength > 0.0 ? ptP.z + (ptQ.z - ptP.z) * ptP.dDist(ptMid) / dLength : ptP.z;
        GetSurfacePnt(ptMid);
        const bool bCovered =
            ptMid.z > dLine + kvsurfvis::dCoverHeight && kvsurfgeom::bInsideOrOn(m_Polygon, ptMid, kvsurfvis::dOnLineTol);
        kvsurfvis::vAddPair(bCovered ? aHidden : aVisible, ptA, ptB);
        ptA = ptB;
    }
}

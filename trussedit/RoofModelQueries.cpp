/*
 * Answers geometric questions about a document's roof surfaces: which one lies over a plan point,
 * which ones share an edge or meet at their base lines, which line a ray reaches and where a ridge
 * ends. A typical query gathers the surfaces afresh into a local array, filters them, and returns
 * either the first match in array order or the item kept by a minimum or maximum tracker. Edge
 * tests work on the outline polygon, which is filled on first use, while line tests read the
 * surface's own line objects. The small relations build on each other up to
 * vGetOppositeAndEndSurfaces, which pairs a surface with the one across its ridge and the one
 * closing its end. Results are pointers into the model, and a null pointer or false means that
 * nothing fitted.
 */
#include "trussedit/RoofModelQueries.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "platform/afx/AfxColl.h"
#include "roof/RPlane.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "trussedit/CollectSurfaces.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvroofqueries
{
// These are compared with nGetSurfaceKind. The search above a point insists on the roof kind and
// the ceiling query on the ceiling kind, while the search for an end surface rejects both ceiling
// kinds. Other queries compare two surfaces' kinds with each other, take the kind from the caller
// or ignore it.
constexpr short nTypeRoof = 0, nTypeCeiling = 1, nTypeAutoCeiling = 2;

// The cast gives null for an element of another class, so callers test the result unless they
// filled the array themselves with surfaces already tested.
CRRoofSurface* pSurfaceAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRRoofSurface*>(a.GetAt(i)); }

void vAllSurfaces(CKapDoc* pDoc, CObArray& aSurfaces) { vCollectSurfaces(pDoc, true, aSurfaces); }

bool bParallel(double a, double b, double dTol) { return kvsurfgeom::bParallelDirs(a, b, dTol); }

double dHeightAt(const CRRoofSurface* pSurface, const CGPoint& p)
{
    // GetSurfacePnt writes the surface height into the point it is given, so a copy is passed and
    // the caller's point keeps its own z.
    CGPoint pt = p;
    pSurface->GetSurfacePnt(pt);
    return pt.z;
}

// Returns a reference to the surface's own polygon and builds it only while it holds no points.
// The build may still leave it empty, so code that needs a first point or a maximum must allow for
// that, as dGetTopEdgeZ does.
CGPointArray& Outline(CRRoofSurface* pSurface)
{
    CGPointArray& aOutline = pSurface->pGetPolygon();
    if (aOutline.GetSize() == 0)
        pSurface->vBuildPolygon(aOutline);
    return aOutline;
}

CGLine Edge(const CGPointArray& aOutline, INT_PTR i)
{
    // The modulo closes the outline: with four points, edge 3 runs from point 3 back to point 0.
    // The outline must not be empty, which holds for callers that take i from a loop over its
    // size.
    return CGLine(aOutline[i], aOutline[(i + 1) % aOutline.GetSize()]);
}

CGLine LineOf(const CRRoofSurfaceLine* pLine)
{
    CGLine line;
    pLine->vGetPnts(line.m_ptStart, line.m_ptEnd);
    return line;
}

double dDirection(const CGLine& line) { return dGetAngle(line.m_ptStart, line.m_ptEnd); }

// The crossing of the full line through p at the angle with the segment,
// and whether it lies ahead of p.
bool bCrossed(const CGLine& segment, const CGPoint& p, double dAngle, CGPoint& ptHit)
{
    return bIntersectSegmentRay(segment.m_ptStart, segment.m_ptEnd, p, dAngle, ptHit);
}
bool bAhead(const CGPoint& p, double dAngle, const CGPoint& ptHit)
{
    // This is the dot product of the way to the hit with the unit direction. With p at (0, 0), an
    // angle of 90 and a hit at (0, -5) it is -5, so the hit is behind; a hit at p itself gives 0
    // and does not count as ahead either.
    return (ptHit.x - p.x) * dCosDeg(dAngle) + (ptHit.y - p.y) * dSinDeg(dAngle) > 0.0;
}

// Whether the edge of one outline is an edge of the other: its start meets
// a point of the other whose neighbour meets its end.
bool bIsEdgeOf(const CGLine& edge, const CGPointArray& aOther)
{
    const INT_PTR n = aOther.GetSize();
    for (INT_PTR j = 0; j < n; ++j)
    {
        if (!edge.m_ptStart.bNear2D(aOther[j]))
            continue;
        // Both neighbours are tried because the two outlines may run round in opposite senses,
        // where the edge A to B of one appears as B to A in the other. Adding n before the modulo
        // keeps the index from going negative at j = 0.
        if (edge.m_ptEnd.bNear2D(aOther[(j + n - 1) % n]) || edge.m_ptEnd.bNear2D(aOther[(j + 1) % n]))
            return true;
    }
    return false;
}

bool bHasBaseEnd(const CRRoofSurface* pSurface)
{
    CGPoint pt;
    return pSurface->bGetBase2Pnt(pt);
}

CGPoint BaseMid(const CRRoofSurface* pSurface) { return pSurface->GetBaseLine().GetMidPnt(); }

bool bCrossesOrTouches(const CGLine& a, const CGLine& b)
{
    CGPoint pt;
    return a.bIntersect(b, pt);
}

// The tracker passed in decides whether the highest or the lowest line wins, so both public
// variants share this loop. It must arrive empty, or an earlier item could be returned.
CRRoofSurfaceLine* pGetHorizontalLineExtreme(CRRoofSurface* pSurface, CGExtremeValue<double, CRRoofSurfaceLine*>& tracker)
{
    if (pSurface == nullptr)
        return nullptr;
    for (int i = 0; i < pSurface->nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
        const CGLine line = LineOf(pLine);
        // A line counts as horizontal when its ends differ by less than 1.0 in height, and its
        // start height then stands for the whole line: ends at 2500.0 and 2500.6 are entered as
        // 2500.0.
        if (std::fabs(line.m_ptStart.z - line.m_ptEnd.z) < 1.0)
            tracker.vConsider(line.m_ptStart.z, pLine);
    }
    return tracker.bIsSet() ? tracker.GetItem() : nullptr;
}
} // namespace kvroofqueries

using namespace kvroofqueries;

// ---- Surfaces at a plan point ----------------------------------------------

void vGetRoofSurfacesOfType(CKapDoc* pDoc, short nType, CObArray& aResult)
{
    // Matches are appended to aResult and nothing is cleared, so a caller can collect several
    // types into one array by calling repeatedly.
    CObArray aSurfaces;
    vAllSurfaces(pDoc, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = pSurfaceAt(aSurfaces, i); pSurface != nullptr && pSurface->nGetSurfaceKind() == nType)
            aResult.Add(pSurface);
}

namespace
{
// Takes the first surface in array order whose area holds the point, without looking at heights.
// Where surfaces overlap in plan, pFindSurfaceInAt is the one that chooses by height.
CRRoofSurface* pFirstSurfaceInAt(const CObArray& aSurfaces, const CGPoint& p)
{
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = pSurfaceAt(aSurfaces, i); pSurface != nullptr && pSurface->bIsInside(p))
            return pSurface;
    return nullptr;
}
} // namespace

CRRoofSurface* pGetRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p)
{
    CObArray aSurfaces;
    vAllSurfaces(pDoc, aSurfaces);
    return pFirstSurfaceInAt(aSurfaces, p);
}

CRRoofSurface* pGetRoofSurfaceOnLayerAt(CKapDoc* pDoc, CRObject* pObject, const CGPoint& p)
{
    CObArray aSurfaces;
    // Only the candidates differ from pGetRoofSurfaceAt: the collection is narrowed by the
    // object's layer before the same first-match test.
    vCollectSurfacesOnLayerOf(pDoc, pObject, aSurfaces);
    return pFirstSurfaceInAt(aSurfaces, p);
}

// Compares the surfaces by their height at p, not by their overall height. If two surfaces holding
// p are at 2400 and 3100 there, bLowest true returns the first and false the second; null means
// that no surface holds p.
CRRoofSurface* pFindSurfaceInAt(const CObArray& aSurfaces, const CGPoint& p, bool bLowest)
{
    CGMinValue<double, CRRoofSurface*> lowest;
    CGMaxValue<double, CRRoofSurface*> highest;
    // Both trackers are used through their common base so that one loop serves both directions.
    // The cast is needed because the two branches of the conditional are of sibling types, which
    // have no common type by themselves.
    CGExtremeValue<double, CRRoofSurface*>& tracker = bLowest ? static_cast<CGExtremeValue<double, CRRoofSurface*>&>(lowest) : highest;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (CRRoofSurface* pSurface = pSurfaceAt(aSurfaces, i); pSurface != nullptr && pSurface->bIsInside(p))
            tracker.vConsider(dHeightAt(pSurface, p), pSurface);
    return tracker.bIsSet() ? tracker.GetItem() : nullptr;
}

CRRoofSurface* pFindRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p, bool bLowest)
{
    CObArray aSurfaces;
    vAllSurfaces(pDoc, aSurfaces);
    return pFindSurfaceInAt(aSurfaces, p, bLowest);
}

CRRoofSurface* pGetLowestSurfaceInAt(const CObArray& aSurfaces, const CGPoint& p)
{
    return pFindSurfaceInAt(aSurfaces, p, true);
}

namespace kvroofqueries
{
// Finds the lowest roof-kind surface that passes over p, or very slightly under it. With bAlong
// set, a surface must also run along dAngle; otherwise dAngle is not read.
CRRoofSurface* pLowestAbove(CKapDoc* pDoc, const CGPoint& p, bool bAlong, double dAngle)
{
    CObArray aSurfaces;
    vAllSurfaces(pDoc, aSurfaces);
    CGMinValue<double, CRRoofSurface*> lowest;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = pSurfaceAt(aSurfaces, i);
        if (pSurface == nullptr || pSurface->nGetSurfaceKind() != nTypeRoof || !pSurface->bIsInside(p))
            continue;
        // The surface's angle is turned by 90 before the comparison, so dAngle has to be given
        // square to that angle. The tolerance of 5.0 is far wider than the 0.02 or 0.005 used for
        // edges and base lines.
        if (bAlong && !bParallel(pSurface->dGetAngle() + 90.0, dAngle, 5.0))
            continue;
        const double dZ = dHeightAt(pSurface, p);
        // The slack lets a point that lies on the surface, or a little above it, still find that
        // surface. With p.z at 3000, a height of 2995 is accepted and one of 2990 is not.
        if (dZ > p.z - 10.0)
            lowest.vConsider(dZ, pSurface);
    }
    return lowest.bIsSet() ? lowest.GetItem() : nullptr;
}
} // namespace kvroofqueries

CRRoofSurface* pGetRoofSurfaceAbove(CKapDoc* pDoc, const CGPoint& p) { return pLowestAbove(pDoc, p, false, 0.0); }

CRRoofSurface* pGetRoofSurfaceAboveAlong(CKapDoc* pDoc, const CGPoint& p, double dAngle)
{
    // The direction is a preference, not a condition: when no surface above runs along the angle,
    // the search is repeated without it, so null means there is no roof surface above at all.
    if (CRRoofSurface* pAlong = pLowestAbove(pDoc, p, true, dAngle))
        return pAlong;
    return pLowestAbove(pDoc, p, false, 0.0);
}

// Differs from pGetRoofSurfaceAbove in three ways: surfaces of every kind count, the limit is
// dHeight instead of p.z, and there is no slack. With dHeight at 3000, a surface at exactly 3000
// is passed over.
CRRoofSurface* pGetLowestRoofSurfaceAbove(CKapDoc* pDoc, const CGPoint& p, double dHeight)
{
    if (pDoc == nullptr)
        return nullptr;
    CObArray aSurfaces;
    vAllSurfaces(pDoc, aSurfaces);
    CGMinValue<double, CRRoofSurface*> lowest;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = pSurfaceAt(aSurfaces, i);
        if (pSurface == nullptr || !pSurface->bIsInside(p))
            continue;
        if (const double dZ = dHeightAt(pSurface, p); dZ > dHeight)
            lowest.vConsider(dZ, pSurface);
    }
    return lowest.bIsSet() ? lowest.GetItem() : nullptr;
}

bool bGetCeilingSurfaceAt(CKapDoc* pDoc, const CGPoint& p, CRRoofSurface*& pResult)
{
    // Cleared before the first exit, so the caller gets null with every false result and never an
    // old pointer.
    pResult = nullptr;
    if (pDoc == nullptr)
        return false;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
    {
        auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(i));
        // The walk goes through the planes, not the collected surfaces, because a ceiling
        // qualifies only when it is the sole surface of its plane.
        if (pPlane == nullptr || pPlane->nGetSurfaceCount() != 1)
            continue;
        CRRoofSurface* pSurface = pPlane->pGetSurface(0);
        // The surface must be of the ceiling kind, have an angle of exactly 0.0 and be marked for
        // autofit. There is no tolerance on the angle, so even a very slight slope rules it out.
        if (pSurface == nullptr || pSurface->nGetSurfaceKind() != nTypeCeiling || pSurface->m_dPlaneAngle != 0.0 ||
            !pSurface->m_bUseForAutofit)
            continue;
        const CGPointArray& aOutline = Outline(pSurface);
        // The point is moved to the height of the first outline point, so p.z has no influence.
        // One point can stand for the whole outline here because only surfaces with a zero plane
        // angle get this far.
        if (aOutline.bIsInside(CGPoint(p.x, p.y, aOutline.GetAt(0).z)))
        {
            pResult = pSurface;
            return true;
        }
    }
    return false;
}

// ---- Relations between surfaces ------------------------------------------

bool bHasSharedEdgeAlong(CRRoofSurface* pA, CRRoofSurface* pB, double dAngle)
{
    // Looks for one edge that runs along dAngle and also belongs to both outlines. Walking the
    // edges of pA is enough, since bIsEdgeOf matches them in either sense of pB's outline.
    if (pA == nullptr || pB == nullptr)
        return false;
    const CGPointArray& aA = Outline(pA);
    const CGPointArray& aB = Outline(pB);
    for (INT_PTR i = 0; i < aA.GetSize(); ++i)
    {
        const CGLine edge = Edge(aA, i);
        if (bParallel(dDirection(edge), dAngle, 0.02) && bIsEdgeOf(edge, aB))
            return true;
    }
    return false;
}

// True when a single surface of the list borders both pA and pB along dAngle, as a level strip
// between two slopes does. Flatness is not tested here: the list has to hold only flat surfaces
// already.
bool bShareFlatNeighbour(CRRoofSurface* pA, CRRoofSurface* pB, const CObArray& aSurfaces, double dAngle)
{
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pFlat = pSurfaceAt(aSurfaces, i);
        if (pFlat != nullptr && bHasSharedEdgeAlong(pA, pFlat, dAngle) && bHasSharedEdgeAlong(pB, pFlat, dAngle))
            return true;
    }
    return false;
}

// Returns the first common edge in the order of pA's outline, with pA's direction and pA's
// heights. On false the caller's edge is left as it was.
bool bGetSharedEdge(CRRoofSurface* pA, CRRoofSurface* pB, CGLine& edge)
{
    if (pA == nullptr || pB == nullptr)
        return false;
    const CGPointArray& aA = Outline(pA);
    const CGPointArray& aB = Outline(pB);
    for (INT_PTR i = 0; i < aA.GetSize(); ++i)
        if (const CGLine candidate = Edge(aA, i); bIsEdgeOf(candidate, aB))
        {
            edge = candidate;
            return true;
        }
    return false;
}

// The opposite surface is of the same kind, has a parallel base line and shares an edge parallel
// to that base, like the two slopes that meet at a ridge. A surface touching only along a slanted
// edge fails the last test. The first match in collection order is returned.
CRRoofSurface* pGetOppositeSurface(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    if (pSurface == nullptr)
        return nullptr;
    const double dBase = dDirection(pSurface->GetBaseLine());
    CObArray aSurfaces;
    vAllSurfaces(pDoc, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pOther = pSurfaceAt(aSurfaces, i);
        if (pOther == nullptr || pOther == pSurface || pOther->nGetSurfaceKind() != pSurface->nGetSurfaceKind())
            continue;
        if (bParallel(dDirection(pOther->GetBaseLine()), dBase, 0.02) && bHasSharedEdgeAlong(pSurface, pOther, dBase))
            return pOther;
    }
    return nullptr;
}

// Covers the case where the two slopes do not touch because a flat surface lies between them. Flat
// surfaces serve only as the link and are never returned.
CRRoofSurface* pGetOppositeSurfaceAcrossFlat(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    if (pSurface == nullptr)
        return nullptr;
    CObArray aSurfaces, aFlat, aRest;
    vAllSurfaces(pDoc, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (CRRoofSurface* p = pSurfaceAt(aSurfaces, i))
            (p->bIsFlat() ? aFlat : aRest).Add(p);
    const double dBase = dDirection(pSurface->GetBaseLine());
    for (INT_PTR i = 0; i < aRest.GetSize(); ++i)
    {
        // The array was filled above with tested surfaces only, so this result needs no null
        // check.
        CRRoofSurface* pOther = pSurfaceAt(aRest, i);
        if (pOther == pSurface || pOther->nGetSurfaceKind() != pSurface->nGetSurfaceKind())
            continue;
        if (bParallel(dDirection(pOther->GetBaseLine()), dBase, 0.005) &&
            bShareFlatNeighbour(pSurface, pOther, aFlat, dBase))
            return pOther;
    }
    return nullptr;
}

CRRoofSurface* pGetSurfaceWithBaseEndAt(CKapDoc* pDoc, const CGPoint& p, const CRRoofSurface* pExcluded)
{
    CObArray aSurfaces;
    vAllSurfaces(pDoc, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pOther = pSurfaceAt(aSurfaces, i);
        if (pOther == nullptr || pOther == pExcluded)
            continue;
        CGPoint ptStart, ptEnd;
        pOther->vGetBase1Pnt(ptStart);
        // The second base point is compared only when bGetBase2Pnt reports one; the short circuit
        // keeps an unset ptEnd from being read.
        if (ptStart.bNear2D(p) || (pOther->bGetBase2Pnt(ptEnd) && ptEnd.bNear2D(p)))
            return pOther;
    }
    return nullptr;
}

// Tells whether two base lines form a corner or a crossing in either order of the arguments.
// Parallel bases never count, even when they join end to end in one line.
bool bBaseLinesMeet(CRRoofSurface* pA, CRRoofSurface* pB)
{
    if (pA == nullptr || pB == nullptr)
        return false;
    const CGLine a = pA->GetBaseLine(), b = pB->GetBaseLine();
    if (bParallel(dDirection(a), dDirection(b), 0.02))
        return false;
    if (bCrossesOrTouches(a, b))
        return true;
    // Base lines that just miss each other still meet when an end of one is within 1.0 of the
    // other segment. If one base ends at (0, 0) and a base square to it starts 0.6 away, the two
    // form a corner.
    return a.dDistToSegment(b.m_ptStart) <= 1.0 || a.dDistToSegment(b.m_ptEnd) <= 1.0 ||
           b.dDistToSegment(a.m_ptStart) <= 1.0 || b.dDistToSegment(a.m_ptEnd) <= 1.0;
}

// Finds a base that would meet pA's base only when extended, but crosses another surface of pA's
// plane on the way. With pA's base from (0, 0) to (10, 0) and pB's from (4, 3) to (4, 9), the
// extension meets at (4, 0), and a sibling base from (0, 5) to (10, 5) makes the result true. The
// roles differ, so swapping the arguments can change the answer.
bool bBaseMeetsPlaneOf(CRRoofSurface* pA, CRRoofSurface* pB)
{
    // Two surfaces of the same plane are ruled out here, and so are two without any parent, since
    // their null pointers compare equal.
    if (pA == nullptr || pB == nullptr || pA->m_pMyParent == pB->m_pMyParent)
        return false;
    const CGLine a = pA->GetBaseLine(), b = pB->GetBaseLine();
    if (bParallel(dDirection(a), dDirection(b), 0.005) || bCrossesOrTouches(a, b))
        return false;
    CGPoint ptMeet;
    if (iIntersectLines(a.m_ptStart.x, a.m_ptStart.y, a.m_ptEnd.x, a.m_ptEnd.y, b.m_ptStart.x, b.m_ptStart.y,
                        b.m_ptEnd.x, b.m_ptEnd.y, ptMeet.x, ptMeet.y) == 0)
        return false;
    // The meeting point must fall on pA's real base segment and not merely on its extension. The
    // parent test comes before the plane's surfaces are read below.
    if (!bPntOnSegment(a.m_ptStart, a.m_ptEnd, ptMeet, 0.05) || pA->m_pMyParent == nullptr)
        return false;
    CRRoofPlane* pPlane = pA->m_pMyParent;
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
    {
        CRRoofSurface* pOther = pPlane->pGetSurface(i);
        if (pOther != nullptr && pOther != pA && bCrossesOrTouches(b, pOther->GetBaseLine()))
            return true;
    }
    return false;
}

namespace kvroofqueries
{
// Supplies the common walk for the searches that follow: the test is called only with a surface
// that is not null and not pSurface, and the first one that passes is returned.
template <class Test>
CRRoofSurface* pFirstOther(CKapDoc* pDoc, CRRoofSurface* pSurface, Test test)
{
    if (pSurface == nullptr)
        return nullptr;
    CObArray aSurfaces;
    vAllSurfaces(pDoc, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (CRRoofSurface* pOther = pSurfaceAt(aSurfaces, i); pOther != nullptr && pOther != pSurface && test(pOther))
            return pOther;
    return nullptr;
}
} // namespace kvroofqueries

CRRoofSurface* pGetSurfaceMeetingBase(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    return pFirstOther(pDoc, pSurface, [&](CRRoofSurface* pX) { return bBaseLinesMeet(pSurface, pX); });
}

CRRoofSurface* pGetSurfaceMeetingPlaneOf(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    return pFirstOther(pDoc, pSurface, [&](CRRoofSurface* pX) { return bBaseMeetsPlaneOf(pSurface, pX); });
}

CRRoofSurface* pGetSurfaceAtBaseMid(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    // A midpoint needs both ends of the base, so a surface without a second base point has no
    // answer.
    if (pSurface == nullptr || !bHasBaseEnd(pSurface))
        return nullptr;
    const CGPoint ptMid = BaseMid(pSurface);
    return pFirstOther(pDoc, pSurface, [&](CRRoofSurface* pX) { return pX->bIsInside(ptMid); });
}

// Looks for two further surfaces whose bases end at p1 and p2 and which are opposites of each
// other. All of the surfaces must be distinct from pA and pB, and pX and pY are written only on
// success.
bool bGetCornerSurfaces(CKapDoc* pDoc, CRRoofSurface* pA, CRRoofSurface* pB, const CGPoint& p1, const CGPoint& p2,
                        CRRoofSurface*& pX, CRRoofSurface*& pY)
{
    CRRoofSurface* pFoundX = pGetSurfaceWithBaseEndAt(pDoc, p1, pA);
    CRRoofSurface* pFoundY = pGetSurfaceWithBaseEndAt(pDoc, p2, pB);
    if (pFoundX == nullptr || pFoundY == nullptr || pFoundX == pA || pFoundX == pB || pFoundY == pA || pFoundY == pB)
        return false;
    // The two finds must be a pair in the sense of pGetOppositeSurface, with a direct common edge;
    // a pair separated by a flat strip is not accepted.
    if (pGetOppositeSurface(pDoc, pFoundX) != pFoundY)
        return false;
    pX = pFoundX;
    pY = pFoundY;
    return true;
}

// ---- Lines and edges of one surface ----------------------------------------

bool bGetTopHorizontalEdge(CRRoofSurface* pSurface, CGLine& edge)
{
    if (pSurface == nullptr)
        return false;
    const CGPointArray& aOutline = Outline(pSurface);
    // The tracker keeps the index instead of the edge, and the edge is built again from it at the
    // end. An outline with only sloped edges leaves the tracker unset and gives false.
    CGMaxValue<double, INT_PTR> highest;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        if (const CGLine e = Edge(aOutline, i); std::fabs(e.m_ptStart.z - e.m_ptEnd.z) < 1.0)
            highest.vConsider(e.m_ptStart.z, i);
    if (!highest.bIsSet())
        return false;
    edge = Edge(aOutline, highest.GetItem());
    return true;
}

CRRoofSurfaceLine* pGetTopHorizontalLine(CRRoofSurface* pSurface)
{
    CGMaxValue<double, CRRoofSurfaceLine*> highest;
    return pGetHorizontalLineExtreme(pSurface, highest);
}

CRRoofSurfaceLine* pGetBottomHorizontalLine(CRRoofSurface* pSurface)
{
    CGMinValue<double, CRRoofSurfaceLine*> lowest;
    return pGetHorizontalLineExtreme(pSurface, lowest);
}

bool bPointOnHorizontalEdge(const CGPoint& p, CRRoofSurface* pSurface)
{
    if (pSurface == nullptr)
        return false;
    const CGPointArray& aOutline = Outline(pSurface);
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const CGLine e = Edge(aOutline, i);
        if (std::fabs(e.m_ptStart.z - e.m_ptEnd.z) <= 1.0 && bPntOnSegment(e.m_ptStart, e.m_ptEnd, p, 0.05))
            return true;
    }
    return false;
}

// Prefers the highest level edge to the highest point. For a triangle with corners at 2400, 2400
// and 3900 the result is 2400, because its level edge wins over the apex; the apex height is used
// only when no edge is level within 0.1. A null surface gives 0.0 and an empty outline the base
// height.
double dGetTopEdgeZ(CRRoofSurface* pSurface)
{
    if (pSurface == nullptr)
        return 0.0;
    const CGPointArray& aOutline = Outline(pSurface);
    if (aOutline.GetSize() == 0)
        return pSurface->dGetBaseHeight(0);
    // Only the tracked values matter here, so the items are a dummy 0.
    CGMaxValue<double, int> edgeTop, pointTop;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const CGLine e = Edge(aOutline, i);
        if (bNearlyEqual(e.m_ptStart.z, e.m_ptEnd.z, 0.1))
            edgeTop.vConsider(e.m_ptStart.z, 0);
        pointTop.vConsider(aOutline[i].z, 0);
    }
    return edgeTop.bIsSet() ? edgeTop.GetValue() : pointTop.GetValue();
}

bool bNearZ(const CGPoint& p, const CGPoint& q, double dTol) { return std::fabs(p.z - q.z) < dTol; }

// Gives the angle square to the line that points into its surface, found by probing 10.0 to one
// side of the midpoint. A line in direction 0 yields 90 if the probe is inside and -90 if not. The
// angle is not brought into a fixed range, and without a surface the second side is returned.
double dGetInwardAngle(CRRoofSurfaceLine* pLine)
{
    const CGLine line = LineOf(pLine);
    const double a = dDirection(line) + 90.0;
    const CGPoint ptTest = ptPolarPnt(line.GetMidPnt(), 10.0, a);
    CRRoofSurface* pSurface = pLine->m_pSurface;
    return pSurface != nullptr && pSurface->bIsInside(ptTest) ? a : a - 180.0;
}

// Chooses the line that covers the largest share of the segment p to q. A candidate must be
// parallel, have both ends within 1.0 of the segment's line, start within dHeightTol of p.z and
// overlap the segment. With a segment of 1000, an overlap of 600 scores 0.6 and beats one of 250.
CRRoofSurfaceLine* pGetOverlappingLine(CRRoofSurface* pSurface, double dHeightTol, const CGPoint& p, const CGPoint& q)
{
    if (pSurface == nullptr)
        return nullptr;
    const double dLength = p.dDist(q);
    CGMaxValue<double, CRRoofSurfaceLine*> best;
    for (int i = 0; i < pSurface->nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
        const CGLine l = LineOf(pLine);
        if (!bParallelSegments(l.m_ptStart, l.m_ptEnd, p, q, 0.005))
            continue;
        if (dDistPntLine(p, q, l.m_ptStart) > 1.0 || dDistPntLine(p, q, l.m_ptEnd) > 1.0)
            continue;
        if (std::fabs(l.m_ptStart.z - p.z) >= dHeightTol)
            continue;
        CGPoint ptFrom, ptTo;
        if (!bGetSegmentOverlap(l.m_ptStart, l.m_ptEnd, p, q, ptFrom, ptTo))
            continue;
        // A zero-length segment has no share of overlap to compare.
        if (dLength > 0.0)
            best.vConsider(ptFrom.dDist(ptTo) / dLength, pLine);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}

// Stricter than pGetOverlappingLine: both ends must coincide with p and q in plan and lie within
// dHeightTol in height. The first such line is returned.
CRRoofSurfaceLine* pGetMatchingLine(CRRoofSurface* pSurface, double dHeightTol, const CGPoint& p, const CGPoint& q)
{
    if (pSurface == nullptr)
        return nullptr;
    for (int i = 0; i < pSurface->nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
        const CGLine l = LineOf(pLine);
        if (!bParallelSegments(l.m_ptStart, l.m_ptEnd, p, q, 0.005))
            continue;
        auto same = [&](const CGPoint& a, const CGPoint& b) { return a.bNear2D(b) && std::fabs(a.z - b.z) < dHeightTol; };
        // The line may have been drawn either way, so its ends are tried against p and q in both
        // orders.
        if ((same(l.m_ptStart, p) && same(l.m_ptEnd, q)) || (same(l.m_ptEnd, p) && same(l.m_ptStart, q)))
            return pLine;
    }
    return nullptr;
}

namespace kvroofqueries
{
// Returns the line whose crossing with the ray is farthest from p, so nearer lines inside the
// surface are passed by. With bCrossOnly set, only lines square to the ray are considered.
CRRoofSurfaceLine* pFarthestOnRay(CRRoofSurface* pSurface, const CGPoint& p, double dAngle, bool bCrossOnly)
{
    if (pSurface == nullptr)
        return nullptr;
    double dCross = dAngle + 90.0;
    // Brings the angle back within one turn in either sense: a ray at 300 gives 390, which becomes
    // 30.
    if (dCross > 360.0)
        dCross -= 360.0;
    else if (dCross < -360.0)
        dCross += 360.0;
    CGMaxValue<double, CRRoofSurfaceLine*> farthest;
    for (int i = 0; i < pSurface->nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
        const CGLine l = LineOf(pLine);
        if (bCrossOnly && !bParallel(dDirection(l), dCross, 0.005))
            continue;
        CGPoint ptHit;
        // The crossing test uses the full line through p, so lines behind p are hit too; the
        // second test drops them.
        if (bCrossed(l, p, dAngle, ptHit) && bAhead(p, dAngle, ptHit))
            farthest.vConsider(p.dDist(ptHit), pLine);
    }
    return farthest.bIsSet() ? farthest.GetItem() : nullptr;
}
} // namespace kvroofqueries

CRRoofSurfaceLine* pGetFarthestLineOnRay(CRRoofSurface* pSurface, const CGPoint& p, double dAngle)
{
    return pFarthestOnRay(pSurface, p, dAngle, false);
}

CRRoofSurfaceLine* pGetFarthestCrossLineOnRay(CRRoofSurface* pSurface, const CGPoint& p, double dAngle)
{
    return pFarthestOnRay(pSurface, p, dAngle, true);
}

// Follows a line from p to its other end, but only if the line starts there: one that merely ends
// at p is not found. The parent plane must have a closed outline and both base indices must be
// set. The caller's ptEnd changes only on success.
bool bGetLineEndFrom(CRRoofSurface* pSurface, const CGPoint& p, CGPoint& ptEnd)
{
    if (pSurface == nullptr || pSurface->m_pMyParent == nullptr || !pSurface->m_pMyParent->bHasClosedOutline())
        return false;
    if (pSurface->m_nBase1 < 0 || pSurface->m_nBase2 < 0)
        return false;
    for (int i = 0; i < pSurface->nGetLineCount(); ++i)
    {
        const CGLine l = LineOf(pSurface->pGetLine(i));
        if (l.m_ptStart.bNear2D(p))
        {
            ptEnd = l.m_ptEnd;
            return true;
        }
    }
    return false;
}

// Works in two passes: a level line touching p supplies a direction, then a sloped line is sought
// across it close to p. The line found need not itself begin at p.
CRRoofSurfaceLine* pGetSlopedLineFrom(const CGPoint& p, CRRoofSurface* pSurface)
{
    if (pSurface == nullptr)
        return nullptr;
    bool bHaveDir = false;
    double d = 0.0;
    for (int i = 0; i < pSurface->nGetLineCount() && !bHaveDir; ++i)
    {
        const CGLine l = LineOf(pSurface->pGetLine(i));
        if (std::fabs(l.m_ptStart.z - l.m_ptEnd.z) > 0.1)
            continue;
        // The direction is taken away from p whichever end of the level line touches it, so the
        // step that follows moves along the line and not off its end.
        if (l.m_ptStart.bNear2D(p))
            d = dGetAngle(p, l.m_ptEnd), bHaveDir = true;
        else if (l.m_ptEnd.bNear2D(p))
            d = dGetAngle(p, l.m_ptStart), bHaveDir = true;
    }
    if (!bHaveDir)
        return nullptr;
    // The step of 5.0 makes the square line pass beside p and not through the corner where several
    // lines meet. With p at (0, 0) and a level line to (10, 0), the test line is x = 5, and a
    // sloped line from (0, 0) to (8, 6) is hit at (5, 3.75).
    const CGPoint ptR = ptPolarPnt(p, 5.0, d);
    for (int i = 0; i < pSurface->nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
        const CGLine l = LineOf(pLine);
        CGPoint ptHit;
        if (std::fabs(l.m_ptStart.z - l.m_ptEnd.z) >= 0.1 && bCrossed(l, ptR, d + 90.0, ptHit))
            return pLine;
    }
    return nullptr;
}

// ---- Values over the model ---------------------------------------------------

void vGetHistogram(CArray<double, double>& aValues, CArray<int, int>& aCounts)
{
    // Condenses aValues in place to one entry per group and adds the group sizes to aCounts, which
    // must start empty for the indices to match. The values 10, 20, 10.4, 20.9, 10.9 become 10, 20
    // with counts 3, 2. A group is measured from its first value, so the order of the input can
    // change the grouping.
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
    {
        const double x = aValues[i];
        int nCount = 1;
        // Running from the back keeps the remaining indices valid while entries are removed.
        for (INT_PTR j = aValues.GetSize() - 1; j > i; --j)
            if (std::fabs(x - aValues[j]) < 1.0)
            {
                aValues.RemoveAt(j);
                ++nCount;
            }
        aCounts.Add(nCount);
    }
}

// Expects the two parallel arrays made by vGetHistogram. On equal counts the larger value wins, so
// 10 and 20 with two each give 20; empty arrays give 0.0.
double dGetMostFrequent(const CArray<double, double>& aValues, const CArray<int, int>& aCounts)
{
    double dBest = 0.0;
    int nBest = -1;
    for (INT_PTR i = 0; i < aValues.GetSize() && i < aCounts.GetSize(); ++i)
        if (aCounts[i] > nBest || (aCounts[i] == nBest && aValues[i] > dBest))
        {
            nBest = aCounts[i];
            dBest = aValues[i];
        }
    return dBest;
}

// Finds the base midpoint, and the direction square to that base, of the hip end met by a line
// through p. Surfaces of the storey are tried first, and the plane outlines only when none of them
// is hit. Both outputs stay untouched on false.
bool bGetHitSurfaceBase(CKapDoc* pDoc, const CGPoint& p, double dAngle, CGPoint& ptBase, double& dAngleOut,
                        CRObject* pStoreyOf)
{
    CObArray aSurfaces;
    vCollectSurfacesOfStorey(pDoc, pStoreyOf, aSurfaces);
    CGMinValue<double, CRRoofSurface*> nearest;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = pSurfaceAt(aSurfaces, i);
        if (pSurface == nullptr)
            continue;
        const CGPointArray& aOutline = Outline(pSurface);
        // Only triangular outlines take part, so a hipped end that is cut off at the top and has
        // four corners is not seen here.
        if (aOutline.GetSize() != 3)
            continue;
        for (INT_PTR k = 0; k < 3; ++k)
        {
            CGPoint ptHit;
            if (bCrossed(Edge(aOutline, k), p, dAngle, ptHit))
                nearest.vConsider(p.dDist(ptHit), pSurface);
        }
    }
    if (nearest.bIsSet())
    {
        CRRoofSurface* pHit = nearest.GetItem();
        ptBase = BaseMid(pHit);
        // The 90 is added without wrapping, so the angle may exceed 360.
        dAngleOut = dDirection(pHit->GetBaseLine()) + 90.0;
        return true;
    }
    // Older projects keep hip ends as plane outlines of one point beyond
    // their eaves.
    CRObAr* pPlanes = pDoc != nullptr ? pDoc->pGetPlaneAr() : nullptr;
    if (pPlanes == nullptr)
        return false;
    // The plane search uses a segment that starts at p, so it reaches only forward along dAngle
    // and no farther than 20000.0.
    const CGPoint r = ptPolarPnt(p, 20000.0, dAngle);
    CGMinValue<double, CRPlane*> nearestPlane;
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
    {
        auto* pPlane = dynamic_cast<CRPlane*>(pPlanes->GetAt(i));
        CGPoint ptHit;
        if (pPlane != nullptr && pPlane->nGetPntCount() == 1 && pPlane->bCrossesSegment(p, r, ptHit))
            nearestPlane.vConsider(p.dDist(ptHit), pPlane);
    }
    if (!nearestPlane.bIsSet())
        return false;
    const CRPlane* pHit = nearestPlane.GetItem();
    ptBase = pHit->m_Eaves1.GetMid(pHit->m_Eaves2);
    dAngleOut = dGetAngle(pHit->m_Eaves1, pHit->m_Eaves2) + 90.0;
    return true;
}

// ---- Ridge and end surfaces ----------------------------------------------------

void vAddRidgeSamples(const CGLine& line, CGPointArray& aPoints)
{
    // The start point of a hip edge is the ridge end, shared with the edge
    // of the other side: listing it a second time lets the end surface that
    // is lowest there count for both edges.
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        if (aPoints[i].bNear2D(line.m_ptStart))
        {
            aPoints.Add(line.m_ptStart);
            break;
        }
    aPoints.Add(line.GetMidPnt());
}

// Counts the sample points at which pSurface is the lowest of the given surfaces. Only members of
// the list compete, so the count depends on what the caller put into it, and a point listed twice
// counts twice.
int nCountLowestAt(const CObArray& aSurfaces, CRRoofSurface* pSurface, const CGPointArray& aPoints)
{
    int nCount = 0;
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        if (pGetLowestSurfaceInAt(aSurfaces, aPoints[i]) == pSurface)
            ++nCount;
    return nCount;
}

// Sloped means a height difference of at least 1.0, the complement of the level test in
// bGetTopHorizontalEdge. The loop does not stop at a hit, so of several crossed edges the last in
// outline order is returned.
bool bGetSlopedEdgeOnLine(const CGPointArray& aOutline, const CGPoint& p, double dAngle, CGLine& edge)
{
    bool bFound = false;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const CGLine e = Edge(aOutline, i);
        CGPoint ptHit;
        if (std::fabs(e.m_ptStart.z - e.m_ptEnd.z) >= 1.0 && bCrossed(e, p, dAngle, ptHit))
        {
            edge = e;
            bFound = true;
        }
    }
    return bFound;
}

// Stands 5.0 in from each end of the ridge and looks square across it for a sloped edge, taking
// the start of the ridge first. It is the last resort of bGetHipEdge, for outlines whose corners
// do not give the edge directly.
bool bGetSlopedEdgeByRays(const CGPointArray& aOutline, const CGLine& ridge, CGLine& edge)
{
    const double a = dDirection(ridge);
    CGPoint p0 = ptPolarPnt(ridge.m_ptStart, 5.0, dGetAngle(ridge.m_ptStart, ridge.m_ptEnd));
    p0.z = ridge.m_ptStart.z;
    if (bGetSlopedEdgeOnLine(aOutline, p0, a + 90.0, edge))
        return true;
    CGPoint p1 = ptPolarPnt(ridge.m_ptEnd, 5.0, dGetAngle(ridge.m_ptEnd, ridge.m_ptStart));
    p1.z = ridge.m_ptEnd.z;
    return bGetSlopedEdgeOnLine(aOutline, p1, a + 90.0, edge);
}

// Finds the edge that runs down at a slant from one end of the ridge, trying the start, then the
// end, then the rays. An edge found at a corner begins at the ridge end, while one found by rays
// keeps the direction of the outline.
bool bGetHipEdge(CRRoofSurface* pSurface, const CGLine& ridge, CGLine& edge)
{
    if (pSurface == nullptr)
        return false;
    const CGPointArray& aOutline = Outline(pSurface);
    const INT_PTR n = aOutline.GetSize();
    const CGPoint &r0 = ridge.m_ptStart, &r1 = ridge.m_ptEnd;
    CGPoint n0 = r0, n1 = r1;
    bool bHave0 = false, bHave1 = false;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& prev = aOutline[(i + n - 1) % n];
        const CGPoint& next = aOutline[(i + 1) % n];
        if (aOutline[i].bNear2D(r0))
        {
            // Of the two neighbours, the one that is the other ridge end lies along the ridge
            // itself, so the remaining one is taken. This works for either sense of the outline.
            n0 = prev.bNear2D(r1) ? next : prev;
            bHave0 = true;
        }
        if (aOutline[i].bNear2D(r1))
        {
            n1 = next.bNear2D(r0) ? prev : next;
            bHave1 = true;
        }
    }
    CGPoint ptFoot;
    if (bHave0)
    {
        const CGPoint ptA = ptPolarPnt(r0, 100.0, dGetAngle(r0, n0));
        // The foot of a point 100.0 along the edge shows whether the edge is slanted. For a ridge
        // from (0, 0) to (1000, 0), an edge at 45 has its foot near (70.7, 0) and is taken; one at
        // 90 has it at (0, 0), the ridge end, and is refused.
        if (ridge.bGetFootPnt(ptA, ptFoot) && !ptFoot.bNear2D(r0))
        {
            edge = CGLine(r0, n0);
            return true;
        }
    }
    if (bHave1)
    {
        const CGPoint ptB = ptPolarPnt(r1, 100.0, dGetAngle(r1, n1));
        if (ridge.bGetFootPnt(ptB, ptFoot) && !ptFoot.bNear2D(r1))
        {
            edge = CGLine(r1, n1);
            return true;
        }
    }
    return bGetSlopedEdgeByRays(aOutline, ridge, edge);
}

namespace kvroofqueries
{
// Treats the surface's own highest level edge as the ridge. Nothing is added unless both that edge
// and a hip edge are found.
bool bAddTopRidgeSamples(CRRoofSurface* pSurface, CGPointArray& aPoints)
{
    CGLine top, hip;
    if (!bGetTopHorizontalEdge(pSurface, top) || !bGetHipEdge(pSurface, top, hip))
        return false;
    vAddRidgeSamples(hip, aPoints);
    return true;
}
} // namespace kvroofqueries

// Collects the points at which the end surface is later judged. A common edge of the two surfaces
// serves as the ridge for both; without one, as across a flat strip or with one surface null, each
// uses its own top edge. On false the array may already hold points of pA and should be discarded.
bool bGetRidgePoints(CRRoofSurface* pA, CRRoofSurface* pB, CGPointArray& aPoints)
{
    if (pA == nullptr && pB == nullptr)
        return false;
    CGLine common;
    if (bGetSharedEdge(pA, pB, common))
    {
        CGLine hipA, hipB;
        if (!bGetHipEdge(pA, common, hipA) || !bGetHipEdge(pB, common, hipB))
            return false;
        vAddRidgeSamples(hipA, aPoints);
        vAddRidgeSamples(hipB, aPoints);
        return true;
    }
    if (pA != nullptr && !bAddTopRidgeSamples(pA, aPoints))
        return false;
    if (pB == nullptr)
        return true;
    return bAddTopRidgeSamples(pB, aPoints);
}

// Looks for the surface across the ridge first, since its hip edges help to find the end surface.
// The end surface is then the candidate turned by 90 that is lowest at the most sample points.
void vGetOppositeAndEndSurfaces(CKapDoc* pDoc, CRRoofSurface* pSurface, CRRoofSurface*& pOpposite,
                                CRRoofSurface*& pEnd)
{
    pOpposite = pEnd = nullptr;
    if (pSurface == nullptr)
        return;
    pOpposite = pGetOppositeSurface(pDoc, pSurface);
    // A direct neighbour takes precedence; the search across a flat surface runs only when there
    // is none.
    if (pOpposite == nullptr)
        pOpposite = pGetOppositeSurfaceAcrossFlat(pDoc, pSurface);
    CObArray aSurfaces, aCandidates;
    vAllSurfaces(pDoc, aSurfaces);
    const double dAcross = pSurface->dGetAngle() + 90.0;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pOther = pSurfaceAt(aSurfaces, i);
        // Both ceiling kinds are left out because a ceiling below the roof could otherwise win as
        // the lowest surface at the samples.
        if (pOther == nullptr || pOther->nGetSurfaceKind() == nTypeCeiling ||
            pOther->nGetSurfaceKind() == nTypeAutoCeiling)
            continue;
        if (bParallel(pOther->dGetAngle(), dAcross, 0.02))
            aCandidates.Add(pOther);
    }
    CGPointArray aPoints;
    if (bGetRidgePoints(pSurface, pOpposite, aPoints))
    {
        CGMaxValue<int, CRRoofSurface*> most;
        // If one candidate is lowest at two points and another at one, the first becomes the end
        // surface.
        for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
            most.vConsider(nCountLowestAt(aCandidates, pSurfaceAt(aCandidates, i), aPoints), pSurfaceAt(aCandidates, i));
        pEnd = most.bIsSet() ? most.GetItem() : nullptr;
        return;
    }
    // The fallback begins by clearing both results, so an opposite surface found above is not
    // carried over.
    vGetOppositeAndEndFallback(pDoc, pSurface, pOpposite, pEnd);
}

// Works in the reverse order of vGetOppositeAndEndSurfaces: it settles the end surface from the
// base lines, then looks for an opposite that relates to the same end. If no end surface turns up,
// both results stay null.
void vGetOppositeAndEndFallback(CKapDoc* pDoc, CRRoofSurface* pSurface, CRRoofSurface*& pOpposite,
                                CRRoofSurface*& pEnd)
{
    pOpposite = pEnd = nullptr;
    if (pSurface == nullptr)
        return;
    CObArray aSurfaces;
    vAllSurfaces(pDoc, aSurfaces);
    // pEnd is captured by reference, so the search excludes whatever it holds at the time of the
    // call. It must therefore be set before the first use.
    auto firstOther = [&](auto test) -> CRRoofSurface* {
        for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
            if (CRRoofSurface* pX = pSurfaceAt(aSurfaces, i); pX != nullptr && pX != pSurface && pX != pEnd && test(pX))
                return pX;
        return nullptr;
    };
    // Remembers which rule found the end surface, so that the search across flat surfaces below
    // can apply the matching one.
    bool bByBaseMid = false;
    pEnd = pGetSurfaceMeetingBase(pDoc, pSurface);
    if (pEnd == nullptr)
        pEnd = pGetSurfaceMeetingPlaneOf(pDoc, pSurface);
    if (pEnd != nullptr)
        pOpposite = firstOther([&](CRRoofSurface* pX) {
            // Once the bases meet, the shared edge alone decides; the plane relation is tried only
            // for surfaces whose bases do not meet.
            if (bBaseLinesMeet(pX, pEnd))
                return pSurface->bSharesEdgeWith(pX);
            return bBaseMeetsPlaneOf(pX, pEnd) && pSurface->bSharesEdgeWith(pX);
        });
    else
    {
        // The third attempt takes the surface that holds the midpoint of the base in plan, and the
        // opposite must then have its own base midpoint in that same surface.
        pEnd = pGetSurfaceAtBaseMid(pDoc, pSurface);
        if (pEnd == nullptr)
            return;
        bByBaseMid = true;
        pOpposite = firstOther([&](CRRoofSurface* pX) {
            return bHasBaseEnd(pX) && pEnd->bIsInside(BaseMid(pX)) && pSurface->bSharesEdgeWith(pX);
        });
    }
    if (pOpposite != nullptr)
        return;
    // No surface shares an edge directly, so the flat ones are gathered and a common flat
    // neighbour is accepted in place of the edge.
    CObArray aFlat;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (CRRoofSurface* pX = pSurfaceAt(aSurfaces, i); pX != nullptr && pX != pSurface && pX != pEnd && pX->bIsFlat())
            aFlat.Add(pX);
    pOpposite = firstOther([&](CRRoofSurface* pX) {
        const bool bRelated = bByBaseMid ? bHasBaseEnd(pX) && pEnd->bIsInside(BaseMid(pX)) : bBaseLinesMeet(pX, pEnd);
        return bRelated && pSurface->bSharesFlatNeighbourWith(pX, aFlat);
    });
}

// Takes the corners of pA that fall inside pB, lifts each to pB's height there and returns the
// highest.
bool bGetHighestPntOver(CRRoofSurface* pA, CRRoofSurface* pB, CGPoint& ptResult)
{
    if (pA == nullptr || pB == nullptr)
        return false;
    const CGPointArray& aA = Outline(pA);
    const CGPointArray& aB = Outline(pB);
    CGMaxValue<double, CGPoint> highest;
    // Only a result of 1 is accepted, which is narrower than bGetRidgeEndPnt, where everything but
    // -1 passes.
    for (INT_PTR i = 0; i < aA.GetSize(); ++i)
        if (iPntInPolygon(aA[i], aB, 0.05) == 1)
        {
            CGPoint h = aA[i];
            pB->GetSurfacePnt(h);
            highest.vConsider(h.z, h);
        }
    if (!highest.bIsSet())
        return false;
    CGLine top;
    // The point must be level with pA's top edge, or it is not on the ridge. With the edge at
    // 4000, a height of 3999.4 passes and one of 3998.5 gives false. A surface without a level
    // edge skips this check.
    if (bGetTopHorizontalEdge(pA, top) && std::fabs(top.m_ptStart.z - highest.GetValue()) > 1.0)
        return false;
    ptResult = highest.GetItem();
    return true;
}

// Finds where the ridge between pA and pB ends on pC. Without pB it relies on the corners of pA
// alone; with pB, an end of their common edge has priority and pA's corners follow only when no
// such end touches pC. On false ptResult is unchanged.
bool bGetRidgeEndPnt(CRRoofSurface* pA, CRRoofSurface* pB, CRRoofSurface* pC, CGPoint& ptResult)
{
    if (pA == nullptr || pC == nullptr)
        return false;
    if (pB == nullptr)
        return bGetHighestPntOver(pA, pC, ptResult);
    const CGPointArray& aA = Outline(pA);
    const CGPointArray& aB = Outline(pB);
    const CGPointArray& aC = Outline(pC);
    const CGLine baseC = pC->GetBaseLine();
    auto onOrInC = [&](const CGPoint& p) { return iPntInPolygon(p, aC, 0.05) != -1; };
    for (INT_PTR i = 0; i < aA.GetSize(); ++i)
    {
        const CGLine e = Edge(aA, i);
        if (!bIsEdgeOf(e, aB))
            continue;
        const bool bEndIn = onOrInC(e.m_ptEnd);
        if (bEndIn)
            ptResult = e.m_ptEnd;
        if (onOrInC(e.m_ptStart))
        {
            if (bEndIn)
            {
                // When both ends of the ridge lie over pC, the one farther from pC's base line is
                // taken: at distances of 4000 and 1500 the start wins. Equal distances give the
                // end point.
                const double dStart = dDistPntSegment(e.m_ptStart, baseC.m_ptStart, baseC.m_ptEnd);
                const double dEnd = dDistPntSegment(e.m_ptEnd, baseC.m_ptStart, baseC.m_ptEnd);
                ptResult = dStart > dEnd ? e.m_ptStart : e.m_ptEnd;
            }
            else
                ptResult = e.m_ptStart;
            return true;
        }
        if (bEndIn)
            return true;
    }
    // No common edge ends on pC, so pA's corners on or inside it are lifted to pC's height and the
    // highest is returned. Unlike bGetHighestPntOver, the result is not checked against pA's top
    // edge.
    CGMaxValue<double, CGPoint> highest;
    for (INT_PTR i = 0; i < aA.GetSize(); ++i)
        if (onOrInC(aA[i]))
        {
            CGPoint h = aA[i];
            pC->GetSurfacePnt(h);
            highest.vConsider(h.z, h);
        }
    if (!highest.bIsSet())
        return false;
    ptResult = highest.GetItem();
    return true;
}

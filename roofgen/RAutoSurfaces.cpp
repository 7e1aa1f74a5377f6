// The pipeline that the ceiling and attic generators share: nodes of all
// trusses, grouped into rings, ordered, snapped to the faces and cleaned.
#include "roofgen/RAutoSurfaces.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "trussedit/RoofSurfaceAt.h"
#include "walls/RWall.h"

namespace kvautosurf
{
// Project setting: members of every storey work together (0: storeys apart).
constexpr int nSettingStoreysTogether = 164;

// Which side of the line in plan: 1 left, -1 right, 0 on it.
int nSideOf(const CGLine& line, const CGPoint& p)
{
    // The cross product is twice the area of the triangle that the line and the point span, so
    // dividing by the line's length gives the distance from the line. For a line from (0,0) to
    // (10,0) and the point (5,2), c is 20, the distance 2 and the answer 1.
    const CGPoint d = line.m_ptEnd - line.m_ptStart;
    const double c = d.x * (p.y - line.m_ptStart.y) - d.y * (p.x - line.m_ptStart.x);
    const double dLen = d.dLength2D();
    // A line without length in plan has no sides and answers 0, as does a point within 1e-6 of the
    // line.
    if (dLen < 1e-9 || std::fabs(c) / dLen < 1e-6)
        return 0;
    return c > 0.0 ? 1 : -1;
}

// The foot of the point on the unbounded line, keeping the point's height.
CGPoint GetLineFoot(const CGLine& line, const CGPoint& p)
{
    const CGPoint d = line.m_ptEnd - line.m_ptStart;
    const double l2 = d.x * d.x + d.y * d.y;
    // A line without length has no direction to project on, so its start serves as the foot.
    if (l2 < 1e-12)
        return CGPoint(line.m_ptStart.x, line.m_ptStart.y, p.z);
    // t is not clamped to 0..1, so the foot may lie beyond either end of the line.
    const double t = ((p.x - line.m_ptStart.x) * d.x + (p.y - line.m_ptStart.y) * d.y) / l2;
    return CGPoint(line.m_ptStart.x + d.x * t, line.m_ptStart.y + d.y * t, p.z);
}

// The foot carries the point's own height, so height adds nothing to this distance.
double dLineDist(const CGLine& line, const CGPoint& p) { return GetLineFoot(line, p).dDist(p); }

// The crossing of the two unbounded lines in plan; false when parallel.
bool bCrossLines(const CGLine& a, const CGLine& b, CGPoint& ptOut)
{
    const CGPoint r = a.m_ptEnd - a.m_ptStart;
    const CGPoint s = b.m_ptEnd - b.m_ptStart;
    // The cross product of the directions is zero for parallel lines, and also when either line
    // has no length.
    const double dDen = r.x * s.y - r.y * s.x;
    if (std::fabs(dDen) < 1e-12)
        return false;
    const CGPoint q = b.m_ptStart - a.m_ptStart;
    // For a from (0,0) to (4,0) and b from (1,-1) to (1,1), dDen is 8 and t is 2 / 8 = 0.25, which
    // puts the crossing at x = 1. The height is set to 0, so the caller has to supply its own.
    const double t = (q.x * s.y - q.y * s.x) / dDen;
    ptOut = CGPoint(a.m_ptStart.x + r.x * t, a.m_ptStart.y + r.y * t, 0.0);
    return true;
}

double dPlanDist(const CGPoint& a, const CGPoint& b) { return a.dDist(b); }

CGPoint GetTrussOrigin(CRTruss* pTruss)
{
    CGPoint o;
    pTruss->GetDesignOrigin(o, short(nGetPlacementRef(*pTruss)), 0);
    return o;
}

CGPoint GetUnitTurn(const CGPoint& a, const CGPoint& b, const CGPoint& c)
{
    // With unit directions the length of the result is the sine of the turn, and a positive z is a
    // left turn in plan. The length is near zero for going straight on and for doubling back
    // alike.
    return (b - a).GetUnit().Cross((c - b).GetUnit());
}
} // namespace kvautosurf

// The link distance bounds both the grouping in bLinked and the steps from node to node in
// vOrderRing.
CAutomaticSurfaces::CAutomaticSurfaces(CKapDoc* pDoc) : m_pDoc(pDoc), m_dLinkDistance(3500.0) {}

CGPoint CAutomaticSurfaces::GetPntAccess(const CRSurfaceNode& node, int nIndex)
{
    switch (nIndex)
    {
    case 1:
        return node.upper;
    case 2:
        return node.bHasOuter ? node.outer : node.pnt;
    default:
        return node.pnt;
    }
}

void CAutomaticSurfaces::vSetPntAccess(CRSurfaceNode& node, int nIndex, const CGPoint& p)
{
    switch (nIndex)
    {
    case 1:
        node.upper = p;
        break;
    case 2:
        node.outer = p;
        node.bHasOuter = true;
        break;
    default:
        node.pnt = p;
        break;
    }
}

// Finds the lowest and highest corner of one member in a single pass over its world points. On
// failure the outputs stay untouched; a null pHigh is simply not filled.
bool CAutomaticSurfaces::bGetMemberLowHigh(bool bNearest, const CRChord* pMember, CRTruss* pTruss, CGPoint& low,
                                           CGPoint* pHigh)
{
    if (pMember == nullptr || pTruss == nullptr)
        return false;
    const CGPoint o = kvautosurf::GetTrussOrigin(pTruss);
    CGPointArray aPnts;
    vTrussToWorldPnts(pMember, pTruss, &aPnts);
    if (aPnts.GetSize() == 0)
        return false;
    // Within 1 in height the distance from the origin decides, so that a
    // level edge gives the end the caller asks for.
    const auto bPrefer = [&](const CGPoint& p, const CGPoint& q) {
        const double dp = kvautosurf::dPlanDist(p, o), dq = kvautosurf::dPlanDist(q, o);
        // On equal distances the nearest search keeps the earlier point, while the farthest search
        // takes the later one.
        return bNearest ? dp < dq : dp >= dq;
    };
    CGPoint lo = aPnts[0], hi = aPnts[0];
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
    {
        const CGPoint& p = aPnts[i];
        // A point has to be more than 1 lower to win by height alone. With the nearest end asked
        // for, a point at height 100.4 and 200 from the origin replaces one at height 100 and 5000
        // away.
        if (p.z < lo.z - 1.0)
            lo = p;
        else if (std::fabs(p.z - lo.z) < 1.0 && bPrefer(p, lo))
            lo = p;
        if (p.z > hi.z + 1.0)
            hi = p;
        else if (std::fabs(p.z - hi.z) < 1.0 && bPrefer(p, hi))
            hi = p;
    }
    low = lo;
    if (pHigh != nullptr)
        *pHigh = hi;
    return true;
}

// Both results are built from the low points of the members: pNear from the low ends nearest the
// truss origin, pFar from the farthest ones. When only one of two requested points is found the
// result is false, though that one has already been written.
bool CAutomaticSurfaces::bGetMembersExtremes(const std::vector<const CRChord*>& aMembers, CRTruss* pTruss,
                                             CGPoint* pFar, CGPoint* pNear)
{
    if (pTruss == nullptr)
        return false;
    const CGPoint o = kvautosurf::GetTrussOrigin(pTruss);
    bool bNear = false, bFar = false;
    double dNear = DBL_MAX, dFar = 0.0;
    for (const CRChord* pMember : aMembers)
    {
        if (pMember == nullptr)
            continue;
        CGPoint p;
        if (pNear != nullptr && bGetMemberLowHigh(true, pMember, pTruss, p, nullptr))
        {
            const double d = kvautosurf::dPlanDist(p, o);
            if (d < dNear)
            {
                dNear = d;
                *pNear = p;
                bNear = true;
            }
        }
        if (pFar != nullptr && bGetMemberLowHigh(false, pMember, pTruss, p, nullptr))
        {
            const double d = kvautosurf::dPlanDist(p, o);
            // Since dFar starts at 0 and the comparison is strict, a low point exactly at the
            // origin does not count as a far point.
            if (d > dFar)
            {
                dFar = d;
                *pFar = p;
                bFar = true;
            }
        }
    }
    return (pNear == nullptr || bNear) && (pFar == nullptr || bFar);
}

bool CAutomaticSurfaces::bLinked(const CRSurfaceNode& a, const CRSurfaceNode& b) const
{
    // Nodes without a truss or a roof above share nothing by that.
    if (a.truss != nullptr && a.truss == b.truss)
        return true;
    if (a.plane != nullptr && a.plane == b.plane)
        return true;
    // The distance includes height, and the limit itself is excluded: at exactly 3500 two nodes
    // are linked only by a shared truss or plane.
    return a.pnt.dDist3D(b.pnt) < m_dLinkDistance;
}

CRRoofPlane* CAutomaticSurfaces::pGetPlaneAbove(const CGPoint& p) const
{
    CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(m_pDoc, p);
    return pSurface != nullptr ? pSurface->m_pMyParent : nullptr;
}

CRSurfaceNode CAutomaticSurfaces::MakeNode(CRTruss* pTruss, const CGPoint& p, const CGPoint& upper,
                                           const CGPoint* pOuter) const
{
    CRSurfaceNode node;
    // orig keeps the point as it was created; vCollectRings copies it back into pnt once the rings
    // are ordered.
    node.pnt = node.orig = p;
    node.upper = upper;
    if (pOuter != nullptr)
    {
        node.outer = *pOuter;
        node.bHasOuter = true;
    }
    node.truss = pTruss;
    node.plane = pGetPlaneAbove(p);
    return node;
}

// Works in two passes. The first moves each node without a link to a later node of its ring into
// another ring, or into a new one; the second merges rings that turn out to be linked after all.
void CAutomaticSurfaces::vGroupNodes(CRSurfaceRings& rings)
{
    // The size is read again on each turn because the loop appends rings, and those are visited
    // too.
    for (size_t r = 0; r < rings.size(); ++r)
    {
        // The last node of a ring has no later node to be compared with and stays. The cast to int
        // comes before the subtraction so that an empty ring gives -2 and not a huge unsigned
        // number.
        for (int i = int(rings[r].size()) - 2; i >= 0; --i)
        {
            // This has to be a copy: the erase below shifts the ring, and appending a ring may
            // move all of them in memory.
            const CRSurfaceNode node = rings[r][size_t(i)];
            int nTarget = -1;
            for (size_t s = 0; s < rings.size() && nTarget < 0; ++s)
            {
                // In its own ring a node is compared only with those after it; otherwise it would
                // find itself and be linked by its own truss.
                const size_t nFrom = s == r ? size_t(i) + 1 : 0;
                for (size_t k = nFrom; k < rings[s].size(); ++k)
                    if (bLinked(node, rings[s][k]))
                    {
                        nTarget = int(s);
                        break;
                    }
            }
            if (nTarget == int(r))
                continue;
            rings[r].erase(rings[r].begin() + i);
            if (nTarget < 0)
                rings.push_back(CRSurfaceRing{node});
            else
                rings[size_t(nTarget)].push_back(node);
        }
    }
    // Needed because links run in chains. Take separate trusses and planes with nodes B, A, C at
    // 3000, 0 and 6000: A is first tested against C only and leaves, although B links to both.
    // Here A's ring finds B and is merged back.
    for (int r = int(rings.size()) - 1; r >= 1; --r)
    {
        for (int e = r - 1; e >= 0; --e)
        {
            const bool bAny = std::any_of(rings[size_t(r)].begin(), rings[size_t(r)].end(), [&](const CRSurfaceNode& a) {
                return std::any_of(rings[size_t(e)].begin(), rings[size_t(e)].end(),
                                   [&](const CRSurfaceNode& b) { return bLinked(a, b); });
            });
            if (!bAny)
                continue;
            // The merged ring is visited later in this loop with its new nodes, so one merge per
            // ring is enough to close longer chains.
            rings[size_t(e)].insert(rings[size_t(e)].end(), rings[size_t(r)].begin(), rings[size_t(r)].end());
            rings.erase(rings.begin() + r);
            break;
        }
    }
}

// Splits only the first ring. Each node is compared with the one now following it, so the last
// node sets the starting height. Heights 0, 2700, 0, 2700 leave the two at 2700 in place and put
// both zeros into one other ring.
void CAutomaticSurfaces::vSplitByHeight(CRSurfaceRings& rings)
{
    if (rings.empty())
        return;
    for (int i = int(rings[0].size()) - 2; i >= 0; --i)
    {
        const CRSurfaceNode node = rings[0][size_t(i)];
        if (std::fabs(node.pnt.z - rings[0][size_t(i) + 1].pnt.z) <= 1.0)
            continue;
        rings[0].erase(rings[0].begin() + i);
        // The height of a ring's first node stands for the whole ring; distance in plan plays no
        // part in the choice.
        auto it = std::find_if(rings.begin() + 1, rings.end(), [&](const CRSurfaceRing& ring) {
            return !ring.empty() && std::fabs(ring.front().pnt.z - node.pnt.z) <= 1.0;
        });
        if (it != rings.end())
            it->push_back(node);
        else
            rings.push_back(CRSurfaceRing{node});
    }
}

// Builds the outline in place, step by step: the nodes before k are in order, and the nearest
// permitted one of the rest is swapped into k. The first node stays where it is and so decides
// where the walk begins.
void CAutomaticSurfaces::vOrderRing(CRSurfaceRing& ring)
{
    const size_t n = ring.size();
    if (n < 2)
        return;
    // Start of the stretch whose trusses count as used. It moves up when the walk crosses a truss
    // from end to end, so that the same trusses can be met again on the way back.
    size_t w = 0;
    for (size_t k = 1; k < n; ++k)
    {
        const CRSurfaceNode& prev = ring[k - 1];
        int nChosen = -1;
        double dBest = DBL_MAX;
        for (size_t j = k; j < n; ++j)
        {
            const CRSurfaceNode& cand = ring[j];
            bool bUsedTruss = false;
            // The window ends at k - 2, which leaves the truss of the previous node open for a
            // crossing to its other end.
            for (size_t m = w; m + 2 <= k && m < n; ++m)
                if (cand.truss != nullptr && ring[m].truss == cand.truss)
                    bUsedTruss = true;
            if (bUsedTruss)
                continue;
            const double d = cand.pnt.dDist3D(prev.pnt);
            const bool bSamePlane = cand.plane != nullptr && cand.plane == prev.plane;
            const bool bSameTruss = cand.truss != nullptr && cand.truss == prev.truss;
            // Nodes beyond the link distance are still accepted when they share the plane or the
            // truss of the previous node, as the two ends of a long truss do.
            if (!(d < dBest) || !(d < m_dLinkDistance || bSamePlane || bSameTruss))
                continue;
            if (k >= 2)
            {
                const CGPoint a = prev.pnt - ring[k - 2].pnt;
                const CGPoint b = cand.pnt - prev.pnt;
                // An angle this close to 180 degrees between the last edge and the next would lead
                // the outline back over itself.
                if (dGetAngleBetween(a, b, CGPoint()) >= 170.0)
                    continue;
            }
            if (k >= 2 && bSameTruss)
            {
                // Crossing a truss from end to end is wrong when a node of
                // another truss waits close by on the far side of it.
                CGLine line;
                cand.truss->GetLine(line);
                // The node before the previous one shows from which side the walk reached this
                // truss. With trusses A, B, C in a row, coming from A to B, a node of C near the
                // far end of B blocks the crossing, and the walk goes on to C first.
                const int nSide = kvautosurf::nSideOf(line, ring[k - 2].pnt);
                bool bBlocked = false;
                for (size_t m = k; m < n && !bBlocked; ++m)
                {
                    const CRSurfaceNode& other = ring[m];
                    if (other.truss == cand.truss)
                        continue;
                    const int nOther = kvautosurf::nSideOf(line, other.pnt);
                    if (nOther != 0 && nOther != nSide && other.pnt.dDist3D(cand.pnt) < m_dLinkDistance)
                        bBlocked = true;
                }
                if (bBlocked)
                    continue;
                // An unblocked crossing is taken at once, without looking for a nearer node among
                // the remaining candidates.
                nChosen = int(j);
                w = k;
                break;
            }
            nChosen = int(j);
            dBest = d;
        }
        // When no candidate qualifies, the node already at k stays there and the walk goes on from
        // it.
        if (nChosen >= 0 && size_t(nChosen) != k)
            std::swap(ring[size_t(nChosen)], ring[k]);
    }
}

// Drops nodes at which the outline does not turn. The neighbours wrap around the ends, and the
// directions include height, so a bend in height alone keeps its node.
void CAutomaticSurfaces::vRemoveCollinear(CRSurfaceRing& ring)
{
    for (int i = int(ring.size()) - 1; i >= 0 && !ring.empty(); --i)
    {
        if (size_t(i) >= ring.size())
            continue;
        const size_t n = ring.size();
        const CGPoint& p = ring[(size_t(i) + n - 1) % n].pnt;
        const CGPoint& q = ring[size_t(i)].pnt;
        const CGPoint& r = ring[(size_t(i) + 1) % n].pnt;
        // 0.001 is the sine of about 0.06 degrees. An edge that returns on itself has a sine of
        // zero as well, so its tip is dropped too.
        if (kvautosurf::GetUnitTurn(p, q, r).dLength() < 0.001)
            ring.erase(ring.begin() + i);
    }
}

// Moves each node of a truss square onto a face line: the truss's outer side face, or a wall face
// beyond it that is nearer than any other truss. The points pnt, upper and outer are handled one
// by one, each with the same point of the neighbouring nodes.
void CAutomaticSurfaces::vSnapToFaces(CRSurfaceRing& ring)
{
    const size_t n = ring.size();
    if (n == 0 || m_pDoc == nullptr)
        return;
    CRTrussAr aTrusses;
    aTrusses.Append(*m_pDoc->pGetAllTrussAr());
    for (size_t i = 0; i < n; ++i)
    {
        CRSurfaceNode& node = ring[i];
        CRTruss* pTruss = node.truss;
        if (pTruss == nullptr)
            continue;
        // A face of a wall or truss on another storey, straight below or
        // above in plan, is not where this truss's ceiling ends.
        CObArray aWalls;
        m_pDoc->vGetWallsForTruss(pTruss, aWalls);
        const bool bEveryStorey = m_pDoc->nGetCommonInt(kvautosurf::nSettingStoreysTogether) != 0;
        const double a = pTruss->dGetAngle() + 90.0;
        for (int nIndex = 0; nIndex < 3; ++nIndex)
        {
            // A set bit pins this one point; the other points of the node still move.
            if ((node.fixed & (1 << nIndex)) != 0)
                continue;
            // An outer point that was not set is read as pnt, which index 0 has moved by then
            // unless it is pinned. The write at the end then gives the node an outer point of its
            // own.
            const CGPoint P = GetPntAccess(node, nIndex);
            // The ring is changed while it is walked, so the previous neighbour of every node but
            // the first may already have been moved.
            const CGPoint ptPrev = GetPntAccess(ring[(i + n - 1) % n], nIndex);
            const CGPoint ptNext = GetPntAccess(ring[(i + 1) % n], nIndex);
            // Zero when the edge to q runs at right angles to the truss, one when it runs along
            // it; both directions of the edge count the same.
            const auto dSine = [&](const CGPoint& q) {
                const double dDev = std::fabs(std::fabs((P - q).dGetAngle() - a) - 180.0);
                return std::fabs(std::sin(dDev * M_PI / 180.0));
            };
            // The neighbour whose edge is more nearly square to the truss lies along the row of
            // trusses and so shows where the inside is.
            const CGPoint Q = dSine(ptPrev) < dSine(ptNext) ? ptPrev : ptNext;
            CGLine side0, side2;
            pTruss->GetSideLine(side0, 0);
            pTruss->GetSideLine(side2, 2);
            // The side face farther from Q is the outer one. For faces at x = -20 and x = 20 with
            // Q at x = 600, this is the face at -20.
            CGLine L = kvautosurf::dLineDist(side0, Q) > kvautosurf::dLineDist(side2, Q) ? side0 : side2;
            const int nSideQ = kvautosurf::nSideOf(L, Q);
            // Both ends have to lie strictly on the side of L away from Q. A line that crosses or
            // touches L does not count, and if Q lies on L nothing does.
            const auto bBeyond = [&](const CGLine& line) {
                const int s1 = kvautosurf::nSideOf(L, line.m_ptStart);
                const int s2 = kvautosurf::nSideOf(L, line.m_ptEnd);
                return nSideQ != 0 && s1 == -nSideQ && s2 == -nSideQ;
            };
            double dBound = DBL_MAX;
            for (INT_PTR t = 0; t < aTrusses.GetSize(); ++t)
            {
                auto* pOther = dynamic_cast<CRTruss*>(aTrusses.GetAt(t));
                if (pOther == nullptr || pOther == pTruss || (!bEveryStorey && pOther->nGetLayer() != pTruss->nGetLayer()))
                    continue;
                for (short nSide : {short(0), short(2)})
                {
                    CGLine line;
                    pOther->GetSideLine(line, nSide);
                    // The other truss is measured as a segment, so one that lies off to the side
                    // counts with the distance to its nearer end.
                    if (bBeyond(line))
                        dBound = std::min(dBound, line.dDistToSegment(P));
                }
            }
            CGLine extent;
            pTruss->GetExtentLine(extent);
            const CGPoint ptMiddle = extent.GetMidPnt();
            double dWall = DBL_MAX;
            CGLine wallLine;
            for (INT_PTR w = 0; w < aWalls.GetSize(); ++w)
            {
                auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(w));
                if (pWall == nullptr)
                    continue;
                // Of a wall only the face nearest the middle of the truss is considered.
                const CGLine side = pWall->GetNearestSideLine(ptMiddle);
                if (!bBeyond(side))
                    continue;
                const double d = kvautosurf::dLineDist(side, P);
                if (d < dWall)
                {
                    dWall = d;
                    wallLine = side;
                }
            }
            // A wall behind another truss is ignored, as that truss comes first; on equal
            // distances the truss's own face is kept as well.
            if (dWall < dBound)
                L = wallLine;
            vSetPntAccess(node, nIndex, kvautosurf::GetLineFoot(L, P));
        }
    }
}

// Expects a counterclockwise ring, in which a right turn is an inward corner. Two of them in a row
// form the floor of a notch, and both nodes are moved to the point where the notch's sides meet.
void CAutomaticSurfaces::vRemoveNotches(CRSurfaceRing& ring)
{
    const size_t n = ring.size();
    if (n < 4)
        return;
    constexpr double dLimit = 0.5; // sin 30 degrees
    for (size_t i = 0; i < n; ++i)
    {
        CRSurfaceNode& prev = ring[(i + n - 1) % n];
        CRSurfaceNode& node = ring[i];
        CRSurfaceNode& next = ring[(i + 1) % n];
        CRSurfaceNode& after = ring[(i + 2) % n];
        // The turns are judged on pnt alone, and the decision holds for upper and outer too.
        if (kvautosurf::GetUnitTurn(prev.pnt, node.pnt, next.pnt).z >= 0.0 ||
            kvautosurf::GetUnitTurn(node.pnt, next.pnt, after.pnt).z >= 0.0)
            continue;
        for (int nIndex = 0; nIndex < 3; ++nIndex)
        {
            const CGPoint p0 = GetPntAccess(prev, nIndex), p1 = GetPntAccess(node, nIndex);
            const CGPoint q0 = GetPntAccess(after, nIndex), q1 = GetPntAccess(next, nIndex);
            const CGPoint u = (p1 - p0), v = (q1 - q0);
            const double dLen = u.dLength2D() * v.dLength2D();
            // Sides within 30 degrees of parallel would meet far away or not at all, so such
            // notches keep their shape.
            if (dLen < 1e-12 || std::fabs(u.x * v.y - u.y * v.x) / dLen < dLimit)
                continue;
            CGPoint x;
            if (!kvautosurf::bCrossLines(CGLine(p0, p1), CGLine(q0, q1), x))
                continue;
            // For sides from (10,0) to (6,-2) and from (0,0) to (4,-2) the sine is 16 / 20 = 0.8,
            // and both inner nodes go to (5,-2.5). Each keeps its own height, and the ring keeps
            // both nodes.
            vSetPntAccess(node, nIndex, CGPoint(x.x, x.y, p1.z));
            vSetPntAccess(next, nIndex, CGPoint(x.x, x.y, q1.z));
        }
    }
}

void vGetRingPolygon(const CRSurfaceRing& ring, CGPointArray& aPolygon)
{
    aPolygon.RemoveAll();
    for (const CRSurfaceNode& node : ring)
        aPolygon.Add(node.pnt);
}

// One corner inside another ring's polygon is enough to drop a ring, so partly overlapping rings
// are affected too. Going backwards, the later of two such rings is tested first, and once erased
// it no longer counts against the earlier one.
void CAutomaticSurfaces::vRemoveNested(CRSurfaceRings& rings)
{
    std::vector<CGPointArray> aPolygons(rings.size());
    for (size_t r = 0; r < rings.size(); ++r)
        vGetRingPolygon(rings[r], aPolygons[r]);
    for (int r = int(rings.size()) - 1; r >= 0; --r)
    {
        bool bInside = false;
        for (size_t s = 0; s < rings.size() && !bInside; ++s)
            if (s != size_t(r) && aPolygons[s].GetSize() >= 3 && aPolygons[s].bAnyPntInside(aPolygons[size_t(r)]))
                bInside = true;
        if (bInside)
        {
            rings.erase(rings.begin() + r);
            // The polygons are matched to the rings by index, so both lists have to shrink
            // together.
            aPolygons.erase(aPolygons.begin() + r);
        }
    }
}

bool bRingCrossesItself(const CRSurfaceRing& ring)
{
    const size_t n = ring.size();
    // Edge i runs from node i to the next, wrapping at the end. Starting j at i + 2 leaves out the
    // following edge, which shares a node with edge i.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j)
        {
            // The first and the last edge are neighbours through the wrap and meet at node 0.
            if (i == 0 && j == n - 1)
                continue;
            const CGPoint& a = ring[i].pnt;
            const CGPoint& b = ring[(i + 1) % n].pnt;
            const CGPoint& c = ring[j].pnt;
            const CGPoint& d = ring[(j + 1) % n].pnt;
            CGPoint x;
            if (!bIntersectSegments(a, b, c, d, x))
                continue;
            const bool bEndOfFirst = x.bNear2D(a) || x.bNear2D(b);
            const bool bEndOfSecond = x.bNear2D(c) || x.bNear2D(d);
            // A meeting at an end of both edges is allowed. vRemoveNotches produces just that when
            // it puts two nodes on one spot, while an end touching the middle of another edge
            // counts as a crossing.
            if (!bEndOfFirst || !bEndOfSecond)
                return true;
        }
    return false;
}

void CAutomaticSurfaces::vRemoveInvalidRings(CRSurfaceRings& rings)
{
    for (int r = int(rings.size()) - 1; r >= 0; --r)
        if (rings[size_t(r)].size() < 3 || bRingCrossesItself(rings[size_t(r)]))
            rings.erase(rings.begin() + r);
}

// Runs the whole chain up to the finished outlines and leaves vBuildSurfaces to the caller. It
// calls pure virtual hooks, so it cannot run from the base constructor, and it expects an empty
// list because the nodes go into rings[0].
void CAutomaticSurfaces::vCollectRings(CRSurfaceRings& rings)
{
    if (m_pDoc == nullptr)
        return;
    CRTrussAr aTrusses;
    aTrusses.Append(*m_pDoc->pGetAllTrussAr());
    rings.push_back(CRSurfaceRing());
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        // The list-only array is read from the project file as it stands;
        // only what really is a truss gives nodes.
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
            vAddTrussNodes(pTruss, rings[0]);
    vGroupNodes(rings);
    vSplitByHeight(rings);
    // The derived class names the rings to be ordered; indices out of range are passed over, and
    // rings not named keep the order of their nodes.
    std::vector<int> aList;
    vSelectRingsToOrder(rings, aList);
    for (int nRing : aList)
        if (nRing >= 0 && size_t(nRing) < rings.size())
            vOrderRing(rings[size_t(nRing)]);
    // Ordering worked on pnt; from here on the outline starts again from the points the nodes were
    // created with.
    for (CRSurfaceRing& ring : rings)
        for (CRSurfaceNode& node : ring)
            node.pnt = node.orig;
    for (CRSurfaceRing& ring : rings)
        vRemoveCollinear(ring);
    for (CRSurfaceRing& ring : rings)
        vSnapToFaces(ring);
    // Has to come before vRemoveNotches, which tells inward from outward corners by the sign of
    // the turn.
    for (CRSurfaceRing& ring : rings)
    {
        CGPointArray aPolygon;
        vGetRingPolygon(ring, aPolygon);
        if (aPolygon.GetSize() >= 3 && aPolygon.bIsClockwise())
            std::reverse(ring.begin(), ring.end());
    }
    for (CRSurfaceRing& ring : rings)
        vRemoveNotches(ring);
    vRemoveNested(rings);
    // Comes last because the steps before it can leave rings with fewer than three nodes or with
    // crossing edges.
    vRemoveInvalidRings(rings);
}

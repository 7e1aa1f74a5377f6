// Where a line crosses a wall: the wall plate under a truss chord, the
// split of a truss at a wall, the side of a face a member lies on.
#include "walls/RWall.h"

#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "core/SegmentBox.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"
#include "walls/RWallType.h"
#include "walls/WallOutlineMemo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace kvwallcuts {

// One tolerance for the parallel tests made through this helper, so that nIntersectLayers can pass
// its own finding on to bCountedCrossing as already known.
bool bParallelTo(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d)
{
    return bParallelSegments(a, b, c, d, 0.005);
}

double dDistSeg(const CGPoint& p, const CGPoint& a, const CGPoint& b) { return dDistPntSegment(p, a, b); }

// A crossing of AB with a side: on both segments, or a near miss within 1
// (within the given reach of AB). A caller that has just found AB not
// parallel to the side says so, and the two angles are not measured again.
// A near miss measured leaves the point's distance from the side in
// *pSideDist (else it is left alone): the wall cut asks it again of a side
// its line misses.
bool bCountedCrossing(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, CGPoint& pt,
                      double dReach, bool bKnownNotParallel = false, double* pSideDist = nullptr)
{
    // Reset first, because pt is measured below even when bIntersectSegments reports no hit.
    pt = CGPoint();
    if (bIntersectSegments(a, b, c, d, pt))
        return true;
    // Parallel lines have no crossing point whose distance could be measured, so they cannot be a
    // near miss.
    if (!bKnownNotParallel && bParallelTo(a, b, c, d))
        return false;
    const double dSide = dDistSeg(pt, c, d);
    if (pSideDist != nullptr)
        *pSideDist = dSide;
    // Both distances must be small: a line that stops 0.8 short of the side counts with a reach of
    // 1, one that stops 1.5 short does not.
    return dSide <= 1.0 && dDistSeg(pt, a, b) <= dReach;
}

// Both ends of CD must lie within 0.05 of the line AB, and the common stretch must be longer than
// 0.05. Pieces that merely meet at an end, such as 0 to 100 and 100 to 200 on one line, do not
// overlap.
bool bSegmentsOverlap(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d)
{
    if (!bParallelTo(a, b, c, d) || dDistPntLine(a, b, c) > 0.05 || dDistPntLine(a, b, d) > 0.05)
        return false;
    CGPoint u, v;
    return bGetSegmentOverlap(a, b, c, d, u, v) && u.dDist(v) > 0.05;
}

// The reach is three tenths of the outer side c[1]-c[2]: with a side of 4000, a point up to 1200
// from any of the four corners is near.
bool bNearCorner(const CGPoint& p, const CGPoint c[4])
{
    const double dReach = 0.3 * c[1].dDist(c[2]);
    for (int i = 0; i < 4; ++i)
        if (p.dDist(c[i]) <= dReach)
            return true;
    return false;
}

// True only where a layer of outline c gives a-b no cut: every cut needs a
// point both within 1 of a-b (or on it as bIntersectSegments counts "on",
// see SSegmentBox) and so near one of the outline's edges, so boxes that far
// apart rule it out. Coordinates that are not finite never rule out.
bool bOutOfReach(const CGPoint& a, const CGPoint& b, const CGPoint c[4])
{
    // An edge of the outline is no longer than the way over its first corner.
    double dEdges = 0.0;
    // The sums of the coordinate differences are never shorter than the true distances, so dEdges
    // and dLine err towards a larger margin.
    for (int k = 1; k < 4; ++k)
        dEdges += std::fabs(c[k].x - c[0].x) + std::fabs(c[k].y - c[0].y);
    const double dLine = std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
    // The root terms widen the margin with the lengths involved. The 2.0 covers a near miss in
    // bCountedCrossing, which may lie up to 1 from the line and up to 1 from the side.
    const double dGrow = std::sqrt(dLine * kSegmentMeetTolerance) + std::sqrt(dEdges * kSegmentMeetTolerance) +
                         2.0 * kSegmentMeetTolerance + 2.0 + 0.02;
    const double dLeft = std::min(a.x, b.x) - dGrow, dRight = std::max(a.x, b.x) + dGrow;
    const double dBottom = std::min(a.y, b.y) - dGrow, dTop = std::max(a.y, b.y) + dGrow;
    bool bLeft = true, bRight = true, bBelow = true, bAbove = true;
    // The layer is ruled out when all four corners lie beyond the same side of the grown box. A
    // NaN makes these comparisons false and clears the flags, so such a wall is measured in full.
    for (int k = 0; k < 4; ++k)
    {
        bLeft = bLeft && c[k].x < dLeft;
        bRight = bRight && c[k].x > dRight;
        bBelow = bBelow && c[k].y < dBottom;
        bAbove = bAbove && c[k].y > dTop;
    }
    return bLeft || bRight || bBelow || bAbove;
}

} // namespace kvwallcuts

using kvwallcuts::bParallelTo;

// Besides inner walls, this takes a wall whose outer bearing side lies at its full width, within
// 0.1: with a width of 300 an offset of 299.95 passes and one of 190 does not. A null type gives
// false.
bool bIsSinglePlane(const CRWallType* pType)
{
    if (pType == nullptr)
        return false;
    return pType->m_nKind == CRWallType::KIND_INNER ||
           std::fabs(pType->dGetSideOffset(CRWall::SIDE_BEARING_OUTER) - pType->m_dWidth) <= 0.1;
}

// The levels are taken at p itself, and a point exactly on the lower or upper level counts as
// outside.
bool bIsWithinHeights(CRWall& wall, const CGPoint& p)
{
    return p.z > wall.dGetZAtPnt(CRWall::LEVEL_LOWER, p) && p.z < wall.dGetZAtPnt(CRWall::LEVEL_UPPER, p);
}

// Tells whether p is the corner this wall shares with the wall linked end to end at its end n,
// while AB runs parallel to that wall. Such a line belongs along the neighbour and merely meets
// this wall's corner, so nIntersectLayers drops the crossing.
bool CRWall::bAtLinkedMitre(const CGPoint& a, const CGPoint& b, const CGPoint& p, const CGPoint& ptCorner, short n)
{
    return p.bNear2D(ptCorner) && nType[n] == LINK_END && pLink[n] != nullptr &&
           CGLine(a, b).bIsParallel(pLink[n]->GetLine());
}

// A neighbour parallel to this wall continues it and is not counted as cutting. The points found
// go to a scratch list, so the caller's list gets nothing from the neighbour.
bool CRWall::bNeighbourCuts(short n, const CGPoint& a, const CGPoint& b)
{
    CRWall* pOther = pLink[n];
    if (pOther == nullptr || bWallAnglesParallel(pOther->dGetAngle(), dGetAngle()))
        return false;
    CGPointArray aPoints;
    return pOther->nIntersect(a, b, aPoints, false, false) != 0;
}

// Finds the cut of a line running along the wall: o on the start edge c[0]-c[1], i on the end edge
// c[2]-c[3]. A line that crosses neither edge gives no cut, even if it lies inside the outline.
bool CRWall::bCutAlongWall(const CGPoint& a, const CGPoint& b, bool bCheckNeighbours, const CGPoint c[4], CGPoint& o,
                           CGPoint& i)
{
    const bool bO = bIntersectSegments(a, b, c[0], c[1], o);
    const bool bI = bIntersectSegments(a, b, c[2], c[3], i);
    if (!bO && !bI)
        return false;
    if (bO != bI)
    {
        // The line ends inside the wall, so its own end stands in for the missing crossing. For a
        // wall from 0 to 4000 and a line from 1000 to 6000, i lies at 4000 and o becomes a at
        // 1000. The end must have its foot on the inner side c[0]-c[3]; a is tried before b.
        CGPoint& ptMissing = bO ? i : o;
        CGPoint foot;
        if (bGetFootPntOnSegment(c[0], c[3], a, foot))
            ptMissing = a;
        else if (bGetFootPntOnSegment(c[0], c[3], b, foot))
            ptMissing = b;
        else
            return false;
    }
    if (!bCheckNeighbours)
        return true;
    // With one edge crossed, the neighbour at that edge alone decides: if the line cuts it, this
    // wall gives up the cut. With both edges crossed, the cut is given up only when both
    // neighbours are cut.
    if (bO && !bI)
        return !bNeighbourCuts(0, a, b);
    if (bI && !bO)
        return !bNeighbourCuts(1, a, b);
    if (!bNeighbourCuts(0, a, b))
        return true;
    return !bNeighbourCuts(1, a, b);
}

namespace kvwallcuts
{
// The memo in use on this thread, null when none is living. Being thread-local, it needs no lock,
// and a memo made on one thread does not serve another.
thread_local CRWallCutMemo::SKept* t_pCutMemo = nullptr;
} // namespace kvwallcuts

// Holds the results nIntersect has already measured. Walls are known by address and their geometry
// is not part of the key, so walls, links and wall types must stay unchanged while a memo lives;
// otherwise an earlier result is handed out again.
struct CRWallCutMemo::SKept
{
    // The line's ends compared bit for bit: a line differing in any digit
    // is measured anew.
    struct SKey
    {
        const CRWall* pWall;
        // The three coordinates of both ends, heights included. Comparing bits also lets a NaN
        // match itself, while 0.0 and -0.0 differ and merely cost a second measuring.
        std::uint64_t aBits[6];
        bool bCheckNeighbours, bNonSupporting;
        bool operator==(const SKey& o) const
        {
            return pWall == o.pWall && std::memcmp(aBits, o.aBits, sizeof aBits) == 0 &&
                   bCheckNeighbours == o.bCheckNeighbours && bNonSupporting == o.bNonSupporting;
        }
        size_t nHash() const
        {
            size_t h = size_t(reinterpret_cast<std::uintptr_t>(pWall)) ^ (size_t(bCheckNeighbours) << 1) ^
                       size_t(bNonSupporting);
            // Mixed down to the low bits the table is searched by: whole
            // millimetres leave a double's low bits empty.
            for (std::uint64_t n : aBits)
            {
                h = (h ^ size_t(n)) * 0x9e3779b97f4a7c15ULL;
                // The shifts by 32 and 33 need a size_t of 64 bits; in a 32-bit one they would be
                // undefined.
                h ^= h >> 32;
            }
            h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdULL;
            return h ^ (h >> 33);
        }
    };
    // The result and where the cut points it appended lie in the pool.
    struct SFound
    {
        SKey key;
        size_t nHash;
        int nResult;
        size_t nFirst, nCount;
    };
    // An open table of places in aFound (0 free, else place + 1), kept at
    // most half full: a stage asks once per wall under each truss, and a
    // node made per ask cost more than measuring a wall the line misses.
    std::vector<std::uint32_t> aSlots = std::vector<std::uint32_t>(1024, 0);
    // Entries are added and never removed, so a place stored in aSlots stays right when the vector
    // moves its memory, and no search run is broken by a gap.
    std::vector<SFound> aFound;
    std::vector<CGPoint> aPoints;

    // Returns the slot that holds the key or, failing that, the free slot where it belongs. The
    // table starts at 1024 and doubles, so the mask does the work of a modulo: hash 2050 starts at
    // slot 2, then tries 3, 4 and so on. The loop ends because vAdd keeps free slots in the table.
    // Comparing the stored hash first spares most of the full key comparisons.
    size_t nSlotOf(const SKey& key, size_t nHash) const
    {
        const size_t nMask = aSlots.size() - 1;
        size_t i = nHash & nMask;
        while (aSlots[i] != 0 && !(aFound[aSlots[i] - 1].nHash == nHash && aFound[aSlots[i] - 1].key == key))
            i = (i + 1) & nMask;
        return i;
    }
    void vAdd(const SFound& found)
    {
        // Found anew: the measuring may have kept others meanwhile.
        const size_t nSlot = nSlotOf(found.key, found.nHash);
        aFound.push_back(found);
        aSlots[nSlot] = std::uint32_t(aFound.size());
        // 512 entries still fit a table of 1024; the 513th gives 1026 and doubles it to 2048.
        if (aFound.size() * 2 <= aSlots.size())
            return;
        aSlots.assign(aSlots.size() * 2, 0);
        // The start slot depends on the table's size, so all entries are placed again. Their keys
        // are distinct, so it is enough to look for a free slot, and the stored hash need not be
        // computed anew.
        for (size_t k = 0; k < aFound.size(); ++k)
        {
            const size_t nMask = aSlots.size() - 1;
            size_t i = aFound[k].nHash & nMask;
            while (aSlots[i] != 0)
                i = (i + 1) & nMask;
            aSlots[i] = std::uint32_t(k + 1);
        }
    }
};

// Remembers the memo that was in use before putting its own in place. A nested memo starts empty
// and does not look into the outer one.
CRWallCutMemo::CRWallCutMemo() : m_pKept(std::make_unique<SKept>()), m_pOuter(kvwallcuts::t_pCutMemo)
{
    kvwallcuts::t_pCutMemo = m_pKept.get();
}

// Puts the outer memo back, so memos on one thread have to end in the reverse order of their
// making. The pointer is changed before m_pKept is freed.
CRWallCutMemo::~CRWallCutMemo() { kvwallcuts::t_pCutMemo = m_pOuter; }

namespace kvwallcuts
{
// Apart from nIntersect, so that an ask with no memo living pays nothing
// for it.
[[gnu::noinline]] int nIntersectKept(CRWallCutMemo::SKept* pMemo, CRWall& wall, const CGPoint& a, const CGPoint& b,
                   CGPointArray& aPoints, bool bCheckNeighbours, bool bNonSupporting)
{
    CRWallCutMemo::SKept::SKey key {&wall, {}, bCheckNeighbours, bNonSupporting};
    const double aEnds[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
    std::memcpy(key.aBits, aEnds, sizeof aEnds);
    const size_t nHash = key.nHash();
    const size_t nSlot = pMemo->nSlotOf(key, nHash);
    // Slot values are place + 1, since 0 marks a free slot.
    if (const std::uint32_t nPlace = pMemo->aSlots[nSlot]; nPlace != 0)
    {
        const CRWallCutMemo::SKept::SFound& found = pMemo->aFound[nPlace - 1];
        // A repeated ask appends the same points in the same order as the first one did, so the
        // caller cannot tell it from a measuring.
        for (size_t k = 0; k < found.nCount; ++k)
            aPoints.Add(pMemo->aPoints[found.nFirst + k]);
        return found.nResult;
    }
    // The measuring only appends to the list.
    const INT_PTR nBefore = aPoints.GetSize();
    const int nResult = wall.nIntersectLayers(a, b, aPoints, bCheckNeighbours, bNonSupporting, true);
    // A wall the line does not cut is most often one it does not reach,
    // which is told again more quickly than it is kept.
    if (nResult == 0 && aPoints.GetSize() == nBefore)
        return nResult;
    // The pool's size is taken as nFirst before the new points are pushed, and after the
    // measuring, which may have added points of neighbours to the pool. With 6 points in the pool
    // and 2 new ones, the entry notes first 6, count 2.
    pMemo->vAdd({key, nHash, nResult, pMemo->aPoints.size(), size_t(aPoints.GetSize() - nBefore)});
    for (INT_PTR k = nBefore; k < aPoints.GetSize(); ++k)
        pMemo->aPoints.push_back(std::as_const(aPoints)[k]);
    return nResult;
}
} // namespace kvwallcuts

// Appends two points to aPoints for each layer the line cuts and returns 1, or returns 0 and
// leaves the list as it was. Points already in the list are kept, so one list can gather the cuts
// of several walls.
int CRWall::nIntersect(const CGPoint& a, const CGPoint& b, CGPointArray& aPoints, bool bCheckNeighbours,
                       bool bNonSupporting)
{
    if (CRWallCutMemo::SKept* pMemo = kvwallcuts::t_pCutMemo)
        return kvwallcuts::nIntersectKept(pMemo, *this, a, b, aPoints, bCheckNeighbours, bNonSupporting);
    return nIntersectLayers(a, b, aPoints, bCheckNeighbours, bNonSupporting, true);
}

// Measures the line against the wall's layers one by one. A layer crossed on one side alone still
// yields a pair: the missing point is taken from the line's end, a linked neighbour or the side's
// extended line.
int CRWall::nIntersectLayers(const CGPoint& a, const CGPoint& b, CGPointArray& aPoints, bool bCheckNeighbours,
                             bool bNonSupporting, bool bLookFirst)
{
    // bNonSupporting chooses the kind of wall asked for: false takes supporting walls, true the
    // others. Open walls and firewalls give no cut either way.
    if (bOpen != 0 || bIsFirewall() || (bSupporting != 0) == bNonSupporting || pWallType == nullptr)
        return 0;
    int nResult = 0;
    const int nLayers = pWallType->nGetLayerCount();
    for (int nLayer = 0; nLayer < nLayers; ++nLayer)
    {
        // Layer 1 of a supporting wall counts only if the wall type lets it bear as well.
        if (nLayer == 1 && !bNonSupporting && !pWallType->m_bSupport)
            continue;
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        // Most walls of a house lie far from a given truss line.
        if (bLookFirst && kvwallcuts::bOutOfReach(a, b, c))
            continue;
        CGPoint o = a, i = a;
        bool bO = false, bI = false;
        // Corners 1 and 2 bound the outer side, 0 and 3 the inner one; 0 and 1 lie at the wall's
        // start, 2 and 3 at its end. A line along the wall never cuts it when non-supporting walls
        // are asked for.
        if (bParallelTo(a, b, c[1], c[2]))
        {
            if (bNonSupporting || !bCutAlongWall(a, b, bCheckNeighbours, c, o, i))
                continue;
            bO = bI = true;
        }
        else
        {
            // Negative until measured: a distance is never below zero.
            double dOSide = -1.0, dISide = -1.0;
            // The branch above has ruled out a parallel to the outer side alone, so the inner side
            // still gets its own test.
            bO = kvwallcuts::bCountedCrossing(a, b, c[1], c[2], o, 1.0, true, &dOSide);
            bI = kvwallcuts::bCountedCrossing(a, b, c[0], c[3], i, 1.0, false, &dISide);
            // A crossing at a mitre corner is left to the neighbour. Corners 0 and 1 go with link
            // 0, corners 2 and 3 with link 1.
            if (bO && (bAtLinkedMitre(a, b, o, c[1], 0) || bAtLinkedMitre(a, b, o, c[2], 1)))
                bO = false;
            if (bI && (bAtLinkedMitre(a, b, i, c[0], 0) || bAtLinkedMitre(a, b, i, c[3], 1)))
                bI = false;
            if (!bO && !bI)
                continue;
            // The points are as measured above: their distances from the
            // sides are taken as measured there.
            auto dSideDist = [](double dKnown, const CGPoint& p, const CGPoint& s0, const CGPoint& s1) {
                return dKnown >= 0.0 ? dKnown : kvwallcuts::dDistSeg(p, s0, s1);
            };
            // The line may end within the layer. With the outer side at 0, the inner at 100 and a
            // line from -500 to 60, o lies at 0 and the line's end b lies between o and i, so i
            // becomes b at 60. The branch below does the same with the sides exchanged.
            if (bO && !bI && dSideDist(dISide, i, c[0], c[3]) <= 1.0)
            {
                if (kvwallcuts::dDistSeg(a, o, i) <= 1.0)
                    i = a, bI = true;
                else if (kvwallcuts::dDistSeg(b, o, i) <= 1.0)
                    i = b, bI = true;
            }
            else if (bI && !bO && dSideDist(dOSide, o, c[1], c[2]) <= 1.0)
            {
                if (kvwallcuts::dDistSeg(a, o, i) <= 1.0)
                    o = a, bO = true;
                else if (kvwallcuts::dDistSeg(b, o, i) <= 1.0)
                    o = b, bO = true;
            }
            // A missing cut is sought on the neighbours, then on the side's line.
            auto vFindMissing = [&](CGPoint& pt, bool& bHave, int nFrom, const CGPoint& ptOther, bool bOuter) {
                if (bHave)
                    return;
                // The neighbour's same side in the same layer is tried, the start link before the
                // end link. A hit counts only near a corner of this wall, so a crossing far along
                // the neighbour is not taken for this wall's cut.
                for (short n = 0; n < 2 && !bHave; ++n)
                {
                    if (!bIsLinked(n))
                        continue;
                    CGPoint d[4];
                    pLink[n]->vGetOutline(OUTLINE_LAYER, d, nLayer);
                    CGPoint x;
                    const int k0 = bOuter ? 1 : 0, k1 = bOuter ? 2 : 3;
                    if (bIntersectSegments(a, b, d[k0], d[k1], x) && kvwallcuts::bNearCorner(x, c))
                        pt = x, bHave = true;
                }
                if (bHave)
                    return;
                CGPoint x = pt;
                // As a last resort the side is extended without end through c[nFrom] and crossed
                // with the line of AB.
                if (!bWallLinesCross(a, ::dGetAngle(a, b), c[nFrom], dGetAngle(), x))
                    return;
                pt = x;
                bHave = true;
                // If an end of AB lies between the known point and the extended crossing, the line
                // stops before reaching it. The cut then ends at whichever of a and b is nearer to
                // the known point.
                if (bPntOnSegment(ptOther, x, a, 0.05) || bPntOnSegment(ptOther, x, b, 0.05))
                    pt = ptOther.dDist(a) <= ptOther.dDist(b) ? a : b;
            };
            // One of the two points has been measured by now, so the first call works from a real
            // crossing if o is missing, and the second from o if i is missing.
            vFindMissing(o, bO, 1, i, true);
            vFindMissing(i, bI, 0, o, false);
        }
        // Both points of a cut carry the plate's height at the first: a computed
        // crossing has no height of its own, and the callers (support levels of
        // the design file, the lowest hit, infill joists) read either point.
        o.z = i.z = dGetZAtPnt(LEVEL_UPPER, o) + (nLayer == 1 ? dPlateDiff : 0.0);
        // The two points go in together, the outer side's first, since bGetCrossing reads the list
        // in steps of two. For a line along the wall they are the start and end points instead.
        aPoints.Add(o);
        aPoints.Add(i);
        nResult = 1;
    }
    return nResult;
}

// A plain yes or no for supporting walls: the segment crosses a long side of a bearing layer, or
// one of its ends comes within 1 of such a side. A segment ending just short of the wall therefore
// still counts.
bool CRWall::bUnderSegment(const CGPoint& p, const CGPoint& q)
{
    if (bSupporting == 0 || pWallType == nullptr)
        return false;
    for (int nLayer = 0; nLayer < pWallType->nGetLayerCount(); ++nLayer)
    {
        if (nLayer == 1 && !pWallType->m_bSupport)
            continue;
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        for (const auto& side : {std::pair{1, 2}, std::pair{0, 3}})
        {
            CGPoint x;
            if (bIntersectSegments(p, q, c[side.first], c[side.second], x) ||
                dDistPntSegment(p, c[side.first], c[side.second]) <= 1.0 ||
                dDistPntSegment(q, c[side.first], c[side.second]) <= 1.0)
                return true;
        }
    }
    return false;
}

// Passes on the pairs from nIntersect, except those that reach an end of AB where the caller does
// not allow it. With a length of 5000 and a tolerance of 10, a pair at 5 and 145 needs bStartMay,
// and one at 4860 and 4995 needs bEndMay.
bool CRWall::bGetCrossing(const CGPoint& a, const CGPoint& b, bool bStartMay, bool bEndMay, double dTolerance,
                          CGPointArray& aPoints)
{
    CGPointArray aCuts;
    if (nIntersect(a, b, aCuts, false, false) == 0)
        return false;
    const double dAngle = ::dGetAngle(a, b), dLength = a.dDist(b);
    bool bAny = false;
    for (INT_PTR j = 0; j + 1 < aCuts.GetSize(); j += 2)
    {
        // Stations are measured from a along AB; the smaller is held against the start and the
        // larger against the end, as a pair may come in either order.
        const double s0 = dGetStationAlongDir(a, dAngle, aCuts[j]), s1 = dGetStationAlongDir(a, dAngle, aCuts[j + 1]);
        if ((std::min(s0, s1) < dTolerance && !bStartMay) || (std::max(s0, s1) > dLength - dTolerance && !bEndMay))
            continue;
        aPoints.Add(aCuts[j]);
        aPoints.Add(aCuts[j + 1]);
        bAny = true;
    }
    return bAny;
}

// Finds the cut of a line that ends inside the wall, between its bearing layer and one side of the
// whole wall. On success one pair is appended, ordered from a to b; otherwise the list is left
// alone.
bool CRWall::bCutBearingLayer(const CGPoint& a, const CGPoint& b, bool bAMayBeInside, bool bBMayBeInside,
                              double dTolerance, CGPointArray& aPoints)
{
    if (!bIsBearing() || pWallType == nullptr)
        return false;
    CGPoint w[4];
    vGetOutline(OUTLINE_WALL, w, -1);
    if (bParallelTo(a, b, w[1], w[2]))
        return false;
    CGPoint o, i;
    const bool bO = kvwallcuts::bCountedCrossing(a, b, w[1], w[2], o, dTolerance, true);
    const bool bI = kvwallcuts::bCountedCrossing(a, b, w[0], w[3], i, dTolerance);
    // Exactly one side of the wall must be crossed: both would mean the line passes through,
    // neither that it does not get in.
    if (bO == bI)
        return false;
    const CGPoint c = bO ? o : i;
    CGPoint l[4];
    vGetOutline(OUTLINE_LAYER, l, 0);
    // The end nearer to the wall's reference line is taken as the inner end e, the other as f. The
    // caller's flags say which of a and b may be the inner end.
    const bool bAIsInner = dDistPntLine(PntStart, PntEnd, a) < dDistPntLine(PntStart, PntEnd, b);
    const CGPoint& e = bAIsInner ? a : b;
    const CGPoint& f = bAIsInner ? b : a;
    if ((bAIsInner && !bAMayBeInside) || (!bAIsInner && !bBMayBeInside))
        return false;
    const double dAB = ::dGetAngle(a, b);
    const double dFace = ::dGetAngle(l[1], l[2]);
    CGPoint gOuter, gInner;
    const bool bGO = bWallLinesCross(a, dAB, l[1], dFace, gOuter);
    const bool bGI = bWallLinesCross(a, dAB, l[0], dFace, gInner);
    if (!bGO && !bGI)
        return false;
    // Of the layer's two faces, g is the crossing nearer to f. The inner end must then lie between
    // that face and the wall side crossed at c, within the tolerance.
    CGPoint g = bGI ? gInner : gOuter;
    if (bGO && bGI && f.dDist(gOuter) < f.dDist(gInner))
        g = gOuter;
    if (dDistPntSegment(e, g, c) > dTolerance)
        return false;
    // The outer end has to lie on the side that goes with nDir: not left of the wall's line for 1,
    // left of it for any other value.
    const bool bLeft = bIsLeftOfLine(PntStart, dGetAngle(), f);
    if (nDir == 1 ? bLeft : !bLeft)
        return false;
    // The pair runs from e to c, which matches a to b only when a is the inner end; otherwise it
    // is turned round.
    CGPoint ptFirst = e, ptSecond = c;
    if (&f == &a)
        std::swap(ptFirst, ptSecond);
    ptFirst.z = ptSecond.z =
        dGetZAtPnt(LEVEL_UPPER, ptFirst) + (pWallType->nGetLayerCount() > 0 ? dPlateDiff : 0.0);
    aPoints.Add(ptFirst);
    aPoints.Add(ptSecond);
    return true;
}

// Gives the crossing nearest to a among the long sides of the layers that nMode selects. ptResult
// is left alone when nothing is crossed.
bool CRWall::bGetLayerCrossing(const CGPoint& a, const CGPoint& b, short nMode, CGPoint& ptResult)
{
    int nFirst = 0, nEnd = 0;
    vGetLayerRange(nMode, nFirst, nEnd);
    bool bFound = false;
    double dBest = 0.0;
    for (int nLayer = nFirst; nLayer < nEnd; ++nLayer)
    {
        CGPoint c[4];
        vGetOutline(nMode, c, nLayer);
        for (const auto& side : {std::pair{0, 3}, std::pair{1, 2}})
        {
            CGPoint x;
            if (!bIntersectSegments(a, b, c[side.first], c[side.second], x))
                continue;
            const double d = a.dDist(x);
            if (!bFound || d < dBest)
            {
                ptResult = x;
                dBest = d;
                bFound = true;
            }
        }
    }
    return bFound;
}

// A firewall is cut as a body, giving the points nearest to a and to b; another wall that cuts
// trusses gives one point on its centre line, returned twice. Returns 1 for a cut and 0 for none.
int CRWall::nCutSegment(const CGPoint& a, const CGPoint& b, CGPoint* pFirst, CGPoint* pSecond)
{
    if (!bIsFirewall() && bCutTruss == 0)
        return 0;
    CGPoint c[4];
    vGetOutline(OUTLINE_LAYER, c, 0);
    if (bIsFirewall())
    {
        bool bAny = false;
        CGPoint ptNearA, ptNearB;
        double dA = 0.0, dB = 0.0;
        // Goes round all four edges, the last one back to corner 0. For a segment from 0 to 1000
        // through a wall from 400 to 600, the point near a is 400 and the one near b is 600.
        for (int k = 0; k < 4; ++k)
        {
            CGPoint x;
            if (!bIntersectSegments(a, b, c[k], c[(k + 1) % 4], x))
                continue;
            if (!bAny || a.dDist(x) < dA)
                ptNearA = x, dA = a.dDist(x);
            if (!bAny || b.dDist(x) < dB)
                ptNearB = x, dB = b.dDist(x);
            bAny = true;
        }
        // Nothing to split when the segment only reaches into the wall or
        // spans exactly its faces.
        if (!bAny || ptNearA.bNear2D(b) || ptNearB.bNear2D(a) || (ptNearA.bNear2D(a) && ptNearB.bNear2D(b)))
            return 0;
        // Points are handed out only if both pointers are given; a single one is not written to.
        if (pFirst != nullptr && pSecond != nullptr)
        {
            *pFirst = ptNearA;
            *pSecond = ptNearB;
        }
        return 1;
    }
    CGPoint x;
    if (!bIntersectSegments(a, b, c[0], c[3], x) && !bIntersectSegments(a, b, c[1], c[2], x))
        return 0;
    // Without the pointers the answer rests on the long sides alone. With them the centre line
    // must be crossed too, and not at an end of the segment, where nothing would be left to split
    // off.
    if (pFirst == nullptr || pSecond == nullptr)
        return 1;
    const CGPoint m0 = vGetSidePnt(0, SIDE_CENTRE, -1), m1 = vGetSidePnt(1, SIDE_CENTRE, -1);
    CGPoint m;
    if (!bIntersectSegments(a, b, m0, m1, m) || m.bNear2D(a) || m.bNear2D(b))
        return 0;
    *pFirst = *pSecond = m;
    return 1;
}

// Looks for the wall face lying farther along the line PQ, measured from q or, with bFromMiddle,
// from the middle of the segment. Where no such face can be found, p itself comes back.
CGPoint CRWall::GetFarFacePnt(const CGPoint& p, const CGPoint& q, bool bFromMiddle)
{
    if (bIsSinglePlane(pWallType))
    {
        CGPoint r;
        // A single-plane wall has no second face to find, so the result is a point 9999 beyond p,
        // on the side away from q: p at (0, 0) and q at (100, 0) give (-9999, 0). The height is
        // set to that of p.
        vPolarPnt(p, 9999.0, ::dGetAngle(q, p), r);
        r.z = p.z;
        return r;
    }
    if (bParallelTo(p, q, PntStart, PntEnd))
    {
        CGPoint u, v;
        if (!bGetSegmentOverlap(p, q, PntStart, PntEnd, u, v) || dDistPntLine(PntStart, PntEnd, p) > 0.1)
            return p;
        // After the swap u is the end of the overlap nearer to p. The far one, v, is returned
        // unless q lies farther from v than p does from u.
        if (v.dDist(p) < u.dDist(p))
            std::swap(u, v);
        return q.dDist(v) <= p.dDist(u) ? v : u;
    }
    const CGPoint m = bFromMiddle ? p.GetMid(q) : q;
    CGPoint w[4];
    vGetOutline(OUTLINE_WALL, w, -1);
    const double dPQ = ::dGetAngle(p, q);
    CGPoint x = p, y = p;
    // The faces are taken as endless lines at the wall's angle, so a crossing counts even beyond
    // the wall's ends. If one line is not crossed, the other decides.
    const bool bX = bWallLinesCross(p, dPQ, w[0], dGetAngle(), x);
    const bool bY = bWallLinesCross(p, dPQ, w[2], dGetAngle(), y);
    if (bX && bY)
        return m.dDist(y) > m.dDist(x) ? y : x;
    return bX ? x : bY ? y : p;
}

bool CRWall::bCrossesFaceNearStart(const CGPoint& p, const CGPoint& q)
{
    if (!bIsFirewall() || bParallelTo(p, q, PntStart, PntEnd))
        return false;
    const CGPoint i0 = vGetSidePnt(0, SIDE_BEARING_INNER, -1), i1 = vGetSidePnt(1, SIDE_BEARING_INNER, -1);
    const CGPoint o0 = vGetSidePnt(0, SIDE_BEARING_OUTER, -1), o1 = vGetSidePnt(1, SIDE_BEARING_OUTER, -1);
    CGPoint xi, xo;
    const bool bInner = bIntersectSegments(p, q, i0, i1, xi) || dDistPntSegment(p, i0, i1) <= 1.0 ||
                        dDistPntSegment(q, i0, i1) <= 1.0;
    const bool bOuter = bIntersectSegments(p, q, o0, o1, xo) || dDistPntSegment(p, o0, o1) <= 1.0 ||
                        dDistPntSegment(q, o0, o1) <= 1.0;
    // Exactly one bearing face may be met. The result then tells whether that meeting lies nearer
    // to p: with p at 0, q at 1000 and the face at 300, 700 > 300 gives true.
    if (bInner == bOuter)
        return false;
    const CGPoint& x = bInner ? xi : xo;
    return q.dDist(x) > p.dDist(x);
}

// True when one end of the segment lies on an edge of a layer, within 0.5 and strictly between the
// wall's heights, while the other end lies on the wanted side of that edge. Both ends are tried in
// the touching role.
bool CRWall::bTouchesFace(const CGPoint& p, const CGPoint& q)
{
    int nFirst = 0, nEnd = 0;
    vGetLayerRange(OUTLINE_LAYER, nFirst, nEnd);
    for (int nLayer = nFirst; nLayer < nEnd; ++nLayer)
    {
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        CGLine aSides[4] = {CGLine(c[0], c[3]), CGLine(c[1], c[2]), CGLine(c[3], c[2]), CGLine(c[0], c[1])};
        // Which side counts as left follows the body side.
        const bool aLeftWanted[4] = {true, false, true, false};
        // For the other body side the opposite edges change places while the wanted sides stay,
        // which turns the test round for all four edges.
        if (nDir == 2)
        {
            std::swap(aSides[0], aSides[1]);
            std::swap(aSides[2], aSides[3]);
        }
        for (int k = 0; k < 4; ++k)
            for (int nSwap = 0; nSwap < 2; ++nSwap)
            {
                const CGPoint& s = nSwap == 0 ? p : q;
                const CGPoint& t = nSwap == 0 ? q : p;
                if (aSides[k].dDistToSegment(s) <= 0.5 && aSides[k].bIsLeft(t) == aLeftWanted[k] &&
                    bIsWithinHeights(*this, s))
                    return true;
            }
    }
    return false;
}

// Applies to members parallel to the wall. The sides of the whole wall are tried before those of
// the layers, so where they coincide the wall's sides decide.
bool CRWall::bIsOnOuterSide(const CGPoint& p, const CGPoint& q)
{
    if (!bParallelTo(p, q, PntStart, PntEnd))
        return false;
    CGPoint w[4];
    vGetOutline(OUTLINE_WALL, w, -1);
    if (kvwallcuts::bSegmentsOverlap(p, q, w[0], w[3]))
        return false;
    if (kvwallcuts::bSegmentsOverlap(p, q, w[1], w[2]))
        return true;
    int nFirst = 0, nEnd = 0;
    vGetLayerRange(OUTLINE_LAYER, nFirst, nEnd);
    for (int nLayer = nFirst; nLayer < nEnd; ++nLayer)
    {
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        // The inner side of layer 0 is not on the outer side, but that of a further layer is,
        // since it lies beyond layer 0.
        if (kvwallcuts::bSegmentsOverlap(p, q, c[0], c[3]))
            return nLayer > 0;
        if (kvwallcuts::bSegmentsOverlap(p, q, c[1], c[2]))
            return true;
    }
    return false;
}

bool CRWall::bSegmentTouchesBearing(const CGPoint& p, const CGPoint& q)
{
    if (!bIsBearing() || pWallType == nullptr)
        return false;
    const int nLayers = pWallType->nGetLayerCount();
    const double dPQ = ::dGetAngle(p, q);
    for (int nLayer = 0; nLayer < nLayers; ++nLayer)
    {
        if (nLayer == 1 && !pWallType->m_bSupport)
            break;
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        CGPoint x, y;
        if (bIntersectSegments(p, q, c[1], c[2], x) || bIntersectSegments(p, q, c[0], c[3], y))
            return true;
        // No side was crossed, but the segment may lie within the layer's thickness. Its line is
        // crossed with both side lines, and an end within 1 of the stretch between them counts. A
        // segment parallel to the sides has no such crossings and goes on to the next layer.
        const double dSide = ::dGetAngle(c[0], c[3]);
        if (!bWallLinesCross(p, dPQ, c[1], dSide, x) || !bWallLinesCross(p, dPQ, c[0], dSide, y))
            continue;
        if (dDistPntSegment(p, x, y) <= 1.0 || dDistPntSegment(q, x, y) <= 1.0)
            return true;
    }
    return false;
}

// Tells on which hand the layer lies when walking from p to q along one of its faces: 1 for left,
// 2 for right, 0 when the segment lies on no face.
short CRWall::nGetFaceSide(const CGPoint& p, const CGPoint& q)
{
    int nFirst = 0, nEnd = 0;
    vGetLayerRange(OUTLINE_LAYER, nFirst, nEnd);
    const double dPQ = ::dGetAngle(p, q);
    for (int nLayer = nFirst; nLayer < nEnd; ++nLayer)
    {
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        // An inner side shorter than 0.0001 has no usable direction, so the wall's own angle is
        // taken.
        const double dSide = c[0].dDist(c[3]) < 0.0001 ? dGetAngle() : ::dGetAngle(c[0], c[3]);
        if (!bWallAnglesParallel(kvdeg::dNorm360(dSide), kvdeg::dNorm360(dPQ)))
            continue;
        // One must contain the other, within 0.05: on a face from 0 to 4000, a member from 1000 to
        // 2000 counts, one from 3000 to 5000 does not. The opposite side's corner then shows where
        // the layer lies.
        const bool bInner = (bPntOnSegment(p, q, c[0], 0.05) && bPntOnSegment(p, q, c[3], 0.05)) ||
                            (bPntOnSegment(c[0], c[3], p, 0.05) && bPntOnSegment(c[0], c[3], q, 0.05));
        if (bInner)
            return bIsLeftOfLine(p, dPQ, c[1]) ? 1 : 2;
        const bool bOuter = (bPntOnSegment(p, q, c[1], 0.05) && bPntOnSegment(p, q, c[2], 0.05)) ||
                            (bPntOnSegment(c[1], c[2], p, 0.05) && bPntOnSegment(c[1], c[2], q, 0.05));
        if (bOuter)
            return bIsLeftOfLine(p, dPQ, c[0]) ? 1 : 2;
    }
    return 0;
}

// The foot must be one bGetFootPnt accepts for the face; if not, ptFoot and dDist keep their
// values.
bool CRWall::bGetFootOnFace(const CGPoint& p, short nSide, int nLayer, CGPoint& ptFoot, double& dDist)
{
    const CGLine face(vGetSidePnt(0, nSide, nLayer), vGetSidePnt(1, nSide, nLayer));
    CGPoint foot;
    if (!face.bGetFootPnt(p, foot))
        return false;
    ptFoot = foot;
    dDist = p.dDist(foot);
    return true;
}

bool CRWall::bGetPanelLine(int nLayer, CGPoint& ptStart, CGPoint& ptEnd, int& nSide)
{
    if (pWallType == nullptr || nLayer < 0 || nLayer >= pWallType->nGetLayerCount())
        return false;
    short nFace = 0;
    // The wall's reference setting picks the face of the layer and the side code returned with it.
    // A value outside 0 to 4 returns false before any of the results is written.
    switch (nRef)
    {
    case 0: nFace = 0, nSide = 1; break;
    case 1:
    case 2: nFace = 2, nSide = 2; break;
    case 3:
    case 4: nFace = 3, nSide = 0; break;
    default: return false;
    }
    ptStart = GetEndFacePnt(0, nFace, nLayer);
    ptEnd = GetEndFacePnt(1, nFace, nLayer);
    return true;
}

bool CRWall::bGetMitreLine(short nMode, short n, CGPoint& ptResult, double& dAngle)
{
    CRWall* pOther = pLink[n];
    if (pOther == nullptr)
        return false;
    const short c = nMode == OUTLINE_WALL ? SIDE_INSIDE : SIDE_BEARING_INNER;
    const short d = nMode == OUTLINE_WALL ? SIDE_OUTSIDE : SIDE_BEARING_OUTER;
    CGPoint oc = pOther->vGetSidePnt(0, c, -1), od = pOther->vGetSidePnt(0, d, -1);
    // Walls that meet with the same end, start to start or end to end, run in opposite directions,
    // so the neighbour's inner and outer sides trade places. Where a start meets an end, they
    // already match.
    if (Pnt(n).bNear2D(pOther->Pnt(n)))
        std::swap(oc, od);
    CGPoint x, y;
    // The mitre runs from the crossing of the inner sides to that of the outer ones. Parallel
    // walls have no such crossings and give false.
    if (!bWallLinesCross(vGetSidePnt(0, c, -1), dGetAngle(), oc, pOther->dGetAngle(), x) ||
        !bWallLinesCross(vGetSidePnt(0, d, -1), dGetAngle(), od, pOther->dGetAngle(), y))
        return false;
    ptResult = x;
    dAngle = ::dGetAngle(x, y);
    return true;
}

// Moves p along the direction dAngle onto a long side of the outline. Its height is kept, and p
// stays where it is if the outline has not four points or neither side is hit. n is the wall end p
// belongs to, 0 or 1.
void CRWall::vProjectOnQuad(CGPoint& p, double dAngle, const CGPointArray& aOutline, short n)
{
    if (aOutline.GetSize() != 4)
        return;
    CGPoint a, b;
    // The line reaches 10000 both ways from p, so a side farther away than that is not found.
    vPolarPnt(p, 10000.0, dAngle, a);
    vPolarPnt(p, -10000.0, dAngle, b);
    CGPoint x12, x03;
    const bool b12 = bIntersectSegments(a, b, aOutline[1], aOutline[2], x12);
    const bool b03 = bIntersectSegments(a, b, aOutline[0], aOutline[3], x03);
    const CGPoint& ptOther = Pnt(short(1 - n));
    if (b12 && b03)
    {
        // With both sides hit, the one nearer to the wall's other end is taken.
        const CGPoint& x = ptOther.dDist(x12) < ptOther.dDist(x03) ? x12 : x03;
        p.x = x.x, p.y = x.y;
    }
    else if (b12)
        p.x = x12.x, p.y = x12.y;
    else if (b03)
        p.x = x03.x, p.y = x03.y;
}

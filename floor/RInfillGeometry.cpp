// The geometric steps of laying out an infill section: its outline from the
// bounding trusses, clipping member lines to it, and cutting the lines at
// openings, trusses and hips.
#include "floor/RInfillSection.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "core/RObAr.h"
#include "runtime/AppUtils.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvinfillgeom
{
// Distance from an edge within which a point still counts as lying on it, used by the segment and
// polygon tests below.
constexpr double dOnEdge = 0.05;
// Tolerance in degrees for calling two directions parallel.
constexpr double dParallel = 0.005;
// Member pieces shorter than this are not worth a member.
constexpr double dShortestPiece = 200.0;
constexpr double dShortestOpeningPiece = 300.0;

// Opposite directions count as parallel, and so do directions on either side of the 0/360 seam:
// 359.998 and 0.001 differ by 359.997, which is within 0.005 of 360. Both angles have to come from
// the same turn, since larger differences are not reduced first.
bool bParallelAngles(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < dParallel || std::fabs(d - 180.0) < dParallel || std::fabs(d - 360.0) < dParallel;
}

// Corner 3 faces corner 1 and corner 4 faces corner 2, so the walk round the outline is 1, 2, 4,
// 3. Taking them in numerical order would give a polygon that crosses itself.
CGPointArray aPolygon(const CRInfillSection& s)
{
    CGPointArray a;
    a.Add(s.m_pntCorner1);
    a.Add(s.m_pntCorner2);
    a.Add(s.m_pntCorner4);
    a.Add(s.m_pntCorner3);
    return a;
}

// Judges a whole piece by its midpoint, because its ends usually lie on the outline, where an
// inside test says least.
bool bMiddleInOutline(const CRInfillSection& s, const CGPoint& p, const CGPoint& q)
{
    return iPntInPolygon(p.GetMid(q), aPolygon(s), dOnEdge) != -1;
}

// The target gives only the direction. A distance longer than the way to it carries the point past
// it.
CGPoint ptMovedTowards(const CGPoint& p, double dDist, const CGPoint& ptTarget)
{
    return ptPolarPnt(p, dDist, dGetAngle(p, ptTarget));
}

// Start and end of a line share one index across the two arrays, so an entry must leave both at
// once.
void vRemoveLine(CGPointArray& aStart, CGPointArray& aEnd, INT_PTR i)
{
    aStart.RemoveAt(i);
    aEnd.RemoveAt(i);
}

// Gives null for an entry that is no truss, so callers test the result before using it.
CRTruss* pTrussOf(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }
} // namespace kvinfillgeom

// Carries both profile ends along dBaseAngle onto the far side's line and then clamps them to the
// far side. For a profile from (0,0) to (4000,0), a base angle of 90 and a far side from
// (1000,3000) to (3000,3000), the first hit (0,3000) becomes (1000,3000) and corner 1 moves to
// (1000,0); likewise corner 2 ends at (3000,0).
bool CRInfillSection::bBuildOutline(double dBaseAngle)
{
    using namespace kvinfillgeom;
    m_pntCorner1 = m_pntProfileStart;
    m_pntCorner2 = m_pntProfileEnd;
    const double dFar = dGetAngle(m_pntFarStart, m_pntFarEnd);
    // Lines running parallel to the far side never meet it. Corners 1 and 2 have been reset by now
    // while 3 and 4 keep their former values, so the outline is not usable after false.
    if (bParallelAngles(dFar, dBaseAngle))
        return false;
    const double dProfile = dGetAngle(m_pntProfileStart, m_pntProfileEnd);
    CGPoint c3 = m_pntFarStart, c4 = m_pntFarEnd;
    iIntersectDirsPnt(m_pntCorner1, dBaseAngle, m_pntFarStart, dFar, c3);
    iIntersectDirsPnt(m_pntCorner2, dBaseAngle, m_pntFarStart, dFar, c4);
    // A far side shorter than the profile side pulls the outline back to
    // its ends, unless a stored section said otherwise.
    auto vClamp = [&](CGPoint& ptFar, CGPoint& ptProfile) {
        if (m_bUnclamped || bPntOnSegment(m_pntFarStart, m_pntFarEnd, ptFar, dOnEdge))
            return;
        ptFar = ptFar.dDist(m_pntFarStart) < ptFar.dDist(m_pntFarEnd) ? m_pntFarStart : m_pntFarEnd;
        // The profile corner follows the clamped far corner back along the base angle, which keeps
        // both sides of the outline parallel to that angle.
        iIntersectDirsPnt(ptFar, dBaseAngle, m_pntProfileStart, dProfile, ptProfile);
    };
    vClamp(c3, m_pntCorner1);
    vClamp(c4, m_pntCorner2);
    m_pntCorner3 = c3;
    m_pntCorner4 = c4;
    return true;
}

// Cuts the line p-q at the outline's edges, trying the long edges 1-2 and 3-4 before the sides 1-3
// and 2-4. Both outputs start as p and q, so an end that no crossing replaces is handed back as it
// came.
bool CRInfillSection::bClipToOutline(const CGPoint& p, const CGPoint& q, CGPoint& ptOut1, CGPoint& ptOut2) const
{
    ptOut1 = p;
    ptOut2 = q;
    const CGPoint &c1 = m_pntCorner1, &c2 = m_pntCorner2, &c3 = m_pntCorner3, &c4 = m_pntCorner4;
    CGPoint x = p, y = p;
    // Crossing one long edge only: keep the part on the outline's side.
    auto bSingle = [&](const CGPoint& e1, const CGPoint& e2, const CGPoint& ptInside) {
        const double a = dGetAngle(e1, e2);
        // The end on the same side of the edge as ptInside, a corner of the opposite long edge, is
        // kept. If that is p, the crossing replaces q, otherwise it replaces p.
        if (bIsLeftOfLine(e1, a, p) == bIsLeftOfLine(e1, a, ptInside))
            ptOut2 = x;
        else
            ptOut1 = x;
        return true;
    };
    // The return value says whether this edge was crossed at all; the outcome of the clipping
    // travels separately in bResult.
    auto bLongEdge = [&](const CGPoint& e1, const CGPoint& e2, const CGPoint& ptInside, bool& bResult) {
        if (!bIntersectSegments(p, q, e1, e2, x))
            return false;
        if (bIntersectSegments(p, q, c1, c3, y) || bIntersectSegments(p, q, c2, c4, y))
        {
            // With a side crossed as well, the long-edge point comes first whatever the direction
            // of p-q, so callers cannot rely on the outputs running from p to q.
            ptOut1 = x;
            ptOut2 = y;
            bResult = true;
        }
        else
            bResult = bSingle(e1, e2, ptInside);
        return true;
    };
    bool bResult = false;
    if (bLongEdge(c1, c2, c3, bResult) || bLongEdge(c3, c4, c1, bResult))
        return bResult;
    CGPoint y13 = p, y24 = p;
    const bool b13 = bIntersectSegments(p, q, c1, c3, y13);
    const bool b24 = bIntersectSegments(p, q, c2, c4, y24);
    if (b13 && b24)
    {
        ptOut1 = y13;
        ptOut2 = y24;
        return true;
    }
    // A single side crossing replaces a fixed end: side 1-3 the first, side 2-4 the second. This
    // expects p towards side 1-3 and q towards 2-4; the midpoint test then turns down a piece that
    // lies outside, including a line that crosses nothing.
    if (b13)
        ptOut1 = y13;
    else if (b24)
        ptOut2 = y24;
    return kvinfillgeom::bMiddleInOutline(*this, ptOut1, ptOut2);
}

// Finds where the line through p in direction dDir meets the outline. dInset1 belongs to side 1-3
// and dInset2 to side 2-4. A line that meets only the two long edges yields false, as a side has
// to carry at least one end.
bool CRInfillSection::bGetChordThrough(const CGPoint& p, double dDir, double dInset1, double dInset2,
                                       CGPoint& ptOut1, CGPoint& ptOut2) const
{
    using kvinfillgeom::ptMovedTowards;
    CGPoint hProfile = p, hFar = p, h13 = p, h24 = p;
    const bool bProfile = bIntersectSegmentRay(m_pntCorner1, m_pntCorner2, p, dDir, hProfile);
    const bool bFar = bIntersectSegmentRay(m_pntCorner3, m_pntCorner4, p, dDir, hFar);
    const bool b13 = bIntersectSegmentRay(m_pntCorner1, m_pntCorner3, p, dDir, h13);
    const bool b24 = bIntersectSegmentRay(m_pntCorner2, m_pntCorner4, p, dDir, h24);
    // A hit on a side moves inwards by that side's inset; hits on the long
    // edges stay where they are.
    auto bSideAndEdge = [&](bool bEdge, const CGPoint& hEdge, bool bSide, const CGPoint& hSide, double dInset) {
        if (!bEdge || !bSide)
            return false;
        ptOut1 = ptMovedTowards(hSide, dInset, hEdge);
        ptOut2 = hEdge;
        return true;
    };
    // Pairs of a long edge and a side are tried first, and the first pair with both hits wins. The
    // side's point is always the first output here, even for side 2-4.
    bool bFound = bSideAndEdge(bProfile, hProfile, b13, h13, dInset1) ||
                  bSideAndEdge(bProfile, hProfile, b24, h24, dInset2) ||
                  bSideAndEdge(bFar, hFar, b13, h13, dInset1) || bSideAndEdge(bFar, hFar, b24, h24, dInset2);
    if (!bFound && b13 && (b24 || bFar || bProfile))
    {
        const CGPoint& h2 = b24 ? h24 : (bFar ? hFar : hProfile);
        // Each end moves towards the other: hits 4000 apart with insets of 50 and 30 leave a chord
        // of 3920.
        ptOut1 = ptMovedTowards(h13, dInset1, h2);
        ptOut2 = ptMovedTowards(h2, dInset2, h13);
        bFound = true;
    }
    return bFound && kvinfillgeom::bMiddleInOutline(*this, ptOut1, ptOut2);
}

// Only the middle of the diagonal from point 0 to point 2 is tested, so a box that sticks out of
// the outline still counts while its centre is inside. The four points must run round the box, or
// 0 and 2 are not opposite.
bool CRInfillSection::bBoxInOutline(const CGPointArray& aBox) const
{
    if (aBox.GetSize() != 4)
        return false;
    return iPntInPolygon(aBox[0].GetMid(aBox[2]), kvinfillgeom::aPolygon(*this), kvinfillgeom::dOnEdge) >= 0;
}

void CRInfillSection::vShrinkOutline(const CGPoint& p1, const CGPoint& p2, double dDir)
{
    // The corners are copied because the first shrink overwrites members, and the second must
    // still measure against the edges as they were.
    const CGPoint c3 = m_pntCorner3, c4 = m_pntCorner4;
    const CGPoint c1 = m_pntCorner1, c2 = m_pntCorner2;
    auto vShrink = [&](const CGPoint& p, CGPoint& ptProfile, CGPoint& ptFar) {
        // A point off the profile edge leaves that profile corner alone, yet the far corner is
        // still realigned with it along dDir. With the far edge at y = 3000 and dDir 90, a p1 of
        // (1000,0) gives corners (1000,0) and (1000,3000).
        if (bPntOnSegment(c1, c2, p, kvinfillgeom::dOnEdge))
            ptProfile = p;
        CGPoint ptHit = ptFar;
        if (bIntersectSegmentRay(c3, c4, ptProfile, dDir, ptHit))
            ptFar = ptHit;
    };
    vShrink(p1, m_pntCorner1, m_pntCorner3);
    vShrink(p2, m_pntCorner2, m_pntCorner4);
}

// Projects the box onto the profile's infinite line, so results may lie beyond the corners. A
// rectangle whose sides run along dAcross gives two points from its four corners, because
// coinciding ones are merged; a skewed box can give up to four.
void CRInfillSection::vProjectOpeningToProfile(double dAcross, const CGPointArray& aBox, CGPointArray& aOut) const
{
    const double dProfile = dGetAngle(m_pntCorner1, m_pntCorner2);
    CGPointArray aLocal;
    for (INT_PTR i = 0; i < aBox.GetSize(); ++i)
    {
        CGPoint x = aBox[i];
        if (iIntersectDirsPnt(aBox[i], dAcross, m_pntCorner1, dProfile, x) == 0)
            continue;
        bool bKnown = false;
        for (INT_PTR k = 0; k < aLocal.GetSize() && !bKnown; ++k)
            bKnown = aLocal[k].bNear2D(x);
        if (!bKnown)
            aLocal.Add(x);
    }
    // Duplicates are sought within this opening only. A point shared with a neighbouring opening
    // must stay in the list twice, or the pairing of points by opening would shift.
    aOut.vAppend(aLocal);
}

void CRInfillSection::vSnapToRafterOpenings(CGPointArray& aStart, CGPointArray& aEnd) const
{
    // Square to the profile edge; an edge of practically no length has no direction, so 0 is used.
    const double dUp = m_pntCorner1.dDist(m_pntCorner2) < 0.0001 ? 0.0 : dGetAngle(m_pntCorner1, m_pntCorner2) + 90.0;
    // Openings are stored as consecutive point pairs, and an unpaired last point is ignored.
    for (INT_PTR k = 0; k + 1 < m_arRafterOpenings.GetSize(); k += 2)
    {
        const CGPoint& p = m_arRafterOpenings[k];
        const CGPoint& q = m_arRafterOpenings[k + 1];
        for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
        {
            if (!bPntOnSegment(p, q, aStart[i], kvinfillgeom::dOnEdge))
                continue;
            CGPoint ptStart = aStart[i];
            vOrderByDistance(ptStart, m_pntProfileStart, m_pntProfileEnd, p, q);
            aStart[i] = ptStart;
            // A far edge the ray misses on its segment still gives the
            // crossing of its line, so the member keeps a far end.
            CGPoint ptEnd = aEnd[i];
            bIntersectSegmentRay(m_pntCorner3, m_pntCorner4, ptStart, dUp, ptEnd);
            aEnd[i] = ptEnd;
        }
    }
}

// The profile truss is asked first, so it wins where both bounding lines come within 1.0 of the
// point.
CRTruss* CRInfillSection::pGetBoundingTrussAt(const CGPoint& p) const
{
    if (m_pProfileTruss != nullptr && dDistPntSegment(p, m_pntProfileStart, m_pntProfileEnd) < 1.0)
        return m_pProfileTruss;
    if (m_pSecondTruss != nullptr && dDistPntSegment(p, m_pntFarStart, m_pntFarEnd) < 1.0)
        return m_pSecondTruss;
    return nullptr;
}

CRTruss* CRInfillSection::pGetTrussAt(const CGPoint& p) const
{
    // Bounding trusses take precedence over members, whose ends may touch them at the same point.
    if (CRTruss* pBounding = pGetBoundingTrussAt(p))
        return pBounding;
    for (INT_PTR i = 0; i < m_arMembers.GetSize(); ++i)
        if (CRTruss* pMember = kvinfillgeom::pTrussOf(m_arMembers, i);
            pMember != nullptr && dDistPntSegment(p, pMember->m_Pnt[0], pMember->m_Pnt[1]) < 1.0)
            return pMember;
    return nullptr;
}

// Returns the first truss that is parallel to the section's line, has both ends of that line
// within its half thickness, and passes close to p.
CRTruss* CRInfillSection::pFindTrussOnLine(const CObArray& aTrusses, const CGPoint& p) const
{
    const double dLine = dGetAngle(m_pntLineStart, m_pntLineEnd);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvinfillgeom::pTrussOf(aTrusses, i);
        if (pTruss == nullptr || !kvinfillgeom::bParallelAngles(pTruss->dGetAngle(), dLine))
            continue;
        CGLine extent;
        pTruss->GetExtentLine(extent);
        // Half the thickness plus a little play: a truss 60 thick accepts distances up to 30.1.
        const double t = pTruss->dGetThickness() / 2.0 + 0.1;
        if (extent.dDistToLine(m_pntLineStart) > t || extent.dDistToLine(m_pntLineEnd) > t)
            continue;
        CGPoint ptFoot;
        if (extent.bGetFootPnt(p, ptFoot) && ptFoot.dDist(p) <= t)
            return pTruss;
    }
    return nullptr;
}

// The members stand on the profile truss's storey: while storeys are kept
// apart a truss of another floor under the section's line in plan neither
// carries their ends nor stands beside them.
void CRInfillSection::vGetStoreyTrusses(CKapDoc* pDoc, CObArray& aTrusses) const
{
    if (pDoc == nullptr)
        return;
    // Without a profile truss there is no storey to go by, so all trusses of the document are
    // taken.
    if (m_pProfileTruss != nullptr)
        pDoc->vGetTrussesOnLayerOf(m_pProfileTruss, aTrusses);
    else
        aTrusses.Append(*pDoc->pGetTrussAr());
}

// A stairwell of the floor below, under the section in plan, is no opening
// of its ceiling or rafters while storeys are kept apart.
void CRInfillSection::vGetStoreyOpenings(CKapDoc* pDoc, CObArray& aOpenings) const
{
    if (pDoc == nullptr)
        return;
    if (m_pProfileTruss != nullptr)
        pDoc->vGetOpeningsOnLayerOf(m_pProfileTruss, aOpenings);
    else
        aOpenings.Append(*pDoc->pGetOpeningAr());
}

CRTruss* CRInfillSection::pFindTrussOnLine(CKapDoc* pDoc, const CGPoint& p) const
{
    CObArray aTrusses;
    vGetStoreyTrusses(pDoc, aTrusses);
    return pFindTrussOnLine(aTrusses, p);
}

bool CRInfillSection::bTrussAlongLine(CKapDoc* pDoc, const CGPoint& u, const CGPoint& v) const
{
    if (pDoc == nullptr)
        return false;
    const CGLine line(u, v);
    const double dLine = dGetAngle(u, v);
    // A main truss or ridge beam of the floor below under the same line
    // stands in for no ridge beam of this section while storeys are kept
    // apart.
    CObArray aTrusses;
    vGetStoreyTrusses(pDoc, aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvinfillgeom::pTrussOf(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        const CRTrussType& t = pTruss->m_Type;
        if (!((t.m_nFamily == 0 && t.m_nVariant == 0) || (t.m_nFamily == 5 && t.m_nVariant == 5)))
            continue;
        if (!kvinfillgeom::bParallelAngles(pTruss->dGetAngle(), dLine))
            continue;
        CGLine trussLine;
        pTruss->GetLine(trussLine);
        // Only u is measured against the truss, so swapping u and v can change the answer. A truss
        // whose nearest point is 500 from u is passed over however far it overlaps.
        if (dDistPntSegment(u, trussLine.m_ptStart, trussLine.m_ptEnd) > 300.0)
            continue;
        // The truss lies beside the line: measure the overlap along it.
        const CGPoint f0 = line.GetFootPnt(trussLine.m_ptStart), f1 = line.GetFootPnt(trussLine.m_ptEnd);
        CGPoint ptFrom, ptTo;
        // More than three quarters of u-v must be covered: for a line of 4000, a truss reaching
        // from 200 to 3500 covers 3300 and counts, since 3000 is the limit.
        if (bGetSegmentOverlap(u, v, f0, f1, ptFrom, ptTo) && ptFrom.dDist(ptTo) > 0.75 * line.dLength2D())
            return true;
    }
    return false;
}

// Member lines ---------------------------------------------------------------

void vSplitLines(const CArray<CGLine, const CGLine&>& aLines, CGPointArray& aStart, CGPointArray& aEnd)
{
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        aStart.Add(aLines[i].m_ptStart);
        aEnd.Add(aLines[i].m_ptEnd);
    }
}

// The height comes from the first line a-b, not from p-q: a hit at a quarter of the distance along
// a line rising from 0 to 1000 gets z 250. The height is written on a miss too, so test the result
// before using the point.
bool bIntersectSegmentsZ(const CGPoint& a, const CGPoint& b, const CGPoint& p, const CGPoint& q, CGPoint& ptOut)
{
    const bool bHit = bIntersectSegments(a, b, p, q, ptOut);
    ptOut.z = dInterpolateY(0.0, a.z, a.dDist(b), b.z, a.dDist(ptOut));
    return bHit;
}

// Removes the stretch between two points and keeps what is long enough on either side. On a line
// from 0 to 4000 a gap from 1000 to 1500 leaves 0-1000 at index i and appends 4000-1500; a gap
// from 100 to 1500 leaves only 4000-1500. Kept pieces start at the outer end and end at the gap,
// so the second one is turned round.
void vCutLineAtGap(CGPointArray& aStart, CGPointArray& aEnd, INT_PTR i, CGPoint ptGap1, CGPoint ptGap2)
{
    const CGPoint s = aStart[i], e = aEnd[i];
    if (s.dDist(ptGap2) < s.dDist(ptGap1))
        vSwapPnts(ptGap1, ptGap2);
    const bool b1 = s.dDist(ptGap1) >= kvinfillgeom::dShortestPiece;
    const bool b2 = ptGap2.dDist(e) >= kvinfillgeom::dShortestPiece;
    if (b1 && b2)
    {
        aEnd[i] = ptGap1;
        aStart.Add(e);
        aEnd.Add(ptGap2);
    }
    else if (b1)
        aEnd[i] = ptGap1;
    else if (b2)
    {
        aStart[i] = e;
        aEnd[i] = ptGap2;
    }
    else
        kvinfillgeom::vRemoveLine(aStart, aEnd, i);
}

// The segments a-b and c-d bound a band. A line crossing both loses the part between them, and one
// crossing neither is left whole.
void vCutLinesBetween(CGPointArray& aStart, CGPointArray& aEnd, const CGPoint& a, const CGPoint& b,
                      const CGPoint& c, const CGPoint& d)
{
    for (INT_PTR i = aStart.GetSize() - 1; i >= 0; --i)
    {
        const CGPoint s = aStart[i], e = aEnd[i];
        CGPoint x = s, y = s;
        const bool bX = bIntersectSegmentsZ(s, e, a, b, x);
        const bool bY = bIntersectSegmentsZ(s, e, c, d, y);
        if (bX && bY)
            vCutLineAtGap(aStart, aEnd, i, x, y);
        else if (bX || bY)
        {
            // The end inside the band moves to the boundary the line crosses.
            const CGPoint& ptHit = bX ? x : y;
            if (dDistPntSegment(s, x, y) < 1.0)
                aStart[i] = ptHit;
            else if (dDistPntSegment(e, x, y) < 1.0)
                aEnd[i] = ptHit;
        }
    }
}

void vCutLinesAtOpenings(const CGPointArray& aProfileSide, const CGPointArray& aFarSide, CGPointArray& aStart,
                         CGPointArray& aEnd)
{
    // Points 2k and 2k+1 of both arrays bound opening k. With four points per side two openings
    // are cut; with three, the last point is ignored. Pieces left by one opening are cut again by
    // the next.
    const INT_PTR n = std::min(aProfileSide.GetSize(), aFarSide.GetSize());
    for (INT_PTR k = 0; 2 * k + 1 < n; ++k)
        vCutLinesBetween(aStart, aEnd, aProfileSide[2 * k], aFarSide[2 * k], aProfileSide[2 * k + 1],
                         aFarSide[2 * k + 1]);
    // Runs after all openings, since an end moved to a single boundary is not checked for length
    // there. It also drops pieces between 200 and 300 that the gap cut let through.
    for (INT_PTR i = aStart.GetSize() - 1; i >= 0; --i)
        if (aStart[i].dDist(aEnd[i]) < kvinfillgeom::dShortestOpeningPiece)
            kvinfillgeom::vRemoveLine(aStart, aEnd, i);
}

// Splits each line where it crosses a truss. A crossing 150 from the start of a 4000 line drops
// the short stub and keeps the rest, now running from the far end to the truss.
void vCutLinesAtTrusses(const CObArray& aTrusses, CGPointArray& aStart, CGPointArray& aEnd)
{
    for (INT_PTR t = 0; t < aTrusses.GetSize(); ++t)
    {
        CRTruss* pTruss = kvinfillgeom::pTrussOf(aTrusses, t);
        if (pTruss == nullptr)
            continue;
        // Pieces appended for this truss end on it and need no second look.
        for (INT_PTR i = aStart.GetSize() - 1; i >= 0; --i)
        {
            CGPoint x = aStart[i];
            if (!bIntersectSegmentsZ(aStart[i], aEnd[i], pTruss->m_Pnt[0], pTruss->m_Pnt[1], x))
                continue;
            // A truss is a gap of no width.
            vCutLineAtGap(aStart, aEnd, i, x, x);
        }
    }
}

void vGetPiecesToHips(const CObArray& aTrusses, const CGPointArray& aStart, const CGPointArray& aEnd,
                      CGPointArray& aOut1, CGPointArray& aOut2)
{
    // The input lines stay as they are, and a line crossing several hips adds one piece for each
    // of them.
    for (INT_PTR t = 0; t < aTrusses.GetSize(); ++t)
    {
        CRTruss* pHip = kvinfillgeom::pTrussOf(aTrusses, t);
        if (pHip == nullptr || !pHip->m_Type.bIsDiagonalHipOrHipboard())
            continue;
        for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
        {
            CGPoint x = aStart[i];
            if (!bIntersectSegments(aStart[i], aEnd[i], pHip->m_Pnt[0], pHip->m_Pnt[1], x))
                continue;
            // The piece runs from the end away from the hip's foot to the hip.
            CGPoint f = pHip->m_Pnt[0];
            bGetFootPntOnSegment(aStart[i], aEnd[i], pHip->m_Pnt[0], f);
            aOut1.Add(f.dDist(aEnd[i]) > f.dDist(aStart[i]) ? aStart[i] : aEnd[i]);
            aOut2.Add(x);
        }
    }
}

// On return, truss k and the piece aOut1[k]-aOut2[k] belong together. Each truss takes at most one
// line, the last in the arrays that crosses it, and a taken line is gone for the remaining
// trusses.
void vTakeLinesCrossingTrusses(CGPointArray& aStart, CGPointArray& aEnd, CRTrussAr& aTrusses, CGPointArray& aOut1,
                               CGPointArray& aOut2)
{
    for (INT_PTR t = aTrusses.GetSize() - 1; t >= 0; --t)
    {
        CRTruss* pTruss = kvinfillgeom::pTrussOf(aTrusses, t);
        bool bTaken = false;
        for (INT_PTR i = aStart.GetSize() - 1; i >= 0 && pTruss != nullptr && !bTaken; --i)
        {
            CGPoint x = aStart[i];
            if (!bIntersectSegments(aStart[i], aEnd[i], pTruss->m_Pnt[0], pTruss->m_Pnt[1], x))
                continue;
            aOut1.Add(aStart[i]);
            aOut2.Add(x);
            kvinfillgeom::vRemoveLine(aStart, aEnd, i);
            bTaken = true;
        }
        // Piece and truss must keep the same index.
        if (!bTaken)
            aTrusses.RemoveAt(t);
    }
    // Trusses were visited from last to first. With A, B and C where B crosses nothing, the pieces
    // arrive as C, A and are turned to match the remaining A, C. Both output arrays must be empty
    // on entry, as earlier contents would be reversed too.
    aOut1.vReverse();
    aOut2.vReverse();
}

// Only the start point is measured; a line whose far end comes close to a segment stays.
void vDropLinesNearSegments(const CGPointArray& aSegments, CGPointArray& aStart, CGPointArray& aEnd, double dDist)
{
    for (INT_PTR k = 0; k + 1 < aSegments.GetSize(); k += 2)
        for (INT_PTR i = aStart.GetSize() - 1; i >= 0; --i)
            if (dDistPntSegment(aStart[i], aSegments[k], aSegments[k + 1]) < dDist)
                kvinfillgeom::vRemoveLine(aStart, aEnd, i);
}

void vDropPointsOnSegments(const CGPointArray& aSegments, CGPointArray& aPoints)
{
    for (INT_PTR k = 0; k + 1 < aSegments.GetSize(); k += 2)
        for (INT_PTR i = aPoints.GetSize() - 1; i >= 0; --i)
            if (dDistPntSegment(aPoints[i], aSegments[k], aSegments[k + 1]) < 1.0)
                aPoints.RemoveAt(i);
}

// Reads segments as point pairs with x as the station and z as the height, x rising within each
// pair. The angle is in degrees from 0 up to but excluding 360, so a fall of 1000 over 1000 gives
// 315. On false dAngle is untouched.
bool bGetSlopeAt(const CGPointArray& aSegments, double dStation, double& dAngle)
{
    auto bCovers = [&](INT_PTR k) {
        return aSegments[k].x <= dStation && dStation <= aSegments[k + 1].x;
    };
    INT_PTR nFound = -1;
    // A segment with a height difference of at least 1.0 is preferred; a flat one covering the
    // same station is taken only if no such segment does. Both ends are inclusive, so where two
    // sloping segments meet the earlier pair wins.
    for (INT_PTR k = 0; k + 1 < aSegments.GetSize() && nFound < 0; k += 2)
        if (bCovers(k) && std::fabs(aSegments[k + 1].z - aSegments[k].z) >= 1.0)
            nFound = k;
    for (INT_PTR k = 0; k + 1 < aSegments.GetSize() && nFound < 0; k += 2)
        if (bCovers(k))
            nFound = k;
    if (nFound < 0)
        return false;
    const double dx = aSegments[nFound + 1].x - aSegments[nFound].x;
    const double dz = aSegments[nFound + 1].z - aSegments[nFound].z;
    if (std::fabs(dx) < 0.0001 && std::fabs(dz) < 0.0001)
    {
        dAngle = 0.0;
        return true;
    }
    dAngle = std::atan2(dz, dx) * 180.0 / M_PI;
    if (dAngle < 0.0)
        dAngle += 360.0;
    // Adding 360 to a tiny negative angle can round to exactly 360, which this brings back to 0.
    if (dAngle >= 360.0)
        dAngle -= 360.0;
    return true;
}

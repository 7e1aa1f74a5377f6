// What the rest of the program asks of a designed member: its outline in
// design or model coordinates, extents, edges, crossings and plan
// rectangles. Everything works on the site-cut outline in the x-z plane of
// the truss unless said otherwise, and changes nothing.
#include "trussdata/RChord.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "loads/RSteelBeamPlate.h"
#include "core/GeomFunc.h"
#include "designlink/RZolJoint.h"
#include "designlink/TrussPredicates.h"
#include "platform/brelutils/XGeom2d.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/EdgeAngles.h"
#include "bracing/RBrace.h"
#include "trussdata/RSupportCandidates.h"
#include "view3d/RMemberProfile.h"
#include "view3d/RMemberSolid.h"
#include "views/DegMath.h"
#include <algorithm>
#include <vector>

#include <cfloat>
#include <cmath>

namespace kvchordq
{
// A design vertex as a plan point: x stays, z becomes y.
CGPoint ptXZ(const CGPoint& p) { return CGPoint(p.x, p.z, 0.0); }

// The y offset of a member plays no part, so members beside the truss plane measure the same as
// those in it.
double dLenXZ(const CGPoint& a, const CGPoint& b) { return std::hypot(b.x - a.x, b.z - a.z); }

bool bParallelAngles(double a, double b, double dTol)
{
    // Edges running opposite ways count as parallel (difference 180), and so do 359.999 and 0.001
    // (difference near 360). Larger differences such as 540 are not recognised, so both angles
    // should come from the same 360 degree range.
    const double d = std::fabs(a - b);
    return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

// Treats the outline as closed: the last edge runs back to point 0. The first of equally long
// edges wins, and an empty outline gives -1, which callers must exclude before indexing.
INT_PTR nLongestEdge(const CGPointArray& aPnts)
{
    const INT_PTR n = aPnts.GetSize();
    INT_PTR iBest = -1;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const double d = dLenXZ(aPnts[i], aPnts[(i + 1) % n]);
        if (iBest < 0 || d > dBest)
        {
            iBest = i;
            dBest = d;
        }
    }
    return iBest;
}

// The member's upper (bUpper) or lower edge parallel to its first-to-last
// direction, ordered by x.
bool bGetParallelEdge(const CGPointArray& aPnts, bool bUpper, CGPoint* pStart, CGPoint* pEnd)
{
    if (pStart == nullptr || pEnd == nullptr)
        return false;
    const INT_PTR n = aPnts.GetSize();
    if (n < 2)
    {
        *pStart = *pEnd = n == 1 ? aPnts[0] : CGPoint();
        return false;
    }
    // The line from first to last point is the starting candidate. It is also the closing edge of
    // the outline, which the loop does not visit, so it remains the answer when no better parallel
    // edge turns up.
    CGPoint s = aPnts[0], e = aPnts[n - 1];
    const double a = dGetAngleXZ(s, e);
    for (INT_PTR i = 0; i + 1 < n; ++i)
    {
        const CGPoint& p = aPnts[i];
        const CGPoint& q = aPnts[i + 1];
        if (!bParallelAngles(dGetAngleXZ(p, q), a, 0.005))
            continue;
        // An edge may run against the candidate. Its far end is then compared, so that heights are
        // taken at matching ends; this matters for sloping members, whose two ends differ in
        // height.
        const bool bAgainst = (q.x - p.x) * (e.x - s.x) < 0.0;
        const CGPoint& c = bAgainst ? q : p;
        // With the outline (0,0), (0,200), (3000,200), (3000,0) in x and z, the candidate lies at
        // z 0. The upper search replaces it by the edge at 200, the lower search keeps it.
        if (bUpper ? c.z > s.z : s.z > c.z)
        {
            s = p;
            e = q;
        }
    }
    // Callers can rely on the start having the smaller x, whichever way the outline runs.
    if (s.x > e.x)
        std::swap(s, e);
    *pStart = s;
    *pEnd = e;
    return true;
}

void vPieceXRange(const CRChordPolygon& poly, double& xMin, double& xMax)
{
    // An empty piece leaves these inverted limits, which have no effect when they are merged by
    // min and max into a wider range.
    xMin = DBL_MAX;
    xMax = -DBL_MAX;
    for (INT_PTR i = 0; i < poly.GetSize(); ++i)
    {
        xMin = std::min(xMin, poly.m_aPnts[i].x);
        xMax = std::max(xMax, poly.m_aPnts[i].x);
    }
}
}

bool CRChord::bIsOffsetMember(double dTol) const
{
    if (m_nMemberKind == 15 || m_nMemberKind == 20 || m_nMemberKind == 22 || m_nTypeCode == 7 ||
        m_SiteCutOutline.GetSize() == 0)
        return false;
    const double y = m_SiteCutOutline.m_aPnts[0].y;
    if (y < 0.0 && y > -dTol)
        return false;
    return std::fabs(y) > 1.0;
}

bool CRChord::bIsFrontOffsetMember() const
{
    // Together with the limit in bIsOffsetMember this means y above 1.0.
    return bIsOffsetMember(0.0) && m_SiteCutOutline.m_aPnts[0].y > 0.0;
}

int nGetTypeCode(const CRTruss* pTruss)
{
    // Family 4 with variant 2 gives 402, and a null truss gives 0. The section records carry this
    // number.
    return pTruss == nullptr ? 0 : pTruss->m_Type.m_nFamily * 100 + pTruss->m_Type.m_nVariant;
}

void CRChord::vGetOutline(CGPointArray& aPnts) const { aPnts.Append(m_SiteCutOutline.m_aPnts); }

// Turns the outline about the vertical axis by the truss angle and then moves it to the design
// origin. At 90 degrees the point x 1000, y -50 lands 50 in x and 1000 in y from that origin.
// Points are appended to pPnts.
void vTrussToWorldPnts(const CRChord* pChord, CRTruss* pTruss, CGPointArray* pPnts)
{
    if (pChord == nullptr || pTruss == nullptr || pPnts == nullptr)
        return;
    CGPoint o;
    pTruss->GetDesignOrigin(o, short(nGetPlacementRef(*pTruss)), 0);
    const double a = pTruss->dGetAngle() * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const CGPointArray& aPnts = pChord->m_SiteCutOutline.m_aPnts;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        const CGPoint& p = aPnts[i];
        pPnts->Add(CGPoint(o.x + p.x * c - p.y * s, o.y + p.x * s + p.y * c, o.z + p.z));
    }
}

void CRChord::vGetZExtent(double adExtent[2]) const
{
    // Without outline points the limits stay inverted, low above high, which is how a caller can
    // recognise an empty member.
    adExtent[0] = DBL_MAX;
    adExtent[1] = -DBL_MAX;
    for (INT_PTR i = 0; i < m_SiteCutOutline.GetSize(); ++i)
    {
        adExtent[0] = std::min(adExtent[0], m_SiteCutOutline.m_aPnts[i].z);
        adExtent[1] = std::max(adExtent[1], m_SiteCutOutline.m_aPnts[i].z);
    }
}

// Feeds the caller's running extremes, so several members can be passed through the same pair.
// Members of kinds other than 3 and 4 leave them as they are.
void CRChord::vAddKindZExtent(CGMinValue<double, int>& minZ, CGMaxValue<double, int>& maxZ) const
{
    if (m_nMemberKind != 3 && m_nMemberKind != 4)
        return;
    for (INT_PTR i = 0; i < m_SiteCutOutline.GetSize(); ++i)
    {
        minZ.vConsider(m_SiteCutOutline.m_aPnts[i].z, 0);
        maxZ.vConsider(m_SiteCutOutline.m_aPnts[i].z, 0);
    }
}

// The range spans the pieces from GetPieces, including gaps between them. The result says whether
// there are pieces; without them adExtent is not written.
bool CRChord::bGetXExtent(double adExtent[2])
{
    CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
    GetPieces(aPieces);
    if (aPieces.GetSize() == 0)
        return false;
    adExtent[0] = DBL_MAX;
    adExtent[1] = -DBL_MAX;
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
    {
        double lo, hi;
        kvchordq::vPieceXRange(*aPieces[i], lo, hi);
        adExtent[0] = std::min(adExtent[0], lo);
        adExtent[1] = std::max(adExtent[1], hi);
    }
    return true;
}

// Checks the closed outline for edges that span dX and keeps the highest z. A bar from z 0 to 200
// is met at both heights and gives 200. dZ is written only when an edge is found.
bool CRChord::bGetTopAt(double dX, double& dZ) const
{
    const CGPointArray& aPnts = m_SiteCutOutline.m_aPnts;
    const INT_PTR n = aPnts.GetSize();
    bool bFound = false;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& p = aPnts[i];
        const CGPoint& q = aPnts[(i + 1) % n];
        if (dX < std::min(p.x, q.x) || dX > std::max(p.x, q.x))
            continue;
        const double z = dInterpolateY(p.x, p.z, q.x, q.z, dX);
        if (!bFound || z > dZ)
            dZ = z;
        bFound = true;
    }
    return bFound;
}

void CRChord::vGetPieceXLines(CGCArray<CGPointArray>& aLines)
{
    CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
    GetPieces(aPieces);
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
    {
        double lo, hi;
        kvchordq::vPieceXRange(*aPieces[i], lo, hi);
        // The lines are allocated here and handed to aLines. They carry just the x range, with y
        // and z at 0.
        auto* pLine = new CGPointArray;
        pLine->Add(CGPoint(lo, 0.0, 0.0));
        pLine->Add(CGPoint(hi, 0.0, 0.0));
        aLines.Add(pLine);
    }
}

double CRChord::dGetLongestEdgeAngle(const CRChordPolygon& poly)
{
    // This guard keeps the index -1 of an empty outline away from the array access below.
    if (poly.GetSize() < 2)
        return 0.0;
    const INT_PTR i = kvchordq::nLongestEdge(poly.m_aPnts);
    return dGetAngleXZ(poly.m_aPnts[i], poly.m_aPnts[(i + 1) % poly.GetSize()]);
}

bool CRChord::bGetLongestEdgeAngle(double& dAngle) const
{
    if (m_SiteCutOutline.GetSize() == 0)
        return false;
    dAngle = dGetLongestEdgeAngle(m_SiteCutOutline);
    return true;
}

// Measures from the first-to-last line to the start of the first edge parallel to it. For (0,0),
// (0,200), (3000,200), (3000,0) the second edge qualifies and the result is 200. The value 97.0 is
// returned when there are too few points or no parallel edge.
double CRChord::dGetEdgeDistance() const
{
    const CGPointArray& aPnts = m_SiteCutOutline.m_aPnts;
    const INT_PTR n = aPnts.GetSize();
    if (n < 2)
        return 97.0;
    const CGPoint& f = aPnts[0];
    const CGPoint& l = aPnts[n - 1];
    const double a = dGetAngleXZ(f, l);
    for (INT_PTR i = 0; i + 1 < n; ++i)
    {
        if (!kvchordq::bParallelAngles(dGetAngleXZ(aPnts[i], aPnts[i + 1]), a, 0.01))
            continue;
        double x = 0.0, z = 0.0;
        iGetFootPnt(f.x, f.z, l.x, l.z, aPnts[i].x, aPnts[i].z, x, z);
        return std::hypot(aPnts[i].x - x, aPnts[i].z - z);
    }
    return 97.0;
}

bool CRChord::bGetEndPnts(CGPoint* pStart, CGPoint* pEnd) const
{
    // A false result still writes both points, as the single outline point or the zero point.
    // vGetSection depends on this because it does not test the result.
    return kvchordq::bGetParallelEdge(m_SiteCutOutline.m_aPnts, true, pStart, pEnd);
}

bool CRChord::bGetLowerEdge(CGPoint* pStart, CGPoint* pEnd) const
{
    return kvchordq::bGetParallelEdge(m_SiteCutOutline.m_aPnts, false, pStart, pEnd);
}

// Finds the line midway between the longest edge and the parallel edge furthest from it, then
// drops p and q onto it. The search works on x and z as plan coordinates. The width is the
// distance between the two edges, and the start belongs to p.
bool CRChord::bGetCentreLine(const CGPoint& p, const CGPoint& q, CGPoint& ptStart, CGPoint& ptEnd,
                             double& dWidth) const
{
    using namespace kvchordq;
    const CGPointArray& aPnts = m_SiteCutOutline.m_aPnts;
    const INT_PTR n = aPnts.GetSize();
    if (n < 2)
        return false;
    const INT_PTR iLong = nLongestEdge(aPnts);
    CGPoint e0 = ptXZ(aPnts[iLong]), e1 = ptXZ(aPnts[(iLong + 1) % n]);
    const CGPoint p2 = ptXZ(p), q2 = ptXZ(q);
    const CGPoint m = p2.GetMid(q2);
    const double dPerp = CGLine(p2, q2).dGetAngle() + 90.0;
    // A probe of 100 units to either side of the midpoint of p and q must cross the longest edge,
    // otherwise the member does not belong to this line.
    const CGPoint c0 = ptPolarPnt(m, 100.0, dPerp), c1 = ptPolarPnt(m, 100.0, dPerp + 180.0);
    double x = 0.0, y = 0.0;
    if (iIntersectSegments(c0.x, c0.y, c1.x, c1.y, e0.x, e0.y, e1.x, e1.y, x, y) == 0)
        return false;
    // The edge is turned to start at the end nearer p, so that its direction c and the centre line
    // run the way of p to q.
    if (e1.dDist(p2) < e0.dDist(p2))
        std::swap(e0, e1);
    const double c = CGLine(e0, e1).dGetAngle();
    INT_PTR iFar = -1;
    double dFar = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        if (i == iLong)
            continue;
        const CGPoint a = ptXZ(aPnts[i]), b = ptXZ(aPnts[(i + 1) % n]);
        // An edge without length has no usable direction and is passed over before its angle is
        // compared.
        if (a.dDist(b) == 0.0 || !bParallelAngles(CGLine(a, b).dGetAngle(), c, 0.005))
            continue;
        double fx = 0.0, fy = 0.0;
        // Gives the foot of a on the longest edge's line, so that d below is the distance square
        // to that edge.
        if (iIntersectDirs(a.x, a.y, c + 90.0, e0.x, e0.y, c, fx, fy) == 0)
            continue;
        const double d = std::hypot(a.x - fx, a.y - fy);
        if (iFar < 0 || d > dFar)
        {
            iFar = i;
            dFar = d;
        }
    }
    if (iFar < 0)
        return false;
    dWidth = dFar;
    // The centre line lies half the width towards the far edge. With the far edge 200 away on the
    // left, both ends move 100 along c + 90.
    const double dSide = bIsLeftOfLine(e0, c, ptXZ(aPnts[iFar])) ? c + 90.0 : c - 90.0;
    const CGPoint m0 = ptPolarPnt(e0, dFar / 2.0, dSide), m1 = ptPolarPnt(e1, dFar / 2.0, dSide);
    CGPoint f0, f1;
    bGetFootPntOnSegment(m0, m1, p2, f0);
    bGetFootPntOnSegment(m0, m1, q2, f1);
    // Back from plan to design axes: the plan y becomes z again, and y is taken from the caller's
    // points.
    ptStart = CGPoint(f0.x, p.y, f0.y);
    ptEnd = CGPoint(f1.x, q.y, f1.y);
    return true;
}

// Appends the crossings as x, z in plan form. The result speaks for the whole array, including
// points it held before the call, so a test for one chord needs an empty array.
bool CRChord::bGetRayCrossings(const CGLine& line, CGPointArray& aPnts) const
{
    using kvchordq::ptXZ;
    const CGPointArray& a = m_SiteCutOutline.m_aPnts;
    const INT_PTR n = a.GetSize();
    const double dAngle = line.dGetAngle();
    for (INT_PTR i = 0; i < n; ++i)
    {
        CGPoint pt;
        // The ray is given by start and angle, so the length of the line does not limit the
        // search.
        if (CGLine(ptXZ(a[i]), ptXZ(a[(i + 1) % n])).bIntersectRay(line.m_ptStart, dAngle, pt))
            aPnts.Add(pt);
    }
    return aPnts.GetSize() > 0;
}

// Crosses the line with those outline edges that stand square to it. The result is true even when
// nothing was found, so callers must look at the number of points.
bool CRChord::vGetPerpendicularCrossings(const CGLine& line, CGPointArray& aPnts) const
{
    using kvchordq::ptXZ;
    // The end turned by 90 degrees about the start gives a direction to compare edges with; it is
    // not crossed itself.
    const CGLine perp(line.m_ptStart, ptRotatedAbout(line.m_ptStart, line.m_ptEnd, 90.0));
    const CGPointArray& a = m_SiteCutOutline.m_aPnts;
    const INT_PTR n = a.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGLine edge(ptXZ(a[i]), ptXZ(a[(i + 1) % n]));
        if (!edge.bIsParallel(perp))
            continue;
        double x = 0.0, y = 0.0;
        if (iIntersectLines(edge.m_ptStart.x, edge.m_ptStart.y, edge.m_ptEnd.x, edge.m_ptEnd.y, line.m_ptStart.x,
                            line.m_ptStart.y, line.m_ptEnd.x, line.m_ptEnd.y, x, y) != 0)
            aPnts.Add(CGPoint(x, y, 0.0));
    }
    return true;
}

// Collects the outline points between the upper edge and a line parallel to it at dOffset. The
// upper edge gives its two ends and the non-parallel edges give their crossing with the parallel
// line. Unlike most getters here, it empties aPnts first.
void CRChord::vGetSection(double dOffset, CGPointArray& aPnts, bool bRotate) const
{
    aPnts.RemoveAll();
    CGPoint s, e;
    bGetEndPnts(&s, &e);
    const CXLine2d u(CXPoint2d(s.x, s.z), CXPoint2d(e.x, e.z));
    CXLine2d par;
    u.MakeParLine(-dOffset, par);
    auto bSame = [](const CXPoint2d& a, const CXPoint2d& b) {
        return std::fabs(a.x - b.x) < 0.01 && std::fabs(a.y - b.y) < 0.01;
    };
    CArray<CXPoint2d, const CXPoint2d&> aFound;
    const CGPointArray& a = m_SiteCutOutline.m_aPnts;
    const INT_PTR n = a.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CXLine2d edge(CXPoint2d(a[i].x, a[i].z), CXPoint2d(a[(i + 1) % n].x, a[(i + 1) % n].z));
        // The upper edge is recognised in either direction, since bGetEndPnts orders its ends by x
        // and the outline may run the other way.
        if ((bSame(edge.m_pt1, u.m_pt1) && bSame(edge.m_pt2, u.m_pt2)) ||
            (bSame(edge.m_pt1, u.m_pt2) && bSame(edge.m_pt2, u.m_pt1)))
        {
            aFound.Add(edge.m_pt1);
            aFound.Add(edge.m_pt2);
            continue;
        }
        if (edge.AreTheLinesParallel(u))
            continue;
        CXPoint2d pt;
        const int nKind = edge.LineInt(par, pt);
        if (nKind >= 0 && nKind <= 3)
            aFound.Add(pt);
    }
    INT_PTR iFirst = 0;
    // With bRotate the list starts at the left end of the upper edge and keeps its cyclic order.
    // If that point was not collected, aPnts stays empty.
    if (bRotate)
    {
        iFirst = -1;
        for (INT_PTR i = 0; i < aFound.GetSize() && iFirst < 0; ++i)
            if (bSame(aFound[i], u.m_pt1))
                iFirst = i;
        if (iFirst < 0)
            return;
    }
    for (INT_PTR k = 0; k < aFound.GetSize(); ++k)
    {
        const CXPoint2d& pt = aFound[(iFirst + k) % aFound.GetSize()];
        aPnts.Add(CGPoint(pt.x, 0.0, pt.y));
    }
}

void CRChord::vGetPartBetween(double a, double b, CGPointArray& aPnts) const
{
    CRChordPolygon part;
    // The cuts are made on a copy, so the member's own outline stays as it is. The points left
    // over are appended and may be too few for an area, which vGetChordParts checks.
    part.vCopy(m_SiteCutOutline);
    part.vCutAtStation(a, false);
    part.vCutAtStation(b, true);
    aPnts.Append(part.m_aPnts);
}

// Makes one plan rectangle for each piece: its x range along the line and the member thickness
// across it. With x from 0 to 3000, y0 = 0 and thickness 50, the corners before turning are (0,0),
// (0,-50), (3000,-50) and (3000,0).
void CRChord::vGetPlanRectangles(const CGLine& line, CGCArray<CGPointArray>& aRects)
{
    CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
    GetPieces(aPieces);
    const double dAngle = line.dGetAngle();
    const double t = m_dThickness;
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
    {
        double lo, hi;
        kvchordq::vPieceXRange(*aPieces[i], lo, hi);
        const double y0 = aPieces[i]->GetSize() > 0 ? aPieces[i]->m_aPnts[0].y : 0.0;
        auto* pRect = new CGPointArray;
        // Turned about the zero point first and moved to the line start afterwards; the other
        // order would swing the start point as well.
        for (const CGPoint& p : {CGPoint(lo, y0, 0.0), CGPoint(lo, y0 - t, 0.0), CGPoint(hi, y0 - t, 0.0),
                                 CGPoint(hi, y0, 0.0)})
            pRect->Add(ptRotatedAbout(CGPoint(), p, dAngle) + CGPoint(line.m_ptStart.x, line.m_ptStart.y, 0.0));
        aRects.Add(pRect);
    }
}

void CRChord::vGetLocalRectangles(CGCArray<CGPointArray>& aRects, double dMemberWidth, bool bOutlineSwitch)
{
    CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
    GetPieces(aPieces);
    const double t = m_dThickness;
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
    {
        double lo, hi;
        kvchordq::vPieceXRange(*aPieces[i], lo, hi);
        const double y0 = aPieces[i]->m_aPnts[0].y;
        // Chooses the upper side of the strip. For width 100, thickness 40 and y0 = -60 it is -100
        // with the switch and 40 without. For y0 = 0 it is 0 with the switch and -100 without. The
        // strip then reaches one thickness lower.
        const double f = bOutlineSwitch ? (y0 < 0.0 ? -dMemberWidth : y0) : (y0 < 0.0 ? t : -dMemberWidth);
        auto* pRect = new CGPointArray;
        pRect->Add(CGPoint(lo, f, 0.0));
        pRect->Add(CGPoint(hi, f, 0.0));
        pRect->Add(CGPoint(hi, f - t, 0.0));
        pRect->Add(CGPoint(lo, f - t, 0.0));
        aRects.Add(pRect);
    }
}

// Questions about the designed chords and the roof stretches along a truss,
// asked by the opening dialogs and the truss macros.

namespace kvchorddesign
{
// The points ordered by their plan distance from the reference.
void vSortByDistance(CGPointArray& aPnts, const CGPoint& ptRef)
{
    std::vector<CGPoint> a;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        a.push_back(aPnts[i]);
    // The stable sort keeps equally distant points in the order in which they were found.
    std::stable_sort(a.begin(), a.end(),
                     [&](const CGPoint& p, const CGPoint& q) { return ptRef.dDist(p) < ptRef.dDist(q); });
    aPnts.RemoveAll();
    for (const CGPoint& p : a)
        aPnts.Add(p);
}

// The last match in list order wins, and null means that no chord has this kind.
CRChord* pLastChordOfKind(const CObArray& aChords, int nKind)
{
    CRChord* pFound = nullptr;
    for (INT_PTR i = 0; i < aChords.GetSize(); ++i)
        if (auto* pChord = dynamic_cast<CRChord*>(aChords[i]); pChord != nullptr && pChord->m_nMemberKind == nKind)
            pFound = pChord;
    return pFound;
}

} // namespace kvchorddesign

// Gathers the crossings of the chords of one kind in aPnts without emptying it, so that callers
// can collect several kinds. The result is true as soon as the array holds a point, even one from
// an earlier call.
bool CRTruss::bGetChordCrossings(CKapDoc* pDoc, int nKind, const CGLine& line, CGPointArray& aPnts)
{
    bHasGeometry(pDoc);
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        if (auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]); pChord != nullptr && pChord->m_nMemberKind == nKind)
            pChord->bGetRayCrossings(line, aPnts);
    return aPnts.GetSize() > 0;
}

// Looks for a chord whose outline the segment from p to q crosses at least twice. The first such
// chord in list order is taken, not the nearest one. The outputs are written on success only.
bool CRTruss::bIntersectChords(const CGPoint& p, const CGPoint& q, CGPoint& ptHit1, CGPoint& ptHit2, double& dChord)
{
    using kvchordq::ptXZ;
    bHasGeometry(pGetActiveDoc());
    const double dLevel = m_dEndHeight[0];
    // Layout points become station and height: x is the distance from m_Pnt[0], y the height above
    // the first end. A point at level 2500 with an end height of 500 gets y = 2000.
    const CGPoint a(m_Pnt[0].dDist(p), p.z - dLevel, 0.0);
    const CGPoint b(m_Pnt[0].dDist(q), q.z - dLevel, 0.0);
    const CGLine segment(a, b);
    const double dAngle = dGetAngle();
    // The way back for the hits: the station is laid off from m_Pnt[0] at the truss angle and the
    // end height is added again.
    const auto ptLayout = [&](const CGPoint& h) {
        CGPoint r = ptPolarPnt(m_Pnt[0], h.x, dAngle);
        r.z = h.y + dLevel;
        return r;
    };
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]);
        if (pChord == nullptr)
            continue;
        const CGPointArray& aOutline = pChord->m_SiteCutOutline.m_aPnts;
        const INT_PTR n = aOutline.GetSize();
        CGPointArray aHits;
        for (INT_PTR k = 0; k < n && n > 1; ++k)
        {
            CGPoint ptCross;
            if (CGLine(ptXZ(aOutline[k]), ptXZ(aOutline[(k + 1) % n])).bIntersect(segment, ptCross))
                aHits.Add(ptCross);
        }
        // A single hit means that the segment ends inside the chord or touches it, so it has no
        // entry and exit.
        if (aHits.GetSize() < 2)
            continue;
        // Sorted from the side of p, so ptHit1 is the crossing nearer p.
        kvchorddesign::vSortByDistance(aHits, a);
        ptHit1 = ptLayout(aHits[0]);
        ptHit2 = ptLayout(aHits[1]);
        // The position in m_aChords, handed out as a double.
        dChord = double(i);
        return true;
    }
    return false;
}

// Finds the clear span between two rafters at a height, by a horizontal line crossed with chords
// of kinds 1 and 2 together.
bool CRTruss::bGetRafterSpanAt(CKapDoc* pDoc, double dHeight, CGLine& result)
{
    CGLine extent;
    GetExtentLine(extent);
    const CGPoint ptStart(0.0, dHeight, 0.0);
    const CGLine line(ptStart, CGPoint(extent.dLength2D(), dHeight, 0.0));
    CGPointArray aPnts;
    bGetChordCrossings(pDoc, 1, line, aPnts);
    bGetChordCrossings(pDoc, 2, line, aPnts);
    kvchorddesign::vSortByDistance(aPnts, ptStart);
    // Four crossings are entry and exit of two rafters, so the middle two bound the space between
    // them. Crossings at 500, 650, 5350 and 5500 give 650 to 5350. Other numbers give no clear
    // answer, and result stays unchanged.
    if (aPnts.GetSize() != 4)
        return false;
    result.vSet(aPnts[1], aPnts[2]);
    return true;
}

bool CRTruss::bGetRafterCrossingLine(CKapDoc* pDoc, const CGLine& line, CGLine& result)
{
    CGPointArray aPnts;
    // Kind 2 is asked only when kind 1 has no crossing, so the two kinds do not mix in the list.
    if (!bGetChordCrossings(pDoc, 1, line, aPnts))
        bGetChordCrossings(pDoc, 2, line, aPnts);
    if (aPnts.GetSize() != 2)
        return false;
    kvchorddesign::vSortByDistance(aPnts, line.m_ptStart);
    result.vSet(aPnts[0], aPnts[1]);
    return true;
}

bool CRTruss::bGetChordAngle(CKapDoc* pDoc, int nKind, const CGLine& line, double& dAngle)
{
    // Set before the search, so the angle is 0 on failure too. vGetRafterAngle, which returns
    // nothing, relies on this.
    dAngle = 0.0;
    bHasGeometry(pDoc);
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]);
        if (pChord == nullptr || pChord->m_nMemberKind != nKind)
            continue;
        // A new list for each chord, because bGetRayCrossings would also report points left from
        // the chord before.
        CGPointArray aPnts;
        double dEdge = 0.0;
        if (pChord->bGetRayCrossings(line, aPnts) && pChord->bGetLongestEdgeAngle(dEdge))
        {
            dAngle = dEdge;
            return true;
        }
    }
    return false;
}

void CRTruss::vGetRafterAngle(CKapDoc* pDoc, const CGLine& line, double& dAngle)
{
    // Kinds 1, 2 and 3 are tried in this order and the first one that the line meets gives the
    // angle.
    for (int nKind = 1; nKind <= 3; ++nKind)
        if (bGetChordAngle(pDoc, nKind, line, dAngle))
            return;
}

// Level 0 takes rafter kinds and level 1 ceiling kinds; other levels match nothing. The result is
// true even when no part is added, so callers should count aParts.
bool CRTruss::vGetChordParts(CKapDoc* pDoc, double a, double b, int nLevel, CGCArray<CGPointArray>& aParts)
{
    bHasGeometry(pDoc);
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]);
        if (pChord == nullptr || !((nLevel == 0 && pChord->bIsRafterKind()) || (nLevel == 1 && pChord->bIsCeilingKind())))
            continue;
        auto* pPart = new CGPointArray;
        pChord->vGetPartBetween(a, b, *pPart);
        // A part needs three points to have an area. Smaller ones are deleted here, since aParts
        // has not taken them over.
        if (pPart->GetSize() > 2)
            aParts.Add(pPart);
        else
            delete pPart;
    }
    return true;
}

// Derives two measuring lines from the last chords of kinds 8, 9, 7 and 4; if one is missing the
// lines stay as they are. lineA runs from the kind 8 chord to the kind 9 chord, lineB from kind 4
// to kind 7. An end whose chord has fewer than two crossings keeps the caller's value.
bool CRTruss::bGetDormerOpeningLines(CKapDoc* pDoc, CGLine& lineA, CGLine& lineB)
{
    using namespace kvchorddesign;
    bHasGeometry(pDoc);
    CRChord* p8 = pLastChordOfKind(m_aChords, 8);
    CRChord* p9 = pLastChordOfKind(m_aChords, 9);
    CRChord* p7 = pLastChordOfKind(m_aChords, 7);
    CRChord* p4 = pLastChordOfKind(m_aChords, 4);
    if (p8 == nullptr || p9 == nullptr || p7 == nullptr || p4 == nullptr)
        return false;
    const CGPoint ptOrigin;
    // The horizontal line meets upright edges and so gives x positions. The vertical line v meets
    // level edges and gives heights.
    const CGLine h(ptOrigin, CGPoint(100000.0, 0.0));
    const CGLine v(CGPoint(0.0, 100000.0), CGPoint(0.0, -100000.0));
    CGPointArray aPnts;
    p8->vGetPerpendicularCrossings(h, aPnts);
    if (aPnts.GetSize() >= 2)
    {
        // Brings the crossing nearest the zero point to the front, which is the one used as the
        // start.
        vSortByDistance(aPnts, ptOrigin);
        lineA.m_ptStart = aPnts[0];
    }
    aPnts.RemoveAll();
    p9->vGetPerpendicularCrossings(h, aPnts);
    if (aPnts.GetSize() >= 2)
        lineA.m_ptEnd = aPnts[0];
    aPnts.RemoveAll();
    p4->vGetPerpendicularCrossings(v, aPnts);
    if (aPnts.GetSize() >= 2)
    {
        vSortByDistance(aPnts, ptOrigin);
        lineB.m_ptStart = aPnts[0];
    }
    aPnts.RemoveAll();
    p7->vGetPerpendicularCrossings(v, aPnts);
    if (aPnts.GetSize() >= 2)
        lineB.m_ptEnd = aPnts[0];
    CGLine extent;
    GetExtentLine(extent);
    lineA = lineA.GetMovedPolar(1000.0, 90.0);
    // These moves only place the lines. lineB shifts sideways, so its length and heights stay
    // right for dGetOpeningDim.
    lineB = lineB.GetMovedPolar(extent.dLength2D() / 2.0, 0.0);
    return true;
}

double CRTruss::dGetRoofPitchAt(CKapDoc* pDoc, double x, bool bReverse)
{
    using namespace kvchorddesign;
    if (pDoc == nullptr)
        return 0.0;
    CGLine axis;
    GetExtendedAxisLine(axis, 1);
    // Stations before the start or past the end are read at the nearest end of the extended axis.
    x = std::clamp(x, 0.0, axis.dLength2D());
    // The roof over the member, also for a post or a brace, whose own
    // stretch as a support is its body and says nothing of the roof.
    CGPointArray aStretches;
    vGetInnerSupports(pDoc, aStretches);
    aStretches.vSortSegments();
    // Stretches are tested as x and z in plan form, within 10000 above and below zero.
    const CGLine vertical(CGPoint(x, -10000.0), CGPoint(x, 10000.0));
    double dKept = 0.0;
    for (INT_PTR k = 0; 2 * k + 1 < aStretches.GetSize(); ++k)
    {
        const CGPoint a(aStretches[2 * k].x, aStretches[2 * k].z);
        const CGPoint b(aStretches[2 * k + 1].x, aStretches[2 * k + 1].z);
        CGPoint ptCross;
        if (!CGLine(a, b).bIntersect(vertical, ptCross))
            continue;
        // Brought to the range around zero so that falling slopes compare by steepness: 350
        // becomes -10.
        const double dAngle = dAngleMinus180To180(::dGetAngle(a, b));
        // Where stretches meet, the steeper one counts. For equal steepness, such as 35 and -35 at
        // a ridge, the first in sorted order stays.
        if (std::fabs(dAngle) > std::fabs(dKept))
            dKept = dAngle;
    }
    // The reversed angle needs at least two stretches, which is four points. A kept 35 then turns
    // into 325.
    if (aStretches.GetSize() < 4 || !bReverse)
        return dKept;
    return dNormalizeAngle(360.0 - dKept);
}

double CRTruss::dGetPitchAtEnd(CKapDoc* pDoc, int nEnd) { return dGetEndRoofPitch(pDoc, nEnd); }

double CRTruss::dGetEndRoofPitch(CKapDoc* pDoc, int nSelector)
{
    CGLine axis;
    GetExtendedAxisLine(axis, 1);
    // Selector 0 reads the start, other values the far end. The direction is reversed for selector
    // 1 alone.
    return dGetRoofPitchAt(pDoc, nSelector == 0 ? 0.0 : axis.dLength2D(), nSelector == 1);
}

// Gives two measures of the opening, from the chord lines for a dormer and from the joints
// otherwise. A result of 0.0 also stands for missing chords, joints or end points. With a first
// joint at 2500 and an end joint at 100, nWhich 0 gives 2400 and other values give 1300.
double CRTruss::dGetOpeningDim(CKapDoc* pDoc, int nWhich)
{
    if (bHasDormer())
    {
        CGLine lineA, lineB;
        if (!bGetDormerOpeningLines(pDoc, lineA, lineB))
            return 0.0;
        if (nWhich == 0)
            return lineB.dLength2D();
        return lineB.m_ptStart.y > lineB.m_ptEnd.y ? lineB.m_ptStart.y : lineB.m_ptEnd.y;
    }
    const CRZolJointAr* pJoints = pDoc != nullptr ? pDoc->pFindZolJoint(m_strDesignName) : nullptr;
    if (pJoints == nullptr || pJoints->GetSize() == 0)
        return 0.0;
    CGPoint ptFirst, ptEnd0, ptEnd1;
    bool bEnd0 = false, bEnd1 = false;
    if (!bGetFirstJointPnt(pDoc, *pJoints, ptFirst))
        return 0.0;
    bFindEndJoints(pDoc, ptEnd0, bEnd0, ptEnd1, bEnd1);
    if (!bEnd0)
        return 0.0;
    // The joints lie along the truss at their design heights, which the
    // plan points carry as their level: that is the coordinate the design
    // gives after the distance along the truss.
    return nWhich == 0 ? ptFirst.z - ptEnd0.z : (ptFirst.z + ptEnd0.z) / 2.0;
}

bool CRTruss::bGetFirstJointPnt(CKapDoc*, const CRZolJointAr& aJoints, CGPoint& ptResult)
{
    CGPoint ptOrigin;
    GetDesignOrigin(ptOrigin, 1, -1);
    CGPointArray aPnts;
    // Side 0 is asked for, and its first point is used in the order delivered.
    vGetSideJointPnts(aJoints, 0, ptOrigin, dGetAngle(), aPnts);
    if (aPnts.GetSize() == 0)
        return false;
    ptResult = aPnts[0];
    return true;
}

// Turns the joints of one side, with the end joints found, into consecutive stretches along the
// extent line at height v. The result also counts points that aOut held before the call.
bool CRTruss::bGetJointStretches(CKapDoc* pDoc, const CRZolJointAr& aJoints, int nSide, CGPointArray& aOut, double v)
{
    CGPoint O;
    GetDesignOrigin(O, 1, -1);
    CGLine E;
    GetExtentLine(E);
    CGPoint J0, J1;
    bool bFound0 = false, bFound1 = false;
    bFindEndJoints(pDoc, J0, bFound0, J1, bFound1);
    const double a = dGetAngle();
    CGPointArray P;
    vGetSideJointPnts(aJoints, nSide, O, a, P);
    // Side 2 is divided at the joints of side 0 as well, so both sets go into one list before
    // sorting.
    if (nSide == 2)
    {
        CGPointArray aSide0;
        vGetSideJointPnts(aJoints, 0, O, a, aSide0);
        P.vAppend(aSide0);
        // Side 2 stretches stand at the level of the first side-0 joint.
        if (aSide0.GetSize() > 0)
            v += aSide0[0].z - O.z;
    }
    if (bFound0)
        P.Add(J0);
    if (bFound1)
        P.Add(J1);
    std::vector<CGPoint> aSorted(P.GetData(), P.GetData() + P.GetSize());
    // Ordering by distance from the design origin is what makes neighbours in the list neighbours
    // along the truss.
    std::stable_sort(aSorted.begin(), aSorted.end(),
                     [&O](const CGPoint& p, const CGPoint& q) { return O.dDist(p) < O.dDist(q); });
    // The station is the foot of the point on the extent line, measured from the start of that
    // line. If the two directions do not meet, the point's own distance is used.
    auto s = [&](const CGPoint& p) {
        CGPoint x;
        if (iIntersectDirsPnt(E.m_ptStart, E.dGetAngle(), p, a + 90.0, x) == 0)
            x = p;
        return E.m_ptStart.dDist(x);
    };
    // Joints at 0, 1200 and 3000 give the pairs 0 to 1200 and 1200 to 3000. One joint alone gives
    // no stretch.
    for (size_t i = 0; i + 1 < aSorted.size(); ++i)
    {
        aOut.Add(CGPoint(s(aSorted[i]), v, 0.0));
        aOut.Add(CGPoint(s(aSorted[i + 1]), v, 0.0));
    }
    return aOut.GetSize() > 0;
}

// Section records: what a member of a crossing truss shows in the plane of
// the truss whose design file is written.

namespace kvchordsection
{
CString strTail(const CRTruss& truss, int nKind)
{
    CString str;
    // Starts with a comma because it is put directly behind the geometry, for example
    // ",17,402,3,D1".
    str.Format(",%d,%d,%d,%s", truss.m_nUniqueId, nGetTypeCode(&truss), nKind, (LPCTSTR)truss.m_strDesignName);
    return str;
}

CString strPointList(const CGPointArray& aPnts)
{
    CString str;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
    {
        CString strPnt;
        // Writes x and z without y. The first pair has no leading comma, so the list can follow a
        // prefix that ends in one.
        strPnt.Format(i == 0 ? "%.2f,%.2f" : ",%.2f,%.2f", aPnts[i].x, aPnts[i].z);
        str += strPnt;
    }
    return str;
}

// The lowest and highest z of the polygon's edges that span the station.
void vAddZRange(const CGPointArray& a, double dStation, bool& bAny, double& dLow, double& dHigh, double dTol = 0.2)
{
    // bAny tells whether dLow and dHigh hold values yet. Calls that share the three variables
    // therefore build one range over several polygons.
    const INT_PTR n = a.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& p = a[i];
        const CGPoint& q = a[(i + 1) % n];
        // With the default tolerance a station of 3000.1 still finds an edge that ends at 3000.
        if (!bInRange(p.x, q.x, dStation, dTol))
            continue;
        // On an upright edge interpolation has no run to divide by, so its two ends give low and
        // high directly.
        const double z = std::fabs(q.x - p.x) < 1e-9 ? std::min(p.z, q.z) : dInterpolateY(p.x, p.z, q.x, q.z, dStation);
        const double zHigh = std::fabs(q.x - p.x) < 1e-9 ? std::max(p.z, q.z) : z;
        dLow = bAny ? std::min(dLow, z) : z;
        dHigh = bAny ? std::max(dHigh, zHigh) : zHigh;
        bAny = true;
    }
}

// Where the line through the point at the angle meets the unbounded line of L.
bool bRayMeetsLine(const CGLine& line, const CGPoint& p, double dAngle, CGPoint& ptOut)
{
    return iIntersectDirsPnt(line.m_ptStart, line.dGetAngle(), p, dAngle, ptOut) != 0;
}

// The crossing's (x, z) turned about the origin by the angle.
CGPoint TurnXZ(const CGPoint& p, double dAngle)
{
    // A positive angle turns x towards z: (100, 0) by 90 degrees becomes z = 100. The y value is
    // kept.
    const double c = std::cos(dAngle * M_PI / 180.0), s = std::sin(dAngle * M_PI / 180.0);
    return CGPoint(p.x * c - p.z * s, p.y, p.x * s + p.z * c);
}
CGPoint TurnYZ(const CGPoint& p, const CGPoint& ptCentre, double dAngle)
{
    // A positive angle turns y towards z about the centre, and x is kept. Callers pass -r to turn
    // by the truss rotation the other way.
    const double c = std::cos(dAngle * M_PI / 180.0), s = std::sin(dAngle * M_PI / 180.0);
    const double y = p.y - ptCentre.y, z = p.z - ptCentre.z;
    return CGPoint(p.x, ptCentre.y + y * c - z * s, ptCentre.z + y * s + z * c);
}

} // namespace kvchordsection

namespace kvchordsection
{
bool bIsAxisRectangle(const CGPointArray& a)
{
    // Demands that edge 0-1 is level and edge 1-2 upright. The same rectangle listed from its next
    // corner fails, which is why vWriteSectionRecords tries a shifted list.
    return a.GetSize() == 4 && std::fabs(a[0].x - a[3].x) < 0.0005 && std::fabs(a[1].x - a[2].x) < 0.0005 &&
           std::fabs(a[0].z - a[1].z) < 0.0005 && std::fabs(a[2].z - a[3].z) < 0.0005;
}
} // namespace kvchordsection

int CRChord::nGetSectionType() const
{
    if (m_nTypeCode == 10)
        return 1;
    return m_nTypeCode >= 11 ? 8 : m_nTypeCode;
}

void vRemoveCollinearPnts(CGPointArray& aPnts)
{
    // Drops points within 0.05 of the segment between their neighbours, repeated points included.
    // After a removal the index stays, because the next point has moved into its place. At least
    // two points remain.
    for (INT_PTR i = 0; aPnts.GetSize() > 2 && i < aPnts.GetSize();)
    {
        const INT_PTR n = aPnts.GetSize();
        const CGPoint p = aPnts[(i + n - 1) % n], q = aPnts[(i + 1) % n];
        const CGPoint v = aPnts[i];
        if (dDistPntSegment(CGPoint(v.x, v.z), CGPoint(p.x, p.z), CGPoint(q.x, q.z)) < 0.05)
            aPnts.RemoveAt(i);
        else
            ++i;
    }
}

// Joins two polygons along the first edge they share. The outline of aOther is inserted between
// the ends of that edge. Two rectangles give 4 + 4 - 2 = 6 points, and vRemoveCollinearPnts can
// then drop the two at the joint. Without a shared edge aInto stays unchanged.
void vMergeSectionPolygon(CGPointArray& aInto, const CGPointArray& aOther)
{
    const INT_PTR n = aInto.GetSize(), m = aOther.GetSize();
    auto bSame = [](const CGPoint& p, const CGPoint& q) { return std::fabs(p.x - q.x) < 0.05 && std::fabs(p.z - q.z) < 0.05; };
    for (INT_PTR i = 0; i < n; ++i)
        for (INT_PTR j = 0; j < m; ++j)
        {
            const CGPoint& a0 = aInto[i];
            const CGPoint& a1 = aInto[(i + 1) % n];
            const CGPoint& b0 = aOther[j];
            const CGPoint& b1 = aOther[(j + 1) % m];
            const bool bReverse = bSame(a0, b1) && bSame(a1, b0);
            const bool bForward = bSame(a0, b0) && bSame(a1, b1);
            if (!bReverse && !bForward)
                continue;
            // The other polygon's points from beyond the shared edge round
            // to its start, in the direction that keeps the outline going.
            CGPointArray aResult;
            for (INT_PTR k = 0; k <= i; ++k)
                aResult.Add(aInto[k]);
            // Leaves out the two points of the shared edge, which aInto already supplies. Adding 2
            // * m keeps the index from going negative when the other outline is walked backwards.
            for (INT_PTR k = 2; k < m; ++k)
                aResult.Add(bReverse ? aOther[(j + k) % m] : aOther[(j + 1 - k + 2 * m) % m]);
            for (INT_PTR k = i + 1; k < n; ++k)
                aResult.Add(aInto[k]);
            aInto.Copy(aResult);
            return;
        }
}

double CRTruss::dGetSlopeAngle() const
{
    // A rise of 1000 over a run of 1000 gives 45 degrees; a falling truss gives a negative angle.
    const double dRise = m_dEndHeight[1] - m_dEndHeight[0];
    const double dRun = dGetPlanLength();
    if (dRise == 0.0 && dRun == 0.0)
        return 0.0;
    return std::atan2(dRise, dRun) * 180.0 / M_PI;
}

double CRTruss::dGetLowestMemberZ() const
{
    bool bAny = false;
    double dLow = 0.0;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(m_aChords[i]);
        // Kinds 3 and 4 alone count. If the truss has none of them the result is 0, the same as
        // for a member lying at zero.
        if (pChord == nullptr || (pChord->m_nMemberKind != 3 && pChord->m_nMemberKind != 4))
            continue;
        for (INT_PTR k = 0; k < pChord->m_SiteCutOutline.GetSize(); ++k)
        {
            const double z = pChord->m_SiteCutOutline.GetPnt(k).z;
            dLow = bAny ? std::min(dLow, z) : z;
            bAny = true;
        }
    }
    return dLow;
}

// Finds where the line crosses the two long sides of the member in plan. Each side is a line
// parallel to the truss, so the call fails when the given line runs parallel too. The truss must
// not be null.
bool CRChord::GetSideCrossings(const CGPoint& ptOrigin, double dAngle, CRTruss* pTruss, const CGLine& line,
                               CGPoint& p1, CGPoint& p2)
{
    const double s = pTruss->dGetThickness() / 2.0;
    const double y = m_SiteCutOutline.GetSize() > 0 ? m_SiteCutOutline.GetPnt(0).y : 0.0;
    CGPoint a, b;
    // An offset member lies beside the truss. With a thickness of 100 and y = -40 its sides are 50
    // and 90 from the axis.
    if (std::fabs(y) > 1.0)
    {
        a = ptPolarPnt(ptOrigin, s, dAngle - 90.0);
        b = ptPolarPnt(ptOrigin, s - y, dAngle - 90.0);
    }
    else
    {
        // In the plane of the truss the sides lie evenly about the axis, at half the member depth
        // for family 4.
        const double d = pTruss->m_Type.m_nFamily == 4 ? pTruss->dGetMemberDepth() / 2.0 : s;
        a = ptPolarPnt(ptOrigin, d, dAngle + 90.0);
        b = ptPolarPnt(ptOrigin, d, dAngle - 90.0);
    }
    return kvchordsection::bRayMeetsLine(line, a, dAngle, p1) && kvchordsection::bRayMeetsLine(line, b, dAngle, p2);
}

// Turns both crossings into the member's frame and pulls one that lies past the member's end back
// to that end. The turn happens even when false is returned. Callers must afterwards treat p1 and
// p2 as points along the x axis, no longer as plan points.
bool CRChord::bTrimToMember(const CGPoint& ptOrigin, double dAngle, const CGLine& line, CGPoint& p1, CGPoint& p2)
{
    // From here on the two points stay in the member's frame about O.
    const CGPoint w1 = p1, w2 = p2;
    p1 = ptRotatedAbout(ptOrigin, w1, -dAngle);
    p2 = ptRotatedAbout(ptOrigin, w2, -dAngle);
    CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
    GetPieces(aPieces);
    bool bAny = false;
    double x0 = 0.0, x1 = 0.0;
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
        for (INT_PTR k = 0; k < aPieces[i]->GetSize(); ++k)
        {
            const double x = aPieces[i]->GetPnt(k).x;
            x0 = bAny ? std::min(x0, x) : x;
            x1 = bAny ? std::max(x1, x) : x;
            bAny = true;
        }
    // Members with a profile are not trimmed.
    if (!bAny || m_pProfile != nullptr)
        return true;
    x0 += ptOrigin.x;
    x1 += ptOrigin.x;
    const bool b1 = p1.x >= x0 - 0.2 && p1.x <= x1 + 0.2;
    const bool b2 = p2.x >= x0 - 0.2 && p2.x <= x1 + 0.2;
    // Both points inside need no trimming. Both outside also pass here, and vWriteSectionRecords
    // then drops the member if bGetZRange finds nothing at their stations.
    if (b1 == b2)
        return true;
    // The plan copies are needed for this test because the given line is still in plan
    // coordinates.
    if (!line.bContains(b1 ? w1 : w2))
        return false;
    CGPoint& rOut = b1 ? p2 : p1;
    const double xEnd = rOut.x < x0 ? x0 : x1;
    if (std::fabs(p2.x - p1.x) > 1e-9)
    {
        // For p1.x = 2900, p2.x = 3100 and an end at 3000, t is 0.5 and the new y lies halfway.
        // The height is kept.
        const double t = (xEnd - p1.x) / (p2.x - p1.x);
        rOut = CGPoint(xEnd, p1.y + (p2.y - p1.y) * t, rOut.z);
    }
    return true;
}

// Combines the pieces at one station. A station in a gap between pieces gives false and leaves the
// two heights unset.
bool CRChord::bGetZRange(double dStation, double& dLow, double& dHigh)
{
    CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
    GetPieces(aPieces);
    bool bAny = false;
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
        kvchordsection::vAddZRange(aPieces[i]->m_aPnts, dStation, bAny, dLow, dHigh);
    return bAny;
}

// No Part says what the mode selects; every mode reads the outline.
bool CRChord::bGetHeightRangeAt(double dStation, int /*nMode*/, double adRange[2], double dTol) const
{
    bool bAny = false;
    kvchordsection::vAddZRange(m_SiteCutOutline.m_aPnts, dStation, bAny, adRange[0], adRange[1], dTol);
    return bAny;
}

// Gives the level of the lowest chord point at the place of p, leaving out chords of kind 10. On
// failure dOut is 0.
bool CRTruss::bGetLowestChordHeight(const CGPoint& p, double& dOut, double dTol)
{
    dOut = 0.0;
    CGPoint ptOrigin;
    GetDesignOrigin(ptOrigin, 0, -1);
    // The point of the placement line nearest to q: its foot, or the nearer end.
    const auto ptNearest = [&](const CGPoint& q) {
        CGPoint ptFoot;
        if (bGetFootPntOnSegment(m_Pnt[0], m_Pnt[1], q, ptFoot))
            return ptFoot;
        return q.dDist(m_Pnt[0]) <= q.dDist(m_Pnt[1]) ? m_Pnt[0] : m_Pnt[1];
    };
    // Outlines count x from the design origin, so its own station is taken off. A foot at 4200
    // with the origin at 200 reads the outline at 4000.
    const double dStation = m_Pnt[0].dDist(ptNearest(p)) - m_Pnt[0].dDist(ptNearest(ptOrigin));
    double dLowest = DBL_MAX;
    bool bAny = false;
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
    {
        auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]);
        double adRange[2];
        if (pChord == nullptr || pChord->m_nMemberKind == 10 || !pChord->bGetHeightRangeAt(dStation, 0, adRange, dTol))
            continue;
        if (adRange[0] < dLowest)
            dLowest = adRange[0];
        bAny = true;
    }
    if (!bAny)
        return false;
    CGPoint ptPlaced;
    GetDesignOrigin(ptPlaced, short(nGetPlacementRef(*this)), 0);
    // Outline heights are relative to the placement, so its level is added: 2500 + 2400 gives
    // 4900.
    dOut = ptPlaced.z + dLowest;
    return true;
}

// Cuts the member with a line and adds its section as text. Tilted trusses of families 2 and 3 get
// four turned corners. Family 4 is cut face by face as a turned plate, and the rest goes through
// the side crossings and either a profile or solids for the plies. Positions count from the line
// start and heights from its level. Where a needed crossing is missing, nothing is added.
void CRChord::vWriteSectionRecords(const CGPoint& ptOrigin, double dAngle, CRTruss* pTruss, const CGLine& line,
                                   CStringArray& aTexts)
{
    using namespace kvchordsection;
    if (pTruss == nullptr)
        return;
    const int nFamily = pTruss->m_Type.m_nFamily;
    // Kinds 5 and 6 give a section in trusses of family 4 alone.
    if ((m_nMemberKind == 5 || m_nMemberKind == 6) && nFamily != 4)
        return;
    if (m_nMemberKind == 8 || m_nMemberKind == 9 || m_nMemberKind == 10 || m_nMemberKind == 15)
        return;
    if (m_SiteCutOutline.GetSize() == 0)
        return;
    const CGPoint& s = line.m_ptStart;
    const double dLineAngle = line.dGetAngle();
    const double r = pTruss->dGetRotation();
    CString str;

    if ((nFamily == 3 || nFamily == 2) && std::fabs(r) > 0.1)
    {
        CGPoint aCorners[4];
        double v = 0.0;
        if (nFamily == 3)
        {
            const double h = pTruss->m_Dimensions.nGetMaxValue(1);
            // The plies lie to one side of the reference, and the sign of the rotation decides
            // which side.
            const double t = r > 0.0 ? -pTruss->m_dWidth * pTruss->m_nPlies : pTruss->m_dWidth * pTruss->m_nPlies;
            const CGPoint aBase[4] = {{0, 0, 0}, {0, h, 0}, {t, h, 0}, {t, 0, 0}};
            // (y, z) in the section plane, kept here as (y, x) before the turns.
            for (int k = 0; k < 4; ++k)
            {
                CGPoint c = TurnYZ(CGPoint(0.0, aBase[k].x, aBase[k].y), CGPoint(), -r);
                aCorners[k] = TurnXZ(c, pTruss->dGetSlopeAngle());
            }
            if (pTruss->m_nRefLine == 1)
            {
                const CGPoint half = aCorners[1] * 0.5;
                for (CGPoint& c : aCorners)
                    c -= half;
            }
            v = pTruss->m_nRefLine == 0 ? -h / 2.0 : pTruss->m_nRefLine == 2 ? h / 2.0 : 0.0;
        }
        else
        {
            // Family 2 is handled when turned upright on its side, at 90, 270 or 450 degrees;
            // other rotations give no record.
            if (!(std::fabs(r - 90.0) < 0.005 || std::fabs(r - 270.0) < 0.005 || std::fabs(r - 450.0) < 0.005))
                return;
            const double h = dGetBeamDepth(pTruss), t = pTruss->dGetThickness();
            const CGPoint aBase[4] = {{0, t / 2}, {0, h + t / 2}, {-t, h + t / 2}, {-t, t / 2}};
            for (int k = 0; k < 4; ++k)
            {
                CGPoint c = TurnYZ(CGPoint(0.0, aBase[k].x, aBase[k].y), CGPoint(), -r);
                aCorners[k] = TurnXZ(c, pTruss->dGetSlopeAngle());
            }
        }
        CGPointArray aOut;
        for (const CGPoint& c : aCorners)
        {
            const CGPoint p = ptPolarPnt(ptOrigin, (nFamily == 3 ? v : 0.0) + c.y, dAngle + 90.0);
            CGPoint m;
            // The section needs four corners, so one corner that the line does not meet cancels
            // the record.
            if (!bRayMeetsLine(line, p, dAngle, m))
                return;
            const CGPoint mr = ptRotatedAbout(ptOrigin, m, -dAngle);
            double lo = 0.0, hi = 0.0;
            // The corner's own x from the slope turn is taken off so that the height is read at
            // the station where the corner starts.
            if (!bGetZRange(mr.x - ptOrigin.x - c.x, lo, hi))
                return;
            // In family 3, origin mode 4 hangs the section from the member's upper edge; other
            // modes set it on the lower edge.
            const double z = nFamily == 3 ? (pTruss->m_nOriginMode == 4 ? hi : lo) + ptOrigin.z - s.z + c.z
                                          : lo + c.z + ptOrigin.z - s.z;
            aOut.Add(CGPoint(s.dDist(m), 0.0, z));
        }
        str = "10,4," + strPointList(aOut) + strTail(*pTruss, m_nMemberKind);
        aTexts.Add(str);
        return;
    }

    if (nFamily == 4)
    {
        CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
        GetPieces(aPieces);
        // y is one face of the plate, and the other lies one thickness further. For a thickness of
        // 20, references 0, 1 and 2 give 0 to 20, -10 to 10 and -20 to 0.
        double y = -m_dThickness;
        if (bIsSlopedWindBrace(pTruss))
            y = 0.0;
        else if (pTruss->m_Type.m_nVariant == 1 || pTruss->m_Type.m_nVariant == 2)
        {
            const int nRef = std::fabs(r) < 0.1 ? pTruss->m_nRefLine : nGetPlacementRef(*pTruss);
            y = nRef == 0 ? 0.0 : nRef == 1 ? -m_dThickness / 2.0 : -m_dThickness;
        }
        const CGPoint ptPivot(0.0, 0.0, pTruss->dGetLowestMemberZ() + pTruss->dGetRotation2());
        const double dSlope = pTruss->dGetSlopeAngle();
        for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
        {
            const CGPointArray& a = aPieces[i]->m_aPnts;
            const INT_PTR n = a.GetSize();
            CGPointArray aFront, aBack;
            // Each outline point is made once for either face, so equal indexes in aFront and
            // aBack belong together. The side faces below depend on this.
            for (INT_PTR k = 0; k < n; ++k)
                for (int b = 0; b < 2; ++b)
                {
                    CGPoint p = a[k];
                    p.y = y + (b == 1 ? m_dThickness : 0.0);
                    // The turn about the long axis comes before the slope and the plan angle,
                    // because the pivot is given in the member's own frame.
                    p = TurnYZ(p, ptPivot, -r);
                    if (std::fabs(dSlope) >= 0.1)
                        p = TurnXZ(p, dSlope);
                    const CGPoint q = ptRotatedAbout(CGPoint(), p, dAngle) + ptOrigin;
                    (b == 0 ? aFront : aBack).Add(CGPoint(q.x, q.y, p.z + ptOrigin.z));
                }
            std::vector<CRSectionSegment> aSegments;
            // Cuts one face in plan and takes the heights from its edges. Exactly two hits make a
            // segment; other numbers add nothing.
            auto vCutFace = [&](const CGPointArray& aFace) {
                CGPointArray aHits;
                const INT_PTR m = aFace.GetSize();
                for (INT_PTR k = 0; k < m; ++k)
                {
                    const CGPoint& e0 = aFace[k];
                    const CGPoint& e1 = aFace[(k + 1) % m];
                    CGPoint x;
                    bool bHit = CGLine(e0, e1).bIntersect(line, x);
                    if (!bHit)
                    {
                        double xx = 0.0, yy = 0.0;
                        if (iIntersectLines(e0.x, e0.y, e1.x, e1.y, s.x, s.y, line.m_ptEnd.x, line.m_ptEnd.y, xx, yy) !=
                            0)
                        {
                            x = CGPoint(xx, yy);
                            // A line that passes just beside a corner would miss both edges there,
                            // so crossings within 0.1 of an edge end count too.
                            bHit = x.dDist(e0) < 0.1 || x.dDist(e1) < 0.1;
                        }
                    }
                    if (!bHit)
                        continue;
                    const double dLen = e0.dDist(e1);
                    const double t = dLen > 1e-9 ? e0.dDist(x) / dLen : 0.0;
                    // The height follows the hit's share of the edge: from 100 to 300 at t = 0.25
                    // it is 150, before the line's level is taken off.
                    aHits.Add(CGPoint(s.dDist(x), 0.0, e0.z + (e1.z - e0.z) * t - s.z));
                }
                if (aHits.GetSize() == 2)
                    aSegments.push_back(CRSectionSegment{aHits[0], aHits[1]});
            };
            vCutFace(aFront);
            vCutFace(aBack);
            // Every outline edge spans a side face between front and back, wound as a closed quad
            // for vCutFace.
            for (INT_PTR k = 0; k < n; ++k)
            {
                CGPointArray aSide;
                aSide.Add(aFront[k]);
                aSide.Add(aBack[k]);
                aSide.Add(aBack[(k + 1) % n]);
                aSide.Add(aFront[(k + 1) % n]);
                vCutFace(aSide);
            }
            CGPointArray aChain;
            // The faces give loose segments, and the chain joins them to one outline. A piece
            // without a chain adds no record; the others each add their own.
            vChainSegments(aSegments, aChain);
            if (aChain.GetSize() == 0)
                continue;
            CString strTailItems = strTail(*pTruss, m_nMemberKind);
            str.Format("10,%d,", (int)aChain.GetSize());
            aTexts.Add(str + strPointList(aChain) + strTailItems);
        }
        return;
    }

    CGPoint p1, p2;
    // The order matters: the crossings are found in plan, and bTrimToMember then leaves them in
    // the member's frame, as the station reads below need.
    if (!GetSideCrossings(ptOrigin, dAngle, pTruss, line, p1, p2) || !bTrimToMember(ptOrigin, dAngle, line, p1, p2))
        return;
    double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
    if (!bGetZRange(p1.x - ptOrigin.x, lo1, hi1) || !bGetZRange(p2.x - ptOrigin.x, lo2, hi2))
        return;
    hi1 += ptOrigin.z - s.z;
    lo1 += ptOrigin.z - s.z;

    CGPointArray aSection;
    if (m_pProfile != nullptr)
    {
        CGPointArray aProfile;
        if (!m_pProfile->bGetSection(CGLine(p1, p2), dGetLongestEdgeAngle(m_SiteCutOutline), pTruss->dGetThickness(),
                                     aProfile))
            return;
        for (INT_PTR i = 0; i < aProfile.GetSize(); ++i)
        {
            const CGPoint q = ptRotatedAbout(ptOrigin, aProfile[i], dAngle);
            // The profile section is turned back to plan to get its station along the line, and
            // its heights are measured from the member's upper edge at p1.
            aSection.Add(CGPoint(dGetStationAlongDir(s, dLineAngle, q), 0.0, hi1 + aProfile[i].z));
        }
        str.Format("11,%d,", (int)aSection.GetSize());
        aTexts.Add(str + strPointList(aSection) + strTail(*pTruss, m_nMemberKind));
        return;
    }

    const bool bOffset = bIsOffsetMember(0.0);
    // An offset member is a single piece beside the truss, so it is not repeated for each ply.
    const int nPlies = bOffset ? 1 : pTruss->m_nPlies;
    if (nPlies < 1)
        return;
    bool bFirst = true;
    for (int p = 0; p < nPlies; ++p)
    {
        double y0 = m_DesignOutline.GetSize() > 0 ? m_DesignOutline.GetPnt(0).y : 0.0;
        if (bOffset && !pTruss->m_bChordSideFlag)
            y0 = pTruss->dGetThickness();
        CRMemberSolid solid(y0, m_dThickness, m_DesignOutline, m_aHousings, nPlies - p - 1, nPlies,
                            pTruss->m_bChamferPly != 0);
        // Plies are stacked sideways. With width and thickness both 50, the first reference lies
        // 25 from the origin line and the second 75.
        const CGPoint ptRef = ptPolarPnt(ptOrigin, (p + 1) * pTruss->m_dWidth - m_dThickness / 2.0, dAngle + 90.0);
        // The solid's section in its own frame: the line taken there.
        const CGPoint ptLocalStart = ptRotatedAbout(CGPoint(), s - ptRef, -dAngle);
        const CGPoint ptLocalEnd = ptRotatedAbout(CGPoint(), line.m_ptEnd - ptRef, -dAngle);
        CGPointArray aPiece;
        // A ply that the line misses is passed over. bFirst then stays set, so the next ply that
        // is hit starts the section.
        if (!solid.bGetSection(CGLine(ptLocalStart, ptLocalEnd), CGPoint(0.0, 0.0, ptOrigin.z - s.z), aPiece))
            continue;
        if (bFirst)
            aSection.Copy(aPiece);
        else
            vMergeSectionPolygon(aSection, aPiece);
        bFirst = false;
    }
    // Merging leaves the points of the shared edges in the outline. They must go before the test
    // for a rectangle, which needs exactly four points.
    vRemoveCollinearPnts(aSection);
    if (aSection.GetSize() <= 2)
        return;
    const INT_PTR n = aSection.GetSize();
    // A rectangle may come out of the chain starting on a vertical edge.
    if (n == 4 && !bIsAxisRectangle(aSection))
    {
        const CGPoint first = aSection[0];
        aSection.RemoveAt(0);
        aSection.Add(first);
        // If the shifted list is no axis rectangle either, the moved point goes back to the front,
        // so the outline keeps its first order.
        if (!bIsAxisRectangle(aSection))
        {
            const CGPoint last = aSection[3];
            aSection.InsertAt(0, last);
            aSection.RemoveAt(4);
        }
    }
    // Taken after the shifting above, so that points 0 and 2 are opposite corners of the final
    // list.
    const CGPoint& q0 = aSection[0];
    const bool bRect = n == 4 && bIsAxisRectangle(aSection);
    // A rectangle is written as centre and size. Corners (100, 0) and (150, 200) give 125, 100, 50
    // and 200; other shapes are written point by point.
    if (bRect)
        str.Format("%d,%.2f,%.2f,%.2f,%.2f", nGetSectionType(), (q0.x + aSection[2].x) / 2.0, (q0.z + aSection[2].z) / 2.0,
                   std::fabs(q0.x - aSection[2].x), std::fabs(q0.z - aSection[2].z));
    else
    {
        str.Format("10,%d,", (int)n);
        str += strPointList(aSection);
    }
    // The ply count goes into the hundreds from two plies up: kind 4 gives 4 with one ply and 304
    // with three.
    const int nKind = (pTruss->m_nPlies < 2 ? 0 : pTruss->m_nPlies) * 100 + m_nMemberKind;
    aTexts.Add(str + strTail(*pTruss, nKind));
}

// Adds the section texts of the chords of this truss along the line, with one design origin and
// angle for them all. Without geometry nothing is added, not even the steel plate text.
void CRTruss::vAddChordSectionEntries(CKapDoc* pDoc, const CGLine& line, CStringArray& aEntries)
{
    if (!bHasGeometry(pDoc))
        return;
    CGPoint ptOrigin;
    GetDesignOrigin(ptOrigin, 1, -1);
    const double dAngle = dGetAngle();
    for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
        if (auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]))
            pChord->vWriteSectionRecords(ptOrigin, dAngle, this, line, aEntries);
    // Family 2 with variant 1 adds its steel plate text after the chord records.
    if (m_Type.m_nFamily == 2 && m_Type.m_nVariant == 1)
        pGetSteelPlate()->vAddCrossingText(this, line, aEntries);
}

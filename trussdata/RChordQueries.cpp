// What the rest of the program asks of a designed member: its outline in
// design or model coordinates, extents, edges, crossings and plan
// rectangles. Everything works on the site-cut outline in the x-z plane of
// the truss unless said otherwise, and changes nothing.
#include "trussdata/RChord.h"

#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "platform/brelutils/XGeom2d.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"

#include <cfloat>
#include <cmath>

namespace kvchordq
{
// A design vertex as a plan point: x stays, z becomes y.
CGPoint ptXZ(const CGPoint& p) { return CGPoint(p.x, p.z, 0.0); }

double dLenXZ(const CGPoint& a, const CGPoint& b) { return std::hypot(b.x - a.x, b.z - a.z); }

bool bParallelAngles(double a, double b, double dTol)
{
    const double d = std::fabs(a - b);
    return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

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
    CGPoint s = aPnts[0], e = aPnts[n - 1];
    const double a = dGetAngleXZ(s, e);
    for (INT_PTR i = 0; i + 1 < n; ++i)
    {
        const CGPoint& p = aPnts[i];
        const CGPoint& q = aPnts[i + 1];
        if (!bParallelAngles(dGetAngleXZ(p, q), a, 0.005))
            continue;
        const bool bAgainst = (q.x - p.x) * (e.x - s.x) < 0.0;
        const CGPoint& c = bAgainst ? q : p;
        if (bUpper ? c.z > s.z : s.z > c.z)
        {
            s = p;
            e = q;
        }
    }
    if (s.x > e.x)
        std::swap(s, e);
    *pStart = s;
    *pEnd = e;
    return true;
}

void vPieceXRange(const CRChordPolygon& poly, double& xMin, double& xMax)
{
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
    return bIsOffsetMember(0.0) && m_SiteCutOutline.m_aPnts[0].y > 0.0;
}

int nGetTypeCode(const CRTruss* pTruss)
{
    return pTruss == nullptr ? 0 : pTruss->m_Type.m_nFamily * 100 + pTruss->m_Type.m_nVariant;
}

void CRChord::vGetOutline(CGPointArray& aPnts) const { aPnts.Append(m_SiteCutOutline.m_aPnts); }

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
    adExtent[0] = DBL_MAX;
    adExtent[1] = -DBL_MAX;
    for (INT_PTR i = 0; i < m_SiteCutOutline.GetSize(); ++i)
    {
        adExtent[0] = std::min(adExtent[0], m_SiteCutOutline.m_aPnts[i].z);
        adExtent[1] = std::max(adExtent[1], m_SiteCutOutline.m_aPnts[i].z);
    }
}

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
        auto* pLine = new CGPointArray;
        pLine->Add(CGPoint(lo, 0.0, 0.0));
        pLine->Add(CGPoint(hi, 0.0, 0.0));
        aLines.Add(pLine);
    }
}

double CRChord::dGetLongestEdgeAngle(const CRChordPolygon& poly)
{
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
    return kvchordq::bGetParallelEdge(m_SiteCutOutline.m_aPnts, true, pStart, pEnd);
}

bool CRChord::bGetEdgePnts(CGPoint* pStart, CGPoint* pEnd) const
{
    return kvchordq::bGetParallelEdge(m_SiteCutOutline.m_aPnts, true, pStart, pEnd);
}

bool CRChord::bGetLowerEdge(CGPoint* pStart, CGPoint* pEnd) const
{
    return kvchordq::bGetParallelEdge(m_SiteCutOutline.m_aPnts, false, pStart, pEnd);
}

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
    const CGPoint c0 = ptPolarPnt(m, 100.0, dPerp), c1 = ptPolarPnt(m, 100.0, dPerp + 180.0);
    double x = 0.0, y = 0.0;
    if (iIntersectSegments(c0.x, c0.y, c1.x, c1.y, e0.x, e0.y, e1.x, e1.y, x, y) == 0)
        return false;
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
        if (a.dDist(b) == 0.0 || !bParallelAngles(CGLine(a, b).dGetAngle(), c, 0.005))
            continue;
        double fx = 0.0, fy = 0.0;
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
    const double dSide = bIsLeftOfLine(e0, c, ptXZ(aPnts[iFar])) ? c + 90.0 : c - 90.0;
    const CGPoint m0 = ptPolarPnt(e0, dFar / 2.0, dSide), m1 = ptPolarPnt(e1, dFar / 2.0, dSide);
    CGPoint f0, f1;
    bGetFootPntOnSegment(m0, m1, p2, f0);
    bGetFootPntOnSegment(m0, m1, q2, f1);
    ptStart = CGPoint(f0.x, p.y, f0.y);
    ptEnd = CGPoint(f1.x, q.y, f1.y);
    return true;
}

bool CRChord::bGetRayCrossings(const CGLine& line, CGPointArray& aPnts) const
{
    using kvchordq::ptXZ;
    const CGPointArray& a = m_SiteCutOutline.m_aPnts;
    const INT_PTR n = a.GetSize();
    const double dAngle = line.dGetAngle();
    for (INT_PTR i = 0; i < n; ++i)
    {
        CGPoint pt;
        if (CGLine(ptXZ(a[i]), ptXZ(a[(i + 1) % n])).bIntersectRay(line.m_ptStart, dAngle, pt))
            aPnts.Add(pt);
    }
    return aPnts.GetSize() > 0;
}

bool CRChord::vGetPerpendicularCrossings(const CGLine& line, CGPointArray& aPnts) const
{
    using kvchordq::ptXZ;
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
    part.vCopy(m_SiteCutOutline);
    part.vCutAtStation(a, false);
    part.vCutAtStation(b, true);
    aPnts.Append(part.m_aPnts);
}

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
        const double f = bOutlineSwitch ? (y0 < 0.0 ? -dMemberWidth : y0) : (y0 < 0.0 ? t : -dMemberWidth);
        auto* pRect = new CGPointArray;
        pRect->Add(CGPoint(lo, f, 0.0));
        pRect->Add(CGPoint(hi, f, 0.0));
        pRect->Add(CGPoint(hi, f - t, 0.0));
        pRect->Add(CGPoint(lo, f - t, 0.0));
        aRects.Add(pRect);
    }
}

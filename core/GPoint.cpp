/*
 * Answers plan questions about points and directed lines in degrees: directions, sides, distances,
 * offsets and cuts. Most CGLine methods first reduce the line to its start point and dGetAngle,
 * then hand the work to the free functions of GeomFunc. The side tests of CGLine, CGDirPnt and
 * CGLineRef share bLeftOfDir, so they agree on what left means and on a point lying on the line.
 * The scrambling of stored coordinates at the end stands apart from the geometry.
 */
#include "core/GPoint.h"

#include <bit>

#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "core/ScrambleBits.h"
#include "views/DegMath.h"

using kvdeg::dNorm360;

namespace kvgeom_point
{
// sin and cos of a direction, exact at the quarter turns, so that a point on
// an axis-parallel line never counts as left of it by a rounding residue.
inline void vSinCos(double dAngle, double& s, double& c)
{
    s = dSinDeg(dAngle);
    c = dCosDeg(dAngle);
    if (std::fabs(s) < 1e-15) s = 0.0;
    if (std::fabs(c) < 1e-15) c = 0.0;
}

// The test is strict, so a point on the line is not left of it. With p0 (0,0), direction 0 and q
// (7,5), s is 0 and c is 1, the component is 5 and q is left.
inline bool bLeftOfDir(const CGPoint& p0, double dAngle, const CGPoint& q)
{
    double s, c;
    vSinCos(dAngle, s, c);
    // Component of q - p0 along dAngle + 90, i.e. along (-sin, cos).
    return -(q.x - p0.x) * s + (q.y - p0.y) * c > 0.0;
}
} // namespace kvgeom_point

// CGPoint --------------------------------------------------------------------

double CGPoint::dGetAngle() const
{
    if (x == 0.0 && y == 0.0)
        return 0.0;
    return std::atan2(y, x) * kvdeg::kDegPerRad;
}

double CGPoint::dAngleTo(const CGPoint& o) const
{
    const double dDot = GetUnit().dDot(o.GetUnit());
    if (std::fabs(dDot) > 1.0)
        return 0.0;
    return std::acos(dDot) * kvdeg::kDegPerRad;
}

double CGPoint::dGetSlope(const CGPoint& o) const
{
    // Plan distance, so a (nearly) vertical step gives 0 here, while CGLine::dGetSlope gives 90
    // for a line shorter than 0.1 in plan.
    const double dPlan = dDist(o);
    if (dPlan < 0.001)
        return 0.0;
    return std::atan((o.z - z) / dPlan) * kvdeg::kDegPerRad;
}

// CGLine ---------------------------------------------------------------------

double CGLine::dGetAngle() const { return ::dGetAngle(m_ptStart, m_ptEnd); }

double CGLine::dGetAngleTo(const CGLine& other) const
{
    return dNorm360(other.dGetAngle() - dGetAngle());
}

bool CGLine::bIsLeft(const CGPoint& p) const
{
    return kvgeom_point::bLeftOfDir(m_ptStart, dGetAngle(), p);
}

double CGLine::dGetNormalAngle(const CGPoint& p) const
{
    const double a = dGetAngle();
    // A point on the line takes the right-hand normal, since bIsLeft is strict. The sum is not
    // normalised here.
    return bIsLeft(p) ? a + 90.0 : a - 90.0;
}

double CGLine::dGetSlope() const
{
    const double dPlan = dLength2D();
    if (dPlan < 0.1)
        return 90.0;
    return std::atan((m_ptEnd.z - m_ptStart.z) / dPlan) * kvdeg::kDegPerRad;
}

bool CGLine::bIsParallel(const CGLine& other) const
{
    // Opposite directions count as parallel, and so do two directions on either side of the wrap:
    // a difference of 359.998 is within 0.005 of 360.
    const double d = std::fabs(dGetAngle() - other.dGetAngle());
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

CGLine CGLine::GetMovedPolar(double dDist, double dAngle) const
{
    CGLine ln(*this);
    vPolarPnt(m_ptStart, dDist, dAngle, ln.m_ptStart);
    vPolarPnt(m_ptEnd, dDist, dAngle, ln.m_ptEnd);
    return ln;
}

CGLine CGLine::GetExtended(double dDist) const
{
    const double a = dGetAngle();
    CGLine ln(*this);
    vPolarPnt(m_ptStart, dDist, a + 180.0, ln.m_ptStart);
    vPolarPnt(m_ptEnd, dDist, a, ln.m_ptEnd);
    return ln;
}

CGLine CGLine::GetExtendedAtEnd(double dDist) const
{
    CGLine ln(*this);
    vPolarPnt(m_ptEnd, dDist, dGetAngle(), ln.m_ptEnd);
    return ln;
}

CGLine CGLine::GetOffsetTowards(double dDist, const CGPoint& ptSide) const
{
    return GetMovedPolar(dDist, dGetNormalAngle(ptSide));
}

bool CGLine::bContains(const CGPoint& p) const { return bPntOnSegment(m_ptStart, m_ptEnd, p, 0.05); }

bool CGLine::bIntersect(const CGLine& other, CGPoint& ptOut) const
{
    return bIntersectSegments(m_ptStart, m_ptEnd, other.m_ptStart, other.m_ptEnd, ptOut);
}

CGPoint CGLine::GetRayCut(const CGPoint& p, double dAngle) const
{
    // The hit flag is dropped, so a caller that has to tell a miss from a cut uses bIntersectRay.
    CGPoint ptCut;
    bIntersectSegmentRay(m_ptStart, m_ptEnd, p, dAngle, ptCut);
    return ptCut;
}

bool CGLine::bIntersectRay(const CGPoint& p, double dAngle, CGPoint& ptOut) const
{
    return bIntersectSegmentRay(m_ptStart, m_ptEnd, p, dAngle, ptOut);
}

CGPoint CGLine::GetFootPnt(const CGPoint& p) const
{
    CGPoint ptFoot;
    // The z is set after the call: that of p where the foot falls within the segment, otherwise 0.
    // bGetFootPnt leaves z as the helper left it in that second case.
    ptFoot.z = bGetFootPntOnSegment(m_ptStart, m_ptEnd, p, ptFoot) ? p.z : 0.0;
    return ptFoot;
}

bool CGLine::bGetFootPnt(const CGPoint& p, CGPoint& ptOut) const
{
    const bool bWithin = bGetFootPntOnSegment(m_ptStart, m_ptEnd, p, ptOut);
    if (bWithin)
        ptOut.z = p.z;
    return bWithin;
}

CGPoint CGLine::GetNearerEnd(const CGPoint& p) const
{
    // Plan distances; at equal distance the start wins because it is offered first.
    CGMinValue<double, CGPoint> nearest;
    nearest.vConsider(m_ptStart.dDist(p), m_ptStart);
    nearest.vConsider(m_ptEnd.dDist(p), m_ptEnd);
    return nearest.GetItem();
}

double CGLine::dDistToSegment(const CGPoint& p) const { return dDistPntSegment(p, m_ptStart, m_ptEnd); }

double CGLine::dDistToLine(const CGPoint& p) const { return dDistPntLine(m_ptStart, m_ptEnd, p); }

double CGLine::dSignedDist(const CGPoint& p, int nMode) const
{
    CGPoint ptFoot;
    bGetFootPntOnSegment(m_ptStart, m_ptEnd, p, ptFoot);
    const double d = p.dDist(ptFoot);
    if (std::fabs(d) <= 0.0005)
        return 0.0;
    // The sine is positive left of the line. For the line (0,0) to (10,0) and p (5,3), d is 3 and
    // the angle to p about 31 degrees, so dSigned is -3: mode 1 returns 3, mode 2 returns -3 and
    // mode 0 returns 3.
    const double dSide = dSinDeg(::dGetAngle(m_ptStart, p) - dGetAngle());
    const double dSigned = dSide >= 0.0 ? -d : d;
    if (nMode == 0)
        return d;
    return nMode == 1 ? -dSigned : dSigned;
}

double CGLine::dGetStation(const CGPoint& p) const { return dGetStationAlongDir(m_ptStart, dGetAngle(), p); }

double CGLine::dGetZAt(const CGPoint& p) const
{
    return dInterpolateY(0.0, m_ptStart.z, dLength2D(), m_ptEnd.z, dGetStation(p));
}

bool CGLine::bOverlap(const CGLine& other, CGLine& lnOut) const
{
    CGPoint ptFrom, ptTo;
    if (!bGetSegmentOverlap(m_ptStart, m_ptEnd, other.m_ptStart, other.m_ptEnd, ptFrom, ptTo))
        return false;
    // lnOut is written only when there is an overlap.
    lnOut.vSet(ptFrom, ptTo);
    return true;
}

// CGDirPnt and CGLineRef ----------------------------------------------------

CGDirPnt::CGDirPnt(const CGPoint& p, double dAngle, const CGPoint& ptRef)
    : m_pnt(p), m_dAngle(dAngle), m_nSide(kvgeom_point::bLeftOfDir(p, dAngle, ptRef) ? 1 : 0)
{
}

bool CGDirPnt::bSameSide(const CGPoint& p) const
{
    return (kvgeom_point::bLeftOfDir(m_pnt, m_dAngle, p) ? 1 : 0) == m_nSide;
}

CGLineRef::CGLineRef(const CGPoint& p0, const CGPoint& p1, const CGPoint& ptRef, void* pOwner)
    : m_line(p0, p1), m_ptRef(ptRef), m_pOwner(pOwner), m_nFlag(0)
{
    // A reference point on the line also reverses it and still lies on it afterwards. Start and
    // end may therefore differ from p0 and p1.
    if (!m_line.bIsLeft(ptRef))
        m_line = m_line.GetReversed();
}

// Coordinate scrambling ------------------------------------------------------

ULONGLONG nScrambleBits(ULONGLONG nBits, BOOL bStoring) { return kvscramble::nScrambled(nBits, bStoring != FALSE); }

double dScrambleDouble(double d, BOOL bStoring)
{
    return std::bit_cast<double>(nScrambleBits(std::bit_cast<ULONGLONG>(d), bStoring));
}

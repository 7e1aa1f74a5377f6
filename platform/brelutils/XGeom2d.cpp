/*
 * Computes distances, projections, offsets and crossings for lines given by two points. The
 * results rest on dot and cross products of the direction from m_pt1 to m_pt2, so the order of the
 * points decides which side is left and which way parameters grow. Overlapping builds on the
 * distance and projection methods, and the parallel test on LineInt. Lines without length are
 * caught before a division by their length.
 */
#include "platform/brelutils/XGeom2d.h"

#include <cmath>
#include <utility>

double CXLine2d::XPerpDist(const CXPoint2d& p) const
{
    const double dx = m_pt2.x - m_pt1.x, dy = m_pt2.y - m_pt1.y;
    const double dLen = std::hypot(dx, dy);
    if (dLen == 0.0)
        return std::hypot(p.x - m_pt1.x, p.y - m_pt1.y);
    return std::fabs(dx * (p.y - m_pt1.y) - dy * (p.x - m_pt1.x)) / dLen;
}

double CXLine2d::XGetLnRj(const CXPoint2d& p) const
{
    const double dx = m_pt2.x - m_pt1.x, dy = m_pt2.y - m_pt1.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 == 0.0)
        return 0.0;
    return ((p.x - m_pt1.x) * dx + (p.y - m_pt1.y) * dy) / d2;
}

void CXLine2d::MakeParLine(double dDist, CXLine2d& out) const
{
    const double dx = m_pt2.x - m_pt1.x, dy = m_pt2.y - m_pt1.y;
    const double dLen = std::hypot(dx, dy);
    out = *this;
    if (dLen == 0.0)
        return;
    // The direction turned a quarter to the left: (0,0)-(10,0) moved by 2 becomes (0,2)-(10,2).
    const double ox = -dy / dLen * dDist, oy = dx / dLen * dDist;
    out.m_pt1 = CXPoint2d(m_pt1.x + ox, m_pt1.y + oy);
    out.m_pt2 = CXPoint2d(m_pt2.x + ox, m_pt2.y + oy);
}

bool CXLine2d::AreTheLinesParallel(const CXLine2d& other) const
{
    CXPoint2d pt;
    return LineInt(other, pt) == XLINE_PARALLEL;
}

int CXLine2d::LineInt(const CXLine2d& other, CXPoint2d& ptOut) const
{
    const double ax = m_pt2.x - m_pt1.x, ay = m_pt2.y - m_pt1.y;
    const double bx = other.m_pt2.x - other.m_pt1.x, by = other.m_pt2.y - other.m_pt1.y;
    const double dDenom = ax * by - ay * bx;
    const double dScale = std::hypot(ax, ay) * std::hypot(bx, by);
    // dDenom / dScale is the sine of the angle between the lines, so the limit does not depend on
    // their lengths. ptOut stays unwritten here.
    if (dScale == 0.0 || std::fabs(dDenom) <= 1e-12 * dScale)
        return XLINE_PARALLEL;
    const double cx = other.m_pt1.x - m_pt1.x, cy = other.m_pt1.y - m_pt1.y;
    const double t = (cx * by - cy * bx) / dDenom;
    const double u = (cx * ay - cy * ax) / dDenom;
    ptOut.x = m_pt1.x + t * ax;
    ptOut.y = m_pt1.y + t * ay;
    constexpr double kEps = 1e-9;
    const bool bOnFirst = t >= -kEps && t <= 1.0 + kEps;
    const bool bOnSecond = u >= -kEps && u <= 1.0 + kEps;
    if (bOnFirst && bOnSecond)
        return XLINE_ON_BOTH;
    if (bOnFirst)
        return XLINE_ON_FIRST;
    return bOnSecond ? XLINE_ON_SECOND : XLINE_OUTSIDE;
}

int CXLine2d::Overlapping(const CXLine2d& other) const
{
    constexpr double kAcross = 0.5;
    if (XPerpDist(other.m_pt1) > kAcross || XPerpDist(other.m_pt2) > kAcross)
        return eOverlapNone;
    const double dLen = std::hypot(m_pt2.x - m_pt1.x, m_pt2.y - m_pt1.y);
    if (dLen == 0.0)
        return eOverlapNone;
    // Stations along this segment in its own length units.
    double a = XGetLnRj(other.m_pt1) * dLen, b = XGetLnRj(other.m_pt2) * dLen;
    // The other segment may run the opposite way.
    if (a > b)
        std::swap(a, b);
    constexpr double kAlong = 1e-6;
    if (b < -kAlong || a > dLen + kAlong)
        return eOverlapNone;
    // Without this test a segment from 10 to 15 on one from 0 to 10 would count as partly over it.
    if (std::fabs(b) <= kAlong || std::fabs(a - dLen) <= kAlong)
        return eOverlapTouching;
    // Equal segments meet this test and the next, so they count as contained.
    if (a <= kAlong && b >= dLen - kAlong)
        return eOverlapContained;
    if (a >= -kAlong && b <= dLen + kAlong)
        return eOverlapContains;
    return eOverlapPartly;
}

bool IsParallelAngle(double dAngle1, double dAngle2)
{
    // Five thousandths of a degree, the program's own test for parallel members.
    constexpr double dTolerance = 0.005 * 3.14159265358979323846 / 180.0;
    constexpr double dHalfTurn = 3.14159265358979323846;
    // Removes whole half turns; the rest may lie just above 0 or just below a half turn. 179.999
    // and 0 degrees leave 179.999, which is 0.001 short of 180 and so parallel.
    double d = std::fmod(std::fabs(dAngle1 - dAngle2), dHalfTurn);
    return d < dTolerance || dHalfTurn - d < dTolerance;
}

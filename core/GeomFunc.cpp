#include "core/GeomFunc.h"
#include "core/GeomTurns.h"
#include "core/SegmentBox.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

#include "bracing/AngleDeg.h"
#include "views/DegMath.h"

using kvdeg::dNorm360;

// Angles ---------------------------------------------------------------------

double dFoldAngle(double dAngle)
{
    const double c = dCosDeg(dAngle);
    const double s = dSinDeg(dAngle);
    if (c < -0.01 || (std::fabs(c) <= 0.01 && s <= 0.0))
        return dAngle - 180.0;
    return dAngle;
}

double dFoldTo180(double dAngle)
{
    while (dAngle > 180.0)
        dAngle -= 360.0;
    while (dAngle < -180.0)
        dAngle += 360.0;
    if (dAngle >= 180.0)
        dAngle -= 180.0;
    else if (dAngle < 0.0)
        dAngle += 180.0;
    return dAngle;
}

double dGetLineAngle180(const CGPoint& a, const CGPoint& b)
{
    return dFoldAngle(dGetAngle(a, b));
}

bool bParallelSegments(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, double dTol)
{
    const double dDiff = std::fabs(dGetAngle(a, b) - dGetAngle(c, d));
    return dDiff < dTol || std::fabs(dDiff - 360.0) < dTol || std::fabs(dDiff - 180.0) < dTol;
}

double dMinAngleRight(double a, double b)
{
    a = dNorm360(a);
    b = dNorm360(b);
    if (dSinDeg(a) < 0.0 && dSinDeg(b) > 0.0)
        return 0.0;
    return dCosDeg(a) >= dCosDeg(b) ? a : b;
}

double dMinAngleLeft(double a, double b)
{
    a = dNorm360(a);
    b = dNorm360(b);
    if (dSinDeg(a) > 0.0 && dSinDeg(b) < 0.0)
        return 180.0;
    return dCosDeg(a) < dCosDeg(b) ? a : b;
}

double dMinAngleUp(double a, double b)
{
    a = dNorm360(a);
    b = dNorm360(b);
    if (dCosDeg(a) > 0.0 && dCosDeg(b) < 0.0)
        return 90.0;
    return dSinDeg(a) >= dSinDeg(b) ? a : b;
}

double dMinAngleDown(double a, double b)
{
    a = dNorm360(a);
    b = dNorm360(b);
    if (dCosDeg(a) < 0.0 && dCosDeg(b) > 0.0)
        return 270.0;
    return dSinDeg(a) < dSinDeg(b) ? a : b;
}

bool bDirWithinSweep(double cx, double cy, double a1, double a2, double px, double py)
{
    const double dDir = dGetAngleDeg(cx, cy, px, py);
    const double g = dNorm360(dDir - a1);
    const double s = dNorm360(a2 - a1);
    return s >= g;
}

bool bInsideAngle(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                  double& x, double& y)
{
    vPolarPntXY(x0, y0, x1, y1, dDistXY(x1, y1, x2, y2), x, y);
    return bDirWithinSweep(x1, y1, dGetAngleDeg(x1, y1, x2, y2), dGetAngleDeg(x1, y1, x3, y3), x, y);
}

bool bInsideAnglePnt(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2, const CGPoint& p3, CGPoint& ptOut)
{
    return bInsideAngle(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, ptOut.x, ptOut.y);
}

double dGetAngleXZ(const CGPoint& a, const CGPoint& b)
{
    return kvdeg::dDirOfDelta(b.x - a.x, b.z - a.z);
}

// Numbers --------------------------------------------------------------------

int nDeviceCoordinate(double d)
{
    constexpr double dEdge = 1.0e9;
    if (std::isnan(d))
        return 0;
    return int(std::clamp(d, -dEdge, dEdge));
}

int nRoundedHalfUp(double d)
{
    const double v = d + 0.5;
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

double dRoundDecimals(const double& dValue, int nDecimals)
{
    const double f = dPowInt(10.0, (short)nDecimals);
    // One decimal more is kept and the rest cut off before the rounding, so
    // 1.005 (stored as 1.00499...) rounds to 1.0 as it always did.
    const double dCut = std::floor(std::fabs(dValue) * (f * 10.0)) * 0.1;
    const double dFloor = std::floor(dCut);
    const double dRounded = (dCut - dFloor >= 0.5) ? dFloor + 1.0 : dFloor;
    const double dResult = dRounded / f;
    return dValue < 0.0 ? -dResult : dResult;
}

namespace kvgeom_func
{
double dPowInteger(double dBase, long long nPower)
{
    const bool bNegative = nPower < 0;
    unsigned long long n = bNegative ? (unsigned long long)(-nPower) : (unsigned long long)nPower;
    double dResult = 1.0;
    double dFactor = dBase;
    while (n != 0)
    {
        if (n & 1u)
            dResult *= dFactor;
        dFactor *= dFactor;
        n >>= 1;
    }
    return bNegative ? 1.0 / dResult : dResult;
}
} // namespace kvgeom_func

double dPowInt(double dBase, short nPower) { return kvgeom_func::dPowInteger(dBase, nPower); }
double dPowLong(double dBase, LONG nPower) { return kvgeom_func::dPowInteger(dBase, nPower); }

double dInterpolateY(double x1, double y1, double x2, double y2, double x)
{
    if (std::fabs(x1 - x2) < 0.01)
        return (y1 + y2) * 0.5;
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

void vLineEquation(double x1, double y1, double x2, double y2, double& dSlope, double& dIntercept)
{
    dSlope = (y2 - y1) / (x2 - x1);
    dIntercept = y1 - dSlope * x1;
}

// Distances ------------------------------------------------------------------

double dDistXYParts(double x1, double y1, double x2, double y2, double& dx, double& dy)
{
    dx = std::fabs(x2 - x1);
    dy = std::fabs(y2 - y1);
    return std::hypot(dx, dy);
}

double dDistXYAbs(const CGPoint& a, const CGPoint& b, double& dx, double& dy)
{
    return dDistXYParts(a.x, a.y, b.x, b.y, dx, dy);
}

double dDist3DXYZ(double x1, double y1, double z1, double x2, double y2, double z2)
{
    return CGPoint(x1, y1, z1).dDist3D(CGPoint(x2, y2, z2));
}

namespace kvgeom_func
{
// Exact perpendicular foot on the infinite line through a and b; a itself for
// a line without length.
inline void vProject(const CGPoint& a, const CGPoint& b, const CGPoint& p, double& fx, double& fy)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 == 0.0)
    {
        fx = a.x;
        fy = a.y;
        return;
    }
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / d2;
    fx = a.x + t * dx;
    fy = a.y + t * dy;
}
} // namespace kvgeom_func

double dDistPntSegment(const CGPoint& p, const CGPoint& a, const CGPoint& b)
{
    double fx, fy;
    kvgeom_func::vProject(a, b, p, fx, fy);
    const double dLen = a.dDist(b);
    if (dDistXY(fx, fy, a.x, a.y) < dLen && dDistXY(fx, fy, b.x, b.y) < dLen)
        return dDistXY(fx, fy, p.x, p.y);
    return std::min(p.dDist(a), p.dDist(b));
}

double dDistPntLine(const CGPoint& a, const CGPoint& b, const CGPoint& p)
{
    double fx, fy;
    kvgeom_func::vProject(a, b, p, fx, fy);
    return dDistXY(fx, fy, p.x, p.y);
}

double dDistSegments(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d)
{
    CGPoint ptCut;
    if (bIntersectSegments(a, b, c, d, ptCut))
        return 0.0;
    return std::min(std::min(dDistPntSegment(a, c, d), dDistPntSegment(b, c, d)),
                    std::min(dDistPntSegment(c, a, b), dDistPntSegment(d, a, b)));
}

// Rotation and polar points --------------------------------------------------

void vCosSinDeg(double dAngle, double& c, double& s)
{
    struct SKept
    {
        bool bKnown = false;
        std::uint64_t nBits = 0;
        double c = 0.0, s = 0.0;
    };
    thread_local SKept t_kept;
    const std::uint64_t nBits = std::bit_cast<std::uint64_t>(dAngle);
    if (!t_kept.bKnown || t_kept.nBits != nBits)
        t_kept = {true, nBits, dCosDeg(dAngle), dSinDeg(dAngle)};
    c = t_kept.c;
    s = t_kept.s;
}

SPlaneTurn::SPlaneTurn(double dAngle) : c(dCosDeg(dAngle)), s(dSinDeg(dAngle)) {}

void vRotatePoint(double cx, double cy, double px, double py, double dAngle, double& x, double& y)
{
    vRotatePointCS(cx, cy, px, py, dCosDeg(dAngle), dSinDeg(dAngle), x, y);
}

void vRotateCGPoint(const CGPoint& ptCentre, const CGPoint& p, double dAngle, CGPoint& ptOut)
{
    vRotatePoint(ptCentre.x, ptCentre.y, p.x, p.y, dAngle, ptOut.x, ptOut.y);
}

CGPoint ptRotatedAbout(const CGPoint& ptCentre, const CGPoint& p, double dAngle)
{
    CGPoint ptResult = p;
    vRotateCGPoint(ptCentre, p, dAngle, ptResult);
    return ptResult;
}

CGPoint ptMirroredInAxis(const CGPoint& p, const CGPoint& ptAxis, double dAxisAngle)
{
    return ptRotatedAbout(ptAxis, p, 2.0 * (dAxisAngle - dGetAngleDeg(ptAxis.x, ptAxis.y, p.x, p.y)));
}

void vPolarPnt(const CGPoint& p, double dDist, double dAngle, CGPoint& ptOut)
{
    vRotatePoint(p.x, p.y, p.x + dDist, p.y, dAngle, ptOut.x, ptOut.y);
}

void vPolarPntXY(double x0, double y0, double x1, double y1, double dDist, double& x, double& y)
{
    vRotatePoint(x1, y1, x1 + dDist, y1, dGetAngleDeg(x1, y1, x0, y0), x, y);
}

void vPolarPntTowards(const CGPoint& p0, const CGPoint& p1, double dDist, CGPoint& ptOut)
{
    vPolarPntXY(p0.x, p0.y, p1.x, p1.y, dDist, ptOut.x, ptOut.y);
}

double dGetStationAlongDir(const CGPoint& ptOrigin, double dAngle, const CGPoint& p)
{
    double x, y;
    vRotatePoint(ptOrigin.x, ptOrigin.y, p.x, p.y, -dAngle, x, y);
    return x - ptOrigin.x;
}

// Lines, rays and segments ---------------------------------------------------

int iIntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                    double& x, double& y)
{
    // The determinant is compared unscaled, so short point pairs count as
    // parallel sooner than long ones; callers depend on that.
    const double d = (x3 - x4) * (y1 - y2) - (y3 - y4) * (x1 - x2);
    const bool bBothHorizontal = std::fabs(y1 - y2) < 0.001 && std::fabs(y3 - y4) < 0.001;
    const bool bBothVertical = std::fabs(x1 - x2) < 0.001 && std::fabs(x3 - x4) < 0.001;
    if (std::fabs(d) <= 0.01 || bBothHorizontal || bBothVertical)
    {
        x = (x1 + x3) * 0.5;
        y = (y1 + y3) * 0.5;
        return 0;
    }
    const double a = x1 * y2 - y1 * x2;
    const double b = x3 * y4 - y3 * x4;
    x = -(a * (x3 - x4) - (x1 - x2) * b) / d;
    y = -(a * (y3 - y4) - (y1 - y2) * b) / d;
    return 1;
}

namespace kvgeom_func
{
constexpr double kFarDist = 50000.0;
}

int iIntersectDirsCS(double x1, double y1, double c1, double s1, double x2, double y2, double c2, double s2,
                     double& x, double& y)
{
    using kvgeom_func::kFarDist;
    return iIntersectLines(x1, y1, x1 + kFarDist * c1, y1 + kFarDist * s1, x2, y2, x2 + kFarDist * c2,
                           y2 + kFarDist * s2, x, y);
}

int iIntersectDirs(double x1, double y1, double dAngle1, double x2, double y2, double dAngle2, double& x, double& y)
{
    return iIntersectDirsCS(x1, y1, dCosDeg(dAngle1), dSinDeg(dAngle1), x2, y2, dCosDeg(dAngle2), dSinDeg(dAngle2),
                            x, y);
}

int iIntersectDirsPnt(const CGPoint& p, double dAngle1, const CGPoint& q, double dAngle2, CGPoint& ptOut)
{
    return iIntersectDirs(p.x, p.y, dAngle1, q.x, q.y, dAngle2, ptOut.x, ptOut.y);
}

int iIntersectTurnsPnt(const CGPoint& p, const SPlaneTurn& dir1, const CGPoint& q, const SPlaneTurn& dir2,
                       CGPoint& ptOut)
{
    return iIntersectDirsCS(p.x, p.y, dir1.c, dir1.s, q.x, q.y, dir2.c, dir2.s, ptOut.x, ptOut.y);
}

namespace kvgeom_func
{
inline bool bOnPair(double x1, double y1, double x2, double y2, double x, double y)
{
    constexpr double kEps = kSegmentMeetTolerance;
    const double dLen = dDistXY(x1, y1, x2, y2);
    const double d1 = dDistXY(x1, y1, x, y);
    const double d2 = dDistXY(x2, y2, x, y);
    return d1 <= dLen + kEps && d2 <= dLen + kEps && std::fabs(dLen - d2 - d1) <= kEps;
}
} // namespace kvgeom_func

int iIntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y)
{
    if (iIntersectLines(x1, y1, x2, y2, x3, y3, x4, y4, x, y) == 0)
        return 0;
    return (kvgeom_func::bOnPair(x1, y1, x2, y2, x, y) && kvgeom_func::bOnPair(x3, y3, x4, y4, x, y)) ? 1 : 0;
}

bool bIntersectSegments(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, CGPoint& ptOut)
{
    return iIntersectSegments(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, ptOut.x, ptOut.y) == 1;
}

int iIntersectSegmentDir(double x1, double y1, double x2, double y2, double x3, double y3, double dAngle,
                         double& x, double& y)
{
    using kvgeom_func::kFarDist;
    return iIntersectSegments(x1, y1, x2, y2, x3, y3, x3 + kFarDist * dCosDeg(dAngle),
                              y3 + kFarDist * dSinDeg(dAngle), x, y);
}

bool bIntersectSegmentRay(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dAngle, CGPoint& ptOut)
{
    if (iIntersectDirsPnt(a, dGetAngle(a, b), p, dAngle, ptOut) == 0)
        return false;
    return bPntOnSegment(a, b, ptOut, 0.05);
}

int iGetFootPnt(double x1, double y1, double x2, double y2, double px, double py, double& x, double& y)
{
    const double t = (std::fabs(x2 - x1) > 1e9 || std::fabs(y2 - y1) > 1e9) ? 0.001 : 0.00001;
    if (x1 > x2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (std::fabs(y2 - y1) <= t)
    {
        x = px;
        y = y1;
    }
    else if (std::fabs(x2 - x1) <= t)
    {
        x = x1;
        y = py;
    }
    else
    {
        const double m = (y2 - y1) / (x2 - x1);
        const double c = y1 - m * x1;
        x = (px + m * (py - c)) / (1.0 + m * m);
        y = m * x + c;
    }
    const double yMin = std::min(y1, y2), yMax = std::max(y1, y2);
    return (x1 - t <= x && x <= x2 + t && yMin - t <= y && y <= yMax + t) ? 1 : 0;
}

bool bGetFootPntOnSegment(const CGPoint& a, const CGPoint& b, const CGPoint& p, CGPoint& ptOut)
{
    return iGetFootPnt(a.x, a.y, b.x, b.y, p.x, p.y, ptOut.x, ptOut.y) == 1;
}

bool bPntOnSegmentXY(double x1, double y1, double x2, double y2, double px, double py, double dTol)
{
    if (px < std::min(x1, x2) - dTol || px > std::max(x1, x2) + dTol)
        return false;
    if (py < std::min(y1, y2) - dTol || py > std::max(y1, y2) + dTol)
        return false;
    return dDistPntSegment(CGPoint(px, py), CGPoint(x1, y1), CGPoint(x2, y2)) < dTol;
}

bool bPntOnSegment(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dTol)
{
    return bPntOnSegmentXY(a.x, a.y, b.x, b.y, p.x, p.y, dTol);
}

bool bPntOnSegmentXYZ(const CGLine& line, const CGPoint& p)
{
    const CGPoint& a = line.m_ptStart;
    const CGPoint& b = line.m_ptEnd;
    return bPntOnSegmentXY(a.x, a.y, b.x, b.y, p.x, p.y, 0.05) &&
           bPntOnSegmentXY(a.x, a.z, b.x, b.z, p.x, p.z, 0.05);
}

namespace kvgeom_func
{
// Whether q lies before p along the direction dAngle: left of the line
// through p at dAngle + 90.
inline bool bBefore(const CGPoint& q, const CGPoint& p, double dAngle)
{
    const double a = dAngle + 180.0;
    return (q.x - p.x) * dCosDeg(a) + (q.y - p.y) * dSinDeg(a) > 0.0;
}
} // namespace kvgeom_func

bool bGetSegmentOverlap(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d,
                        CGPoint& ptFrom, CGPoint& ptTo)
{
    CGPoint f3 = c, f4 = d;
    const bool b3 = bGetFootPntOnSegment(a, b, c, f3);
    const bool b4 = bGetFootPntOnSegment(a, b, d, f4);
    const double dAngle = dGetAngle(a, b);
    if (b3 && b4)
    {
        ptFrom = f3;
        ptTo = f4;
    }
    else if (b4)
    {
        if (kvgeom_func::bBefore(f3, f4, dAngle)) { ptFrom = a; ptTo = f4; }
        else { ptFrom = f4; ptTo = b; }
    }
    else if (b3)
    {
        if (kvgeom_func::bBefore(f4, f3, dAngle)) { ptFrom = a; ptTo = f3; }
        else { ptFrom = f3; ptTo = b; }
    }
    else
    {
        if (dDistPntSegment(a, f3, f4) > 0.1 || dDistPntSegment(b, f3, f4) > 0.1)
            return false;
        ptFrom = a;
        ptTo = b;
    }
    return true;
}

double dGetZOnSlope(const CGPoint& a, const CGPoint& b, const CGPoint& p)
{
    if (a.bNear2D(b))
        return a.z;
    const double s = dGetStationAlongDir(a, dGetAngle(a, b), p);
    const double dSlope = std::atan((b.z - a.z) / a.dDist(b)) * kvdeg::kDegPerRad;
    double x, z;
    iIntersectDirs(a.x, a.z, dSlope, a.x + s, 0.0, 90.0, x, z);
    return z;
}

void vOrderByDistance(CGPoint& ptOut, const CGPoint& r1, const CGPoint& r2, CGPoint a, CGPoint b)
{
    if (a.dDist(r1) > b.dDist(r1))
        std::swap(a, b);
    ptOut = a.dDist(r1) < b.dDist(r2) ? a : b;
}

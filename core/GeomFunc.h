// Plane geometry shared by the whole model: angle arithmetic, rounding,
// distances, rotation and polar points, intersections of lines, rays and
// segments, feet and point-on-segment tests. Each function keeps its own fixed
// tolerance; outlines, wall joints and truss placement rely on them exactly.
// Coordinate forms take separate doubles; CGPoint forms write x and y of their
// output point and leave its z alone unless said otherwise.
#pragma once

#include <cmath>

#include "core/GPoint.h"

// Angles ---------------------------------------------------------------------

double dFoldAngle(double dAngle);
// Whole turns off to -180..180, then into 0 (inclusive) to 180 (exclusive).
double dFoldTo180(double dAngle);
double dGetLineAngle180(const CGPoint& a, const CGPoint& b);
inline bool bSameAngle(double a, double b, double dTol)
{
    const double d = std::fabs(a - b);
    return d < dTol || std::fabs(d - 360.0) < dTol;
}
inline bool bPerpAngle(double a, double b, double dTol)
{
    return bSameAngle(a, b + 90.0, dTol) || bSameAngle(a, b - 90.0, dTol);
}
bool bParallelSegments(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, double dTol);
double dMinAngleRight(double a, double b);
double dMinAngleLeft(double a, double b);
double dMinAngleUp(double a, double b);
double dMinAngleDown(double a, double b);
bool bDirWithinSweep(double cx, double cy, double a1, double a2, double px, double py);
bool bInsideAngle(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                  double& x, double& y);
bool bInsideAnglePnt(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2, const CGPoint& p3, CGPoint& ptOut);
double dGetAngleXZ(const CGPoint& a, const CGPoint& b);

// Numbers --------------------------------------------------------------------

inline bool bNearlyEqual(double a, double b, double dTol) { return std::fabs(a - b) < dTol; }
inline bool bInRange(double a, double b, double dValue, double dTol)
{
    const double lo = (a < b ? a : b) - dTol;
    const double hi = (a < b ? b : a) + dTol;
    return lo <= dValue && dValue <= hi;
}
inline int iRound(double x) { return (int)(x > 0.0 ? std::floor(x + 0.5) : std::ceil(x - 0.5)); }
double dRoundDecimals(const double& dValue, int nDecimals);
// A device coordinate or length of a world value, truncated toward zero:
// the huge, infinite or undefined numbers of a damaged file, design script
// or drawing land at the edge of a range that leaves room for two offsets
// of a window or picture on top before an int overflows; NaN gives 0.
int nDeviceCoordinate(double d);
// int(d + 0.5), with what no int holds at the nearest end and NaN as 0: a
// setting of a damaged file may hold any number.
int nRoundedHalfUp(double d);
double dPowInt(double dBase, short nPower);
double dPowLong(double dBase, LONG nPower);
double dInterpolateY(double x1, double y1, double x2, double y2, double x);
void vLineEquation(double x1, double y1, double x2, double y2, double& dSlope, double& dIntercept);

// Distances (in plan unless said otherwise) ---------------------------------

inline double dDistXY(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
double dDistXYParts(double x1, double y1, double x2, double y2, double& dx, double& dy);
double dDistXYAbs(const CGPoint& a, const CGPoint& b, double& dx, double& dy);
double dDist3DXYZ(double x1, double y1, double z1, double x2, double y2, double z2);
inline double dDist3D(const CGPoint& a, const CGPoint& b) { return a.dDist3D(b); }
inline bool bNearXY(const CGPoint& p, const CGPoint& q, double dTol)
{
    return std::fabs(p.x - q.x) <= dTol && std::fabs(p.y - q.y) <= dTol;
}
double dDistPntSegment(const CGPoint& p, const CGPoint& a, const CGPoint& b);
double dDistPntLine(const CGPoint& a, const CGPoint& b, const CGPoint& p);
double dDistSegments(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d);

// Rotation and polar points --------------------------------------------------

void vRotatePoint(double cx, double cy, double px, double py, double dAngle, double& x, double& y);
void vRotateCGPoint(const CGPoint& ptCentre, const CGPoint& p, double dAngle, CGPoint& ptOut);
// p turned about the centre by dAngle degrees, its height kept.
CGPoint ptRotatedAbout(const CGPoint& ptCentre, const CGPoint& p, double dAngle);
// p mirrored in the axis through ptAxis at dAxisAngle degrees, its height kept.
CGPoint ptMirroredInAxis(const CGPoint& p, const CGPoint& ptAxis, double dAxisAngle);
void vPolarPnt(const CGPoint& p, double dDist, double dAngle, CGPoint& ptOut);
// The point moved by the distance in the direction, keeping its z.
inline CGPoint ptPolarPnt(const CGPoint& p, double dDist, double dAngle)
{
    CGPoint ptResult = p;
    vPolarPnt(p, dDist, dAngle, ptResult);
    return ptResult;
}
void vPolarPntXY(double x0, double y0, double x1, double y1, double dDist, double& x, double& y);
void vPolarPntTowards(const CGPoint& p0, const CGPoint& p1, double dDist, CGPoint& ptOut);
double dGetStationAlongDir(const CGPoint& ptOrigin, double dAngle, const CGPoint& p);

// Lines, rays and segments ---------------------------------------------------

int iIntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                    double& x, double& y);
int iIntersectDirs(double x1, double y1, double dAngle1, double x2, double y2, double dAngle2, double& x, double& y);
int iIntersectDirsPnt(const CGPoint& p, double dAngle1, const CGPoint& q, double dAngle2, CGPoint& ptOut);
int iIntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double& x, double& y);
bool bIntersectSegments(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, CGPoint& ptOut);
int iIntersectSegmentDir(double x1, double y1, double x2, double y2, double x3, double y3, double dAngle,
                         double& x, double& y);
bool bIntersectSegmentRay(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dAngle, CGPoint& ptOut);
int iGetFootPnt(double x1, double y1, double x2, double y2, double px, double py, double& x, double& y);
bool bGetFootPntOnSegment(const CGPoint& a, const CGPoint& b, const CGPoint& p, CGPoint& ptOut);
bool bPntOnSegmentXY(double x1, double y1, double x2, double y2, double px, double py, double dTol);
bool bPntOnSegment(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dTol);
bool bPntOnSegmentXYZ(const CGLine& line, const CGPoint& p);
bool bGetSegmentOverlap(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d,
                        CGPoint& ptFrom, CGPoint& ptTo);
double dGetZOnSlope(const CGPoint& a, const CGPoint& b, const CGPoint& p);
void vOrderByDistance(CGPoint& ptOut, const CGPoint& r1, const CGPoint& r2, CGPoint a, CGPoint b);

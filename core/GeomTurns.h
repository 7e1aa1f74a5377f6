// The intersection of two directions and the turn of a point, with each
// direction given by its cosine and sine: a caller that asks many of one
// direction takes its sine and cosine once. The angle forms of GeomFunc.h
// are these with dCosDeg and dSinDeg of the angle, so both give the same
// bits.
#pragma once

#include "core/GPoint.h"

int iIntersectDirsCS(double x1, double y1, double c1, double s1, double x2, double y2, double c2, double s2,
                     double& x, double& y);
inline void vRotatePointCS(double cx, double cy, double px, double py, double c, double s, double& x, double& y)
{
    const double dx = px - cx, dy = py - cy;
    x = cx + c * dx - s * dy;
    y = cy + s * dx + c * dy;
}

// A turn in plan by one angle in degrees, its cosine and sine taken once: a
// search that turns many points by a member's angle, or meets many lines
// with the member's direction, gives the same doubles as vRotatePoint and
// iIntersectDirs.
struct SPlaneTurn
{
    double c, s;
    explicit SPlaneTurn(double dAngle);
    void vTurnXY(double cx, double cy, double px, double py, double& x, double& y) const
    {
        vRotatePointCS(cx, cy, px, py, c, s, x, y);
    }
    // Only x and y are written, as by vRotateCGPoint.
    void vTurn(const CGPoint& ptCentre, const CGPoint& p, CGPoint& ptOut) const
    {
        vTurnXY(ptCentre.x, ptCentre.y, p.x, p.y, ptOut.x, ptOut.y);
    }
    // The point moved by the distance in this direction, its z kept: as
    // ptPolarPnt.
    CGPoint ptPolar(const CGPoint& p, double dDist) const
    {
        CGPoint ptResult = p;
        vTurnXY(p.x, p.y, p.x + dDist, p.y, ptResult.x, ptResult.y);
        return ptResult;
    }
    // The offset turned by this angle, in plan: as the turn of a point
    // about the origin.
    CGPoint ptTurned(const CGPoint& p) const { return CGPoint(p.x * c - p.y * s, p.x * s + p.y * c, 0.0); }
};

// Where the line through p in the first direction meets the line through q
// in the second; as iIntersectDirsPnt.
int iIntersectTurnsPnt(const CGPoint& p, const SPlaneTurn& dir1, const CGPoint& q, const SPlaneTurn& dir2,
                       CGPoint& ptOut);

// dCosDeg and dSinDeg of the angle, those of the thread's last angle kept:
// a member's points are offset across its direction at one end and then at
// the other.
void vCosSinDeg(double dAngle, double& c, double& s);

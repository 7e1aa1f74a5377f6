// The intersection of two directions and the turn of a point, with each
// direction given by its cosine and sine: a caller that asks many of one
// direction takes its sine and cosine once. The angle forms of GeomFunc.h
// are these with dCosDeg and dSinDeg of the angle, so both give the same
// bits.
#pragma once

int iIntersectDirsCS(double x1, double y1, double c1, double s1, double x2, double y2, double c2, double s2,
                     double& x, double& y);
void vRotatePointCS(double cx, double cy, double px, double py, double c, double s, double& x, double& y);
// dCosDeg and dSinDeg of the angle, those of the thread's last angle kept:
// a member's points are offset across its direction at one end and then at
// the other.
void vCosSinDeg(double dAngle, double& c, double& s);

// Polygon, circle, arc and space geometry: point-in-polygon tests, polygon
// orientation and offsets, primitives against rectangles, circles through
// points, arc lengths and polylines, intersections of segments, circles and
// arcs, skew lines, plane normals, quaternions and 4 x 4 inversion. An arc runs
// counter-clockwise from the direction of its start point to the direction of
// its end point; its radius is the distance from the centre to the start.
// Intersection functions return the number of points found.
#pragma once

#include "core/GPoint.h"

class CGPointArray;
class CGRect;

// Circles and arcs -----------------------------------------------------------

int iCircleCut(double x1, double y1, double x2, double y2, double dRadius, double& x, double& y);
int iCircleCutPnt(const CGPoint& p1, const CGPoint& p2, double dRadius, CGPoint& ptCentre);
int iCircleThrough3(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy,
                    double& dRadius);
int iCircleThrough3Pnt(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3, CGPoint& ptCentre,
                       double& dRadius);
double dArcLength(double dStartAngle, double dEndAngle, const CGPoint& ptCentre, double dRadius);
double dArcLengthPnts(const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptCentre, double dRadius);
bool bFillArcPnts(const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptCentre, double dRadius,
                  CGPointArray& aPoints, int nFirst, int nCount, BOOL bExactEnds);
int iCircleCircleCut(double x1, double y1, double r1, double x2, double y2, double r2, double& x1Out,
                     double& y1Out, double& x2Out, double& y2Out);
int iCircleCircleCutPnt(const CGPoint& c1, double r1, const CGPoint& c2, double r2, CGPoint& ptOut1,
                        CGPoint& ptOut2);
int iSegmentCircleCut(double x1, double y1, double x2, double y2, double cx, double cy, double dRadius,
                      double& x1Out, double& y1Out, double& x2Out, double& y2Out);
int iSegmentCircleCutPnt(const CGPoint& p1, const CGPoint& p2, const CGPoint& ptCentre, double dRadius,
                         CGPoint& ptOut1, CGPoint& ptOut2);
int iSegmentArcCut(double x1, double y1, double x2, double y2, double cx, double cy, double sx, double sy,
                   double ex, double ey, double& x1Out, double& y1Out, double& x2Out, double& y2Out);
int iSegmentArcCutPnt(const CGPoint& p1, const CGPoint& p2, const CGPoint& ptCentre, const CGPoint& ptStart,
                      const CGPoint& ptEnd, CGPoint& ptOut1, CGPoint& ptOut2);
int iArcCircleCut(double acx, double acy, double sx, double sy, double ex, double ey, double cx, double cy,
                  double dRadius, double& x1Out, double& y1Out, double& x2Out, double& y2Out);
int iArcCircleCutPnt(const CGPoint& ptArcCentre, const CGPoint& ptStart, const CGPoint& ptEnd,
                     const CGPoint& ptCentre, double dRadius, CGPoint& ptOut1, CGPoint& ptOut2);
int iArcArcCut(double c1x, double c1y, double s1x, double s1y, double e1x, double e1y, double c2x, double c2y,
               double s2x, double s2y, double e2x, double e2y, double& x1Out, double& y1Out, double& x2Out,
               double& y2Out);
int iArcArcCutPnt(const CGPoint& c1, const CGPoint& s1, const CGPoint& e1, const CGPoint& c2, const CGPoint& s2,
                  const CGPoint& e2, CGPoint& ptOut1, CGPoint& ptOut2);
int iCircleRectCut(const CGRect& rc, const CGPoint& ptCentre, double dRadius, CGPointArray& aPoints);

// Space ----------------------------------------------------------------------

inline double dLength3D(const CGPoint& v) { return v.dLength(); }
inline CGPoint GetUnitVector(const CGPoint& v) { return v * (1.0 / v.dLength()); }
inline CGPoint GetUnitDir(const CGPoint& p, const CGPoint& q) { return GetUnitVector(q - p); }
double dGetAngleBetween(const CGPoint& a, const CGPoint& b, const CGPoint& vReference);
double dDistSkewLines(const CGPoint& a, const CGPoint& b, const CGPoint& p3, const CGPoint& p4);
bool bIntersect3D(const CGPoint& a, const CGPoint& b, const CGPoint& p3, const CGPoint& p4, CGPoint& ptOut);
void GetPlaneNormal(CGPoint& vOut, const CGPoint& a, const CGPoint& b, const CGPoint& p3);
CGPoint vGetUnitNormal(const CGPointArray& aPolygon);
bool bLinePlaneCut(const CGPoint& ptPlane, const CGPoint& ptLine, const CGPoint& vDir, const CGPoint& vNormal,
                   CGPoint& ptOut);
void vRotateAboutAxis(int nAxis, const CGPoint& ptCentre, const CGPoint& p, double dAngle, CGPoint& ptOut);

class CGQuaternion
{
public:
    double w;
    CGPoint v;

    // w is left to the caller.
    CGQuaternion() : v() {}

    void vFromAxisAngle(double dAngle, const CGPoint& vAxis);
    void GetProduct(CGQuaternion& out, const CGQuaternion& other) const;
    void GetInverse(CGQuaternion& out) const;
    void GetRotated(CGPoint& ptOut, const CGPoint& p) const;
};

// Sixteen coefficients in row order.
double dDeterminant4(const double* pCoeff);
bool bInvert4x4(double* pOut, const double* pCoeff);

// Polygons and rectangles ----------------------------------------------------

// 0 on the outline within the tolerance, 1 inside, -1 outside or undecided.
int iPntInPolygon(const CGPoint& p, const CGPointArray& aPolygon, double dTol);
bool bPolygonIsCounterClockwise(const CGPointArray& aPolygon);
void vReversePolygon(CGPointArray& aPolygon);
void vOffsetPolygon(const CGPointArray& aPolygon, double dDist, CGPointArray& aOut);
void vOffsetPolyline(const CGPointArray& aPolyline, double dDist, CGPointArray& aOut);
// Every edge moved to its right by the distance; a corner is where its two
// moved edges meet.
inline void vOffsetClosedPolygon(const CGPointArray& aPolygon, double dDist, CGPointArray& aOut)
{
    vOffsetPolygon(aPolygon, dDist, aOut);
}
// True for fewer than three points, or when the point 0.1 right of the
// middle of the first edge is not strictly inside: the outline runs
// counter-clockwise or has no room.
bool bPolygonIsNarrow(const CGPointArray& aPolygon);
bool bRectEdgeCrossesLine(const CGPointArray& aQuad, const CGLine& line);
bool bRectsOverlap(const CGPointArray& aQuad1, const CGPointArray& aQuad2);
// 0 not inside, 1 inside, 2 one end inside, 3 crossing, 4 ends inside but crossing.
int iPrimitiveInRect(short nType, BOOL bInsideOnly, double dLeft, double dTop, double dRight, double dBottom,
                     double x1, double y1, double x2, double y2, double cx, double cy, double dRadius);
int iPrimitiveInCGRect(short nType, BOOL bInsideOnly, const CGRect& rc, const CGPoint& p1, const CGPoint& p2);

/*
 * Finds where circles, arcs, segments, lines and planes meet, and answers inside, overlap, winding
 * and offset questions about polygons and rectangles. The plane cuts come in two forms: one
 * computes on separate doubles, and a CGPoint form hands its x and y to it. Cuts that involve an
 * arc are built in two steps, a cut with the full circle and then kvpolygeom::nFilterBySweep,
 * which drops the points outside the arc. Cut functions report a count or a flag, and an output
 * point means something only when that result says it was found. The space functions reuse CGLine
 * as a record of a start point plus a direction or a plane normal.
 */
#include "core/PolyGeom.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "bracing/AngleDeg.h"
#include "core/GPointArray.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "views/DegMath.h"

using kvdeg::dNorm360;

// Circles and arcs -----------------------------------------------------------

int iCircleCut(double x1, double y1, double x2, double y2, double dRadius, double& x, double& y)
{
    // Finds the centre of a circle of the given radius through both points. Coinciding points fix
    // no direction for the centre to lie across, so they give 0 and leave x and y unset.
    if (std::fabs(x1 - x2) < 0.001 && std::fabs(y1 - y2) < 0.001)
        return 0;
    const double h = dDistXY(x1, y1, x2, y2) / 2.0;
    // With the radius equal to half the chord, the centre is the midpoint. Taking this case before
    // the next test keeps a radius a hair under h from being refused.
    if (std::fabs(h - dRadius) < 0.001)
    {
        x = (x1 + x2) * 0.5;
        y = (y1 + y2) * 0.5;
        return 1;
    }
    if (dRadius < h)
        return 0;
    // k is the centre's distance from the chord, rounded through float, so the centre carries
    // float precision across the chord.
    const double k = (double)(float)std::sqrt(dRadius * dRadius - h * h);
    // The centre is set out as if the chord ran along x, then turned to the chord's true
    // direction. It lies to the right of the way from point 1 to point 2: (0,0), (6,0) and radius
    // 5 give h = 3, k = 4 and centre (3,-4). Swapping the points gives the centre on the other
    // side.
    vRotatePoint(x1, y1, x1 + h, y1 - k, dGetAngleDeg(x1, y1, x2, y2), x, y);
    return 1;
}

int iCircleCutPnt(const CGPoint& p1, const CGPoint& p2, double dRadius, CGPoint& ptCentre)
{
    return iCircleCut(p1.x, p1.y, p2.x, p2.y, dRadius, ptCentre.x, ptCentre.y);
}

int iCircleThrough3(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy,
                    double& dRadius)
{
    const double a = dGetAngleDeg(x1, y1, x2, y2);
    const double b = dGetAngleDeg(x2, y2, x3, y3);
    const double dDiff = std::fabs(a - b);
    // Three points in one line have no circle. Directions that differ by nearly 360 pass this test
    // and are left to the determinant below.
    if (dDiff < 0.001 || std::fabs(dDiff - 180.0) < 0.001)
        return 0;
    // Equal distance from the centre to points 1 and 2, and to points 1 and 3, gives two linear
    // equations: t*cx + l*cy = d and o*cx + m*cy = g. For (0,0), (2,0), (0,2) they are -4*cx = -4
    // and -4*cy = -4, so the centre is (1,1).
    const double t = 2.0 * (x1 - x2), l = 2.0 * (y1 - y2);
    const double o = 2.0 * (x1 - x3), m = 2.0 * (y1 - y3);
    const double d = (x1 * x1 + y1 * y1) - (x2 * x2 + y2 * y2);
    const double g = (x1 * x1 + y1 * y1) - (x3 * x3 + y3 * y3);
    const double dDet = o * l - m * t;
    if (std::fabs(dDet) < 0.01)
        return 0;
    cy = (o * d - g * t) / dDet;
    // cx comes from the first equation unless its factor t is close to zero, where the second one
    // serves. With t = 0 the determinant is o * l, so o cannot be zero here.
    cx = std::fabs(t) < 0.01 ? (g - cy * m) / o : (d - cy * l) / t;
    dRadius = dDistXY(x1, y1, cx, cy);
    return 1;
}

int iCircleThrough3Pnt(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3, CGPoint& ptCentre,
                       double& dRadius)
{
    return iCircleThrough3(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, ptCentre.x, ptCentre.y, dRadius);
}

double dArcLength(double dStartAngle, double dEndAngle, const CGPoint& /*ptCentre*/, double dRadius)
{
    // Equal angles make a full turn.
    while (dStartAngle >= dEndAngle)
        dStartAngle -= 360.0;
    // The share of the full circumference. From 350 to 10 degrees the start has become -10, so 20
    // degrees are measured, not -340.
    return 2.0 * kvdeg::kPi * dRadius * (dEndAngle - dStartAngle) / 360.0;
}

double dArcLengthPnts(const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptCentre, double dRadius)
{
    return dArcLength(dGetAngle(ptCentre, ptStart), dGetAngle(ptCentre, ptEnd), ptCentre, dRadius);
}

// Spreads nCount points evenly over the arc, counterclockwise from start to end, into aPoints from
// index nFirst. nFirst = -1 fills the whole array as it stands and ignores nCount; nCount = -1
// fills from nFirst to the end. The array grows when it is too short but is never cut down.
bool bFillArcPnts(const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& ptCentre, double dRadius,
                  CGPointArray& aPoints, int nFirst, int nCount, BOOL bExactEnds)
{
    if (nFirst == -1)
    {
        nFirst = 0;
        nCount = (int)aPoints.GetSize();
    }
    else if (nCount == -1)
        nCount = (int)aPoints.GetSize() - nFirst;
    if (aPoints.GetSize() < nFirst + nCount)
        aPoints.SetSize(nFirst + nCount);
    const double dStart = dGetAngle(ptCentre, ptStart);
    double dEnd = dGetAngle(ptCentre, ptEnd);
    // The end must lie past the start for the points to run counterclockwise: 350 to 10 becomes
    // 350 to 370. Equal directions become a full turn.
    while (dEnd <= dStart)
        dEnd += 360.0;
    for (int k = 0; k < nCount; ++k)
    {
        // Dividing by nCount - 1 puts the first point on dStart and the last on dEnd. Five points
        // over 90 degrees stand 22.5 apart.
        const double a = dStart + k * (dEnd - dStart) / (nCount - 1);
        CGPoint& p = aPoints.ElementAt(nFirst + k);
        p.x = ptCentre.x + dRadius * dCosDeg(a);
        p.y = ptCentre.y + dRadius * dSinDeg(a);
    }
    // The computed ends carry rounding and depend on dRadius. Copying the given points makes the
    // ends match them exactly, z included, while the loop sets only x and y.
    if (bExactEnds)
    {
        aPoints.ElementAt(nFirst) = ptStart;
        aPoints.ElementAt(nFirst + nCount - 1) = ptEnd;
    }
    return true;
}

int iCircleCircleCut(double x1, double y1, double r1, double x2, double y2, double r2, double& x1Out,
                     double& y1Out, double& x2Out, double& y2Out)
{
    const double dx = x2 - x1, dy = y2 - y1;
    if (std::fabs(dx) < 0.001 && std::fabs(dy) < 0.001)
        return 0;
    const double f = std::hypot(dx, dy);
    // h is the distance from the first centre, along the line of centres, to the chord through
    // both cuts; k below is half that chord. Radii 5 and 5 with centres 6 apart give h = 3 and k =
    // 4. A negative h means the chord lies behind the first centre.
    const double h = (r1 * r1 - r2 * r2) / (2.0 * f) + f / 2.0;
    const bool bTouching = std::fabs(h - r1) < 0.001;
    if (std::fabs(h - r1) > 0.001 && (h < -r1 || h > r1))
        return 0;
    const double k2 = r1 * r1 - h * h;
    // Near touching, h may exceed r1 by up to 0.001, which makes k2 slightly negative; the root of
    // that would be NaN.
    const double k = k2 < 0.0 ? 0.0 : std::sqrt(k2);
    const double dAxis = dGetAngleDeg(x1, y1, x2, y2);
    // The cuts are set out about the origin with the line of centres along x, turned to its true
    // direction, then moved to the first centre. The first output is left of the way from centre 1
    // to centre 2, the second right of it. Both are written even when 1 is returned.
    vRotatePoint(0, 0, h, k, dAxis, x1Out, y1Out);
    vRotatePoint(0, 0, h, -k, dAxis, x2Out, y2Out);
    x1Out += x1;
    y1Out += y1;
    x2Out += x1;
    y2Out += y1;
    return bTouching ? 1 : 2;
}

int iCircleCircleCutPnt(const CGPoint& c1, double r1, const CGPoint& c2, double r2, CGPoint& ptOut1,
                        CGPoint& ptOut2)
{
    return iCircleCircleCut(c1.x, c1.y, r1, c2.x, c2.y, r2, ptOut1.x, ptOut1.y, ptOut2.x, ptOut2.y);
}

// Solves for t in p1 + t * (p2 - p1) on the circle and keeps the values from 0 to 1, so both ends
// of the segment count. Outputs beyond the returned count are left as they were.
int iSegmentCircleCut(double x1, double y1, double x2, double y2, double cx, double cy, double dRadius,
                      double& x1Out, double& y1Out, double& x2Out, double& y2Out)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double A = dx * dx + dy * dy;
    if (A < 0.001)
        return 0;
    const double m = (y1 - cy) * dx - (x1 - cx) * dy;
    // The discriminant of A*t*t + B*t + C, written with the cross product m. Its square over A is
    // the squared distance of the centre from the line, so D is negative when the line misses the
    // circle.
    const double D = 4.0 * (dRadius * dRadius * A - m * m);
    const double B = 2.0 * ((y1 - cy) * dy + (x1 - cx) * dx);
    double aT[2];
    int n = 0;
    if (std::fabs(D) < 0.001)
    {
        const double t = -B / (2.0 * A);
        if (t >= 0.0 && t <= 1.0)
            aT[n++] = t;
    }
    else if (D > 0.0)
    {
        // The larger t comes first, so with two cuts the first output is where the segment leaves
        // the circle. From (-10,0) to (10,0) with radius 5 about the origin, t1 = 0.75 gives (5,0)
        // and t2 = 0.25 gives (-5,0). If just one lies on the segment, it becomes the first
        // output.
        const double t1 = (std::sqrt(D) - B) / (2.0 * A);
        const double t2 = (-B - std::sqrt(D)) / (2.0 * A);
        if (t1 >= 0.0 && t1 <= 1.0)
            aT[n++] = t1;
        if (t2 >= 0.0 && t2 <= 1.0)
            aT[n++] = t2;
    }
    if (n >= 1)
    {
        x1Out = x1 + aT[0] * dx;
        y1Out = y1 + aT[0] * dy;
    }
    if (n == 2)
    {
        x2Out = x1 + aT[1] * dx;
        y2Out = y1 + aT[1] * dy;
    }
    return n;
}

int iSegmentCircleCutPnt(const CGPoint& p1, const CGPoint& p2, const CGPoint& ptCentre, double dRadius,
                         CGPoint& ptOut1, CGPoint& ptOut2)
{
    return iSegmentCircleCut(p1.x, p1.y, p2.x, p2.y, ptCentre.x, ptCentre.y, dRadius, ptOut1.x, ptOut1.y,
                             ptOut2.x, ptOut2.y);
}

namespace kvpolygeom
{
// Keeps the found points that lie within the arc's sweep; a dropped first
// point is replaced by the second.
int nFilterBySweep(int n, double cx, double cy, double a1, double a2, double& x1, double& y1, double& x2,
                   double& y2)
{
    // The second point is tested first, so if n is still 2 when the first point fails, the second
    // is known to lie in the sweep and may take its place.
    if (n == 2 && !bDirWithinSweep(cx, cy, a1, a2, x2, y2))
        n = 1;
    if (n >= 1 && !bDirWithinSweep(cx, cy, a1, a2, x1, y1))
    {
        x1 = x2;
        y1 = y2;
        --n;
    }
    return n;
}
} // namespace kvpolygeom

int iSegmentArcCut(double x1, double y1, double x2, double y2, double cx, double cy, double sx, double sy,
                   double ex, double ey, double& x1Out, double& y1Out, double& x2Out, double& y2Out)
{
    // The start point alone sets the radius; the end point gives just the direction where the arc
    // stops.
    const double dRadius = dDistXY(cx, cy, sx, sy);
    const int n = iSegmentCircleCut(x1, y1, x2, y2, cx, cy, dRadius, x1Out, y1Out, x2Out, y2Out);
    const double a1 = dGetAngleDeg(cx, cy, sx, sy);
    const double a2 = dGetAngleDeg(cx, cy, ex, ey);
    // Equal start and end directions stand for a closed circle, so the sweep test is passed over.
    // iCircleRectCut relies on this by giving one point as both ends.
    if (std::fabs(a1 - a2) < 0.1)
        return n; // a full circle
    return kvpolygeom::nFilterBySweep(n, cx, cy, a1, a2, x1Out, y1Out, x2Out, y2Out);
}

int iSegmentArcCutPnt(const CGPoint& p1, const CGPoint& p2, const CGPoint& ptCentre, const CGPoint& ptStart,
                      const CGPoint& ptEnd, CGPoint& ptOut1, CGPoint& ptOut2)
{
    return iSegmentArcCut(p1.x, p1.y, p2.x, p2.y, ptCentre.x, ptCentre.y, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y,
                          ptOut1.x, ptOut1.y, ptOut2.x, ptOut2.y);
}

int iArcCircleCut(double acx, double acy, double sx, double sy, double ex, double ey, double cx, double cy,
                  double dRadius, double& x1Out, double& y1Out, double& x2Out, double& y2Out)
{
    const double dArcRadius = dDistXY(acx, acy, sx, sy);
    const int n = iCircleCircleCut(acx, acy, dArcRadius, cx, cy, dRadius, x1Out, y1Out, x2Out, y2Out);
    // The sweep belongs to the arc, so it is measured about the arc's centre, not the other
    // circle's. Equal ends get no special case here as they do in iSegmentArcCut; bDirWithinSweep
    // decides.
    return kvpolygeom::nFilterBySweep(n, acx, acy, dGetAngleDeg(acx, acy, sx, sy), dGetAngleDeg(acx, acy, ex, ey),
                                      x1Out, y1Out, x2Out, y2Out);
}

int iArcCircleCutPnt(const CGPoint& ptArcCentre, const CGPoint& ptStart, const CGPoint& ptEnd,
                     const CGPoint& ptCentre, double dRadius, CGPoint& ptOut1, CGPoint& ptOut2)
{
    return iArcCircleCut(ptArcCentre.x, ptArcCentre.y, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y, ptCentre.x,
                         ptCentre.y, dRadius, ptOut1.x, ptOut1.y, ptOut2.x, ptOut2.y);
}

int iArcArcCut(double c1x, double c1y, double s1x, double s1y, double e1x, double e1y, double c2x, double c2y,
               double s2x, double s2y, double e2x, double e2y, double& x1Out, double& y1Out, double& x2Out,
               double& y2Out)
{
    const double r1 = dDistXY(c1x, c1y, s1x, s1y);
    const double r2 = dDistXY(c2x, c2y, s2x, s2y);
    int n = iCircleCircleCut(c1x, c1y, r1, c2x, c2y, r2, x1Out, y1Out, x2Out, y2Out);
    // A cut must lie in both sweeps. The first filter may move point 2 into point 1 and lower n,
    // so the second filter has to start from that new n and those outputs.
    n = kvpolygeom::nFilterBySweep(n, c1x, c1y, dGetAngleDeg(c1x, c1y, s1x, s1y), dGetAngleDeg(c1x, c1y, e1x, e1y),
                                   x1Out, y1Out, x2Out, y2Out);
    return kvpolygeom::nFilterBySweep(n, c2x, c2y, dGetAngleDeg(c2x, c2y, s2x, s2y),
                                      dGetAngleDeg(c2x, c2y, e2x, e2y), x1Out, y1Out, x2Out, y2Out);
}

int iArcArcCutPnt(const CGPoint& c1, const CGPoint& s1, const CGPoint& e1, const CGPoint& c2, const CGPoint& s2,
                  const CGPoint& e2, CGPoint& ptOut1, CGPoint& ptOut2)
{
    return iArcArcCut(c1.x, c1.y, s1.x, s1.y, e1.x, e1.y, c2.x, c2.y, s2.x, s2.y, e2.x, e2.y, ptOut1.x, ptOut1.y,
                      ptOut2.x, ptOut2.y);
}

// Collects the distinct points where the circle meets the rectangle's sides and returns their
// number. Without a cut it returns 0 when the circle lies inside and -1 otherwise, which also
// covers a circle drawn right round the rectangle.
int iCircleRectCut(const CGRect& rc, const CGPoint& ptCentre, double dRadius, CGPointArray& aPoints)
{
    aPoints.RemoveAll();
    const CGPoint ptOnCircle(ptCentre.x + dRadius, ptCentre.y);
    const CGPoint aCorners[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom},
                                 {rc.left, rc.bottom}, {rc.left, rc.top}};
    for (int i = 0; i < 4; ++i)
    {
        CGPoint p1, p2;
        const int n = iSegmentArcCutPnt(aCorners[i], aCorners[i + 1], ptCentre, ptOnCircle, ptOnCircle, p1, p2);
        // A circle through a corner is found on both sides that share it; the search keeps such a
        // point from being added twice.
        if (n >= 1 && aPoints.iFindPnt(p1) < 0)
            aPoints.Add(p1);
        if (n == 2 && aPoints.iFindPnt(p2) < 0)
            aPoints.Add(p2);
    }
    // With no side cut, the circle is wholly on one side of the outline, so a single point of it
    // settles which.
    if (aPoints.GetSize() == 0)
        return rc.bIsInside(ptOnCircle) ? 0 : -1;
    return (int)aPoints.GetSize();
}

// Space ----------------------------------------------------------------------

double dGetAngleBetween(const CGPoint& a, const CGPoint& b, const CGPoint& vReference)
{
    const double p = a.dLength2D() * b.dLength2D();
    if (p < 0.00001)
        return 0.0;
    const double c = a.dDot(b) / p;
    if (std::fabs(c) > 1.0)
        return 0.0;
    // acos gives only 0 to 180, so the side is read from the cross product against vReference.
    // With a along x and b along y, a reference along +z keeps 90, and one along -z makes it -90
    // before dNorm360.
    double dAngle = std::acos(c) * kvdeg::kDegPerRad;
    if (vReference.dDot(a.Cross(b)) < 0.0)
        dAngle = -dAngle;
    return dNorm360(dAngle);
}

// Distance between the endless lines through a, b and p3, p4, measured along their common
// perpendicular. Parallel lines have no single one and give DBL_MAX, which bIntersect3D takes as
// not meeting.
double dDistSkewLines(const CGPoint& a, const CGPoint& b, const CGPoint& p3, const CGPoint& p4)
{
    const CGPoint n = (b - a).Cross(p4 - p3);
    if (n.dLength() < 0.001)
        return DBL_MAX;
    return std::fabs((a - p3).dDot(n.GetUnit()));
}

bool bIntersect3D(const CGPoint& a, const CGPoint& b, const CGPoint& p3, const CGPoint& p4, CGPoint& ptOut)
{
    // A shared end is the answer at once, even for parallel lines, which the distance test below
    // would refuse.
    if (a.bEqual(p3) || a.bEqual(p4))
    {
        ptOut = a;
        return true;
    }
    if (b.bEqual(p3) || b.bEqual(p4))
    {
        ptOut = b;
        return true;
    }
    // Written as a negated less-than so that a NaN distance is refused too.
    if (!(dDistSkewLines(a, b, p3, p4) < 0.001))
        return false;
    const CGPoint q = a - b, r = p3 - p4, w = p4 - b;
    const CGPoint g = r.Cross(w), h = r.Cross(q);
    if (g.dLength() < 0.001 || h.dLength() < 0.001)
        return false;
    // Solves b + q*s on the second line: crossing with r removes that line's own parameter and
    // leaves g = h*s. Lengths give the size of s, and opposite directions make it negative. For
    // (0,0,0)-(4,0,0) and (1,-1,0)-(1,1,0), g is -6 and h is -8 along z, so s = 0.75 and the cut
    // is (1,0,0). s is not limited, so the cut may lie beyond either segment.
    double s = g.dLength() / h.dLength();
    if (!g.GetUnit().bEqual(h.GetUnit()))
        s = -s;
    ptOut = b + q * s;
    return true;
}

// The order of the points picks the side: they run counterclockwise seen from the tip of the
// normal. Points nearly in one line give a default CGPoint instead of a unit vector, so callers
// can tell that there is no plane.
void GetPlaneNormal(CGPoint& vOut, const CGPoint& a, const CGPoint& b, const CGPoint& p3)
{
    const CGPoint n = (a - b).Cross(a - p3);
    vOut = n.dLength() < 0.0001 ? CGPoint() : n.GetUnit();
}

// Sums a term for each edge (Newell's method) instead of crossing two edges, so corners in one
// line or a concave outline do no harm. The square (0,0), (1,0), (1,1), (0,1) sums to z = 2 and
// gives (0,0,1): counterclockwise from above points up. An outline without area gives the x
// direction, so the result is a unit vector there too.
CGPoint vGetUnitNormal(const CGPointArray& aPolygon)
{
    CGPoint n;
    const INT_PTR nSize = aPolygon.GetSize();
    for (INT_PTR i = 0; i < nSize; ++i)
    {
        const CGPoint& pi = aPolygon.GetAt(i);
        const CGPoint& pj = aPolygon.GetAt(i + 1 == nSize ? 0 : i + 1);
        n.x += (pi.y - pj.y) * (pi.z + pj.z);
        n.y += (pi.z - pj.z) * (pi.x + pj.x);
        n.z += (pi.x - pj.x) * (pi.y + pj.y);
    }
    if (n.dLength() < 0.0001)
        return CGPoint(1.0, 0.0, 0.0);
    return n.GetUnit();
}

bool bLinePlaneCut(const CGPoint& ptPlane, const CGPoint& ptLine, const CGPoint& vDir, const CGPoint& vNormal,
                   CGPoint& ptOut)
{
    const double a = vNormal.dDot(ptPlane - ptLine);
    const double b = vNormal.dDot(vDir);
    // Neither vector is scaled to unit length, so this limit depends on their lengths as well as
    // on the angle. a / b may be negative: the line runs both ways from ptLine.
    if (std::fabs(b) < 0.001)
        return false;
    ptOut = ptLine + vDir * (a / b);
    return true;
}

// Turns p about an axis through ptCentre parallel to x, y or z for nAxis 0, 1 or 2; another number
// returns p unturned. A positive angle turns y to z, z to x and x to y respectively, which is why
// the signs in case 1 are the other way round.
void vRotateAboutAxis(int nAxis, const CGPoint& ptCentre, const CGPoint& p, double dAngle, CGPoint& ptOut)
{
    const double c = dCosDeg(dAngle), s = dSinDeg(dAngle);
    const CGPoint d = p - ptCentre;
    CGPoint r = d;
    switch (nAxis)
    {
    case 0:
        r.y = c * d.y - s * d.z;
        r.z = s * d.y + c * d.z;
        break;
    case 1:
        r.x = c * d.x + s * d.z;
        r.z = -s * d.x + c * d.z;
        break;
    case 2:
        r.x = c * d.x - s * d.y;
        r.y = s * d.x + c * d.y;
        break;
    default:
        ptOut = p;
        return;
    }
    ptOut = ptCentre + r;
}

// CGLine records of lines and planes in space ---------------------------------

void CGLine::vSetRayThrough(const CGPoint& p, const CGPoint& q)
{
    // As a ray, the record holds its origin in m_ptStart and a direction, not a second point, in
    // m_ptEnd.
    m_ptStart = p;
    m_ptEnd = GetUnitDir(p, q);
}

// The line must be a ray record, as its m_ptEnd is used as a direction. The result is a plane
// record: a point of the plane and a normal that is not scaled to unit length. If p lies on the
// line, the normal is zero.
void CGLine::vSetPlaneThrough(const CGLine& line, const CGPoint& p)
{
    m_ptStart = line.m_ptStart;
    m_ptEnd = line.m_ptEnd.Cross(p - line.m_ptStart);
}

// Reads this record as a ray and the argument as a plane. The ray must not run parallel to the
// plane, as the divisor is then zero. The cut may lie behind the origin.
void CGLine::GetPlaneCut(CGPoint& ptOut, const CGLine& plane) const
{
    const CGPoint& n = plane.m_ptEnd;
    ptOut = m_ptStart + m_ptEnd * (n.dDot(plane.m_ptStart - m_ptStart) / m_ptEnd.dDot(n));
}

void CGLine::GetPlaneProjection(CGPoint& ptOut, const CGPoint& p) const
{
    const CGPoint& n = m_ptEnd;
    // Dividing by n.dDot(n) allows a normal of any length except zero. For the plane z = 0 with
    // normal (0,0,2), p = (1,1,3) gives 6 / 4 = 1.5 and the foot (1,1,0).
    ptOut = p - n * ((p - m_ptStart).dDot(n) / n.dDot(n));
}

double CGLine::dPlaneDist(const CGPoint& p) const
{
    return std::fabs((p - m_ptStart).dDot(m_ptEnd)) / m_ptEnd.dLength();
}

bool CGLine::bInFrontOfPlane(const CGPoint& p) const
{
    // Points in the plane count as in front. The product is not divided by the normal's length, so
    // the slack of 0.001 is a true distance only for a unit normal.
    return m_ptEnd.dDot(p - m_ptStart) > -0.001;
}

bool CGLine::bPlaneCutsSegment(const CGLine& segment, CGPoint& ptOut) const
{
    // This record is a plane, but the segment holds two end points, unlike the rays above. That is
    // why t from 0 to 1 covers it exactly.
    const CGPoint& a = segment.m_ptStart;
    const CGPoint ab = segment.m_ptEnd - a;
    const double d = m_ptEnd.dDot(ab);
    if (std::fabs(d) < 0.01)
        return false;
    const double t = m_ptEnd.dDot(m_ptStart - a) / d;
    if (t < 0.0 || t > 1.0)
        return false;
    ptOut = a + ab * t;
    return true;
}

bool CGLine::bRayHitsTriangle(const CGPointArray& triangle, CGPoint& ptOut) const
{
    if (triangle.GetSize() != 3)
        return false;
    const CGPoint& v0 = triangle.GetAt(0);
    const CGPoint e1 = triangle.GetAt(1) - v0;
    const CGPoint e2 = triangle.GetAt(2) - v0;
    const CGPoint n = e1.Cross(e2);
    if (n.dLength() < 1e-8)
        return false;
    const CGPoint& o = m_ptStart;
    const CGPoint& d = m_ptEnd;
    const double b = n.dDot(d);
    if (std::fabs(b) < 1e-8)
        return false;
    const double t = -n.dDot(o - v0) / b;
    // Unlike GetPlaneCut, the ray goes forward only: a triangle behind its origin is not hit.
    if (t < 0.0)
        return false;
    // Set before the inside test, so ptOut holds the cut with the triangle's plane even when false
    // is returned after this line.
    ptOut = o + d * t;
    const CGPoint w = ptOut - v0;
    const double uu = e1.dDot(e1), uv = e1.dDot(e2), vv = e2.dDot(e2);
    const double wu = w.dDot(e1), wv = w.dDot(e2);
    const double D = uv * uv - uu * vv;
    // s and tt express the cut as v0 + s*e1 + tt*e2. It is inside, edges included, when neither is
    // negative and their sum is at most 1.
    const double s = (uv * wv - vv * wu) / D;
    const double tt = (uv * wu - uu * wv) / D;
    return s >= 0.0 && s <= 1.0 && tt >= 0.0 && s + tt <= 1.0;
}

// Quaternions and 4 x 4 arrays -----------------------------------------------

void CGQuaternion::vFromAxisAngle(double dAngle, const CGPoint& vAxis)
{
    // Half the angle, because GetRotated multiplies by the quaternion on one side and its inverse
    // on the other, and each contributes half the turn. The axis must have unit length for the
    // turn to equal dAngle.
    const double dHalf = dAngle / 2.0;
    w = dCosDeg(dHalf);
    v = vAxis * dSinDeg(dHalf);
}

void CGQuaternion::GetProduct(CGQuaternion& out, const CGQuaternion& other) const
{
    // Both parts are worked out before out is written, so out may be one of the factors. The order
    // of the factors matters: the cross product changes sign when they are swapped.
    const double dW = w * other.w - v.dDot(other.v);
    const CGPoint vV = other.v * w + v * other.w + v.Cross(other.v);
    out.w = dW;
    out.v = vV;
}

void CGQuaternion::GetInverse(CGQuaternion& out) const
{
    // Dividing by the squared length makes this a true inverse for a quaternion that is not of
    // unit length, so GetRotated keeps the length of p. An all-zero quaternion has no inverse.
    const double n = w * w + v.dDot(v);
    out.w = w / n;
    out.v = v.Negate() * (1.0 / n);
}

void CGQuaternion::GetRotated(CGPoint& ptOut, const CGPoint& p) const
{
    CGQuaternion qp, qInv, tmp, result;
    qp.w = 0.0;
    qp.v = p;
    GetInverse(qInv);
    // Forms q * p * inverse(q), with p as a quaternion without a w part. The product's v is the
    // turned point, about the origin.
    GetProduct(tmp, qp);
    tmp.GetProduct(result, qInv);
    ptOut = result.v;
}

namespace kvpolygeom
{
inline double dDet3(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Minor of element (r, c): the 3 x 3 determinant without row r and column c.
double dMinor(const double* m, int r, int c)
{
    double a[9];
    int k = 0;
    for (int i = 0; i < 4; ++i)
    {
        if (i == r)
            continue;
        for (int j = 0; j < 4; ++j)
            if (j != c)
                a[k++] = m[i * 4 + j];
    }
    return dDet3(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
}
} // namespace kvpolygeom

// Expands along the first row of 16 numbers stored row by row, with signs + - + -.
double dDeterminant4(const double* pCoeff)
{
    double dDet = 0.0;
    for (int j = 0; j < 4; ++j)
        dDet += (j % 2 == 0 ? 1.0 : -1.0) * pCoeff[j] * kvpolygeom::dMinor(pCoeff, 0, j);
    return dDet;
}

bool bInvert4x4(double* pOut, const double* pCoeff)
{
    const double dDet = dDeterminant4(pCoeff);
    if (dDet == 0.0)
        return false;
    double aInv[16];
    // Each signed minor goes to the mirrored place, row j and column i, as the inverse needs the
    // transposed cofactors.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            aInv[j * 4 + i] = ((i + j) % 2 == 0 ? 1.0 : -1.0) * kvpolygeom::dMinor(pCoeff, i, j) / dDet;
    // Copied only when complete, so pOut may be the same array as pCoeff. When the determinant is
    // zero, pOut is left untouched.
    for (int k = 0; k < 16; ++k)
        pOut[k] = aInv[k];
    return true;
}

// Polygons and rectangles ----------------------------------------------------

namespace kvpolygeom
{
// One ray test: 0 on the outline, 1 odd crossings, -1 even, 2 undecided.
int nRayTest(const CGPoint& p, const CGPointArray& aPolygon, double dTol, double dRayAngle)
{
    const INT_PTR n = aPolygon.GetSize();
    int nCrossings = 0;
    for (INT_PTR j = 0; j < n; ++j)
    {
        const CGPoint& a = aPolygon.GetAt(j);
        const CGPoint& b = aPolygon.GetAt(j + 1 == n ? 0 : j + 1);
        if (dDistPntSegment(p, a, b) < dTol)
            return 0;
        CGPoint ptCut;
        // An edge parallel to the ray has no single cut and adds no crossing.
        if (iIntersectDirsPnt(a, dGetAngle(a, b), p, dRayAngle, ptCut) == 0)
            continue;
        if (dDistPntSegment(ptCut, a, b) > dTol)
            continue;
        // A cut at a corner would be found on both edges that meet there, and the count could not
        // tell passing through from just touching. The caller tries another angle instead.
        if (bNearXY(ptCut, a, dTol) || bNearXY(ptCut, b, dTol))
            return 2;
        // The cut is with the whole line through p, so only the half to the left of p is counted.
        // This works because the ray is not vertical.
        if (ptCut.x < p.x)
            ++nCrossings;
    }
    return nCrossings % 2 == 1 ? 1 : -1;
}

double dSecondRayAngle(const CGPoint& p, const CGPointArray& aPolygon)
{
    const INT_PTR n = aPolygon.GetSize();
    for (double dAngle = 12.0;; dAngle += 1.0)
    {
        if (n == 0 && dAngle >= 13.0)
            return dAngle;
        bool bClear = true;
        for (INT_PTR i = 0; i < n && bClear; ++i)
        {
            double dDir = dGetAngle(p, aPolygon.GetAt(i));
            // The line runs both ways from p, so opposite directions are one and the same here: a
            // corner at 192 degrees blocks the angle 12.
            if (dDir >= 180.0)
                dDir -= 180.0;
            else if (dDir < 0.0)
                dDir += 180.0;
            // A corner with no direction from p (a coordinate that is not a
            // number) blocks no ray: else no angle would ever be clear.
            bClear = !(std::fabs(dDir - dAngle) < 0.05);
        }
        if (bClear && n > 0)
            return dAngle;
    }
}
} // namespace kvpolygeom

int iPntInPolygon(const CGPoint& p, const CGPointArray& aPolygon, double dTol)
{
    int nResult = kvpolygeom::nRayTest(p, aPolygon, dTol, 10.33);
    if (nResult == 2)
        nResult = kvpolygeom::nRayTest(p, aPolygon, dTol, kvpolygeom::dSecondRayAngle(p, aPolygon));
    // Still undecided after the second ray counts as outside.
    return nResult == 2 ? -1 : nResult;
}

bool bPolygonIsCounterClockwise(const CGPointArray& aPolygon)
{
    if (aPolygon.GetSize() < 3)
        return true;
    const CGPoint& p0 = aPolygon.GetAt(0);
    const CGPoint& p1 = aPolygon.GetAt(1);
    const double dAngle = dGetAngle(p0, p1);
    // Probes a point 0.1 to the right of the middle of the first edge: the edge is turned level,
    // the point lowered, and the turn undone. For the square (0,0), (10,0), (10,10), (0,10) the
    // probe is (5,-0.1), outside, so the order is counterclockwise.
    CGPoint ptTest = p0.GetMid(p1);
    vRotateCGPoint(p0, CGPoint(ptTest), -dAngle, ptTest);
    ptTest.y -= 0.1;
    vRotateCGPoint(p0, CGPoint(ptTest), dAngle, ptTest);
    // The tolerance must stay below the 0.1 offset, or the first edge itself would report the
    // probe as on the outline.
    return iPntInPolygon(ptTest, aPolygon, 0.05) != 1;
}

void vReversePolygon(CGPointArray& aPolygon)
{
    aPolygon.vReverseKeepFirst();
}

namespace kvpolygeom
{
// Moves each point to the right of the direction of travel, so a positive distance widens a
// counterclockwise polygon and a negative one shrinks it. Results are added to aOut behind
// whatever it already holds.
void vOffsetPoints(const CGPointArray& aPoints, double dDist, CGPointArray& aOut, bool bClosed)
{
    const INT_PTR n = aPoints.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& p = aPoints.GetAt(i);
        const CGPoint prev = aPoints.GetPrevPnt(i);
        const CGPoint next = aPoints.GetNextPnt(i);
        const double h = dGetAngle(prev, p);
        const double m = dGetAngle(p, next);
        // Starting from p keeps its height, as the functions below set only x and y.
        CGPoint ptNew = p;
        if (!bClosed && i == 0)
            vPolarPnt(p, dDist, m - 90.0, ptNew);
        else if (!bClosed && i == n - 1)
            vPolarPnt(p, dDist, h - 90.0, ptNew);
        else
        {
            // A corner is where its two edges meet after each is shifted. For corner (10,0)
            // between (0,0) and (10,10) with distance 1, the shifted lines y = -1 and x = 11 meet
            // at (11,-1).
            CGPoint ptPrev = prev, ptNext = next;
            vPolarPnt(prev, dDist, h - 90.0, ptPrev);
            vPolarPnt(next, dDist, m - 90.0, ptNext);
            iIntersectDirsPnt(ptPrev, h, ptNext, m, ptNew);
        }
        aOut.Add(ptNew);
    }
}
} // namespace kvpolygeom

void vOffsetPolygon(const CGPointArray& aPolygon, double dDist, CGPointArray& aOut)
{
    kvpolygeom::vOffsetPoints(aPolygon, dDist, aOut, true);
}

void vOffsetPolyline(const CGPointArray& aPolyline, double dDist, CGPointArray& aOut)
{
    kvpolygeom::vOffsetPoints(aPolyline, dDist, aOut, false);
}

bool bRectEdgeCrossesLine(const CGPointArray& aQuad, const CGLine& line)
{
    const double dLineAngle = line.dGetAngle();
    for (INT_PTR i = 0; i < 4; ++i)
    {
        const CGLine edge(aQuad.GetAt(i), aQuad.GetAt(i == 3 ? 0 : i + 1));
        const double dDiff = std::fabs(edge.dGetAngle() - dLineAngle);
        // Opposite directions and those on either side of the 0/360 step are parallel too. An edge
        // lying along the line is therefore not counted as crossing it.
        const bool bParallel = dDiff <= 0.005 || std::fabs(dDiff - 180.0) <= 0.005 || std::fabs(dDiff - 360.0) <= 0.005;
        CGPoint ptCut;
        if (!bParallel && line.bIntersect(edge, ptCut))
            return true;
    }
    return false;
}

namespace kvpolygeom
{
bool bInsideQuad(const CGPointArray& aQuad, const CGPoint& p)
{
    // Being left of one edge is enough to be outside, so the corners must run clockwise.
    for (INT_PTR i = 0; i < 4; ++i)
        if (CGLine(aQuad.GetAt(i), aQuad.GetAt(i == 3 ? 0 : i + 1)).bIsLeft(p))
            return false;
    return true;
}
} // namespace kvpolygeom

bool bRectsOverlap(const CGPointArray& aQuad1, const CGPointArray& aQuad2)
{
    for (INT_PTR i = 0; i < 4; ++i)
        if (bRectEdgeCrossesLine(aQuad1, CGLine(aQuad2.GetAt(i), aQuad2.GetAt(i == 3 ? 0 : i + 1))))
            return true;
    // With no edges crossing, one rectangle may still lie wholly within the other, so corners are
    // tested both ways.
    for (INT_PTR i = 0; i < 4; ++i)
        if (kvpolygeom::bInsideQuad(aQuad1, aQuad2.GetAt(i)) || kvpolygeom::bInsideQuad(aQuad2, aQuad1.GetAt(i)))
            return true;
    return false;
}

// Sorts a primitive against a rectangle whose dTop is the larger y. Types 1 and 4 are segments, 2
// an arc from point 1 to point 2 about the centre, 3 a circle. The result is 0 for no contact
// found, 1 inside, 2 one end inside, 3 crossing a side without meeting the tests for inside, and 4
// for a curve that meets those tests yet cuts a side.
int iPrimitiveInRect(short nType, BOOL bInsideOnly, double dLeft, double dTop, double dRight, double dBottom,
                     double x1, double y1, double x2, double y2, double cx, double cy, double dRadius)
{
    auto bIn = [&](double x, double y) { return dLeft <= x && x <= dRight && dBottom <= y && y <= dTop; };
    const double aSides[4][4] = {{dLeft, dTop, dRight, dTop}, {dRight, dTop, dRight, dBottom},
                                 {dRight, dBottom, dLeft, dBottom}, {dLeft, dBottom, dLeft, dTop}};
    const bool b1 = bIn(x1, y1), b2 = bIn(x2, y2);
    switch (nType)
    {
    case 1:
    case 4:
    {
        if (b1 && b2)
            return 1;
        if (b1 != b2)
            return 2;
        // Only segments heed bInsideOnly, and it merely saves the search for a pass right through:
        // one end inside has already given 2.
        if (bInsideOnly)
            return 0;
        for (const auto& s : aSides)
        {
            double x, y;
            if (iIntersectSegments(x1, y1, x2, y2, s[0], s[1], s[2], s[3], x, y) == 1 &&
                dLeft - 0.001 <= x && x <= dRight + 0.001 && dBottom - 0.001 <= y && y <= dTop + 0.001)
                return 3;
        }
        return 0;
    }
    case 2:
    {
        if (b1 != b2)
            return 2;
        bool bCrossing = false;
        for (const auto& s : aSides)
        {
            double xa, ya, xb, yb;
            bCrossing = bCrossing || iSegmentArcCut(s[0], s[1], s[2], s[3], cx, cy, x1, y1, x2, y2, xa, ya, xb, yb) > 0;
        }
        // An arc can bulge out through a side and come back, so two ends inside do not prove that
        // it is inside.
        if (b1 && b2)
            return bCrossing ? 4 : 1;
        return bCrossing ? 3 : 0;
    }
    case 3:
    {
        bool bCrossing = false;
        for (const auto& s : aSides)
        {
            double xa, ya, xb, yb;
            bCrossing = bCrossing || iSegmentCircleCut(s[0], s[1], s[2], s[3], cx, cy, dRadius, xa, ya, xb, yb) > 0;
        }
        // A circle counts as inside only if point 1 or point 2 is in the rectangle as well as its
        // rightmost point, so callers must pass meaningful points for type 3 too.
        if ((b1 || b2) && bIn(cx + dRadius, cy))
            return bCrossing ? 4 : 1;
        return bCrossing ? 3 : 0;
    }
    default:
        return 0;
    }
}

int iPrimitiveInCGRect(short nType, BOOL bInsideOnly, const CGRect& rc, const CGPoint& p1, const CGPoint& p2)
{
    // The centre and radius are passed as zero, so this form suits the segment types 1 and 4,
    // which do not use them.
    return iPrimitiveInRect(nType, bInsideOnly, rc.left, rc.top, rc.right, rc.bottom, p1.x, p1.y, p2.x, p2.y,
                            0.0, 0.0, 0.0);
}

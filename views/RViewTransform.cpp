/*
 * Converts points, lengths and rectangles between world and device coordinates by turning about
 * ptOrigin, scaling, then shifting by ptOffset; the inverse undoes those steps in reverse order.
 * The device conversions use dScaleX for both axes, and y takes ptOffset.y with the opposite sign
 * to x. The box, ellipse and axis helpers turn points into the device-aligned world, work there,
 * and turn the result back. Scale, origin, offset and angle must be set before converting, since
 * nothing is cached.
 */
#include "views/RViewTransform.h"

#include "core/GeomFunc.h"

#include <algorithm>
#include <cmath>

namespace kvviewtransform
{
CGPoint ptRotated(const CGPoint& ptCentre, const CGPoint& p, double dAngle)
{
    // An exact zero angle hands the point back untouched, so unrotated views get no rounding from
    // a rotation.
    if (dAngle == 0.0)
        return p;
    CGPoint q;
    vRotateCGPoint(ptCentre, p, dAngle, q);
    return q;
}
} // namespace kvviewtransform

POINT CRViewTransform::ptToDevice(const CGPoint& p) const
{
    return ptToDeviceNoRotation(kvviewtransform::ptRotated(ptOrigin, p, dAngle));
}

CGPoint CRViewTransform::ptToDeviceD(const CGPoint& p) const
{
    const CGPoint q = kvviewtransform::ptRotated(ptOrigin, p, dAngle);
    return CGPoint((q.x - ptOrigin.x) * dScaleX + ptOffset.x, (q.y - ptOrigin.y) * dScaleX - ptOffset.y, 0.0);
}

POINT CRViewTransform::ptToDeviceNoRotation(const CGPoint& p) const
{
    POINT pt;
    // The scaled distance becomes a whole number before the integer offset is added, so changing
    // the offset shifts all points by the same whole amount.
    pt.x = nDeviceCoordinate((p.x - ptOrigin.x) * dScaleX) + ptOffset.x;
    pt.y = nDeviceCoordinate((p.y - ptOrigin.y) * dScaleX) - ptOffset.y;
    return pt;
}

CGPoint CRViewTransform::ptToWorldNoRotation(int nX, int nY) const
{
    return CGPoint((nX - ptOffset.x) / dScaleX + ptOrigin.x, (nY + ptOffset.y) / dScaleX + ptOrigin.y, 0.0);
}

CGPoint CRViewTransform::ptToWorld(int nX, int nY) const
{
    // Undoes offset and scale first, leaving a point relative to the origin; that is why the turn
    // back is about (0, 0) and the origin is added last. With angle 0, dScaleX 0.2, ptOffset.x 10
    // and ptOrigin.x 100, device x 30 gives 20 / 0.2 + 100 = 200. dScaleX must not be zero.
    const CGPoint p((nX - ptOffset.x) / dScaleX, (nY + ptOffset.y) / dScaleX, 0.0);
    const CGPoint q = kvviewtransform::ptRotated(CGPoint(0.0, 0.0), p, -dAngle);
    return CGPoint(q.x + ptOrigin.x, q.y + ptOrigin.y, 0.0);
}

CGRect CRViewTransform::rcToWorld(const RECT& rc) const
{
    // Device rectangles come with either vertical order (screen or metric
    // mapping); the world rectangle always has its top above its bottom.
    CGRect rcWorld;
    rcWorld.vSet(ptToWorld(rc.left, rc.top), ptToWorld(rc.right, rc.bottom));
    return rcWorld;
}

void CRViewTransform::vDeviceBox(const CGPoint* pPnts, int nCount, CGPoint& ptFirst, CGPoint& ptSecond) const
{
    // Per axis the device coordinate grows with the turned world coordinate,
    // so the box's corners are the turned points' extremes, turned back.
    CGPoint lo, hi;
    for (int i = 0; i < nCount; ++i)
    {
        const CGPoint q = kvviewtransform::ptRotated(ptOrigin, pPnts[i], dAngle);
        // The first point seeds both extremes, so the initial values of lo and hi never take part.
        // At angle 0, points (3, 7) and (8, 2) give lo (3, 2) and hi (8, 7), neither of them an
        // input point.
        lo = i == 0 ? q : CGPoint(std::min(lo.x, q.x), std::min(lo.y, q.y), lo.z);
        hi = i == 0 ? q : CGPoint(std::max(hi.x, q.x), std::max(hi.y, q.y), hi.z);
    }
    ptFirst = kvviewtransform::ptRotated(ptOrigin, lo, -dAngle);
    ptSecond = kvviewtransform::ptRotated(ptOrigin, hi, -dAngle);
}

CGPoint CRViewTransform::ptOnDeviceEllipse(const CGPoint& ptFirst, const CGPoint& ptSecond, double dDegrees) const
{
    // In the turned world the box's sides run along the device axes.
    const CGPoint a = kvviewtransform::ptRotated(ptOrigin, ptFirst, dAngle);
    const CGPoint b = kvviewtransform::ptRotated(ptOrigin, ptSecond, dAngle);
    const double dRad = dDegrees * 3.14159265358979323846 / 180.0;
    // Turned corners (0, 0) and (10, 4) have centre (5, 2) and half sizes 5 and 2, so 90 degrees
    // gives (5, 4). The absolute differences let the corners come in either order.
    const CGPoint q(0.5 * (a.x + b.x) + 0.5 * std::fabs(b.x - a.x) * std::cos(dRad),
                    0.5 * (a.y + b.y) + 0.5 * std::fabs(b.y - a.y) * std::sin(dRad), ptFirst.z);
    return kvviewtransform::ptRotated(ptOrigin, q, -dAngle);
}

CGPoint CRViewTransform::ptAlongDevice(const CGPoint& p, double dDeviceX, double dDeviceY) const
{
    // In the turned world the device axes are the world's.
    const CGPoint q = kvviewtransform::ptRotated(ptOrigin, p, dAngle);
    CGPoint r = kvviewtransform::ptRotated(ptOrigin, CGPoint(q.x + dLenToWorld(dDeviceX), q.y + dLenToWorld(dDeviceY)),
                                           -dAngle);
    // The shifted point was built from x and y alone, so the input's z is put back here.
    r.z = p.z;
    return r;
}

RECT CRViewTransform::rcToDevice(const CGRect& rc) const
{
    const POINT a = ptToDevice(CGPoint(rc.left, rc.top));
    const POINT b = ptToDevice(CGPoint(rc.right, rc.bottom));
    return RECT {a.x, a.y, b.x, b.y};
}

CGPoint CRViewTransform::ptTransfer(const CGPoint& p, const CRViewTransform& other) const
{
    // The unrounded device position is used so that no fraction is lost before the other mapping's
    // inverse is applied.
    const CGPoint d = ptToDeviceD(p);
    const CGPoint q((d.x - other.ptOffset.x) / other.dScaleX, (d.y + other.ptOffset.y) / other.dScaleX, 0.0);
    const CGPoint r = kvviewtransform::ptRotated(CGPoint(0.0, 0.0), q, -other.dAngle);
    return CGPoint(r.x + other.ptOrigin.x, r.y + other.ptOrigin.y, 0.0);
}

CGPoint CRViewTransform::ptToOutput(const CGPoint& p) const
{
    const CGPoint q = kvviewtransform::ptRotated(ptOrigin, p, dAngle);
    return CGPoint((q.x - ptOrigin.x) * dFactor + ptOffset.x, (q.y - ptOrigin.y) * dFactor - ptOffset.y, 0.0);
}

double CRViewTransform::dLenToWorld(double dDeviceLength) const { return dDeviceLength / dScaleX; }

int CRViewTransform::iLenToDevice(double dWorldLength) const { return nDeviceCoordinate(dWorldLength * dScaleX); }

void CRViewTransform::vCentreOn(const RECT& rc)
{
    // Halving the extent and then adding the edge gives the middle. The y offset is stored negated
    // because the conversions subtract it: top 0 and bottom -200 give 100, which puts the origin
    // at device y -100.
    ptOffset.x = (rc.right - rc.left) / 2 + rc.left;
    ptOffset.y = (rc.bottom - rc.top) / 2 - rc.bottom;
}

void CRViewTransform::vSetScale(double dScaleNumber, double dAspect)
{
    // The aspect affects dScaleX only: scale number 50 with aspect 2 gives dScaleY 0.2 and dScaleX
    // 0.4.
    dScaleY = 10.0 / dScaleNumber;
    dScaleX = 10.0 / (dScaleNumber / dAspect);
}

#include "views/RViewTransform.h"

#include "core/GeomFunc.h"

namespace kvviewtransform
{
CGPoint ptRotated(const CGPoint& ptCentre, const CGPoint& p, double dAngle)
{
    if (dAngle == 0.0)
        return p;
    CGPoint q;
    vRotateCGPoint(ptCentre, p, dAngle, q);
    return q;
}
} // namespace kvviewtransform

POINT CRViewTransform::ptToDevice(const CGPoint& p) const
{
    return ptToDeviceNoRotation(kvviewtransform::ptRotated(m_ptOrigin, p, m_dAngle));
}

CGPoint CRViewTransform::ptToDeviceD(const CGPoint& p) const
{
    const CGPoint q = kvviewtransform::ptRotated(m_ptOrigin, p, m_dAngle);
    return CGPoint((q.x - m_ptOrigin.x) * m_dScale + m_nOffsetX, (q.y - m_ptOrigin.y) * m_dScale - m_nOffsetY, 0.0);
}

POINT CRViewTransform::ptToDeviceNoRotation(const CGPoint& p) const
{
    POINT pt;
    pt.x = (LONG)((p.x - m_ptOrigin.x) * m_dScale) + m_nOffsetX;
    pt.y = (LONG)((p.y - m_ptOrigin.y) * m_dScale) - m_nOffsetY;
    return pt;
}

CGPoint CRViewTransform::ptToWorldNoRotation(int nX, int nY) const
{
    return CGPoint((nX - m_nOffsetX) / m_dScale + m_ptOrigin.x, (nY + m_nOffsetY) / m_dScale + m_ptOrigin.y, 0.0);
}

CGPoint CRViewTransform::ptToWorld(int nX, int nY) const
{
    const CGPoint p((nX - m_nOffsetX) / m_dScale, (nY + m_nOffsetY) / m_dScale, 0.0);
    const CGPoint q = kvviewtransform::ptRotated(CGPoint(0.0, 0.0), p, -m_dAngle);
    return CGPoint(q.x + m_ptOrigin.x, q.y + m_ptOrigin.y, 0.0);
}

CGRect CRViewTransform::rcToWorld(const RECT& rc) const
{
    // Device rectangles come with either vertical order (screen or metric
    // mapping); the world rectangle always has its top above its bottom.
    CGRect rcWorld;
    rcWorld.vSet(ptToWorld(rc.left, rc.top), ptToWorld(rc.right, rc.bottom));
    return rcWorld;
}

RECT CRViewTransform::rcToDevice(const CGRect& rc) const
{
    const POINT a = ptToDevice(CGPoint(rc.left, rc.top));
    const POINT b = ptToDevice(CGPoint(rc.right, rc.bottom));
    return RECT {a.x, a.y, b.x, b.y};
}

CGPoint CRViewTransform::ptTransfer(const CGPoint& p, const CRViewTransform& other) const
{
    const CGPoint d = ptToDeviceD(p);
    const CGPoint q((d.x - other.m_nOffsetX) / other.m_dScale, (d.y + other.m_nOffsetY) / other.m_dScale, 0.0);
    const CGPoint r = kvviewtransform::ptRotated(CGPoint(0.0, 0.0), q, -other.m_dAngle);
    return CGPoint(r.x + other.m_ptOrigin.x, r.y + other.m_ptOrigin.y, 0.0);
}

CGPoint CRViewTransform::ptToOutput(const CGPoint& p) const
{
    const CGPoint q = kvviewtransform::ptRotated(m_ptOrigin, p, m_dAngle);
    return CGPoint((q.x - m_ptOrigin.x) * m_dFactor + m_nOffsetX, (q.y - m_ptOrigin.y) * m_dFactor - m_nOffsetY, 0.0);
}

double CRViewTransform::dLenToWorld(double dDeviceLength) const { return dDeviceLength / m_dScale; }

int CRViewTransform::iLenToDevice(double dWorldLength) const { return (int)(dWorldLength * m_dScale); }

void CRViewTransform::vCentreOn(const RECT& rc)
{
    m_nOffsetX = (rc.right - rc.left) / 2 + rc.left;
    m_nOffsetY = (rc.bottom - rc.top) / 2 - rc.bottom;
}

void CRViewTransform::vSetScale(double dScaleNumber, double dAspect)
{
    m_dScaleY = 10.0 / dScaleNumber;
    m_dScale = 10.0 / (dScaleNumber / dAspect);
}

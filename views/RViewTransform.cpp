#include "views/RViewTransform.h"

#include <cmath>

POINT CRViewTransform::ptToDevice(const CGPoint& p) const
{
    const double dRad = m_dAngle * M_PI / 180.0;
    const double c = std::cos(dRad), s = std::sin(dRad);
    const double x = p.x - m_ptOrigin.x, y = p.y - m_ptOrigin.y;
    return ptToDeviceUnrotated(CGPoint(m_ptOrigin.x + x * c - y * s, m_ptOrigin.y + x * s + y * c));
}

POINT CRViewTransform::ptToDeviceUnrotated(const CGPoint& p) const
{
    POINT pt;
    pt.x = (LONG)((p.x - m_ptOrigin.x) * m_dScale) + m_nOffsetX;
    pt.y = (LONG)((p.y - m_ptOrigin.y) * m_dScale) - m_nOffsetY;
    return pt;
}

CGPoint CRViewTransform::ptToWorldUnrotated(int nX, int nY) const
{
    return CGPoint((nX - m_nOffsetX) / m_dScale + m_ptOrigin.x, (nY + m_nOffsetY) / m_dScale + m_ptOrigin.y, 0.0);
}

CGPoint CRViewTransform::ptToWorld(int nX, int nY) const
{
    double x = (nX - m_nOffsetX) / m_dScale, y = (nY + m_nOffsetY) / m_dScale;
    if (m_dAngle != 0.0)
    {
        const double dRad = -m_dAngle * M_PI / 180.0;
        const double c = std::cos(dRad), s = std::sin(dRad);
        const double xr = x * c - y * s;
        y = x * s + y * c;
        x = xr;
    }
    return CGPoint(x + m_ptOrigin.x, y + m_ptOrigin.y, 0.0);
}

CGRect CRViewTransform::rcToWorld(const RECT& rc) const
{
    // Device rectangles come with either vertical order (screen or metric
    // mapping); the world rectangle always has its top above its bottom.
    CGRect rcWorld;
    rcWorld.vSet(ptToWorld(rc.left, rc.top), ptToWorld(rc.right, rc.bottom));
    return rcWorld;
}

double CRViewTransform::dLenToWorld(double dDeviceLength) const
{
    return dDeviceLength / m_dScale;
}

int CRViewTransform::iLenToDevice(double dWorldLength) const
{
    return (int)(dWorldLength * m_dScale);
}

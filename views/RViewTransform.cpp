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

double CRViewTransform::dLenToWorld(double dDeviceLength) const
{
    return dDeviceLength / m_dScale;
}

int CRViewTransform::iLenToDevice(double dWorldLength) const
{
    return (int)(dWorldLength * m_dScale);
}

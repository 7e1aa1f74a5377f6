/*
 * Computes grid nodes and pulls points to them. The grid's own axes are turned by the rotation
 * about its origin, so snapping moves a point into those axes, rounds each coordinate to the
 * spacing, and turns it back.
 */
#include "project/RLayoutGrid.h"

#include <cmath>

#include "platform/afx/AfxArchive.h"

namespace layoutgrid
{
// x must keep its old value until y is computed, hence the temporary.
void vTurn(double dDegrees, double& x, double& y)
{
    const double dRad = dDegrees * M_PI / 180.0;
    const double c = std::cos(dRad), s = std::sin(dRad);
    const double xr = x * c - y * s;
    y = x * s + y * c;
    x = xr;
}
} // namespace layoutgrid

double dRoundToMultiple(double a, double b)
{
    // A spacing of zero has no multiples; the value stays as it is.
    if (b == 0.0)
        return a;
    // Cuts toward zero, then moves one step outward if more than half a step is left. With b =
    // 600, 1000 gives 600, is 400 off and becomes 1200; 900 is exactly 300 off and stays 600;
    // -1000 becomes -1200.
    const double c = std::trunc(a / b) * b;
    if (std::fabs(c - a) > b * 0.5)
        return a < c ? c - b : c + b;
    return c;
}

void CRLayoutGrid::vSetIntervals(int x, int y)
{
    m_nIntervalX = x;
    m_nIntervalY = y;
    vCheckIntervals();
}

void CRLayoutGrid::vCheckIntervals()
{
    if (m_nIntervalX <= 0)
        m_nIntervalX = 1;
    if (m_nIntervalY <= 0)
        m_nIntervalY = 1;
}

CGPoint CRLayoutGrid::ptNode(int i, int j) const
{
    double x = i * m_dDistanceX, y = j * m_dDistanceY;
    layoutgrid::vTurn(m_dRotation, x, y);
    return CGPoint(m_dOriginX + x, m_dOriginY + y, 0.0);
}

CGPoint CRLayoutGrid::ptSnap(const CGPoint& p) const
{
    // An inactive grid returns the point with its z; a snapped point gets z 0.
    if (!bIsActive())
        return p;
    double u = p.x - m_dOriginX, v = p.y - m_dOriginY;
    layoutgrid::vTurn(-m_dRotation, u, v);
    u = dRoundToMultiple(u, m_dDistanceX);
    v = dRoundToMultiple(v, m_dDistanceY);
    layoutgrid::vTurn(m_dRotation, u, v);
    return CGPoint(m_dOriginX + u, m_dOriginY + v, 0.0);
}

void CRLayoutGrid::Serialize(CArchive& ar)
{
    const int nFormatVersion = nGetArchiveFormat(ar);
    if (ar.IsStoring())
    {
        ar << (BYTE)(m_bActive ? 1 : 0) << m_dOriginX << m_dOriginY << m_dDistanceX << m_dDistanceY << m_nIntervalX
           << m_nIntervalY << m_dRotation;
        if (nFormatVersion >= 295)
            ar << (BYTE)(m_bLines ? 1 : 0);
    }
    else
    {
        BYTE b = 0;
        ar >> b;
        m_bActive = b != 0;
        ar >> m_dOriginX >> m_dOriginY >> m_dDistanceX >> m_dDistanceY >> m_nIntervalX >> m_nIntervalY >> m_dRotation;
        if (nFormatVersion >= 295)
        {
            ar >> b;
            m_bLines = b != 0;
        }
    }
}

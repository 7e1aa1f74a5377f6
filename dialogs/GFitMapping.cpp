#include "dialogs/GFitMapping.h"

#include "core/GRect.h"
#include "core/GeomFunc.h"

#include <cmath>

bool CGFitMapping::bFit(const CGRect& rcWorld, const RECT& rcClient)
{
    const double dWorldWidth = std::fabs(rcWorld.right - rcWorld.left);
    const double dWorldHeight = std::fabs(rcWorld.top - rcWorld.bottom);
    if (dWorldWidth == 0.0 || dWorldHeight == 0.0)
        return false;
    const double dClientWidth = rcClient.right - rcClient.left;
    const double dClientHeight = rcClient.bottom - rcClient.top;
    if (dClientHeight * dWorldWidth > dClientWidth * dWorldHeight)
        m_dScale = dClientWidth / dWorldWidth;
    else
        m_dScale = dClientHeight / dWorldHeight;
    const double dCentreX = (rcWorld.left + rcWorld.right) / 2.0;
    const double dCentreY = (rcWorld.top + rcWorld.bottom) / 2.0;
    const int nClientCentreX = (int)((rcClient.left + rcClient.right) / 2);
    const int nClientCentreY = (int)((rcClient.top + rcClient.bottom) / 2);
    m_nOffsetX = nClientCentreX - nDeviceCoordinate(dCentreX * m_dScale);
    m_nOffsetY = nDeviceCoordinate(dCentreY * m_dScale) + nClientCentreY;
    return true;
}

POINT CGFitMapping::ptMap(const CGPoint& p) const
{
    POINT pt;
    pt.x = (LONG)(nDeviceCoordinate(m_dScale * p.x) + m_nOffsetX);
    pt.y = (LONG)(m_nOffsetY - nDeviceCoordinate(m_dScale * p.y));
    return pt;
}

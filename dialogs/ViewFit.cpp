#include "dialogs/ViewFit.h"

#include "core/GRect.h"
#include "core/GeomFunc.h"

#include <cmath>

bool CGViewFit::bFitRect(const CGRect& rcPlan, const RECT& rcDevice)
{
    const double dPlanWidth = std::fabs(rcPlan.right - rcPlan.left);
    const double dPlanHeight = std::fabs(rcPlan.top - rcPlan.bottom);
    if (dPlanWidth == 0.0 || dPlanHeight == 0.0)
        return false;
    const double dDeviceWidth = rcDevice.right - rcDevice.left;
    const double dDeviceHeight = rcDevice.bottom - rcDevice.top;
    if (dDeviceHeight * dPlanWidth > dDeviceWidth * dPlanHeight)
        m_dScale = dDeviceWidth / dPlanWidth;
    else
        m_dScale = dDeviceHeight / dPlanHeight;
    const double dCentreX = (rcPlan.left + rcPlan.right) / 2.0;
    const double dCentreY = (rcPlan.top + rcPlan.bottom) / 2.0;
    const int nDeviceCentreX = (int)((rcDevice.left + rcDevice.right) / 2);
    const int nDeviceCentreY = (int)((rcDevice.top + rcDevice.bottom) / 2);
    m_nOffsetX = nDeviceCentreX - nDeviceCoordinate(dCentreX * m_dScale);
    m_nOffsetY = nDeviceCoordinate(dCentreY * m_dScale) + nDeviceCentreY;
    return true;
}

bool CGViewFit::bFitRect(const RECT& rcPlan, const RECT& rcDevice)
{
    return bFitRect(CGRect(rcPlan.left, rcPlan.top, rcPlan.right, rcPlan.bottom), rcDevice);
}

CPoint CGViewFit::GetDevicePoint(double x, double y) const
{
    return CPoint(nDeviceCoordinate(m_dScale * x) + m_nOffsetX, m_nOffsetY - nDeviceCoordinate(m_dScale * y));
}

CPoint CGViewFit::GetDevicePoint(const CGPoint& p) const { return GetDevicePoint(p.x, p.y); }

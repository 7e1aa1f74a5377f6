// The fit of a plan rectangle into a small preview: the plan (y up) centred
// in the device rectangle (y down) at the smaller of the two scales.
#pragma once

#include "platform/afx/ui/AfxGeom.h"
#include "platform/win32/WinTypes.h"

class CGPoint;
class CGRect;

class CGViewFit
{
public:
    // False and nothing changed when the plan rectangle has no width or no
    // height.
    bool bFitRect(const CGRect& rcPlan, const RECT& rcDevice);
    bool bFitRect(const RECT& rcPlan, const RECT& rcDevice);
    // Products are cut to integers; a coordinate beyond any device lands at
    // its edge.
    CPoint GetDevicePoint(double x, double y) const;
    CPoint GetDevicePoint(const CGPoint& p) const;

    double m_dScale = 1.0;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
};

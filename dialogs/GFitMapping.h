// The plan-to-client mapping of a small preview: a world rectangle fitted
// into a client rectangle, centre on centre, at the smaller of the two scales.
#pragma once

#include "core/GPoint.h"
#include "platform/win32/WinTypes.h"

class CGRect;

class CGFitMapping
{
public:
    // False and nothing changed when the world rectangle has no width or
    // no height.
    bool bFit(const CGRect& rcWorld, const RECT& rcClient);
    POINT ptMap(const CGPoint& p) const;

    double m_dScale = 1.0;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
};

// Mapping between world coordinates and the device units of a 2D view: the
// world turns about the origin by the view angle, is scaled and offset.
#pragma once

#include "core/GPoint.h"
#include "core/GRect.h"
#include "platform/win32/WinTypes.h"

class CRViewTransform
{
public:
    CGPoint m_ptOrigin;
    double m_dScale = 1.0;     // device units per world unit
    double m_dScaleY = 1.0;    // 10 divided by the drawing-scale number
    double m_dAngle = 0.0;     // view rotation in degrees, counter-clockwise
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    // The view shows scroll bars over its fixed logical area.
    BYTE bScrollBars = 0;

    POINT ptToDevice(const CGPoint& p) const;
    POINT ptToDeviceUnrotated(const CGPoint& p) const;
    CGPoint ptToWorldUnrotated(int nX, int nY) const;
    CGPoint ptToWorld(int nX, int nY) const;
    // From the first device corner (left, top) to the second (right, bottom).
    CGRect rcToWorld(const RECT& rc) const;
    double dLenToWorld(double dDeviceLength) const;
    int iLenToDevice(double dWorldLength) const;
};

// Mapping between world coordinates and the device units of a 2D view: the
// world turns about the origin by the view angle, is scaled and offset.
// A plain value: copied by assignment.
#pragma once

#include "core/GPoint.h"
#include "core/GRect.h"
#include "platform/win32/WinTypes.h"

class CRViewTransform
{
public:
    CGPoint m_ptOrigin;
    double m_dScale = 1.0;     // device units per world unit, both axes
    double m_dScaleY = 1.0;    // 10 divided by the drawing-scale number
    // Scale of output coordinates (DXF files).
    double m_dFactor = 1.0;
    double m_dAngle = 0.0;     // view rotation in degrees, counter-clockwise
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    // The view shows scroll bars over its fixed logical area.
    BYTE bScrollBars = 0;

    POINT ptToDevice(const CGPoint& p) const;
    // As ptToDevice, without truncating to whole device units.
    CGPoint ptToDeviceD(const CGPoint& p) const;
    POINT ptToDeviceNoRotation(const CGPoint& p) const;
    CGPoint ptToWorldNoRotation(int nX, int nY) const;
    CGPoint ptToWorld(int nX, int nY) const;
    CGPoint ptToWorld(POINT pt) const { return ptToWorld(pt.x, pt.y); }
    // From the first device corner (left, top) to the second (right, bottom).
    CGRect rcToWorld(const RECT& rc) const;
    // The (left, top) and (right, bottom) corners in that order.
    RECT rcToDevice(const CGRect& rc) const;
    // A point drawn through this mapping, where the other mapping shows the
    // same device position; carries snap points out of a sheet viewport.
    CGPoint ptTransfer(const CGPoint& p, const CRViewTransform& other) const;
    CGPoint ptToOutput(const CGPoint& p) const;
    double dToOutput(double dLength) const { return dLength * m_dFactor; }
    double dLenToWorld(double dDeviceLength) const;
    int iLenToDevice(double dWorldLength) const;

    void vSetOffset(POINT pt)
    {
        m_nOffsetX = pt.x;
        m_nOffsetY = pt.y;
    }
    // The origin goes to the middle of a device rectangle whose top lies
    // above its bottom (the metric mapping's client rectangle).
    void vCentreOn(const RECT& rc);
    // A drawing at 1:nScale with the aspect of x to y.
    void vSetScale(double dScaleNumber, double dAspect);

    // Older spellings of the unrotated conversions.
    POINT ptToDeviceUnrotated(const CGPoint& p) const { return ptToDeviceNoRotation(p); }
    CGPoint ptToWorldUnrotated(int nX, int nY) const { return ptToWorldNoRotation(nX, nY); }
};

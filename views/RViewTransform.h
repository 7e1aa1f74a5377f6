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
    // Device units per world unit, used for both axes by the conversions.
    double dScaleX = 0.1;
    // 10 divided by the drawing-scale number; texts and symbols are sized by it.
    double dScaleY = 0.1;
    // Scale of output coordinates (DXF files).
    double dFactor = 1.0;
    // In a view's own mapping: the view shows scroll bars over its fixed
    // logical area. No other mapping reads it.
    int bScrollBars = 1;
    // The world point that maps to the device offset.
    CGPoint ptOrigin;
    POINT ptOffset {0, 0};
    // Rotation of the world about the origin, degrees counter-clockwise.
    double dAngle = 0.0;

    POINT ptToDevice(const CGPoint& p) const;
    // As ptToDevice, without truncating to whole device units.
    CGPoint ptToDeviceD(const CGPoint& p) const;
    POINT ptToDeviceNoRotation(const CGPoint& p) const;
    CGPoint ptToWorldNoRotation(int nX, int nY) const;
    CGPoint ptToWorld(int nX, int nY) const;
    CGPoint ptToWorld(POINT pt) const { return ptToWorld(pt.x, pt.y); }
    // From the first device corner (left, top) to the second (right, bottom).
    CGRect rcToWorld(const RECT& rc) const;
    // Two world points whose device points are the corners of the box the
    // given points span on the device, at any scale and offset of this
    // rotation.
    void vDeviceBox(const CGPoint* pPnts, int nCount, CGPoint& ptFirst, CGPoint& ptSecond) const;
    // The world point at dDegrees on the ellipse inscribed in the device box
    // of two such corners, 0 degrees at the box's right middle.
    CGPoint ptOnDeviceEllipse(const CGPoint& ptFirst, const CGPoint& ptSecond, double dDegrees) const;
    // The world point whose device point lies the two device lengths along
    // the device axes from the given point's, at any scale and offset of
    // this rotation.
    CGPoint ptAlongDevice(const CGPoint& p, double dDeviceX, double dDeviceY) const;
    // The (left, top) and (right, bottom) corners in that order.
    RECT rcToDevice(const CGRect& rc) const;
    // A point drawn through this mapping, where the other mapping shows the
    // same device position; carries snap points out of a sheet viewport.
    CGPoint ptTransfer(const CGPoint& p, const CRViewTransform& other) const;
    CGPoint ptToOutput(const CGPoint& p) const;
    double dToOutput(double dLength) const { return dLength * dFactor; }
    double dLenToWorld(double dDeviceLength) const;
    int iLenToDevice(double dWorldLength) const;

    void vSetOffset(POINT pt) { ptOffset = pt; }
    // The origin goes to the middle of a device rectangle whose top lies
    // above its bottom (the metric mapping's client rectangle).
    void vCentreOn(const RECT& rc);
    // A drawing at 1:nScale with the aspect of x to y.
    void vSetScale(double dScaleNumber, double dAspect);
};

// The project's layout grid: a rotated rectangular grid over the plan whose
// nodes snapped points are pulled to while it is active.
#pragma once

#include "core/GPoint.h"

class CArchive;
class CDC;
class CGRect;
class CRSnapPage;
class CRViewTransform;
struct RECT;

class CRLayoutGrid
{
public:
    CRLayoutGrid() = default;

    // In the project file from format 264; the line switch from format 295.
    void Serialize(CArchive& ar);

    void vSetActive(bool bActive) { m_bActive = bActive ? 1 : 0; }
    bool bIsActive() const { return m_bActive != 0; }
    void vSetOrigin(double x, double y) { m_dOriginX = x; m_dOriginY = y; }
    void vSetDistance(double x, double y) { m_dDistanceX = x; m_dDistanceY = y; }
    void vSetIntervals(int x, int y);
    void vGetIntervals(int& x, int& y) const { x = m_nIntervalX; y = m_nIntervalY; }
    void vSetRotation(double dDegrees) { m_dRotation = dDegrees; }
    double dGetRotation() const { return m_dRotation; }
    // An interval below 1 becomes 1.
    void vCheckIntervals();
    // Into the drawing-support page's grid values, or back from them (the
    // intervals checked).
    void vExchange(bool bToPage, CRSnapPage& page);

    CGPoint ptNode(int i, int j) const;
    // The nearest node while active, else the point itself.
    CGPoint ptSnap(const CGPoint& p) const;
    void GetSnapPnt(CGPoint& ptResult, const CGPoint& p) const { ptResult = ptSnap(p); }
    // The node indexes whose cells cover a world rectangle, one step wider
    // on every side.
    void vGetIndexRange(const CGRect& rc, int& iMin, int& iMax, int& jMin, int& jMax) const;
    // Into the active plan view: lines at step 1 of its drawing order, dots
    // after the objects; nothing while the major spacing is 10 pixels or less.
    void vDraw(CDC* pDC, const RECT& rcClip, const CRViewTransform& transform) const;

    BYTE m_bActive = 0;
    BYTE m_bLines = 0;
    double m_dOriginX = 0.0;
    double m_dOriginY = 0.0;
    double m_dDistanceX = 600.0;
    double m_dDistanceY = 600.0;
    int m_nIntervalX = 1;
    int m_nIntervalY = 1;
    double m_dRotation = 0.0;
};

// a rounded to a multiple of b; a value half-way goes toward zero.
double dRoundToMultiple(double a, double b);

// The view's last entered point: the reference of relative and polar input,
// shown on the plan as a small cross.
#pragma once

#include "core/GPoint.h"

class CDC;
class CKapView;

class CRLastPoint
{
public:
    CRLastPoint(double x = 0.0, double y = 0.0, double z = 0.0) : m_pt(x, y, z) {}

    // The cross is drawn in XOR, so drawing it twice leaves the picture as
    // it was; nothing is drawn while the view does not draw to the screen.
    void vDraw(CDC* pDC, CKapView* pView) const;
    // Moves the point: the cross goes from the old place to the new one on
    // the active plan view that owns this point, and status-bar pane 2
    // shows "LP x,y".
    void vSet(const CGPoint& pt);

    CGPoint m_pt;
};

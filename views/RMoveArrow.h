// Dragging a roof surface's slope arrow: the arrow is drawn at the offset
// while the mouse moves and the surface keeps the new place at the end.
#pragma once

#include "core/GPoint.h"
#include "views/GMoveObject.h"

class CRRoofSurface;

// Where a surface's slope arrow (0 the first, 1 the second) is placed; the
// zero point leaves it at its automatic place.
CGPoint& SlopeArrowPnt(CRRoofSurface* pSurface, int nArrow);
// The arrow in XOR on the active view, in the colour of its surface's kind.
void vDrawSlopeArrow(CRRoofSurface* pSurface, int nArrow);

class CRMoveArrow : public CGMoveObject
{
public:
    // The arrow nearest the picked point.
    CRMoveArrow(CRRoofSurface* pSurface, const CGPoint& ptPicked);

    void vDraw(const CGPoint& vOffset) override;
    void vMove(const CGPoint& vOffset) override;
    void vRestore() override;
    void vReset() override;
    CRObject* pGetObject() override;

    CRRoofSurface* m_pSurface;
    int m_nArrow;
    CGPoint m_Start;

private:
    CGPoint& ArrowPnt();
};

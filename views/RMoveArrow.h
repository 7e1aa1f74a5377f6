// Dragging a roof surface's slope arrow: the arrow is drawn at the offset
// while the mouse moves and the surface keeps the new place at the end.
#pragma once

#include "core/GPoint.h"
#include "views/GMoveObject.h"

class CRRoofSurface;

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

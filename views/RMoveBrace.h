// Dragging a brace's label: the label stays where it is while an outline of
// it follows the mouse, and the brace takes the new text offset when the
// drag ends.
#pragma once

#include "core/GPoint.h"
#include "views/GMoveObject.h"

class CRBrace;

class CRMoveBrace : public CGMoveObject
{
public:
    explicit CRMoveBrace(CRBrace* pBrace);

    void vDraw(const CGPoint& vOffset) override;
    void vMove(const CGPoint& vOffset) override;
    void vRestore() override;
    void vReset() override;
    CRObject* pGetObject() override;

    CRBrace* m_pBrace;
    // The text offset when the drag began.
    CGPoint m_Start;
};

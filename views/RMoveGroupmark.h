// Dragging a group mark's line across the run, or its text box: the mark
// stays where it is while the outline follows the mouse, and takes the new
// offset only when the drag ends.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"
#include "views/GMoveObject.h"

class CRGroupmark;

class CRMoveGroupmarkLine : public CGMoveObject
{
public:
    CRMoveGroupmarkLine(CRGroupmark* pMark, const CGPoint& ptPick);

    void vDraw(const CGPoint& vOffset) override;
    void vMove(const CGPoint& vOffset) override;
    void vRestore() override;
    void vReset() override;
    CRObject* pGetObject() override;

    // The line offset the mark would take for the drag offset.
    double dGetNewOffset(const CGPoint& vOffset) const;

    CRGroupmark* m_pMark;
    // The line's offset across the run when the drag began, as a plan vector.
    CGPoint m_vStartOffset;
    CGPoint m_ptPick;
    // The pick point's distance across the line, less the start offset.
    double m_dStartRef = 0.0;

private:
    double dAcross(const CGPoint& p) const;
    CGPoint m_ptLineStart, m_ptLineEnd;
    double m_dAngle = 0.0;
};

class CRMoveGroupmarkText : public CGMoveObject
{
public:
    explicit CRMoveGroupmarkText(CRGroupmark* pMark);

    void vDraw(const CGPoint& vOffset) override;
    void vMove(const CGPoint& vOffset) override;
    void vRestore() override;
    void vReset() override;
    CRObject* pGetObject() override;

    CRGroupmark* m_pMark;
    // The text offset in plan when the drag began.
    CGPoint m_Start;
    // The text box as last drawn.
    CArray<CGPoint, const CGPoint&> m_aBox;
};

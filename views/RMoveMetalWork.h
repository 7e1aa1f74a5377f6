// Dragging a truss's mark label or one of its metalwork labels: the label
// stays where it is while an outline follows the mouse, and the truss takes
// the new offset when the drag ends.
#pragma once

#include "core/GPoint.h"
#include "views/GMoveObject.h"

class CRMetalWork;
class CRTruss;

class CRMoveMetalWork : public CGMoveObject
{
public:
    // nIndex -1 for the item's own label, 0 or 1 for a side of a support.
    CRMoveMetalWork(CRTruss* pTruss, CRMetalWork* pItem, int nIndex);

    void vDraw(const CGPoint& vOffset) override;
    void vMove(const CGPoint& vOffset) override;
    void vRestore() override;
    void vReset() override;
    CRObject* pGetObject() override;
    void* pGetKey() override { return m_pItem; }
    // With Shift: the like items of the same design join the drag.
    void vAddSimilar(CArray<CGMoveObject*, CGMoveObject*>& aMoves) override;

    CRTruss* m_pTruss;
    CRMetalWork* m_pItem;
    int m_nIndex;
    CGPoint m_Start;
};

class CRMoveTrussmark : public CGMoveObject
{
public:
    explicit CRMoveTrussmark(CRTruss* pTruss);

    void vDraw(const CGPoint& vOffset) override;
    void vMove(const CGPoint& vOffset) override;
    void vRestore() override;
    void vReset() override;
    CRObject* pGetObject() override;

    CRTruss* m_pTruss;
    // The mark offset in plan when the drag began.
    CGPoint m_Start;
};

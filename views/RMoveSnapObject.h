// Drag feedback that moves the object itself: every picture puts the object
// at the offset and draws it inverted, so drawing twice removes it again and
// only a restore is needed to undo the drag.
#pragma once

#include "core/GPoint.h"
#include "views/GMoveObject.h"

class CRObject;

class CRMoveSnapObject : public CGMoveObject
{
public:
    explicit CRMoveSnapObject(CRObject* pObject);

    void vDraw(const CGPoint& vOffset) override;
    // The last picture already put the object there.
    void vMove(const CGPoint&) override {}
    void vRestore() override;
    void vReset() override { vRestore(); }
    CRObject* pGetObject() override { return pObj; }

    // The object snapped to during this drag, found once.
    CRObject* pSnapTo = nullptr;
    // The object's centre when the drag began.
    CGPoint ptRefStart;
    CRObject* pObj;
    CGPoint ptLastOffset;
};

// The object drawn inverted on the active plan view; nothing without one.
void vDrawInvertedOnActiveView(CRObject* pObject);
// One white line through the points on the inverting device of the active
// plan view; the deferred drag objects draw their outlines with it.
void vDrawWhitePolyline(const CGPoint* pPnts, int nCount, bool bClosed);

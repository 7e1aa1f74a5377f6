// Drags a group: every picture moves the members by what the offset grew
// since the last one and draws the group inverted, so a restore only has to
// move it back by the last offset.
#pragma once

#include "views/RMoveSnapObject.h"

class CRGroupObject;

class CRMoveGroupObject : public CRMoveSnapObject
{
public:
    explicit CRMoveGroupObject(CRGroupObject* pGroup);

    void vDraw(const CGPoint& vOffset) override;
    void vRestore() override;
    void vReset() override { vRestore(); }

    CRGroupObject* pItem;
    // The offset of the last picture.
    CGPoint ptCentreStart;
};

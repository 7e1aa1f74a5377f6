// Drags a text: its insertion point follows the mouse, lined up with another
// text's point in x or y when that lies within the pick range.
#pragma once

#include "views/RMoveSnapObject.h"

class CRText;

class CRMoveText : public CRMoveSnapObject
{
public:
    explicit CRMoveText(CRText* pText);

    void vDraw(const CGPoint& vOffset) override;
    void vRestore() override;
    // A dragged text has no automatic place.
    void vReset() override {}

    CGPoint ptStart;

private:
    CGPoint ptSnapped(const CGPoint& p);
};

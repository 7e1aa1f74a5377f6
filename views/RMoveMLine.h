// Drags a dimension line: its place follows the mouse, lined up with
// another dimension line of the same direction under the cursor.
#pragma once

#include "views/RMoveSnapObject.h"

class CRMLine;

class CRMoveMLine : public CRMoveSnapObject
{
public:
    CRMoveMLine(CRMLine* pLine, const CGPoint& ptPick);

    void vDraw(const CGPoint& vOffset) override;
    void vMove(const CGPoint& vOffset) override;
    void vRestore() override;
    // A dragged dimension line has no automatic place.
    void vReset() override {}

    // The pick point and the line's centre when the drag began.
    CGPoint ptStart;
    CGPoint ptCentreStart;

private:
    CGPoint ptNewPlace(const CGPoint& vOffset);
};

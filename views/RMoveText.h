// Drags a text: its insertion point follows the mouse, lined up with another
// text's point in x or y when that lies within the pick range.
#pragma once

#include "views/RMoveSnapObject.h"

class CRText;
class RichText;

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

// Drags a rich text by its anchor, lined up with texts as a text is.
class MoveRichText : public CRMoveSnapObject
{
public:
    explicit MoveRichText(RichText* pText);

    void vDraw(const CGPoint& vOffset) override;
    void vRestore() override;
    // The reset of every live drag object: back where the drag began.
    void vReset() override { vRestore(); }

    CGPoint ptStart;
};

// The point lined up in x or y with the text or rich text found under it
// (remembered in the drag's pSnapTo); Ctrl held leaves it as it is.
CGPoint ptSnapToText(CRMoveSnapObject& move, const CGPoint& p);

// What a drag command asks of the item it drags: a picture that follows the
// mouse and a second drawing removes, and the ways to put the item at its
// new place, back where it was, or at its automatic place.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"

class CRObject;

class CGMoveObject
{
public:
    virtual ~CGMoveObject() = default;

    // The picture of the item displaced by the offset, in world units.
    virtual void vDraw(const CGPoint& vOffset) = 0;
    // The item goes to its start place plus the offset.
    virtual void vMove(const CGPoint& vOffset) = 0;
    virtual void vRestore() = 0;
    virtual void vReset() = 0;
    virtual CRObject* pGetObject() = 0;
    // Two drag objects stand for the same item when object and key agree.
    virtual void* pGetKey() { return pGetObject(); }
    // With Shift: drag objects for similar items join the list (its owner
    // deletes them).
    virtual void vAddSimilar(CArray<CGMoveObject*, CGMoveObject*>&) {}

    // Set by the symbol move command for a picked item.
    int bPicked = 0;
    // Handed to the copy that a drag with a copy leaves behind.
    CGPoint ptCopyOffset;
};

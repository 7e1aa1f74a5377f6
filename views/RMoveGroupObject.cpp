/*
 * Drags a group by really moving its members, each time by the difference from the last offset.
 */
#include "views/RMoveGroupObject.h"

#include "drawing/RGroupObject.h"

CRMoveGroupObject::CRMoveGroupObject(CRGroupObject* pGroup) : CRMoveSnapObject(pGroup), pItem(pGroup) {}

void CRMoveGroupObject::vDraw(const CGPoint& vOffset)
{
    if (pItem == nullptr)
        return;
    // Offsets 10 and then 15 move the members by 10 and then 5, so vRestore moves them back by 15.
    pItem->vMoveMembersBy(vOffset - ptCentreStart);
    vDrawInvertedOnActiveView(pItem);
    ptCentreStart = vOffset;
}

void CRMoveGroupObject::vRestore()
{
    if (pItem == nullptr)
        return;
    pItem->vMoveMembersBy(CGPoint() - ptCentreStart);
    ptCentreStart = CGPoint();
}

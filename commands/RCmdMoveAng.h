// Moving the selection by a distance at right angles to it: the direction
// comes from the objects and the side of the click.
#pragma once

#include "commands/RCmdMove.h"

class CRCmdMoveAng : public CRCmdMove
{
    DECLARE_DYNAMIC(CRCmdMoveAng)
public:
    // Owns the selection. Without bPosted the first step is posted.
    CRCmdMoveAng(UINT nID, UINT nPrevID, CRSelAr* pSelection, BOOL bPosted);

    void vDo() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    bool bOfferObjectMenu(CRObject* pObject) override;

    // The selection moves by the distance in the direction found.
    virtual void vMoveAlong();

    double dMoveAngle = 0.0;
    CRObject* pRefObj = nullptr;
    int bFlipped = 0;

    // The distance of the last such move, for the next one.
    static double dLastDistance;

protected:
    // Whether the point lies on the side of the line through the reference
    // object's label point, across its direction, that the angle points to.
    bool bOnSideOf(const CGPoint& pt, double dDirection);
    void vChooseReference();
};

// Moving the selection by a distance at right angles to it: the direction
// comes from the objects and the side of the click.
#pragma once

#include "commands/RCmdMove.h"
#include "core/GCArray.h"
#include "core/GPointArray.h"

#include <vector>

class CRWall;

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

// Walls and the objects with them stretched perpendicular to their
// direction; the trusses crossing the walls are then fitted to them.
class CRCmdMoveWallAng : public CRCmdMoveAng
{
    DECLARE_DYNAMIC(CRCmdMoveWallAng)
public:
    CRCmdMoveWallAng(UINT nID, UINT nPrevID, CRSelAr* pSelection, BOOL bPosted);

    void vMoveAlong() override;

    // The points of the walls joined end to end with the wall, from the
    // far end of its start side to the far end of its end side; a ring of
    // walls comes round whole.
    static void vBuildChain(CRWall* pWall, CGPointArray& aChain);
    // The trusses carrying a mark of which only some are among them get
    // the next free marks of their member types.
    static void vRemark(CKapDoc* pDoc, const CObArray& aTrusses);
    void vProjectTrusses(CKapDoc* pDoc);

    std::vector<CRWall*> aWalls;
    CGCArray<CGPointArray> aChains;
};

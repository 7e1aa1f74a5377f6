// The wall command: walls drawn in the plan as a chain, point by point, or
// as four walls around a rectangle. The chain belongs to the command until
// it ends on a wall; then it is joined to the walls it touches, edited in
// the wall property sheet and added to the project.
#pragma once

#include "commands/RCommand.h"
#include "walls/RWallAr.h"

class CRWall;
class CRInpWallPnt;
class CGPointArray;
class CKapDoc;
struct CRTopoPoint;

// A node of the outline merge: one per wall of a closed chain, linked into
// a ring in chain order; partners are the nodes of two rings at a crossing.
struct CRTopoPoint
{
    CGPoint pt;
    CRTopoPoint* pPartner = nullptr;
    CRTopoPoint* pPrev = nullptr;
    CRTopoPoint* pNext = nullptr;
    CRWall* pWall = nullptr;
    BYTE bVisited = 0;
};

class CRCmdWall : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdWall)
public:
    // 32791 draws chains, 33301 rectangles.
    explicit CRCmdWall(UINT nId);
    ~CRCmdWall() override;

    void vDo() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDrawRubberBand() override;
    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bSuppressOrtho() override { return bIsRectangle(); }

    // Walls from S through the points, each after the previous one.
    void vAddWalls(const CGPoint& S, CRWall* pPrevious, const CGPointArray& aPoints);
    void vCommitChain(const CGPoint& P);
    // With a document the walls leave it before they are deleted.
    void vDiscardWalls(CKapDoc* pDoc);
    void vMergeOutlines();
    bool bIntersectRings(CRWall* pFirst, CRWall* pSecond, CArray<CRTopoPoint*, CRTopoPoint*>& aRings);

    bool bIsRectangle() const;

    // One for all wall commands of the run.
    static BOOL s_bShowProps;

    CGPoint ptSavedLast;
    CGPoint ptFirst;
    CRWallAr aNewWalls;
    short m_nLinkStart = 0;
    short m_nLinkEnd = 0;
    CRWall* pStartWall = nullptr;
    CRWall* pEndWall = nullptr;

private:
    CRInpWallPnt* pWallInput() const;
    CGPoint ptSegmentStart() const;
    void vSetUndoAvailable(BOOL bAvailable);
    void vSetDrawingType(short nType);
    void vFindChainLinks(const CGPoint& A, const CGPoint& B);
    void vConnectEnds();
    void vClearLinks();
    void vStartOver();
};

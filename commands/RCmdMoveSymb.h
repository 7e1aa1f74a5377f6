// The drag commands that pick their own items in the plan: symbols, labels
// and texts, truss marks and dimension lines follow the mouse and stay
// where the button is released; a click without a drag puts the item back
// at its automatic place.
#pragma once

#include "commands/RCmdMove.h"
#include "commands/RCommand.h"

class CGMoveObject;
class CRMLine;
class CRObject;
class CRRoofSurface;
class CRSelAr;

class CRCmdMoveSymb : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMoveSymb)
public:
    // The selection, when given, may hand over its first object for the
    // first pick; it is emptied and deleted.
    explicit CRCmdMoveSymb(UINT nID, CRSelAr* pSelection = nullptr);
    ~CRCmdMoveSymb() override;

    void vOnEscape() override;
    void vDo() override;
    void vDrawRubberBand() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowUndo() override;

    BOOL bButtonDown = 0;
    CGMoveObject* pCur = nullptr;
    CRObject* pPreset = nullptr;
    BYTE bCtrlMode = 0;
    CRMoveSet moveSet;

protected:
    void vPick(const CGPoint& pt);
    void vDrop(const CGPoint& pt);
    void vRestart();
    // pCur is owned here unless the set holds it.
    void vDropCur();
};

class CRCmdMoveTrussmark : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMoveTrussmark)
public:
    explicit CRCmdMoveTrussmark(UINT nID);
    ~CRCmdMoveTrussmark() override;

    void vOnEscape() override;
    void vDo() override;
    void vDrawRubberBand() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowUndo() override;

    BOOL bButtonDown = 0;
    CGMoveObject* pMark = nullptr;
};

// Drags the slope arrow of a roof surface; a click puts it back at its
// automatic place.
class CRCmdMoveArr : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMoveArr)
public:
    explicit CRCmdMoveArr(UINT nID);

    void vOnEscape() override;
    void vDo() override;
    void vDrawRubberBand() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowUndo() override;

    CRRoofSurface* pSurface = nullptr;
    BOOL bButtonDown = 0;
    CGPoint ptArrowStart;
    // Which of the surface's two arrows was moved last.
    static int s_nArrow;

private:
    // The dragged arrow back where it was, its undo step dropped.
    void vPutBack();
};

class CRCmdMoveMulti : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMoveMulti)
public:
    explicit CRCmdMoveMulti(UINT nID);

    void vOnEscape() override;
    void vDo() override;
    void vDrawRubberBand() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bAllowUndo() override;

    // Takes the dimension line under the point; false when there is none.
    virtual bool bPick(const CGPoint& pt);

    CRMLine* pMLine = nullptr;
    CGPoint ptCentreStart;

protected:
    // Where the picked line's centre goes for the cursor at pt.
    CGPoint ptNewCentre(const CGPoint& pt);
    void vDrawLine();
};

class CRCmdMoveMultMLine : public CRCmdMoveMulti
{
    DECLARE_DYNAMIC(CRCmdMoveMultMLine)
public:
    explicit CRCmdMoveMultMLine(UINT nID);
    bool bPick(const CGPoint& pt) override;
};

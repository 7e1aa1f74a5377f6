// Moving the selection: by a typed vector, or from an origin to a target
// point with the moved objects following the mouse.
#pragma once

#include "commands/RCommand.h"
#include "core/GRect.h"
#include "platform/afx/AfxTempl.h"

class CGMoveObject;
class CRSelAr;

// The drag pictures of the objects being moved, drawn in XOR on the active
// view. When drawing them gets slow only their common extent follows the
// mouse.
struct CRMoveSet
{
    CRMoveSet();
    ~CRMoveSet();
    CRMoveSet(const CRMoveSet&) = delete;
    CRMoveSet& operator=(const CRMoveSet&) = delete;

    void vClear();
    // Taken over; refused (and deleted) when the set already moves that part
    // of that object. False when refused.
    bool bAdd(CGMoveObject* pMove);
    void vToggle(CGMoveObject* pMove);
    CGMoveObject* pFind(CGMoveObject* pMove);
    CGMoveObject* pLast();
    void vDraw(const CGPoint& vOffset);
    void vMove(const CGPoint& vOffset);
    void vReset();
    void vRestore();

    CArray<CGMoveObject*, CGMoveObject*> aMoveObjs;
    CGRect rcExtent;
    CGRect rcLast;
    short bExtentDirty = 1;
    BYTE bFastDraw = 0;

    // Above this much processor time for one picture only the extent is drawn.
    static constexpr double dFastDrawMs = 67.0;
    // For tests: a clock in milliseconds instead of the processor's.
    static double (*pfnClockMs)();
};

class CRCmdMove : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMove)
public:
    enum { MODE_NORMAL = 0, MODE_BOUNDARIES = 1, MODE_SETOUT_ONLY = 2 };
    // Owns the selection. Without bPosted the first step is posted.
    CRCmdMove(UINT nID, UINT nPrevID, CRSelAr* pSelection, BOOL bPosted, int nModeIn);
    ~CRCmdMove() override;

    void vOnEscape() override;
    void vOnExecute() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDrawRubberBand() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnCoordMode(int nMode) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowUndo() override;

    virtual void vApplyMove();

    CRSelAr* pSel = nullptr;
    UINT nPrevCmd = 0;
    CRMoveSet moveSet;
    int nMode = MODE_NORMAL;
    int bKeepSetOut = 1;
    CGPoint ptMoveVec;
    // The dimension lines of the selection and their centres as the move
    // began: a line's drag picture leaves it where it was dragged.
    CArray<CRObject*, CRObject*> aDimensionLines;
    CArray<CGPoint, const CGPoint&> aDimensionStarts;

protected:
    // 32814, then the selection command that was active before.
    void vEnd();
    void vAskOrigin();
    void vAskVector();
    // Before the move from an origin to a target is applied: every drag
    // picture goes, and the objects are where the move starts from.
    void vPutBackDragged();
};

// The id of the selection command a command started from the selection
// goes back to: 32771 and 32840 come back, anything else does not.
bool bIsSelectionCommandId(UINT nID);
// Posts 32814 and, for a selection command, its id after it.
void vEndAndResumeSelection(UINT nPrevCmd);
// Draws every object of the array marked on the device, as the selection
// shows itself while a command works on it.
void vDrawMarked(CRSelAr* pSel, CDC* pDC, CRDrawContext* pContext);
// The end of a command that worked on its own copy of the selection: the
// copy goes, the views show the objects unmarked, the input bar empties.
void vEndSelectionCommand(CRCommand& command, CRSelAr*& pSel);
// The objects of the selection, in its order.
void vGetSelectionObjects(CRSelAr* pSel, CObArray& aObjects);
// Before the selection's trusses move or turn: the floor openings they frame
// recompute their trimmers, and a hand edit of the framing makes such an
// opening manual.
void vUpdateFloorOpeningsOf(CRSelAr* pSel);
// A dimension line keeps its place as a distance from one of its measure
// points, and its drawing goes back to that distance: it is placed through
// a new centre, not only given it. Other objects are given the centre.
void vPlaceCentre(CRObject* pObject, const CGPoint& pt);
// After the selection's objects changed: the model is updated with the
// stages (0: those the kinds of objects need), with bCassettes the cassettes
// holding its trusses and braces are built again, then the view is
// measured, every view redrawn and the document marked modified.
void vAfterSelectionEdit(CRSelAr* pSel, int nStages, bool bCassettes = false);
// Redraws every view of the active document.
void vRedrawDocViews();

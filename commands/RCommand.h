// The base of every interactive command of the plan view: a step machine
// that the main frame drives, one input step at a time, with the drawing
// aids every command shares while the mouse moves (rubber band, snap
// marker, coordinate text, object tip).
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxGeom.h"
#include "platform/win32/WinTypes.h"

class CDC;
class CKapView;
class CRDrawContext;
class CRObject;

class CRCommand : public CObject
{
    DECLARE_DYNAMIC(CRCommand)
public:
    CRCommand() = default;
    ~CRCommand() override = default;

    // Escape: at the first input the command ends, later it starts again.
    virtual void vOnEscape();
    virtual void vOnExecute();
    virtual void vOnStepBack();
    virtual void vOnTab();
    virtual void vOnBackspace();
    virtual void vOnCalculator();
    // Redraws the command's rubber band and marker over the plan; a command
    // without either draws nothing.
    virtual void vDraw(CDC* pDC, CRDrawContext* pContext);
    virtual void vDrawRubberBand();
    // One step of the machine, chosen by nStep.
    virtual void vDo();
    virtual void vOnMouseMove(UINT nKeyFlags, CPoint pt);
    virtual void vShowPos(const CGPoint& pt, bool bSnapped);
    virtual void vShowObjectTip(const CGPoint& pt);
    virtual void vOnMouseWheel(UINT nKeyFlags, short zDelta, POINT pt);
    virtual void vOnZoomAll();
    // After the plan view zoomed to a rectangle; only the commands that take
    // over the view's zoom (bOwnsViewZoom) are told, and most do nothing.
    virtual void vOnZoomTo() {}
    virtual void vTerminate();
    virtual void vOnFrameClose();
    // Whether the frame's Cancel, Properties, Go back and Execute items are
    // enabled for this command.
    virtual bool bInUse(UINT nID);
    virtual void vRestart();
    virtual void vOnCoordMode(int nMode);
    virtual void vOnInputSelChange();
    virtual void vOnDocRestored();
    virtual void vAfterDocRestored();
    virtual void vSetCurPos(const CGPoint& pt);
    // Another plan view became active: the command ends.
    virtual void vEndCommand();
    virtual void vOnViewDeactivate();
    // Whether a right click may pick the object for its menu.
    virtual bool bOfferObjectMenu(CRObject* pObject);
    virtual bool bAllowListSelect();
    virtual bool bRefreshAfterUndo();
    virtual void vRefreshAfterUndo();
    virtual bool bAllowUndo();
    // Whether the object may take part while the command runs, e.g. be
    // deleted; a command that holds objects it works on refuses them.
    virtual bool bAllowObject(CRObject* pObject);
    // The id whose status text and tooltip the frame shows for nID.
    virtual UINT nMapMessageId(UINT nID);
    virtual bool bSuppressOrtho();
    virtual CString csGetPosText(const CGPoint& pt, bool bSnapped);
    // Commands that take straight lines themselves turn the snap buffer's
    // straight-line constraint off while they run.
    virtual bool bNoStraightLines() { return false; }

    // Lines through the points (and back to the first when closed) in XOR
    // on the active view: drawn twice they leave the picture as it was.
    void vDrawXorLines(const CGPoint* aPoints, int nCount, bool bClosed);
    void vStartRubberBand(const CGPoint& pt);
    void vStopRubberBand();
    // The snap marker follows the mouse when [InfoSettings] "SnapCross" is on.
    void vInitMarker();
    void vDrawMarker(const CGPoint& pt);
    void vMoveMarker(const CGPoint& pt);
    void vEraseMarker();
    void vHideMarker();
    BOOL bGetShowProps() const;
    void vSetShowProps(BOOL bShow);
    // The active plan view asks for a point with the prompt.
    void vAskPoint(UINT nPromptId, short nKind = 7);
    // The point the active view's step was answered with, made the view's
    // last point; the last point itself without a step.
    CGPoint ptTakePoint();
    // The same, straightened against ptRef when the straight-line snap is on;
    // the last point is the straightened one, so a typed relative point
    // starts where the outline goes on.
    CGPoint ptTakeStraightPoint(const CGPoint& ptRef);
    // The two corner steps of the two-point commands: 1 asks for the first
    // corner, 2 for the other one, during which Undo and Redo wait.
    void vSetTwoPointStep(short nTwoPointStep);

    short nStep = 0;
    UINT nCmdID = 0;
    BOOL bRubberStarted = 1;
    CGPoint ptAnchor;
    CGPoint ptCur;
    BOOL bRubberBand = 0;
    BOOL bRubberVisible = 1;
    BOOL bSnapAids = 1;
    // The show-properties flag of the command's class: static in each
    // drawing command, so the choice lasts from one run to the next.
    BOOL* pShowProps = nullptr;
    BYTE bOwnsViewZoom = 0;
    BOOL bMarkerOn = 0;
    BOOL bMarkerShown = 0;
    CGPoint ptMarker;
    // The view the command works in; the main frame sets it.
    CKapView* pView = nullptr;
};

// Text into a pane of the main frame's status bar; nothing without one.
void vSetStatusPaneText(int nPane, const CString& strText);

class CRInpNum;
// The number a number step was answered with: the default for an empty
// entry, its negation for "-", else the typed number; false while the entry
// is no number, and the step waits.
bool bReadStepNumber(CRInpNum* pStep, double& dValue);

// One input step of the running command: it takes the mouse and keys that
// reach the plan view and, when it holds what the command asked for, posts a
// completion command to the main window. It never calls the command itself,
// so the command may replace or delete the step from its handler.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxGeom.h"
#include "platform/win32/WinTypes.h"

class CKapDoc;
class CKapView;
class CRCommand;

// Whether Alt is held now.
bool bIsAltDown();

// The command ids the steps post to the main window.
enum : UINT
{
    ID_INPUT_COMPLETE = 32813,
    ID_COMMAND_END = 32814,
    ID_COMMAND_ESCAPE = 32799,
    ID_COMMAND_EXECUTE = 32802,
    ID_INPUT_CALCULATOR = 32981,
};

class CRInput
{
public:
    // With bResetCursor the view's cursor turns to the arrow and the
    // running command's snap marker goes away.
    explicit CRInput(bool bResetCursor = false);
    virtual ~CRInput();
    CRInput(const CRInput&) = delete;
    CRInput& operator=(const CRInput&) = delete;

    virtual bool bIsPointInput();
    virtual bool bOnLButtonDown(UINT nKeyFlags, CPoint pt);
    // True when the release was taken for something else (dismissing a
    // menu, the Alt reference point): the step must not complete on it.
    virtual bool bOnLButtonUp(UINT nKeyFlags, CPoint pt);
    virtual bool bOnLButtonDblClk(UINT nKeyFlags, CPoint pt);
    // Right or middle button: pan or zoom over the running command.
    virtual bool bOnButtonDown(UINT nKeyFlags, CPoint pt);
    virtual bool bOnButtonUp(UINT nKeyFlags, CPoint pt);
    virtual UINT nGetFlags();
    virtual bool bOnKeyDown(UINT nChar, UINT nRepCnt, UINT nKeyFlags);
    virtual void vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags);
    virtual void vOnCoordMode(int nMode);
    virtual void vOnCalculator();
    // The step that holds the result: a decorator answers its wrapped step.
    virtual CRInput* pGetInput();
    virtual CGPoint* pGetPoint();
    virtual bool bAcceptsChar(UINT nChar);
    virtual bool bEvaluate();
    // What bReadInput gives for an empty entry: the number steps' default.
    virtual int nGetDefault();

    // The entry field of the main window's input bar.
    static CString csGetInputText();
    static void vSetInputText(const CString& strText);
    static double dGetInputNumber();
    bool bReadInput(int& nValue);
    bool bGetValue(int& nValue);
    // Opens the calculator at once when the project asks for it.
    static void vStartCalculator(CKapDoc* pDoc);
    // Escape during a pan or zoom: the button command goes and the command
    // it interrupted is active again, at the step it had reached.
    void vEndButtonCommand();
    // The object menu or the empty-area menu at ptCur, after a right click
    // without a drag; ptLogical is the click in the view's logical units.
    void vShowContextMenu(CPoint ptLogical);

    UINT nFlags = 0;
    CString csPrompt;
    CGPoint ptCur;
    // The command a pan or zoom runs over; not owned.
    CRCommand* pInterrupted = nullptr;
    BYTE bStartGiven = 0;

protected:
    // The double-click action of the plain and the selection steps: a truss
    // with a design file becomes the selection and its drawing opens.
    bool bOpenTrussAt(CPoint pt);
    // The world point of a device point of the active view; false without one.
    static bool bToWorld(CPoint pt, CGPoint& ptWorld);
};

// Wraps another step, which it owns, and hands it the mouse and keys.
class CRInputDecorator : public CRInput
{
public:
    explicit CRInputDecorator(CRInput* pInner);
    ~CRInputDecorator() override;

    bool bIsPointInput() override;
    bool bOnLButtonDown(UINT nKeyFlags, CPoint pt) override;
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;
    bool bOnLButtonDblClk(UINT nKeyFlags, CPoint pt) override;
    bool bOnButtonDown(UINT nKeyFlags, CPoint pt) override;
    bool bOnButtonUp(UINT nKeyFlags, CPoint pt) override;
    UINT nGetFlags() override;
    bool bOnKeyDown(UINT nChar, UINT nRepCnt, UINT nKeyFlags) override;
    void vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags) override;
    void vOnCoordMode(int nMode) override;
    void vOnCalculator() override;
    CRInput* pGetInput() override;

    CRInput* pWrapped = nullptr;
};

// Shows the input bar's calculator button while the wrapped step runs.
class CRInpFunctionDecorator : public CRInputDecorator
{
public:
    explicit CRInpFunctionDecorator(CRInput* pInner);
    ~CRInpFunctionDecorator() override;
};

// Takes Enter itself, so the next step can tell a completed pick from the
// end of picking.
class CRInpExecDecorator : public CRInputDecorator
{
public:
    explicit CRInpExecDecorator(CRInput* pInner);
    void vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags) override;
    virtual bool bNotExecuted();

    BYTE bExecuted = 0;
};

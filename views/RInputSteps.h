// The small input steps besides points: a confirming click, a number typed
// with a default, an angle or a radius typed or clicked, a line picked in
// the drawing, a selection by click or window, a choice from a list in the
// input bar and a height read from a snapped point.
#pragma once

#include <vector>

#include "platform/afx/AfxString.h"
#include "views/RInput.h"

// A click that completes on the press (buttons bit 1), the release (bit 2)
// or both. It completes even when the base took the click for the Alt
// reference point or to close a menu.
class CRInpPoint : public CRInput
{
public:
    CRInpPoint(UINT nPromptId, UINT nButtons);

    bool bOnLButtonDown(UINT nKeyFlags, CPoint pt) override;
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;

    UINT nButtons = 0;

protected:
    void vComplete(UINT nKeyFlags, CPoint pt);
};

// A release or Enter confirms; Escape cancels; other keys are ignored.
class CRInpAcc : public CRInpPoint
{
public:
    explicit CRInpAcc(UINT nPromptId);
    void vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags) override;

    int bClicked = 1;
};

// The second point of an arc or circle, or its radius typed with Enter.
class CRInp2pRadius : public CRInpPoint
{
public:
    CRInp2pRadius(UINT nPromptId, double dDefault, BOOL bCalculator);
    ~CRInp2pRadius() override;

    bool bIsPointInput() override { return true; }
    void vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags) override;
    // The calculator command flips the side the arc lies on.
    void vOnCalculator() override { bToggle = bToggle ? 0 : 1; }
    bool bAcceptsChar(UINT nChar) override;
    // The default for an empty entry, its negation for "-", else the entry.
    double dGetRadius();

    int bCalculator = 0;
    int bClicked = 1;
    BYTE bToggle = 0;
    double dDefault = 0.0;
};

// A number typed into the input bar; an empty entry means the default.
class CRInpNum : public CRInput
{
public:
    CRInpNum(UINT nPromptId, short nUnusedKind, int nDefault);
    // The status text of the step goes with it.
    ~CRInpNum() override;

    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override { return CRInput::bOnLButtonUp(nKeyFlags, pt); }
    bool bAcceptsChar(UINT nChar) override;
    int nGetDefault() override { return nDefault; }
    // The default for an empty entry, its negation for "-"; any other text
    // is the command's to read ("Not supported." and false).
    virtual bool bGetDefault(double& dValue);

    int nDefault = 0;

protected:
    // For the float steps, which make their own prompt.
    CRInpNum();
    bool bDefaultFor(double dDefault, double& dValue);
};

// A number, or a click in the view, which executes the command.
class CRInpNumClick : public CRInpNum
{
public:
    CRInpNumClick(UINT nPromptId, short nUnusedKind, int nDefault);
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;

    int bClicked = 0;
};

class CRInpFloat : public CRInpNum
{
public:
    CRInpFloat(UINT nPromptId, short nKind);
    CRInpFloat(UINT nPromptId, short nKind, double dDefault, int nDecimals);
    bool bGetDefault(double& dValue) override { return bDefaultFor(this->dValue, dValue); }

    double dValue = 0.0;
    short nKind = 0;

protected:
    // A click of the angle and radius steps: the base may take it; else it
    // is snapped and kept orthogonal to the reference.
    enum { CLICK_TAKEN, CLICK_NO_VIEW, CLICK_READ };
    int nReferenceClick(UINT nKeyFlags, CPoint pt, const CGPoint& ptRef, CGPoint& ptClick);
    // The entry empties and the step completes with the clicked value.
    void vCompleteClick();
};

// An angle typed or clicked from a vertex: Control takes the direction of
// the segment under the click, Shift turns it by 90 degrees.
class CRInpAngle : public CRInpFloat
{
public:
    CRInpAngle(UINT nPromptId, short nKind, double dDefault, const CGPoint& ptRef);
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;

    CGPoint ptRef;
};

// A radius typed or clicked: the plan distance from the centre.
class CRInpRadius : public CRInpFloat
{
public:
    CRInpRadius(UINT nPromptId, short nKind, double dDefault, const CGPoint& ptCentre);
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;

    CGPoint ptRef;
};

// A number, or a click that executes the command, told apart by
// bTakeClick.
class CRInpClick : public CRInpFloat
{
public:
    CRInpClick(UINT nPromptId, short nKind, double dDefault);
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;
    bool bTakeClick();

    int bClicked = 0;
};

// A picked line: the foot of the click on it and its direction, 0 to 180.
class CRInpLine : public CRInput
{
public:
    explicit CRInpLine(UINT nPromptId);
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;
    void vGetPick(CGPoint& pt, double& dAngleOut) const;

    CGPoint ptPick;
    double dAngle = 0.0;
};

// A pick by click or window: the press and the release each complete the
// step, and the selection command tells them apart.
class CRInpSel : public CRInput
{
public:
    explicit CRInpSel(UINT nPromptId);
    bool bOnLButtonDown(UINT nKeyFlags, CPoint pt) override;
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;
    // Opens a truss's drawing, as the plain step does.
    bool bOnLButtonDblClk(UINT, CPoint pt) override { return bOpenTrussAt(pt); }

    int bPressed = 0;
};

// A pick in the 3D view: the press and the release both complete, with the
// model point under the cursor (the previous one where nothing is drawn).
class CRInpSel3D : public CRInput
{
public:
    explicit CRInpSel3D(UINT nPromptId);
    bool bOnLButtonDown(UINT nKeyFlags, CPoint pt) override;
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;
    // Escape ends the command; nothing is typed in 3D.
    bool bAcceptsChar(UINT nChar) override { return nChar == 27; }

    BYTE bDown = 0;

protected:
    bool bPick(UINT nKeyFlags, CPoint pt);
};

// A choice from a list laid into the input bar; a click in the view
// accepts the current choice.
class CRInpCombo : public CRInput
{
public:
    CRInpCombo(UINT nPromptId, const std::vector<UINT>& aStringIds, int nSelected, int nWidth, int nHeight);
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;
};

// A height typed, or read from the snapped point under a click.
class CRInpZHeight : public CRInput
{
public:
    CRInpZHeight(UINT nPromptId, double dUnused, const CString& strDefault);
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;
    bool bAcceptsChar(UINT nChar) override;
    // The typed height and true; the default and false for an empty entry.
    bool bGetHeight(double& dHeight);

    CString csDefault;
};

namespace kvinputsteps
{
// The characters of a height: digits, a leading "-", one ".", and the
// control characters.
bool bAcceptsHeightChar(const CString& strEntry, char ch);
// The direction of a picked segment folded into 0 to 180 degrees.
double dLineAngle(const CGPoint& a, const CGPoint& b);
} // namespace kvinputsteps

// The coordinate steps: a pair of numbers or a point, clicked (snapped to
// the drawing) or typed into the input bar against the view's last point;
// the arrow keys nudge by a step the user can retype.
#pragma once

#include "platform/afx/AfxString.h"
#include "views/RInput.h"

// The length of one arrow-key nudge, shared by every pair step (world
// units); typing a single number before the arrow key changes it.
extern double dArrowStep;

class CRInpPair : public CRInput
{
public:
    // The cursor turns to the arrow; with a prompt id the prompt for the
    // document's coordinate mode shows in the input bar.
    CRInpPair(UINT nPromptId, short nKind);

    bool bOnKeyDown(UINT nChar, UINT nRepCnt, UINT nKeyFlags) override;
    // Enter completes the step when the entry can be read; otherwise it
    // goes to the command as Execute.
    void vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags) override;
    void vOnCoordMode(int nMode) override;
    bool bAcceptsChar(UINT nChar) override;
    bool bEvaluate() override;

    // Stores the prompt and the kind, shows the prompt for the document's
    // mode and turns the cursor to the cross.
    void vSetPrompt(const CString& strText, short nKind);
    // The prompt followed by the reference pair of the mode: the last point
    // (absolute), a pair copied from the status bar, the start point or 0,0
    // (relative), always 0,0 (polar).
    void vMakePrompt(int nMode, CString& strText);

    short nKind = 0;

protected:
    // For the point steps, which keep the cursor as it is.
    explicit CRInpPair(short nKind);
    void vShowPrompt(int nMode);
    static int nDocCoordMode();
    static CGPoint ptViewLast();
};

class CRInpPnt : public CRInpPair
{
public:
    // Starts at the view's last point.
    CRInpPnt(UINT nPromptId, short nKind);
    CRInpPnt(UINT nPromptId, short nKind, const CGPoint& ptStart);
    CRInpPnt(const CString& strPrompt, short nKind);

    bool bIsPointInput() override { return true; }
    // A click completes the step with the snapped point; the command moves
    // the last point when it takes it.
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;
    bool bAcceptsChar(UINT nChar) override;
    bool bEvaluate() override;

    int bClicked = 0;
};

// A point step whose command may also take a height; the step only carries
// the values its command gives and reads back.
class CRInpPntOrHeight : public CRInpPnt
{
public:
    CRInpPntOrHeight(UINT nPromptId, short nKind, double dValue1);
    CRInpPntOrHeight(UINT nPromptId, short nKind, double dValue1, double dValue2, double dValue3);

    void vOnCalculator() override {}

    BYTE bHeight = 0;
    double dValue1 = 0.0;
    double dValue2 = 0.0;
    double dValue3 = -1.0;
};

// "Infill section": a section shaped like a picked profile truss, between
// that truss and a second truss or between the profile truss and two points.
// The command starts again after each section until Escape at its first step.
#pragma once

#include "commands/RCommand.h"
#include "views/RInput.h"

class CRTruss;

// Tab moves the keyboard focus between the view and the toolbar's choice
// list while a truss is being picked; everything else goes to the wrapped
// input.
class CRInpTabbed : public CRInputDecorator
{
public:
    explicit CRInpTabbed(CRInput* pInner) : CRInputDecorator(pInner) {}
    void vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags) override;
};

class CRCmdInfillSection : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdInfillSection)
public:
    // 33017.
    explicit CRCmdInfillSection(UINT nId);

    void vOnEscape() override;
    void vOnExecute() override;
    void vOnStepBack() override;
    void vOnTab() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDrawRubberBand() override;
    // The outline of the section being drawn by points, from point 1 to the
    // cursor: the feet on the profile truss and the two free ends between.
    void vGetPreviewOutline(const CGPoint& ptCursor, CGPoint aOutline[4]) const;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vRestart() override;

    static BOOL s_bShowProps;

    CRTruss* m_pProfileTruss = nullptr;
    CRTruss* m_pSecondTruss = nullptr;
    CGPoint m_pt1;
    CGPoint m_pt2;
    CGPoint m_ptPick;

private:
    void vAskTrussPick();
    void vShowChoices();
    void vHideChoices();
    void vHighlight(bool bOn);
    void vSetUndoEnabled(bool bEnabled);
    void vCreateSection();
};

// The truss a truss at the point picks in the active view; none for
// anything else.
CRTruss* pPickTrussAt(const CGPoint& p);

// The draw-truss commands: "Draw truss" (32793), "Draw infill" (33028),
// "Draw floor component" (33226) and "Draw wall panel" (33248) place one
// framed member of the type chosen in the input bar between two points,
// then start again. Choosing loose timber Post hands the input to the
// infill post sub-command.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"
#include "truss/TrussAr.h"
#include "views/RInputSteps.h"

class CGPointArray;
class CKapDoc;
class CRCmdInfillPost;
class CRTruss;

// The side choice of the adjust step: a click in the view also tells where
// it was made.
class CRInpCombo2 : public CRInpCombo
{
public:
    CRInpCombo2(UINT nPromptId, const std::vector<UINT>& aStringIds, int nSelected, int nWidth, int nHeight);
    bool bOnLButtonUp(UINT nKeyFlags, CPoint pt) override;

    CGPoint ptClicked;
    BYTE bClicked = 0;
};

// The flat type index chosen in the input bar's type list; -1 without one.
int iGetSelectedTypeIndex();
// Tab moves the focus from the edit field to the mark field and on to the
// plan (Shift+Tab the other way round).
void vTabThroughInputBar();

class CRCmdTruss : public CRCommand
{
public:
    explicit CRCmdTruss(UINT nID);
    ~CRCmdTruss() override;

    void vOnEscape() override;
    void vOnExecute() override;
    void vOnTab() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDrawRubberBand() override;
    void vDo() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vOnInputSelChange() override;
    bool bRefreshAfterUndo() override;
    void vRefreshAfterUndo() override;

    // The member(s) of the chosen type from point 1 to point 2; a negative
    // height when none was given.
    void vCreate(double dHeight);
    void vSetupInputBar();
    // The level an intermediate floor joist is proposed at.
    double dGetDefaultLevel();
    double dGetSideArrowAngle();
    short nGetRefSide(CRTruss* pTruss);
    void vSetLevels(CRTruss* pTruss);
    void vSplitBetweenTrusses(CGPointArray& aPnts);
    void vSplitCrossedTrusses();

    // The flat type index chosen in the input bar; -1 without one.
    int nGetSelectedType() const;
    CRCmdInfillPost* pGetSubCommand() const { return m_pSubCommand; }
    // The menu command the type memory of this command is kept under.
    static int nGetInputFamily(UINT nCmdID);

    CGPoint m_Pnt1;
    CGPoint m_Pnt2;
    CGPoint m_LastPnt;
    double m_dLevel = 0.0;
    CRTrussAr m_aCrossed;
    CRTruss* m_pCreated = nullptr;
    double m_dArrowAngle = 0.0;
    int m_nWarningKind = 0;

    // The properties-on-Execute flag of every draw-truss command.
    static BOOL s_bShowProps;
    // The last heights given to braces and gable ladders.
    static int s_nLastHeight4;
    static int s_nLastHeight6;

private:
    void vStartOver();
    void vEscapeToStart();
    void vStep2();
    void vStepHeight();
    void vEnterAdjust();
    void vFinishAdjust(bool bApply);
    void vDrawSideArrow();
    void vMakeSubCommand();
    void vDeleteSubCommand();
    void vShowNextMark(int nType);
    void vFitToRoofSurface();
    void vTakeEndLevels(CRTruss* pTruss);
    CRTruss* pFindLinkedJoist(CRTruss* pTruss);
    // False when the member was abandoned (and deleted) on the way.
    bool bFinishPiece(CKapDoc* pDoc, CRTruss* pTruss, bool bSeveral, bool bSteelEmit);

    CRCmdInfillPost* m_pSubCommand = nullptr;
    bool m_bArrowShown = false;
};

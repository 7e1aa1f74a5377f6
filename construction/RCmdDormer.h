// Command 33112 "Dormer wizard": a dormer on an existing main roof. The
// user gives its front (standard) or its opening rectangle (UK) in the
// plan, a roof surface macro builds its roof planes, a height raises them,
// and one truss macro per roof part fills them with trusses.
#pragma once

#include "commands/RCommand.h"
#include "core/GCArray.h"
#include "core/GPoint.h"

class CKapDoc;
class CRDormerWallMacro;
class CROpening;
class CRPlaneMacroBas;
class CRRoofSurface;
class CRTrussMacroBas;
class CRWallMacroBas;

class CRCmdDormerBase : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdDormerBase)
public:
    explicit CRCmdDormerBase(UINT nID);
    ~CRCmdDormerBase() override;
    CRCmdDormerBase(const CRCmdDormerBase&) = delete;
    CRCmdDormerBase& operator=(const CRCmdDormerBase&) = delete;

    bool bInUse(UINT nID) override;
    // A new dormer from the start.
    void vRestart() override;
    // "< Back" on the first truss macro page.
    virtual void vOnTrussPagesBack() {}

    CRWallMacroBas* pGetWallMacro() const { return m_pWallMacro; }

protected:
    void vReset();
    // The roof surface macro page of the wizard; the dialog's result.
    int nRunSurfacePage();
    // One page per truss macro kind of the surface macro, then the trusses
    // built; true when they were (or Finish asked for none).
    bool bRunTrussPages();
    void vCommitTrussMacros();
    // Before the wizard's first change.
    void vStoreUndo();
    // Everything since the recorded step goes, and the step with it.
    void vRollBack();
    // Only the step this wizard recorded is dropped.
    void vDropUndo();
    // The suggested height of the dormer at the point, with the values the
    // height calculator opens with; the input is given to the view.
    void vAskHeightLevel(const CGPoint& pt);
    // The typed or calculated level becomes the point's z and the surfaces
    // are raised to pass through it; false keeps the step.
    bool bApplyHeight(CGPoint& pt);

    CRWallMacroBas* m_pWallMacro = nullptr;
    CRPlaneMacroBas* m_pSurfaceMacro = nullptr;
    int m_bFinish = 0;
    CGCArray<CRTrussMacroBas> m_aTrussMacros;
    bool m_bUndoStored = false;
};

class CRCmdStdDormerWizard : public CRCmdDormerBase
{
    DECLARE_DYNAMIC(CRCmdStdDormerWizard)
public:
    explicit CRCmdStdDormerWizard(UINT nID = 33112);

    void vDo() override;
    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vOnCalculator() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vRestart() override;
    void vOnTrussPagesBack() override;

    const CGPoint& GetPnt1() const { return m_Pnt1; }
    const CGPoint& GetPnt2() const { return m_Pnt2; }

private:
    void vAskSecondPoint();
    bool bTakeSecondPoint();
    // Point 1 nearer the start of the main roof's base line.
    void vOrderPoints();
    void vProposeHeightPoint();
    void vAskRidgeDistance();
    bool bApplyRidgeDistance();
    CRRoofSurface* pFindMainSurface();

    CGPoint m_Pnt1;
    CGPoint m_Pnt2;
    CGPoint m_HeightPnt;
};

class CRCmdUKDormerWizard : public CRCmdDormerBase
{
    DECLARE_DYNAMIC(CRCmdUKDormerWizard)
public:
    explicit CRCmdUKDormerWizard(UINT nID = 33112);

    void vDo() override;
    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vDrawRubberBand() override;
    void vTerminate() override;
    CString csGetPosText(const CGPoint& pt, bool bSnapped) override;
    void vOnTrussPagesBack() override;

    const CGPoint& GetOpeningPnt() const { return m_OpeningPnt; }
    double dGetOpeningWidth() const { return m_dOpeningWidth; }
    double dGetOpeningDepth() const { return m_dOpeningDepth; }
    double dGetOpeningAngle() const { return m_dOpeningAngle; }

    // The rectangle turned onto its roof surface as a roof opening is, and
    // the level of the walls under the dormer.
    void vOrient(CKapDoc* pDoc);

private:
    void vStep(CKapDoc* pDoc);
    void vAskWidth();
    void vAskDepth();
    void vAskAngle();
    bool bReadLength(bool bAlongX, double& dValue);
    // The dormer opening in the roof; false when the user cancelled it.
    bool bCreateOpening(CKapDoc* pDoc);
    bool bEditOpening(CKapDoc* pDoc, CROpening* pOpening);
    // The surface page on the opening; on success the ridge point is asked.
    void vRunSurfaceStep();
    void vAskRidgePoint();
    void vTakeRidgePoint();

    CGPoint m_OpeningPnt;
    CGPoint m_RidgePnt;
    double m_dOpeningWidth = 1200.0;
    double m_dOpeningDepth = 1200.0;
    double m_dOpeningAngle = 0.0;
    double m_dWallLevel = 0.0;
    CGPoint m_FirstPnt;
    double m_dGivenWidth = 1200.0;
    double m_dGivenDepth = 1200.0;
    double m_dGivenAngle = 0.0;
};

// The main frame's start of 33112: the wizard of the project's design code,
// working on the roof level.
CRCommand* pStartDormerWizard(UINT nID);

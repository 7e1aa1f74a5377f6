// Menu command 32837 "Roof surface macro": the user chooses a roof plane
// macro and its dimensions, clicks the points it asks for, and fixes the
// roof's height by a reference point and a z-level. The macro builds the
// roof planes; the command drives the steps, undo and redraw around them.
#pragma once

#include "commands/RCommand.h"
#include "core/GPointArray.h"

#include <memory>

class CRFloat;
class CRInput;
class CRPlaneMacroBas;

class CRCmdPlaneMacro : public CRCommand
{
public:
    explicit CRCmdPlaneMacro(UINT nID = 32837);
    ~CRCmdPlaneMacro() override;

    void vOnEscape() override;
    // Enter: the current step is read again.
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    virtual void vSelectMacro();

    void vAskPoint();
    bool bGetStepPoint(CRInput* pInput, CGPoint& ptOut);
    CRPlaneMacroBas* pGetMacro() const { return m_pMacro.get(); }

    int m_nCommandId = 32837;
    std::unique_ptr<CRPlaneMacroBas> m_pMacro;
    int m_nPointIndex = 0;
    CGPoint m_RefPnt;
    CGPoint m_SavedLastPnt;
    CGPointArray m_aPoints;
    std::unique_ptr<CRFloat> m_pPicture;

private:
    bool bIsAngleStep() const;
    void vShowRoofPlanes();
    void vClosePicture();
    void vBuild();
    void vTakeReferencePoint();
    void vTakeHeight();
    void vFinish();
    void vDeleteBuiltPlanes();
    void vSetUndoEnabled(bool bOn);
};

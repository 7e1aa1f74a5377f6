// Command 33122 "Beam Macro...": a row of framed members that a truss macro
// lays along a base line, given by a wall or by two points, on the side of
// it a last click shows. The line's ends are fitted to the walls they rest
// on; the command ends after one placement.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"

class CKapDoc;
class CRTrussMacroBas;
class CRWall;

class CRCmdBeamMacro : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdBeamMacro)
public:
    explicit CRCmdBeamMacro(UINT nID = 33122);
    ~CRCmdBeamMacro() override;
    CRCmdBeamMacro(const CRCmdBeamMacro&) = delete;
    CRCmdBeamMacro& operator=(const CRCmdBeamMacro&) = delete;

    void vDo() override;
    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vOnCalculator() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vAfterDocRestored() override { m_bFirstRun = 1; }
    UINT nMapMessageId(UINT nID) override;

    CRTrussMacroBas* pGetMacro() const { return m_pMacro; }
    CRWall* pGetWall() const { return m_pWall; }

    // The base line with its ends moved onto the walls they rest on, on
    // the side of the point.
    static CGLine FitToWalls(CKapDoc* pDoc, const CGLine& base, const CGPoint& ptSide);

private:
    void vAskWall();
    void vPlace(const CGPoint& ptSide);

    CRTrussMacroBas* m_pMacro = nullptr;
    int m_bFirstRun = 1;
    CRWall* m_pWall = nullptr;
    CGPoint m_FirstPnt;
    CGPoint m_SecondPnt;
};

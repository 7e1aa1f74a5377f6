// Command 33039 "Automatic roof surfaces": roof planes over the outer walls,
// one run of walls at a time; each run is raised or lowered so that its roof
// passes through a reference point at the height the user gives.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"
#include "dialogs/GDlgHelp.h"
#include "roof/RRoofPlane.h"
#include "views/ParsedEdit.h"

#include <memory>

class CRAutoPlanes;
class CRRoofSurface;
class CRWallAr;

// The overhang and roof angle asked before the command starts (dialog 490).
class CRAutoPlanesDlg : public CRDialog
{
public:
    enum { IDD = 490 };
    explicit CRAutoPlanesDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    double m_dOverhang = 500.0;
    double m_dAngle = 0.0;
    CParsedEdit m_editAngle;
};

class CRCmdAutoPlanes : public CRCommand
{
public:
    CRCmdAutoPlanes(UINT nID, CRWallAr& aWalls, double dOverhang, double dAngle);
    ~CRCmdAutoPlanes() override;

    void vDo() override;
    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vTerminate() override;
    void vOnFrameClose() override;
    bool bInUse(UINT nID) override;

    std::unique_ptr<CRAutoPlanes> m_pAutoPlanes;
    CRRoofPlaneAr m_aCurrent;
    CRRoofPlaneAr m_aDone;
    int m_nRun = 0;
    CGPoint m_RefPnt;
    int m_bRepeat = 0;

private:
    void vNextRun();
    void vTakeReference();
    void vTakeHeight();
    void vBuildRun();
    void vPlaceRun();
    void vRemoveBuiltPlanes();
    void vRepeatReference();
    CRRoofSurface* pFirstSurface() const;
};

// The main frame's start of command 33039: the dialog, then the command over
// the selected walls or, with none selected, all walls. Null on Cancel.
CRCommand* pStartAutoPlanes(UINT nID);

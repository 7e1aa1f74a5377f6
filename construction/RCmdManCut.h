// "Manual chamfer cut on plan.": the selected trusses are cut along a line
// given by a point and an angle, one cut after the other until the user ends
// the command. Each cut stays with its truss.
#pragma once

#include "commands/RCommand.h"
#include "platform/afx/AfxTempl.h"
#include "truss/TrussAr.h"

class CRCmdManCut : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdManCut)
public:
    CRCmdManCut(UINT nId, const CRTrussAr& aTrusses);

    void vDo() override;
    // Enter completes the angle being typed.
    void vOnExecute() override { vDo(); }
    bool bInUse(UINT nID) override;
    void vTerminate() override;
    // An undo reloads the trusses: the command finds its own again by their
    // places in the project's truss list.
    void vOnDocRestored() override;
    void vAfterDocRestored() override;

    CRTrussAr m_aTrusses;
    CArray<int, int> m_anTrussPositions;
    CGPoint m_ptCut;
    double m_dAngle = 0.0;
};

// The tool's start: the selected trusses, none without a selected truss.
CRCommand* pStartManualCut(UINT nId);

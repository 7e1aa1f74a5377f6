// The command that defines the project's layout grid by its origin,
// spacing, major-line interval and rotation, one value after the other.
#pragma once

#include "commands/RCommand.h"

class CRCmdLayoutGrid : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdLayoutGrid)
public:
    explicit CRCmdLayoutGrid(UINT nId);
    void vDo() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vOnEscape() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // The input of the current step; the step moves on by one.
    void vNextInput();
    void vApply();

    CGPoint ptOrigin;
    double dSpacing = 0.0;
    double dRotation = 0.0;
    int nInterval = 0;
    static BOOL s_bShowProps;
};

// Selecting objects: the idle state of the program. The main frame starts a
// new one whenever a command ends and nothing waits, so a click or a window
// always selects when no other command runs.
#pragma once

#include "commands/RCommand.h"

class CRCmdSel : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdSel)
public:
    // Starts with an empty selection.
    explicit CRCmdSel(UINT nID);

    void vOnEscape() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    UINT nMapMessageId(UINT nID) override;

    CGPoint ptWinStart;
    CGPoint ptWinEnd;
    BOOL bButtonDown = 0;
    CGPoint ptSide1;
    CGPoint ptSide2;
    double dAngle = 0.0;
    double dAngleOffset = 0.0;
    BOOL bRotating = 0;
    BOOL bStartRotate = 0;
    // Derived commands that hand the selection on keep it at the end.
    BOOL bKeepSelection = 0;
};

// The idle command of the 3D windows: selecting, which is active whenever
// no other 3D command runs. Clicks in the 3D view select directly, so only
// the prompt is its own.
#pragma once

#include "commands/RCmdSel.h"
#include "commands/RCommand3D.h"

class CRCmdSel3D : public CRCmdSel, public CRCommand3D
{
    DECLARE_DYNAMIC(CRCmdSel3D)
public:
    explicit CRCmdSel3D(UINT nID) : CRCmdSel(nID) {}

    UINT nGetPromptId() override;
    CRCommand* pGetCommand() override { return this; }
};

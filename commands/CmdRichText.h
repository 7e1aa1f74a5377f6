// "Enter text": a rich text at each clicked point, written in its editor;
// an empty or cancelled text is not kept. Repeats until Escape.
#pragma once

#include "commands/RCommand.h"

class CmdRichText : public CRCommand
{
    DECLARE_DYNAMIC(CmdRichText)
public:
    explicit CmdRichText(UINT nId);

    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
};

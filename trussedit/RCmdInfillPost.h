// Infill posts between trusses and what supports them: the trusses to be
// supported are picked and confirmed with Enter, then the supporting
// trusses and walls, and Enter places a post wherever a supported truss
// meets one of them. Runs only as the draw-truss command's sub-command.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"
#include "core/RSelAr.h"

class CRCmdInfillPost : public CRCommand
{
public:
    CRCmdInfillPost() = default;

    void vDo() override;
    void vOnExecute() override;
    void vOnEscape() override;
    void vDrawRubberBand() override;

    void vPick();
    bool bIsWindowPick() const;
    void vCreatePosts();

    CGPoint m_Pnt1;
    CGPoint m_Pnt2;
    int m_bWindow = 0;
    CRSelAr m_aSupported;
    CRSelAr m_aSupporting;

private:
    void vAskSelection(UINT nPromptId, short nNextStep);
    // The document's selection moves into the list and is deselected.
    void vTakeSelection(CRSelAr& aList);
    void vClearSelection();
};

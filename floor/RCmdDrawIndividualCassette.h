// "Draw cassette" and "Draw rectangular cassette": a cassette from an
// outline drawn in the plan, holding the trusses and braces inside it. From
// the menu the cassette wizard completes each new cassette.
#pragma once

#include "commands/RCmdPolygon.h"

class CRCommand;

class CRCmdDrawIndividualCassette : public CRCmdPolygon
{
    DECLARE_DYNAMIC(CRCmdDrawIndividualCassette)
public:
    // 33348 takes the outline point by point; 33369 two corners and the
    // joist direction.
    explicit CRCmdDrawIndividualCassette(UINT nId);
    ~CRCmdDrawIndividualCassette() override = default;

    void vDrawRubberBand() override;
    void vDo() override;
    bool bSuppressOrtho() override;
    // Makes the cassette of the finished outline.
    void vCreateObject() override;

    // Lasts from one run of the command to the next.
    static BOOL s_bShowProps;

    bool m_bWizard = false;

private:
    bool bRectangle() const;
    // Rectangle and size labels between two corners, in XOR.
    void vDrawRectangleBand(const CGPoint& p, const CGPoint& q);
};

// The command of the menu items and toolbar buttons: its wizard runs for
// every cassette made.
CRCommand* pStartCassetteWizardCommand(UINT nId);

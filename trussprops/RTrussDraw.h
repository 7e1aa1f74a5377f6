// The Text box page of the truss property sheet: the texts of the title box
// of the truss drawings (four free texts, job, code type and drawing
// numbers, production date) and whether they go to the design program.
#pragma once

#include "dialogs/GQuorrelButton.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RuleCtrl.h"
#include "views/RInsertTools.h"

class CRTruss;
class CRTrussSheet;

class CRTrussDraw : public CRPropPage
{
public:
    CRTrussDraw();

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CRTrussSheet* pGetSheet() const;
    CRTruss* pGetReference() const;

    // The texts shown when the page opened: Text 1 to 4, job number, code
    // type number, drawing number and production date.
    CString m_astrShown[8];
    CGRuleBtn m_btnTransfer;
    CRInsButton m_btnInsert;
    CGQuorrelButton m_btnQuorrel;
};

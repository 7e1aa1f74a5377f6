// The viewer page of the preference sheet: the folder and file name the
// viewer output is written to.
#pragma once

#include "dialogs/RPropPage.h"

class CRPrefPrnWizMisc : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefPrnWizMisc)
public:
    CRPrefPrnWizMisc();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    DECLARE_MESSAGE_MAP()
};

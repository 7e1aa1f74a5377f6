// The post-processing page of the preference sheet: the programs run after
// the print wizard and after batched production drawings.
#pragma once

#include "dialogs/RPropPage.h"

class CRPrefPrnPostProc : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefPrnPostProc)
public:
    CRPrefPrnPostProc();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnBrowseWizardCmd();
    afx_msg void OnBrowseProdCmd();
    DECLARE_MESSAGE_MAP()

private:
    void vBrowse(int nEditID);
};

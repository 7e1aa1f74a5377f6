// How trusses changed to fit new geometry are marked. Scripted and automated
// runs give the answer in advance, so that nothing waits for a user there.
#pragma once

#include "dialogs/GDlgHelp.h"

class CRAdjustTrussDlg : public CRDialog
{
public:
    enum { IDD = 528, IDC_UNIQUE = 1026, IDC_SAME = 1027, IDC_CUT_OFF = 1028 };
    enum { nUniqueMark = 0, nSameMark = 1, nCutOffOnSite = 2 };

    explicit CRAdjustTrussDlg(CWnd* pParent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Set by the caller before the dialog is shown.
    int m_nChoice = nUniqueMark;
};

// The answer every adjust-trusses dialog gets until it is cleared.
void vSetAdjustTrussAnswer(int nChoice);
void vClearAdjustTrussAnswer();

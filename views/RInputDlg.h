// Asks the user for one line of text under a caption and a prompt.
#pragma once

#include "dialogs/GDlgHelp.h"

class CRInputDlg : public CRDialog
{
public:
    enum { IDD = 3121, IDC_LABEL = 1480, IDC_VALUE = 1379 };
    CRInputDlg(const CString& strTitle, const CString& strLabel, const CString& strValue, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // The edited text becomes the value; Cancel leaves the value given.
    void OnOK() override;

    CString csTitle;
    CString csLabel;
    CString csValue;
};

// A project warning with a box that keeps it away for the rest of the
// project: the asymmetric-chamfer warning and the notices shown through
// vShowProjectWarning. Nothing is shown while the process-wide chamfer
// warning switch is off (folder batches, test scripts, design-link reading).
#pragma once

#include "dialogs/GDlgHelp.h"

class CRChamferWarningDlg : public CRDialog
{
public:
    enum { IDD = 458, IDC_ICON = 1267, IDC_MESSAGE = 1180, IDC_DONT_SHOW = 1454 };

    // nIconKind: 16 error, 32 question, 48 warning, 64 information; any
    // other kind shows no icon.
    explicit CRChamferWarningDlg(int nIconKind, CWnd* pParent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_nIconKind;
    UINT m_nTitleId = 62417;
    UINT m_nMessageId = 64445;
    // Replaces the string of m_nMessageId when not empty.
    CString m_strMessage;
    bool m_bFormat = true;
    CString m_strMark;
    int m_bDontShowAgain = 0;
};

bool bChamferWarningOn();
void vSetChamferWarning(bool bOn);

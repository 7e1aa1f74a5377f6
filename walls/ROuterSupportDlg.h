// "Different external support": what to do with the trusses of one mark
// that rest on different supports.
#pragma once

#include "dialogs/GDlgHelp.h"

class CRSupportDlg : public CRDialog
{
public:
    enum { IDD = 524, IDC_UNIQUE = 1026, IDC_LINK = 1027, IDC_ALLOW = 1028, IDC_ALL = 1223 };
    enum { CHOICE_UNIQUE = 0, CHOICE_LINK = 1, CHOICE_ALLOW = 2 };
    enum { IDS_ALLOW_WARNING = 64642 };

    explicit CRSupportDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_nChoice = CHOICE_UNIQUE;
    CString m_strMark;
    // The set being asked about (from 1) and the number of sets.
    int m_nSet = 1;
    int m_nSets = 1;
    bool m_bLinkAllowed = true;

protected:
    afx_msg void OnAll();
    DECLARE_MESSAGE_MAP()

private:
    // Takes the radio choice; false when the user backs out of allowing differences.
    bool bTakeChoice();
};

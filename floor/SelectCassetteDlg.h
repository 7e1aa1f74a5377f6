// Which cassette an object belongs to, when the program cannot tell alone:
// the proposed cassette is selected, "None" means no cassette, and "Auto
// Assign" lets the following questions answer themselves.
#pragma once

#include "app/RInputBar.h"
#include "dialogs/GDlgHelp.h"

class CSelectCassetteDlg : public CRDialog
{
public:
    enum { IDD = 3236, IDC_CASSETTES = 2322, IDC_AUTO_ASSIGN = 2326 };
    explicit CSelectCassetteDlg(CWnd* pParent = nullptr);
    ~CSelectCassetteDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Into the project's cassette list; -1 for none.
    int m_nChoice = -1;
    int m_nRecord = 0;
    CRAutoSizeCombo m_cbCassettes;

protected:
    afx_msg void OnAutoAssign();
    DECLARE_MESSAGE_MAP()
};

// The question before an automatic truss run (confirm each truss or run
// them all) and a general notice with a box that keeps it away; both
// remember the user's answer in the application INI.
#pragma once

#include "dialogs/GDlgHelp.h"

#include <vector>

class CRTruss;

class CRConfirmDlg : public CRDialog
{
public:
    enum { IDD = 456, IDC_TEXT = 1300, IDC_INFILL = 1452, IDC_VALLEY = 1453 };
    // 0 automatic new trusses, 1 design, 2 machine design.
    CRConfirmDlg(const std::vector<CRTruss*>& aTrusses, int nKind, CWnd* pParent = nullptr);

    // IDOK for "Yes", IDNO for "No" (also without asking when the kind's
    // confirmation is switched off), IDCANCEL.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nKind;
    CString m_strDefaultKey, m_strValleyKey, m_strInfillKey;
    bool m_bInfillPresent = false;
    bool m_bValleyPresent = false;
    // 1 when the last answer was "No".
    int m_nDefaultAnswer = 0;
    int m_bInfill = 1;
    int m_bValley = 1;

private:
    void vTakeChecks();
};

class CRInfoDialog : public CRDialog
{
public:
    enum { IDD = 344, IDC_MESSAGE = 1300, IDC_DONT_SHOW = 1299 };
    CRInfoDialog(UINT nSectionId, UINT nKeyId, CWnd* pParent = nullptr);
    CRInfoDialog(const CString& strSection, const CString& strKey, CWnd* pParent = nullptr);

    void vSetMessage(UINT nMessageId);
    void vSetMessage(const CString& strMessage);
    void vSetCaptions(UINT nCheckTextId, UINT nTitleId);

    // 0 at once when the user asked not to see it again.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strMessage, m_strTitle, m_strCheckText, m_strSection, m_strKey;
};

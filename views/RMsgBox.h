// Questions with more answers than the system message box has ("Yes",
// "No", "All", "Cancel"), optionally with a check box under the question.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxColl.h"

class CRMsgBox : public CRDialog
{
public:
    enum { IDD = 329, IDC_MESSAGE = 1180, IDC_ICON = 1267, IDC_ALL = 1268 };
    CRMsgBox(const CString& strMessage, const CString& strTitle, int nIconKind = 32, UINT nIDTemplate = IDD,
             CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Also enables every control again.
    void vSetIcon(int nIconKind);
    // The control's text is replaced when the dialog opens.
    void vSetControlText(UINT nID, const CString& strText);

    CString csTitle;
    CString csMessage;
    // 16 error, 32 question, 48 warning, 64 information; others: no icon.
    int nIcon;
    UINT nDisabledId = 0;
    CUIntArray aTextIds;
    CStringArray aTexts;

protected:
    DECLARE_MESSAGE_MAP()
};

class CRFlagMsgBox : public CRMsgBox
{
public:
    enum { IDD = 564, IDC_FLAG = 1616 };
    CRFlagMsgBox(const CString& strMessage, const CString& strTitle, const CString& strFlagText, int nIconKind = 32,
                 CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL bFlag = 0;
    CString csFlagText;
};

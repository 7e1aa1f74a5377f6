// Warnings with a check box "Do not show this warning again on this job?"
// bound to one of the project's four do-not-show-again flags: a warning the
// user silenced stays silent for that project.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/ui/AfxDialogEx.h"

class CKapDoc;
class CWnd;

// A message control whose text needs more lines than the template gives it
// grows to them; the controls below it and the dialog grow with it.
void vFitDialogText(CWnd* pDlg, UINT nTextId);

#define IDD_DONTSHOWAGAIN 2371
#define IDD_DONTSHOWAGAIN_YESNO 2498
#define IDC_DONTSHOW_CHECK 1036
#define IDC_DONTSHOW_TEXT 2342
#define IDC_DONTSHOW_ICON 1267

// An OK-only warning.
class CDontShowAgainMsg : public CDialogEx
{
public:
    CDontShowAgainMsg(CKapDoc* pDoc, int nFlag, const CString& strText, CWnd* pParentWnd = nullptr);
    // IDOK at once, without a window, when the project silenced the warning.
    INT_PTR nDoModal();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nOwnFlag = 0;
    int* m_pnFlag;
    CString m_strText;
};

// A Yes/No question that, once silenced, repeats the last answer given to
// any such question in this run of the program (No before the first).
class CDontShowAgainYesNoMsg : public CRDialog
{
public:
    CDontShowAgainYesNoMsg(CKapDoc* pDoc, int nFlag, const CString& strText, CWnd* pParentWnd = nullptr);
    INT_PTR nDoModal();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    static void vSetLastAnswer(int nAnswer);

    int m_nOwnFlag = 0;
    int* m_pnFlag;
    CString m_strText;

protected:
    DECLARE_MESSAGE_MAP()
};

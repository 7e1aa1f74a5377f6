// Property sheets and pages: a tabbed sheet (or a wizard) of child-dialog
// pages made from their templates when first shown. A page decides whether
// it may be left (OnKillActive), the sheet applies the pages that were
// shown on OK or Apply, and a wizard moves by Back, Next and Finish.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

#include <vector>

class CPropertySheet;
class CTabCtrl;

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSP_DEFAULT 0x00000000
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#define AFX_IDC_TAB_CONTROL 0x3020
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_QUERYSIBLINGS (WM_USER + 108)

typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND, UINT, LPARAM);

struct PROPSHEETHEADER
{
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    HICON hIcon;
    LPCSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
    PFNPROPSHEETCALLBACK pfnCallback;
};

struct PROPSHEETPAGE
{
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    UINT nTemplateId;
    LPCSTR pszTitle;
    LPARAM lParam;
};

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    PROPSHEETPAGE m_psp{};
    CString m_strCaption;

    // The page becomes the shown one: TRUE lets it.
    virtual BOOL OnSetActive();
    // The page is left (another page, OK, Apply): FALSE keeps it. The
    // default takes the controls' values (UpdateData).
    virtual BOOL OnKillActive();
    // OK or Apply on a page that was shown: the default calls OnOK.
    virtual BOOL OnApply();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // Wizard buttons: 0 goes to the neighbouring page, -1 stays, a template
    // id goes to the page of that template. Finish: TRUE ends the wizard.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    void CancelToClose();
    CPropertySheet* GetSheet() const { return m_pSheet; }
    // Asks every created page of the sheet in page order; the first page
    // answering non-zero ends the round and gives the result.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
    // The sheet handles the dialog keys of its pages.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;
};

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(UINT nIDCaption = 0, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh{};
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    void SetWizardMode();
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCTSTR lpszText);
    CTabCtrl* GetTabControl() const;
    void PressButton(int nButton);
    void EndDialog(int nEndID);

    // IDOK, IDCANCEL, or ID_WIZFINISH for a finished wizard.
    virtual INT_PTR DoModal();
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    virtual BOOL OnInitDialog();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL CreateSheetWindow(HWND hParent, bool bModal);
    bool CreatePage(int nPage);
    void PlacePage(CPropertyPage* pPage);
    bool LeaveActivePage();
    bool ApplyPages();
    void ShowWizardButtons();

    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    CString m_strFinishText;
    RECT m_rcPage{};
    bool m_bModal = false;
};

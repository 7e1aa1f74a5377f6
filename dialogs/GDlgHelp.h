// The program's dialog bases: remembered placement in the application INI,
// a size grip on resizable dialogs, anchored controls and the caption's
// context-help button; CRDialog centres dialogs without a placement.
#pragma once

#include "dialogs/DlgItemResizer.h"
#include "platform/afx/ui/AfxDialog.h"

// Posted to itself by every dialog once it is initialised.
#define WM_GDLG_SHOWALL (WM_USER + 99)

class CDC;

// A window's placement in section "SizeAndPosition" of the application INI
// ("%i,%i,%i,%i": left, top, width, height). Restoring ignores a value that
// is not four items and centres the window when it is not wholly on the
// primary screen.
void vRestoreWindowPlacement(CWnd* pWnd, const CString& strKey);
void vSaveWindowPlacement(CWnd* pWnd, const CString& strKey);

// Shared by dialogs, pages and sheets: the developer test flag 53 of the main
// frame makes every control of the window visible, hidden ones included.
void vRevealControlsOnTestFlag(CWnd* pWnd);
// Draws the size grip into the client area's bottom-right corner; returns
// the rectangle it took.
CRect rcDrawSizeGrip(CWnd* pWnd, CDC& dc);

class CGDlgHelp : public CDialog
{
public:
    CGDlgHelp(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    virtual void vSavePlacement();
    void vRestorePlacement();
    void vAddResizeItem(int nID, int nMode);

    // Key of the dialog's placement in section "SizeAndPosition"; empty for
    // dialogs that do not remember where they were.
    CString m_strPlacementKey;
    CDlgItemResizer m_resizer;
    RECT m_rcSizeGrip {};

protected:
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnShowAllControls(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CRDialog : public CGDlgHelp
{
public:
    CRDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    CRect GetItemRect(int nID) const;
    CRect GetChildRect(const CWnd* pWnd) const;

protected:
    // The answer buttons of the program's questions (Yes, No, All): the
    // data exchange runs, so that a check box under the question reaches
    // its flag, and the dialog ends with the button's id. A dialog whose
    // exchange refuses stays open.
    afx_msg void vOnAnswer(UINT nID);
};

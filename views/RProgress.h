// The progress of a design run: a small modeless dialog with a bar and a
// stop button along the main window's bottom edge, and its holder.
#pragma once

#include "platform/afx/ui/AfxBitmapButton.h"
#include "platform/afx/ui/AfxDialog.h"

class CKapProgressBarDlg : public CDialog
{
public:
    enum { IDD = 2363, IDC_PROGRESS = 1651, IDC_STOP = 3241, IDB_STOP = 3242, IDI_APPLICATION_ICON = 128,
           ID_STOP_DESIGN = 32906 };
    explicit CKapProgressBarDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The dialog goes with its window.
    void PostNcDestroy() override;
    afx_msg void OnStop();

    HICON m_hIcon = nullptr;
    CProgressCtrl m_progress;
    CBitmapButton m_btnStop;

    DECLARE_MESSAGE_MAP()
};

class CRProgress
{
public:
    static CRProgress* pGetInstance();

    // A new dialog over the parent, replacing an open one; true when its window exists.
    bool bOpen(HWND hParent);
    void vClose();
    // Stretched along the parent's bottom edge, inset by the frame width and 10 pixels.
    void vPlace();
    // The bar's range for a run of nCount trusses.
    void vSetPos(int nCount);

    short nScale = 5;
    CKapProgressBarDlg* pDialog = nullptr;

private:
    CRProgress() = default;
};

// The end-user agreement: asked once at start-up until it is accepted (the
// acceptance lives in the registry), and shown read-only from the About box.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"

struct MINMAXINFO;

// "EULA" of the program's "Roof\" key is a non-zero 32-bit value.
bool bIsEulaAccepted();

class CEULADlg : public CDialog
{
public:
    CEULADlg(bool bAcceptMode, HICON hIcon);

    // Accept mode returns IDYES at once once the agreement was accepted.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    bool m_bAcceptMode;
    HICON m_hIcon;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    int m_nMargin = 20;
    CButton m_btnOk;
    CButton m_btnDecline;
    CButton m_btnAccept;
    CRichEditCtrl m_editText;

protected:
    void vLayout();
    afx_msg void OnAccept();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

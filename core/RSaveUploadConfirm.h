// The question before a project of the local cache is saved and pushed to
// the server, with a box that stops it from being asked again.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

class CRSaveUploadConfirm : public CDialog
{
public:
    enum { IDD = 3192, IDC_DONT_SHOW = 1036 };

    explicit CRSaveUploadConfirm(CWnd* pParent = nullptr);

    // 0 or 1.
    int m_bDontShowAgain = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
};

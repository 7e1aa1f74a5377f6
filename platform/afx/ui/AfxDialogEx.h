// The framework's extended dialog: a CDialog whose look the visual manager
// may change; here it adds nothing to the plain dialog.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

class CDialogEx : public CDialog
{
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
};

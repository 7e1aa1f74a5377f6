// The choice for an object that overlaps another: move it, delete it or
// stop; the box applies the choice to the further overlaps.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

class CROverlapDlg : public CDialog
{
public:
    enum { IDD = 631, IDC_ICON = 1267, IDC_MESSAGE = 1180, IDC_FOR_ALL = 1454, IDC_MOVE = 2284, IDC_DELETE = 2285 };
    CROverlapDlg(int nFurther, const CString& strMessage, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nFurther;
    CString m_strMessage;
    // Read by the caller after "Move" or "Delete".
    int m_bForAll = 0;
};

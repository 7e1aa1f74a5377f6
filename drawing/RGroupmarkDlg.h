// The direction of group-mark texts: horizontal, vertical, parallel or
// perpendicular to the mark line.
#pragma once

#include "dialogs/GDlgHelp.h"

class CRGroupmarkDlg : public CRDialog
{
public:
    explicit CRGroupmarkDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The direction code, -1 for none chosen.
    int m_nDirection = -1;
};

// Asks the 3D views for the angle they look down at the model from.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

class CRElevationDlg : public CDialog
{
public:
    explicit CRElevationDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;

    // In whole degrees.
    int m_nAngle = 0;
};

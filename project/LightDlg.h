// The dialog behind the 3D view's light command: every value of the light
// settings as a number, the light's unused fourth value shown disabled.
#pragma once

#include "platform/afx/ui/AfxDialog.h"
#include "project/RLightSettings.h"

class CLightDlg : public CDialog
{
public:
    explicit CLightDlg(const CRLightSettings& settings, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CRLightSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

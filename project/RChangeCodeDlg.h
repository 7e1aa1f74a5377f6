// The settings a project needs when it is converted to another design code
// (typically from the British code to a Eurocode): the target code, the
// design program's client file, service class and live-load category, the
// loads in N/m² and the design location.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/ui/AfxCtrl.h"

// The location box; it behaves as the framework's combo box.
class CComboAutoComplete : public CComboBox
{
};

class CRChangeCodeDlg : public CRDialog
{
public:
    explicit CRChangeCodeDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    enum { IDD = 3202 };

    int m_nTargetCode = 102;
    int m_nClientFile = 0;
    int m_nServiceClass = 1;
    int m_nLiveLoadCategory = 0;
    BOOL m_bLockTimbers = TRUE;
    BOOL m_bInternalWind = TRUE;
    // N/m².
    double m_dLiveLoad = 1500.0;
    double m_dFloorDeadLoad = 550.0;
    CString m_strLocation;
    CString m_strPostcode;

protected:
    afx_msg void OnSelChangeCode();
    afx_msg void OnChangePostcode();
    afx_msg void OnSelChangeLocation() {}
    afx_msg void OnWeb() {}
    DECLARE_MESSAGE_MAP()

private:
    void vShowProjectLocation();
    CComboAutoComplete m_comboLocation;
    bool m_bInPostcodeChange = false;
};

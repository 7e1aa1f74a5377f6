// What to keep when a truss design file is imported over an existing
// truss; the answers live in the project's settings.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxColl.h"

struct SZqpImpSettings
{
    int bKeepMark = 0;
    int bKeepSettings = 0;
    int bDontShowAgain = 0;
    // What an import brought in, and which of it keeps the settings its
    // design file has.
    CObArray aImported;
    CObArray aKeepSettings;
};

// From int settings 273 to 275 of the active project (all 0 without one).
void vLoadZqpImpSettings(SZqpImpSettings& settings);

class CRZqpImpSettingsDlg : public CRDialog
{
public:
    enum { IDD = 3026, IDC_KEEP_MARK = 1978, IDC_KEEP_SETTINGS = 1979, IDC_DONT_SHOW = 1454 };
    CRZqpImpSettingsDlg(SZqpImpSettings& settings, const CString& strFileName, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    SZqpImpSettings& m_settings;
    CString m_strFileName;
};

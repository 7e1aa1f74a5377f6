#include "app/KapApp.h"

#include "dialogs/EULADlg.h"
#include "dialogs/SplashWnd.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCustomizePlacesDlg.h"

#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

CKapApp::CKapApp() : CWinApp("Halvaro") {}

CString CKapApp::strGetSettingsIni() { return strGetSettingsFile("KapViewerSetup.ini", TRUE); }

CString CKapApp::strGetIniPath(BOOL bResolve)
{
    CString strName = strGetProfileString("TORVANE", "INI", "KapViewer.ini", strGetSettingsIni());
    return strGetSettingsFile(strName, bResolve);
}

CString CKapApp::strGetStelmarkIni()
{
    return strGetSettingsFile(strGetProfileString("STELMARK", "INI", "STELMARK.INI", strGetIniPath(TRUE)), TRUE);
}

CString CKapApp::strGetStelmarkSetupIni()
{
    return strGetSettingsFile(strGetProfileString("STELMARK", "SetupINI", "ZolSetup.ini", strGetIniPath(TRUE)),
                              TRUE);
}

BOOL CKapApp::bStartShell()
{
    vSetSplashVersion(strGetFullVersionText());
    vSetSplashLightEdition(m_bLightEdition);
    CRCustomizePlacesDlg::vInstallAsPlacesEditor();
    constexpr UINT nAppIcon = 128;
    CEULADlg agreement(true, LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nAppIcon)));
    return agreement.DoModal() == IDYES;
}

CKapApp* pGetKapApp() { return dynamic_cast<CKapApp*>(AfxGetApp()); }

#include "app/KapApp.h"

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

CKapApp* pGetKapApp() { return dynamic_cast<CKapApp*>(AfxGetApp()); }

#include "app/FirstStart.h"

#include "app/KapApp.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"

CString strGetProgramFolder()
{
    char szPath[MAX_PATH] = {};
    const DWORD n = GetModuleFileName(nullptr, szPath, MAX_PATH);
    CString strPath(szPath, n < MAX_PATH ? int(n) : 0);
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash > 0 ? strPath.Left(nSlash) : CString();
}

bool bInstallSetupIni()
{
    const CKapApp* pApp = pGetKapApp();
    if (pApp != nullptr && pApp->bIniNameFromCommandLine(CKapApp::INI_SETUP))
        return false;
    const CString strTarget = CKapApp::strGetSettingsIni();
    if (CRFileStatus::bExists(strTarget))
        return false;
    const CString strName = pApp != nullptr ? pApp->strGetIniName(CKapApp::INI_SETUP) : CString("KapViewerSetup.ini");
    const CString strSource = strGetProgramFolder() + "\\" + strName;
    if (!CRFileStatus::bExists(strSource))
        return false;
    return CopyFile(strSource, strTarget, TRUE) != FALSE;
}

#include "app/FirstStart.h"

#include "app/KapApp.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"

namespace {

// Where the settings folder's copy of the setup INI notes the program
// folder whose setup INI it is.
const char* const pszRecordSection = "Installation";
const char* const pszRecordKey = "ProgramFolder";

CString strRecordedProgramFolder(const CString& strIni)
{
    char sz[MAX_PATH + 1] = {};
    GetPrivateProfileString(pszRecordSection, pszRecordKey, "", sz, sizeof(sz), strIni);
    return sz;
}

} // namespace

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
    const CString strProgramFolder = strGetProgramFolder();
    const CString strName = pApp != nullptr ? pApp->strGetIniName(CKapApp::INI_SETUP) : CString("KapViewerSetup.ini");
    const CString strSource = strProgramFolder + "\\" + strName;
    if (!CRFileStatus::bExists(strSource))
        return false;
    const CString strTarget = CKapApp::strGetSettingsIni();
    // A copy that notes no program folder was made before copies noted it:
    // nothing tells whose it is, so it is taken for another program's.
    if (CRFileStatus::bExists(strTarget) && strRecordedProgramFolder(strTarget).CompareNoCase(strProgramFolder) == 0)
        return false;
    if (!CopyFile(strSource, strTarget, FALSE))
        return false;
    return WritePrivateProfileString(pszRecordSection, pszRecordKey, strProgramFolder, strTarget) != FALSE;
}

#include "runtime/SettingsFiles.h"

#include "app/KapApp.h"
#include "platform/afx/AfxColl.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinRegistry.h"
#include "runtime/FileHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kvSettingsFiles
{
// What the live bursts of this thread hold: the answers found since this
// process last changed a watched file, and a watch of every settings file
// name they were found from.
struct SHeldAnswers
{
    int nBursts = 0;
    ULONGLONG ullChanges = 0;
    std::unordered_map<std::string, CString> answers;
    std::vector<std::unique_ptr<KvOwnChangeWatch>> watches;
    std::vector<CString> watchedNames;
};
thread_local SHeldAnswers t_held;

CString strFindSettingsFile(const CString& strName);

void vWatchName(const CString& strName)
{
    SHeldAnswers& held = t_held;
    for (const CString& strWatched : held.watchedNames)
        if (strWatched.CompareNoCase(strName) == 0)
            return;
    held.watchedNames.push_back(strName);
    held.watches.push_back(std::make_unique<KvOwnChangeWatch>(strName));
}
}

CSettingsFilesBurst::CSettingsFilesBurst() { ++kvSettingsFiles::t_held.nBursts; }

CSettingsFilesBurst::~CSettingsFilesBurst()
{
    kvSettingsFiles::SHeldAnswers& held = kvSettingsFiles::t_held;
    if (--held.nBursts == 0)
    {
        held.answers.clear();
        held.watches.clear();
        held.watchedNames.clear();
    }
}

bool bInSettingsFilesBurst() { return kvSettingsFiles::t_held.nBursts != 0; }

bool bHeldSettingsAnswer(const CString& strAsk, CString& strAnswer, ULONGLONG& ullStamp)
{
    kvSettingsFiles::SHeldAnswers& held = kvSettingsFiles::t_held;
    ullStamp = KvOwnChangesToWatched();
    if (held.nBursts == 0)
        return false;
    if (ullStamp != held.ullChanges)
    {
        held.answers.clear();
        held.ullChanges = ullStamp;
    }
    const auto it = held.answers.find(std::string(LPCTSTR(strAsk), size_t(strAsk.GetLength())));
    if (it == held.answers.end())
        return false;
    strAnswer = it->second;
    return true;
}

void vHoldSettingsAnswer(const CString& strAsk, const CString& strAnswer, ULONGLONG ullStamp)
{
    kvSettingsFiles::SHeldAnswers& held = kvSettingsFiles::t_held;
    // A change while the answer was found may have come before or after the
    // look that found it.
    if (held.nBursts == 0 || KvOwnChangesToWatched() != ullStamp)
        return;
    if (held.ullChanges != ullStamp)
    {
        held.answers.clear();
        held.ullChanges = ullStamp;
    }
    held.answers[std::string(LPCTSTR(strAsk), size_t(strAsk.GetLength()))] = strAnswer;
}

CString strGetSettingsFile(const CString& strName, BOOL bResolve)
{
    if (!bResolve || strName.Find(":\\") >= 0)
        return strName;
    // Both the file and its VirtualStore copy bear the name.
    if (bInSettingsFilesBurst())
        kvSettingsFiles::vWatchName(strName);
    return strHeldSettingsAnswer("file", strName, [&] { return kvSettingsFiles::strFindSettingsFile(strName); });
}

namespace kvSettingsFiles
{
CString strFindSettingsFile(const CString& strName)
{
    // The folder is asked for once: every settings read of a project's open
    // comes through here.
    const CString strFolder = GetSettingsFolder();
    const CString strPath = strFolder + "\\" + strName;
    if (GetSettingsInWindowsFolder(strFolder))
    {
        // Windows redirects a program's writes to its own folder into the
        // user's VirtualStore; that copy wins unless the real file is newer.
        char szLocal[MAX_PATH] = {};
        GetEnvironmentVariable("LOCALAPPDATA", szLocal, sizeof szLocal);
        const CString strCopy = CString(szLocal) + "\\VirtualStore\\Windows\\" + strName;
        if (CRFileStatus::bExists(strCopy) && nCompareFileTime(strPath, strCopy) != 1)
            return strCopy;
    }
    return strPath;
}
}

CString strGetDirectory(const CString& strKey)
{
    CString str = strGetProfileString("Directories", strKey, "", CKapApp::strGetSettingsIni());
    if (str.IsEmpty())
        str = strGetProfileString("Directories", strKey, "", CKapApp::strGetIniPath(TRUE));
    return ReplaceEnvironmentVariables(str);
}

CString strGetZolIniPath(BOOL bPreferSetup)
{
    return strHeldSettingsAnswer("zol", bPreferSetup ? "setup" : "", [bPreferSetup] {
        if (bPreferSetup)
        {
            CString strSetup = CKapApp::strGetStelmarkSetupIni();
            if (!strGetProfileString("ENV", "ZOL2", "", strSetup).IsEmpty())
                return strSetup;
        }
        return CKapApp::strGetStelmarkIni();
    });
}

CString strGetZolBaseFolder()
{
    CString str = strGetZolSetting("ENV", "ZOL2", "");
    if (str.IsEmpty() || str[str.GetLength() - 1] != '\\')
        str += '\\';
    return str;
}

CString strGetZolSetting(const CString& strSection, const CString& strKey, const CString& strFile)
{
    CString strUseSection = strSection;
    CKapApp* pApp = pGetKapApp();
    CString strLanguage = pApp ? pApp->strGetZolLanguage() : CString();
    if (!strLanguage.IsEmpty() && strSection == "ENV"
        && (strKey.CompareNoCase("ZOL2") == 0 || strKey.CompareNoCase("ZOL3") == 0))
        strUseSection = "ENV" + strLanguage;

    char szValue[1024] = {};
    nGetProfileString(strUseSection, strKey, "", szValue, int(sizeof szValue), strGetZolIniPath(TRUE));
    if (!szValue[0])
        nGetProfileString(strUseSection, strKey, "", szValue, int(sizeof szValue), strGetZolIniPath(FALSE));
    if (!szValue[0])
        return CString();
    CStringArray arFolders;
    vSplitByChar(szValue, ';', arFolders, TRUE);
    if (arFolders.GetSize() == 0)
        return CString();
    if (strFile.IsEmpty())
        return arFolders[0];
    for (INT_PTR i = 0; i < arFolders.GetSize(); ++i)
    {
        CString strPath = arFolders[i] + "\\" + strFile;
        if (CRFileStatus::bExists(strPath))
            return strPath;
    }
    return arFolders[0] + "\\" + strFile;
}

CString strBesideProgram(const CString& strFile)
{
    char szExe[MAX_PATH] = {};
    GetModuleFileName(nullptr, szExe, sizeof szExe);
    CString strExe = szExe;
    return strExe.Left(strExe.ReverseFind('\\') + 1) + strFile;
}

CString strGetQelToolPath(const CString& strKeyPart, const CString& strDefaultFile)
{
    CString strPath;
    if (bGetRegistryString(CString("Software\\Qel\\") + strKeyPart, "Path", strPath))
        return strPath;
    return strBesideProgram(strDefaultFile);
}

CString strGetIfcToolPath() { return strGetQelToolPath("IFC ImportExport", "Qel BrelRoof IFC ImportExport.exe"); }

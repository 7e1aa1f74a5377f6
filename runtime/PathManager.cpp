/*
 * Holds one shared path manager, made by the first initialisation, whose folder comes from the
 * setup INI. The setting is read, its environment variables are replaced, and the result is made
 * absolute by entering its parent folder and asking the system for the name.
 */
#include "runtime/PathManager.h"

#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"

#include <memory>

namespace kvpathmanager
{
constexpr int nPathBuffer = 260;

std::shared_ptr<PathManager>& rSingleton()
{
    static std::shared_ptr<PathManager> s_pManager;
    return s_pManager;
}

// The folder as the system names it once entered; the current directory
// stays as it was. A folder that cannot be entered gives the current one.
CString strResolveFolder(const CString& strFolder)
{
    char szSaved[4096] = {};
    GetCurrentDirectory(sizeof szSaved, szSaved);
    SetCurrentDirectory(strFolder);
    char szResolved[4096] = {};
    GetCurrentDirectory(sizeof szResolved, szResolved);
    SetCurrentDirectory(szSaved);
    return szResolved;
}
} // namespace kvpathmanager

CString strReadDirectorySetting(CString strIniFile)
{
    char szFolder[kvpathmanager::nPathBuffer] = {};
    GetPrivateProfileString("Directories", "Exe", "c:\\kap\\exe", szFolder, sizeof szFolder, strIniFile);
    ReplaceEnvironmentVariables(szFolder, sizeof szFolder);
    return szFolder;
}

PathManager::PathManager(CString strIniFile)
{
    m_strExeFolder = strMakeAbsolute(strReadDirectorySetting(strIniFile));
}

CString PathManager::strMakeAbsolute(CString strPath)
{
    strPath.Replace('/', '\\');
    CString strFolder, strName;
    const int nSlash = strPath.ReverseFind('\\');
    if (nSlash < 0)
    {
        CString strLower = strPath;
        strLower.MakeLower();
        // These bare names come back in lower case without a folder, so the current directory
        // plays no part in them.
        for (const char* psz : {"kapsetup.ini", "zolsetup.ini", "kap.ini", "stelmark.ini"})
            if (strLower == psz)
                return strLower;
        strFolder = ".";
        strName = strPath;
    }
    else
    {
        strFolder = strPath.Left(nSlash);
        strName = strPath.Mid(nSlash + 1);
    }
    if (strName == ".")
        strName.Empty();
    else if (strName == "..")
    {
        strName.Empty();
        // A last ".." is a folder, not a name, so it joins the part to be resolved: "d:\jobs\.."
        // gives "d:\".
        strFolder += "\\..";
    }
    // The backslash makes "c:" the root; without it the drive's current folder would be meant.
    CString strResolved = kvpathmanager::strResolveFolder(strFolder + "\\");
    // A root already ends in a backslash, other folders do not.
    if (strResolved.Right(1) != "\\")
        strResolved += "\\";
    return strResolved + strName;
}

void PathManager::vInit(const CString& strSetupIni)
{
    std::shared_ptr<PathManager>& pManager = kvpathmanager::rSingleton();
    // Later calls change nothing, even with another INI file.
    if (pManager == nullptr)
        pManager = std::make_shared<PathManager>(strSetupIni);
}

bool PathManager::bIsInitialised() { return kvpathmanager::rSingleton() != nullptr; }


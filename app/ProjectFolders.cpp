#include "app/ProjectFolders.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "designlink/ZolConfigFiles.h"
#include "platform/afx/AfxColl.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinSync.h"
#include "printing/DesignProjectFile.h"
#include "printing/PathHelpers.h"
#include "printing/PdfOutput.h"
#include "printing/RPrint.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeNames.h"
#include "project/SettingsResolver.h"
#include "runtime/DisplayTexts.h"
#include "runtime/Folders.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "truss/Truss.h"

#include <algorithm>

namespace kvfolders
{
// A folder and a name with exactly one "\" between them; the folders the
// program settings give end in one already, a package folder may not.
CString strInFolder(const CString& strFolder, const CString& strName)
{
    if (strFolder.IsEmpty() || strFolder.Right(1) == "\\")
        return strFolder + strName;
    return strFolder + "\\" + strName;
}

struct SHeldSystemFolder
{
    int nBursts = 0;
    bool bRead = false;
    CString strFolder;
};
thread_local SHeldSystemFolder g_held;

CString strSystemSetting()
{
    if (g_held.nBursts == 0)
        return strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM);
    if (!g_held.bRead)
    {
        g_held.strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM);
        g_held.bRead = true;
    }
    return g_held.strFolder;
}

bool bFileExists(const CString& strPath)
{
    const DWORD dwAttributes = GetFileAttributes(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool bFolderExists(const CString& strPath)
{
    const DWORD dwAttributes = GetFileAttributes(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
}

CString strGetSystemFolderSetting() { return kvfolders::strSystemSetting(); }

CSystemFolderBurst::CSystemFolderBurst()
{
    m_pSettingsFiles = std::make_unique<CSettingsFilesBurst>();
    ++kvfolders::g_held.nBursts;
    m_pNamedObjects = std::make_unique<KvNamedObjectsBurst>();
    m_pCodeFile = std::make_unique<CMissingProfileBurst>(strGetActiveCodeFile());
    for (int i = 0; i < 2; ++i)
        m_apHipFiles[i] = std::make_unique<CMissingProfileBurst>(strGetHipDefFile(i));
    m_pHipWebTexts = std::make_unique<CHipWebTextBurst>();
}

CSystemFolderBurst::~CSystemFolderBurst()
{
    m_pHipWebTexts.reset();
    for (auto& pHipFile : m_apHipFiles)
        pHipFile.reset();
    m_pCodeFile.reset();
    m_pNamedObjects.reset();
    if (--kvfolders::g_held.nBursts == 0)
    {
        kvfolders::g_held.bRead = false;
        kvfolders::g_held.strFolder.Empty();
    }
    m_pSettingsFiles.reset();
}

// ---- Folders --------------------------------------------------------------

CString CKapDoc::strGetJobFolder() const
{
    if (!m_strJobFolder.IsEmpty())
        return m_strJobFolder;
    CString strUpper = GetPathName();
    strUpper.MakeUpper();
    if (strUpper.Find(".KQP") < 0 && strUpper.Find(".KQV") < 0 && strUpper.Find(".$$$") < 0)
        return CString();
    const int nSlash = strUpper.ReverseFind('\\');
    if (nSlash < 0)
        return CString();
    // Cut in place: every design file's name asks for the folder.
    strUpper.Truncate(nSlash);
    return strUpper;
}

CString CKapDoc::strGetWorkFolder() const { return !m_strJobFolder.IsEmpty() ? m_strJobFolder : strGetJobFolder(); }

namespace kvfolders
{
// A package's files come from its job folder, others' from the program's
// system folder; the setting is read into strSetting only where asked.
const CString& strSystemFolderOf(const CString& strJobFolder, CString& strSetting)
{
    if (!strJobFolder.IsEmpty())
        return strJobFolder;
    strSetting = strSystemSetting();
    return strSetting;
}
} // namespace kvfolders

CString CKapDoc::strGetSystemFolder() const
{
    CString strSetting;
    return kvfolders::strSystemFolderOf(m_strJobFolder, strSetting);
}

CString CKapDoc::strGetExeFolder() const
{
    return !m_strJobFolder.IsEmpty() ? m_strJobFolder : strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_EXE);
}

CString CKapDoc::strGetTextureFolder() const
{
    CString strFolder = strGetExeFolder();
    if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\")
        strFolder += "\\";
    return strFolder;
}

// ---- Files of the system folder -------------------------------------------

CString CKapDoc::strGetCodeFile() const
{
    // Every truss's read-back of its design file names the code file a few
    // times: the name is made again only for another folder or code.
    struct SMade
    {
        bool bMade = false;
        short nCode = 0;
        CString strFolder;
        CString strPath;
    };
    thread_local SMade t_made;
    // The job folder is compared where it is: a copy of it per ask cost
    // about as much as the name itself.
    CString strSetting;
    const CString& strFolder = kvfolders::strSystemFolderOf(m_strJobFolder, strSetting);
    if (!t_made.bMade || t_made.nCode != eDesignCode || t_made.strFolder != strFolder)
    {
        t_made.strPath = kvfolders::strInFolder(strFolder, "code_" + strGetCodeName(eDesignCode) + ".int");
        t_made.strFolder = strFolder;
        t_made.nCode = eDesignCode;
        t_made.bMade = true;
    }
    return t_made.strPath;
}

CString CKapDoc::strGetLanguageFile()
{
    return kvfolders::strInFolder(strGetSystemFolder(), "lang_" + m_pProjectData->m_print.strLanguage + ".int");
}

CString CKapDoc::strGetNotesFile() const
{
    return kvfolders::strInFolder(kvfolders::strSystemSetting(), "notes_" + m_pProjectData->m_print.strLanguage + ".int");
}

CString CKapDoc::strGetNotes2File() const
{
    return kvfolders::strInFolder(kvfolders::strSystemSetting(), "notes2" + m_pProjectData->m_print.strLanguage + ".int");
}

CString CKapDoc::strGetPrintFramePath(int nPrintType) const
{
    return strCombinePath(strGetSystemFolder(), m_pProjectData->m_print.GetText(nPrintType));
}

CString strGetWebsiteFile(bool bSecond)
{
    return kvfolders::strInFolder(kvfolders::strSystemSetting(), CString("website") + (bSecond ? "2" : "1") + ".dat");
}

// ---- Files of the truss design program ------------------------------------

CString CKapDoc::strGetDesignFolder() const
{
    CString strFolder = strGetWorkFolder();
    if (!strFolder.IsEmpty())
        return strFolder;
    // A project not saved yet has no folder; joining an empty folder would
    // put its design files in the drive root.
    char szTemp[MAX_PATH + 1] = {};
    GetTempPath(MAX_PATH, szTemp);
    CString strTemp = szTemp;
    if (strTemp.Right(1) == "\\")
        strTemp = strTemp.Left(strTemp.GetLength() - 1);
    return strTemp;
}

CString CKapDoc::strGetZqiPath(const CString& strName) const
{
    // Each truss's design file names are asked for many times over an open:
    // the job folder is joined where it lies, not copied first.
    if (!m_strJobFolder.IsEmpty())
        return strCombinePath(m_strJobFolder, strName, ".zqi");
    return strCombinePath(strGetDesignFolder(), strName, ".zqi");
}

CString CKapDoc::strGetCurrency()
{
    char szCurrency[81] = {};
    GetPrivateProfileString("General", "Currency", "", szCurrency, sizeof szCurrency, strGetDesignProjectFile(this));
    return szCurrency;
}

CString CKapDoc::strGetTrussDesignPath(const CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return CString();
    const CString strDesignFile = pTruss->GetDesignFileName(this);
    if (bDepthSet(strDesignFile))
        return strDesignFile;
    // A truss whose own result has no depth yet may share the result of
    // its mark.
    const CString strMarkFile = strGetZqiPath(pTruss->m_strMark);
    if (bDepthSet(strMarkFile))
        return strMarkFile;
    return strDesignFile;
}

// ---- Names and texts ------------------------------------------------------

CString CKapDoc::strGetFileTitle() const
{
    const CString& strPath = GetPathName();
    int nStart = 0;
    for (char ch : {'\\', '/', ':'})
        nStart = std::max(nStart, strPath.ReverseFind(ch) + 1);
    CString strName = strPath.Mid(nStart);
    if (int nDot = strName.ReverseFind('.'); nDot >= 0)
        strName = strName.Left(nDot);
    return strName;
}

CString CKapDoc::strGetCodeSuffix(int nDesignCode) { return ::strGetCodeSuffix(nDesignCode); }

CString CKapDoc::strGetJobText(int nIndex) const
{
    if (nIndex < 0 || nIndex > 14 || nIndex >= m_asString.GetSize())
        return CString();
    return m_asString[nIndex];
}

CString CKapDoc::strGetOutputPathPattern(bool bViewer) { return bViewer ? "%p\\Viewer" : "%p"; }

CString CKapDoc::strGetPdfOutputPath(int nPrint, int nSheet, const int* pnPaperCode)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    char szValue[257] = {};
    GetPrivateProfileString("PDF", "OutputPath", strGetOutputPathPattern(false), szValue, sizeof szValue, strIni);
    CString strPath = szValue;
    if (strPath.Right(1) != "\\")
        strPath += "\\";
    if (nPrint >= 0)
    {
        char szPrefix[257] = {};
        GetPrivateProfileString("PDF", "Prefix", "", szPrefix, sizeof szPrefix, strIni);
        strPath += szPrefix;
        strPath += strGetPdfNamePart(nPrint + 1, nSheet);
    }
    const CString strTitle = strGetFileTitle();
    strPath.Replace("%f", strTitle);
    // A project never saved has no folder of its own: its prints go where
    // new projects go rather than into the root of the drive.
    CString strFolder = strGetJobFolder();
    if (strFolder.IsEmpty())
        strFolder = ::strGetJobFolder();
    strPath = strReplaceFolderMacro(strPath, "%p", strFolder);
    strPath.Replace("*", "");
    strPath.Replace("%s", pnPaperCode != nullptr ? strGetPaperName(*pnPaperCode) : CString());
    strPath.Replace("%", strTitle);
    return strPath;
}

CString strBuildFilter(const CStringArray& aDescriptions, const CString& strPattern)
{
    CString strFilter;
    for (INT_PTR i = 0; i < aDescriptions.GetSize(); ++i)
        strFilter += aDescriptions[i] + "|" + strPattern + "|";
    if (!strFilter.IsEmpty())
        strFilter += "|";
    return strFilter;
}

// ---- Temporary files and folders ------------------------------------------

CString strGetTempFilePath(const CString& strTitle, const CString& strExtension)
{
    char szTemp[MAX_PATH + 1] = {};
    GetTempPath(MAX_PATH, szTemp);
    const CString strName = strTitle + "." + strExtension;
    char szLong[MAX_PATH + 1] = {};
    const DWORD nLong = GetLongPathName(szTemp, szLong, MAX_PATH);
    if (nLong == 0 || nLong > MAX_PATH)
        return strCombinePath(szTemp, strName);
    const CString strPath = CString(szLong) + strName;
    char szShort[MAX_PATH + 1] = {};
    const DWORD nShort = GetShortPathName(strPath, szShort, MAX_PATH);
    return nShort == 0 || nShort > MAX_PATH ? strPath : CString(szShort);
}

CString strGetTempArchiveName()
{
    char szTemp[MAX_PATH + 1] = {};
    GetTempPath(MAX_PATH, szTemp);
    char szName[MAX_PATH + 1] = {};
    if (GetTempFileName(szTemp, "kqz-", 0, szName) == 0)
        return CString();
    return szName;
}

void vDeletePackageFiles(const CString& strPath)
{
    CString strStem = strPath;
    if (const int nDot = strPath.ReverseFind('.'); nDot > strPath.ReverseFind('\\'))
        strStem = strPath.Left(nDot);
    for (const char* pszExtension : {".zip", ".kqp"})
        if (kvfolders::bFileExists(strStem + pszExtension))
            DeleteFile(strStem + pszExtension);
}

void vCreateFolder(const CString& strPath)
{
    if (kvfolders::bFolderExists(strPath))
        return;
    const int nSlash = strPath.ReverseFind('\\');
    if (nSlash <= 0)
        return;
    const CString strParent = strPath.Left(nSlash);
    vCreateFolder(strParent);
    CreateDirectory(strPath, nullptr);
}

// How a project comes into being, opens from a viewer package, saves,
// closes and names itself: the document's overrides of the framework's
// document operations.
#include "app/KapDoc.h"
#include "app/DesignCodeHold.h"
#include "bracing/RBraceSettings.h"

#include "app/KapApp.h"
#include "app/KapAppOpen.h"
#include "app/KapDocLifecyclePaths.h"
#include "app/KapDocSerializeSupport.h"
#include "app/ProjectFileHead.h"
#include "commands/RCommand.h"
#include "project/DesignCodeTests.h"
#include "project/ProjectArchive.h"
#include "app/RProjectData.h"
#include "app/RUndoManager.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "printing/TextHelpers.h"
#include "project/RNewProjectDlg.h"
#include "project/SettingsResolver.h"
#include "runtime/AppUtils.h"
#include "runtime/FindFile.h"
#include "runtime/KnownMissingFile.h"
#include "runtime/Profile.h"
#include "runtime/ZipFile.h"
#include "views/KapView.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace kvlifecycle
{
constexpr short nKeyLastTemplate = 5;
constexpr UINT WM_NEW_PROJECT_DONE = 32777;


CMainFrame* pMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
constexpr UINT nReadOnlyTextId = 63151;
constexpr short nTestFlagFullPath = 26;

// A title without what its composing appended: the read-only mark (when
// asked) and then the design-code suffix, each only where the title ends
// with it.
CString strWithoutTitleMarks(CString strTitle, bool bReadOnlyMark, const CString& strSuffix)
{
    if (bReadOnlyMark)
    {
        CString strReadOnly;
        strReadOnly.LoadString(nReadOnlyTextId);
        strReadOnly = " " + strReadOnly;
        if (strTitle.GetLength() >= strReadOnly.GetLength() && strTitle.Right(strReadOnly.GetLength()) == strReadOnly)
            strTitle = strTitle.Left(strTitle.GetLength() - strReadOnly.GetLength());
    }
    if (!strSuffix.IsEmpty() && strTitle.GetLength() >= strSuffix.GetLength() &&
        strTitle.Right(strSuffix.GetLength()) == strSuffix)
        strTitle = strTitle.Left(strTitle.GetLength() - strSuffix.GetLength());
    return strTitle;
}

// Drops every section named "[]" with its lines; the file is written only
// when it held one, so untouched files keep their time stamps. False when
// the file could not be read.
bool bRepairOneFile(const CString& strPath)
{
    const std::string strHost = KvToHostPath(strPath);
    std::ifstream in(strHost, std::ios::binary);
    if (!in)
        return false;
    const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::string strOut;
    bool bDropping = false, bChanged = false;
    size_t nPos = 0;
    while (nPos < strText.size())
    {
        size_t nEnd = strText.find('\n', nPos);
        nEnd = nEnd == std::string::npos ? strText.size() : nEnd + 1;
        const std::string strLine = strText.substr(nPos, nEnd - nPos);
        nPos = nEnd;
        const size_t nFirst = strLine.find_first_not_of(" \t");
        if (nFirst != std::string::npos && strLine[nFirst] == '[')
        {
            const size_t nLast = strLine.find_last_not_of(" \t\r\n");
            bDropping = strLine.compare(nFirst, nLast - nFirst + 1, "[]") == 0;
        }
        if (bDropping)
            bChanged = true;
        else
            strOut += strLine;
    }
    if (!bChanged)
        return true;
    // A repair that cannot be written leaves the file as it was.
    KvWriteWholeFile(strPath, strOut.data(), strOut.size());
    return true;
}

void vRepairFolder(const CString& strFolder)
{
    CGFindFile find;
    find.vFindFirst(strCombinePath(strFolder, "*.zqi"));
    CString strName, strPath;
    while (find.bFindNext(strName, &strPath))
        bRepairOneFile(strPath);
}

// The unpack folders this program holds, each with the handle that claims
// it (documents live on the interface thread only).
std::map<std::string, HANDLE>& mapClaims()
{
    static std::map<std::string, HANDLE> s_map;
    return s_map;
}

// Deletes the folder's files while the claim still keeps other copies out,
// gives the claim up and removes the folder; a copy that takes the folder
// in between finds it empty, and then the folder stays for it.
void vReleaseUnpackFolder(const CString& strFolder)
{
    vEmptyFolder(strFolder);
    auto& claims = mapClaims();
    if (auto it = claims.find(std::string(strFolder)); it != claims.end())
    {
        CloseHandle(it->second);
        claims.erase(it);
    }
    RemoveDirectory(strWithoutTrailingSlashes(strFolder));
}

// Holds the folder open for deletion without sharing deletion, so no second
// holder can take it: a holder dies with its process, and a folder nobody
// holds is left over from an earlier run.
HANDLE hClaimFolder(const CString& strFolder)
{
    const CString strPlain = strWithoutTrailingSlashes(strFolder);
    CreateDirectory(strPlain, nullptr);
    return CreateFile(strPlain, GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

void vSweepUnheldFolders(const CString& strParent)
{
    const CString strPlain = strWithoutTrailingSlashes(strParent);
    CGFindDir find;
    find.vFindFirst(strCombinePath(strPlain, "*"));
    CString strName, strPath;
    CStringArray aFolders;
    while (find.bFindNext(strName, &strPath))
        aFolders.Add(strPath);
    for (INT_PTR i = 0; i < aFolders.GetSize(); ++i)
    {
        // A folder this program or another running copy holds refuses the
        // claim and stays.
        const HANDLE hClaim = hClaimFolder(aFolders[i]);
        if (hClaim == INVALID_HANDLE_VALUE)
            continue;
        vEmptyFolder(aFolders[i]);
        CloseHandle(hClaim);
        RemoveDirectory(aFolders[i]);
    }
}

// The unpack folder of a package: "TorvaneViewer\<title>\" of the temporary
// folder, or, while another copy of the program or another open document has
// that one, "<title> (2)\", "<title> (3)\" and so on, so nobody deletes or
// overwrites the files another has open. The folder is empty on return;
// the path is empty when no folder could be had.
CString strClaimUnpackFolder(const CString& strViewerTemp, const CString& strTitle)
{
    CreateDirectory(strWithoutTrailingSlashes(strViewerTemp), nullptr);
    constexpr int nMaxCopies = 100;
    for (int n = 1; n <= nMaxCopies; ++n)
    {
        CString strName = strTitle;
        if (n > 1)
            strName.Format("%s (%d)", (LPCTSTR)strTitle, n);
        const CString strFolder = strCombinePath(strWithoutTrailingSlashes(strViewerTemp), strName) + "\\";
        const HANDLE hClaim = hClaimFolder(strFolder);
        if (hClaim == INVALID_HANDLE_VALUE)
            continue;
        mapClaims()[std::string(strFolder)] = hClaim;
        vEmptyFolder(strFolder);
        return strFolder;
    }
    return CString();
}
} // namespace kvlifecycle

CKapDoc::CRUnpackedFolder::~CRUnpackedFolder()
{
    if (!m_strFolder.IsEmpty())
        kvlifecycle::vReleaseUnpackFolder(m_strFolder);
}

void vRepairDesignFiles(const CString& strPath)
{
    const CString strFolder = strGetDirWithSlash(strPath);
    if (!strFolder.IsEmpty())
    {
        kvlifecycle::vRepairFolder(strFolder);
        // Few jobs have the design program's folder of temporary results:
        // the job folder's names tell, without a search of a folder that is
        // not there at every open.
        const CString strTmp = strCombinePath(strFolder, "tmp");
        if (!bFileMissingByItsWay(strTmp))
            kvlifecycle::vRepairFolder(strTmp);
    }
    // The design program's settings are asked for again while the project
    // is read: a file not there is told by its folder's names, and not
    // looked for at all.
    const CString strStelmark = CKapApp::strGetStelmarkIniPath(TRUE);
    if (!bFileMissingByItsWay(strStelmark))
        kvlifecycle::bRepairOneFile(strStelmark);
}

// ---- New -------------------------------------------------------------------

BOOL CKapDoc::OnNewDocument()
{
    using namespace kvlifecycle;
    CRNewDlg dlg;
    dlg.m_strBase = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT);
    if (dlg.DoModal() != IDOK)
        return FALSE;

    const CString strName = dlg.m_strProjectName;
    const CString strFolder = strWithoutTrailingSlashes(dlg.m_strProjectFolder) + "\\";
    const CString strPath = strFolder + strName + ".kqv";
    if (nProjectFileHook(strPath, 0, 0, 0) != 0)
        return FALSE;

    if (dlg.m_bUseFolderInFuture)
    {
        const CString strSetupDefault =
            strGetProfileString("Directories", "Project", "", CKapApp::strGetSettingsIni());
        if (bSameFolder(dlg.m_strBase, strSetupDefault))
            bDeleteProfileKey(CKapApp::strGetIniPath(TRUE), "Directories", "Project");
        else
            vSetSettingString(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT, dlg.m_strBase);
    }

    if (!CDocument::OnNewDocument())
        return FALSE;

    CString strTemplateTitle;
    if (!dlg.m_strTemplatePath.IsEmpty())
    {
        CString strDir, strExt;
        vSplitPath(dlg.m_strTemplatePath, strDir, strTemplateTitle, strExt);
    }
    vSetTemplateName(strTemplateTitle);
    // The project has its file from the start, so the lock below and the
    // other programs that look for the job find it.
    vCreateEmptyFile(strPath);
    SetPathName(strPath, TRUE);

    if (!dlg.m_strTemplatePath.IsEmpty())
    {
        CForcedDocScope forced(this);
        try
        {
            vLoadSaveTemplate(dlg.m_strTemplatePath, 0);
        }
        catch (CException* pException)
        {
            DeleteContents();
            ReportSaveLoadException(strPath, pException, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
            pException->Delete();
            return FALSE;
        }
        vSetSettingString(SETTING_SECTION_DIRECTORIES, nKeyLastTemplate, dlg.m_strTemplatePath);
        m_nFormatRead = 589;
    }

    if (m_asString.GetSize() < 7)
        m_asString.SetSize(7);
    m_asString[4] = strName;
    CString strJobText = m_asString[6];
    strJobText.Replace("<job#>", strTrailingDigits(strName));
    strJobText.Replace("<job>", strName);
    m_asString[6] = strJobText;

    // The design program may already have filled job texts for this job.
    vReadTextLinks();
    vSetCommonInt(191, 1);
    if (bIsEurocodeGBOrIS(eDesignCode))
        vSetCommonInt(212, 4);

    pGetBraceSettings()->vValidate(this);
    // The new project's file is a package that opens again, never an empty
    // file; one that cannot be written has been reported.
    if (!bWriteViewerPackage(strPath))
        return FALSE;
    // From here the project is the viewer package on disk, the one it is
    // when opened again: drawn in and edited at once, not only after the
    // user reopened it (with the local cache on, File > New reopens it).
    bViewerFile = 1;
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_NEW_PROJECT_DONE, 1, 0);
    vLockProjectFile(strPath);
    return TRUE;
}

void CKapDoc::vSetCommonInt(int nIndex, int nValue) { m_common.vSetInt(nIndex, nValue); }

// ---- Open ------------------------------------------------------------------

BOOL CKapDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    // The project the open was asked for, not one it reads on the way.
    if (CKapApp* pApp = pGetKapApp(); pApp != nullptr && pApp->m_bAfterOpenFollows != 0)
    {
        pApp->m_bAfterOpenFollows = 0;
        m_bAfterOpenPending = 1;
    }
    const CString strPath = lpszPathName != nullptr ? lpszPathName : "";
    if (nProjectFileHook(strPath, 0, 0, 0) != 0)
        return FALSE;
    vRepairDesignFiles(strPath);
    CMainFrame* pFrame = kvlifecycle::pMainFrame();
    CRLocalCacheSettings frameSettings;
    if (pFrame != nullptr)
        pFrame->vGetProgramSettings(frameSettings);
    m_bOpenedInMainFrame = pFrame != nullptr && frameSettings.bUseLocalCache ? 1 : 0;
    m_bChangedSinceOpen = 0;
    m_pUndoManager->vClear();
    SetPathName(strPath, FALSE);
    const CKapApp* pApp = pGetKapApp();
    if (kvlifecycle::strLower(strPath.Right(4)) == ".kqp" && pApp && pApp->bIsOpenableProject(strPath))
    {
        m_bProjectReader = 1;
        return bOpenProjectInPlace(strPath) ? TRUE : FALSE;
    }
    if (kvlifecycle::strLower(strPath.Right(3)) != "kqv")
        return FALSE;
    m_bProjectReader = 1;
    // Only a project that came as a viewer package may be drawn in and
    // edited: every tool and display command asks for this flag.
    bViewerFile = 1;
    return bOpenViewerFile(strPath) ? TRUE : FALSE;
}

namespace kvlifecycle
{
// A project of a format this program cannot read was told to the user while
// it was read, and nothing of it was taken. Left open, the empty document
// would be kept into the package on close and the newer project lost.
void vReportBadPackage(const CString& strPath, LPCTSTR pszWhyFormat);

bool bReadWhole(CKapDoc& doc)
{
    if (doc.bSerializeFailed())
        return false;
    const short nFormat = doc.pGetFileHead()->m_nFormat;
    return nFormat >= CRProjectFileHead::nOldestFormat && nFormat <= CRProjectFileHead::nCurrentFormat;
}
} // namespace kvlifecycle

bool CKapDoc::bOpenProjectInPlace(const CString& strPath)
{
    // The project's own folder is its job folder: its design files and the
    // reference files of a test run lie there, and nothing is unpacked.
    m_strJobFolder = strGetDirWithSlash(strPath);
    if (kvlifecycle::bEmptyFile(strPath))
    {
        kvlifecycle::vReportBadPackage(strPath, "%s cannot be opened: the project file is empty.");
        return false;
    }
    if (!CDocument::OnOpenDocument(strPath) || !kvlifecycle::bReadWhole(*this))
        return false;
    m_bWritable = 0;
    SetTitle(GetTitle());
    bUpdateDesignChecksum(this);
    return true;
}

namespace kvlifecycle
{
// The opener's own checks say nothing about the package itself; the user
// learns which file failed and why. A run nobody watches passes over such a
// file without a word.
void vReportBadPackage(const CString& strPath, LPCTSTR pszWhyFormat)
{
    if (bNobodyToAnswer())
        return;
    CString strText;
    strText.Format(pszWhyFormat, (LPCTSTR)strPath);
    AfxMessageBox(strText, MB_ICONWARNING | MB_OK);
}
} // namespace kvlifecycle

bool CKapDoc::bOpenViewerFile(const CString& strPath)
{
    using namespace kvlifecycle;
    char szTemp[261] = {};
    const DWORD nLength = GetTempPath(sizeof szTemp - 1, szTemp);
    if (nLength == 0 || nLength >= sizeof szTemp - 1)
        return false;
    CString strDir, strTitle, strExt;
    vSplitPath(strPath, strDir, strTitle, strExt);
    if (!m_unpacked.m_strFolder.IsEmpty())
        vReleaseUnpackFolder(m_unpacked.m_strFolder);
    const CString strFolder =
        strClaimUnpackFolder(strCombinePath(strWithoutTrailingSlashes(szTemp), "TorvaneViewer"), strTitle);
    if (strFolder.IsEmpty())
    {
        vReportBadPackage(strPath, "%s cannot be opened: no folder for its files can be made in the temporary folder.");
        return false;
    }
    m_strJobFolder = strFolder;
    m_unpacked.m_strFolder = strFolder;
    const int nUnzipped = nUnzipArchive(strPath, strFolder, 1);
    const bool bUnpacked = nUnzipped == 0;
    // The system's reason, before the clean-up below sets its own.
    const CString strWriteWhy =
        nUnzipped == nUnzipWriteFailed ? CFileException::KvMessageForLastError(strFolder) : CString();

    CGFindFile find;
    CString strName, strProject;
    if (bUnpacked)
        find.vFindFirst(strFolder + "*.kqp");
    if (!bUnpacked || !find.bFindNext(strName, &strProject))
    {
        // Whatever a damaged package let out goes with it, so a later
        // opening never meets a half-unpacked project.
        vReleaseUnpackFolder(strFolder);
        m_unpacked.m_strFolder.Empty();
        if (nUnzipped == nUnzipTooLarge)
        {
            CString strWhy;
            strWhy.Format("%%s cannot be opened: its files would unpack to more than %llu MB, more than a viewer "
                          "package holds. Unpacking was stopped there.",
                          nGetUnzipLimit() >> 20);
            vReportBadPackage(strPath, strWhy);
        }
        else if (nUnzipped == nUnzipWriteFailed)
        {
            // A full temporary disk is no fault of the package: told as
            // damaged, a good package might be thrown away.
            CString strWhy = strWriteWhy;
            strWhy.Replace("%", "%%");
            vReportBadPackage(strPath, "%s cannot be opened: its files cannot be unpacked.\n" + strWhy);
        }
        else
            vReportBadPackage(strPath, bUnpacked ? "%s cannot be opened: the package holds no project file."
                                                 : "%s cannot be opened: it is not a viewer package, or the package is damaged.");
        return false;
    }
    // A project file without a byte would be taken for an empty project,
    // and closing that would pack it over the user's package.
    if (bEmptyFile(strFolder + strName))
    {
        vReleaseUnpackFolder(strFolder);
        m_unpacked.m_strFolder.Empty();
        vReportBadPackage(strPath, "%s cannot be opened: its project file is empty.");
        return false;
    }
    // A project that could not be read whole is not opened half-read.
    if (!CDocument::OnOpenDocument(strFolder + strName) || !bReadWhole(*this))
        return false;
    m_bWritable = 0;
    SetTitle(GetTitle());
    // Later menu updates compare with the project as it was opened.
    bUpdateDesignChecksum(this);
    return true;
}

// ---- Save ------------------------------------------------------------------

BOOL CKapDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    // Project files are written into viewer packages and templates only.
    (void)lpszPathName;
    return TRUE;
}

BOOL CKapDoc::DoFileSave()
{
    const CString strPath = GetPathName();
    const DWORD dwAttributes = GetFileAttributes(strPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        return DoSave(nullptr);
    const CString strTemp = strRemoveExtension(strPath) + ".tmp";
    if (!DoSave(strTemp, FALSE))
        return FALSE;
    vMakeBackup(strPath);
    // A rename never replaces the project file: only a finished temporary
    // file of this save may take its place.
    if (kvlifecycle::bFileExists(strTemp) && !kvlifecycle::bFileExists(strPath))
        MoveFile(strTemp, strPath);
    SetPathName(strPath, TRUE);
    OnDocumentEvent(onAfterSaveDocument);
    return TRUE;
}

namespace kvlifecycle
{
// Yes to the close question: writes the changes where the document lives.
bool bKeepChangesOnClose(CKapDoc& doc)
{
    if (doc.m_bProjectReader == 0)
    {
        // A template keeps its changes through its own save.
        doc.vSave();
        return true;
    }
    const CString strPath = doc.GetPathName();
    if (strPath.GetLength() < 4 || strPath.Right(4).CompareNoCase(".kqv") != 0)
        return doc.DoFileSave() != FALSE;
    // A project lives in its package: the package takes the edited project,
    // and a package that cannot be written leaves the document open.
    const CRProjectData* pData = doc.pGetProjectData();
    if (!doc.bWriteViewerPackage(strPath, pData->m_bBackground != 0, pData->m_bUseLayers != 0, CString()))
        return false;
    doc.SetModifiedFlag(FALSE);
    return true;
}
} // namespace kvlifecycle

bool CKapDoc::bKeepChanges() { return kvlifecycle::bKeepChangesOnClose(*this); }

BOOL CKapDoc::SaveModified()
{
    if (AfxGetMainWnd() == nullptr || AfxGetThread() == nullptr)
        return FALSE;
    if (!IsModified())
        return TRUE;
    // The plain save writes no project data, so a changed project closed
    // without a word would lose every edit: the question offers to keep them
    // where this document lives, and Cancel keeps it open.
    const CString strPath = GetPathName();
    CString strName = strPath.Mid(strPath.ReverseFind('\\') + 1);
    if (strName.IsEmpty())
        strName = GetTitle();
    CString strPrompt;
    AfxFormatString1(strPrompt, AFX_IDP_ASK_TO_SAVE, strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return bKeepChanges() ? TRUE : FALSE;
    default:
        return TRUE;
    }
}

// ---- Close -----------------------------------------------------------------

void CKapDoc::OnCloseDocument()
{
    using namespace kvlifecycle;
    CString strFolder = strGetArchiveSourceFolder();
    CString strTitle = strGetFileTitle();
    const CString strArchive = strArchivePath;
    const CString strCacheSource = strGetCacheSourceFile();

    // A cached project whose copy could not go back to its source stays
    // open, so that nothing of it is lost.
    bool bAttempted = false;
    if (!bPushCachedProject(true, &bAttempted) && bAttempted)
        return;

    if (bArchiveLinked || bAutoArchiveNew)
    {
        // A cached copy is archived under its source's name and folder.
        if (AfxGetMainWnd() != nullptr && m_bOpenedInMainFrame && !strCacheSource.IsEmpty())
        {
            CString strDir, strExt;
            vSplitPath(strCacheSource, strDir, strTitle, strExt);
            strFolder = strWithoutTrailingSlashes(strGetDirWithSlash(strCacheSource));
        }
        // A linked archive is written back without a word; a new project's
        // first archive says where it went.
        if (bAskRearchive(true, strFolder))
            bArchiveOnClose(strFolder, strTitle, strArchive, false, true);
    }
    // A project of the same title opened next unpacks in the same folder
    // and may bring a code file of its own.
    vLetGoDesignCodeFile(this);
    CDocument::OnCloseDocument();
}

void CKapDoc::PreCloseFrame(CFrameWnd* pFrame)
{
    CMainFrame* pMain = kvlifecycle::pMainFrame();
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    if (pMain != nullptr && pMain->m_pCommand != nullptr && pApp != nullptr)
    {
        CObArray aFrames;
        pApp->vGetChildFrames(aFrames);
        int nShowing = 0;
        for (INT_PTR i = 0; i < aFrames.GetSize(); ++i)
            if (auto* pChild = dynamic_cast<CFrameWnd*>(aFrames.GetAt(i)); pChild != nullptr && pChild->GetActiveDocument() == this)
                ++nShowing;
        // The running command may hold objects of this document; it must
        // not outlive the document's last window.
        if (nShowing == 1)
        {
            CForcedDocScope forced(this);
            CRCommand* pOld = pMain->m_pCommand;
            pOld->vTerminate();
            // Commands queued behind it may hold this document's objects too.
            pMain->vReplaceCommand(new CRCommand);
            delete pOld;
        }
    }
    CDocument::PreCloseFrame(pFrame);
}

// ---- Names and state -------------------------------------------------------

void CKapDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    CString strPath = lpszPathName != nullptr ? lpszPathName : "";
    const int nDot = strPath.ReverseFind('.');
    const CString strExt = nDot >= 0 ? kvlifecycle::strLower(strPath.Mid(nDot + 1)) : CString();
    if (strExt == "bak" || strExt == "$$$")
    {
        strPath = strPath.Left(strPath.GetLength() - 3) + "kqp";
        bAddToMRU = FALSE;
    }
    else if (strExt == "kqt")
        bAddToMRU = FALSE;
    CDocument::SetPathName(strPath, bAddToMRU);
}

CString CKapDoc::strComposeTitle(const CString& strTitle) const
{
    const CString strSuffix = strGetCodeSuffix(eDesignCode);
    // A developer may want to see which file a window shows.
    const CMainFrame* pFrame = kvlifecycle::pMainFrame();
    const CString strGiven = pFrame != nullptr && pFrame->m_TestFlags.nGet(kvlifecycle::nTestFlagFullPath) != 0
                                 ? GetPathName()
                                 : strTitle;
    // A title composed before comes back through here when the state changed.
    CString strComposed = kvlifecycle::strWithoutTitleMarks(strGiven, true, strSuffix) + strSuffix;
    if (m_bWritable == 0)
    {
        CString strReadOnly;
        strReadOnly.LoadString(kvlifecycle::nReadOnlyTextId);
        strComposed += " " + strReadOnly;
    }
    return strComposed;
}

CString CKapDoc::strGetPlainTitle() const
{
    // The read-only mark of a viewer package stands after the code suffix:
    // a file name offered for a save or an export takes neither.
    return kvlifecycle::strWithoutTitleMarks(GetTitle(), m_bWritable == 0, strGetCodeSuffix(eDesignCode));
}

void CKapDoc::vComposeTitle(const CString& strTitle, bool bUnchanged)
{
    CDocument::SetTitle(bUnchanged ? strTitle : strComposeTitle(strTitle));
}

void CKapDoc::SetTitle(LPCTSTR lpszTitle) { vComposeTitle(lpszTitle != nullptr ? lpszTitle : "", false); }

void CKapDoc::SetModifiedFlag(BOOL bModified) { CDocument::SetModifiedFlag(bModified); }

CKapView* CKapDoc::vSetModified(bool bRedraw)
{
    m_bChangedSinceLoad = 1;
    m_bChangedSinceOpen = 1;
    SetModifiedFlag(TRUE);
    vRerenderRichTexts();
    vAskIncludeInvalidObjects();
    CKapView* pView = pGetActiveKapView();
    if (bRedraw && pView != nullptr)
        pView->Invalidate();
    return pView;
}

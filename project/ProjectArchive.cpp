#include "project/ProjectArchive.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "app/TestFlags.h"
#include "platform/afx/AfxColl.h"
#include "dialogs/GDirectoryBrowserDlg.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsFiles.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinShell.h"
#include "project/ArchiveOnClose.h"
#include "project/SettingsResolver.h"
#include "runtime/CrashLog.h"
#include "runtime/FileHelpers.h"
#include "runtime/FindFile.h"
#include "runtime/Folders.h"
#include "runtime/Profile.h"
#include "runtime/StopWatch.h"
#include "runtime/ZipFile.h"
#include "views/RInputDlg.h"

#include <algorithm>
#include <vector>

namespace kvarchive {

const char* const pszSection = "OpenArchive";

enum : UINT
{
    IDS_EXTRACT_FAILED = 63861,
    IDS_BACKUP_NOT_DELETED = 63862,
    IDS_BACKUP_EXISTS = 63863,
    IDS_NO_PROJECT_FILE = 63864,
    IDS_COMPRESS_FAILED = 61898,
    IDS_DELETE_FOLDER = 63866,
    IDS_ARCHIVED_IN = 63867,
    IDS_PACK_FAILED = 64614,
    IDS_FOLDER_NAME_PROMPT = 63869,
    IDS_FOLDER_NAME_TITLE = 62417,
};

CString strText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strFormatText(UINT nId, const CString& strArg)
{
    CString str;
    str.Format(strText(nId), (LPCTSTR)strArg);
    return str;
}

int nSetting(LPCTSTR lpszKey, int nDefault)
{
    return iGetProfileInt(pszSection, lpszKey, nDefault, CKapApp::strGetIniPath(TRUE));
}

bool bTestFlag(short nFlag, int nValue)
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags && pFlags->nGet(nFlag) == nValue;
}

bool bTestFlagSet(short nFlag)
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags && pFlags->nGet(nFlag) != 0;
}

void vAppendName(CString& strFolder, const CString& strName)
{
    if (strFolder.Right(1) != "\\")
        strFolder += "\\";
    strFolder += strName;
}

CString strFileName(const CString& strPath)
{
    return strPath.Mid(strPath.ReverseFind('\\') + 1);
}

CString strFileTitle(const CString& strPath)
{
    CString strName = strFileName(strPath);
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

bool bFileExists(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool bFolderExists(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool bSamePathNoCase(CString strA, CString strB)
{
    strA = strWithoutTrailingBackslashes(strA);
    strB = strWithoutTrailingBackslashes(strB);
    return strA.CompareNoCase(strB) == 0;
}

void vShowLastError()
{
    CGLastError error;
    error.nShowMessage(nullptr, nullptr, MB_OK);
}

// The first file of the folder that matches the pattern, empty when none.
CString strFirstMatch(const CString& strFolder, LPCTSTR lpszPattern)
{
    CString strPattern = strFolder;
    vAppendName(strPattern, lpszPattern);
    CGFindFile find;
    find.vFindFirst(strPattern);
    CString strFound, strFoundPath;
    return find.bFindNext(strFound, &strFoundPath) ? strFoundPath : CString();
}

} // namespace kvarchive

CString strFindArchiveProject(const CString& strFolder, const CString& strName)
{
    using namespace kvarchive;
    // A project file as the design program keeps it comes first; the
    // archives this program writes hold the project as its viewer package.
    for (LPCTSTR lpszExtension : {".kqp", ".kqv"}) {
        CString strPath = strFolder;
        vAppendName(strPath, strName + lpszExtension);
        if (bFileExists(strPath))
            return strPath;
        const CString strFound = strFirstMatch(strFolder, CString("*") + lpszExtension);
        if (!strFound.IsEmpty())
            return strFound;
    }
    return CString();
}

namespace kvarchive {

// The folder a project of that name is unpacked to when nobody picks one:
// the resolved template, with the project's own folder below it unless the
// template already names the project.
CString strUnpackTarget(const CString& strTemplate, const CString& strName)
{
    CString strTarget = strResolveArchiveTemplate(strTemplate, strName);
    if (strTemplate.Find("%f") < 0)
        vAppendName(strTarget, strName);
    return strTarget;
}

void vWriteCacheSource(const CString& strFolder, const CString& strValue)
{
    CString strZqi = strFolder;
    vAppendName(strZqi, "general.zqi");
    bWriteProfileString("General", "CacheSourceFile", strValue, strZqi);
}

CString strReadCacheSource(const CString& strFolder)
{
    CString strZqi = strFolder;
    vAppendName(strZqi, "general.zqi");
    return strGetProfileString("General", "CacheSourceFile", "", strZqi);
}

// The archive lies in the project folder: everything else of the folder
// goes, files for good, subfolders to the trash, but never the archive nor
// a subfolder that holds it.
void vEmptyFolderAroundArchive(const CString& strFolder, const CString& strArchive)
{
    CString strPattern = strFolder;
    vAppendName(strPattern, "*");
    std::vector<std::pair<CString, bool>> aEntries;
    {
        CGFindFile find;
        find.vSetSkipDirs(0);
        find.vFindFirst(strPattern);
        CString strName, strPath;
        while (find.bFindNext(strName, &strPath))
            aEntries.emplace_back(strPath, bFolderExists(strPath));
    }
    CString strArchiveUpper = strArchive;
    strArchiveUpper.MakeUpper();
    for (const auto& [strPath, bFolder] : aEntries) {
        if (bSamePathNoCase(strPath, strArchive))
            continue;
        if (bFolder) {
            CString strPrefix = strPath + "\\";
            strPrefix.MakeUpper();
            if (strArchiveUpper.Left(strPrefix.GetLength()) == strPrefix)
                continue;
            vDeleteFiles(strPath, FALSE);
        } else {
            DeleteFile(strPath);
        }
    }
}

} // namespace kvarchive

CString strWithoutTrailingBackslashes(CString str)
{
    while (str.Right(1) == "\\")
        str = str.Left(str.GetLength() - 1);
    return str;
}

CString strGetUnpackFolder()
{
    return strGetProfileString(kvarchive::pszSection, "UnpackFolder", strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT),
                               CKapApp::strGetIniPath(TRUE));
}

CString strGetOpenArchiveFolder()
{
    return strGetProfileString(kvarchive::pszSection, "ArchiveFolder", strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_ARCHIVE),
                               CKapApp::strGetIniPath(TRUE));
}

CString strGetBackupFolder()
{
    CString strParent = strWithoutTrailingBackslashes(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT));
    const int nSlash = strParent.ReverseFind('\\');
    strParent = nSlash >= 0 ? strParent.Left(nSlash) : CString();
    return strGetProfileString(kvarchive::pszSection, "BackupFolder", strParent + "\\Backup", CKapApp::strGetIniPath(TRUE));
}

CString strResolveArchiveTemplate(const CString& strTemplate, const CString& strName)
{
    CString str = strTemplate;
    str.Replace("%f", strName);
    str.Replace("%j", strGetJobFolder());
    return str;
}

namespace kvarchive
{
// Packs without telling the user; strWhy takes the system's reason of a
// failure (which file, a full disk, a folder that may not be written).
bool bPackQuietly(const CString& strArchive, const CString& strFolder, bool bIncludeDesignResults,
                  bool bRemoveExisting, LPCTSTR lpszAlsoExclude, CString& strWhy)
{
    if (bIsFolderEmpty(strFolder))
        return true;
    CGZipFile zip;
    // The library takes the archive as a file name, never as an item list,
    // so a name with blanks needs no quotes here.
    zip.m_strArchive = strArchive;
    CString strItem = strFolder;
    vAppendName(strItem, "*");
    zip.m_arAdd.Add(strItem);
    zip.m_bRecurse = 1;
    zip.m_arExclude.Add("*.__#");
    zip.m_arExclude.Add("*.__#2");
    if (!bIncludeDesignResults) {
        zip.m_arExclude.Add("tmp");
        zip.m_arExclude.Add("tmp\\*");
    }
    if (lpszAlsoExclude && *lpszAlsoExclude)
        zip.m_arExclude.Add(lpszAlsoExclude);
    zip.m_bDeleteFirst = bRemoveExisting ? 1 : 0;
    // The archive's folder is made like an unpacked project's.
    vCreateFolder(strArchive.Left(strArchive.ReverseFind('\\')));
    return zip.bZip(strWhy) != 0;
}
} // namespace kvarchive

bool bPackFolder(const CString& strArchive, const CString& strFolder, bool bIncludeDesignResults, bool bRemoveExisting,
                 LPCTSTR lpszAlsoExclude)
{
    // The message says which file failed and the system's reason: a full
    // disk, a folder that may not be written.
    CString strWhy;
    if (kvarchive::bPackQuietly(strArchive, strFolder, bIncludeDesignResults, bRemoveExisting, lpszAlsoExclude, strWhy))
        return true;
    CString strText = kvarchive::strText(kvarchive::IDS_PACK_FAILED);
    if (!strWhy.IsEmpty())
        strText += "\n" + strWhy;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool bZipProjectFolder(const CString& strArchive, const CString& strFolder, bool bLeaveOutWorkFolder,
                       bool bRemoveExisting)
{
    CString strWhy;
    return kvarchive::bPackQuietly(strArchive, strFolder, !bLeaveOutWorkFolder, bRemoveExisting, nullptr, strWhy);
}

bool bUnpackArchive(const CString& strArchive, const CString& strFolder, int nFlag, bool* pbTooLarge, CString* pstrWhy)
{
    const CString strTarget = strWithoutTrailingBackslashes(strFolder);
    // The folders made here, deepest first, so that a refused archive
    // leaves no trace while folders that were there before stay.
    CStringArray arMade;
    for (CString str = strTarget; !str.IsEmpty() && str.Find('\\') >= 0 && !kvarchive::bFolderExists(str);
         str = str.Left(str.ReverseFind('\\')))
        arMade.Add(str);
    vCreateFolder(strTarget);
    // Entries whose names would land outside the folder make the whole
    // archive fail before anything is written.
    const int nUnzipped = nUnzipArchive(strArchive, strTarget, nFlag);
    const bool bOk = nUnzipped == 0;
    if (pbTooLarge != nullptr)
        *pbTooLarge = nUnzipped == nUnzipTooLarge;
    if (pstrWhy != nullptr)
    {
        // The system's reason, before the clean-up below sets its own.
        pstrWhy->Empty();
        if (nUnzipped == nUnzipWriteFailed)
            *pstrWhy = CFileException::KvMessageForLastError(strTarget);
        else if (nUnzipped == nUnzipTooLarge)
            pstrWhy->Format("Its files would unpack to more than %llu MB. Unpacking was stopped there.",
                            nGetUnzipLimit() >> 20);
    }
    for (INT_PTR i = 0; !bOk && i < arMade.GetSize(); ++i)
        if (!RemoveDirectory(arMade[i]))
            break;
    return bOk;
}

bool bDeleteFolder(const CString& strFolder)
{
    // The shell takes a list of paths, each ended by a zero and the list by
    // a second one.
    std::vector<char> aFrom(size_t(strFolder.GetLength()) + 2, '\0');
    std::copy((LPCTSTR)strFolder, (LPCTSTR)strFolder + strFolder.GetLength(), aFrom.begin());
    SHFILEOPSTRUCT op {};
    op.hwnd = pGetMainWndHandle();
    op.wFunc = FO_DELETE;
    op.pFrom = aFrom.data();
    op.fFlags = FOF_NOCONFIRMATION;
    return SHFileOperation(&op) == 0;
}

void vRemoveEmptyFolders(const CString& strFolder)
{
    CString strCurrent = strWithoutTrailingBackslashes(strFolder);
    for (;;) {
        const int nSlash = strCurrent.ReverseFind('\\');
        // A drive ("C:") or a bare name is the root of the path.
        if (nSlash < 0)
            return;
        if (kvarchive::bFolderExists(strCurrent)) {
            if (!bIsFolderEmpty(strCurrent) || !RemoveDirectory(strCurrent))
                return;
        }
        strCurrent = strCurrent.Left(nSlash);
    }
}

CKapDoc* bOpenProjectArchive(const CString& strArchive, bool bFromOtherApplication)
{
    using namespace kvarchive;
    if (AfxGetApp() == nullptr || AfxGetMainWnd() == nullptr)
        return nullptr;

    const bool bBackupOnOpen = nSetting("BackupOnOpen", 0) != 0;
    const bool bAutoDeleteBackup = nSetting("AutoDeleteExistingBackup", 0) != 0;
    const bool bDeleteOriginal = nSetting("DeleteOriginalArchive", 0) != 0;
    const bool bConfirmFolder = bFromOtherApplication && nSetting("ConfirmFolderName", 0) != 0;
    const bool bConfirmName = bFromOtherApplication && nSetting("ConfirmProjectName", 0) != 0;

    CString strUnpack = strGetUnpackFolder();
    CString strBackup = strGetBackupFolder();
    CString strName = strFileTitle(strArchive);

    if (bConfirmName) {
        CRInputDlg dlg(strText(IDS_FOLDER_NAME_TITLE), strText(IDS_FOLDER_NAME_PROMPT), strName, AfxGetMainWnd());
        if (dlg.DoModal() != IDOK)
            return nullptr;
        strName = dlg.csValue;
    }

    strBackup = strResolveArchiveTemplate(strBackup, strName);
    CString strTarget;

    if (bConfirmFolder) {
        CGDirectoryBrowserDlg dlg(strResolveArchiveTemplate(strUnpack, strName), 0, CString(), AfxGetMainWnd());
        if (dlg.DoModal() != IDOK)
            return nullptr;
        strTarget = dlg.m_strFolder;
        vAppendName(strTarget, strName);
    } else {
        strTarget = strUnpackTarget(strUnpack, strName);
    }

    CWaitCursor wait;
    CGStopWatch watch;
    watch.vStart();

    // A copy in the temporary folder keeps the archive itself (often on a
    // server) free while it is unpacked.
    CString strSource = strArchive;
    CString strTemp;
    if (!bTestFlag(57, 1)) {
        strTemp = strGetTempArchiveName();
        if (!strTemp.IsEmpty() && CopyFile(strArchive, strTemp, FALSE))
            strSource = strTemp;
    }
    CString strWhy;
    if (!bUnpackArchive(strSource, strTarget, 1, nullptr, &strWhy)) {
        // An archive that would fill the disk, or one the disk cannot take,
        // is told as such, not as a damaged one the user might try again.
        CString strText = strFormatText(IDS_EXTRACT_FAILED, strArchive);
        if (!strWhy.IsEmpty())
            strText += "\n" + strWhy;
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        if (!strTemp.IsEmpty())
            DeleteFile(strTemp);
        return nullptr;
    }
    watch.vStop();
    if (bTestFlagSet(58))
        watch.vShowReport();
    if (!strTemp.IsEmpty())
        DeleteFile(strTemp);

    if (bBackupOnOpen) {
        CString strBackupFile = strBackup;
        vAppendName(strBackupFile, strFileName(strArchive));
        bool bMakeBackup = true;
        if (bFileExists(strBackupFile)) {
            bool bDelete = bAutoDeleteBackup;
            if (!bDelete)
                bDelete = AfxMessageBox(strText(IDS_BACKUP_EXISTS), MB_YESNO | MB_ICONQUESTION) == IDYES;
            if (bDelete) {
                if (!DeleteFile(strBackupFile)) {
                    AfxMessageBox(strFormatText(IDS_BACKUP_NOT_DELETED, strFileName(strArchive)),
                                  MB_OK | MB_ICONEXCLAMATION);
                    return nullptr;
                }
            } else {
                bMakeBackup = false;
            }
        }
        vCreateFolder(strWithoutTrailingBackslashes(strBackup));
        if (bMakeBackup) {
            const BOOL bDone =
                bDeleteOriginal ? MoveFile(strArchive, strBackupFile) : CopyFile(strArchive, strBackupFile, TRUE);
            if (!bDone) {
                vShowLastError();
                return nullptr;
            }
        }
    } else if (bDeleteOriginal) {
        if (!DeleteFile(strArchive))
            vShowLastError();
    }

    const CString strProject = strFindArchiveProject(strTarget, strName);
    if (strProject.IsEmpty()) {
        AfxMessageBox(strText(IDS_NO_PROJECT_FILE), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // A project unpacked from an archive is no copy of the local cache. A
    // package's folder without a design project file gets none for it.
    const CString strProjectFolder = strProject.Left(strProject.ReverseFind('\\'));
    if (!strReadCacheSource(strProjectFolder).IsEmpty() || strProject.Right(4).CompareNoCase(".kqp") == 0)
        vWriteCacheSource(strProjectFolder, CString());

    CKapApp* pApp = pGetKapApp();
    CKapDoc* pDoc = pApp ? pApp->pOpenArchiveProject(strProject) : nullptr;
    if (pDoc)
        pDoc->vSetArchiveLink(strArchive);
    return pDoc;
}

CKapDoc* pOpenArchiveThroughCache(const CString& strArchive)
{
    using namespace kvarchive;
    CKapApp* pApp = pGetKapApp();
    if (pApp == nullptr || AfxGetMainWnd() == nullptr)
        return nullptr;
    CWaitCursor wait;
    // Unpacked beside nothing else, so that the cache copies only what the
    // archive holds, into the cache folder the archive's own path names.
    const CString strFolder = NewTempFolder();
    CString strWhy;
    if (!bUnpackArchive(strArchive, strFolder, 1, nullptr, &strWhy)) {
        AfxMessageBox(strFormatText(IDS_EXTRACT_FAILED, strArchive) + (strWhy.IsEmpty() ? "" : "\n" + strWhy),
                      MB_OK | MB_ICONEXCLAMATION);
        bDeleteFolder(strFolder);
        return nullptr;
    }
    const CString strProject = strFindArchiveProject(strFolder, strFileTitle(strArchive));
    CKapDoc* pDoc = nullptr;
    if (strProject.IsEmpty())
        AfxMessageBox(strText(IDS_NO_PROJECT_FILE), MB_OK | MB_ICONEXCLAMATION);
    else
        pDoc = pApp->pOpenViewerFile(strProject, strArchive);
    // A project the cache did not take is not left open from a folder that
    // goes now.
    if (pDoc != nullptr && pDoc->GetPathName().Left(strFolder.GetLength() + 1).CompareNoCase(strFolder + "\\") == 0) {
        pDoc->OnCloseDocument();
        pDoc = nullptr;
    }
    bDeleteFolder(strFolder);
    return pDoc;
}

bool bArchiveOnClose(CString strFolder, const CString& strName, const CString& strArchivePath, bool bReport, bool bLink)
{
    using namespace kvarchive;
    if (strFolder.Right(1) == "\\")
        strFolder = strFolder.Left(strFolder.GetLength() - 1);

    const bool bLinked = !strArchivePath.IsEmpty() && bLink;
    if (bLinked && nGetAutoArchiveOnClose() == 0)
        return false;
    const int nDeleteAfter = nSetting("DeleteAfterArchiving", 0);

    // The archive never carries the link to a cache source; the folder gets
    // it back unless it goes.
    const CString strCacheSource = strReadCacheSource(strFolder);
    if (!strCacheSource.IsEmpty())
        vWriteCacheSource(strFolder, CString());

    CString strArchiveFolder = strGetOpenArchiveFolder();
    if (strArchiveFolder.Right(1) != "\\")
        strArchiveFolder += "\\";
    strArchiveFolder = strResolveArchiveTemplate(strArchiveFolder, strName);
    const CString strDefaultTarget = strArchiveFolder + strName + ".kqz";

    CString strTarget;
    if (bLinked) {
        strTarget = strArchivePath;
    } else if (CKapDoc* pDoc = pGetActiveDoc()) {
        if (bLink) {
            strTarget = strDefaultTarget;
            pDoc->vSetArchiveLink(strTarget);
        } else {
            strTarget = !strArchivePath.IsEmpty() ? strArchivePath : strDefaultTarget;
        }
    } else {
        strTarget = !strArchivePath.IsEmpty() && !bLink ? strArchivePath : strDefaultTarget;
    }
    const bool bActiveDoc = pGetActiveDoc() != nullptr;

    CWaitCursor wait;
    CGStopWatch watch;
    watch.vStart();

    // An archive inside the project folder must not pack its own old copy.
    CString strSelf;
    CString strFolderPrefix = strFolder + "\\";
    if (strTarget.GetLength() > strFolderPrefix.GetLength() &&
        strTarget.Left(strFolderPrefix.GetLength()).CompareNoCase(strFolderPrefix) == 0)
        strSelf = strTarget.Mid(strFolderPrefix.GetLength());

    const bool bSomethingToPack = !bIsFolderEmpty(strFolder);
    bool bPacked = false;
    if (!bTestFlag(57, 1)) {
        const CString strTemp = strGetTempArchiveName();
        bPacked = !strTemp.IsEmpty() && bPackFolder(strTemp, strFolder, true, true, strSelf);
        if (bPacked && bSomethingToPack) {
            // A copy that does not arrive is a failed archive, not a
            // success to report.
            vCreateFolder(strTarget.Left(strTarget.ReverseFind('\\')));
            bPacked = CopyFile(strTemp, strTarget, FALSE) != FALSE;
        }
        if (!strTemp.IsEmpty())
            DeleteFile(strTemp);
    } else {
        vCreateFolder(strTarget.Left(strTarget.ReverseFind('\\')));
        bPacked = bPackFolder(strTarget, strFolder, true, false, strSelf);
    }

    bool bRemoved = false;
    if (!bPacked) {
        AfxMessageBox(strFormatText(IDS_COMPRESS_FAILED, strFolder), MB_OK | MB_ICONEXCLAMATION);
    } else {
        watch.vStop();
        if (bTestFlagSet(58))
            watch.vShowReport();

        if ((bLinked || !bActiveDoc) &&
            (nDeleteAfter == 1 ||
             (nDeleteAfter == 2 &&
              AfxMessageBox(strFormatText(IDS_DELETE_FOLDER, strFolder), MB_YESNO | MB_ICONQUESTION) == IDYES))) {
            CString strTemplateUpper = strArchiveFolder;
            CString strFolderUpper = strFolder;
            strTemplateUpper.MakeUpper();
            strFolderUpper.MakeUpper();
            // An archive written into the project folder (by the template or
            // by the path given) stays, with the subfolder that holds it.
            if (strTemplateUpper.Find(strFolderUpper) >= 0 || !strSelf.IsEmpty()) {
                vEmptyFolderAroundArchive(strFolder, strTarget);
            } else {
                vDeleteFiles(strFolder, FALSE);
                vRemoveEmptyFolders(strFolder);
            }
            bRemoved = true;
        }
        if (!bLinked || bReport)
            AfxMessageBox(strFormatText(IDS_ARCHIVED_IN, strTarget), MB_OK | MB_ICONINFORMATION);
    }

    if (!bRemoved && !strCacheSource.IsEmpty())
        vWriteCacheSource(strFolder, strCacheSource);
    return true;
}

// What a program start does once the main window exists: reopen the
// autosave backups and the documents of the last run, and carry out the
// shell command of the command line.
#include "app/CommandLine.h"
#include "app/KapApp.h"
#include "app/KapAppOpen.h"
#include "app/KapAppStartup.h"
#include "mainframe/MainFrame.h"
#include "platform/brelutils/BrelUtilsFiles.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/win32/WinShow.h"
#include "printing/PathHelpers.h"
#include "project/ProjectArchive.h"
#include "runtime/FileHelpers.h"
#include "runtime/Profile.h"

namespace kvappshell
{
CString strLoadOr(UINT nId, const char* pszDefault)
{
    CString str;
    if (!str.LoadString(nId) || str.IsEmpty())
        str = pszDefault;
    return str;
}

// The entries of a numbered list of the framework's profile, up to the
// first empty or absent one.
void vReadNumberedList(CWinApp& app, UINT nSectionId, const char* pszSection, UINT nEntryId, const char* pszEntry,
                       CStringArray& arEntries)
{
    const CString strSection = strLoadOr(nSectionId, pszSection);
    const CString strFormat = strLoadOr(nEntryId, pszEntry);
    for (int n = 1;; ++n)
    {
        CString strKey;
        strKey.Format(strFormat, n);
        const CString strValue = app.GetProfileString(strSection, strKey, "");
        if (strValue.IsEmpty())
            break;
        arEntries.Add(strValue);
    }
}

// The project a backup entry stands for: the cached project's source file
// when the backup belongs to the local project cache, else the project file
// beside the backup.
CString strBackupProject(const CString& strEntry)
{
    const CString strSource =
        strGetProfileString("General", "CacheSourceFile", "", strGetDirWithSlash(strEntry) + "general.zqi");
    if (!strSource.IsEmpty())
        return strSource;
    CString strPath = strEntry;
    vRemoveExtension(strPath);
    return strPath + ".kqp";
}
} // namespace kvappshell

void CKapApp::vReopenBackups(CStringArray& arOpened)
{
    arOpened.RemoveAll();
    CStringArray arEntries;
    kvappshell::vReadNumberedList(*this, IDS_BACKUP_FILES_SECTION, "BackupFiles", IDS_BACKUP_FILES_ENTRY, "File%d",
                                  arEntries);
    for (INT_PTR i = 0; i < arEntries.GetSize(); ++i)
    {
        const CString strPath = kvappshell::strBackupProject(arEntries[i]);
        if (OpenDocumentFile(strPath))
            arOpened.Add(strPath);
        else
            vRemoveBackupFile(arEntries[i]);
    }
}

void CKapApp::vRestoreDocuments()
{
    if (m_pMainWnd)
        m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    CStringArray arEntries;
    kvappshell::vReadNumberedList(*this, IDS_OPEN_DOCUMENTS_SECTION, "OpenDocuments", IDS_OPEN_DOCUMENTS_ENTRY, "Doc%d",
                                  arEntries);
    for (INT_PTR i = 0; i < arEntries.GetSize(); ++i)
        OpenDocumentFile(arEntries[i]);
}

BOOL CKapApp::bProcessShellCommand(CRCmdLineInfo& cmdInfo)
{
    // The program never starts with an empty document.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew)
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;

    CStringArray arReopened;
    vReopenBackups(arReopened);
    if (cmdInfo.m_bRestoreDocuments)
        vRestoreDocuments();

    if (cmdInfo.m_arWords.GetSize() == 2)
    {
        // A template and a project: the project is made from the template,
        // neither word is opened as a file.
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
        vNewFromTemplate(cmdInfo.m_arWords[0], cmdInfo.m_arWords[1], false);
        return TRUE;
    }
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
    {
        // A file that came back with the backups, itself or as its copy in
        // the local project cache, is not opened twice.
        const CString& strName = cmdInfo.m_strFileName;
        CString strCached;
        const CString strFolder = strName.Find('\\', 1) > 0 ? strName.Left(strName.ReverseFind('\\')) : CString();
        const CString strJob = strFolder.IsEmpty() ? CString() : GetJobFolderName(strName);
        if (!strJob.IsEmpty())
        {
            strCached = strGetLocalCacheFolder(strName, strFolder, strJob);
            if (strCached.Right(1) != "\\")
                strCached += "\\";
            strCached += strName.Mid(strName.ReverseFind('\\') + 1);
        }
        for (INT_PTR i = 0; i < arReopened.GetSize(); ++i)
            if (arReopened[i].CompareNoCase(strName) == 0 || (!strCached.IsEmpty() && arReopened[i].CompareNoCase(strCached) == 0))
                return TRUE;
        CString strFile = strName;
        strFile.Remove('"');
        CString strLower = strFile;
        if (strLower.MakeLower().Find(".kqz") >= 0)
            return bOpenOutsideArchive(strFile);
        // The opener refuses anything but a package without a word; a start
        // that ends because of it says why (a batch folder given without its
        // leading dash arrives here as such a word).
        if (!bIsOpenableProject(strFile))
        {
            vSayNotOpenable(cmdInfo.m_strFileName);
            return FALSE;
        }
    }
    return ProcessShellCommand(cmdInfo);
}

void CKapApp::vRunCommandText(const CString& strText)
{
    CRCommandText cmd;
    vParseCommandText(strText, cmd);
    if (cmd.bNoGuide)
        m_bNoGuide = 1;
    if (cmd.bQuiet)
        m_bQuiet = 1;
    if (cmd.bMacro && !cmd.strMacroFile.IsEmpty())
        m_strMacroFile = cmd.strMacroFile;
    if (cmd.arWords.GetSize() == 1)
    {
        const CString strTemplate = strChooseTemplate();
        if (!strTemplate.IsEmpty())
            vNewFromTemplate(strTemplate, cmd.arWords[0], false);
    }
    else if (cmd.arWords.GetSize() == 2)
        vNewFromTemplate(cmd.arWords[0], cmd.arWords[1], true);
    // Quiet and macro are this text's job's own: where the program goes on
    // running, the person using it must be asked again, and the next text's
    // project must not get this one's macro.
    m_bQuiet = 0;
    m_strMacroFile.Empty();
}

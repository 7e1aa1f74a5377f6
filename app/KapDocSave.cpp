// Saving the project: Save and Save As, and the save routine every save
// path ends in. A save makes the numbered backup, the quotation export and
// the follow-up program's run; it writes no project data.
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"

#include "app/KapApp.h"
#include "app/RProjectData.h"
#include "dialogs/FileDialogEx.h"
#include "dialogs/VersionTable.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinProcess.h"
#include "printing/PathHelpers.h"
#include "project/DesignCodeTests.h"
#include "runtime/FileHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RDesignState.h"

bool g_bSkipQuoteExport = false;

namespace kvsave
{
constexpr UINT IDS_PROJECT_PATTERN = 62420;

CString strSystemText(DWORD dwError)
{
    char szText[512] = {};
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError, 0, szText,
                  sizeof szText, nullptr);
    CString strText = szText;
    strText.TrimRight();
    return strText;
}

// A command-line argument the Windows way: quoted when it holds blanks or
// quotes, with inner quotes and the backslashes before them escaped.
CString strQuoteArgument(const CString& strArg)
{
    if (!strArg.IsEmpty() && strArg.FindOneOf(" \t\"") < 0)
        return strArg;
    CString strOut = "\"";
    int nBackslashes = 0;
    for (int i = 0; i < strArg.GetLength(); ++i)
    {
        const char ch = strArg[i];
        if (ch == '\\')
        {
            ++nBackslashes;
            continue;
        }
        strOut += CString('\\', ch == '"' ? nBackslashes * 2 + 1 : nBackslashes);
        nBackslashes = 0;
        strOut += ch;
    }
    strOut += CString('\\', nBackslashes * 2);
    strOut += '"';
    return strOut;
}

// The follow-up program gets the job folder as its one argument; the path
// names the program itself, so nothing in either can become a command.
void vStartFollowUpProgram(const CString& strProgram, const CString& strJobFolder)
{
    CString strCommandLine = strQuoteArgument(strProgram) + " " + strQuoteArgument(strJobFolder);
    STARTUPINFO si {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi {};
    if (CreateProcess(strProgram, strCommandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    strCommandLine.ReleaseBuffer();
}

CString strFolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash >= 0 ? strPath.Left(nSlash) : CString();
}

bool bLocallyCached(CKapDoc& doc)
{
    return doc.m_bLocalCache != 0 && !doc.strGetCacheSourceFile().IsEmpty();
}
} // namespace kvsave

void CKapDoc::vMakeBackup(const CString& strPath)
{
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        return;
    CRLocalCacheSettings settings;
    pFrame->vGetProgramSettings(settings);
    if (settings.nCreateBackup == 0)
        return;
    try
    {
        pFrame->vMakeNumberedBackup(strPath);
    }
    catch (CFileException* pException)
    {
        CString strText;
        strText.Format("An error occurred when generating a backup file:\n%s",
                       (LPCTSTR)kvsave::strSystemText((DWORD)pException->m_lOsError));
        pException->Delete();
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CKapDoc::vRefreshAfterMove(const CStringArray& aOldTempFiles)
{
    // The files of a mark are read once for all its trusses.
    vReadDesignStatesAtOnce(*pGetAllTrussAr(), this);
    UpdateAllViews(nullptr);
    vDiscardBackupFiles(aOldTempFiles, TRUE);
}

void CKapDoc::vSave()
{
    const CString strPath = GetPathName().Left(260);
    if (m_bProjectReader == 0)
    {
        // A template document saves as the template it is, through the
        // application's template save, which works on this document then.
        CForcedDocScope forced(this);
        if (auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp()))
            pApp->vSaveAsTemplate(strPath);
        else
            vLoadSaveTemplate(strPath, 1);
        return;
    }
    if (strPath.Find('.') >= 0)
        vMakeBackup(strPath);

    // The skip request is for this one save, whether or not it exports.
    const bool bSkipQuoteExport = g_bSkipQuoteExport;
    g_bSkipQuoteExport = false;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    if (iGetProfileInt("Quote", "AutoExport", 0, strIni) == 1)
    {
        if (!bSkipQuoteExport)
            vAutoExportQuote();
        if (bIsUKCode(eDesignCode) && iGetProfileInt("Quote", "AutoRun", 0, strIni) == 1)
        {
            const CString strProgram = strGetProfileString("Quote", "AutoRunPath", "", strIni).Left(260);
            if (!strProgram.IsEmpty())
                kvsave::vStartFollowUpProgram(strProgram, strGetJobFolder());
        }
    }
    OnSaveDocument(strPath);
    m_bReturnTrussesAdded = 0;
}

void CKapDoc::OnFileSave()
{
    if (strGetPlainTitle().IsEmpty() && GetPathName().IsEmpty())
        OnFileSaveAs();
    else
        vSave();
    vStampDesignProject();
}

void CKapDoc::OnFileSaveAs()
{
    const CString strOldPath = GetPathName();
    CStringArray aTempFiles;
    vListTempFiles(strOldPath, aTempFiles);

    CString strFilterName, strFilterExt;
    if (CDocTemplate* pTemplate = GetDocTemplate())
    {
        pTemplate->GetDocString(strFilterName, CDocTemplate::filterName);
        pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt);
    }
    // A template without its own file type saves viewer projects.
    if (strFilterExt.IsEmpty())
    {
        CString strProjectPattern;
        strProjectPattern.LoadString(kvsave::IDS_PROJECT_PATTERN);
        strFilterExt = strProjectPattern.Mid(1);
    }
    const CString strPattern = "*" + strFilterExt;
    if (strFilterName.IsEmpty())
        strFilterName = strPattern;
    CStringArray aTypes;
    aTypes.Add(strFilterName);
    vGetVersionNames(aTypes, false);
    const CString strFilter = strBuildFilter(aTypes, strPattern);

    CString strName = strGetPlainTitle();
    strName.TrimRight('*');
    const CString strDefExt = strFilterExt.Left(1) == "." ? strFilterExt.Mid(1) : strFilterExt;
    CFileDialogEx dlg(0, FALSE, strDefExt, strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter);
    const CString strInitialFolder = kvsave::strFolderOf(strOldPath);
    dlg.m_ofn.lpstrInitialDir = strInitialFolder;
    dlg.m_ofn.nFilterIndex = (DWORD)nGetVersionMenuIndex(m_pProjectData->m_nSaveInVersion);
    if (dlg.DoModal() != IDOK)
        return;
    const CString strNewPath = dlg.GetPathName();

    if (kvsave::bLocallyCached(*this) && AfxGetMainWnd() != nullptr &&
        kvsave::strFolderOf(strNewPath).CompareNoCase(strInitialFolder) != 0)
    {
        AfxMessageBox("Cannot save this file to another folder - This project is locally cached and can only be "
                      "saved to the current folder\r\rAlternatively please use Save As In New Folder",
                      MB_OK | MB_ICONWARNING);
        return;
    }

    const int nVersion = nGetVersionIdAt((int)dlg.m_ofn.nFilterIndex);
    const int anOldVersions[] = {m_pProjectData->m_nSaveInVersion, m_pProjectData->m_nSaveInVersion2,
                                 m_nSaveInVersion};
    m_pProjectData->m_nSaveInVersion = nVersion;
    m_pProjectData->m_nSaveInVersion2 = nVersion;
    m_nSaveInVersion = nVersion;

    // The chosen file gets the project itself, in the chosen version: an
    // empty file there would be a package nobody can open. A package that
    // cannot be written has been reported, and the project stays where it was.
    if (!bWriteViewerPackage(strNewPath))
    {
        m_pProjectData->m_nSaveInVersion = anOldVersions[0];
        m_pProjectData->m_nSaveInVersion2 = anOldVersions[1];
        m_nSaveInVersion = anOldVersions[2];
        return;
    }
    SetPathName(strNewPath, TRUE);
    vSave();

    vRefreshAfterMove(aTempFiles);
    vUnlockProjectFile(strOldPath);
    vLockProjectFile(strNewPath);
    vStampDesignProject();
}

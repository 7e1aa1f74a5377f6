// The main frame's commands on the truss design program's results.
#include "mainframe/MainFrame.h"
#include "loads/RHoistLoadDesign.h"
#include "mainframe/RLayoutUpdateGuard.h"

#include "app/KapDoc.h"
#include "designlink/DesignRecords.h"
#include "dialogs/DelDesignDlg.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxTime.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinLocale.h"
#include "printing/PathHelpers.h"
#include "project/RCommon.h"
#include "project/SettingsResolver.h"
#include "runtime/DateFormat.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace kvdeldesign
{
constexpr UINT nAskDeleteAll = 63029;
constexpr UINT nNoResults = 63028;
constexpr UINT nLastModified = 64524;
constexpr int nCommonDesignDeleted = 191;

CString strParentOf(const CString& strFolder)
{
    const int nSlash = strFolder.ReverseFind('\\');
    return nSlash < 0 ? CString() : strFolder.Left(nSlash);
}

// The project a result folder belongs to, as the confirmation shows it:
// the lower-case name of the folder above it and, when its project file
// is there, that file's date.
CString strProjectText(const CString& strResultFolder)
{
    const CString strProjectFolder = strParentOf(strResultFolder);
    CString strName = strProjectFolder.Mid(strProjectFolder.ReverseFind('\\') + 1);
    strName.MakeLower();
    CFileFind finder;
    if (finder.FindFile(strProjectFolder + "\\" + strName + ".kqp")) {
        finder.FindNextFile();
        CTime time;
        if (finder.GetLastWriteTime(time)) {
            CString strLabel;
            strLabel.LoadString(nLastModified);
            // The user's own short date pattern, its letters as the date
            // filler reads them ("dd.MM.yyyy" becomes "DD.MM.YYYY").
            char szPattern[80] = {};
            CString strPattern = "YYYY-MM-DD";
            if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, szPattern, int(sizeof szPattern)) > 0
                && szPattern[0] != '\0')
                strPattern = szPattern;
            strPattern.MakeUpper();
            strName += " (" + strLabel + strFormatDate(strPattern, time) + ")";
        }
    }
    return strName;
}

bool bFolderExists(const CString& strFolder)
{
    const DWORD dw = GetFileAttributes(strFolder);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
} // namespace kvdeldesign

void CMainFrame::vOnDeleteDesignResults()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CString strCurrent;
    if (pDoc != nullptr && !pDoc->GetPathName().IsEmpty()) {
        strCurrent = strGetDirWithSlash(pDoc->GetPathName()) + "TMP";
        strCurrent.MakeLower();
    }
    CRDelDlg dlg(this);
    dlg.m_strSubdirectory = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT);
    dlg.m_bCurrentProjectPossible = strCurrent.IsEmpty() ? 0 : 1;
    if (dlg.DoModal() != IDOK)
        return;

    const bool bCurrentScope = dlg.m_bCurrentProjectChosen != 0;
    CStringArray arFolders;
    if (bCurrentScope) {
        if (kvdeldesign::bFolderExists(strCurrent))
            arFolders.Add(strCurrent);
    } else {
        if (!dlg.m_bConfirm && AfxMessageBox(kvdeldesign::nAskDeleteAll, MB_YESNO) != IDYES)
            return;
        CWaitCursor wait;
        vFindDesignResultFolders(dlg.m_strSubdirectory, arFolders);
    }
    if (arFolders.GetSize() == 0) {
        AfxMessageBox(kvdeldesign::nNoResults, MB_OK);
        return;
    }

    CRDelProc progress;
    bool bProgress = false;
    bool bAsk = dlg.m_bConfirm != 0;
    if (!bAsk)
        bProgress = progress.bCreateModeless() != FALSE;
    bool bOpenProjectAffected = false;
    for (int i = 0; i < arFolders.GetSize(); ++i) {
        const CString& strFolder = arFolders[i];
        if (bAsk) {
            CRConfDelDlg confirm(this);
            confirm.m_strDirectory = strFolder;
            confirm.m_strProject = kvdeldesign::strProjectText(strFolder);
            confirm.m_bCurrentProjectMode = bCurrentScope ? 1 : 0;
            if (confirm.DoModal() != IDOK)
                break;
            if (confirm.m_bAll) {
                bAsk = false;
                bProgress = progress.bCreateModeless() != FALSE;
            }
            if (!confirm.m_bDeleteThis)
                continue;
        }
        if (bProgress) {
            progress.m_strFolder = strFolder;
            progress.UpdateData(FALSE);
        }
        const bool bResults = bIsDesignResultFolder(strFolder);
        const bool bRemoved = bDeleteDesignResultFolder(strFolder, bProgress ? &progress : nullptr);
        const bool bCancelled = bProgress && progress.m_bCancelRequested;
        if (strFolder.CompareNoCase(strCurrent) == 0)
            bOpenProjectAffected = true;
        // A file that would not go keeps the folder, but the results it held
        // are gone all the same: the design program must not trust them.
        if (bRemoved || (bResults && !bCancelled))
            vDeleteDesignResult(pGetDesignDeletedKey(), strFolder);
        if (bProgress && progress.m_bCancelRequested)
            break;
    }
    vUpdateDesignRecords(pDoc);
    if (bProgress)
        progress.DestroyWindow();
    if (pDoc != nullptr && bCurrentScope)
        pDoc->pGetCommon()->vSetInt(kvdeldesign::nCommonDesignDeleted, 1);
    if (pDoc != nullptr && bOpenProjectAffected) {
        // The design files beside the project survive the results; they must
        // ask for a design again, or the design program would trust results
        // that no longer exist.
        CRTrussAr* pTrusses = pDoc->pGetAllTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i) {
            if (CRTruss* pTruss = pTrusses->pGetTruss(i))
                pTruss->vAskForDesign(pDoc);
        }
        pDoc->UpdateAllViews(nullptr);
    }
}

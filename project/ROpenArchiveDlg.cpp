/*
 * Finds a project archive by name or path and edits the folders and options for opening and
 * closing archives. Typing in the project box restarts a timer, and when it runs out
 * vSearchArchives fills the list with matching names. OK and Close both pass through
 * bStoreSettings, but OK first needs bFindArchive to succeed, and m_bFound tells the two apart
 * afterwards. m_bSettingText is raised while code changes the project box, so that OnCommand does
 * not take those changes for the user's. m_strLastTyped and m_dwLastSelection hold the typed text
 * and caret while the list is rebuilt.
 */
#include "project/ROpenArchiveDlg.h"

#include "app/KapApp.h"
#include "dialogs/FileDialogEx.h"
#include "dialogs/GDirectoryBrowserDlg.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/ProjectArchive.h"
#include "runtime/DlgHelpers.h"
#include "runtime/FindFile.h"
#include "runtime/Folders.h"
#include "runtime/Profile.h"
#include "runtime/StopWatch.h"

#include <vector>

namespace kvopenarchive {

enum : UINT
{
    IDS_NOT_FOUND = 63871,
    IDS_TOO_LONG = 63872,
    IDS_MORE_HITS = 63873,
    IDS_FILTER = 63874,
    IDS_NO_YES_ASK = 63875,
};
// A limited search examines 101 names; the next one ends it and marks that there are more.
const int nLimit = 101;
const int64_t nMaxSeconds = 10 * 60;
// Item data that marks the entry for a full search. Ordinary entries keep the default of 0, so
// their text never has to be compared.
const DWORD_PTR dwMoreHits = 1;

struct SCheck
{
    int nId;
    const char* pszKey;
};
// Loading and storing both walk this table, so a new check box needs just a row here.
const SCheck aChecks[] = {
    {CROpenArchiveDlg::IDC_BACKUP_ON_OPEN, "BackupOnOpen"},
    {CROpenArchiveDlg::IDC_REPLACE_BACKUP, "AutoDeleteExistingBackup"},
    {CROpenArchiveDlg::IDC_DELETE_ORIGINAL, "DeleteOriginalArchive"},
    {CROpenArchiveDlg::IDC_CONFIRM_FOLDER, "ConfirmFolderName"},
    {CROpenArchiveDlg::IDC_CONFIRM_NAME, "ConfirmProjectName"},
};

// A string that cannot be loaded comes back empty.
CString strText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// A folder does not count, even when it bears the name of an archive.
bool bIsFile(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// An empty text becomes a single backslash.
CString strWithBackslash(const CString& str)
{
    return str.Right(1) == "\\" ? str : str + "\\";
}

// Just the last extension goes: "house.2.kqz" gives "house.2". A name whose only dot comes first
// stays whole.
CString strWithoutExtension(const CString& strName)
{
    const int nDot = strName.ReverseFind('.');
    return nDot > 0 ? strName.Left(nDot) : strName;
}

} // namespace kvopenarchive

BEGIN_MESSAGE_MAP(CROpenArchiveDlg, CRDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CROpenArchiveDlg::CROpenArchiveDlg(bool bSettingsOnly, CWnd* pParent)
    : CRDialog(IDD, pParent), m_bSettingsOnly(bSettingsOnly)
{
}

BOOL CROpenArchiveDlg::OnInitDialog()
{
    using namespace kvopenarchive;
    CRDialog::OnInitDialog();
    const int aSeparatorIds[] = {IDC_SEP_GENERAL, IDC_SEP_OPEN, IDC_SEP_OTHER, IDC_SEP_CLOSE};
    for (int i = 0; i < 4; ++i)
        m_aSeparators[i].SubclassDlgItem(aSeparatorIds[i], this);

    m_strToFolder = strGetUnpackFolder();
    m_strFromFolder = strGetOpenArchiveFolder();
    m_strBackupFolder = strGetBackupFolder();
    SetDlgItemText(IDC_TO, m_strToFolder);
    SetDlgItemText(IDC_FROM, m_strFromFolder);
    SetDlgItemText(IDC_BACKUP_FOLDER, m_strBackupFolder);

    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (const SCheck& check : aChecks)
        CheckDlgButton(check.nId, iGetProfileInt("OpenArchive", check.pszKey, 0, strIni) ? BST_CHECKED : BST_UNCHECKED);
    const struct
    {
        int nId;
        const char* pszKey;
        int nDefault;
    } aLists[] = {{IDC_AUTO_ARCHIVE, "AutoArchiveOnClose", 1}, {IDC_DELETE_AFTER, "DeleteAfterArchiving", 0}};
    for (const auto& list : aLists) {
        CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(list.nId));
        // The list must be filled before SetCurSel, which needs the row to exist. The row number
        // itself is the stored value, so changing the order of the rows would change what existing
        // settings mean.
        vFillCombo(IDS_NO_YES_ASK, pCombo, TRUE, FALSE, FALSE);
        if (pCombo)
            pCombo->SetCurSel(iGetProfileInt("OpenArchive", list.pszKey, list.nDefault, strIni));
    }

    // The enabled states depend on the boxes and lists set above, so this comes after them.
    vUpdateControls();
    // With OK disabled, leaving goes through Close, which stores the settings without looking for
    // an archive.
    if (m_bSettingsOnly) {
        for (int nId : {int(IDC_PROJECT), int(IDC_BROWSE_PROJECT), int(IDOK)})
            if (CWnd* pItem = GetDlgItem(nId))
                pItem->EnableWindow(FALSE);
    }
    return TRUE;
}

// Disabled controls keep their contents, and bStoreSettings still writes them, so switching an
// option off and on again loses nothing.
void CROpenArchiveDlg::vUpdateControls()
{
    const BOOL bBackup = IsDlgButtonChecked(IDC_BACKUP_ON_OPEN) == BST_CHECKED;
    for (int nId : {int(IDC_BACKUP_FOLDER), int(IDC_BROWSE_BACKUP), int(IDC_REPLACE_BACKUP)})
        if (CWnd* pItem = GetDlgItem(nId))
            pItem->EnableWindow(bBackup);
    const CComboBox* pAuto = static_cast<CComboBox*>(GetDlgItem(IDC_AUTO_ARCHIVE));
    if (CWnd* pItem = GetDlgItem(IDC_DELETE_AFTER))
        pItem->EnableWindow(pAuto && pAuto->GetCurSel() != 0);
}

void CROpenArchiveDlg::vReadControls()
{
    GetDlgItemText(IDC_PROJECT, m_strProject);
    GetDlgItemText(IDC_TO, m_strToFolder);
    GetDlgItemText(IDC_FROM, m_strFromFolder);
    GetDlgItemText(IDC_BACKUP_FOLDER, m_strBackupFolder);
}

// Returns false just when a requested search finds nothing. That happens before the first write,
// so the INI then keeps its former settings.
bool CROpenArchiveDlg::bStoreSettings(bool bSearch)
{
    using namespace kvopenarchive;
    vReadControls();
    m_strToFolder = strWithoutTrailingBackslashes(m_strToFolder);
    m_strFromFolder = strWithoutTrailingBackslashes(m_strFromFolder);
    m_strBackupFolder = strWithoutTrailingBackslashes(m_strBackupFolder);
    // The shortened folders go back into the fields because bFindArchive reads the archive folder
    // from its control again.
    SetDlgItemText(IDC_TO, m_strToFolder);
    SetDlgItemText(IDC_FROM, m_strFromFolder);
    SetDlgItemText(IDC_BACKUP_FOLDER, m_strBackupFolder);

    if (bSearch && !bFindArchive()) {
        AfxMessageBox(strText(IDS_NOT_FOUND), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Both ways out end the dialog with IDOK. This flag tells the caller whether m_strFoundPath
    // names an archive to open.
    m_bFound = bSearch;

    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bWriteProfileString("OpenArchive", "UnpackFolder", m_strToFolder, strIni);
    bWriteProfileString("OpenArchive", "ArchiveFolder", m_strFromFolder, strIni);
    bWriteProfileString("OpenArchive", "BackupFolder", m_strBackupFolder, strIni);
    for (const SCheck& check : aChecks)
        bWriteProfileInt("OpenArchive", check.pszKey, IsDlgButtonChecked(check.nId) == BST_CHECKED ? 1 : 0, strIni);
    for (const auto& [nId, pszKey] : {std::pair<int, const char*>(IDC_AUTO_ARCHIVE, "AutoArchiveOnClose"),
                                      std::pair<int, const char*>(IDC_DELETE_AFTER, "DeleteAfterArchiving")}) {
        const CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(nId));
        bWriteProfileInt("OpenArchive", pszKey, pCombo ? pCombo->GetCurSel() : 0, strIni);
    }
    return true;
}

// A full path to an existing file is taken as it is. Otherwise the folder template is filled in:
// with "%j\%f", job folder "d:\jobs" and project "house", it tries "d:\jobs\house\house.kqz" and
// then the same name with ".zip". If both exist, the first wins.
bool CROpenArchiveDlg::bFindArchive()
{
    using namespace kvopenarchive;
    m_strFoundPath.Empty();
    GetDlgItemText(IDC_PROJECT, m_strProject);
    GetDlgItemText(IDC_FROM, m_strFromFolder);
    if (m_strProject.Find(":\\") >= 0 && bIsFile(m_strProject)) {
        m_strFoundPath = m_strProject;
    } else {
        CString strPath = m_strFromFolder;
        strPath.Replace("%f", m_strProject);
        strPath.Replace("%j", strGetJobFolder());
        strPath = strWithBackslash(strPath) + m_strProject;
        if (bIsFile(strPath + ".kqz"))
            m_strFoundPath = strPath + ".kqz";
        else if (bIsFile(strPath + ".zip"))
            m_strFoundPath = strPath + ".zip";
    }
    return !m_strFoundPath.IsEmpty();
}

// Lists the archives whose names begin with the typed text. The timer calls it with bLimit set to
// stay quick while typing; the entry for more hits calls it without.
void CROpenArchiveDlg::vSearchArchives(bool bLimit)
{
    using namespace kvopenarchive;
    // A Windows timer repeats until it is killed. Stopping it first gives one search per pause and
    // keeps it from firing again while a message box is open.
    KillTimer(SEARCH_TIMER);
    CWaitCursor wait;
    vReadControls();
    CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_PROJECT));
    if (!pCombo)
        return;
    // The caret is noted before the list is rebuilt, as that overwrites the edit text and its
    // selection.
    m_dwLastSelection = pCombo->GetEditSel();
    if (m_strProject.IsEmpty()) {
        m_bSettingText = true;
        pCombo->ResetContent();
        m_bSettingText = false;
        return;
    }
    m_strLastTyped = m_strProject;

    CString strFrom = m_strFromFolder;
    strFrom.Replace("%j", strGetJobFolder());
    strFrom = strWithBackslash(strFrom);
    const int nPlaceholder = strFrom.Find("%f");
    // With the name in the folder template each archive has a folder of
    // its own, and the folders are what is searched.
    const bool bFolderPerProject = nPlaceholder >= 0;
    // The template "d:\arc\%f" is searched in "d:\arc\", so the typed text "ho" looks for
    // "d:\arc\ho*.*".
    const CString strSearchFolder = bFolderPerProject ? strFrom.Left(nPlaceholder) : strFrom;

    CGFindFile find;
    find.vSetSkipDirs(0);
    find.vFindFirst(strSearchFolder + m_strLastTyped + "*.*");
    const CGStopWatch::STime start = CGStopWatch::now();
    std::vector<CString> aFound;
    bool bMoreHits = false;
    int nExamined = 0;
    CString strName;
    while (find.bFindNext(strName)) {
        // Names are counted as they are examined, before the archive test, so folders without an
        // archive use up the limit too. In a full search the counter is not touched and stays 0.
        if (bLimit && ++nExamined > nLimit) {
            bMoreHits = true;
            break;
        }
        // A full search looks at the clock for each name, a limited one at each fiftieth. Names
        // found before the time ran out are still listed.
        if ((!bLimit || nExamined % 50 == 0) && CGStopWatch::now().time - start.time > nMaxSeconds) {
            AfxMessageBox(strText(IDS_TOO_LONG), MB_OK | MB_ICONEXCLAMATION);
            bMoreHits = true;
            break;
        }
        if (bFolderPerProject) {
            // For the folder "house" and the template "d:\arc\%f\" this tests "d:\arc\house\house"
            // with both extensions, so that folders without an archive are left out.
            CString strArchive = strFrom;
            strArchive.Replace("%f", strName);
            strArchive += strName;
            if (!bIsFile(strArchive + ".kqz") && !bIsFile(strArchive + ".zip"))
                continue;
        }
        aFound.push_back(strWithoutExtension(strName));
    }

    // Without a hit the former list stays as it was.
    if (!aFound.empty()) {
        m_bSettingText = true;
        pCombo->ResetContent();
        for (const CString& strItem : aFound)
            pCombo->AddString(strItem);
        const int nCount = bLimit ? nExamined : 0;
        // The open list is closed first when the count changes and the old or new one is below 10:
        // going from 30 to 4 closes it, from 30 to 40 does not. The notification this raises is
        // ignored because m_bSettingText is set.
        if (nCount != m_nPreviousCount && (nCount < 10 || m_nPreviousCount < 10))
            pCombo->ShowDropDown(FALSE);
        m_nPreviousCount = nCount;
        pCombo->ShowDropDown(TRUE);
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        // Emptying and opening the list can change the edit text, so the typed text and caret are
        // put back after both.
        pCombo->SetWindowText(m_strLastTyped);
        pCombo->SetEditSel(LOWORD(m_dwLastSelection), HIWORD(m_dwLastSelection));
        if (bMoreHits) {
            // In a sorted list the entry need not land at the end, so the mark goes to the index
            // that AddString returns.
            const int nItem = pCombo->AddString(strText(IDS_MORE_HITS));
            pCombo->SetItemData(nItem, dwMoreHits);
        }
        m_bSettingText = false;
    }
}

// Clearing the selection also empties the edit field, so the text follows it and the caret comes
// last. The noted selection has its start in the low word and its end in the high word.
void CROpenArchiveDlg::vRestoreTypedText(bool bCaretAtEnd)
{
    CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_PROJECT));
    if (!pCombo)
        return;
    m_bSettingText = true;
    pCombo->SetCurSel(-1);
    pCombo->SetWindowText(m_strLastTyped);
    if (bCaretAtEnd)
        pCombo->SetEditSel(m_strLastTyped.GetLength(), m_strLastTyped.GetLength());
    else
        pCombo->SetEditSel(LOWORD(m_dwLastSelection), HIWORD(m_dwLastSelection));
    m_bSettingText = false;
}

void CROpenArchiveDlg::vOnProjectSelChange(bool bClosing)
{
    CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_PROJECT));
    if (!pCombo)
        return;
    const int nSel = pCombo->GetCurSel();
    if (nSel >= 0 && pCombo->GetItemData(nSel) == kvopenarchive::dwMoreHits) {
        // The edit field now shows the text of the entry for more hits. The typed name must be
        // back before the search, which reads it from the control.
        vRestoreTypedText(true);
        vSearchArchives(false);
        return;
    }
    if (bClosing) {
        // No real count equals -1, so the next search that finds something treats its count as
        // changed.
        m_nPreviousCount = -1;
        if (nSel < 0)
            vRestoreTypedText(false);
    }
}

// A name without a backslash starts in the archive folder, cut off before "%f"; anything else is
// passed as the start folder itself. The chosen full path goes into the project field, where
// bFindArchive can take it directly.
void CROpenArchiveDlg::vBrowseArchive()
{
    using namespace kvopenarchive;
    GetDlgItemText(IDC_PROJECT, m_strProject);
    GetDlgItemText(IDC_FROM, m_strFromFolder);
    CString strFolder;
    if (m_strProject.Find('\\') < 0) {
        strFolder = m_strFromFolder;
        strFolder.Replace("%j", strGetJobFolder());
        const int nPlaceholder = strFolder.Find("%f");
        if (nPlaceholder >= 0)
            strFolder = strFolder.Left(nPlaceholder);
    } else {
        strFolder = m_strProject;
    }
    const CString strFilter = strText(IDS_FILTER);
    CFileDialogEx dlg(0, TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, strFilter, this);
    // The dialog reads its first file name from this buffer and writes the result there. It must
    // therefore start with a zero and outlive GetPathName.
    std::vector<char> aName(4096, '\0');
    dlg.m_ofn.lpstrFile = aName.data();
    dlg.m_ofn.nMaxFile = DWORD(aName.size());
    dlg.m_ofn.nFilterIndex = 1;
    dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_PROJECT, dlg.GetPathName());
}

// Changes just the edit field; the members follow when vReadControls runs. Cancelling leaves the
// field alone.
void CROpenArchiveDlg::vBrowseFolder(int nEditId, int nPlacesKind)
{
    CString strFolder;
    GetDlgItemText(nEditId, strFolder);
    CGDirectoryBrowserDlg dlg(strFolder, nPlacesKind, CString(), this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(nEditId, dlg.m_strFolder);
}

void CROpenArchiveDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == SEARCH_TIMER)
        vSearchArchives(true);
    else
        CRDialog::OnTimer(nIDEvent);
}

// Returning TRUE ends the handling of a command, while a break passes it on to the base class.
BOOL CROpenArchiveDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    switch (nId) {
    case IDOK:
        if (nCode == BN_CLICKED) {
            // When no archive is found the dialog stays open, so the user can correct the name.
            if (bStoreSettings(true))
                EndDialog(IDOK);
            return TRUE;
        }
        break;
    case IDC_CLOSE:
        if (nCode == BN_CLICKED) {
            // The result can be ignored, because without a search this call does not fail.
            bStoreSettings(false);
            EndDialog(IDOK);
            return TRUE;
        }
        break;
    case IDC_BACKUP_ON_OPEN:
        if (nCode == BN_CLICKED)
            vUpdateControls();
        break;
    case IDC_AUTO_ARCHIVE:
        if (nCode == CBN_SELCHANGE)
            vUpdateControls();
        break;
    case IDC_PROJECT:
        if (nCode == CBN_EDITCHANGE && !m_bSettingText) {
            // Setting a running timer again restarts it, so the search waits for half a second
            // without typing.
            SetTimer(SEARCH_TIMER, 500, nullptr);
            return TRUE;
        }
        if (nCode == CBN_SELCHANGE && !m_bSettingText) {
            const CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_PROJECT));
            // While the list is open, a change is just movement through the entries. The choice is
            // dealt with when the list closes.
            if (pCombo && !pCombo->GetDroppedState())
                vOnProjectSelChange(false);
            return TRUE;
        }
        if (nCode == CBN_CLOSEUP && !m_bSettingText) {
            vOnProjectSelChange(true);
            return TRUE;
        }
        if (nCode == CBN_DROPDOWN) {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    case IDC_BROWSE_PROJECT:
        if (nCode == BN_CLICKED) {
            vBrowseArchive();
            return TRUE;
        }
        break;
    case IDC_BROWSE_FROM:
    case IDC_BROWSE_TO:
    case IDC_BROWSE_BACKUP:
        if (nCode == BN_CLICKED) {
            // Archives live in the archive places, the unpacked project in
            // the project places.
            vBrowseFolder(nId == IDC_BROWSE_FROM ? IDC_FROM : nId == IDC_BROWSE_TO ? IDC_TO : IDC_BACKUP_FOLDER,
                          nId == IDC_BROWSE_TO ? 0 : 4);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CRDialog::OnCommand(wParam, lParam);
}

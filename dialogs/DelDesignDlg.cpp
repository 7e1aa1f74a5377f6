/*
 * Asks which design results to delete, confirms and shows progress, and finds and removes the tmp
 * folders that hold them. The dialogs only leave their answers in members for the caller to read.
 * The search and the deletion both rely on bIsDesignResultFolder, so a folder is tested again just
 * before its files go. During a deletion the loop pumps messages between entries, which lets the
 * progress window set its cancel flag.
 */
#include "dialogs/DelDesignDlg.h"

#include "designlink/MarkFiles.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinLink.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <algorithm>
#include <cstring>
#include <vector>

#define IDD_RDEL 229
#define IDD_RCONFDEL 279
#define IDD_RDELPROC 280
#define IDC_RDEL_SUBDIR 1000
#define IDC_RDEL_CURRENT 1026
#define IDC_RDEL_ALL 1027
#define IDC_RDEL_CONFIRM 1036
#define IDC_RCONFDEL_ALL 1223
#define IDC_RCONFDEL_NO 1225
#define IDC_RCONFDEL_DIR 1227
#define IDC_RCONFDEL_PROJECT 1229

// ---- scope -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRDelDlg, CRDialog)
    ON_BN_CLICKED(IDC_RDEL_CURRENT, OnCurrentProject)
    ON_BN_CLICKED(IDC_RDEL_ALL, OnAllProjects)
END_MESSAGE_MAP()

CRDelDlg::CRDelDlg(CWnd* pParent) : CRDialog(IDD_RDEL, pParent) {}

void CRDelDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RDEL_SUBDIR, m_strSubdirectory);
    DDX_Check(pDX, IDC_RDEL_CONFIRM, m_bConfirm);
}

BOOL CRDelDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    // Without a current project its button is disabled and the choice starts on all projects. The
    // subdirectory field is open only for that choice, and the two click handlers keep it so.
    if (m_bCurrentProjectPossible == 1) {
        CheckRadioButton(IDC_RDEL_CURRENT, IDC_RDEL_ALL, IDC_RDEL_CURRENT);
        GetDlgItem(IDC_RDEL_SUBDIR)->EnableWindow(FALSE);
    } else {
        CheckRadioButton(IDC_RDEL_CURRENT, IDC_RDEL_ALL, IDC_RDEL_ALL);
        GetDlgItem(IDC_RDEL_SUBDIR)->EnableWindow(TRUE);
        GetDlgItem(IDC_RDEL_CURRENT)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CRDelDlg::OnCurrentProject() { GetDlgItem(IDC_RDEL_SUBDIR)->EnableWindow(FALSE); }

void CRDelDlg::OnAllProjects() { GetDlgItem(IDC_RDEL_SUBDIR)->EnableWindow(TRUE); }

void CRDelDlg::OnOK()
{
    // The radio buttons have no part in DoDataExchange, so the choice is read here, before the
    // base class ends the dialog. The subdirectory text is transferred even if its field is
    // disabled.
    m_bCurrentProjectChosen = IsDlgButtonChecked(IDC_RDEL_CURRENT) == BST_CHECKED ? 1 : 0;
    CRDialog::OnOK();
}

// ---- confirmation --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRConfDelDlg, CRDialog)
    ON_BN_CLICKED(IDC_RCONFDEL_ALL, OnAll)
    ON_BN_CLICKED(IDC_RCONFDEL_NO, OnNo)
END_MESSAGE_MAP()

CRConfDelDlg::CRConfDelDlg(CWnd* pParent) : CRDialog(IDD_RCONFDEL, pParent) {}

void CRConfDelDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RCONFDEL_DIR, m_strDirectory);
    DDX_Text(pDX, IDC_RCONFDEL_PROJECT, m_strProject);
}

BOOL CRConfDelDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    // With only the current project to confirm, there are no further ones for the All button to
    // cover.
    if (m_bCurrentProjectMode)
        GetDlgItem(IDC_RCONFDEL_ALL)->EnableWindow(FALSE);
    return TRUE;
}

void CRConfDelDlg::OnOK()
{
    m_bDeleteThis = 1;
    EndDialog(IDOK);
}

void CRConfDelDlg::OnAll()
{
    m_bDeleteThis = 1;
    m_bAll = 1;
    EndDialog(IDOK);
}

void CRConfDelDlg::OnNo()
{
    // No also ends with IDOK, so the return value alone does not mean delete: the caller has to
    // look at m_bDeleteThis. IDCANCEL is what tells Cancel from No.
    m_bDeleteThis = 0;
    EndDialog(IDOK);
}

void CRConfDelDlg::OnCancel()
{
    m_bDeleteThis = 0;
    EndDialog(IDCANCEL);
}

// ---- progress ------------------------------------------------------------------

CRDelProc::CRDelProc() : CRDialog(IDD_RDELPROC, nullptr) {}

// Modeless, because the deleting loop has to go on running while the window is open.
BOOL CRDelProc::bCreateModeless() { return Create(IDD_RDELPROC, nullptr); }

void CRDelProc::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RCONFDEL_PROJECT, m_strFolder);
}

// The window stays: the deleting loop sees the flag after the current file.
void CRDelProc::OnCancel() { m_bCancelRequested = 1; }

// ---- folders -------------------------------------------------------------------

namespace kvDelDesign {

CString strWithoutTrailingSlash(CString str)
{
    while (str.GetLength() > 3 && str.Right(1) == "\\")
        str = str.Left(str.GetLength() - 1);
    return str;
}

// Entry names of a folder by a pattern, without "." and "..".
std::vector<WIN32_FIND_DATA> vList(const CString& strFolder, LPCTSTR pszPattern)
{
    // The whole list is gathered and the search handle closed before anything is returned, so the
    // caller may delete entries while it walks the list. A folder that cannot be searched gives an
    // empty list.
    std::vector<WIN32_FIND_DATA> entries;
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(strFolder + "\\" + pszPattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return entries;
    do {
        if (strcmp(fd.cFileName, ".") != 0 && strcmp(fd.cFileName, "..") != 0)
            entries.push_back(fd);
    } while (FindNextFile(h, &fd));
    FindClose(h);
    return entries;
}

// Folders and links that match the pattern do not count, so a folder named x.dat is no design
// result.
bool bHasFile(const CString& strFolder, LPCTSTR pszPattern)
{
    for (const WIN32_FIND_DATA& fd : vList(strFolder, pszPattern))
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !KvIsLink(strFolder + "\\" + fd.cFileName))
            return true;
    return false;
}

// Lets the progress window hear its Cancel between two files.
void vPumpWindow(CRDelProc* pProgress)
{
    MSG msg;
    // The null window takes messages for every window of this thread, not just the progress
    // window's.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // IsDialogMessage handles keys such as Tab and Escape. A message it has processed must not
        // be dispatched a second time.
        if (pProgress->GetSafeHwnd() && IsDialogMessage(pProgress->GetSafeHwnd(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace kvDelDesign

// All conditions must hold: the last part of the path is tmp in any case, it is a real folder and
// not a link, it holds a DAT file, and the folder above it holds a project file or viewer package.
// So c:\job\tmp passes with T1.dat in it and a .kqp file in c:\job.
bool bIsDesignResultFolder(const CString& strFolder)
{
    const CString strPath = kvDelDesign::strWithoutTrailingSlash(strFolder);
    const int nSlash = strPath.ReverseFind('\\');
    if (nSlash < 0 || strPath.Mid(nSlash + 1).CompareNoCase("tmp") != 0)
        return false;
    const DWORD dwAttributes = GetFileAttributes(strPath);
    // The invalid value is tested first because it has all bits set and would otherwise look like
    // a folder.
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY) || KvIsLink(strPath))
        return false;
    // A viewer package is this program's project as much as a project file.
    const CString strProjectFolder = strPath.Left(nSlash);
    return kvDelDesign::bHasFile(strPath, "*.DAT") &&
           (kvDelDesign::bHasFile(strProjectFolder, "*.kqp") || kvDelDesign::bHasFile(strProjectFolder, "*.kqv"));
}

void vFindDesignResultFolders(const CString& strRoot, CStringArray& arFolders)
{
    // Cleared before the checks, so an empty root or one that is a link gives an empty list and
    // not the results of an earlier search.
    arFolders.RemoveAll();
    const CString strStart = kvDelDesign::strWithoutTrailingSlash(strRoot);
    if (strStart.IsEmpty() || KvIsLink(strStart))
        return;
    CStringArray aTmpFolders;
    vFindTmpFolders(strStart, aTmpFolders);
    std::vector<CString> found;
    for (INT_PTR i = 0; i < aTmpFolders.GetSize(); ++i)
        if (bIsDesignResultFolder(aTmpFolders[i]))
            found.push_back(aTmpFolders[i]);
    // Sorting makes the order independent of how the folders were found. The comparison respects
    // case.
    std::sort(found.begin(), found.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    for (const CString& str : found)
        arFolders.Add(str);
}

// False covers three outcomes: the folder failed the test, the user cancelled, or something was
// left in it.
bool bDeleteDesignResultFolder(const CString& strFolder, CRDelProc* pProgress)
{
    if (!bIsDesignResultFolder(strFolder))
        return false;
    const CString strPath = kvDelDesign::strWithoutTrailingSlash(strFolder);
    for (const WIN32_FIND_DATA& fd : kvDelDesign::vList(strPath, "*")) {
        if (pProgress) {
            kvDelDesign::vPumpWindow(pProgress);
            // Cancelling stops before the next entry; files deleted up to then stay deleted.
            if (pProgress->m_bCancelRequested)
                return false;
        }
        const CString strEntry = strPath + "\\" + fd.cFileName;
        // Subfolders are not entered and stay as they are.
        if (KvIsLink(strEntry) || !(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFile(strEntry);
    }
    // RemoveDirectory takes only an empty folder, so a subfolder or a file that could not be
    // deleted shows up here as false.
    return RemoveDirectory(strPath) != FALSE;
}

#include "project/RArchiveProjectsDlg.h"

#include "app/KapDoc.h"
#include "dialogs/GDirectoryBrowserDlg.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxTime.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/AppFlags.h"
#include "project/ProjectArchive.h"
#include "project/SettingsResolver.h"
#include "runtime/FindFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kvpackprojects {

enum : UINT
{
    IDS_TITLE_PACK = 63879,
    IDS_TITLE_UNPACK = 63880,
    IDS_PROJECT_OPEN = 63881,
    IDS_PACKING = 63882,
    IDS_UNPACKING = 63883,
    IDS_CANCELED = 63884,
    IDS_PACKED = 63885,
    IDS_UNPACKED = 63886,
    IDS_COLUMN_PROJECT = 63887,
    IDS_COLUMN_DATE = 63888,
    IDS_NO_DATE = 63889,
    IDS_CONFLICT = 63890,
    IDS_PACK_FAILED = 64614,
};
const int nFlagIncludeTmp = 6;
const int nFlagDeleteOld = 7;

CString strText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strSetting(short nKey)
{
    return strWithoutTrailingBackslashes(strGetSetting(SETTING_SECTION_DIRECTORIES, nKey));
}

bool bExists(const CString& strPath)
{
    return GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES;
}

// An existing project folder is replaced only once its archive has been
// unpacked beside it: a damaged archive must not cost the folder it was to
// replace.
bool bUnpackReplacing(const CString& strArchive, const CString& strTarget, int nFlag)
{
    if (!bExists(strTarget))
        return bUnpackArchive(strArchive, strTarget, nFlag);
    const CString strFresh = strTarget + ".~unpack";
    if (bExists(strFresh))
        bDeleteFolder(strFresh);
    if (!bUnpackArchive(strArchive, strFresh, nFlag)) {
        if (bExists(strFresh))
            bDeleteFolder(strFresh);
        return false;
    }
    // Should the old folder refuse to go, the unpacked one stays beside it.
    return bDeleteFolder(strTarget) && MoveFile(strFresh, strTarget);
}

struct SRow
{
    CString strName;
    CString strDate;
    BOOL bChecked;
};

} // namespace kvpackprojects

// ---- The list of projects ---------------------------------------------------

BEGIN_MESSAGE_MAP(CRArchiveProjectsDlg, CRDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRArchiveProjectsDlg::CRArchiveProjectsDlg(bool bPack, CWnd* pParent) : CRDialog(IDD, pParent), m_bPack(bPack) {}

BOOL CRArchiveProjectsDlg::OnInitDialog()
{
    using namespace kvpackprojects;
    CRDialog::OnInitDialog();
    SetWindowText(strText(m_bPack ? IDS_TITLE_PACK : IDS_TITLE_UNPACK));
    const CString strProjects = strSetting(SETTING_KEY_PROJECT);
    const CString strArchives = strSetting(SETTING_KEY_ARCHIVE);
    SetDlgItemText(IDC_FROM, m_bPack ? strProjects : strArchives);
    SetDlgItemText(IDC_TO, m_bPack ? strArchives : strProjects);
    CheckDlgButton(IDC_INCLUDE_RESULTS, CRAppFlags::pInstance()->bGet(nFlagIncludeTmp) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DELETE_DONE, CRAppFlags::pInstance()->bGet(nFlagDeleteOld) ? BST_CHECKED : BST_UNCHECKED);

    if (CListCtrl* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST))) {
        pList->SetExtendedStyle(pList->GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        CRect rc;
        pList->GetClientRect(&rc);
        pList->InsertColumn(0, strText(IDS_COLUMN_PROJECT), LVCFMT_LEFT, rc.Width() / 2);
        pList->InsertColumn(1, strText(IDS_COLUMN_DATE), LVCFMT_LEFT, rc.Width() * 4 / 10);
    }
    if (!m_bPack)
        if (CWnd* pPreview = GetDlgItem(IDC_PREVIEW))
            pPreview->ShowWindow(SW_HIDE);
    vFillList();
    vUpdateOk();
    return TRUE;
}

void CRArchiveProjectsDlg::vFillList()
{
    using namespace kvpackprojects;
    CListCtrl* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    if (!pList)
        return;
    m_bFilling = true;
    pList->DeleteAllItems();
    GetDlgItemText(IDC_FROM, m_strFrom);
    const CString strFolder = strWithoutTrailingBackslashes(m_strFrom) + "\\";
    std::vector<CString> aNames;
    if (m_bPack) {
        CGFindDir find;
        find.vSetSkipDirs(0);
        find.vFindFirst(strFolder + "*.*");
        CString strName;
        while (find.bFindNext(strName))
            aNames.push_back(strName);
    } else {
        CGFindFile find;
        find.vFindFirst(strFolder + "*.zip");
        CString strName;
        while (find.bFindNext(strName))
            aNames.push_back(strName);
    }
    for (const CString& strEntry : aNames) {
        CString strShown = strEntry;
        if (!m_bPack)
            strShown = strEntry.Left(strEntry.GetLength() - 4);
        const int nItem = pList->InsertItem(pList->GetItemCount(), strShown);
        CFileStatus status;
        const CString strDate =
            CFile::GetStatus(strFolder + strEntry, status) ? status.m_ctime.Format("%Y-%m-%d") : strText(IDS_NO_DATE);
        pList->SetItemText(nItem, 1, strDate);
    }
    m_bFilling = false;
    vSortList();
    vUpdateOk();
}

void CRArchiveProjectsDlg::vSortList()
{
    using namespace kvpackprojects;
    CListCtrl* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    if (!pList)
        return;
    std::vector<SRow> aRows;
    for (int i = 0; i < pList->GetItemCount(); ++i)
        aRows.push_back({pList->GetItemText(i, 0), pList->GetItemText(i, 1), pList->GetCheck(i)});
    const int nColumn = m_nSortColumn, nDirection = m_nSortDirection;
    std::stable_sort(aRows.begin(), aRows.end(), [nColumn, nDirection](const SRow& a, const SRow& b) {
        const CString& strA = nColumn == 0 ? a.strName : a.strDate;
        const CString& strB = nColumn == 0 ? b.strName : b.strDate;
        return std::strcmp(strA, strB) * nDirection < 0;
    });
    m_bFilling = true;
    pList->DeleteAllItems();
    for (const SRow& row : aRows) {
        const int nItem = pList->InsertItem(pList->GetItemCount(), row.strName);
        pList->SetItemText(nItem, 1, row.strDate);
        pList->SetCheck(nItem, row.bChecked);
    }
    m_bFilling = false;
}

void CRArchiveProjectsDlg::vOnColumnClick(int nColumn)
{
    if (nColumn == m_nSortColumn) {
        m_nSortDirection = -m_nSortDirection;
    } else {
        m_nSortColumn = nColumn;
        m_nSortDirection = 1;
    }
    vSortList();
}

bool CRArchiveProjectsDlg::bIsOpenProject(const CString& strName) const
{
    CString strFolder;
    GetDlgItemText(m_bPack ? IDC_FROM : IDC_TO, strFolder);
    const CString strPath = strWithoutTrailingBackslashes(strFolder) + "\\" + strName;
    // A viewer package is worked on in an unpacked copy, its job folder: the
    // project folder a row names is the one that holds the package.
    for (const CKapDoc* pDoc : CKapDoc::aGetOpenDocuments())
        if (pDoc && (strPath.CompareNoCase(pDoc->strGetJobFolder()) == 0 ||
                     strPath.CompareNoCase(pDoc->strGetArchiveSourceFolder()) == 0))
            return true;
    return false;
}

void CRArchiveProjectsDlg::vOnItemChanged(int nItem)
{
    CListCtrl* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    if (!pList || m_bFilling)
        return;
    if (nItem >= 0 && pList->GetCheck(nItem) && bIsOpenProject(pList->GetItemText(nItem, 0))) {
        AfxMessageBox(kvpackprojects::strText(kvpackprojects::IDS_PROJECT_OPEN), MB_OK | MB_ICONINFORMATION);
        m_bFilling = true;
        pList->SetCheck(nItem, FALSE);
        m_bFilling = false;
    }
    vUpdateOk();
}

void CRArchiveProjectsDlg::vUpdateOk()
{
    const CListCtrl* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    bool bAny = false;
    for (int i = 0; pList && i < pList->GetItemCount() && !bAny; ++i)
        bAny = pList->GetCheck(i) != FALSE;
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(bAny);
}

void CRArchiveProjectsDlg::vSelectAll()
{
    CListCtrl* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    if (!pList)
        return;
    bool bAll = pList->GetItemCount() > 0;
    for (int i = 0; i < pList->GetItemCount() && bAll; ++i)
        bAll = pList->GetCheck(i) != FALSE;
    // Each row is checked as if by the user, so an open project is refused.
    for (int i = 0; i < pList->GetItemCount(); ++i)
        pList->SetCheck(i, !bAll);
    vUpdateOk();
}

void CRArchiveProjectsDlg::vBrowse(int nEditId)
{
    CString strFolder;
    GetDlgItemText(nEditId, strFolder);
    // The project side shows the project places, the archive side the
    // archive places.
    const bool bProjectSide = (nEditId == IDC_FROM) == m_bPack;
    CGDirectoryBrowserDlg dlg(strFolder, bProjectSide ? 0 : 4, CString(), this);
    if (dlg.DoModal() != IDOK)
        return;
    SetDlgItemText(nEditId, dlg.m_strFolder);
    if (nEditId == IDC_FROM)
        vFillList();
}

void CRArchiveProjectsDlg::vShowPreview(int nItem)
{
    const CListCtrl* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    if (!m_bPack || !pList || nItem < 0)
        return;
    GetDlgItemText(IDC_FROM, m_strFrom);
    m_preview.vSetFolder(strWithoutTrailingBackslashes(m_strFrom) + "\\" + pList->GetItemText(nItem, 0));
    m_bPreviewLoaded = true;
    Invalidate();
}

void CRArchiveProjectsDlg::OnPaint()
{
    CGDlgHelp::OnPaint();
    if (!m_bPack || !m_bPreviewLoaded || !GetDlgItem(IDC_PREVIEW))
        return;
    const CRect rc = GetItemRect(IDC_PREVIEW);
    CClientDC dc(this);
    // The picture keeps clear of the frame's edges.
    const int nInset = 3;
    m_preview.vDraw(&dc, rc.left + nInset, rc.top + nInset, rc.Width() - 2 * nInset, rc.Height() - 2 * nInset, 0);
}

BOOL CRArchiveProjectsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr && pHdr->idFrom == IDC_LIST) {
        const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (pHdr->code == LVN_COLUMNCLICK) {
            vOnColumnClick(pView->iSubItem);
            return TRUE;
        }
        if (pHdr->code == LVN_ITEMCHANGED) {
            if ((pView->uOldState ^ pView->uNewState) & LVIS_STATEIMAGEMASK)
                vOnItemChanged(pView->iItem);
            if ((pView->uNewState & LVIS_SELECTED) && !(pView->uOldState & LVIS_SELECTED) && !m_bFilling)
                vShowPreview(pView->iItem);
            return TRUE;
        }
    }
    return CRDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CRArchiveProjectsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    if (nCode == BN_CLICKED && nId == IDC_SELECT_ALL) {
        vSelectAll();
        return TRUE;
    }
    if (nCode == BN_CLICKED && (nId == IDC_BROWSE_FROM || nId == IDC_BROWSE_TO)) {
        vBrowse(nId == IDC_BROWSE_FROM ? IDC_FROM : IDC_TO);
        return TRUE;
    }
    if (nCode == EN_KILLFOCUS && nId == IDC_FROM) {
        vFillList();
        return TRUE;
    }
    return CRDialog::OnCommand(wParam, lParam);
}

void CRArchiveProjectsDlg::OnOK()
{
    using namespace kvpackprojects;
    GetDlgItemText(IDC_FROM, m_strFrom);
    GetDlgItemText(IDC_TO, m_strTo);
    m_strFrom = strWithoutTrailingBackslashes(m_strFrom);
    m_strTo = strWithoutTrailingBackslashes(m_strTo);
    m_bIncludeDesignResults = IsDlgButtonChecked(IDC_INCLUDE_RESULTS) == BST_CHECKED;
    m_bDeleteWhenDone = IsDlgButtonChecked(IDC_DELETE_DONE) == BST_CHECKED;
    vSetSettingString(SETTING_SECTION_DIRECTORIES, SETTING_KEY_ARCHIVE, m_bPack ? m_strTo : m_strFrom);
    CRAppFlags::pInstance()->vSet(nFlagIncludeTmp, m_bIncludeDesignResults);
    CRAppFlags::pInstance()->vSet(nFlagDeleteOld, m_bDeleteWhenDone);
    m_aSelection.RemoveAll();
    if (const CListCtrl* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST)))
        for (int i = 0; i < pList->GetItemCount(); ++i)
            if (pList->GetCheck(i))
                m_aSelection.Add(pList->GetItemText(i, 0));
    CRDialog::OnOK();
}

// ---- The question when the target exists ------------------------------------

CRArchiveConflict::CRArchiveConflict(const CString& strName, CWnd* pParent)
    : CDialog(IDD, pParent), m_strName(strName), m_strNewName(strName)
{
}

BOOL CRArchiveConflict::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strText;
    strText.Format(kvpackprojects::strText(kvpackprojects::IDS_CONFLICT), (LPCTSTR)m_strName);
    SetDlgItemText(IDC_TEXT, strText);
    CheckRadioButton(IDC_YES, IDC_RENAME, IDC_YES + m_nChoice);
    SetDlgItemText(IDC_NEW_NAME, m_strNewName);
    CheckDlgButton(IDC_HANDLE_ALL, m_bHandleAll ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CRArchiveConflict::OnOK()
{
    m_nChoice = IsDlgButtonChecked(IDC_RENAME) == BST_CHECKED ? CHOICE_RENAME
        : IsDlgButtonChecked(IDC_SKIP) == BST_CHECKED         ? CHOICE_SKIP
                                                               : CHOICE_REPLACE;
    GetDlgItemText(IDC_NEW_NAME, m_strNewName);
    m_bHandleAll = IsDlgButtonChecked(IDC_HANDLE_ALL) == BST_CHECKED;
    CDialog::OnOK();
}

// ---- The run ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRArchiveProjectsInAction, CRDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CRArchiveProjectsInAction::CRArchiveProjectsInAction(bool bPack, CWnd* pParent) : CRDialog(IDD, pParent), m_bPack(bPack)
{
}

CRArchiveProjectsInAction::~CRArchiveProjectsInAction()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CRArchiveProjectsInAction::vPump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (GetSafeHwnd() && IsDialogMessage(GetSafeHwnd(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

BOOL CRArchiveProjectsInAction::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CANCEL && HIWORD(wParam) == BN_CLICKED) {
        m_bCancel = true;
        return TRUE;
    }
    return CRDialog::OnCommand(wParam, lParam);
}

// Escape and the window's close box ask for a stop; the window stays until
// the run has ended.
void CRArchiveProjectsInAction::OnCancel() { m_bCancel = true; }

void CRArchiveProjectsInAction::OnClose() { m_bCancel = true; }

void CRArchiveProjectsInAction::vRun(const CString& strFrom, const CString& strTo, const CStringArray& aSelection,
                                     bool bDeleteWhenDone, bool bIncludeDesignResults)
{
    using namespace kvpackprojects;
    Create(IDD, m_pParentWnd);
    ShowWindow(SW_SHOW);
    SetDlgItemText(IDC_FROM, strFrom);
    SetDlgItemText(IDC_TO, strTo);
    m_bCancel = false;
    const int nTotal = int(aSelection.GetSize());
    CProgressCtrl* pProgress = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
    if (pProgress)
        pProgress->SetRange32(0, nTotal);

    bool bHandleAll = false;
    int nChoice = CRArchiveConflict::CHOICE_REPLACE;
    int nDone = 0;
    for (int k = 1; k <= nTotal; ++k) {
        vPump();
        if (m_bCancel)
            break;
        const CString& strName = aSelection[k - 1];
        CString strAction;
        strAction.Format(strText(m_bPack ? IDS_PACKING : IDS_UNPACKING), (LPCTSTR)strName);
        SetDlgItemText(IDC_ACTION, strAction);

        const CString strSource = strFrom + "\\" + strName + (m_bPack ? "" : ".zip");
        CString strTarget = strTo + "\\" + strName + (m_bPack ? ".zip" : "");
        bool bSkip = false;
        if (bExists(strTarget)) {
            // The user renames to keep what is there: a new name that is
            // taken too is asked about in turn, never silently replaced.
            CString strAsked = strName;
            while (!bHandleAll) {
                CRArchiveConflict dlg(strAsked, this);
                if (dlg.DoModal() != IDOK) {
                    m_bCancel = true;
                    bSkip = true;
                    break;
                }
                nChoice = dlg.m_nChoice;
                // A new name is good for one project only.
                bHandleAll = dlg.m_bHandleAll && nChoice != CRArchiveConflict::CHOICE_RENAME;
                if (nChoice != CRArchiveConflict::CHOICE_RENAME)
                    break;
                strAsked = dlg.m_strNewName;
                strTarget = strTo + "\\" + strAsked + (m_bPack ? ".zip" : "");
                if (!bExists(strTarget))
                    break;
            }
            if (nChoice == CRArchiveConflict::CHOICE_SKIP)
                bSkip = true;
        }

        if (!bSkip) {
            bool bOk;
            if (m_bPack) {
                bOk = bPackFolder(strTarget, strSource, bIncludeDesignResults, false);
            } else {
                bOk = bUnpackReplacing(strSource, strTarget, bIncludeDesignResults ? 1 : 0);
            }
            if (bOk) {
                ++nDone;
                if (bDeleteWhenDone) {
                    if (m_bPack)
                        bDeleteFolder(strSource);
                    else
                        DeleteFile(strSource);
                }
            } else if (k < nTotal) {
                if (AfxMessageBox(strText(IDS_PACK_FAILED), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
                    m_bCancel = true;
            }
        }
        if (pProgress)
            pProgress->SetPos(k);
    }

    CString strResult;
    if (m_bCancel)
        strResult = strText(IDS_CANCELED);
    else
        strResult.Format(strText(m_bPack ? IDS_PACKED : IDS_UNPACKED), nDone);
    MessageBox(strResult, nullptr, MB_OK);
    DestroyWindow();
}

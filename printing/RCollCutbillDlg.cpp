// The collective cutting bill's project choice. Projects are the sub
// folders that hold a project file; the open project's own folder is never
// offered, since the bill takes it anyway.
#include "printing/RCollCutbillDlg.h"

#include "app/KapDoc.h"
#include "dialogs/GDirectoryBrowserDlg.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxTime.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "printing/PathHelpers.h"
#include "runtime/FindFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kvcollcut {

// Lists the sub folders of strFolder that hold a .kqp file, lets the user tick some, and on OK
// turns the ticked rows into full file paths in lstChosen. strFolder is the folder the rows are
// read from; leaving the edit field with a new text or browsing changes it and runs vFillProjects,
// which ends in vSort. Both rebuild the list control, and bFilling keeps the notifications they
// cause from loading previews. Outside a rebuild, a changed row reaches OnNotify, which loads the
// preview and invalidates the window so that OnPaint draws it.
enum : UINT
{
    IDD = 957,
    ID_FOLDER = 1643,
    ID_LIST = 1645,
    ID_BROWSE = 1648,
    ID_PREVIEW = 1650,
    ID_SELECT_ALL = 1659,
    IDS_PROJECT = 64793,
    IDS_DATE = 64794,
};

CString strLoad(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

// The last component of the folder part of a path.
CString strFolderName(const CString& strPath)
{
    const CString strDir = strGetDir(strPath);
    // With no backslash ReverseFind gives -1, so Mid(0) returns the whole string.
    return strDir.Mid(strDir.ReverseFind('\\') + 1);
}

// The folder must come without a trailing backslash, as the pattern adds its own. strName receives
// the file found.
bool bFindProjectFile(const CString& strFolder, CString& strName)
{
    CGFindFile find(strFolder + "\\*.kqp");
    return find.bFindNext(strName);
}

} // namespace kvcollcut


BEGIN_MESSAGE_MAP(CRCollCutbillDlg, CRDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRCollCutbillDlg::CRCollCutbillDlg(CWnd* pParent, const CString& strStartFolder)
    : CRDialog(kvcollcut::IDD, pParent), strFolderEdit(strStartFolder), strFolder(strStartFolder)
{
}

BOOL CRCollCutbillDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetDlgItemText(kvcollcut::ID_FOLDER, strFolderEdit);
    auto* pList = static_cast<CListCtrl*>(GetDlgItem(kvcollcut::ID_LIST));
    // The check box style has to be set before the first SetCheck, or the ticks have no box to
    // show in.
    pList->SetExtendedStyle(pList->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    CRect rc;
    pList->GetWindowRect(&rc);
    pList->InsertColumn(0, kvcollcut::strLoad(kvcollcut::IDS_PROJECT), LVCFMT_LEFT, rc.Width() / 2);
    pList->InsertColumn(1, kvcollcut::strLoad(kvcollcut::IDS_DATE), LVCFMT_LEFT, rc.Width() * 4 / 10);
    vFillProjects();
    // Ticks an earlier choice again. Rows carry only folder names, so each stored path is cut down
    // to its folder name and compared without regard to case.
    for (int i = 0; i < pList->GetItemCount(); ++i)
        for (POSITION pos = lstChosen.GetHeadPosition(); pos != nullptr;)
            if (pList->GetItemText(i, 0).CompareNoCase(kvcollcut::strFolderName(lstChosen.GetNext(pos))) == 0)
                pList->SetCheck(i, TRUE);
    // From here on strFolder equals the field's text, so leaving the field unchanged does not
    // refill the list.
    GetDlgItemText(kvcollcut::ID_FOLDER, strFolder);
    return TRUE;
}

// Rebuilds the rows from strFolder. The old rows go with their ticks, so a change of folder starts
// with nothing ticked.
void CRCollCutbillDlg::vFillProjects()
{
    auto* pList = static_cast<CListCtrl*>(GetDlgItem(kvcollcut::ID_LIST));
    bFilling = true;
    pList->DeleteAllItems();
    CKapDoc* pDoc = pGetActiveDoc();
    // With no active document, or one without a path, strOwn is empty and the test below leaves no
    // folder out.
    const CString strOwn = pDoc != nullptr ? strGetDir(pDoc->GetPathName()) : CString();
    CGFindDir find;
    find.vSetSkipDirs(0);
    find.vFindFirst(strFolder + "\\*");
    CString strName, strPath;
    while (find.bFindNext(strName, &strPath)) {
        const CString strSub = strFolder + "\\" + strName;
        if (!strOwn.IsEmpty() && strSub.CompareNoCase(strOwn) == 0)
            continue;
        CString strProject;
        if (!kvcollcut::bFindProjectFile(strSub, strProject))
            continue;
        const int nItem = pList->InsertItem(pList->GetItemCount(), strName);
        CFileStatus status;
        // The date is the sub folder's creation time, not the project file's. Year-month-day order
        // lets vSort compare dates as plain text; "N/A" ranks after the digits, so it stands on
        // top when the newest come first.
        pList->SetItemText(nItem, 1, CFile::GetStatus(strSub, status) ? status.m_ctime.Format("%Y-%m-%d") : CString("N/A"));
    }
    bFilling = false;
    vSort();
}

// Copies the rows with their ticks, sorts the copy and builds the list anew, as deleting the items
// would otherwise lose the ticks.
void CRCollCutbillDlg::vSort()
{
    auto* pList = static_cast<CListCtrl*>(GetDlgItem(kvcollcut::ID_LIST));
    struct Row
    {
        CString strName, strDate;
        BOOL bChecked;
        int nIndexBefore;
    };
    std::vector<Row> aRows;
    for (int i = 0; i < pList->GetItemCount(); ++i)
        aRows.push_back({pList->GetItemText(i, 0), pList->GetItemText(i, 1), pList->GetCheck(i), i});
    const int nColumn = nSortColumn, nDirection = nSortDirection;
    // A stable sort keeps equal rows in their former order: sorting by name and then by date
    // leaves the names in order within one date.
    std::stable_sort(aRows.begin(), aRows.end(), [nColumn, nDirection](const Row& a, const Row& b) {
        const CString& strA = nColumn == 0 ? a.strName : a.strDate;
        const CString& strB = nColumn == 0 ? b.strName : b.strDate;
        const int nCompare = std::strcmp(strA, strB);
        // With direction -1, "2024-05-01" against "2023-05-01" gives 1 * -1 = -1, so the later
        // date goes first. Equal texts give 0 and thus false both ways, which the sort requires.
        return (nCompare < 0 ? -1 : nCompare > 0 ? 1 : 0) * nDirection < 0;
    });
    // Inserting and ticking rows send LVN_ITEMCHANGED, which must not load a preview for each row.
    bFilling = true;
    pList->DeleteAllItems();
    for (size_t i = 0; i < aRows.size(); ++i) {
        const int nItem = pList->InsertItem(int(i), aRows[i].strName);
        pList->SetItemText(nItem, 1, aRows[i].strDate);
        pList->SetItemData(nItem, DWORD_PTR(aRows[i].nIndexBefore));
        pList->SetCheck(nItem, aRows[i].bChecked);
    }
    bFilling = false;
}

BOOL CRCollCutbillDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == EN_KILLFOCUS && nId == kvcollcut::ID_FOLDER) {
        CString strText;
        GetDlgItemText(kvcollcut::ID_FOLDER, strText);
        // Only a really changed text refills the list; otherwise every loss of focus would drop
        // the ticks.
        if (strText != strFolder) {
            // The folder is joined to its sub folders' names with a "\" of
            // its own: a typed trailing one would double it in every path.
            strFolder = strText;
            strFolder.TrimRight("\\");
            if (strFolder != strText)
                SetDlgItemText(kvcollcut::ID_FOLDER, strFolder);
            vFillProjects();
        }
        return TRUE;
    }
    if (nCode == BN_CLICKED && nId == kvcollcut::ID_BROWSE) {
        CGDirectoryBrowserDlg dlg(strFolder, 0, CString(), this);
        if (dlg.DoModal() == IDOK) {
            strFolder = dlg.m_strFolder;
            SetDlgItemText(kvcollcut::ID_FOLDER, strFolder);
            vFillProjects();
        }
        return TRUE;
    }
    if (nCode == BN_CLICKED && nId == kvcollcut::ID_SELECT_ALL) {
        auto* pList = static_cast<CListCtrl*>(GetDlgItem(kvcollcut::ID_LIST));
        // One unticked row is enough to tick them all; only a fully ticked list is cleared. With
        // two of three ticked, the first click ticks the third and the second click clears all
        // three.
        bool bAnyUnticked = false;
        for (int i = 0; i < pList->GetItemCount(); ++i)
            bAnyUnticked = bAnyUnticked || !pList->GetCheck(i);
        for (int i = 0; i < pList->GetItemCount(); ++i)
            pList->SetCheck(i, bAnyUnticked ? TRUE : FALSE);
        return TRUE;
    }
    return CRDialog::OnCommand(wParam, lParam);
}

BOOL CRCollCutbillDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != nullptr && pHdr->idFrom == kvcollcut::ID_LIST) {
        const auto* pView = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (pHdr->code == LVN_COLUMNCLICK) {
            // A click on the current sort column reverses it; another column starts ascending.
            if (pView->iSubItem == nSortColumn) {
                nSortDirection = -nSortDirection;
            } else {
                nSortColumn = pView->iSubItem;
                nSortDirection = 1;
            }
            vSort();
            return TRUE;
        }
        // An item index of -1 stands for all items and names no row. A tick is part of the item
        // state, so ticking a row loads its preview too.
        if (pHdr->code == LVN_ITEMCHANGED && !bFilling && pView->iItem >= 0 && pView->uOldState != pView->uNewState) {
            auto* pList = static_cast<CListCtrl*>(GetDlgItem(kvcollcut::ID_LIST));
            preview.vSetFolder(strFolder + "\\" + pList->GetItemText(pView->iItem, 0));
            bPreviewLoaded = true;
            Invalidate();
            return TRUE;
        }
    }
    return CRDialog::OnNotify(wParam, lParam, pResult);
}

// The preview is drawn after the base class has painted, so that it lies on top, and only once a
// row has been chosen.
void CRCollCutbillDlg::OnPaint()
{
    CGDlgHelp::OnPaint();
    if (!bPreviewLoaded || GetDlgItem(kvcollcut::ID_PREVIEW) == nullptr)
        return;
    const CRect rc = GetItemRect(kvcollcut::ID_PREVIEW);
    CClientDC dc(this);
    // The inset applies on both sides: a control 100 wide leaves 94 for the drawing.
    const int nInset = 3;
    preview.vDraw(&dc, rc.left + nInset, rc.top + nInset, rc.Width() - 2 * nInset, rc.Height() - 2 * nInset, 0);
}

void CRCollCutbillDlg::OnOK()
{
    GetDlgItemText(kvcollcut::ID_FOLDER, strFolderEdit);
    lstChosen.RemoveAll();
    auto* pList = static_cast<CListCtrl*>(GetDlgItem(kvcollcut::ID_LIST));
    for (int i = 0; i < pList->GetItemCount(); ++i) {
        if (!pList->GetCheck(i))
            continue;
        const CString strName = pList->GetItemText(i, 0);
        const CString strDir = strFolder + "\\" + strName + "\\";
        CString strFile = strName + ".kqp";
        CFileStatus status;
        // The file named after its folder is preferred, as in Hall\Hall.kqp; failing that, strFile
        // is replaced by whatever .kqp file the folder holds. The backslash is cut off since
        // bFindProjectFile adds one. A folder that has lost its project file since the list was
        // filled is left out.
        if (!CFile::GetStatus(strDir + strFile, status) && !kvcollcut::bFindProjectFile(strDir.Left(strDir.GetLength() - 1), strFile))
            continue;
        lstChosen.AddTail(strDir + strFile);
    }
    CRDialog::OnOK();
}

#include "designlink/RPreviewFileDialog.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "printing/PathHelpers.h"
#include "project/ROpenPreview.h"
#include "runtime/FileHelpers.h"
#include "runtime/FindFile.h"

namespace kvpreviewfiledlg
{
constexpr UINT_PTR nFolderTimer = 1;
constexpr UINT nFolderDelay = 100;
constexpr int nIdShellList = 1121;
constexpr int nIdFileName = 1152;
constexpr int nIdFileNameCombo = 1148;
// The project type when the dialog names none of its own.
const char* const pszProjectExtension = "kqp";

CString strWithoutSlash(const CString& strFolder)
{
    CString str = strFolder;
    while (str.GetLength() > 1 && str.Right(1) == "\\")
        str.Truncate(str.GetLength() - 1);
    return str;
}
} // namespace kvpreviewfiledlg

BEGIN_MESSAGE_MAP(CRPreviewFileDialog, CGPreviewFileDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CRPreviewFileDialog::CRPreviewFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CGPreviewFileDialog(nullptr, bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_pOpenPreview(std::make_unique<CROpenPreview>())
{
    // The base keeps only a pointer; the preview lives as long as the dialog.
    m_pPreview = m_pOpenPreview.get();
}

CRPreviewFileDialog::~CRPreviewFileDialog() = default;

CString CRPreviewFileDialog::strGetProjectExtension() const
{
    CString strExtension = m_ofn.lpstrDefExt != nullptr ? CString(m_ofn.lpstrDefExt) : CString();
    strExtension.TrimLeft('.');
    return "." + (strExtension.IsEmpty() ? CString(kvpreviewfiledlg::pszProjectExtension) : strExtension);
}

CString CRPreviewFileDialog::strFindFolderProject(const CString& strFolder, CString& strTitle) const
{
    using namespace kvpreviewfiledlg;
    const CString strExtension = strGetProjectExtension();
    const CString strBase = strWithoutSlash(strFolder);
    strTitle = strGetFileName(strBase);
    const CString strCandidate = strBase + "\\" + strTitle + strExtension;
    if (CRFileStatus::bExists(strCandidate))
        return strCandidate;
    CGFindFile find(strBase + "\\*" + strExtension);
    CString strName;
    if (!find.bFindNext(strName))
        return CString();
    strTitle = strGetFileName(strName, true);
    return strBase + "\\" + strName;
}

CString CRPreviewFileDialog::strNameBoxText() const
{
    using namespace kvpreviewfiledlg;
    CWnd* pDialog = GetParent();
    CWnd* pName = pDialog != nullptr ? pDialog->GetDlgItem(nIdFileName) : nullptr;
    if (pName == nullptr && pDialog != nullptr)
        pName = pDialog->GetDlgItem(nIdFileNameCombo);
    CString str;
    if (pName != nullptr)
        pName->GetWindowText(str);
    return str;
}

void CRPreviewFileDialog::OnFolderChange()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_strNameAtFolderChange = strNameBoxText();
    SetTimer(kvpreviewfiledlg::nFolderTimer, kvpreviewfiledlg::nFolderDelay);
}

void CRPreviewFileDialog::OnTimer(UINT_PTR nIDEvent)
{
    using namespace kvpreviewfiledlg;
    if (nIDEvent != nFolderTimer)
        return;
    KillTimer(nFolderTimer);
    CGPreviewFileDialog::OnFolderChange();
    // Choosing the folder's project would replace a name typed meanwhile
    // (the box the dialog empties on entering a folder is no typing); the
    // current selection is previewed instead, which also ends the folder
    // change, or the user's next pick would be taken for the listing's own.
    const CString strName = strNameBoxText();
    if (!strName.IsEmpty() && strName != m_strNameAtFolderChange)
    {
        CGPreviewFileDialog::OnFileNameChange();
        return;
    }
    CString strTitle;
    const CString strProject = strFindFolderProject(GetFolderPath(), strTitle);
    CWnd* pDialog = GetParent();
    auto* pList = pDialog != nullptr ? static_cast<CListCtrl*>(pDialog->GetDlgItem(nIdShellList)) : nullptr;
    if (!strProject.IsEmpty() && pList != nullptr)
    {
        LVFINDINFO info {};
        info.flags = LVFI_STRING | LVFI_PARTIAL;
        info.psz = strTitle;
        const int nItem = pList->FindItem(&info);
        if (nItem >= 0)
        {
            pList->SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            vPreviewFile(strProject);
            return;
        }
    }
    CGPreviewFileDialog::OnFileNameChange();
}

void CRPreviewFileDialog::vPreviewFolder(const CString& strPath)
{
    using namespace kvpreviewfiledlg;
    const CString strExtension = strGetProjectExtension();
    const CString strBase = strWithoutSlash(strPath);
    const CString strName = strGetFileName(strBase);
    CString strCandidate = strBase + "\\" + strName + strExtension;
    if (bIsShortcut(strCandidate))
        bResolveShortcut(strCandidate);
    if (CRFileStatus::bExists(strCandidate))
    {
        vPreviewFile(strCandidate);
        CWnd* pDialog = GetParent();
        CWnd* pName = pDialog != nullptr ? pDialog->GetDlgItem(nIdFileName) : nullptr;
        if (pName == nullptr && pDialog != nullptr)
            pName = pDialog->GetDlgItem(nIdFileNameCombo);
        if (pName != nullptr)
            pName->SetWindowText(strName + "\\" + strName + strExtension);
        return;
    }
    CGFindFile find(strBase + "\\*" + strExtension);
    CString strFound;
    vPreviewFile(find.bFindNext(strFound) ? strBase + "\\" + strFound : CString());
}

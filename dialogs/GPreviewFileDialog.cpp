#include "dialogs/GPreviewFileDialog.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinResource.h"
#include "printing/PathHelpers.h"
#include "project/DesignCodeNames.h"
#include "runtime/FileHelpers.h"

#include <algorithm>

namespace kvpreviewdlg {

const UINT nIdsPreview = 64617;
const UINT nIdsCode = 61932;
const int nIdShellList = 1121;
const int nIdInfo = 0xFFFF;
const int nBoxWidth = 117, nBoxHeight = 138;

bool bIsFolder(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY);
}

RECT rcShrunk(const RECT& rc, int n) { return {rc.left + n, rc.top + n, rc.right - n, rc.bottom - n}; }

} // namespace kvpreviewdlg

RECT CAbstractPreview::rcFit(int nPictureWidth, int nPictureHeight, int nBoxWidth, int nBoxHeight)
{
    int nWidth = 0, nHeight = 0;
    if (nPictureWidth < nPictureHeight) {
        nHeight = std::min(nPictureHeight, nBoxHeight);
        nWidth = nPictureHeight ? nPictureWidth * nHeight / nPictureHeight : 0;
    } else {
        nWidth = std::min(nPictureWidth, nBoxWidth);
        nHeight = nPictureWidth ? nPictureHeight * nWidth / nPictureWidth : 0;
    }
    RECT rc;
    rc.left = (nBoxWidth - nWidth) / 2;
    rc.top = (nBoxHeight - nHeight) / 2;
    rc.right = rc.left + nWidth;
    rc.bottom = rc.top + nHeight;
    return rc;
}

CAbstractPreview::~CAbstractPreview() = default;

BEGIN_MESSAGE_MAP(CGPreviewFileDialog, CFileDialogEx)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_PREVIEW_CHECK, OnPreviewClicked)
END_MESSAGE_MAP()

CGPreviewFileDialog::CGPreviewFileDialog(CAbstractPreview* pPreview, BOOL bOpenFileDialog, LPCTSTR lpszDefExt,
                                         LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter,
                                         CWnd* pParentWnd)
    : CFileDialogEx(0, bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_pPreview(pPreview)
{
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_PREVIEW_CHILD);
}

void CGPreviewFileDialog::vLayoutBoxes()
{
    CWnd* pFrame = GetDlgItem(IDC_PREVIEW_FRAME);
    if (!pFrame)
        return;
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    ScreenToClient(&rcFrame);
    const int L = rcFrame.left, B = rcFrame.bottom;
    m_rcBox1 = {L, B + 18, L + kvpreviewdlg::nBoxWidth, B + 18 + kvpreviewdlg::nBoxHeight};
    m_rcBox2 = {L, B + 158, L + kvpreviewdlg::nBoxWidth, B + 158 + kvpreviewdlg::nBoxHeight};
    const RECT rc1 = kvpreviewdlg::rcShrunk(m_rcBox1, 1), rc2 = kvpreviewdlg::rcShrunk(m_rcBox2, 1);
    m_rgnBox1.DeleteObject();
    m_rgnBox2.DeleteObject();
    m_rgnBox1.CreateRectRgnIndirect(&rc1);
    m_rgnBox2.CreateRectRgnIndirect(&rc2);
}

void CGPreviewFileDialog::OnInitDone()
{
    CFileDialogEx::OnInitDone();
    CWnd* pFrame = GetDlgItem(IDC_PREVIEW_FRAME);
    if (!pFrame || m_bInitialised)
        return;
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    ScreenToClient(&rcFrame);
    const int L = rcFrame.left, B = rcFrame.bottom;
    const LRESULT hFont = SendMessage(WM_GETFONT);

    CString strText;
    strText.LoadString(kvpreviewdlg::nIdsPreview);
    m_btnPreview.Create(strText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                        CRect(L, B - 3, rcFrame.right, B + 17), this, IDC_PREVIEW_CHECK);
    m_btnPreview.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    m_btnPreview.SetCheck(m_bPreview ? BST_CHECKED : BST_UNCHECKED);
    vLayoutBoxes();
    m_stInfo.Create("", WS_CHILD | WS_VISIBLE, CRect(L, B + 298, L + kvpreviewdlg::nBoxWidth, B + 313), this,
                    kvpreviewdlg::nIdInfo);
    m_stInfo.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);

    // The column must fit in the child template; the dialog grows with it.
    CRect rcChild;
    GetClientRect(&rcChild);
    const int nMissing = B + 313 + 4 - rcChild.bottom;
    if (nMissing > 0) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height() + nMissing, SWP_NOMOVE | SWP_NOZORDER);
        if (CWnd* pDialog = GetParent()) {
            pDialog->GetWindowRect(&rcWindow);
            pDialog->SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height() + nMissing,
                                  SWP_NOMOVE | SWP_NOZORDER);
        }
    }
    m_bInitialised = true;
    vUpdateInfo();
}

BOOL CGPreviewFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader) {
        switch (pHeader->code) {
        case CDN_FOLDERCHANGE:
            OnFolderChange();
            return 1;
        case CDN_SELCHANGE:
            OnFileNameChange();
            return 1;
        case CDN_INITDONE:
            OnInitDone();
            return 1;
        default:
            break;
        }
    }
    return CFileDialogEx::OnNotify(wParam, lParam, pResult);
}

void CGPreviewFileDialog::OnFolderChange()
{
    m_bFolderChanged = true;
    if (m_pPreview)
        m_pPreview->vSetFile(CString());
    vRepaintBoxes();
}

void CGPreviewFileDialog::OnFileNameChange()
{
    const bool bFolderChanged = m_bFolderChanged;
    m_bFolderChanged = false;
    // The selection change that follows a folder change is the new listing's.
    if (bFolderChanged || !m_bPreview)
        return;
    std::vector<CString> aSelected;
    CWnd* pDialog = GetParent();
    if (auto* pList = pDialog ? static_cast<CListCtrl*>(pDialog->GetDlgItem(kvpreviewdlg::nIdShellList)) : nullptr) {
        CString strFolder = GetFolderPath();
        if (strFolder.Right(1) != "\\")
            strFolder += "\\";
        for (void* pos = pList->GetFirstSelectedItemPosition(); pos;)
            aSelected.push_back(strFolder + pList->GetItemText(pList->GetNextSelectedItem(pos), 0));
    }
    if (!aSelected.empty()) {
        const CString& strFirst = aSelected.front();
        if (kvpreviewdlg::bIsFolder(strFirst)) {
            vPreviewFolder(strFirst);
            return;
        }
        // Windows lists shortcuts without their extension; a list that shows
        // it names the shortcut itself.
        CString strLink = strFirst.Right(4).CompareNoCase(".lnk") == 0 ? strFirst : strFirst + ".lnk";
        if (CRFileStatus::bExists(strLink) && bResolveShortcut(strLink) && kvpreviewdlg::bIsFolder(strLink)) {
            vPreviewFolder(strLink);
            return;
        }
    }
    CString strPath = GetPathName();
    if (bIsShortcut(strPath))
        bResolveShortcut(strPath);
    vPreviewFile(strPath);
}

void CGPreviewFileDialog::vClearPreview()
{
    if (m_pPreview)
        m_pPreview->vClear();
    vRepaintBoxes();
}

void CGPreviewFileDialog::vPreviewFile(const CString& strPath)
{
    if (m_pPreview) {
        // A project archive would have to be unpacked first.
        if (strGetExtension(strPath).CompareNoCase("kqz") == 0)
            m_pPreview->vSetFile(CString());
        else
            m_pPreview->vSetFile(strPath);
    }
    vRepaintBoxes();
    vUpdateInfo();
}

void CGPreviewFileDialog::vPreviewFolder(const CString& strPath)
{
    if (m_pPreview)
        m_pPreview->vSetFolder(strPath);
    vRepaintBoxes();
}

void CGPreviewFileDialog::OnPreviewClicked()
{
    m_bPreview = m_btnPreview.GetCheck() == BST_CHECKED;
    vRepaintBoxes();
    vUpdateInfo();
}

CString CGPreviewFileDialog::strGetInfoText() const
{
    const uint16_t nCode = m_bPreview && m_pPreview ? m_pPreview->nGetDesignCode() : 0;
    if (nCode == 0)
        return CString();
    CString strText, strName;
    strText.LoadString(kvpreviewdlg::nIdsCode);
    strName.Format(" [%s]", (LPCTSTR)strGetCodeName(nCode));
    return strText + strName;
}

void CGPreviewFileDialog::vUpdateInfo()
{
    if (m_stInfo.m_hWnd)
        m_stInfo.SetWindowText(strGetInfoText());
}

void CGPreviewFileDialog::vRepaintBoxes(int nMargin)
{
    if (!m_hWnd)
        return;
    for (const RECT& rc : {m_rcBox1, m_rcBox2}) {
        const RECT rcDirty = kvpreviewdlg::rcShrunk(rc, -nMargin);
        InvalidateRect(&rcDirty);
    }
}

void CGPreviewFileDialog::OnPaint()
{
    CPaintDC dc(this);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW), clrLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    dc.Draw3dRect(&m_rcBox1, clrShadow, clrLight);
    dc.Draw3dRect(&m_rcBox2, clrShadow, clrLight);
    if (!m_bPreview || !m_pPreview || !m_bInitialised)
        return;
    const RECT rc1 = kvpreviewdlg::rcShrunk(m_rcBox1, 1), rc2 = kvpreviewdlg::rcShrunk(m_rcBox2, 1);
    dc.SelectClipRgn(&m_rgnBox1);
    m_pPreview->vDraw(&dc, rc1.left, rc1.top, rc1.right - rc1.left, rc1.bottom - rc1.top, 0);
    dc.SelectClipRgn(&m_rgnBox2);
    m_pPreview->vDraw(&dc, rc2.left, rc2.top, rc2.right - rc2.left, rc2.bottom - rc2.top, 1);
    dc.SelectClipRgn(nullptr);
}

void CGPreviewFileDialog::OnSize(UINT nType, int cx, int cy)
{
    CFileDialogEx::OnSize(nType, cx, cy);
    if (!m_bInitialised || !GetDlgItem(IDC_PREVIEW_FRAME))
        return;
    vLayoutBoxes();
    vRepaintBoxes(10);
}

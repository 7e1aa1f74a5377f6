#include "designlink/RSearchProjectDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/KapDocReadAside.h"
#include "dialogs/GDirectoryBrowserDlg.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/ROpenPreview.h"
#include "runtime/FindFile.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <atomic>

// What the user-interface thread hands the worker. The worker reads it only;
// when the dialog gives the worker up (it did not stop in time) the worker
// owns it, with the stop event, and deletes both at its end.
struct SSearchProjectArgs
{
    enum { RUNNING = 0, ENDED = 1, GIVEN_UP = 2 };
    HWND hDlg = nullptr;
    // Every message says which search it comes from: what an earlier one
    // posted before it stopped is dropped.
    LPARAM nSerial = 0;
    HANDLE hStop = nullptr;
    CRuntimeClass* pDocClass = nullptr;
    CString strFolder;
    CString strPattern;
    CStringArray aKeywords;
    std::atomic<int> nState {RUNNING};
};

namespace kvsearchproject {

enum : UINT
{
    IDS_PREVIEW = 64617,
    IDS_SEARCH = 62014,
    IDS_CANCEL = 62013,
    IDS_FOUND = 61998,
};
const UINT anColumnTitles[] = {62011, 62010, 62009, 62008, 62007, 62006};
const char* const pszSection = "SearchProject";
const char* const apszFileTypes[] = {".kqp", ".bak", ".kqp, .bak"};
const char* const apszPatternExtensions[] = {".kqp", ".bak", ".*"};
// The notification a list sends when a row's state changes.
const int nItemChanged = -101;
const DWORD nStopWaitMs = 2000;

CString strText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strExtension(const CString& strName)
{
    const int nDot = strName.ReverseFind('.');
    CString str = nDot < 0 ? CString() : strName.Mid(nDot + 1);
    str.TrimRight();
    return str;
}

CString strFileName(const CString& strPath) { return strPath.Mid(strPath.ReverseFind('\\') + 1); }

CString strWithoutExtension(const CString& strName)
{
    const int nDot = strName.ReverseFind('.');
    return nDot < 0 ? strName : strName.Left(nDot);
}

bool bStopRequested(SSearchProjectArgs& args)
{
    return args.nState.load() == SSearchProjectArgs::GIVEN_UP || WaitForSingleObject(args.hStop, 0) == WAIT_OBJECT_0;
}

void vPostStatus(SSearchProjectArgs& args, const CString& strText)
{
    PostMessage(args.hDlg, CRSearchProjectDlg::WM_SEARCH_STATUS, WPARAM(new CString(strText)), args.nSerial);
}

void vExamineFile(SSearchProjectArgs& args, const CString& strPath)
{
    vPostStatus(args, strPath);
    CStringArray aTexts;
    const int nRead = CRSearchProjectDlg::nReadJobTexts(args.pDocClass, strPath, aTexts);
    if (nRead < 0) {
        aTexts.RemoveAll();
        for (int i = 0; i < 4; ++i)
            aTexts.Add("?");
    }
    if (!CRSearchProjectDlg::bMatches(nRead, aTexts, args.aKeywords))
        return;
    // A dialog that gave the worker up is gone or has moved on.
    if (args.nState.load() == SSearchProjectArgs::GIVEN_UP)
        return;
    auto* pItem = new CRSearchProjectItem;
    pItem->m_strPath = strPath;
    for (int i = 0; i < 4 && i < aTexts.GetSize(); ++i)
        pItem->m_astrText[i] = aTexts[i];
    PostMessage(args.hDlg, CRSearchProjectDlg::WM_SEARCH_FOUND, WPARAM(pItem), args.nSerial);
}

// Depth first, sub-folders before the files, in the order the file system
// gives them; a stop ends the whole walk.
bool bScanFolder(SSearchProjectArgs& args, const CString& strFolder)
{
    if (bStopRequested(args))
        return false;
    vPostStatus(args, strFolder);
    {
        CGFindDir dirs;
        dirs.vFindFirst(strFolder + "\\*");
        CString strName;
        while (dirs.bFindNext(strName)) {
            if (bStopRequested(args))
                return false;
            if (!bScanFolder(args, strFolder + "\\" + strName))
                return false;
        }
    }
    CGFindFile files;
    files.vFindFirst(strFolder + "\\" + args.strPattern);
    CString strName;
    while (files.bFindNext(strName)) {
        if (bStopRequested(args))
            return false;
        const CString strExt = strExtension(strName);
        if (strExt.CompareNoCase("kqp") == 0 || strExt.CompareNoCase("bak") == 0)
            vExamineFile(args, strFolder + "\\" + strName);
    }
    return true;
}

unsigned nSearchThread(void* pParam)
{
    auto* pArgs = static_cast<SSearchProjectArgs*>(pParam);
    CString strFolder = pArgs->strFolder;
    while (strFolder.GetLength() > 1 && strFolder[strFolder.GetLength() - 1] == '\\')
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    bScanFolder(*pArgs, strFolder);
    if (pArgs->nState.exchange(SSearchProjectArgs::ENDED) == SSearchProjectArgs::GIVEN_UP) {
        CloseHandle(pArgs->hStop);
        delete pArgs;
        return 0;
    }
    PostMessage(pArgs->hDlg, CRSearchProjectDlg::WM_SEARCH_ENDED, 0, pArgs->nSerial);
    return 0;
}

} // namespace kvsearchproject

BEGIN_MESSAGE_MAP(CRSearchProjectDlg, CRDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_MESSAGE(CRSearchProjectDlg::WM_SEARCH_FOUND, OnSearchFound)
    ON_MESSAGE(CRSearchProjectDlg::WM_SEARCH_STATUS, OnSearchStatus)
    ON_MESSAGE(CRSearchProjectDlg::WM_SEARCH_ENDED, OnSearchEnded)
END_MESSAGE_MAP()

CRSearchProjectDlg::CRSearchProjectDlg(CWnd* pParent)
    : CRDialog(IDD, pParent), m_pPreview(new CROpenPreview), m_hStop(CreateEvent(nullptr, TRUE, FALSE, nullptr))
{
}

CRSearchProjectDlg::~CRSearchProjectDlg()
{
    bStopSearch();
    delete m_pArgs;
    m_pArgs = nullptr;
    vClearResults();
    if (m_hStop)
        CloseHandle(m_hStop);
    delete m_pPreview;
}

int CRSearchProjectDlg::nReadJobTexts(CRuntimeClass* pDocClass, const CString& strPath, CStringArray& aTexts)
{
    if (pDocClass == nullptr)
        return 0;
    CKapDocReadAside aside;
    auto* pDoc = dynamic_cast<CKapDoc*>(pDocClass->CreateObject());
    if (pDoc == nullptr)
        return 0;
    int nResult = 0;
    try {
        pDoc->DeleteContents();
        pDoc->m_bQuiet = 1;
        CFile file;
        if (file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
            if (file.GetLength() > 0) {
                CArchive ar(&file, CArchive::load, 4096);
                ar.m_pDocument = pDoc;
                pDoc->Serialize(ar);
                ar.Close();
            }
            file.Close();
            // The document catches what went wrong while it read; such a
            // file counts as unreadable.
            if (pDoc->bSerializeFailed()) {
                nResult = -1;
            } else {
                for (int i = 0; i < 4; ++i)
                    aTexts.Add(pDoc->strGetJobText(i));
                nResult = 4;
            }
        }
        pDoc->DeleteContents();
    } catch (CException* pError) {
        pError->Delete();
        nResult = -1;
    } catch (...) {
        nResult = -1;
    }
    delete pDoc;
    return nResult;
}

bool CRSearchProjectDlg::bMatches(int nRead, const CStringArray& aTexts, const CStringArray& aKeywords)
{
    if (aKeywords.GetSize() == 0)
        return true;
    if (nRead < 0)
        return false;
    for (INT_PTR k = 0; k < aKeywords.GetSize(); ++k)
        for (INT_PTR i = 0; i < aTexts.GetSize(); ++i) {
            CString strText = aTexts[i];
            strText.MakeLower();
            if (strText.Find(aKeywords[k]) >= 0)
                return true;
        }
    return false;
}

CString CRSearchProjectDlg::strShownFolder(const CString& strPath)
{
    using namespace kvsearchproject;
    const int nSlash = strPath.ReverseFind('\\');
    CString strFolder = nSlash < 0 ? CString() : strPath.Left(nSlash);
    const CString strProject = strWithoutExtension(strFileName(strPath));
    const int nLast = strFolder.ReverseFind('\\');
    if (nLast >= 0 && strFolder.Mid(nLast + 1).CompareNoCase(strProject) == 0)
        strFolder = strFolder.Left(nLast);
    while (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] == '\\')
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    return strFolder;
}

void CRSearchProjectDlg::vSplitKeywords(const CString& strField, CStringArray& aKeywords)
{
    aKeywords.RemoveAll();
    int nStart = 0;
    while (nStart <= strField.GetLength()) {
        int nBlank = strField.Find(' ', nStart);
        if (nBlank < 0)
            nBlank = strField.GetLength();
        CString strWord = strField.Mid(nStart, nBlank - nStart);
        // Two blanks in a row give no empty keyword, which every text holds.
        if (!strWord.IsEmpty()) {
            strWord.MakeLower();
            aKeywords.Add(strWord);
        }
        nStart = nBlank + 1;
    }
}

CListCtrl* CRSearchProjectDlg::pList() const { return static_cast<CListCtrl*>(GetDlgItem(IDC_RESULTS)); }

BOOL CRSearchProjectDlg::OnInitDialog()
{
    using namespace kvsearchproject;
    CheckDlgButton(IDC_PREVIEW, BST_CHECKED);
    SetDlgItemText(IDC_PREVIEW, strText(IDS_PREVIEW));
    vAddResizeItem(IDC_RESULTS, CDlgItemResizer::nAnchorLeft | CDlgItemResizer::nAnchorRight |
                                    CDlgItemResizer::nAnchorTop | CDlgItemResizer::nAnchorBottom);
    vAddResizeItem(IDC_STATUS, CDlgItemResizer::nAnchorLeft | CDlgItemResizer::nAnchorRight |
                                   CDlgItemResizer::nAnchorBottom);
    vAddResizeItem(IDOK, CDlgItemResizer::nAnchorRight | CDlgItemResizer::nAnchorBottom);
    vAddResizeItem(IDCANCEL, CDlgItemResizer::nAnchorRight | CDlgItemResizer::nAnchorBottom);
    m_strPlacementKey = "SearchProjectDialog";
    CRDialog::OnInitDialog();

    const CString strIni = CKapApp::strGetIniPath(TRUE);
    SetDlgItemText(IDC_FOLDER, strGetProfileString(pszSection, "Folder", strGetDirectory("Project"), strIni));
    SetDlgItemText(IDC_FILE, strGetProfileString(pszSection, "Filename", "*", strIni));
    if (CListCtrl* pResults = pList()) {
        for (int i = 0; i < 6; ++i)
            pResults->InsertColumn(i, strText(anColumnTitles[i]), LVCFMT_LEFT);
        pResults->SetExtendedStyle(pResults->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        vSetColumnWidths();
    }
    SetDlgItemText(IDC_SEARCH, strText(IDS_SEARCH));
    if (CComboBox* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_FILE_TYPE))) {
        for (const char* psz : apszFileTypes)
            pTypes->AddString(psz);
        pTypes->SetCurSel(iGetProfileInt(pszSection, "FileType", 0, strIni));
    }
    vUpdateSelection();
    m_rcFrame1 = GetItemRect(IDC_FRAME_1);
    m_rcFrame2 = GetItemRect(IDC_FRAME_2);
    m_rgnFrame1.DeleteObject();
    m_rgnFrame2.DeleteObject();
    m_rgnFrame1.CreateRectRgn(m_rcFrame1.left + 1, m_rcFrame1.top + 1, m_rcFrame1.right - 1, m_rcFrame1.bottom - 1);
    m_rgnFrame2.CreateRectRgn(m_rcFrame2.left + 1, m_rcFrame2.top + 1, m_rcFrame2.right - 1, m_rcFrame2.bottom - 1);
    return TRUE;
}

void CRSearchProjectDlg::vSetColumnWidths()
{
    CListCtrl* pResults = pList();
    if (pResults == nullptr || pResults->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    pResults->GetClientRect(&rc);
    const int nWidth = rc.Width() - ::GetSystemMetricsForDpi(SM_CXVSCROLL, ::GetDpiForWindow(m_hWnd)) - 5;
    pResults->SetColumnWidth(0, int(nWidth * 0.15));
    for (int i = 1; i < 6; ++i)
        pResults->SetColumnWidth(i, int(nWidth * 0.17));
}

void CRSearchProjectDlg::OnSize(UINT nType, int cx, int cy)
{
    CRDialog::OnSize(nType, cx, cy);
    vSetColumnWidths();
}

BOOL CRSearchProjectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (nId) {
        case IDC_SEARCH:
            vOnSearch();
            return TRUE;
        case IDC_BROWSE:
            vBrowse();
            return TRUE;
        case IDC_PREVIEW:
            vRepaintFrames();
            return TRUE;
        default:
            break;
        }
    }
    return CRDialog::OnCommand(wParam, lParam);
}

void CRSearchProjectDlg::vOnSearch()
{
    // Enter on a chosen row opens it: the search button is the default one.
    if (CListCtrl* pResults = pList())
        if (::GetFocus() == pResults->GetSafeHwnd() && pResults->GetNextItem(-1, LVNI_SELECTED) >= 0) {
            OnOK();
            return;
        }
    if (m_hThread != nullptr) {
        bStopSearch();
        return;
    }
    vStartSearch();
}

void CRSearchProjectDlg::vStartSearch()
{
    using namespace kvsearchproject;
    vClearResults();
    // A search stopped in time has ended; its end message, still on its
    // way, is dropped.
    delete m_pArgs;
    m_pArgs = nullptr;
    auto* pArgs = new SSearchProjectArgs;
    pArgs->hDlg = m_hWnd;
    pArgs->nSerial = ++m_nSerial;
    pArgs->hStop = m_hStop;
    GetDlgItemText(IDC_FOLDER, pArgs->strFolder);
    GetDlgItemText(IDC_FILE, pArgs->strPattern);
    if (pArgs->strPattern.IsEmpty())
        pArgs->strPattern = "*";
    const int nType = int(SendDlgItemMessage(IDC_FILE_TYPE, CB_GETCURSEL, 0, 0));
    if (nType >= 0 && nType < 3)
        pArgs->strPattern += apszPatternExtensions[nType];
    CString strKeywords;
    GetDlgItemText(IDC_KEYWORDS, strKeywords);
    vSplitKeywords(strKeywords, pArgs->aKeywords);
    if (CWinApp* pApp = AfxGetApp()) {
        POSITION pos = pApp->GetFirstDocTemplatePosition();
        if (CDocTemplate* pTemplate = pos ? pApp->GetNextDocTemplate(pos) : nullptr)
            pArgs->pDocClass = pTemplate->m_pDocClass;
    }
    m_pArgs = pArgs;
    m_hThread = HANDLE(_beginthreadex(nullptr, 0, nSearchThread, pArgs, 0, nullptr));
    if (m_hThread == nullptr) {
        delete pArgs;
        m_pArgs = nullptr;
        return;
    }
    m_bSearching = true;
    m_nLastPreviewed = -1;
    m_pPreview->vClear();
    vRepaintFrames();
    m_watch.vStart();
    SetDlgItemText(IDC_SEARCH, strText(IDS_CANCEL));
}

bool CRSearchProjectDlg::bStopSearch()
{
    bool bGivenUp = false;
    if (m_hThread != nullptr) {
        SetEvent(m_hStop);
        ResumeThread(m_hThread);
        if (WaitForSingleObject(m_hThread, kvsearchproject::nStopWaitMs) == WAIT_TIMEOUT && m_pArgs != nullptr &&
            m_pArgs->nState.exchange(SSearchProjectArgs::GIVEN_UP) == SSearchProjectArgs::RUNNING) {
            // No thread is ended by force here: the worker, stopped at its
            // next look at the stop event, deletes what it was given.
            bGivenUp = true;
            m_pArgs = nullptr;
            m_hStop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        }
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    if (m_hStop)
        ResetEvent(m_hStop);
    return bGivenUp;
}

void CRSearchProjectDlg::vClearResults()
{
    if (CListCtrl* pResults = pList(); pResults && pResults->GetSafeHwnd())
        pResults->DeleteAllItems();
    for (CRSearchProjectItem* pItem : m_aRecords)
        delete pItem;
    m_aRecords.clear();
}

LRESULT CRSearchProjectDlg::OnSearchFound(WPARAM wParam, LPARAM lParam)
{
    using namespace kvsearchproject;
    auto* pItem = reinterpret_cast<CRSearchProjectItem*>(wParam);
    CListCtrl* pResults = pList();
    if (pItem == nullptr)
        return 0;
    if (lParam != m_nSerial) {
        delete pItem;
        return 0;
    }
    m_aRecords.push_back(pItem);
    if (pResults == nullptr)
        return 0;
    const CString strName = strFileName(pItem->m_strPath);
    const bool bBoth = SendDlgItemMessage(IDC_FILE_TYPE, CB_GETCURSEL, 0, 0) == 2;
    const CString strRow =
        bBoth && strExtension(strName).CompareNoCase("bak") == 0 ? strName : strWithoutExtension(strName);
    const int nRow = pResults->InsertItem(pResults->GetItemCount(), strRow);
    pResults->SetItemText(nRow, 1, strShownFolder(pItem->m_strPath));
    for (int i = 0; i < 4; ++i)
        pResults->SetItemText(nRow, 2 + i, pItem->m_astrText[i]);
    pResults->SetItemData(nRow, DWORD_PTR(pItem));
    return 0;
}

LRESULT CRSearchProjectDlg::OnSearchStatus(WPARAM wParam, LPARAM lParam)
{
    auto* pText = reinterpret_cast<CString*>(wParam);
    if (pText != nullptr && lParam == m_nSerial)
        SetDlgItemText(IDC_STATUS, *pText);
    delete pText;
    return 0;
}

LRESULT CRSearchProjectDlg::OnSearchEnded(WPARAM, LPARAM lParam)
{
    using namespace kvsearchproject;
    if (lParam != m_nSerial)
        return 0;
    if (m_hThread != nullptr) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    delete m_pArgs;
    m_pArgs = nullptr;
    SetDlgItemText(IDC_SEARCH, strText(IDS_SEARCH));
    m_watch.vStop();
    CString strTime;
    m_watch.vGetReport(strTime, FALSE);
    CString strStatus;
    strStatus.Format(strText(IDS_FOUND), pList() ? pList()->GetItemCount() : 0, (LPCTSTR)strTime);
    SetDlgItemText(IDC_STATUS, strStatus);
    m_bSearching = false;
    return 0;
}

void CRSearchProjectDlg::vUpdateSelection()
{
    CListCtrl* pResults = pList();
    const int nSelected = pResults ? pResults->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (CWnd* pOpen = GetDlgItem(IDOK))
        pOpen->EnableWindow(nSelected >= 0);
    if (nSelected != m_nLastPreviewed) {
        const auto* pItem = nSelected >= 0 ? reinterpret_cast<CRSearchProjectItem*>(pResults->GetItemData(nSelected))
                                           : nullptr;
        m_pPreview->vSetFile(pItem ? pItem->m_strPath : CString());
        m_nLastPreviewed = nSelected;
    }
    vRepaintFrames();
}

void CRSearchProjectDlg::vRepaintFrames()
{
    if (m_hWnd == nullptr)
        return;
    InvalidateRect(&m_rcFrame1, FALSE);
    InvalidateRect(&m_rcFrame2, FALSE);
}

void CRSearchProjectDlg::OnPaint()
{
    CGDlgHelp::OnPaint();
    CClientDC dc(this);
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const bool bPreview = IsDlgButtonChecked(IDC_PREVIEW) == BST_CHECKED;
    const struct
    {
        const CRect& rc;
        CRgn& rgn;
        int nPicture;
    } frames[] = {{m_rcFrame1, m_rgnFrame1, 0}, {m_rcFrame2, m_rgnFrame2, 1}};
    for (const auto& frame : frames) {
        if (frame.rc.IsRectEmpty())
            continue;
        dc.Draw3dRect(&frame.rc, crShadow, crLight);
        if (!bPreview)
            continue;
        dc.SelectClipRgn(&frame.rgn);
        m_pPreview->vDraw(&dc, frame.rc.left + 1, frame.rc.top + 1, frame.rc.Width() - 2, frame.rc.Height() - 2,
                          frame.nPicture);
        dc.SelectClipRgn(nullptr);
    }
}

BOOL CRSearchProjectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != nullptr && pHdr->idFrom == IDC_RESULTS) {
        const int nCode = int(pHdr->code);
        if (nCode == int(NM_CLICK)) {
            if (m_bSearching)
                vUpdateSelection();
            return TRUE;
        }
        if (nCode == int(NM_DBLCLK)) {
            OnOK();
            return TRUE;
        }
        if (nCode == int(LVN_COLUMNCLICK)) {
            vSortBy(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
            return TRUE;
        }
        if (nCode == kvsearchproject::nItemChanged && !m_bSearching) {
            CListCtrl* pResults = pList();
            if (pResults && pResults->GetNextItem(-1, LVNI_SELECTED) != m_nLastPreviewed)
                vUpdateSelection();
            return TRUE;
        }
    }
    return CRDialog::OnNotify(wParam, lParam, pResult);
}

void CRSearchProjectDlg::vSortBy(int nColumn)
{
    if (nColumn == m_nSortColumn)
        m_bSortDescending = !m_bSortDescending;
    else
        m_nSortColumn = nColumn;
    if (CListCtrl* pResults = pList())
        pResults->SortItems(nCompareRows, DWORD_PTR(this));
}

int CALLBACK CRSearchProjectDlg::nCompareRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    using namespace kvsearchproject;
    const auto* pDlg = reinterpret_cast<const CRSearchProjectDlg*>(lParamSort);
    const auto* p1 = reinterpret_cast<const CRSearchProjectItem*>(lParam1);
    const auto* p2 = reinterpret_cast<const CRSearchProjectItem*>(lParam2);
    if (pDlg == nullptr || p1 == nullptr || p2 == nullptr)
        return 0;
    auto strKey = [pDlg](const CRSearchProjectItem* p) -> CString {
        const int nColumn = pDlg->m_nSortColumn;
        if (nColumn == 0)
            return strFileName(p->m_strPath);
        if (nColumn == 1)
            return strShownFolder(p->m_strPath);
        return nColumn >= 2 && nColumn <= 5 ? p->m_astrText[nColumn - 2] : CString();
    };
    const int nOrder = strKey(p1).CompareNoCase(strKey(p2));
    return pDlg->m_bSortDescending ? -nOrder : nOrder;
}

void CRSearchProjectDlg::vBrowse()
{
    CString strFolder;
    GetDlgItemText(IDC_FOLDER, strFolder);
    CGDirectoryBrowserDlg dlg(strFolder, 0, CString(), this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_FOLDER, dlg.m_strFolder);
}

void CRSearchProjectDlg::vSaveSettings()
{
    using namespace kvsearchproject;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString str;
    GetDlgItemText(IDC_FOLDER, str);
    bWriteProfileString(pszSection, "Folder", str, strIni);
    GetDlgItemText(IDC_FILE, str);
    bWriteProfileString(pszSection, "Filename", str, strIni);
    bWriteProfileInt(pszSection, "FileType", int(SendDlgItemMessage(IDC_FILE_TYPE, CB_GETCURSEL, 0, 0)), strIni);
}

void CRSearchProjectDlg::OnOK()
{
    CListCtrl* pResults = pList();
    const int nSelected = pResults ? pResults->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (nSelected < 0)
        return;
    const auto* pItem = reinterpret_cast<const CRSearchProjectItem*>(pResults->GetItemData(nSelected));
    if (pItem == nullptr)
        return;
    const CString strPath = pItem->m_strPath;
    bStopSearch();
    vClearResults();
    EndDialog(IDOK);
    vSaveSettings();
    m_strOpenedPath = strPath;
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(strPath);
}

void CRSearchProjectDlg::OnCancel()
{
    bStopSearch();
    vClearResults();
    EndDialog(IDCANCEL);
    vSaveSettings();
}

/*
 * Presents the project files found under the local cache folder as jobs, one grid row for each
 * folder that holds such files, and opens the source of the row whose button is pressed. The
 * constructor scans the disk into m_aJobs before any window exists; OnInitDialog then builds the
 * grid, restores the saved placement and sums the column widths, in that order. Grid row r stands
 * for m_aJobs[r - 1], so a change to the list has to be followed by a refill. Opening may rename
 * files in the cache first, and a failed opening takes those renames back. Closing by either path
 * stores the check boxes, the window rectangle and the column widths for the next start.
 */
#include "project/RCacheManager.h"

#include "app/KapApp.h"
#include "app/KapAppOpen.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/brelutils/BrelUtilsFiles.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/SettingsResolver.h"
#include "runtime/FindFile.h"
#include "runtime/LockFiles.h"
#include "runtime/Profile.h"

#include <algorithm>

namespace kvcachemanager
{
const UINT nIdsColumnTitles = 63149;
const UINT nIdsOpenSource = 63150;
const short nKeyCheckOnStartup = 59;
const short nKeyCheckOnClosedown = 83;
const char* const pszPlacementSection = "SizeAndPosition";
const char* const pszPlacementKey = "CacheManager";
// The order matters: the scan collects files in this order, so a job's first file, the one shown
// at the start, is a kqp file when there is one.
const char* const apszPatterns[] = {"kqp", "$$$", "bak"};
const int nColumns = 10;
// Grid columns count from 1 because column 0 is the row header; arrays such as aDefs need the
// number minus 1.
const int nColFolder = 1;
const int nColKit = 2;
const int nColSize = 3;
const int nColTime = 4;
const int nColAction = 10;
const float afWidths[nColumns] = {0.08f, 0.08f, 0.08f, 0.12f, 0.12f, 0.12f, 0.16f, 0.08f, 0.12f, 0.10f};

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The last n components of a path.
CString strLastComponents(const CString& strPath, int nCount)
{
    int nStart = strPath.GetLength();
    for (int i = 0; i < nCount && nStart > 0; ++i)
    {
        const int nSlash = strPath.Left(nStart).ReverseFind('\\');
        nStart = nSlash < 0 ? 0 : nSlash;
        if (nSlash < 0)
            break;
    }
    return nStart > 0 ? strPath.Mid(nStart + 1) : strPath;
}

CString strFileName(const CString& strPath) { return strPath.Mid(strPath.ReverseFind('\\') + 1); }

// On failure both strings keep what they held, so a caller passing fresh strings gets blanks.
bool bReadFileInfo(const CString& strPath, CString& strSize, CString& strTime)
{
    CFileStatus status;
    if (!CFile::GetStatus(strPath, status))
        return false;
    strSize = GetFormattedFileSize(status.m_size);
    strTime = GetFormattedFileTime(int64_t(status.m_mtime.GetTime()));
    return true;
}

// The path with every extension taken off ("house.kqp.bak" gives "house").
CString strStripExtensions(CString strPath)
{
    for (;;)
    {
        const int nDot = strPath.ReverseFind('.');
        // A dot before the last backslash belongs to a folder name, so "C:\v1.2\house" is left
        // alone.
        if (nDot < 0 || nDot < strPath.ReverseFind('\\'))
            return strPath;
        strPath = strPath.Left(nDot);
    }
}

CString strNextFreeName(const CString& strBase)
{
    if (!CRFileStatus::bExists(strBase))
        return strBase;
    // With "house.tmpbak" taken, the candidates are "house.tmpbak1", "house.tmpbak2" and so on.
    for (int n = 1;; ++n)
    {
        CString strName;
        strName.Format("%s%d", (LPCTSTR)strBase, n);
        if (!CRFileStatus::bExists(strName))
            return strName;
    }
}

void vSplitNumbers(const CString& strText, std::vector<int>& aNumbers)
{
    int nStart = 0;
    // Empty text adds no number, while a trailing comma adds a 0: "10," gives 10 and 0. The "<="
    // lets that last empty part through.
    while (nStart <= strText.GetLength() && !strText.IsEmpty())
    {
        int nComma = strText.Find(',', nStart);
        const CString strPart = nComma < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nComma - nStart);
        aNumbers.push_back(atoi(strPart));
        if (nComma < 0)
            break;
        nStart = nComma + 1;
    }
}

HWND hChild(const CWnd* pDlg, int nId)
{
    CWnd* pWnd = pDlg->GetDlgItem(nId);
    return pWnd ? pWnd->m_hWnd : nullptr;
}
} // namespace kvcachemanager

BEGIN_MESSAGE_MAP(CRCacheManager, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(SPM_BUTTONCLICKED, OnGridButton)
    ON_MESSAGE(SPM_COMBOSELCHANGE, OnGridCombo)
END_MESSAGE_MAP()

CRCacheManager::CRCacheManager(int nMode, CWnd* pParent) : CDialog(IDD, pParent), m_nMode(nMode)
{
    // Without an active local cache and a folder for it nothing is scanned, and the list stays
    // empty.
    CRLocalCacheSettings settings;
    if (bGetMainFrameCacheSettings(settings) && settings.bUseLocalCache && !settings.strLocalCacheFolder.IsEmpty())
        vScanFolder(settings.strLocalCacheFolder, 1);
}

// Looks only into the subfolders of the given folder, not at files lying directly in it. nDepth
// grows by one per level, so the folder text of a row is the path relative to the cache folder:
// "job" at depth 1, "u\job" at depth 2.
void CRCacheManager::vScanFolder(const CString& strFolderIn, int nDepth)
{
    using namespace kvcachemanager;
    CString strFolder = strFolderIn;
    // Trailing backslashes go, but the length limit of 3 keeps a drive root such as "C:\" intact.
    while (strFolder.GetLength() > 3 && strFolder[strFolder.GetLength() - 1] == '\\')
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    CGFindDir findDirs;
    findDirs.vFindFirst(strFolder + "\\*");
    CString strName, strDir;
    while (findDirs.bFindNext(strName, &strDir))
    {
        const CString strRelative = strLastComponents(strDir, nDepth);
        CacheElement job;
        for (const char* pszExtension : apszPatterns)
        {
            CGFindFile findFiles;
            findFiles.vFindFirst(strDir + "\\*." + pszExtension);
            CString strFile, strPath;
            while (findFiles.bFindNext(strFile, &strPath))
            {
                FileInfo info;
                // A file that vanished between the search and this query is left out of the job.
                if (!bReadFileInfo(strPath, info.strSize, info.strTime))
                    continue;
                info.strFolder = strRelative;
                info.strPath = strPath;
                job.m_aFiles.push_back(info);
            }
        }
        // Only a folder without matching files is searched deeper; once a folder counts as a job,
        // its subfolders are not visited. This also ensures that a stored job has at least one
        // file, which vFillRow and nChosenFile rely on when they use index 0.
        if (job.m_aFiles.empty())
        {
            vScanFolder(strDir, nDepth + 1);
            continue;
        }
        CString strLock = strGetLockFileName(job.m_aFiles[0].strPath);
        // If the first file has no lock file beside it, the lock of a project named like the
        // folder is tried: for folder "house" that of "house.kqp".
        if (!CRFileStatus::bExists(strLock))
            strLock = strGetLockFileName(strDir + "\\" + strName + ".kqp");
        CString strProgram;
        vReadLockFile(strLock, strProgram, job.m_strLockTime, job.m_strLockUser);
        // "-" is the default for a job without a recorded source, and vOpenSource tests for it. A
        // source that cannot be read leaves its size and time blank.
        job.m_strSourceFile = strGetProfileString("General", "CacheSourceFile", "-", strDir + "\\general.zqi");
        bReadFileInfo(job.m_strSourceFile, job.m_strSourceSize, job.m_strSourceTime);
        m_aJobs.push_back(job);
    }
}

BOOL CRCacheManager::OnInitDialog()
{
    using namespace kvcachemanager;
    CDialog::OnInitDialog();
    m_bCheckStartup = nGetSetting(SETTING_SECTION_SECURITY, nKeyCheckOnStartup) != 0;
    m_bCheckClosedown = nGetSetting(SETTING_SECTION_SECURITY, nKeyCheckOnClosedown) != 0;
    CheckDlgButton(IDC_CHECK_STARTUP, m_bCheckStartup ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CHECK_CLOSEDOWN, m_bCheckClosedown ? BST_CHECKED : BST_UNCHECKED);
    // OnSize works with differences from this rectangle, so it must be taken before
    // vRestorePlacement changes the window size.
    GetClientRect(&m_rcLastClient);
    m_grid.SubclassDlgItem(IDC_GRID, this);
    // The columns must exist before their saved widths can be applied, and the sum is taken last
    // so that it covers the final widths.
    vSetupGrid();
    vRestorePlacement();
    vRememberTotalWidth();
    return TRUE;
}

void CRCacheManager::vSetupGrid()
{
    using namespace kvcachemanager;
    const HWND h = m_grid.m_hWnd;
    GSpreadColumn aDefs[nColumns];
    for (int i = 0; i < nColumns; ++i)
        aDefs[i] = GSpreadColumn {afWidths[i], 0, 0};
    aDefs[nColAction - 1].nType = GSPREAD_BUTTON;
    const CString strTitles = strLoad(nIdsColumnTitles);
    SpreadSetMaxCols(h, nColumns);
    m_grid.vDefineColumns(aDefs, nColumns, strTitles, TRUE);
    vFillRows();
}

void CRCacheManager::vFillRows()
{
    const HWND h = m_grid.m_hWnd;
    SpreadClearData(h, SP_ALL, SP_ALL);
    SpreadSetMaxRows(h, int(m_aJobs.size()));
    SPREAD_CELLTYPE text;
    SpreadSetTypeStaticText(&text, 0);
    for (int i = 0; i < int(m_aJobs.size()); ++i)
    {
        // After a job is removed, a row may still have the combo box of the job it showed before.
        // It starts again as plain text, and vFillRow makes a combo box where the job has several
        // files.
        SpreadSetCellType(h, kvcachemanager::nColKit, i + 1, &text);
        vFillRow(i + 1, m_aJobs[size_t(i)]);
    }
}

void CRCacheManager::vFillRow(int nRow, const CacheElement& job)
{
    using namespace kvcachemanager;
    const HWND h = m_grid.m_hWnd;
    if (job.m_aFiles.size() > 1)
    {
        CString strItems;
        // The combo box takes its entries separated by tabs. They stand in the order of m_aFiles,
        // because nChosenFile uses the selected position directly as an index.
        for (const FileInfo& file : job.m_aFiles)
            strItems += (strItems.IsEmpty() ? "" : "\t") + strFileName(file.strPath);
        SPREAD_CELLTYPE type;
        SpreadSetCellType(h, nColKit, nRow, SpreadSetTypeComboBox(&type, 0, strItems));
        SpreadComboBoxSendMessage(h, nColKit, nRow, CB_SETCURSEL, 0, 0);
    }
    else
        SpreadSetData(h, nColKit, nRow, strFileName(job.m_aFiles[0].strPath));
    // Index 0 matches the entry selected in the combo box above.
    vShowFile(nRow, job.m_aFiles[0]);
    SpreadSetData(h, 5, nRow, job.m_strLockUser);
    SpreadSetData(h, 6, nRow, job.m_strLockTime);
    SpreadSetData(h, 7, nRow, job.m_strSourceFile);
    SpreadSetData(h, 8, nRow, job.m_strSourceSize);
    SpreadSetData(h, 9, nRow, job.m_strSourceTime);
    SPREAD_CELLTYPE button;
    SpreadSetCellType(h, nColAction, nRow,
                      SpreadSetTypeButton(&button, 0, strLoad(nIdsOpenSource), "", 0, "", 0, 0, 1, 0));
}

// Fills only the cells that depend on the chosen file. Lock and source belong to the whole job and
// stay when another file is picked.
void CRCacheManager::vShowFile(int nRow, const FileInfo& file)
{
    using namespace kvcachemanager;
    SpreadSetData(m_grid.m_hWnd, nColFolder, nRow, file.strFolder);
    SpreadSetData(m_grid.m_hWnd, nColSize, nRow, file.strSize);
    SpreadSetData(m_grid.m_hWnd, nColTime, nRow, file.strTime);
}

void CRCacheManager::vRestorePlacement()
{
    using namespace kvcachemanager;
    const HWND h = m_grid.m_hWnd;
    std::vector<int> aNumbers;
    vSplitNumbers(strGetProfileString(pszPlacementSection, pszPlacementKey, "", CKapApp::strGetIniPath(TRUE)),
                  aNumbers);
    // The saved text has four numbers for the window and then ten column widths, as vClose writes
    // them. Four are enough to place the window; the widths are used only when all 14 are there.
    if (aNumbers.size() >= 4)
    {
        int x = aNumbers[0], y = aNumbers[1], w = aNumbers[2], hgt = aNumbers[3];
        const int nLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const int nTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
        const int nWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int nHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
        // The right edge is corrected first, then the width, then the left edge. On a screen from
        // 0 to 1920, x 1800 with w 400 moves to 1520; with w 2500, x becomes -580, w is cut to
        // 1920 and x is raised to 0. The vertical values go the same way.
        if (x + w > nLeft + nWidth)
            x = nLeft + nWidth - w;
        w = std::min(w, nWidth);
        x = std::max(x, nLeft);
        if (y + hgt > nTop + nHeight)
            y = nTop + nHeight - hgt;
        hgt = std::min(hgt, nHeight);
        y = std::max(y, nTop);
        MoveWindow(x, y, w, hgt);
        // The controls follow the new size now, before any column width is
        // remembered, so the columns are not scaled for it afterwards.
        CRect rcClient;
        GetClientRect(&rcClient);
        OnSize(SIZE_RESTORED, rcClient.Width(), rcClient.Height());
    }
    if (aNumbers.size() == 14)
    {
        for (int c = 1; c <= nColumns; ++c)
        {
            // Column 1 is at index 4, after the window's four numbers. A 0 stands for a width that
            // could not be read when saving, and that column keeps its present width.
            const int nPixels = aNumbers[size_t(3 + c)];
            double dWidth = 0;
            if (nPixels > 0 && SpreadLogUnitsToColWidth(h, short(nPixels), &dWidth))
                SpreadSetColWidth(h, c, dWidth);
        }
        return;
    }
    // The kit names decide the second column's width; what it gives up or
    // takes goes evenly to the columns of sizes, dates, lock and source.
    double dOld = 0, dNew = 0;
    SpreadGetColWidth(h, nColKit, &dOld);
    // With no measurable text the widths from vSetupGrid stay.
    if (!SpreadGetMaxTextColWidth(h, nColKit, &dNew) || dNew <= 0)
        return;
    SpreadSetColWidth(h, nColKit, dNew);
    // If the kit column shrinks from 20 to 12, g is 8 * 0.125 - 0.1 = 0.9, and columns 3 to 9 each
    // grow by 0.8. If it grows from 12 to 20, g is -1.1 and each of them loses 1.2.
    const double g = (dOld - dNew) * 0.125 - 0.1;
    if (g == 0)
        return;
    for (int c = 3; c <= 9; ++c)
    {
        double dWidth = 0;
        SpreadGetColWidth(h, c, &dWidth);
        SpreadSetColWidth(h, c, dWidth + g - 0.1);
    }
}

// OnSize divides by this sum, so it has to be taken again after the widths change; otherwise the
// next resize scales from old figures.
void CRCacheManager::vRememberTotalWidth()
{
    m_dTotalWidth = 0;
    for (int c = 1; c <= kvcachemanager::nColumns; ++c)
    {
        double dWidth = 0;
        SpreadGetColWidth(m_grid.m_hWnd, c, &dWidth);
        m_dTotalWidth += dWidth;
    }
}

void CRCacheManager::OnSize(UINT nType, int cx, int cy)
{
    using namespace kvcachemanager;
    CDialog::OnSize(nType, cx, cy);
    // Sizes that arrive before the grid is attached are ignored, and so is minimizing, whose tiny
    // client area would collapse the controls.
    if (!m_grid.m_hWnd || m_rcLastClient.IsRectEmpty() || nType == SIZE_MINIMIZED)
        return;
    const int dx = cx - m_rcLastClient.Width();
    const int dy = cy - m_rcLastClient.Height();
    // A repeated call with the same size ends here. vRestorePlacement calls OnSize itself after
    // MoveWindow, and without this test a second pass would take another 0.1 off the columns once
    // their total is known.
    if (dx == 0 && dy == 0)
        return;
    m_rcLastClient = CRect(0, 0, cx, cy);
    auto rcOf = [this](HWND hWnd) {
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        ScreenToClient(&rc);
        return rc;
    };
    // The grid takes up the whole change in size, the check boxes only move down or up, and the
    // close button keeps its distance from the lower right corner.
    if (HWND hGrid = m_grid.m_hWnd)
    {
        CRect rc = rcOf(hGrid);
        ::MoveWindow(hGrid, rc.left, rc.top, rc.Width() + dx, rc.Height() + dy, TRUE);
    }
    for (int nId : {int(IDC_CHECK_STARTUP), int(IDC_CHECK_CLOSEDOWN)})
        if (HWND hWnd = hChild(this, nId))
        {
            CRect rc = rcOf(hWnd);
            ::MoveWindow(hWnd, rc.left, rc.top + dy, rc.Width(), rc.Height(), TRUE);
        }
    if (HWND hClose = hChild(this, IDCANCEL))
    {
        CRect rc = rcOf(hClose);
        ::MoveWindow(hClose, rc.left + dx, rc.top + dy, rc.Width(), rc.Height(), TRUE);
    }
    // No total yet means that the widths are still being set up, so the columns are left alone.
    if (m_dTotalWidth <= 0)
        return;
    double dRowHeader = 0;
    SpreadGetColWidth(m_grid.m_hWnd, 0, &dRowHeader);
    RECT rcGrid {};
    SpreadGetClientRect(m_grid.m_hWnd, &rcGrid);
    double dClient = 0;
    SpreadLogUnitsToColWidth(m_grid.m_hWnd, short(rcGrid.right - rcGrid.left), &dClient);
    // The row header does not scale and is taken off first. With a client width of 110, a header
    // of 10 and a total of 80 the ratio is 1.25, so a column of 20 becomes 24.9. Column 10 with
    // the buttons keeps its width.
    const double dRatio = (dClient - dRowHeader) / m_dTotalWidth;
    for (int c = 1; c <= 9; ++c)
    {
        double dWidth = 0;
        SpreadGetColWidth(m_grid.m_hWnd, c, &dWidth);
        SpreadSetColWidth(m_grid.m_hWnd, c, dWidth * dRatio - 0.1);
    }
    vRememberTotalWidth();
    Invalidate();
}

void CRCacheManager::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // The size of a control in the dialog sets the smallest window size. The message can arrive
    // while the window is being created, before that control exists, and then the system's limits
    // stay.
    if (HWND hMin = kvcachemanager::hChild(this, IDC_MIN_SIZE))
    {
        CRect rc;
        ::GetWindowRect(hMin, &rc);
        lpMMI->ptMinTrackSize.x = rc.Width();
        lpMMI->ptMinTrackSize.y = rc.Height();
    }
}

// nRow must be a valid row counted from 1; the callers check it. A job with one file has no combo
// box to ask, and a missing or invalid selection falls back to the first file.
int CRCacheManager::nChosenFile(int nRow)
{
    const CacheElement& job = m_aJobs[size_t(nRow - 1)];
    if (job.m_aFiles.size() < 2)
        return 0;
    const int nSel = int(SpreadComboBoxSendMessage(m_grid.m_hWnd, kvcachemanager::nColKit, nRow, CB_GETCURSEL, 0, 0));
    return nSel >= 0 && nSel < int(job.m_aFiles.size()) ? nSel : 0;
}

LRESULT CRCacheManager::OnGridCombo(WPARAM, LPARAM lParam)
{
    const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
    // The row is tested against the job list because it is used as an index right after.
    if (!pCell || pCell->Col != kvcachemanager::nColKit || pCell->Row < 1 || pCell->Row > int(m_aJobs.size()))
        return 0;
    vShowFile(pCell->Row, m_aJobs[size_t(pCell->Row - 1)].m_aFiles[size_t(nChosenFile(pCell->Row))]);
    return 0;
}

LRESULT CRCacheManager::OnGridButton(WPARAM, LPARAM lParam)
{
    const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
    if (pCell && pCell->Col == kvcachemanager::nColAction && pCell->Row >= 1 && pCell->Row <= int(m_aJobs.size()))
        vOpenSource(pCell->Row);
    return 0;
}

namespace kvcachemanager
{
// The renames of an opening that failed, undone: the chosen file goes back
// to its name first, then the project file moved aside takes its place again.
void vUndoRenames(const CString& strChosen, const CString& strProject, const CString& strMovedAside)
{
    // Both renames share one try block: if the chosen file cannot give up the project name, the
    // second rename, which needs that name free, is not attempted.
    try
    {
        if (!strChosen.IsEmpty())
            CFile::Rename(strProject, strChosen);
        if (!strMovedAside.IsEmpty())
            CFile::Rename(strMovedAside, strProject);
    }
    catch (CException* e)
    {
        e->Delete();
    }
}
} // namespace kvcachemanager

void CRCacheManager::vOpenSource(int nRow)
{
    using namespace kvcachemanager;
    if (nRow < 1 || nRow > int(m_aJobs.size()))
        return;
    // At startup, or when this is the last job, a successful opening ends the dialog. The window
    // is only hidden meanwhile, so a failure can show it again and vClose can still read its
    // controls.
    const bool bCloseAfter = m_nMode == MODE_STARTUP || m_aJobs.size() < 2;
    const bool bHidden = bCloseAfter && m_hWnd;
    if (bHidden)
        ShowWindow(SW_HIDE);
    const CacheElement& job = m_aJobs[size_t(nRow - 1)];
    // The path is copied and the selection read now, while the row still has its combo box.
    const CString strChosen = job.m_aFiles[size_t(nChosenFile(nRow))].strPath;
    const CString strBase = strStripExtensions(strChosen);
    const CString strProject = strBase + ".kqp";
    CString strMovedAside;
    bool bRenamed = false;
    bool bOpened = false;
    try
    {
        // Choosing "house.bak" while "house.kqp" exists moves "house.kqp" to "house.tmpbak" and
        // then renames "house.bak" to "house.kqp". Choosing the kqp file itself needs no rename;
        // case is ignored, as Windows does in file names.
        if (strChosen.CompareNoCase(strProject) != 0)
        {
            if (CRFileStatus::bExists(strProject))
            {
                const CString strAside = strNextFreeName(strBase + ".tmpbak");
                CFile::Rename(strProject, strAside);
                // Set only after the rename has succeeded, like bRenamed below, so that the undo
                // reverses just the steps that took place.
                strMovedAside = strAside;
            }
            CFile::Rename(strChosen, strProject);
            bRenamed = true;
        }
        // "-" marks a job whose source is not known: the cached file itself opens.
        const bool bHasSource = !job.m_strSourceFile.IsEmpty() && job.m_strSourceFile != "-";
        CWinApp* pApp = AfxGetApp();
        bOpened = pApp && pApp->OpenDocumentFile(bHasSource ? job.m_strSourceFile : strProject) != nullptr;
        // The backup waits until the opening has succeeded, because until then the undo needs the
        // file that was moved aside. An exception from here leaves bOpened true, so the renames
        // stand.
        if (bOpened && !strMovedAside.IsEmpty())
            vBackUpMovedAside(strMovedAside);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    // Whatever stopped the opening, also a backup gone since the scan, the
    // job gets its files back: a project file left moved aside would drop
    // the job from the cache.
    if (!bOpened)
    {
        vUndoRenames(bRenamed ? strChosen : CString(), strProject, strMovedAside);
        if (bHidden)
            ShowWindow(SW_SHOW);
        return;
    }
    if (bCloseAfter)
    {
        vClose();
        return;
    }
    // The rows behind the removed one move up, and the refill brings the grid back in step with
    // the list. The reference job must not be used after this.
    m_aJobs.erase(m_aJobs.begin() + (nRow - 1));
    vFillRows();
}

// Without a main frame, or with backups turned off in the settings, nothing is done and the file
// keeps its temporary name.
void CRCacheManager::vBackUpMovedAside(const CString& strPath)
{
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!pFrame)
        return;
    CRLocalCacheSettings settings;
    pFrame->vGetProgramSettings(settings);
    if (settings.nCreateBackup != 0)
        pFrame->vMakeNumberedBackup(strPath);
}

void CRCacheManager::OnCancel() { vClose(); }

void CRCacheManager::vClose()
{
    using namespace kvcachemanager;
    // Everything is read from the controls here, so this has to come before EndDialog.
    vSetSetting(SETTING_SECTION_SECURITY, nKeyCheckOnStartup, IsDlgButtonChecked(IDC_CHECK_STARTUP) ? 1 : 0);
    vSetSetting(SETTING_SECTION_SECURITY, nKeyCheckOnClosedown, IsDlgButtonChecked(IDC_CHECK_CLOSEDOWN) ? 1 : 0);
    CRect rc;
    GetWindowRect(&rc);
    CString strPlacement;
    strPlacement.Format("%d,%d,%d,%d", rc.left, rc.top, rc.Width(), rc.Height());
    for (int c = 1; c <= nColumns; ++c)
    {
        double dWidth = 0;
        int nPixels = 0;
        // A failed reading is written as 0 instead of being left out, since vRestorePlacement
        // accepts the widths only from a text of exactly 14 numbers.
        if (!SpreadGetColWidth(m_grid.m_hWnd, c, &dWidth) || !SpreadColWidthToLogUnits(m_grid.m_hWnd, dWidth, &nPixels))
            nPixels = 0;
        CString strWidth;
        strWidth.Format(",%d", nPixels);
        strPlacement += strWidth;
    }
    bWriteProfileString(pszPlacementSection, pszPlacementKey, strPlacement, CKapApp::strGetIniPath(TRUE));
    // The result is IDCANCEL after a successful opening too, so it does not tell the caller
    // whether a job was opened.
    EndDialog(IDCANCEL);
}

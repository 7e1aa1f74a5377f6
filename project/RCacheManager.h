// The cache manager: the jobs found in the local project cache, with their
// files, lock marks and the source each came from, and the way back into
// one of them (a backup can stand in for the project file).
#pragma once

#include "dialogs/GSpread.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"

#include <vector>

struct MINMAXINFO;

// One cached file of a job.
struct FileInfo
{
    CString strFolder = "-";  // the job folder below the level the scan started from
    CString strPath;
    CString strSize;
    CString strTime;
};

// One job of the cache.
struct CacheElement
{
    std::vector<FileInfo> m_aFiles;  // "kqp" files, then "$$$", then "bak"
    CString m_strLockUser;
    CString m_strLockTime;
    CString m_strSourceFile = "-";
    CString m_strSourceSize;
    CString m_strSourceTime;
};

class CRCacheManager : public CDialog
{
public:
    enum
    {
        IDD = 3200,
        IDC_GRID = 1033,
        IDC_CHECK_STARTUP = 1036,
        IDC_CHECK_CLOSEDOWN = 1039,
        IDC_MIN_SIZE = 1193,
    };
    enum EMode { MODE_STARTUP = 0, MODE_CLOSEDOWN = 1 };

    // Scans the cache at once when the program works through one.
    CRCacheManager(int nMode, CWnd* pParent = nullptr);

    // The jobs below the folder; nDepth counts the folder levels that name a
    // job's relative folder.
    void vScanFolder(const CString& strFolder, int nDepth);
    const std::vector<CacheElement>& aGetJobs() const { return m_aJobs; }

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The row's job reopened: the chosen backup made the project file first,
    // every rename undone when the project does not open.
    void vOpenSource(int nRow);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg LRESULT OnGridButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridCombo(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void vSetupGrid();
    void vFillRows();
    void vFillRow(int nRow, const CacheElement& job);
    void vShowFile(int nRow, const FileInfo& file);
    void vRestorePlacement();
    void vRememberTotalWidth();
    int nChosenFile(int nRow);
    void vClose();
    // The project file moved aside for a backup is kept as a numbered backup.
    void vBackUpMovedAside(const CString& strPath);

    std::vector<CacheElement> m_aJobs;
    int m_nMode;
    BOOL m_bCheckStartup = TRUE;
    BOOL m_bCheckClosedown = TRUE;
    CRect m_rcLastClient;
    double m_dTotalWidth = 0;
    CGSpread m_grid;
};

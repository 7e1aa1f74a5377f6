// Finding projects by their job texts: a worker walks a folder tree, reads
// the four job texts of every project file and backup it passes and reports
// the ones holding a keyword; the dialog lists them with their folder and
// texts, previews the chosen one and opens it.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/StopWatch.h"

#include <vector>

class CAbstractPreview;
class CListCtrl;
class CRuntimeClass;
struct SSearchProjectArgs;

class CRSearchProjectItem
{
public:
    CString m_strPath;
    CString m_astrText[4];
};

class CRSearchProjectDlg : public CRDialog
{
public:
    enum
    {
        IDD = 3078,
        IDC_FOLDER = 3081,
        IDC_BROWSE = 1050,
        IDC_FILE = 3079,
        IDC_FILE_TYPE = 1111,
        IDC_KEYWORDS = 2072,
        IDC_SEARCH = 3080,
        IDC_PREVIEW = 1522,
        IDC_RESULTS = 2070,
        IDC_STATUS = 1210,
        IDC_FRAME_1 = 2074,
        IDC_FRAME_2 = 2075,
    };
    // Posted by the worker: a matching project (the dialog takes the
    // record), a folder or file being examined (the dialog takes the text),
    // the end of the search.
    enum
    {
        WM_SEARCH_FOUND = WM_USER + 1,
        WM_SEARCH_STATUS = WM_USER + 2,
        WM_SEARCH_ENDED = WM_USER + 3,
    };

    explicit CRSearchProjectDlg(CWnd* pParent = nullptr);
    ~CRSearchProjectDlg() override;
    CRSearchProjectDlg(const CRSearchProjectDlg&) = delete;
    CRSearchProjectDlg& operator=(const CRSearchProjectDlg&) = delete;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The job texts 1 to 4 of a project file read through a document of
    // the program's class: 4, 0 when the file cannot be opened (or there is
    // no document class), -1 when reading it fails.
    static int nReadJobTexts(CRuntimeClass* pDocClass, const CString& strPath, CStringArray& aTexts);
    // Keywords already lower case; texts as read.
    static bool bMatches(int nRead, const CStringArray& aTexts, const CStringArray& aKeywords);
    // The folder column: a project kept in a folder of its own name lists
    // that folder's parent.
    static CString strShownFolder(const CString& strPath);
    // The keyword field split at blanks, lowered.
    static void vSplitKeywords(const CString& strField, CStringArray& aKeywords);

    CString m_strOpenedPath;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSearchFound(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSearchStatus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSearchEnded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* pList() const;
    void vOnSearch();
    void vStartSearch();
    // True when the worker had to be given up.
    bool bStopSearch();
    void vClearResults();
    void vSaveSettings();
    void vBrowse();
    void vUpdateSelection();
    void vRepaintFrames();
    void vSetColumnWidths();
    void vSortBy(int nColumn);
    static int CALLBACK nCompareRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    std::vector<CRSearchProjectItem*> m_aRecords;
    CAbstractPreview* m_pPreview = nullptr;
    CRect m_rcFrame1;
    CRect m_rcFrame2;
    CRgn m_rgnFrame1;
    CRgn m_rgnFrame2;
    HANDLE m_hStop = nullptr;
    HANDLE m_hThread = nullptr;
    SSearchProjectArgs* m_pArgs = nullptr;
    LPARAM m_nSerial = 0;
    bool m_bSearching = false;
    int m_nLastPreviewed = -1;
    int m_nSortColumn = -1;
    bool m_bSortDescending = false;
    CGStopWatch m_watch;
};

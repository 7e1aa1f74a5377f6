// Packing many projects of the project folder into zip archives of the
// archive folder, or unpacking them back, in one run: the list dialog that
// picks the folders and projects, the question when a target exists, and
// the progress window that does the run.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxColl.h"
#include "project/ROpenPreview.h"

struct NMHDR;

class CRArchiveProjectsDlg : public CRDialog
{
public:
    enum
    {
        IDD = 583,
        IDC_FROM = 1643,
        IDC_TO = 1644,
        IDC_LIST = 1645,
        IDC_INCLUDE_RESULTS = 1646,
        IDC_DELETE_DONE = 1647,
        IDC_BROWSE_FROM = 1648,
        IDC_BROWSE_TO = 1649,
        IDC_PREVIEW = 1650,
        IDC_SELECT_ALL = 1659,
    };
    // bPack 1 packs project folders, 0 unpacks archives.
    explicit CRArchiveProjectsDlg(bool bPack, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void vFillList();
    void vSortList();
    // A click on a column header: that column ascending, or the other way
    // round when it is already the sort column.
    void vOnColumnClick(int nColumn);
    const CStringArray* pGetSelection() const { return &m_aSelection; }

    bool m_bPack;
    CString m_strFrom;
    CString m_strTo;
    bool m_bIncludeDesignResults = true;
    bool m_bDeleteWhenDone = false;
    int m_nSortColumn = 0;
    int m_nSortDirection = 1;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void vOnItemChanged(int nItem);
    void vUpdateOk();
    void vSelectAll();
    void vBrowse(int nEditId);
    void vShowPreview(int nItem);
    bool bIsOpenProject(const CString& strName) const;

    CStringArray m_aSelection;
    CROpenPreview m_preview;
    bool m_bPreviewLoaded = false;
    bool m_bFilling = false;
};

class CRArchiveConflict : public CDialog
{
public:
    enum
    {
        IDD = 585,
        IDC_YES = 1653,
        IDC_SKIP = 1654,
        IDC_RENAME = 1655,
        IDC_NEW_NAME = 1656,
        IDC_HANDLE_ALL = 1657,
        IDC_TEXT = 1658,
    };
    enum EChoice { CHOICE_REPLACE = 0, CHOICE_SKIP = 1, CHOICE_RENAME = 2 };
    explicit CRArchiveConflict(const CString& strName, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strName;
    int m_nChoice = CHOICE_REPLACE;
    CString m_strNewName;
    bool m_bHandleAll = false;
};

class CRArchiveProjectsInAction : public CRDialog
{
public:
    enum { IDD = 584, IDC_FROM = 1643, IDC_TO = 1644, IDC_PROGRESS = 1651, IDC_ACTION = 1652, IDC_CANCEL = 3 };
    explicit CRArchiveProjectsInAction(bool bPack, CWnd* pParent = nullptr);
    ~CRArchiveProjectsInAction() override;

    // Shows the window and packs or unpacks the projects one by one; the
    // window goes at the end.
    void vRun(const CString& strFrom, const CString& strTo, const CStringArray& aSelection, bool bDeleteWhenDone,
              bool bIncludeDesignResults);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

    bool m_bPack;
    bool m_bCancel = false;

protected:
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void vPump();
};

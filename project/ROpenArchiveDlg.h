// Names a project archive to open, helped by a search of the archive
// folder while the user types, and edits the archive settings of section
// "OpenArchive". In settings-only mode the project name and "Open" are off.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/Separator.h"

class CROpenArchiveDlg : public CRDialog
{
public:
    enum
    {
        IDD = 3111,
        IDC_PROJECT = 2132,
        IDC_BROWSE_PROJECT = 2139,
        IDC_FROM = 1643,
        IDC_BROWSE_FROM = 1648,
        IDC_TO = 1644,
        IDC_BROWSE_TO = 1649,
        IDC_BACKUP_ON_OPEN = 2133,
        IDC_BACKUP_FOLDER = 2134,
        IDC_BROWSE_BACKUP = 2135,
        IDC_REPLACE_BACKUP = 2150,
        IDC_DELETE_ORIGINAL = 2136,
        IDC_CONFIRM_FOLDER = 2188,
        IDC_CONFIRM_NAME = 2189,
        IDC_AUTO_ARCHIVE = 2137,
        IDC_DELETE_AFTER = 2138,
        IDC_CLOSE = 1422,
        IDC_SEP_GENERAL = 1916,
        IDC_SEP_OPEN = 1917,
        IDC_SEP_OTHER = 2168,
        IDC_SEP_CLOSE = 2092,
        SEARCH_TIMER = 1,
    };
    explicit CROpenArchiveDlg(bool bSettingsOnly, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // False only when searching and no archive was found (the user was
    // told and nothing was stored).
    bool bStoreSettings(bool bSearch);
    bool bFindArchive();
    // Lists the archives whose names begin with the typed text; with the
    // limit the list stops after 101 entries and offers the rest.
    void vSearchArchives(bool bLimit);
    void vUpdateControls();

    CString m_strProject;
    CString m_strToFolder;
    CString m_strFromFolder;
    CString m_strBackupFolder;
    CString m_strFoundPath;
    bool m_bFound = false;
    bool m_bSettingsOnly;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    void vReadControls();
    void vRestoreTypedText(bool bCaretAtEnd);
    void vOnProjectSelChange(bool bClosing);
    void vBrowseArchive();
    void vBrowseFolder(int nEditId, int nPlacesKind);

    CSeparator m_aSeparators[4];
    CString m_strLastTyped;
    DWORD m_dwLastSelection = 0;
    int m_nPreviousCount = -1;
    // The dialog's own text changes of the combo's edit are no typing.
    bool m_bSettingText = false;
};

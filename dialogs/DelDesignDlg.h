// The dialogs of "delete design results": the scope, the confirmation of
// each folder and the progress window with its Cancel; and the search for
// the folders the truss design program left beside project files.
#pragma once

#include "dialogs/GDlgHelp.h"

class CStringArray;

class CRDelDlg : public CRDialog
{
public:
    explicit CRDelDlg(CWnd* pParent = nullptr);

    CString m_strSubdirectory;
    int m_bConfirm = 1;
    int m_bCurrentProjectChosen = 0;
    int m_bCurrentProjectPossible = 1;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    afx_msg void OnCurrentProject();
    afx_msg void OnAllProjects();
    DECLARE_MESSAGE_MAP()
};

class CRConfDelDlg : public CRDialog
{
public:
    explicit CRConfDelDlg(CWnd* pParent = nullptr);

    CString m_strDirectory;
    CString m_strProject;
    int m_bCurrentProjectMode = 1;
    int m_bAll = 0;
    int m_bDeleteThis = 1;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    afx_msg void OnAll();
    afx_msg void OnNo();
    DECLARE_MESSAGE_MAP()
};

class CRDelProc : public CRDialog
{
public:
    CRDelProc();

    CString m_strFolder;
    int m_bCancelRequested = 0;
    int m_nUnused = 0;

    BOOL bCreateModeless();
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// A design-result folder: named "tmp" in any case, itself no link, holding
// at least one "*.DAT" file, and lying beside a project file (a "*.kqp" in
// its parent folder). Only such folders may be deleted.
bool bIsDesignResultFolder(const CString& strFolder);
// Every design-result folder below the root, lower case and sorted; links
// to folders are not entered.
void vFindDesignResultFolders(const CString& strRoot, CStringArray& arFolders);
// Deletes the folder's files one by one and then the folder; a link inside
// it is removed as a link, never followed. A cancelled progress window stops
// after the current file. False when the folder is no design-result folder
// or was not removed.
bool bDeleteDesignResultFolder(const CString& strFolder, CRDelProc* pProgress = nullptr);

// The project open dialog with the preview of the project files' pictures.
// Projects are kept one per folder, the project file named after its
// folder: entering or selecting a folder finds and previews its project,
// and a selected folder puts its project into the file-name box so that
// Open opens it at once.
#pragma once

#include "dialogs/GPreviewFileDialog.h"

#include <memory>

class CROpenPreview;

class CRPreviewFileDialog : public CGPreviewFileDialog
{
public:
    CRPreviewFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                        LPCTSTR lpszFilter, CWnd* pParentWnd = nullptr);
    ~CRPreviewFileDialog() override;

    // A quick series of folder changes costs one search: the timer's.
    void OnFolderChange() override;
    void vPreviewFolder(const CString& strPath) override;

    // The project file of a folder: <folder>\<folder name> with the project
    // extension, else the first project file a search of the folder finds;
    // empty for none. The title is the name the dialog's list shows it under.
    CString strFindFolderProject(const CString& strFolder, CString& strTitle) const;
    // The dialog's default extension with its dot: the project type it
    // opens; ".kqp" when it names none.
    CString strGetProjectExtension() const;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    CString strNameBoxText() const;

    std::unique_ptr<CROpenPreview> m_pOpenPreview;
    // The name box as the folder was entered: a user who has typed since
    // keeps what was typed.
    CString m_strNameAtFolderChange;
};

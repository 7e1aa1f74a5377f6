// Choosing a folder with the program's open dialog and its favourite
// places: relabelled for folders, the file types hidden, and OK taking the
// folder on show (or a folder typed into the name field). A file pattern
// given as the file name ("*.pdf") lists files of that kind for
// orientation; left in the field, OK still picks the folder on show.
// Unlike the shell's own picker it never changes the process's current
// folder: the chosen folder is only reported.
#pragma once

#include "dialogs/FileDialogEx.h"

class CGDirectoryBrowserDlg : public CFileDialogEx
{
public:
    CGDirectoryBrowserDlg(const CString& strInitialFolder, int nPlacesKind, const CString& strFileName,
                          CWnd* pParentWnd = nullptr);
    ~CGDirectoryBrowserDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnInitDone() override;

    // OK of the dialog window: the folder to choose from the name field, or
    // false (after telling the user) when the name is no folder.
    bool bAcceptFolder();

    // The initial folder, then the chosen one without a trailing "\" (but
    // for a drive root such as "C:\").
    CString m_strFolder;
    CString m_strPatternExt;

private:
    CString m_strInitialDir;
};

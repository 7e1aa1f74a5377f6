// The program's open and save dialog: the framework's file dialog with the
// program's child template, whose places bar shows five favourite places
// chosen per kind of dialog, and a "&Customize..." button under the bar
// that edits them and reopens the dialog in the folder that was showing.
//
// The places live in the application INI (section per kind, "Place%i" =
// "%i|%s": type and value); before each run they are written as the
// policy values of the places bar under a private key of the program, and
// the current user's registry root is redirected to that key only while
// the dialog runs.
#pragma once

#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxCtrl.h"

#include <functional>

#define IDC_CUSTOMIZE_PLACES 1874
#define IDD_FILEDIALOG_CHILD 970

class CFileDialogEx : public CFileDialog
{
public:
    // Kinds: 0 projects, 1 templates, 2 system files, 3 resources, 4
    // archives, 5 the truss design program's jobs; others (-1) the rest.
    CFileDialogEx(int nPlacesKind, BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                  LPCTSTR lpszFileName = nullptr, DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    void vWritePlacesBar();
    int nRunCommonDialog();

    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnFileNameOK() override;
    void OnInitDone() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void OnTypeChange() override;
    afx_msg void OnCustomizePlaces();

    // The places editor of the program's settings: runs for a kind and
    // returns IDOK when it wrote new places.
    using PlacesEditor = std::function<INT_PTR(int nPlacesKind, CWnd* pParent)>;
    static void vSetPlacesEditor(PlacesEditor fnEditor);

    // The INI section of a kind's places and the folder a program folder
    // code names (-1: the code of the dialog's kind).
    static CString strGetPlacesSection(int nPlacesKind);
    static CString strGetProgramFolder(int nCode);

    CButton m_btnCustomize;
    CString m_strRestartFolder;
    int m_nPlacesKind;
    bool m_bPlacesWritten = false;
    bool m_bRestart = false;

protected:
    DECLARE_MESSAGE_MAP()
};

// The private key that stands for the current user's root while a file
// dialog runs, and the places bar key below it.
extern const char* const pszPlacesRootKey;
extern const char* const pszPlacesBarKey;

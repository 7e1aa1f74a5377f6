// The name and folder of a project: for a new project (with a template),
// for saving the project in a new folder, and for converting it to another
// design code. The caller sets the working folder and the mode flags
// before DoModal and reads the results after OK.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "views/ParsedEdit.h"

class CRNewDlg : public CRDialog
{
public:
    explicit CRNewDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    enum { IDD = 242, nMaxLength = 80 };

    CString m_strProjectName;
    CString m_strSubdirectory;
    // The working folder plus the subdirectory, lower case.
    CString m_strProjectFolder;
    // The working folder, lower case; after browsing it ends in "\".
    CString m_strBase;
    // The template chosen for a new project (lower case), else empty.
    CString m_strTemplatePath;
    // The user's answer to keeping a browsed folder for future projects.
    BOOL m_bUseFolderInFuture = FALSE;
    BOOL m_bUseWizard = FALSE;
    BOOL m_bImportSettings = FALSE;
    BOOL m_bAutoArchive = FALSE;
    // The copy box; checked by the caller when design files are copied by
    // default.
    BOOL m_bCopyDesignFiles = FALSE;
    // Mode flags. In the save-as modes m_bSaveAs becomes the copy decision
    // on OK (1 copy the design files, 0 not; always 1 for change-code).
    int m_bSaveAs = 0;
    int m_bCopyDisabled = 0;
    int m_bChangeCode = 0;
    int m_bArchiveProject = 0;
    // Set when OK made the project folder: a caller that does not go on
    // with the project can take it away again.
    bool m_bMadeFolder = false;

protected:
    afx_msg void OnChangeName();
    afx_msg void OnChangeSubdirectory();
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    // The boxes a mode hides leave no empty rows: the dialog closes up.
    void vCloseHiddenBoxes();
    void vUpdateFolder();
    void vEnableOk();
    // The template of a new project; false when the user cancelled.
    bool bChooseTemplate();
    // False when the user keeps the existing project file.
    bool bConfirmOverwrite(const CString& strFile);
    void vStoreChoices();

    CParsedEdit m_editName;
    CParsedEdit m_editSubdirectory;
    bool m_bSubdirectoryEdited = false;
    bool m_bFilling = false;
};

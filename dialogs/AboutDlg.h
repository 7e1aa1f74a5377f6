// The About box: the about picture with version, copyright and title, the
// program folder and the application INI as links, and the agreement.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

class CAboutDlg : public CDialog
{
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    // The texts of the two links: the program folder in its long form and
    // the application INI path, both lower case.
    static CString strGetProgramFolderText();
    static CString strGetIniPathText();

protected:
    afx_msg void OnPaint();
    afx_msg void OnOpenLink(UINT nID);
    afx_msg void OnEula();
    DECLARE_MESSAGE_MAP()
};

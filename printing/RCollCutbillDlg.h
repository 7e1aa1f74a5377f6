// Further projects for one collective cutting bill: the project folders of
// a folder, ticked by the user, each with its date, and a preview of the
// project under the cursor.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxColl.h"
#include "project/ROpenPreview.h"

class CRCollCutbillDlg : public CRDialog
{
public:
    CRCollCutbillDlg(CWnd* pParent, const CString& strStartFolder);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void vFillProjects();
    void vSort();

    CString strFolderEdit;
    CStringList lstChosen;
    CROpenPreview preview;
    CString strFolder;
    int nSortColumn = 1;
    int nSortDirection = -1;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    bool bPreviewLoaded = false;
    bool bFilling = false;
};

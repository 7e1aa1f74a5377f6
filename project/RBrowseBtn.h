// A "Browse..." button beside an edit: it opens the program's open dialog
// with the system files' places and writes the chosen file, or with
// multiple selection the chosen files each in double quotes, into the
// edit. Without an attached edit it is a plain button.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"

class CRBrowseBtn : public CButton
{
public:
    void vAttachEdit(CEdit* pEdit) { m_pEdit = pEdit; }
    // The filter text comes from the string table.
    void vSetFilter(UINT nFilterId);
    void vBrowse();

    // The folder and file names a multiple-selection dialog starts with,
    // taken from the edit's text: one path, or several in double quotes
    // of which only existing files count.
    static void vCollectInitialNames(const CString& strEditText, CString& strFolder, CStringArray& arNames);
    // The edit's text for the chosen paths.
    static CString strJoinPaths(const CStringArray& arPaths);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CEdit* m_pEdit = nullptr;
    CString m_strTitle;
    CString m_strFilter;
    bool m_bMultipleSelection = false;
};

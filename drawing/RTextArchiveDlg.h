// The text archive: reusable texts kept under an ID in "text.dat" in the
// program's system folder, opened into a text or stored from one.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"

// "text.dat" in the program's system folder.
CString strTextArchivePath();

class CRTextArchiveDlg : public CRDialog
{
public:
    enum { IDD = 328, IDC_ID = 1262, IDC_LIST = 1263, IDC_TEXT = 1264, IDC_DELETE = 1265 };
    // bOpen 1 picks a stored text, 0 stores the dialog's text.
    CRTextArchiveDlg(int bOpen, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The chosen text after OK in open mode; the text to store in save mode.
    CString m_strText;

protected:
    afx_msg void OnChangeId();
    afx_msg void OnSelectEntry();
    afx_msg void OnDoubleClickEntry();
    afx_msg void OnDelete();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void vReadArchive();
    void vShowEntry(int nIndex);
    void vRewriteIndex();
    // Asks before writing over an ID already stored; false keeps the dialog open.
    bool bSave();

    int m_bOpen;
    bool m_bShowingId = false;
    CStringArray m_aIds;
    CStringArray m_aTexts;
    CBrush m_brWhite;
};

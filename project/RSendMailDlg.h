// What the document's mail command puts into the mail: a project package
// for the truss design side, or a viewer file. The command fills the
// members before the dialog opens and reads them after OK.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/SXButton.h"

class CRSendMailDlg : public CRDialog
{
public:
    explicit CRSendMailDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nVersion = 0;  // 0 the current version, 1 a previous one
    CString m_strVersionName;
    int m_nAttachment = 0;  // 0 roof layout, 1 truss files, 2 design results
    int m_bTroubleShooting = 0;
    int m_bSystemFiles = 0;
    int m_bClientFiles = 0;
    int m_bLockTimber = 0;
    int m_bArchive = 1;
    int m_bViewer = 0;
    int m_bBackground = 0;
    int m_bLayerEditing = 0;
    int m_bViewerLink = 0;
    int m_bAttachPdf = 0;
    CString m_strPdfFolder;
    bool m_bLockPrinting = false;
    bool m_bPrintTrusses = false;

protected:
    CSXButton m_btnDisplay;

    void vApplyRules();
    void vApplyVersionRule();
    void vApplyTroubleRule();
    void vApplyViewerRule();
    void vApplyPdfRule();
    void vApplyAttachmentRule();
    void vUpdatePdfText();
    void OnOK() override;
    afx_msg void OnVersion();
    afx_msg void OnTroubleShooting();
    afx_msg void OnViewer();
    afx_msg void OnAttachPdf();
    afx_msg void OnAttachment();
    afx_msg void OnBrowse();
    afx_msg void OnDisplayOptions();
    afx_msg void OnPrintTrusses();
    DECLARE_MESSAGE_MAP()
};

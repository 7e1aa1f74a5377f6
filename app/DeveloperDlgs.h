// The developers' dialogs of the main frame: how many redraws or model
// updates to time, and the test flags with the trace output.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

class CRTestFlags;

class CRRedrawDlg : public CDialog
{
public:
    enum { IDD = 244, IDC_COUNT = 1059 };
    explicit CRRedrawDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nRedraws = 0;
};

class CRUpdateDlg : public CDialog
{
public:
    enum { IDD = 272, IDC_COUNT = 1061, IDC_FLAGS = 1183 };
    // The update flags that 0 stands for: every stage.
    enum { nAllStages = 2047 };
    explicit CRUpdateDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    int nStages() const { return m_nFlags == 0 ? int(nAllStages) : m_nFlags; }

    int m_nUpdates = 1;
    int m_nFlags = 0;
};

class CRTestFlagDlg : public CDialog
{
public:
    enum {
        IDD = 248,
        IDC_FLAG_NUMBER = 1000, IDC_FLAG_VALUE = 1001, IDC_REPORT_PARAMETER = 1003,
        IDC_TRACE_TARGET = 1022, IDC_TRACE_LEVEL = 1094, IDC_REPORT_TARGET = 1095,
        IDC_SET_FLAG = 1096, IDC_REPORT = 1097,
    };
    CRTestFlagDlg(CRTestFlags& flags, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nTraceTarget = -1;
    int m_nTraceLevel = -1;
    int m_nReportTarget = -1;
    int m_nReportParameter = 0;
    int m_nFlagValue = 0;
    int m_nFlagNumber = 0;

protected:
    afx_msg void OnLeaveFlagNumber();
    afx_msg void OnSetFlag();
    // Dumps the active project's model to the chosen report target.
    afx_msg void OnReport();
    DECLARE_MESSAGE_MAP()

private:
    CRTestFlags& m_flags;
};

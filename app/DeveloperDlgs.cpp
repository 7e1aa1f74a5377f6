/*
 * Moves numbers and list choices between dialog controls and member fields through the framework's
 * data exchange. The two count dialogs do just that and accept 0 to 32767. The test-flag dialog
 * acts while it stays open: its handlers first read the controls with UpdateData(TRUE), stop if
 * that fails, and then read or set a flag or dump the active document. It holds the flags by
 * reference, so they must outlive it.
 */
#include "app/DeveloperDlgs.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"

namespace kvdeveloper {
// Counts and numbers the developers enter are 16-bit positive values.
const int nMaxCount = 32767;

// Replaces the list's content and selects entry nSel; -1 leaves nothing selected. A dialog without
// that control is passed over.
void vFillList(CWnd* pDlg, int nId, const char* const* apszItems, int nItems, int nSel)
{
    CComboBox* pList = static_cast<CComboBox*>(pDlg->GetDlgItem(nId));
    if (pList == nullptr)
        return;
    pList->ResetContent();
    for (int i = 0; i < nItems; ++i)
        pList->AddString(apszItems[i]);
    pList->SetCurSel(nSel);
}
}

CRRedrawDlg::CRRedrawDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CRRedrawDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COUNT, m_nRedraws);
    DDV_MinMaxInt(pDX, m_nRedraws, 0, kvdeveloper::nMaxCount);
}

CRUpdateDlg::CRUpdateDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CRUpdateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COUNT, m_nUpdates);
    DDV_MinMaxInt(pDX, m_nUpdates, 0, kvdeveloper::nMaxCount);
    DDX_Text(pDX, IDC_FLAGS, m_nFlags);
    // Each range check follows the exchange of its own field directly, since a failed check puts
    // the focus back on the control exchanged last.
    DDV_MinMaxInt(pDX, m_nFlags, 0, kvdeveloper::nMaxCount);
}

BEGIN_MESSAGE_MAP(CRTestFlagDlg, CDialog)
    ON_EN_KILLFOCUS(CRTestFlagDlg::IDC_FLAG_NUMBER, OnLeaveFlagNumber)
    ON_BN_CLICKED(CRTestFlagDlg::IDC_SET_FLAG, OnSetFlag)
    ON_BN_CLICKED(CRTestFlagDlg::IDC_REPORT, OnReport)
END_MESSAGE_MAP()

CRTestFlagDlg::CRTestFlagDlg(CRTestFlags& flags, CWnd* pParent) : CDialog(IDD, pParent), m_flags(flags) {}

BOOL CRTestFlagDlg::OnInitDialog()
{
    // The lists are filled before the exchange so that it can select in them.
    static const char* const apszTraceTargets[] = {"Av", "DebugWin", "TraceWin", "Printer", "Fil"};
    // A hex escape swallows every hex digit after it, so a letter from a to f must not follow one
    // directly.
    static const char* const apszTraceLevels[] = {"H\xF6gniv\xE5", "Mellanniv\xE5", "L\xE5gniv\xE5"};
    static const char* const apszReportTargets[] = {"DebugWin", "TraceWin", "Printer", "Fil"};
    // The item counts are written by hand and must match the arrays above.
    kvdeveloper::vFillList(this, IDC_TRACE_TARGET, apszTraceTargets, 5, m_nTraceTarget);
    kvdeveloper::vFillList(this, IDC_TRACE_LEVEL, apszTraceLevels, 3, m_nTraceLevel);
    kvdeveloper::vFillList(this, IDC_REPORT_TARGET, apszReportTargets, 4, m_nReportTarget);
    // The base class runs DoDataExchange from here, which sets the controls from the fields.
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CRTestFlagDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_TRACE_TARGET, m_nTraceTarget);
    DDX_CBIndex(pDX, IDC_TRACE_LEVEL, m_nTraceLevel);
    DDX_CBIndex(pDX, IDC_REPORT_TARGET, m_nReportTarget);
    DDX_Text(pDX, IDC_REPORT_PARAMETER, m_nReportParameter);
    DDX_Text(pDX, IDC_FLAG_VALUE, m_nFlagValue);
    DDX_Text(pDX, IDC_FLAG_NUMBER, m_nFlagNumber);
}

void CRTestFlagDlg::OnLeaveFlagNumber()
{
    if (!UpdateData(TRUE))
        return;
    // The number just read picks the flag, and its current value replaces whatever stood in the
    // value box once the fields are written back.
    m_nFlagValue = m_flags.nGet(short(m_nFlagNumber));
    UpdateData(FALSE);
}

void CRTestFlagDlg::OnSetFlag()
{
    if (!UpdateData(TRUE))
        return;
    m_flags.vSet(short(m_nFlagNumber), m_nFlagValue);
}

void CRTestFlagDlg::OnReport()
{
    // A negative index means that no report target is chosen. Otherwise the first entry, index 0,
    // is passed to the dump as 1 and the last as 4.
    if (!UpdateData(TRUE) || m_nReportTarget < 0)
        return;
    // The report targets are listed from the debugger output on, the trace
    // targets' numbers without "off".
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vDumpModel(m_nReportTarget + 1, m_nReportParameter);
}

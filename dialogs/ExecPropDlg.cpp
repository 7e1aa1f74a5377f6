#include "dialogs/ExecPropDlg.h"

#include "app/KapApp.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/PathHelpers.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"

#include <string>
#include <vector>

#define IDD_REXECPROP 611
#define IDC_REXEC_LIST 1073
#define IDC_REXEC_LABEL 1180
#define IDC_REXEC_COMMAND 1238
#define IDC_REXEC_BROWSE 1050
#define ID_EXTPROG_SETTINGS 33182
#define IDS_EXTPROG_FILTER 64919
#define IDS_EXTPROG_START_ERROR 64922

namespace kvExecProg {

const char* const kSection = "ExtProgs";

// The project's folder (no trailing "\") and its name without the
// four-character extension.
void vSplitDocPath(const CString& strDocPath, CString& strFolder, CString& strName)
{
    strFolder = strGetDir(strDocPath);
    strName = strGetFileName(strDocPath);
    const int nLength = strName.GetLength();
    if (nLength >= 4 && strName[nLength - 4] == '.')
        strName = strName.Left(nLength - 4);
}

CString strSubstitute(CString str, const CString& strFolder, const CString& strName)
{
    // One pass from left to right, so a folder that itself holds "%f" is
    // never expanded a second time.
    CString strOut;
    for (int i = 0; i < str.GetLength(); ++i) {
        const char c = str[i];
        const char n = i + 1 < str.GetLength() ? str[i + 1] : 0;
        if (c == '%' && (n == 'p' || n == 'P')) {
            strOut += strFolder;
            ++i;
        } else if (c == '%' && (n == 'f' || n == 'F')) {
            strOut += strName;
            ++i;
        } else
            strOut += c;
    }
    return strOut;
}

} // namespace kvExecProg

CString CRExecProg::strGetMenuText() const { return m_strLabel.IsEmpty() ? m_strCommandLine : m_strLabel; }

void CRExecProg::vExpand(const CString& strDocPath, CString& strProgram, CString& strArguments) const
{
    CString strText = m_strCommandLine;
    strText.Trim(" ");
    CString strFolder, strName;
    kvExecProg::vSplitDocPath(strDocPath, strFolder, strName);
    strText = kvExecProg::strSubstitute(strText, strFolder, strName);
    const int nSecondQuote = strText.GetLength() > 0 && strText[0] == '"' ? strText.Find('"', 1) : -1;
    if (nSecondQuote > 0) {
        strArguments = strText.Mid(nSecondQuote + 1);
        strProgram = strText.Left(nSecondQuote + 1);
        strProgram.Trim("\"");
        return;
    }
    const int nBlank = strText.Find(' ');
    if (nBlank >= 0) {
        strArguments = strText.Mid(nBlank + 1);
        strProgram = strText.Left(nBlank);
    } else {
        strProgram = strText;
        strArguments.Empty();
    }
}

void CRExecProg::vExpandArguments(const CString& strDocPath, CStringArray& arArgs) const
{
    arArgs.RemoveAll();
    CString strText = m_strCommandLine;
    strText.Trim(" ");
    CString strFolder, strName;
    kvExecProg::vSplitDocPath(strDocPath, strFolder, strName);
    for (const std::string& strArg : KvCommandLineToArgv(strText))
        arArgs.Add(kvExecProg::strSubstitute(CString(strArg.c_str()), strFolder, strName));
}

CString strQuoteArgument(const CString& strArg)
{
    if (!strArg.IsEmpty() && strArg.FindOneOf(" \t\"") < 0)
        return strArg;
    CString strOut = "\"";
    int nBackslashes = 0;
    for (int i = 0; i < strArg.GetLength(); ++i) {
        const char c = strArg[i];
        if (c == '\\') {
            ++nBackslashes;
            continue;
        }
        // Backslashes count double only before a quote.
        for (int k = 0; k < (c == '"' ? 2 * nBackslashes + 1 : nBackslashes); ++k)
            strOut += '\\';
        nBackslashes = 0;
        strOut += c;
    }
    for (int k = 0; k < 2 * nBackslashes; ++k)
        strOut += '\\';
    return strOut + "\"";
}

INT_PTR CRExecProg::nStart(const CString& strDocPath) const
{
    CStringArray arArgs;
    vExpandArguments(strDocPath, arArgs);
    if (arArgs.GetSize() == 0 || arArgs[0].IsEmpty())
        return SE_ERR_FNF;
    CString strParameters;
    for (INT_PTR i = 1; i < arArgs.GetSize(); ++i) {
        if (i > 1)
            strParameters += ' ';
        strParameters += strQuoteArgument(arArgs[i]);
    }
    return (INT_PTR)ShellExecute(nullptr, "open", arArgs[0], strParameters, nullptr, SW_SHOWDEFAULT);
}

bool bStartExtProg(const CRExecProg& prog, const CString& strDocPath)
{
    const INT_PTR nResult = prog.nStart(strDocPath);
    if (nResult > 32)
        return true;
    CString strProgram, strArguments;
    prog.vExpand(strDocPath, strProgram, strArguments);
    // The user sees the whole command that failed, arguments included.
    strArguments.Trim(" ");
    if (!strArguments.IsEmpty())
        strProgram += " " + strArguments;
    CString strFormat, strMessage;
    strFormat.LoadString(IDS_EXTPROG_START_ERROR);
    strMessage.Format(strFormat, (LPCTSTR)strProgram, int(nResult));
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void vSaveExtProgs(const CRExecProgArray& arProgs)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString strValue;
    strValue.Format("%d", int(arProgs.size()));
    bWriteProfileString(kvExecProg::kSection, "Prog_No", strValue, strIni);
    for (size_t i = 0; i < arProgs.size(); ++i) {
        CString strKey;
        strKey.Format("Prog_%d", int(i + 1));
        strValue.Format("%s|%s", (LPCTSTR)arProgs[i].m_strLabel, (LPCTSTR)arProgs[i].m_strCommandLine);
        bWriteProfileString(kvExecProg::kSection, strKey, strValue, strIni);
    }
}

void vLoadExtProgs(CRExecProgArray& arProgs, int nMax)
{
    arProgs.clear();
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const int nCount = iGetProfileInt(kvExecProg::kSection, "Prog_No", 0, strIni);
    for (int i = 1; i <= nCount && i <= nMax; ++i) {
        CString strKey;
        strKey.Format("Prog_%d", i);
        const CString strValue = strGetProfileString(kvExecProg::kSection, strKey, "", strIni);
        CRExecProg prog;
        // The label never holds a bar; the command line may.
        const int nBar = strValue.Find('|');
        prog.m_strLabel = nBar >= 0 ? strValue.Left(nBar) : strValue;
        prog.m_strCommandLine = nBar >= 0 ? strValue.Mid(nBar + 1) : CString();
        arProgs.push_back(prog);
    }
}

BEGIN_MESSAGE_MAP(CRExecPropDlg, CRDialog)
    ON_LBN_SELCHANGE(IDC_REXEC_LIST, OnSelChangeList)
    ON_BN_CLICKED(IDC_REXEC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CRExecPropDlg::CRExecPropDlg(CRExecProgArray* pProgs, CWnd* pParent)
    : CRDialog(IDD_REXECPROP, pParent), m_pProgs(pProgs)
{
    if (m_pProgs)
        for (size_t i = 0; i < m_pProgs->size(); ++i)
            m_arWork.push_back((*m_pProgs)[i]);
}

BOOL CRExecPropDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetWindowText(strGetCommandText(ID_EXTPROG_SETTINGS, 0, 0));
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_REXEC_LIST));
    for (size_t i = 0; i < m_arWork.size(); ++i) {
        CString strLine;
        strLine.Format("Program %d", int(i + 1));
        pList->AddString(strLine);
    }
    if (!m_arWork.empty()) {
        pList->SetCurSel(0);
        OnSelChangeList();
    }
    return TRUE;
}

void CRExecPropDlg::vStoreCurrent()
{
    if (m_nCurrent < 0 || m_nCurrent >= int(m_arWork.size()))
        return;
    GetDlgItemText(IDC_REXEC_LABEL, m_arWork[m_nCurrent].m_strLabel);
    GetDlgItemText(IDC_REXEC_COMMAND, m_arWork[m_nCurrent].m_strCommandLine);
}

void CRExecPropDlg::OnSelChangeList()
{
    vStoreCurrent();
    const int nSel = static_cast<CListBox*>(GetDlgItem(IDC_REXEC_LIST))->GetCurSel();
    if (nSel < 0 || nSel >= int(m_arWork.size()))
        return;
    m_nCurrent = nSel;
    SetDlgItemText(IDC_REXEC_LABEL, m_arWork[nSel].m_strLabel);
    SetDlgItemText(IDC_REXEC_COMMAND, m_arWork[nSel].m_strCommandLine);
}

void CRExecPropDlg::OnBrowse()
{
    CString strFile;
    GetDlgItemText(IDC_REXEC_COMMAND, strFile);
    if (!strFile.IsEmpty() && strFile[0] == '"') {
        strFile = strFile.Mid(1);
        const int nQuote = strFile.Find('"');
        if (nQuote >= 0)
            strFile = strFile.Left(nQuote);
    }
    CString strFilter;
    strFilter.LoadString(IDS_EXTPROG_FILTER);
    CFileDialogEx dlg(-1, TRUE, nullptr, strFile, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, strFilter, this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_REXEC_COMMAND, "\"" + dlg.GetPathName() + "\"");
}

void CRExecPropDlg::OnOK()
{
    vStoreCurrent();
    if (m_pProgs)
        for (size_t i = 0; i < m_pProgs->size() && i < m_arWork.size(); ++i) {
            (*m_pProgs)[i].m_strLabel = m_arWork[i].m_strLabel;
            (*m_pProgs)[i].m_strCommandLine = m_arWork[i].m_strCommandLine;
        }
    CDialog::OnOK();
}

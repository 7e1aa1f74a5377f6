/*
 * Edits two command lines of the INI section PostProc through the shared load and store helpers,
 * and lets the user browse for the program in each. Both browse buttons end in vBrowse, told apart
 * by the edit it reads and fills.
 */
#include "dialogs/RPrefPrnPostProc.h"

#include "dialogs/FileDialogEx.h"
#include "dialogs/RPrefPageKeys.h"
#include "platform/afx/ui/AfxWin.h"

#include <iterator>

namespace {

const SPrefEditKey g_aPostProcEdits[] = {
    {2190, "PrintWizardCmd", ""},
    {2191, "PrintProdCmd", ""},
};

const UINT nPostProcFilterString = 64919;
const int nPostProcPlacesKind = 3;

// A command line that starts with a quoted program path gives that path
// alone; arguments after it are not part of the file to browse from.
CString strPostProcProgramPath(CString strCommand)
{
    // The command "C:\My Tools\a.exe" /q loses its opening quote and is cut at the next one,
    // leaving C:\My Tools\a.exe. Without any quote the whole text is returned.
    strCommand.TrimLeft('"');
    const int nQuote = strCommand.Find('"');
    return nQuote >= 0 ? strCommand.Left(nQuote) : strCommand;
}

} // namespace

IMPLEMENT_DYNAMIC(CRPrefPrnPostProc, CPropertyPage)

BEGIN_MESSAGE_MAP(CRPrefPrnPostProc, CRPropPage)
    ON_COMMAND(IDOK, OnOK)
    ON_BN_CLICKED(1249, OnBrowseWizardCmd)
    ON_BN_CLICKED(1705, OnBrowseProdCmd)
END_MESSAGE_MAP()

CRPrefPrnPostProc::CRPrefPrnPostProc() : CRPropPage(3122) {}

BOOL CRPrefPrnPostProc::OnInitDialog()
{
    vLoadPrefEdits(this, "PostProc", g_aPostProcEdits, int(std::size(g_aPostProcEdits)));
    return FALSE;
}

void CRPrefPrnPostProc::OnOK()
{
    vStorePrefEdits(this, "PostProc", g_aPostProcEdits, int(std::size(g_aPostProcEdits)));
    CRPropPage::OnOK();
}

void CRPrefPrnPostProc::OnBrowseWizardCmd() { vBrowse(2190); }
void CRPrefPrnPostProc::OnBrowseProdCmd() { vBrowse(2191); }

void CRPrefPrnPostProc::vBrowse(int nEditID)
{
    CString strCommand;
    GetDlgItemText(nEditID, strCommand);
    const CString strPath = strPostProcProgramPath(strCommand);
    CString strFilter;
    strFilter.LoadString(nPostProcFilterString);
    CFileDialogEx dlg(nPostProcPlacesKind, TRUE, nullptr, strPath, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, strFilter,
                      this);
    if (dlg.DoModal() != IDOK)
        return;
    // The quotes keep a path with blanks in one piece and let strPostProcProgramPath read it back.
    // The pick replaces the whole edit, earlier arguments included.
    SetDlgItemText(nEditID, "\"" + dlg.GetPathName() + "\"");
}

/*
 * Loads and stores the PDF settings from three sources: text fields and check boxes kept in the
 * "PDF" section of the INI file, and a grid with one output name per printing type. The fixed
 * tables list the keys and types, so loading in OnInitDialog and storing in OnOK cover the same
 * set. The grid's rows carry their printing type as user data, which is how OnOK knows where each
 * name belongs.
 */
#include "dialogs/RPrefPDF.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "dialogs/RPrefPageKeys.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "printing/PdfOutput.h"
#include "printing/PrintingType.h"
#include "runtime/Profile.h"

#include <algorithm>
#include <iterator>

namespace {

const char* const g_pszPdfSection = "PDF";
const UINT nPdfGridHeadersString = 62069;

// The two folders' defaults are the document's, filled in at opening.
const SPrefEditKey g_aPdfEdits[] = {
    {1238, "OutputPath", nullptr},
    {2111, "ViewerOutputPath", nullptr},
    {2011, "Prefix", ""},
    {2012, "PrefixCfg1", ""},
    {2013, "PrefixCfg2", "-2"},
};

struct SPdfCheck
{
    int nID;
    const char* pszReadKey;
    const char* pszWriteKey;
};

// The keys were once written in other letter case; INI names ignore case,
// so both spellings address one entry.
const SPdfCheck g_aPdfChecks[] = {
    {1540, "PRNToPDF", "PrnToPdf"},
    {2015, "3DToPDF", "3DToPdf"},
};

const int g_anPdfGridTypes[] = {PRINTING_TYPE_LAYOUT, PRINTING_TYPE_3D};

} // namespace

IMPLEMENT_DYNAMIC(CRPrefPDF, CPropertyPage)

BEGIN_MESSAGE_MAP(CRPrefPDF, CRPropPage)
    ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

CRPrefPDF::CRPrefPDF() : CRPropPage(525) {}

BOOL CRPrefPDF::OnInitDialog()
{
    // The edit table below keeps only pointers to the text of these two strings, so they must live
    // until vLoadPrefEdits has returned.
    const CString strPathDefault = CKapDoc::strGetOutputPathPattern(false);
    const CString strViewerDefault = CKapDoc::strGetOutputPathPattern(true);
    SPrefEditKey aEdits[std::size(g_aPdfEdits)];
    std::copy(std::begin(g_aPdfEdits), std::end(g_aPdfEdits), aEdits);
    // Entries 0 and 1 are the two folders; their place at the head of g_aPdfEdits matters. The
    // copy is filled in because the shared table is constant.
    aEdits[0].pszDefault = strPathDefault;
    aEdits[1].pszDefault = strViewerDefault;
    vLoadPrefEdits(this, g_pszPdfSection, aEdits, int(std::size(aEdits)));
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const bool bPdfPrinter = bHasPdfPrinter();
    for (const SPdfCheck& c : g_aPdfChecks)
    {
        CheckDlgButton(c.nID, iGetProfileInt(g_pszPdfSection, c.pszReadKey, 0, strIni) ? BST_CHECKED : BST_UNCHECKED);
        // Without a PDF printer the box cannot be changed but still shows its stored state, which
        // OnOK writes back, so the choice is kept.
        if (!bPdfPrinter)
            GetDlgItem(c.nID)->EnableWindow(FALSE);
    }

    m_grid.SubclassDlgItem(1033, this);
    const GSpreadColumn aColumns[] = {
        {0.7f, 1, 0},
        {0.33f, GSPREAD_EDIT_LEFT, 128},
    };
    SpreadSetMaxCols(m_grid.m_hWnd, 2);
    CString strHeaders;
    strHeaders.LoadString(nPdfGridHeadersString);
    m_grid.vDefineColumns(aColumns, 2, strHeaders, TRUE);
    m_grid.vScaleRowHeight(SP_HEADER, 1.2);
    // Locking marks the label column, and the lock takes effect only with the protection switched
    // on in the next call. The names in column 2 stay editable.
    SpreadSetLock(m_grid.m_hWnd, 1, SP_ALL, TRUE);
    SpreadSetProtect(m_grid.m_hWnd, TRUE);
    vFillGrid();
    m_bInitialised = true;
    return FALSE;
}

void CRPrefPDF::vFillGrid()
{
    if (m_grid.m_hWnd == nullptr)
        return;
    SpreadSetMaxRows(m_grid.m_hWnd, int(std::size(g_anPdfGridTypes)));
    int nRow = 1;
    for (int nType : g_anPdfGridTypes)
    {
        CString strLabel, strName;
        strLabel.LoadString(nPrintingTypeLabelBase + nType);
        m_grid.vSetCellStatic(1, nRow, strLabel, 1);
        // Called with false it fills strName with the present name; OnOK makes the same call with
        // true to pass on the edited one.
        strGetOutputName(nType, false, false, strName, 0);
        SpreadSetData(m_grid.m_hWnd, 2, nRow, strName);
        SpreadSetRowUserData(m_grid.m_hWnd, nRow, nType);
        ++nRow;
    }
}

void CRPrefPDF::OnOK()
{
    vStorePrefEdits(this, g_pszPdfSection, g_aPdfEdits, int(std::size(g_aPdfEdits)));
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    for (const SPdfCheck& c : g_aPdfChecks)
    {
        CString strValue;
        // An unticked box is written as "0" rather than left out, so it replaces an earlier "1".
        strValue.Format("%i", IsDlgButtonChecked(c.nID) == BST_CHECKED ? 1 : 0);
        bWriteProfileString(g_pszPdfSection, c.pszWriteKey, strValue, strIni);
    }
    const int nRows = SpreadGetMaxRows(m_grid.m_hWnd);
    for (int nRow = 1; nRow <= nRows; ++nRow)
    {
        LONG lType = 0;
        // The type comes from the row itself, not from its position, so the rows may change order
        // without mixing up names. A row without a type, or with type 0, is passed over.
        if (!SpreadGetRowUserData(m_grid.m_hWnd, nRow, &lType) || lType == 0)
            continue;
        CString strName = m_grid.strGetCellText(2, nRow);
        strGetOutputName(int(lType), true, false, strName, 0);
    }
    CRPropPage::OnOK();
}

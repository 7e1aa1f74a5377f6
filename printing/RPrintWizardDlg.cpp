/*
 * Runs a dialog around a spreadsheet grid with one row per printing type, where the user ticks
 * paper or PDF output, picks copies, size, orientation and scale, and moves rows up or down.
 * OnInitDialog fills the grid from the caller's array and adds the wizard types the array lacks.
 * While the dialog is open the choices live in the grid's cells, and each row's type sits in its
 * user data, so code finds a type by searching the rows. OnOK builds the array anew from top to
 * bottom, which makes the row order the stored order. Some options go to the active document and
 * the profile instead.
 */
#include "printing/RPrintWizardDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "dialogs/Hyperlink.h"
#include "dialogs/RPrefSheet.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "printing/NumberText.h"
#include "printing/PdfOutput.h"
#include "printing/PrintingType.h"
#include "printing/TextHelpers.h"
#include "project/RCommon.h"
#include "runtime/DisplayTexts.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"

#include <cstdlib>

namespace kvprintwizard {

enum
{
    COL_TYPE = 1,
    COL_PAPER,
    COL_PDF,
    COL_COPIES,
    COL_SIZE,
    COL_ORIENT,
    COL_SCALE,
    // Equals the last column, as columns count from 1: loops run up to and including COL_COUNT,
    // and text buffers indexed by column need COL_COUNT + 1 entries.
    COL_COUNT = COL_SCALE,
};

const int nGridId = 1033;
const int nCommonFlag3DView = 6;
const int nCommonTextBookmarks = 21;
const COLORREF crLockedBack = 0xC0C0C0;
const COLORREF crLockedText = 0xFFFFFF;

// Rows that may turn the paper take the first three only.
const int anPaperCodes[] = {9, 8, 66, -3, -2, -1, -6, -5, -4};

CString strWizardText(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

CString strStripAmpersand(CString s)
{
    s.Remove('&');
    return s;
}

// The grid keeps an item's code behind its text: "text<blanks>|code".
CString strCodedItem(const CString& strText, int nCode)
{
    // The 64 blanks push the code out of sight to the right of the text. The text "X" with code 9
    // becomes "X", 64 blanks and "|9".
    CString s;
    s.Format("%s%64s|%i", (LPCTSTR)strText, "", nCode);
    return s;
}

// Items are separated by tabs. The cell type is replaced as a whole, so a caller sets the list
// first and then the cell's text or selection. SP_ALL as the row covers the whole column.
void vSetCombo(HWND h, int nCol, int nRow, const CString& strItems, long lStyle)
{
    SPREAD_CELLTYPE t;
    SpreadSetCellType(h, nCol, nRow, SpreadSetTypeComboBox(&t, lStyle, strItems));
}

} // namespace kvprintwizard

using namespace kvprintwizard;

BEGIN_MESSAGE_MAP(CRPrintWizardDlg, CRDialog)
    ON_BN_CLICKED(1422, OnClose1422)
    ON_BN_CLICKED(1736, OnMoveUp)
    ON_BN_CLICKED(1737, OnMoveDown)
    ON_BN_CLICKED(2017, OnActiveView)
    ON_COMMAND(1272, OnSettingsLink)
END_MESSAGE_MAP()

CRPrintWizardDlg::CRPrintWizardDlg(CRPrintingTypeAr* pTypes, CWnd* pParent) : CRDialog(3041, pParent), m_pTypes(pTypes)
{
}

// Gives 0 for a row whose user data was not set.
int CRPrintWizardDlg::nRowType(int nRow)
{
    LONG lType = 0;
    SpreadGetRowUserData(m_grid.m_hWnd, nRow, &lType);
    return int(lType);
}

// Returns 0 if no row has the type; data rows start at 1, so callers test for a result above 0.
int CRPrintWizardDlg::nFindRow(int nType)
{
    const int nRows = SpreadGetMaxRows(m_grid.m_hWnd);
    for (int nRow = 1; nRow <= nRows; ++nRow)
        if (nRowType(nRow) == nType)
            return nRow;
    return 0;
}

// Unlocking has to put back black on white itself, because a row move can turn a formerly grey
// cell into an editable one.
void CRPrintWizardDlg::vSetLocked(int nCol, int nRow, bool bLocked)
{
    SpreadSetLock(m_grid.m_hWnd, nCol, nRow, bLocked ? TRUE : FALSE);
    if (bLocked)
        SpreadSetColor(m_grid.m_hWnd, nCol, nRow, crLockedBack, crLockedText);
    else
        SpreadSetColor(m_grid.m_hWnd, nCol, nRow, 0xFFFFFF, 0x000000);
}

// Builds the lists that depend on the row's type and locks what the type does not offer. The
// result tells vAddRow what may be selected: 0 for truss rows, with size and orientation locked; 2
// for batched rows, with all nine sizes but a locked orientation; 1 for the rest, with three sizes
// and a free orientation.
int CRPrintWizardDlg::nSetupRowCells(int nRow, int nType)
{
    const HWND h = m_grid.m_hWnd;
    int nResult = 1;
    if (nType == PRINTING_TYPE_TRUSSES || nType == PRINTING_TYPE_TRUSSES_VIEWER)
        nResult = 0;
    else if (nType == PRINTING_TYPE_BATCHED_CUTTING || nType == PRINTING_TYPE_BATCHED_PROD
             || nType == PRINTING_TYPE_BATCHED_PROD_VALLEYS)
        nResult = 2;

    CString strSizes;
    const int nSizes = nResult == 2 ? 9 : 3;
    for (int i = 0; i < nSizes; ++i)
        strSizes += (i ? "\t" : "") + strCodedItem(strGetPaperName(anPaperCodes[i]), anPaperCodes[i]);
    vSetCombo(h, COL_SIZE, nRow, strSizes, 0);
    vSetLocked(COL_SIZE, nRow, nResult == 0);

    // The codes 1 and 2 behind the texts are the values OnOK stores as nOrientation.
    const CString strOrients = strCodedItem(strStripAmpersand(strWizardText(62042)), 1) + "\t"
        + strCodedItem(strStripAmpersand(strWizardText(62041)), 2);
    vSetCombo(h, COL_ORIENT, nRow, strOrients, 0);
    vSetLocked(COL_ORIENT, nRow, nResult != 1);

    if (nType == PRINTING_TYPE_LAYOUT)
    {
        vSetCombo(h, COL_SCALE, nRow, strWizardText(64292) + "\t50\t100\t200", SP_COMBO_EDITABLE);
        vSetLocked(COL_SCALE, nRow, false);
    }
    else
    {
        // The empty list also clears a scale list left in this row by a layout row that was moved
        // away.
        vSetCombo(h, COL_SCALE, nRow, "", 0);
        vSetLocked(COL_SCALE, nRow, true);
    }
    return nResult;
}

// The user data and the lists must be in place before the selections, which look up their codes in
// those lists.
void CRPrintWizardDlg::vAddRow(int nRow, int nType, bool bPaper, bool bPdf, int nCopies, int nPaperSize,
                               int nOrientation, double dScale)
{
    const HWND h = m_grid.m_hWnd;
    SpreadSetRowUserData(h, nRow, nType);
    SpreadSetData(h, COL_TYPE, nRow, strWizardText(nPrintingTypeLabelBase + nType));
    SpreadSetData(h, COL_PAPER, nRow, bPaper ? "1" : "0");
    SpreadSetData(h, COL_PDF, nRow, bPdf ? "1" : "0");
    // The list starts at 1 copy and its index at 0, so 3 copies select index 2.
    m_grid.vSetComboSel(COL_COPIES, nRow, nCopies - 1);
    const int nEdit = nSetupRowCells(nRow, nType);
    if (nEdit != 0)
    {
        m_grid.nSelectComboKey(COL_SIZE, nRow, nPaperSize);
        if (nEdit != 2)
            m_grid.nSelectComboKey(COL_ORIENT, nRow, nOrientation);
    }
    if (nType == PRINTING_TYPE_LAYOUT)
    {
        // A scale that is not positive, such as the -1.0 given to new rows, shows the first list
        // item instead of a number.
        if (dScale > 0.0)
            SpreadSetData(h, COL_SCALE, nRow, strFormatDouble(dScale, 2));
        else
            m_grid.vSetComboSel(COL_SCALE, nRow, 0);
    }
}

BOOL CRPrintWizardDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    CString strCaption;
    GetWindowText(strCaption);
    SetWindowText(strCleanMenuText(strCaption));
    for (int nId : {3103, 2002, 2190})
        if (CWnd* pWnd = GetDlgItem(nId))
            pWnd->ShowWindow(SW_HIDE);

    m_grid.SubclassDlgItem(nGridId, this);
    const HWND h = m_grid.m_hWnd;
    SpreadSetMaxCols(h, COL_COUNT);
    GSpreadColumn aColumns[COL_COUNT] = {
        {0.415f, 1, 0},           {0.07f, 1, 0},           {0.07f, 1, 0},           {0.09f, GSPREAD_COMBO, 0},
        {0.09f, GSPREAD_COMBO, 0}, {0.14f, GSPREAD_COMBO, 0}, {0.14f, GSPREAD_COMBO, 0},
    };
    // The shares add up to a little more than the grid: kept in proportion,
    // they are fitted beside the row header so the Scale column shows
    // without scrolling sideways.
    float fSum = 0.0f;
    for (const GSpreadColumn& c : aColumns)
        fSum += c.fWidth;
    // The shares add up to 1.015, so 0.415 becomes about 0.409 and, less 0.0016, about 0.407. All
    // seven together then take 0.9888 of the width, leaving a small margin.
    for (GSpreadColumn& c : aColumns)
        c.fWidth = c.fWidth / fSum - 0.0016f;
    m_grid.vDefineColumns(aColumns, COL_COUNT, strWizardText(62091), TRUE);
    m_grid.vFitColumns(aColumns, COL_COUNT, nullptr, TRUE);
    m_grid.vSetColCheckBox(COL_PAPER, false);
    m_grid.vSetColCheckBox(COL_PDF, false);
    SpreadSetLockColor(h, crLockedBack, crLockedText);

    // Rows of types the wizard does not print, and second rows of a type,
    // stay out of the grid.
    const INT_PTR nStored = m_pTypes != nullptr ? m_pTypes->GetSize() : 0;
    // Room for the worst case, every stored entry plus the nine types tried below: 4 stored
    // entries give 13 rows. The surplus is cut off once the real number of rows is known.
    SpreadSetMaxRows(h, int(nStored) + 9);
    CString strCopies;
    for (int i = 1; i <= 10; ++i)
    {
        CString s;
        s.Format("%i", i);
        strCopies += (i > 1 ? "\t" : "") + s;
    }
    // The copies list is the same for every type, so it is set once for the column and
    // nSetupRowCells leaves it alone.
    vSetCombo(h, COL_COPIES, SP_ALL, strCopies, 0);
    int nRows = 0;
    // Looks at the rows added so far; nRows is captured by reference, so each new row counts at
    // once.
    auto bShown = [&](int nType) {
        for (int r = 1; r <= nRows; ++r)
            if (nRowType(r) == nType)
                return true;
        return false;
    };
    for (INT_PTR i = 0; i < nStored; ++i)
    {
        const CRPrintingType& t = m_pTypes->GetAt(i);
        if (!bIsWizardPrintingType(t.nType) || bShown(t.nType))
            continue;
        vAddRow(++nRows, t.nType, t.bPaper, t.bPdf, t.nCopies, t.nPaperSize, t.nOrientation, t.dScale);
    }
    // Types without a stored entry follow at the end, with neither output ticked and one copy.
    for (int nType = 1; nType <= 9; ++nType)
        if (bIsWizardPrintingType(nType) && !bShown(nType))
            vAddRow(++nRows, nType, false, false, 1, 9, 2, -1.0);

    SpreadSetLock(h, COL_TYPE, SP_ALL, TRUE);
    // Without a PDF printer the column is locked, and WindowProc then refuses to toggle its boxes.
    if (!bHasPdfPrinter())
        SpreadSetLock(h, COL_PDF, SP_ALL, TRUE);
    SpreadSetMaxRows(h, nRows);
    // The cell locks take effect only while the sheet is protected.
    SpreadSetProtect(h, TRUE);

    m_btnUp.SubclassDlgItem(1736, this);
    m_btnUp.vSetBitmap(623, 624, false);
    m_btnDown.SubclassDlgItem(1737, this);
    m_btnDown.vSetBitmap(625, 626, false);
    bConvertDlgItemToHyperlink(GetSafeHwnd(), 1272);

    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        CRCommon* pCommon = pDoc->pGetCommon();
        CheckDlgButton(2017, pCommon->bGetFlag(nCommonFlag3DView) ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(2016, pCommon->strGetText(nCommonTextBookmarks));
    }
    CheckDlgButton(2033, iGetProfileInt("PDF", "ShowPDF", 1, CKapApp::strGetIniPath(TRUE)) ? BST_CHECKED : BST_UNCHECKED);
    // Has to come after box 2017 was set from the document, because the state of the text field
    // depends on it.
    vUpdate3DControls();
    vUpdateOpenPdfFolder();
    return TRUE;
}

// The 3D options are usable only if the 3D row goes to paper or PDF. The bookmark text also needs
// box 2017 to be unticked.
void CRPrintWizardDlg::vUpdate3DControls()
{
    const int nRow = nFindRow(PRINTING_TYPE_3D);
    const bool bOn = nRow > 0 && (m_grid.nGetCellCheck(COL_PAPER, nRow) > 0 || m_grid.nGetCellCheck(COL_PDF, nRow) > 0);
    GetDlgItem(2017)->EnableWindow(bOn);
    GetDlgItem(2016)->EnableWindow(bOn && IsDlgButtonChecked(2017) != BST_CHECKED);
}

// One ticked PDF box in any row is enough to enable the option. Disabling it leaves its tick as it
// was.
void CRPrintWizardDlg::vUpdateOpenPdfFolder()
{
    bool bAnyPdf = false;
    const int nRows = SpreadGetMaxRows(m_grid.m_hWnd);
    for (int nRow = 1; nRow <= nRows; ++nRow)
        bAnyPdf = bAnyPdf || m_grid.nGetCellCheck(COL_PDF, nRow) > 0;
    GetDlgItem(2033)->EnableWindow(bAnyPdf);
}

void CRPrintWizardDlg::OnActiveView() { vUpdate3DControls(); }

// Reached after a click on a box as well as after a data change, so the dependent controls follow
// both.
void CRPrintWizardDlg::vOnCellChanged(int nCol, int nRow)
{
    if (nRowType(nRow) == PRINTING_TYPE_3D)
        vUpdate3DControls();
    if (nCol == COL_PDF)
        vUpdateOpenPdfFolder();
}

LRESULT CRPrintWizardDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The grid reports through messages to its parent: the low word of wParam is the control's id
    // and lParam points to the cell concerned.
    if ((message == SPM_CLICK || message == SPM_DATACHANGE) && int(LOWORD(wParam)) == nGridId && lParam != 0)
    {
        const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
        // Rows below 1 are the column header.
        if (pCell->Row < 1)
            return 0;
        if (message == SPM_CLICK)
        {
            if (pCell->Col != COL_PAPER && pCell->Col != COL_PDF)
                return 0;
            // Answered like a handled click, but the box stays as it is.
            if (SpreadGetLock(m_grid.m_hWnd, pCell->Col, pCell->Row))
                return 1;
            const int nOld = m_grid.nGetCellCheck(pCell->Col, pCell->Row);
            SpreadSetData(m_grid.m_hWnd, pCell->Col, pCell->Row, nOld <= 0 ? "1" : "0");
        }
        vOnCellChanged(pCell->Col, pCell->Row);
        // The dialog has toggled the box itself.
        return message == SPM_CLICK ? 1 : 0;
    }
    return CRDialog::WindowProc(message, wParam, lParam);
}

// Swaps two rows in full, types included; both numbers must lie within the grid, otherwise nothing
// happens.
void CRPrintWizardDlg::vMoveRow(int nFrom, int nTo)
{
    const HWND h = m_grid.m_hWnd;
    const int nRows = SpreadGetMaxRows(h);
    if (nFrom < 1 || nFrom > nRows || nTo < 1 || nTo > nRows)
        return;
    const int nTypeFrom = nRowType(nFrom), nTypeTo = nRowType(nTo);
    // All texts of both rows are read before anything is written, since setting up the cells
    // replaces their contents.
    CString aFrom[COL_COUNT + 1], aTo[COL_COUNT + 1];
    for (int c = 1; c <= COL_COUNT; ++c)
    {
        aFrom[c] = m_grid.strGetCellText(c, nFrom);
        aTo[c] = m_grid.strGetCellText(c, nTo);
    }
    SpreadSetRowUserData(h, nFrom, nTypeTo);
    SpreadSetRowUserData(h, nTo, nTypeFrom);
    // The lists follow their rows' types before the texts go back in.
    nSetupRowCells(nFrom, nTypeTo);
    nSetupRowCells(nTo, nTypeFrom);
    for (int c = 1; c <= COL_COUNT; ++c)
    {
        SpreadSetData(h, c, nFrom, aTo[c]);
        SpreadSetData(h, c, nTo, aFrom[c]);
    }
    // Every row's lists are built again with its saved choices.
    for (int nRow = 1; nRow <= nRows; ++nRow)
    {
        CString aSaved[COL_COUNT + 1];
        for (int c = COL_SIZE; c <= COL_SCALE; ++c)
            aSaved[c] = m_grid.strGetCellText(c, nRow);
        const int nType = nRowType(nRow);
        nSetupRowCells(nRow, nType);
        SpreadSetData(h, COL_SIZE, nRow, aSaved[COL_SIZE]);
        SpreadSetData(h, COL_ORIENT, nRow, aSaved[COL_ORIENT]);
        // Other types have an empty, locked scale cell and nothing to put back.
        if (nType == PRINTING_TYPE_LAYOUT)
            SpreadSetData(h, COL_SCALE, nRow, aSaved[COL_SCALE]);
    }
    // The active cell goes along with the moved row, so pressing the button again moves the same
    // row further.
    SpreadSetActiveCell(h, COL_TYPE, nTo);
}

void CRPrintWizardDlg::OnMoveUp()
{
    int nCol = 0, nRow = 0;
    SpreadGetActiveCell(m_grid.m_hWnd, &nCol, &nRow);
    if (nRow > 1)
        vMoveRow(nRow, nRow - 1);
}

void CRPrintWizardDlg::OnMoveDown()
{
    int nCol = 0, nRow = 0;
    SpreadGetActiveCell(m_grid.m_hWnd, &nCol, &nRow);
    if (nRow >= 1 && nRow < SpreadGetMaxRows(m_grid.m_hWnd))
        vMoveRow(nRow, nRow + 1);
}

void CRPrintWizardDlg::OnSettingsLink()
{
    // The text of the 3D window's item: the main menu has none for it.
    CRPrefSheet sheet(strGetCommandText(32872, 0, 339), CRPrefSheet::MODE_PRINT_WIZARD);
    if (sheet.nDoModalEx(1) == 1)
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->vSetModified(true);
}

void CRPrintWizardDlg::OnOK()
{
    if (m_pTypes != nullptr)
    {
        // A stored value that none of a list's items shows (copies above 10,
        // a paper code the list lacks) leaves its cell without a selection:
        // the row keeps that value rather than turning it into nothing.
        CRPrintingTypeAr aStored;
        // The copy is needed because the array is emptied before the rows are read, and fallback
        // values are looked up by type, not by position.
        aStored.Copy(*m_pTypes);
        auto pStoredOf = [&aStored](int nType) -> const CRPrintingType* {
            for (INT_PTR i = 0; i < aStored.GetSize(); ++i)
                if (aStored[i].nType == nType)
                    return &aStored[i];
            return nullptr;
        };
        m_pTypes->RemoveAll();
        const int nRows = SpreadGetMaxRows(m_grid.m_hWnd);
        for (int nRow = 1; nRow <= nRows; ++nRow)
        {
            CRPrintingType t;
            t.nType = nRowType(nRow);
            const CRPrintingType* pStored = pStoredOf(t.nType);
            t.bPaper = m_grid.nGetCellCheck(COL_PAPER, nRow) > 0;
            t.bPdf = m_grid.nGetCellCheck(COL_PDF, nRow) > 0;
            const int nCopies = m_grid.nGetComboSel(COL_COPIES, nRow);
            // Index 2 means 3 copies. With no selection and a stored 12, the 12 stays.
            t.nCopies = short(nCopies >= 0 || pStored == nullptr ? nCopies + 1 : pStored->nCopies);
            // For truss rows the size and orientation keep what a new CRPrintingType holds, as
            // their cells are locked and offer no choice.
            if (t.nType != PRINTING_TYPE_TRUSSES && t.nType != PRINTING_TYPE_TRUSSES_VIEWER)
            {
                t.nPaperSize = short(m_grid.nGetComboSel(COL_SIZE, nRow) >= 0 || pStored == nullptr
                                         ? m_grid.nGetComboSelKey(COL_SIZE, nRow)
                                         : pStored->nPaperSize);
                // vAddRow selects no orientation for batched rows, so the fallback carries their
                // stored value over.
                t.nOrientation = short(m_grid.nGetComboSel(COL_ORIENT, nRow) >= 0 || pStored == nullptr
                                           ? m_grid.nGetComboSelKey(COL_ORIENT, nRow)
                                           : pStored->nOrientation);
            }
            if (t.nType == PRINTING_TYPE_LAYOUT)
            {
                const CString strScale = m_grid.strGetCellText(COL_SCALE, nRow);
                CString strDigits = strScale;
                strDigits.Remove('.');
                // The dots are removed only for the test: "2.5" is checked as "25" and stored as
                // 2.5. A text with other characters gives -1.0, which shows as the first list item
                // next time.
                t.dScale = bIsAllDigits(strDigits) ? std::atof(strScale) : -1.0;
            }
            m_pTypes->Add(t);
        }
    }
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        CRCommon* pCommon = pDoc->pGetCommon();
        pCommon->vSetFlag(nCommonFlag3DView, IsDlgButtonChecked(2017) == BST_CHECKED);
        CString strBookmarks;
        GetDlgItemText(2016, strBookmarks);
        pCommon->vSetText(nCommonTextBookmarks, strBookmarks);
    }
    bOpenPdfFolder = IsDlgButtonChecked(2033) == BST_CHECKED;
    bWriteProfileString("PDF", "ShowPDF", bOpenPdfFolder ? "1" : "0", CKapApp::strGetIniPath(TRUE));
    // The profile was written first and keeps the user's tick. The member is then cleared if the
    // box is disabled, so it stays true only when some row goes to PDF.
    bOpenPdfFolder = bOpenPdfFolder && GetDlgItem(2033)->IsWindowEnabled();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSetModified(true);
    EndDialog(IDOK);
}

// Saves everything just as OnOK does and also ends with IDOK, so bRun is what tells closing from
// printing.
void CRPrintWizardDlg::OnClose1422()
{
    bRun = false;
    OnOK();
}

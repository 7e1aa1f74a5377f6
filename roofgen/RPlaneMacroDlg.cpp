/*
 * Runs the dialog in which a roof plane macro is picked and its dimensions are edited, either in a
 * spreadsheet grid or on a XAML page laid over it. The macros live in m_aMacros, and m_nCurrent
 * selects the one being edited. Whenever the current macro or the length of the list changes,
 * vReadDimensions must first take the edited values into the old macro, and vFillGrid then shows
 * the new state. OnOK checks and saves the values and frees the other macros, after which
 * pGetSelectedMacro hands the chosen one to the caller. The dialog class also reads, writes and
 * resets the stored default dimensions.
 */
#include "roofgen/RPlaneMacroDlg.h"

#include "app/KapDoc.h"
#include "dialogs/VersionTable.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/AfxArchive.h"
#include "platform/spread/SS32D25.h"
#include "platform/winrt/Json.h"
#include "platform/winrt/WinRtActivation.h"
#include "printing/NumberText.h"
#include "roofgen/RPlaneMacros.h"
#include "xamlcontrols/QelBrelXamlControls.h"
#include "runtime/DlgHelpers.h"
#include "runtime/DlgItems.h"
#include "runtime/KeyTables.h"
#include "runtime/MenuHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kvplanemacrodlg
{
enum
{
    IDC_GRID = 1037,
    IDC_PICTURE = 1063,
    IDC_SPIN = 1071,
    IDC_GABLE_LABEL = 1272,
    IDC_GABLE_WALL = 1411,
    IDC_WHOLE_MAIN = 1208,
    IDC_MORE = 1103,
};
enum
{
    IDS_WIZARD_TITLE = 62530,
    IDS_GRID_HEADERS = 62368,
    IDS_BAD_DIMENSIONS = 62370,
    IDS_ERROR = 62352,
    IDS_GABLE_WALL_LIST = 64897,
};
constexpr UINT nMacroCommand = 32837;
// OnOK writes the chosen macro's m_bSplitMain to the document's common settings under this number.
constexpr int nSplitMainSetting = 30;
// Format versions of the stored defaults.
constexpr int nVersionIdTwoFewer = 3;
constexpr short nFormatOneFewer = 374;
constexpr short nFormatFirstCount = 122;
// Must equal the number of macros vCreateStoredList adds, because Serialize indexes that list up
// to this count.
constexpr int nStoredMacros = 14;
constexpr int nGridRows = 15;
constexpr int nValueChars = 9;
constexpr UINT nKeyLeft = 0x25;
constexpr UINT nKeyRight = 0x27;
const wchar_t* const pszPageClass = L"QelBrelXamlControls.PlaneMacroDialog";

// These outlive the dialog object. The constructor starts from them, and pGetSelectedMacro finds
// the chosen macro by the index that OnOK has stored here.
short g_nRememberedIndex = 0;
int g_nRememberedExtended = 0;

CString strLoadMacroDlgText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The fixed list of the stored defaults, each macro on its slot.
void vCreateStoredList(CKapDoc* pDoc, CObArray& aOut)
{
    // The order is the order of the records in the archive, which carry no key here, so moving an
    // entry would give its values to another macro. Older formats are written with entries cut
    // from the end, and the oldest reading branch fills just the first four, 1A to 2B. The caller
    // owns the objects.
    aOut.Add(new CRPlaneMacro1A(pDoc));
    aOut.Add(new CRPlaneMacro1B(pDoc));
    aOut.Add(new CRPlaneMacro2A(pDoc));
    aOut.Add(new CRPlaneMacro2B(pDoc));
    aOut.Add(new CRPlaneMacro3A(pDoc));
    aOut.Add(new CRPlaneMacro3B(pDoc));
    aOut.Add(new CRPlaneMacro5A(pDoc));
    aOut.Add(new CRPlaneMacro5B(pDoc));
    aOut.Add(new CRPlaneMacro1C(pDoc));
    aOut.Add(new CRPlaneMacro2C(pDoc));
    aOut.Add(new CRPlaneMacro3C(pDoc));
    aOut.Add(new CRPlaneMacro5C(pDoc));
    aOut.Add(new CRPlaneMacro6A(pDoc));
    aOut.Add(new CRPlaneMacro6B(pDoc));
}

void vDeleteAll(CObArray& a)
{
    // The array holds plain pointers, so RemoveAll alone would leak the macros. Null entries do no
    // harm, as deleting null does nothing.
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        delete a[i];
    a.RemoveAll();
}

} // namespace kvplanemacrodlg

using namespace kvplanemacrodlg;

// The grid reports keys by one message for a selected cell and another for a cell in edit mode.
// Both go to the same handler, so the arrow keys can step between macros in either state.
BEGIN_MESSAGE_MAP(CRPlaneMacroDlg, CGGuideDlg)
    ON_BN_CLICKED(IDC_MORE, OnMore)
    ON_WM_HSCROLL()
    ON_MESSAGE(SPM_DATACHANGE, lDataChange)
    ON_MESSAGE(SPM_KEYDOWN, lOnGridKey)
    ON_MESSAGE(SPM_EDITKEYDOWN, lOnGridKey)
    ON_MESSAGE(SPM_CLICK, lOnGridClick)
END_MESSAGE_MAP()

CRPlaneMacroDlg::CRPlaneMacroDlg(CWnd* pParent) : CGGuideDlg(IDD, pParent)
{
    // The remembered index may be too large for the list of this run; OnInitDialog corrects it
    // once the list exists.
    m_nCurrent = g_nRememberedIndex;
    m_nExtended = g_nRememberedExtended;
}

IKvXamlElement* CRPlaneMacroDlg::pGetPage()
{
    // Made when the dialog first needs it: a project's reading builds this
    // dialog only for the values it remembers. Without the component the
    // grid edits every macro.
    if (m_pPage == nullptr && !m_bPageTried)
    {
        // Marked before the attempt, so that a failed activation is not repeated on later calls,
        // which then return null at once.
        m_bPageTried = true;
        m_pPage = KvActivateInstance(pszPageClass);
    }
    return m_pPage;
}

CRPlaneMacroDlg::~CRPlaneMacroDlg()
{
    // A run that ends without OK or Cancel (the window closed from outside)
    // leaves the macros it made; the one the caller took is no longer held.
    vDeleteMacros(-1);
    // The island was created with the page as its content, so the host goes first and the dialog's
    // own reference to the page is released after it.
    m_pIslandHost.reset();
    if (m_pPage != nullptr)
        m_pPage->Release();
}

void CRPlaneMacroDlg::DoDataExchange(CDataExchange* pDX)
{
    CGGuideDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_MORE, m_nExtended);
}

CRPlaneMacroBas* CRPlaneMacroDlg::pGetMacro(int i) const
{
    // Gives null for an index out of range and also for a slot emptied by vDeleteMacros or
    // pGetSelectedMacro, so callers test the result and not the index.
    return i >= 0 && i < m_aMacros.GetSize() ? static_cast<CRPlaneMacroBas*>(m_aMacros[i]) : nullptr;
}

int CRPlaneMacroDlg::nRowsShown(CRPlaneMacroBas* pMacro) const
{
    // Without a macro both counts stay 0 and no rows are shown. Otherwise the extended state picks
    // the full count and the normal state the short one.
    short nSym = 0, nAll = 0;
    if (pMacro != nullptr)
        pMacro->vGetDimCounts(nSym, nAll);
    return m_nExtended ? nAll : nSym;
}

bool CRPlaneMacroDlg::bUsesXamlPage(CRPlaneMacroBas* pMacro)
{
    // Null stands for the current macro. The answer belongs to the macro passed in, so while
    // stepping it can differ between the old macro and the new one.
    if (pMacro == nullptr)
        pMacro = pGetMacro(m_nCurrent);
    // The pages belong to the new interface: the classic one edits every
    // macro in the grid, even where the component could show a page.
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pMacro == nullptr || pFrame == nullptr || !pFrame->m_bNewUI || pFrame->pGetIslandHost() == nullptr ||
        pGetPage() == nullptr)
        return false;
    return nGetPageItem(pMacro) >= 0;
}

BOOL CRPlaneMacroDlg::OnInitDialog()
{
    CGGuideDlg::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bWizard = m_nKind == 1;
    // The wizard takes the groups in reverse order and then drops the macros that do not accept
    // m_pFitObject. The dialog owns whatever remains.
    CRPlaneMacroBas::vCreateAllMacros(pDoc, m_aMacros, bWizard);
    if (bWizard)
        for (INT_PTR i = m_aMacros.GetSize() - 1; i >= 0; --i)
            if (!static_cast<CRPlaneMacroBas*>(m_aMacros[i])->bAcceptsObject(m_pFitObject))
            {
                // The loop runs from the end, so RemoveAt shifts just entries that were already
                // tested and no macro is skipped.
                delete m_aMacros[i];
                m_aMacros.RemoveAt(i);
            }

    m_pictureCtrl.SubclassDlgItem(IDC_PICTURE, this);
    m_grid.SubclassDlgItem(IDC_GRID, this);
    m_spin.SubclassDlgItem(IDC_SPIN, this);
    // Three positions with the middle one at rest: OnHScroll reads 0 as a step back and 2 as a
    // step forward.
    m_spin.SetRange(0, 2);
    m_spin.SetPos(1);
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_GABLE_WALL)))
        vFillCombo(IDS_GABLE_WALL_LIST, pCombo, TRUE, FALSE, FALSE);

    m_nMacroCount = short(m_aMacros.GetSize());
    if (bWizard)
    {
        CString strTitle;
        strTitle.Format(strLoadMacroDlgText(IDS_WIZARD_TITLE), 4);
        SetWindowText(strTitle);
    }
    else if (const CString strTitle = strGetCommandText(nMacroCommand, 0, 0); !strTitle.IsEmpty())
        SetWindowText(strTitle);
    // The index comes from an earlier run, which may have offered more macros than the wizard
    // leaves here. With an empty list it becomes 0, and pGetMacro then returns null.
    if (m_nCurrent >= m_nMacroCount)
        m_nCurrent = 0;
    vShowPicture();

    const HWND h = m_grid.m_hWnd;
    SpreadSetBool(h, SPB_REDRAW, FALSE);
    vDefineGrid();
    SpreadSetMaxRows(h, nGridRows);
    CRPlaneMacroBas* pMacro = pGetMacro(m_nCurrent);
    if (pMacro != nullptr)
        pMacro->vGetDimCounts(m_nSymCount, m_nAllCount);
    SpreadSetMaxRows(h, nRowsShown(pMacro));
    vFillGrid(pMacro, nRowsShown(pMacro));
    vShowOptionColumn(pMacro);
    vEnableFinish(true);
    SpreadSetBool(h, SPB_REDRAW, TRUE);
    // A null cell pointer skips the pitch conversion, so this call just checks whether the grid is
    // complete and sets the buttons to match.
    lDataChange(0, 0);
    // Comes last because showing the page hides the controls that are visible at that moment, and
    // the grid must already be filled for macros without a page.
    vSetUpXamlPage();
    return TRUE;
}

void CRPlaneMacroDlg::vShowPicture()
{
    if (CRPlaneMacroBas* pMacro = pGetMacro(m_nCurrent))
        m_pictureCtrl.vSetBitmapResize(pMacro->m_nPictureID, 0);
}

void CRPlaneMacroDlg::vDefineGrid()
{
    const GSpreadColumn defs[2] = {{0.3f, GSPREAD_NUMBER_RIGHT, 9}, {0.47f, GSPREAD_NUMBER_RIGHT, 9}};
    const CString strHeaders = strLoadMacroDlgText(IDS_GRID_HEADERS);
    m_grid.vDefineColumns(defs, 2, strHeaders, TRUE);
    const HWND h = m_grid.m_hWnd;
    // The grid holds the option and the value column only, so an arrow key
    // past the value steps to the next macro instead of into empty columns.
    SpreadSetMaxCols(h, 2);
    for (int c = 0; c <= 2; ++c)
        m_grid.vScaleColWidth(c, 1.1);
    // The header text is a list separated by bars. Its first part becomes the title above the row
    // labels, and without a bar the whole text is used.
    const int nBar = strHeaders.Find('|');
    SpreadSetData(h, 0, SP_HEADER, nBar >= 0 ? strHeaders.Left(nBar) : strHeaders);
    SpreadSetData(h, 1, SP_HEADER, " ");
    CRect rc;
    m_grid.GetClientRect(&rc);
    double dVisible = 0.0;
    SpreadLogUnitsToColWidth(h, short(rc.Width()), &dVisible);
    SpreadSetColWidth(h, 0, 0.4 * dVisible);
    // Read after the scaling above, so that vShowOptionColumn can give the column back this width
    // when a macro with options follows one without.
    SpreadGetColWidth(h, 1, &m_dOptColWidth);
}

void CRPlaneMacroDlg::vShowOptionColumn(CRPlaneMacroBas* pMacro)
{
    const HWND h = m_grid.m_hWnd;
    const bool bShow = pMacro != nullptr && pMacro->bHasOptions();
    if (bShow)
        SpreadSetColWidth(h, 1, m_dOptColWidth);
    SpreadShowCol(h, 1, bShow ? TRUE : FALSE);
}

void CRPlaneMacroDlg::vFillGrid(CRPlaneMacroBas* pMacro, int nRows)
{
    if (pMacro == nullptr)
        return;
    // Writes the macro into the grid: labels in the header column, option check boxes in column 1,
    // values in column 2. The caller must have set the number of rows and m_nAllCount for this
    // macro beforehand.
    const HWND h = m_grid.m_hWnd;
    const CString strLabels = pMacro->GetLabels(nRows);
    CArray<double, double> aValues;
    pMacro->vGetDimensions(aValues);
    // vGetDimensions gives the full list, so the short display needs it converted, with the full
    // count passed in. vReadDimensions makes the opposite conversion and passes the short count.
    if (!m_nExtended)
        pMacro->vConvertDimensions(aValues, m_nAllCount);
    for (int r = 1; r <= nRows; ++r)
    {
        // Grid rows count from 1, with row 0 as the header, while labels and values count from 0.
        // Row 3, for example, shows label 2 and aValues[2].
        char szLabel[100] = {};
        CRPlaneMacroBas::GetLabelToken(szLabel, sizeof(szLabel), strLabels, r - 1);
        SpreadSetData(h, 0, r, szLabel);
        CString strValue;
        if (r - 1 < aValues.GetSize())
        {
            // A stored value of -1 is shown as 0. The next vReadDimensions then takes 0 from the
            // cell, so the -1 does not survive a pass through the grid.
            if (aValues[r - 1] == -1.0)
                aValues[r - 1] = 0.0;
            vFormatDouble(aValues[r - 1], strValue, 2, 0);
        }
        // A pitch may be typed as a slope ("30%", "1/4"), which a number
        // cell would refuse.
        SPREAD_CELLTYPE type;
        SpreadSetTypeEdit(&type, ES_AUTOHSCROLL | ES_RIGHT, nValueChars, pMacro->bIsPitchColumn(r, m_nExtended) ? 0 : 3, 1);
        SpreadSetCellType(h, 2, r, &type);
        SpreadSetData(h, 2, r, strValue);
        // The value cell of an option that is switched off is locked. Rows without an option get
        // an empty static cell in column 1 and keep the lock state they had, which is why
        // vStepMacro and OnMore unlock the column before filling.
        if (pMacro->bHasOption(r, m_nExtended))
        {
            m_grid.vSetCellCheckBox(1, r, false);
            const int nOn = pMacro->nGetOption(r, m_nExtended);
            m_grid.vSetCellCheck(1, r, nOn);
            SpreadSetLock(h, 2, r, nOn == 0);
        }
        else
            m_grid.vSetCellStatic(1, r, "", 0);
    }
    // The box says the opposite of the member: checked means m_bSplitMain is 0. vReadDimensions
    // inverts it again in the same way.
    CheckDlgButton(IDC_WHOLE_MAIN, pMacro->m_bSplitMain ? BST_UNCHECKED : BST_CHECKED);
    vShowMacroControls(pMacro);
    if (pMacro->bHasGableWall())
        if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_GABLE_WALL)))
            pCombo->SetCurSel(pMacro->m_nGableWall);
}

void CRPlaneMacroDlg::vShowMacroControls(CRPlaneMacroBas* pMacro)
{
    if (pMacro == nullptr)
        return;
    vShowDlgItem(this, IDC_WHOLE_MAIN, pMacro->m_bHasWholeChoice ? SW_SHOW : SW_HIDE);
    const bool bGable = pMacro->bHasGableWall();
    vShowDlgItem(this, IDC_GABLE_WALL, bGable ? SW_SHOW : SW_HIDE);
    vShowDlgItem(this, IDC_GABLE_LABEL, bGable ? SW_SHOW : SW_HIDE);
}

void CRPlaneMacroDlg::vEnableFinish(bool bOn)
{
    vEnableDlgItem(this, IDOK, bOn);
    vEnableDlgItem(this, IDC_GUIDE_NEXT, bOn);
    vEnableDlgItem(this, IDC_GUIDE_FINISH, bOn);
    bool bNext = bOn;
    if (m_nKind == 1)
    {
        CRPlaneMacroBas* pMacro = pGetMacro(m_nCurrent);
        const int nKind = pMacro != nullptr ? pMacro->nGetKind() : 0;
        // The wizard title carries the kind of the current macro. It is renewed here because a
        // step to another macro reaches this method through lDataChange and vCheckComplete.
        CString strTitle;
        strTitle.Format(strLoadMacroDlgText(IDS_WIZARD_TITLE), nKind);
        SetWindowText(strTitle);
        bNext = nKind > 2;
        vEnableDlgItem(this, IDC_GUIDE_NEXT, bNext);
    }
    vEnablePageButtons(bNext, bOn);
}

void CRPlaneMacroDlg::vCheckComplete(bool bFocusGrid)
{
    const HWND h = m_grid.m_hWnd;
    const int nRows = nRowsShown(pGetMacro(m_nCurrent));
    // Complete means that a macro is selected and none of the shown value cells is empty; the loop
    // stops at the first empty one. The length of the text is tested, so a cell holding 0 counts
    // as filled.
    bool bComplete = pGetMacro(m_nCurrent) != nullptr;
    for (int r = 1; r <= nRows && bComplete; ++r)
        bComplete = SpreadGetDataLen(h, 2, r) > 0;
    vEnableFinish(bComplete);
    if (!bComplete && bFocusGrid)
        m_grid.SetFocus();
}

LRESULT CRPlaneMacroDlg::lDataChange(WPARAM, LPARAM lParam)
{
    const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
    CRPlaneMacroBas* pMacro = pGetMacro(m_nCurrent);
    // Only a change in the value column of a pitch row is parsed. Calls with a null cell, made
    // after the grid was filled, go straight to the completeness check.
    if (pCell != nullptr && pCell->Col == 2 && pMacro != nullptr && pMacro->bIsPitchColumn(pCell->Row, m_nExtended))
    {
        CString strText = strGetSpreadCell(m_grid.m_hWnd, 2, pCell->Row);
        // A slope has to become a plain number in the cell, because vReadDimensions reads it with
        // atof: "30%" left as typed would be taken as 30 and "1/4" as 1. The number is written
        // back with the same format arguments as in vFillGrid.
        if (nParsePitchText(strText) == 1)
        {
            CString strAngle;
            vFormatDouble(std::atof(strText), strAngle, 2, 0);
            SpreadSetData(m_grid.m_hWnd, 2, pCell->Row, strAngle);
        }
    }
    vCheckComplete(true);
    return 0;
}

LRESULT CRPlaneMacroDlg::lOnGridKey(WPARAM, LPARAM lParam)
{
    const UINT nKey = LOWORD(lParam);
    int nCol = 0, nRow = 0;
    SpreadGetActiveCell(m_grid.m_hWnd, &nCol, &nRow);
    // An arrow key leaves the macro only from the outermost cell of the row. Elsewhere it falls
    // through, so that the grid can move its own cell.
    if (nKey == nKeyLeft && m_grid.bIsFirstInRow(nCol, nRow))
    {
        vStepMacro(false);
        return 1;
    }
    if (nKey == nKeyRight && m_grid.bIsLastInRow(nCol, nRow))
    {
        vStepMacro(true);
        return 1;
    }
    vCheckComplete(false);
    return 0;
}

LRESULT CRPlaneMacroDlg::lOnGridClick(WPARAM, LPARAM lParam)
{
    const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
    CRPlaneMacroBas* pMacro = pGetMacro(m_nCurrent);
    if (pCell == nullptr || pCell->Col != 1 || pMacro == nullptr)
        return 0;
    const HWND h = m_grid.m_hWnd;
    // aStates and aRows run in parallel and hold the option rows alone. With options on rows 2 and
    // 5, index 0 stands for row 2 and index 1 for row 5.
    CArray<int, int> aStates;
    CArray<int, int> aRows;
    for (int r = 1; r <= m_nRowLimit; ++r)
        if (pMacro->bHasOption(r, m_nExtended))
        {
            aStates.Add(m_grid.nGetCellCheck(1, r) == 1 ? 1 : 0);
            aRows.Add(r);
        }
    // The states go in by reference, so the macro can change further options as a result of the
    // one clicked. That is why they are all written back to the grid below, each with the lock of
    // its value cell.
    pMacro->vSetOptions(pCell->Row, m_nExtended, aStates);
    for (INT_PTR i = 0; i < aRows.GetSize(); ++i)
    {
        m_grid.vSetCellCheck(1, aRows[i], aStates[i]);
        SpreadSetLock(h, 2, aRows[i], aStates[i] == 0);
    }
    m_grid.Invalidate();
    return 1;
}

void CRPlaneMacroDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr || pScrollBar->m_hWnd != m_spin.m_hWnd || nSBCode != SB_THUMBPOSITION)
        return;
    // The spin rests in the middle: a step either way moves one macro.
    m_spin.SetPos(1);
    if (int(nPos) != 1)
        vStepMacro(int(nPos) > 1);
}

void CRPlaneMacroDlg::vStepMacro(bool bForward)
{
    // The way from one macro to the next, used by the spin, the arrow keys and the page. It stores
    // the old macro's values, rebuilds the grid for the new one and then decides between page and
    // grid.
    if (m_nMacroCount <= 0)
        return;
    const int nOld = m_nCurrent;
    int nNew = bForward ? nOld + 1 : nOld - 1;
    // The list is a ring. With 15 macros, a step forward from 14 gives 15 and becomes 0, and a
    // step back from 0 gives -1 and becomes 14. A single macro leads back to itself, and the
    // method returns below.
    if (nNew >= m_nMacroCount)
        nNew = 0;
    if (nNew < 0)
        nNew = m_nMacroCount - 1;
    if (nNew == nOld)
        return;
    const HWND h = m_grid.m_hWnd;
    SpreadSetBool(h, SPB_REDRAW, FALSE);
    // Must come before m_nCurrent changes and the rows are cleared, since the old macro's values
    // are still in the grid or on its page.
    vReadDimensions(pGetMacro(nOld), nOld);
    m_nCurrent = short(nNew);
    vShowPicture();
    SpreadSetMaxRows(h, 0);
    // Removes the locks left by options of the old macro; vFillGrid sets locks on option rows
    // only, so an old one would otherwise stay on an ordinary value.
    SpreadSetLock(h, 2, SP_ALL, FALSE);
    CRPlaneMacroBas* pMacro = pGetMacro(m_nCurrent);
    vShowOptionColumn(pMacro);
    pMacro->vGetDimCounts(m_nSymCount, m_nAllCount);
    SpreadSetMaxRows(h, nRowsShown(pMacro));
    vFillGrid(pMacro, nRowsShown(pMacro));
    SpreadSetBool(h, SPB_REDRAW, TRUE);
    lDataChange(0, 0);
    // vShowPageOrGrid selects the page's item, which raises the selection event. The flag makes
    // vOnPageSelectionChanged ignore it; without the flag the event would step once more.
    m_bInUpdate = true;
    vShowPageOrGrid();
    m_bInUpdate = false;
}

void CRPlaneMacroDlg::OnMore()
{
    CRPlaneMacroBas* pMacro = pGetMacro(m_nCurrent);
    const HWND h = m_grid.m_hWnd;
    SpreadSetBool(h, SPB_REDRAW, FALSE);
    // The rows must be read while m_nExtended still describes them. Changing the flag first would
    // read the short list as if it were the full one, or the reverse.
    vReadDimensions(pMacro, m_nCurrent);
    m_nExtended = IsDlgButtonChecked(IDC_MORE) == BST_CHECKED ? 1 : 0;
    SpreadSetMaxRows(h, nRowsShown(pMacro));
    SpreadSetLock(h, 2, SP_ALL, FALSE);
    vFillGrid(pMacro, nRowsShown(pMacro));
    SpreadSetBool(h, SPB_REDRAW, TRUE);
    lDataChange(0, 0);
}

void CRPlaneMacroDlg::vReadDimensions(CRPlaneMacroBas* pMacro, int)
{
    if (pMacro == nullptr)
        return;
    CArray<double, double> aValues;
    // The page branch may change m_nExtended to the state of the page's own check box, so the test
    // of m_nExtended further down has to stay behind it.
    if (bUsesXamlPage(pMacro))
        vReadPageDimensions(pMacro, aValues);
    else
    {
        const HWND h = m_grid.m_hWnd;
        const int nRows = nRowsShown(pMacro);
        for (int r = 1; r <= nRows; ++r)
        {
            const CString strValue = strGetSpreadCell(h, 2, r);
            aValues.Add(strValue.IsEmpty() ? 0.0 : std::atof(strValue));
            if (pMacro->bHasOption(r, m_nExtended))
                pMacro->vSetOption(r, m_nExtended, m_grid.nGetCellCheck(1, r) == 1 ? 1 : 0);
        }
    }
    short nSym = 0, nAll = 0;
    pMacro->vGetDimCounts(nSym, nAll);
    if (!m_nExtended)
        pMacro->vConvertDimensions(aValues, nSym);
    // vSetDimensions gets at least the full count of values. If 4 values arrive for a macro with 7
    // dimensions, three zeros are added.
    while (aValues.GetSize() < nAll)
        aValues.Add(0.0);
    pMacro->vSetDimensions(aValues);
    pMacro->m_bSplitMain = IsDlgButtonChecked(IDC_WHOLE_MAIN) == BST_CHECKED ? 0 : 1;
    // A combo box without a selection reports -1, and the macro then keeps the gable wall it had.
    if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_GABLE_WALL)))
        if (pCombo->GetCurSel() >= 0)
            pMacro->m_nGableWall = short(pCombo->GetCurSel());
}

void CRPlaneMacroDlg::vDeleteMacros(int nKeep)
{
    // With a macro to keep, the array holds its size and the freed slots become null, so the kept
    // macro stays at its index. Passing -1 frees them all and empties the array.
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        if (i != nKeep)
        {
            delete m_aMacros[i];
            m_aMacros[i] = nullptr;
        }
    if (nKeep < 0)
        m_aMacros.RemoveAll();
}

void CRPlaneMacroDlg::OnOK()
{
    CRPlaneMacroBas* pMacro = pGetMacro(m_nCurrent);
    if (pMacro == nullptr)
        return;
    vReadDimensions(pMacro, m_nCurrent);
    CArray<double, double> aDims;
    // The check uses the macro's own list after the reading, not the text of the cells, so it
    // covers converted and padded values too. If it fails, the dialog stays open and no macro has
    // been freed.
    pMacro->vGetDimensions(aDims);
    if (!pMacro->bValidDimensions(aDims))
    {
        MessageBox(strLoadMacroDlgText(IDS_BAD_DIMENSIONS), strLoadMacroDlgText(IDS_ERROR), MB_OK | MB_ICONWARNING);
        vEnableFinish(false);
        m_grid.SetFocus();
        return;
    }
    g_nRememberedIndex = m_nCurrent;
    CGGuideDlg::OnOK();
    pMacro->vSaveDimensions();
    if (CKapDoc* pDoc = pMacro->pGetDoc())
        pDoc->vSetCommonInt(nSplitMainSetting, pMacro->m_bSplitMain);
    // The chosen macro stays in its slot until pGetSelectedMacro takes it; if the caller never
    // does, the destructor frees it.
    vDeleteMacros(m_nCurrent);
    // For a macro with a page, vReadPageDimensions has already remembered the state, so only the
    // grid case is left to do here.
    if (!bUsesXamlPage(pMacro))
        g_nRememberedExtended = m_nExtended;
}

void CRPlaneMacroDlg::OnCancel()
{
    // Empties the list, so that pGetSelectedMacro returns null after a cancelled run.
    vDeleteMacros(-1);
    CGGuideDlg::OnCancel();
}



CRPlaneMacroBas* CRPlaneMacroDlg::pGetSelectedMacro()
{
    if (m_aMacros.GetSize() == 0)
        return nullptr;
    CRPlaneMacroBas* pMacro = pGetMacro(g_nRememberedIndex);
    // Clearing the slot passes ownership to the caller: the destructor no longer sees the macro,
    // and a second call returns null.
    if (pMacro != nullptr)
        m_aMacros[g_nRememberedIndex] = nullptr;
    return pMacro;
}

void CRPlaneMacroDlg::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    // Without any document the format counts as 0, which selects the oldest layout for reading and
    // the shortest list for writing.
    const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
    CObArray aList;
    vCreateStoredList(pDoc, aList);
    // Frees the temporary macros on each return below, and also when the archive throws while
    // reading or writing. The values outlive them because they are kept in the document's own
    // lists.
    struct Cleanup
    {
        CObArray& a;
        ~Cleanup() { vDeleteAll(a); }
    } cleanup {aList};
    if (ar.IsStoring())
    {
        // The two cuts add up. A format that meets both conditions is written with 14 - 2 - 1 = 11
        // records, and the count in front tells the reader how many follow.
        int n = nStoredMacros;
        if (nFormat <= nGetFormatVersionOf(nVersionIdTwoFewer))
            n -= 2;
        if (nFormat < nFormatOneFewer)
            n -= 1;
        ar << WORD(n);
        for (int i = 0; i < n; ++i)
            aList[i]->Serialize(ar);
        return;
    }
    WORD nCount = 0;
    ar >> nCount;
    CRPlaneMDummy dummy(pDoc);
    // This layout has a fixed length: four records that are used and three that are read and
    // dropped. The count was still read above, as it comes first in the archive, but it does not
    // steer the loops.
    if (nFormat < nFormatFirstCount)
    {
        for (int i = 0; i < 4; ++i)
            aList[i]->Serialize(ar);
        for (int i = 0; i < 3; ++i)
            dummy.Serialize(ar);
        return;
    }
    // A count of 11 reads 11 records and resets the last three macros to their defaults. A count
    // of 16 reads 14 and passes the other two through the dummy, so the archive stands behind the
    // whole list for whatever follows.
    const int nRead = std::min<int>(nCount, nStoredMacros);
    for (int i = 0; i < nRead; ++i)
        aList[i]->Serialize(ar);
    for (int i = nRead; i < nStoredMacros; ++i)
        static_cast<CRPlaneMacroBas*>(aList[i])->vResetDimensions(pDoc);
    for (int i = nStoredMacros; i < nCount; ++i)
        dummy.Serialize(ar);
}

void CRPlaneMacroDlg::vResetAllDimensions(CKapDoc* pDoc)
{
    // Each macro resets its record to values of its own, the same for every
    // document; every new and opened project resets them, and making the
    // macros costs many times what copying the values does. They are taken
    // from the first document whose records every macro has.
    using CResetValues = std::vector<std::pair<int, std::vector<double>>>;
    static const CResetValues* s_pValues = nullptr;
    if (pDoc == nullptr)
        return;
    if (s_pValues != nullptr)
    {
        for (const auto& [nIndex, adValues] : *s_pValues)
        {
            CRPrimitiveTypeAr<double>* pStored = pDoc->pGetPlaneMacroValues(nIndex);
            if (pStored == nullptr)
                continue;
            // In the record's own block: emptied first, it was made again
            // for every record of every project reset.
            pStored->SetSize(INT_PTR(adValues.size()));
            for (size_t i = 0; i < adValues.size(); ++i)
                (*pStored)[INT_PTR(i)] = adValues[i];
        }
        return;
    }
    CObArray aMacros;
    CRPlaneMacroBas::vCreateAllMacros(pDoc, aMacros, false);
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        static_cast<CRPlaneMacroBas*>(aMacros[i])->vResetDimensions(pDoc);
    // Collected in a second loop, after all the resets. Where macros share an index, the record
    // then holds its final values and is taken once, under the first of them.
    auto pValues = std::make_unique<CResetValues>();
    for (INT_PTR i = 0; i < aMacros.GetSize() && pValues != nullptr; ++i)
    {
        const CRPlaneMacroBas* pMacro = static_cast<const CRPlaneMacroBas*>(aMacros[i]);
        const CRPrimitiveTypeAr<double>* pStored = pMacro->pGetStoredDims();
        // One macro without a record in this document drops the whole collection and ends the
        // loop. s_pValues then stays null, and the next call builds the macros again.
        if (pStored == nullptr)
            pValues.reset();
        else if (std::none_of(pValues->begin(), pValues->end(),
                              [pMacro](const auto& entry) { return entry.first == pMacro->m_nIndex; }))
            pValues->emplace_back(pMacro->m_nIndex, std::vector<double>(pStored->GetData(),
                                                                        pStored->GetData() + pStored->GetSize()));
    }
    vDeleteAll(aMacros);
    // The list is handed to the static pointer and kept for the rest of the run, as later resets
    // copy from it.
    s_pValues = pValues.release();
}

// ---- The component's page ---------------------------------------------------

namespace kvplanemacrodlg
{
constexpr UINT nIslandShown = 64;
constexpr UINT nIslandHidden = 128;
constexpr int nIslandWidthAdjust = -15;
// Room for the picture, the tabs and the fourteen values of the largest page
// with its extended list; a page that has no view yet asks for no size.
constexpr int nPageMinHeight = 560;
constexpr UINT nKeyTab = 0x09;
constexpr UINT nKeyEscape = 0x1B;
constexpr UINT nKeyDelete = 0x2E;
const wchar_t* const pszDimensions = L"Dimensions";
const wchar_t* const pszActive = L"Active";

QelBrelXamlControls::IPlaneMacroDialog* pDialogOf(IKvXamlElement* pPage)
{
    return dynamic_cast<QelBrelXamlControls::IPlaneMacroDialog*>(pPage);
}

size_t nSelectorItems(QelBrelXamlControls::IPlaneMacroDialog* pDialog)
{
    IKvXamlElement* pSelector = pDialog != nullptr ? pDialog->MacroSelector() : nullptr;
    return pSelector != nullptr ? pSelector->GetItems().size() : 0;
}
} // namespace kvplanemacrodlg

int CRPlaneMacroDlg::nGetPageItem(const CRPlaneMacroBas* pMacro)
{
    // The page's selector lists the pages in the order of the program's
    // table of pages.
    const CRXamlTypeName* pPage = pMacro != nullptr ? pGetPlaneMacroPage(pMacro->GetRuntimeClass()) : nullptr;
    // The result is compared by address, so pGetPlaneMacroPage has to return a pointer to the
    // entry in this same table; an equal copy would not be found. The third entry, for example,
    // gives item 2, and a macro without a page gives -1.
    if (pPage == nullptr)
        return -1;
    int nItem = 0;
    for (const auto& entry : g_mapPlaneMacroPages)
    {
        if (&entry.second == pPage)
            return nItem;
        ++nItem;
    }
    return -1;
}

JsonObject CRPlaneMacroDlg::GetPageJson(int nIndex)
{
    using namespace kvplanemacrodlg;
    JsonObject values;
    CRPlaneMacroBas* pMacro = pGetMacro(nIndex);
    if (pMacro == nullptr)
        return values;
    CArray<double, double> aDims;
    pMacro->vGetDimensions(aDims);
    JsonArray dimensions;
    for (INT_PTR i = 0; i < aDims.GetSize(); ++i)
        dimensions.Append(JsonValue::CreateNumberValue(aDims[i]));
    values.SetNamedValue(pszDimensions, JsonValue::CreateArrayValue(dimensions));
    if (pMacro->bHasOptions())
    {
        JsonArray active;
        // The list has one entry per dimension of the full list, hence the flag 1 for the extended
        // rows. A dimension without an option counts as active.
        for (int k = 1; k <= int(aDims.GetSize()); ++k)
            active.Append(JsonValue::CreateBooleanValue(!pMacro->bHasOption(k, 1) || pMacro->nGetOption(k, 1) != 0));
        values.SetNamedValue(pszActive, JsonValue::CreateArrayValue(active));
    }
    return values;
}

void CRPlaneMacroDlg::vSetUpXamlPage()
{
    using namespace kvplanemacrodlg;
    auto* pDialog = pDialogOf(pGetPage());
    // The page goes over the dialog as soon as one offered macro has a page,
    // so that a macro with a page is always edited there, whichever macro
    // the dialog opened on.
    bool bAnyPage = false;
    // Asks for each offered macro and stops at the first that has a page.
    for (int i = 0; i < m_nMacroCount && !bAnyPage; ++i)
        bAnyPage = bUsesXamlPage(pGetMacro(i));
    if (pDialog == nullptr || !bAnyPage)
        return;
    // The dialog grows to hold the page with its longest list of values.
    pDialog->SetMore(true);
    const SIZE sizePage = pGetPage()->GetDesiredSize();
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    // The width adjustment is negative and so adds 15 to the need: a page 500 wide in a client
    // area of 480 grows the window by 35. In height, a page asking for 400 counts as 560, so a
    // client area of 500 grows by 60. The window never shrinks.
    const int nGrowX = std::max(0, int(sizePage.cx) - nIslandWidthAdjust - rcClient.Width());
    const int nGrowY = std::max(0, std::max(int(sizePage.cy), nPageMinHeight) - rcClient.Height());
    if (nGrowX > 0 || nGrowY > 0)
    {
        SetWindowPos(nullptr, 0, 0, rcWindow.Width() + nGrowX, rcWindow.Height() + nGrowY, SWP_NOMOVE | SWP_NOZORDER);
        CenterWindow();
    }
    m_pIslandHost = std::make_unique<CRXamlIslandHost>(m_hWnd);
    // Created hidden, so that nothing shows before the values and handlers are in place;
    // vShowPageOrGrid switches it on.
    m_nIslandId = m_pIslandHost->nCreateIsland(0, 0, -1, -1, pGetPage(), false, false, false, nIslandHidden, true);
    if (m_nIslandId < 0)
    {
        m_pIslandHost.reset();
        return;
    }
    m_pIslandHost->vSetIslandSizeAdjust(m_nIslandId, nIslandWidthAdjust, 0);
    // Takes back the extended list that was switched on above for measuring.
    pDialog->SetMore(m_nExtended != 0);
    // Every page gets the values of the macro it stands for.
    for (int i = 0; i < m_nMacroCount; ++i)
    {
        const int nItem = nGetPageItem(pGetMacro(i));
        if (nItem >= 0 && size_t(nItem) < nSelectorItems(pDialog))
            pDialog->SetPageValues(uint32_t(nItem), GetPageJson(i));
    }
    // Only the wizard steps back and forth between pages of its own.
    if (m_nKind != 1)
        for (IKvXamlElement* pButton : {pDialog->BackButton(), pDialog->NextButton()})
            if (pButton != nullptr)
                pButton->SetVisibility(KvVisibility::Collapsed);
    const auto vOnClick = [](IKvXamlElement* pButton, std::function<void()> fn) {
        if (pButton != nullptr)
            pButton->AddClickHandler([fn](IKvXamlElement*) { fn(); });
    };
    vOnClick(pDialog->PreviousMacroButton(), [this] { vStepMacro(false); });
    vOnClick(pDialog->NextMacroButton(), [this] { vStepMacro(true); });
    vOnClick(pDialog->CancelButton(), [this] { OnCancel(); });
    vOnClick(pDialog->BackButton(), [this] { vOnWizardBack(); });
    vOnClick(pDialog->NextButton(), [this] { vOnWizardNext(); });
    vOnClick(pDialog->FinishButton(), [this] { vOnWizardFinish(); });
    pGetPage()->AddKeyDownHandler([this](UINT nKey) {
        // The window test leaves the key alone when the dialog's window no longer exists.
        if (nKey != nKeyEscape || GetSafeHwnd() == nullptr)
            return false;
        vOnWizardCancel();
        return true;
    });
    if (IKvXamlElement* pSelector = pDialog->MacroSelector())
        pSelector->AddHandler(L"SelectionChanged",
                              [this](IKvXamlElement*, KvXamlEventArgs& args) { vOnPageSelectionChanged(args); });
    m_bInUpdate = true;
    vShowPageOrGrid();
    m_bInUpdate = false;
    lDataChange(0, 0);
}

void CRPlaneMacroDlg::vShowPageOrGrid()
{
    using namespace kvplanemacrodlg;
    if (!m_pIslandHost || m_nIslandId < 0)
        return;
    auto* pDialog = pDialogOf(pGetPage());
    CRPlaneMacroBas* pMacro = pGetMacro(m_nCurrent);
    const HWND hIsland = m_pIslandHost->hGetIslandWindow(m_nIslandId);
    if (bUsesXamlPage(pMacro))
    {
        // Filled once when the page first covers the dialog, and with visible controls only.
        // Controls that were hidden before are therefore not shown by mistake on the way back.
        if (m_aCovered.empty())
            for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT))
                if (pChild->m_hWnd != hIsland && (pChild->GetStyle() & WS_VISIBLE) != 0)
                {
                    m_aCovered.push_back(pChild->m_hWnd);
                    pChild->ShowWindow(SW_HIDE);
                }
        // The grid may have switched the extended list since the page was shown.
        if (pDialog != nullptr)
            pDialog->SetMore(m_nExtended != 0);
        const int nItem = nGetPageItem(pMacro);
        if (IKvXamlElement* pSelector = pDialog != nullptr ? pDialog->MacroSelector() : nullptr)
            if (nItem >= 0 && size_t(nItem) < pSelector->GetItems().size())
                pSelector->SetSelectedIndex(nItem);
        m_pIslandHost->vSetIslandFlags(m_nIslandId, nIslandShown);
    }
    else
    {
        m_pIslandHost->vSetIslandFlags(m_nIslandId, nIslandHidden);
        // The grid comes back with the controls the page covered.
        for (HWND h : m_aCovered)
            ::ShowWindow(h, SW_SHOW);
        m_aCovered.clear();
        // The covered controls are those of the macro that was current when the page appeared. The
        // choice and gable controls have to be set again for the macro shown now.
        vShowMacroControls(pMacro);
    }
    m_pIslandHost->vResize();
}

void CRPlaneMacroDlg::vOnPageSelectionChanged(const KvXamlEventArgs& args)
{
    using namespace kvplanemacrodlg;
    auto* pDialog = pDialogOf(pGetPage());
    IKvXamlElement* pSelector = pDialog != nullptr ? pDialog->MacroSelector() : nullptr;
    // Besides the dialog's own changes, this drops the first selection, which has no removed item
    // to give a direction.
    if (m_bInUpdate || pSelector == nullptr || args.pItem == nullptr || args.pRemovedItem == nullptr)
        return;
    const int nAdded = pSelector->IndexOfItem(args.pItem);
    const int nRemoved = pSelector->IndexOfItem(args.pRemovedItem);
    if (nAdded < 0 || nRemoved < 0)
        return;
    // Only the direction is taken from the positions. Going from item 2 to item 3 steps forward,
    // and from 3 to 2 steps back.
    vStepMacro(nAdded > nRemoved);
}

void CRPlaneMacroDlg::vReadPageDimensions(CRPlaneMacroBas* pMacro, CArray<double, double>& aValues)
{
    using namespace kvplanemacrodlg;
    auto* pDialog = pDialogOf(pGetPage());
    const int nItem = nGetPageItem(pMacro);
    if (pDialog == nullptr || nItem < 0)
        return;
    const JsonObject values = pDialog->GetPageValues(uint16_t(nItem));
    const JsonArray dimensions = values.GetNamedArray(pszDimensions, JsonArray());
    for (unsigned i = 0; i < dimensions.Size(); ++i)
        aValues.Add(dimensions.GetNumberAt(i));
    // A page that returned no dimensions leaves the extended state as it was. Otherwise its check
    // box decides, and the hidden button of the dialog follows, so that a later macro in the grid
    // starts in the same state.
    if (dimensions.Size() > 0)
        if (IKvXamlElement* pMore = pDialog->MoreCheckBox())
        {
            m_nExtended = pMore->GetIsChecked().value_or(false) ? 1 : 0;
            g_nRememberedExtended = m_nExtended;
            CheckDlgButton(IDC_MORE, m_nExtended ? BST_CHECKED : BST_UNCHECKED);
        }
    const JsonArray active = values.GetNamedArray(pszActive, JsonArray());
    // Must follow the update of m_nExtended above, because the option rows are looked up with it.
    // The list counts from 0 and the rows from 1.
    for (unsigned e = 0; e < active.Size(); ++e)
        if (pMacro->bHasOption(int(e) + 1, m_nExtended))
            pMacro->vSetOption(int(e) + 1, m_nExtended, active.GetBooleanAt(e) ? 1 : 0);
}

void CRPlaneMacroDlg::vEnablePageButtons(bool bNext, bool bFinish)
{
    auto* pDialog = kvplanemacrodlg::pDialogOf(pGetPage());
    if (!m_pIslandHost || pDialog == nullptr)
        return;
    if (IKvXamlElement* pNext = pDialog->NextButton())
        pNext->SetIsEnabled(bNext);
    if (IKvXamlElement* pFinish = pDialog->FinishButton())
        pFinish->SetIsEnabled(bFinish);
}

BOOL CRPlaneMacroDlg::PreTranslateMessage(MSG* pMsg)
{
    using namespace kvplanemacrodlg;
    auto* pDialog = pDialogOf(pGetPage());
    if (!m_pIslandHost || pDialog == nullptr || pMsg == nullptr)
        return CGGuideDlg::PreTranslateMessage(pMsg);
    const bool bKeyDown = pMsg->message == WM_KEYDOWN;
    // A key-down of Tab while a value is being typed goes only to the page,
    // which moves on to the next dimension at its release.
    if (bKeyDown && pMsg->wParam == nKeyTab && pDialog->IsEditing())
        return TRUE;
    // FALSE leaves the message to normal dispatch but skips the dialog keys of the base class.
    // This stands before the Escape test, so the host sees Escape first.
    if (m_pIslandHost->bPreTranslateMessage(pMsg))
        return FALSE;
    // Escape first closes a value being typed; only a second one ends the dialog.
    if (bKeyDown && pMsg->wParam == nKeyEscape && pDialog->CancelEdit())
        return TRUE;
    // With the focus on the page, the base class would treat keys such as Enter or the arrows as
    // dialog keys, so messages pass it by. A key-down of Delete is the exception and still goes
    // there.
    if (m_pIslandHost->bHasFocus() && !(bKeyDown && pMsg->wParam == nKeyDelete))
        return FALSE;
    return CGGuideDlg::PreTranslateMessage(pMsg);
}

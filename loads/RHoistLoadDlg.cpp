/*
 * Edits one or more load lines in a single dialog. OnInitDialog shows a property where the
 * selected lines agree and leaves its control empty or undecided where they do not; OnOK skips
 * such controls, so differences the user did not touch survive. The load cases are held in
 * m_aCases, which the constructor fills, the grid shows and OnOK reads back. Mark, coordinates and
 * cases go to the selected lines, while level, type, look and moving load go to the whole runs
 * they belong to. m_aLines must hold at least one line before the dialog opens.
 */
#include "loads/RHoistLoadDlg.h"

#include <cmath>
#include <cstdlib>

#include "app/KapDoc.h"
#include "drawing/RModuleLinePref.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RHoistLoadPref.h"
#include "loads/RLoadAreaDlg.h"
#include "loads/RLoadLineCases.h"
#include "loads/RUnit.h"
#include "platform/afx/AfxString.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/NumberText.h"
#include "runtime/DisplayTexts.h"
#include "runtime/DlgHelpers.h"

namespace kvhoistdlg
{
constexpr UINT nEditLineTypesBitmap = 2523;
constexpr UINT nTypeList = 62201;
constexpr UINT nLevelList = 65148;
constexpr UINT nGridHeaders = 63167;
constexpr UINT nSameRowText = 63168;
constexpr UINT nDeadText = 65231;
constexpr UINT nLiveText = 65232;
constexpr int nMarkLength = 8;
// Rows whose values all stay within this are inactive.
constexpr double dInactive = 0.1;
constexpr double dGridShare = 0.65;
constexpr WORD nNumberChars = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;

CRUnit* pActiveUnit()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetUnit() : nullptr;
}

// Without a unit record the shown value is taken as thousands of the stored one, so 0.5 becomes
// 500.
double dToStored(CRUnit* pUnit, double dShown)
{
    return pUnit != nullptr ? pUnit->dConvert(CRUnit::QUANTITY_DEAD_LOAD, dShown, false) : dShown * 1000.0;
}

// TYPE_BOTH satisfies this test and the next one, so the two are not opposites of each other.
bool bIncludesStationary(int nType) { return nType == CRHoistLoadLine::TYPE_STATIONARY || nType == CRHoistLoadLine::TYPE_BOTH; }
bool bIncludesMoving(int nType) { return nType == CRHoistLoadLine::TYPE_MOVING || nType == CRHoistLoadLine::TYPE_BOTH; }

void vEnable(CWnd* pDlg, int nId, bool bEnable)
{
    if (CWnd* p = pDlg->GetDlgItem(nId))
        p->EnableWindow(bEnable ? TRUE : FALSE);
}
} // namespace kvhoistdlg

// The grid's clicks and changes are not in this map; they arrive through WindowProc.
BEGIN_MESSAGE_MAP(CRHoistLoadDlg, CRPrintColorDlg)
    ON_CBN_SELCHANGE(IDC_TYPE, OnTypeChange)
    ON_EN_CHANGE(IDC_SHARE_FACTOR, OnShareFactorChange)
    ON_BN_CLICKED(IDC_HIDE_ROWS, OnHideRows)
    ON_BN_CLICKED(IDC_EDIT_LINE_TYPES, OnEditLineTypes)
END_MESSAGE_MAP()

CRHoistLoadDlg::CRHoistLoadDlg(CWnd* pParentWnd) : CRPrintColorDlg(IDD, pParentWnd)
{
    // The design code may have changed since the list was read.
    vClearLoadCases();
    // A load case that bGetLoadCase turns down is skipped, so an index into m_aCases need not be
    // the index in the design code.
    CString strName;
    int nNumber = 0;
    for (int i = 0; i < (int)GetCodeLoadCases().size(); ++i)
        if (bGetLoadCase(i, strName, nNumber))
            m_aCases.Add(new CRHoistInfo(strName, nNumber));
}

// The case records belong to the dialog. The lines in m_aLines are only borrowed and are not
// deleted.
CRHoistLoadDlg::~CRHoistLoadDlg()
{
    for (INT_PTR i = 0; i < m_aCases.GetSize(); ++i)
        delete m_aCases[i];
}

// The third state exists only for mixed lines. OnOK recognises BST_INDETERMINATE and then leaves
// the lines as they are, while lines that agree get a plain box that cannot be put back to
// undecided.
void CRHoistLoadDlg::vShowCheck(int nId, int nAttribute, bool bChecked)
{
    auto* pBox = (CButton*)GetDlgItem(nId);
    if (pBox == nullptr)
        return;
    if (CRHoistLoadLine::bSameValue(nAttribute, m_aLines))
    {
        pBox->SetButtonStyle(BS_AUTOCHECKBOX);
        pBox->SetCheck(bChecked ? BST_CHECKED : BST_UNCHECKED);
    }
    else
    {
        pBox->SetButtonStyle(BS_AUTO3STATE);
        pBox->SetCheck(BST_INDETERMINATE);
    }
}

// The edit is attached even when the lines differ, because OnOK reads it in either case; only the
// text is left out then.
void CRHoistLoadDlg::vShowNumber(CParsedEdit& edit, int nId, int nAttribute, double dValue, int nMost, int nFewest)
{
    edit.bSubclassEdit(nId, this, kvhoistdlg::nNumberChars);
    if (CRHoistLoadLine::bSameValue(nAttribute, m_aLines))
        kvloadline::vShowDecimals(edit, dValue, nMost, nFewest);
}

BOOL CRHoistLoadDlg::OnInitDialog()
{
    using namespace kvhoistdlg;
    vCollectPrintColors(m_aLines);
    CRPrintColorDlg::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    CRUnit* pUnit = pActiveUnit();
    const CRHoistLoadLine* pFirst = m_aLines[0];
    auto bSame = [this](int nAttribute) { return CRHoistLoadLine::bSameValue(nAttribute, m_aLines); };

    if (CWnd* pMark = GetDlgItem(IDC_MARK))
        pMark->SendMessage(EM_LIMITTEXT, nMarkLength);
    if (bSame(CRHoistLoadLine::SAME_MARK))
        SetDlgItemText(IDC_MARK, pFirst->m_strMark);
    m_cbMarkHorz.SubclassDlgItem(IDC_MARK_HORZ, this);
    m_cbMarkVert.SubclassDlgItem(IDC_MARK_VERT, this);
    vFillTextAlignCombos(&m_cbMarkHorz, &m_cbMarkVert);
    // Selection -1 shows an empty combo, and OnOK takes a negative selection as no change. The
    // other combos of mixed lines work the same way.
    m_cbMarkHorz.SetCurSel(bSame(CRHoistLoadLine::SAME_MARK_HORZ) ? pFirst->m_nMarkHorz : -1);
    m_cbMarkVert.SetCurSel(bSame(CRHoistLoadLine::SAME_MARK_VERT) ? pFirst->m_nMarkVert : -1);
    m_cbType.SubclassDlgItem(IDC_TYPE, this);
    vFillCombo(nTypeList, &m_cbType, TRUE, FALSE, FALSE);
    m_cbType.SetCurSel(bSame(CRHoistLoadLine::SAME_TYPE) ? pFirst->m_nType : -1);
    m_cbLevel.SubclassDlgItem(IDC_LEVEL, this);
    vFillCombo(nLevelList, &m_cbLevel, TRUE, FALSE, FALSE);
    m_cbLevel.SetCurSel(bSame(CRHoistLoadLine::SAME_LEVEL) ? pFirst->m_nLevel : -1);

    vShowNumber(m_editFromX, IDC_FROM_X, CRHoistLoadLine::SAME_FROM_X, pFirst->m_ptStart.x, 1, 0);
    vShowNumber(m_editFromY, IDC_FROM_Y, CRHoistLoadLine::SAME_FROM_Y, pFirst->m_ptStart.y, 1, 0);
    vShowNumber(m_editToX, IDC_TO_X, CRHoistLoadLine::SAME_TO_X, pFirst->m_ptEnd.x, 1, 0);
    vShowNumber(m_editToY, IDC_TO_Y, CRHoistLoadLine::SAME_TO_Y, pFirst->m_ptEnd.y, 1, 0);
    // The field shows the result of dGetWidth(), while OnOK stores the number in
    // m_dParallelSpacing.
    vShowNumber(m_editSpacing, IDC_SPACING, CRHoistLoadLine::SAME_WIDTH, m_aLines[0]->dGetWidth(), 1, 0);
    vShowNumber(m_editShareFactor, IDC_SHARE_FACTOR, CRHoistLoadLine::SAME_SHARE_FACTOR, pFirst->m_dShareFactor, 3, 1);

    kvloadline::vSetUnitLabel(this, IDC_DEAD_LABEL, nDeadText, pUnit, FALSE);
    kvloadline::vSetUnitLabel(this, IDC_LIVE_LABEL, nLiveText, pUnit, FALSE);
    kvloadline::vShowLoad(m_editDead, this, IDC_DEAD, pUnit, pFirst->m_Load.m_dDead);
    // vShowLoad has put in the first line's value whatever the others hold, so a mixed load has to
    // be cleared afterwards.
    if (!bSame(CRHoistLoadLine::SAME_DEAD))
        m_editDead.SetWindowText("");
    kvloadline::vShowLoad(m_editLive, this, IDC_LIVE, pUnit, pFirst->m_Load.m_dLive);
    if (!bSame(CRHoistLoadLine::SAME_LIVE))
        m_editLive.SetWindowText("");
    vShowCheck(IDC_FULL_FIRST, CRHoistLoadLine::SAME_FULL_FIRST, pFirst->m_bFullFirst != 0);
    vShowCheck(IDC_FULL_LAST, CRHoistLoadLine::SAME_FULL_LAST, pFirst->m_bFullLast != 0);

    m_cbLineType.SubclassDlgItem(IDC_LINE_TYPE, this);
    m_cbLineType.vFill(pDoc);
    if (bSame(CRHoistLoadLine::SAME_LINE_TYPE))
        m_cbLineType.SetCurSel(pFirst->m_nLineType);
    m_btnEditLineTypes.SubclassDlgItem(IDC_EDIT_LINE_TYPES, this);
    m_btnEditLineTypes.bSetBitmap(nEditLineTypesBitmap);
    m_cbThickness.SubclassDlgItem(IDC_THICKNESS, this);
    m_cbThickness.vFill();
    if (bSame(CRHoistLoadLine::SAME_THICKNESS))
        m_cbThickness.iSelectData((DWORD_PTR)pFirst->m_nThickness);

    // The grid has no mixed state: it shows the cases of the first line, and OnOK gives them to
    // each selected line. They must be in m_aCases before vFillGrid copies them into the cells.
    if (pFirst->bHasCases())
        pFirst->vFillCaseValues(m_aCases);
    vFillGrid();
    // Comes last because it reads the type combo, the share factor and the tick box in the grid.
    vUpdateStates();
    return TRUE;
}

// Row 1 holds the box that makes the third column follow the second, and case i stands in row i +
// 2. OnOK and the row loops below count on this offset.
void CRHoistLoadDlg::vFillGrid()
{
    using namespace kvhoistdlg;
    m_grid.SubclassDlgItem(IDC_GRID, this);
    CRect rc;
    m_grid.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // A grid 400 pixels wide in the dialog template is narrowed to 260.
    const int nWidth = (int)std::lround(rc.Width() * dGridShare);
    m_grid.MoveWindow(rc.left, rc.top, nWidth, rc.Height());

    CRUnit* pUnit = pActiveUnit();
    const HWND h = m_grid.m_hWnd;
    const int nCases = (int)m_aCases.GetSize();
    SpreadSetMaxCols(h, 3);
    SpreadSetMaxRows(h, nCases + 1);
    CString strHeaders;
    strHeaders.LoadString(nGridHeaders);
    const int nBar = strHeaders.Find('|');
    const CString strUnit = pUnit != nullptr ? strGetForceUnit(*pUnit, TRUE) : strGetForceUnit(TRUE);
    // The unit goes into the first heading only: "A|B|C" with kN becomes "A (kN)|B|C". Without a
    // bar the text is left as it is.
    if (nBar >= 0)
        strHeaders = strHeaders.Left(nBar) + " (" + strUnit + ")" + strHeaders.Mid(nBar);
    const GSpreadColumn defs[3] = {{0.6f, GSPREAD_EDIT_LEFT, 64}, {0.2f, GSPREAD_NUMBER_RIGHT, 12},
                                   {0.2f, GSPREAD_NUMBER_RIGHT, 12}};
    m_grid.vDefineColumns(defs, 3, strHeaders, TRUE);

    CString strSame;
    strSame.LoadString(nSameRowText);
    m_grid.vSetCellStatic(1, 1, strSame, 0);
    SpreadSetData(h, 2, 1, "");
    SpreadSetLock(h, 2, 1, TRUE);
    m_grid.vSetCellCheckBox(3, 1, false);
    // The box starts ticked at each opening, yet the stored values of the third column are still
    // shown as they are. They are overwritten only when a cell of the second column changes or the
    // box is ticked anew.
    m_grid.vSetCellCheck(3, 1, 1);
    for (int r = 0; r < nCases; ++r)
    {
        const CRHoistInfo* pCase = m_aCases[r];
        SpreadSetData(h, 1, r + 2, pCase->m_strName);
        SpreadSetLock(h, 1, r + 2, TRUE);
        SpreadSetData(h, 2, r + 2, strFormatLoad(pCase->dGetValue(0), pUnit));
        SpreadSetData(h, 3, r + 2, strFormatLoad(pCase->dGetValue(1), pUnit));
    }
    // Cell locks take effect only while the sheet is protected.
    SpreadSetProtect(h, TRUE);
}

bool CRHoistLoadDlg::bToSameAsFrom() { return m_grid.nGetCellCheck(3, 1) == 1; }

int CRHoistLoadDlg::nTypeShown()
{
    // A mixed type enables what either kind of load needs.
    const int nType = m_cbType.GetCurSel();
    return nType < 0 ? CRHoistLoadLine::TYPE_BOTH : nType;
}

// Brings the enabled controls and cell locks in line with the type and the tick box, so it must
// run after either changes. The third column is open only for a stationary load with the box
// cleared.
void CRHoistLoadDlg::vUpdateStates()
{
    using namespace kvhoistdlg;
    const int nType = nTypeShown();
    const bool bStationary = bIncludesStationary(nType);
    const bool bMoving = bIncludesMoving(nType);
    vEnable(this, IDC_GRID, bStationary);
    vEnable(this, IDC_HIDE_ROWS, bStationary);
    for (int nId : {(int)IDC_SHARE_FACTOR, (int)IDC_SPACING, (int)IDC_DEAD, (int)IDC_LIVE})
        vEnable(this, nId, bMoving);
    const HWND h = m_grid.m_hWnd;
    const int nRows = SpreadGetMaxRows(h);
    // Starts at row 2 so that the tick box in row 1 keeps its own state.
    for (int r = 2; r <= nRows; ++r)
    {
        SpreadSetLock(h, 2, r, bStationary ? FALSE : TRUE);
        SpreadSetLock(h, 3, r, bStationary && !bToSameAsFrom() ? FALSE : TRUE);
    }
    OnShareFactorChange();
}

void CRHoistLoadDlg::OnTypeChange() { vUpdateStates(); }

void CRHoistLoadDlg::OnShareFactorChange()
{
    // The full factor only matters while the trusses share the load.
    double dFactor = 1.0;
    CString strText = m_editShareFactor.strGetText();
    strText.Trim();
    char* pszEnd = nullptr;
    const double dTyped = std::strtod(strText, &pszEnd);
    // strtod stops at the first character it cannot use, so "0.5x" does not count as a number, and
    // neither does an empty field.
    const bool bNumber = !strText.IsEmpty() && pszEnd != nullptr && *pszEnd == '\0';
    if (bNumber)
        dFactor = dTyped;
    // A field without a number, as mixed lines leave it, keeps both boxes enabled, since some line
    // may have a factor other than 1. A typed "1.00" disables them.
    const bool bEnable = kvhoistdlg::bIncludesMoving(nTypeShown()) && (!bNumber || dFactor != 1.0);
    kvhoistdlg::vEnable(this, IDC_FULL_FIRST, bEnable);
    kvhoistdlg::vEnable(this, IDC_FULL_LAST, bEnable);
}

// Converts to the stored value and formats it again, so that the copied cell reads the same way as
// the ones vFillGrid wrote.
void CRHoistLoadDlg::vCopyFromIntoTo(int nRow)
{
    CRUnit* pUnit = kvhoistdlg::pActiveUnit();
    const double dStored = kvhoistdlg::dToStored(pUnit, m_grid.dGetCellReal(2, nRow));
    SpreadSetData(m_grid.m_hWnd, 3, nRow, strFormatLoad(dStored, pUnit));
}

void CRHoistLoadDlg::vOnGridClick(int nCol, int nRow)
{
    if (nRow != 1 || nCol != 3)
        return;
    // The new state is the reverse of the present one. Clearing the box leaves the third column's
    // values in place and opens them for editing; ticking it locks them and overwrites them from
    // the second column.
    const bool bSet = !bToSameAsFrom();
    m_grid.vSetCellCheck(3, 1, bSet ? 1 : 0);
    vUpdateStates();
    if (!bSet)
        return;
    const int nRows = SpreadGetMaxRows(m_grid.m_hWnd);
    for (int r = 2; r <= nRows; ++r)
        vCopyFromIntoTo(r);
}

void CRHoistLoadDlg::vOnGridChange(int nCol, int nRow)
{
    // Changes in the third column are ignored, so the copy made here cannot set off another one.
    if (nRow >= 2 && nCol == 2 && bToSameAsFrom())
        vCopyFromIntoTo(nRow);
}

// The limit applies to the values as shown, not as stored, and both must be within it: 0.1 and 0
// hides the row, 0 and 0.2 does not. A hidden row is still read by OnOK.
void CRHoistLoadDlg::vApplyHideRows()
{
    const bool bHide = IsDlgButtonChecked(IDC_HIDE_ROWS) == BST_CHECKED;
    const HWND h = m_grid.m_hWnd;
    const int nRows = SpreadGetMaxRows(h);
    for (int r = 2; r <= nRows; ++r)
    {
        const bool bInactive = std::fabs(m_grid.dGetCellReal(2, r)) <= kvhoistdlg::dInactive
            && std::fabs(m_grid.dGetCellReal(3, r)) <= kvhoistdlg::dInactive;
        SpreadShowRow(h, r, bHide && bInactive ? FALSE : TRUE);
    }
}

void CRHoistLoadDlg::OnHideRows() { vApplyHideRows(); }

void CRHoistLoadDlg::OnEditLineTypes() { bEditLineTypesKeepingPlace(this, pGetActiveDoc(), m_cbLineType); }

LRESULT CRHoistLoadDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The grid sends its control number in the low word of wParam and a cell record in lParam. The
    // record is read only for the two messages handled here, since in other messages with the same
    // low word lParam may be something else.
    if ((int)LOWORD(wParam) == IDC_GRID && lParam != 0)
    {
        const auto* pCell = (const SPREAD_CELL*)lParam;
        if (message == SPM_CLICK)
        {
            // Clicks outside the tick box are answered with 0 and change nothing in the dialog.
            if (pCell->Row != 1 || pCell->Col != 3)
                return 0;
            vOnGridClick(pCell->Col, pCell->Row);
            // The dialog has toggled the box itself.
            return 1;
        }
        if (message == SPM_DATACHANGE)
        {
            vOnGridChange(pCell->Col, pCell->Row);
            return 0;
        }
    }
    return CRPrintColorDlg::WindowProc(message, wParam, lParam);
}

// Gathers the lines of each run that has a selected line in it. The grouping goes by the marks as
// they are at the time of the call.
void CRHoistLoadDlg::vCollectRunLines(CArray<CRHoistLoadLine*, CRHoistLoadLine*>& aLines) const
{
    aLines.RemoveAll();
    CRHoistLoadLineAr aAll;
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr)
        aAll.Append(*pDoc->pGetHoistLoadLineAr());
    // A selected line that is not in the project's list is added to the local one, so that it is
    // grouped too.
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        if (aAll.nFind(m_aLines[i]) < 0)
            aAll.Add(m_aLines[i]);
    CArray<CRHoistLoadLineAr*, CRHoistLoadLineAr*> aRuns;
    vGroupByMark(aAll, aRuns);
    // Two selected lines can lie in the same run: with A and B selected in a run of A, B and C,
    // the result holds the three once each.
    auto bHas = [&aLines](CRHoistLoadLine* p) {
        for (INT_PTR k = 0; k < aLines.GetSize(); ++k)
            if (aLines[k] == p)
                return true;
        return false;
    };
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        for (INT_PTR r = 0; r < aRuns.GetSize(); ++r)
            if (aRuns[r]->nFind(m_aLines[i]) >= 0)
                for (INT_PTR k = 0; k < aRuns[r]->GetSize(); ++k)
                    if (!bHas(aRuns[r]->pGetAt(k)))
                        aLines.Add(aRuns[r]->pGetAt(k));
    // The group lists are this method's to delete; the lines they name live on in aLines.
    for (INT_PTR r = 0; r < aRuns.GetSize(); ++r)
        delete aRuns[r];
}

void CRHoistLoadDlg::OnOK()
{
    using namespace kvhoistdlg;
    CRUnit* pUnit = pActiveUnit();
    CString strMark;
    GetDlgItemText(IDC_MARK, strMark);
    const int nMarkHorz = m_cbMarkHorz.GetCurSel();
    const int nMarkVert = m_cbMarkVert.GetCurSel();
    double dFromX = 0, dFromY = 0, dToX = 0, dToY = 0;
    const bool bFromX = kvloadline::bReadEdit(m_editFromX, dFromX);
    const bool bFromY = kvloadline::bReadEdit(m_editFromY, dFromY);
    const bool bToX = kvloadline::bReadEdit(m_editToX, dToX);
    const bool bToY = kvloadline::bReadEdit(m_editToY, dToY);
    const int nType = m_cbType.GetCurSel();
    // For a purely moving load the case values are set to zero instead of being read from the
    // disabled grid. With no type selected the load counts as both, and the grid is read.
    const bool bStationary = bIncludesStationary(nTypeShown());
    for (int r = 0; r < (int)m_aCases.GetSize(); ++r)
    {
        CRHoistInfo* pCase = m_aCases[r];
        pCase->vSetValue(0, bStationary ? dToStored(pUnit, m_grid.dGetCellReal(2, r + 2)) : 0.0);
        pCase->vSetValue(1, bStationary ? dToStored(pUnit, m_grid.dGetCellReal(3, r + 2)) : 0.0);
    }

    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
    {
        CRHoistLoadLine* p = m_aLines[i];
        // An empty mark means no change, so a mark cannot be removed here.
        if (!strMark.IsEmpty())
            p->m_strMark = strMark;
        if (nMarkHorz >= 0)
            p->m_nMarkHorz = (short)nMarkHorz;
        if (nMarkVert >= 0)
            p->m_nMarkVert = (short)nMarkVert;
        // The coordinates are taken one by one, so lines can be given a common start x and keep
        // their own y.
        if (bFromX)
            p->m_ptStart.x = dFromX;
        if (bFromY)
            p->m_ptStart.y = dFromY;
        if (bToX)
            p->m_ptEnd.x = dToX;
        if (bToY)
            p->m_ptEnd.y = dToY;
        // Without a usable load case in the design code the lines keep the
        // cases they have rather than losing them all.
        if (m_aCases.GetSize() > 0)
            p->vSetCases(m_aCases);
    }

    const int nLevel = m_cbLevel.GetCurSel();
    const int nLineType = m_cbLineType.iGetSel();
    // The data is used only when something is selected, because dwGetSelData alone does not tell
    // an empty combo apart.
    const bool bThickness = m_cbThickness.iGetSel() >= 0;
    const short nThickness = (short)m_cbThickness.dwGetSelData();
    double dShare = 0, dSpacing = 0, dDead = 0, dLive = 0;
    const bool bShare = kvloadline::bReadEdit(m_editShareFactor, dShare);
    const bool bSpacing = kvloadline::bReadEdit(m_editSpacing, dSpacing);
    const bool bDead = kvloadline::bReadEdit(m_editDead, dDead);
    const bool bLive = kvloadline::bReadEdit(m_editLive, dLive);
    const UINT nFullFirst = IsDlgButtonChecked(IDC_FULL_FIRST);
    const UINT nFullLast = IsDlgButtonChecked(IDC_FULL_LAST);

    // Must follow the loop above, which has already written the marks: a line renamed to the mark
    // of another run is grouped with that run, whose lines then take the values below too.
    CArray<CRHoistLoadLine*, CRHoistLoadLine*> aRunLines;
    vCollectRunLines(aRunLines);
    for (INT_PTR i = 0; i < aRunLines.GetSize(); ++i)
    {
        CRHoistLoadLine* p = aRunLines[i];
        if (nLevel >= 0)
            p->m_nLevel = (short)nLevel;
        if (nType >= 0)
            p->m_nType = (short)nType;
        if (nLineType >= 0)
            p->m_nLineType = (short)nLineType;
        if (bThickness)
            p->m_nThickness = nThickness;
        if (bShare)
            p->m_dShareFactor = dShare;
        if (bSpacing)
            p->m_dParallelSpacing = dSpacing;
        if (nFullFirst != BST_INDETERMINATE)
            p->m_bFullFirst = nFullFirst == BST_CHECKED ? 1 : 0;
        if (nFullLast != BST_INDETERMINATE)
            p->m_bFullLast = nFullLast == BST_CHECKED ? 1 : 0;
        // Both moving loads of the line get the same dead and live values, and their third values
        // stay untouched.
        if (bDead)
            p->m_Load.m_dDead = p->m_Load2.m_dDead = dDead;
        if (bLive)
            p->m_Load.m_dLive = p->m_Load2.m_dLive = dLive;
    }
    // Collected again because OnInitDialog took only the selected lines, while the values above
    // went to the whole runs.
    vCollectPrintColors(aRunLines);
    CRPrintColorDlg::OnOK();
}

/*
 * Shows the project's designer and supervisor above a grid with one row per truss mark, and opens
 * a truss from a double-clicked row. OnInitDialog first renews the signature if the design has
 * changed, then picks the scope, sets up the grid and fills it. vFill reads the radio buttons, so
 * OnScope merely calls it again. WindowProc turns grid clicks into vSortBy and vOpenRow. A hidden
 * fifth column holds the sort key of the mark and moves with its row.
 */
#include "designlink/RSignaturesDlg.h"

#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "designlink/RSignatures.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "dialogs/RDragListCtrl.h"
#include "platform/spread/SS32D25.h"
#include "project/RCommon.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kvsignaturesdlg
{
constexpr UINT nIdsHeaders = 62198;
constexpr UINT nIdSignaturesCommand = 986;
constexpr UINT nIdOpenTruss = 32862;
// CRow has one element more than there are columns, so that grid column numbers serve directly as
// indexes and element 0 stays unused.
constexpr int nColumns = 5;
// Rows made available while vFill writes; it cuts the grid down to the number of marks at the end.
constexpr int nFillRows = 999;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

using CRow = std::array<CString, nColumns + 1>;
} // namespace kvsignaturesdlg

BEGIN_MESSAGE_MAP(CRSignaturesDlg, CRDialog)
    ON_BN_CLICKED(IDC_ALL, OnScope)
    ON_BN_CLICKED(IDC_SELECTED, OnScope)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRSignaturesDlg::CRSignaturesDlg(CKapDoc* pDoc, CWnd* pParentWnd) : CRDialog(IDD, pParentWnd), m_pDoc(pDoc)
{
    m_strPlacementKey = "SignaturesDialog";
}

bool CRSignaturesDlg::bProductionSets() const
{
    return m_pDoc != nullptr && m_pDoc->pGetCommon()->nGetInt(254) > 0;
}

BOOL CRSignaturesDlg::OnInitDialog()
{
    using namespace kvsignaturesdlg;
    const CString strCaption = strGetCommandText(nIdSignaturesCommand, 0, 0);
    if (!strCaption.IsEmpty())
        SetWindowText(strCaption);
    m_sepProject.SubclassDlgItem(IDC_SEP_PROJECT, this);
    m_sepTrusses.SubclassDlgItem(IDC_SEP_TRUSSES, this);
    vAddResizeItem(IDC_ALL, 9);
    vAddResizeItem(IDC_SELECTED, 9);
    CRDialog::OnInitDialog();
    // Has to run before vFill so that the names shown are current. Merely opening the dialog can
    // therefore change the document's signatures.
    vUpdateSignedInUser(m_pDoc);

    // Selected trusses count only if they have a design file, and the first such truss ends the
    // search.
    bool bAnySelected = false;
    if (m_pDoc != nullptr && m_pDoc->pGetSelection() != nullptr) {
        CRSelAr* pSelection = m_pDoc->pGetSelection();
        for (INT_PTR i = 0; i < pSelection->GetSize() && !bAnySelected; ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pSelection->pGetObject(i)))
                bAnySelected = pTruss->bHasDesignFile();
    }
    // vFill reads this button, so the choice must be made before it runs.
    CheckRadioButton(IDC_ALL, IDC_SELECTED, bAnySelected ? IDC_SELECTED : IDC_ALL);
    if (!bAnySelected)
        GetDlgItem(IDC_SELECTED)->EnableWindow(FALSE);

    vSetupGrid();
    vFill();
    return TRUE;
}

void CRSignaturesDlg::vSetupGrid()
{
    using namespace kvsignaturesdlg;
    m_grid.SubclassDlgItem(IDC_GRID, this);
    const HWND h = m_grid.m_hWnd;
    SpreadSetMaxCols(h, nColumns);
    // A read-only list: no editing, no beeps, arrows and Tab move the cell.
    SpreadSetBool(h, SPB_ARROWSEXITEDITMODE, TRUE);
    SpreadSetBool(h, SPB_MOVEACTIVEONENTER, FALSE);
    SpreadSetBool(h, SPB_PROCESSTAB, TRUE);
    SpreadSetBool(h, SPB_REDRAW, TRUE);
    SpreadSetBool(h, SPB_EDITMODEPERMANENT, FALSE);
    SpreadSetBool(h, SPB_NOBEEP, TRUE);
    SpreadSetBool(h, SPB_AUTOSIZE, FALSE);
    SpreadSetProtect(h, TRUE);
    // The visible widths add up to 0.99 in both layouts. Without production sets the 0.16 of
    // column 4 goes to the two name columns, 0.08 to each.
    const bool bSets = bProductionSets();
    const GSpreadColumn defs[nColumns] = {
        {0.19f, 1, 20},
        {bSets ? 0.32f : 0.4f, 1, 20},
        {bSets ? 0.32f : 0.4f, 1, 20},
        {0.16f, 2, 20},
        {0.0f, 1, 20},
    };
    m_grid.vDefineColumns(defs, nColumns, strLoad(nIdsHeaders), FALSE);
    SpreadShowCol(h, 0, FALSE);
    SpreadSetColor(h, SP_ALL, SP_ALL, RGB(255, 255, 255), RGB(0, 0, 255));
    SpreadShowCol(h, 5, FALSE);
    if (!bSets)
        SpreadShowCol(h, 4, FALSE);
    // vFill lists the marks in ascending order, so the flag starts as sorted and the first click
    // on the mark's header turns the order round.
    m_bSorted[1] = true;
}

void CRSignaturesDlg::vFill()
{
    using namespace kvsignaturesdlg;
    if (m_pDoc == nullptr)
        return;
    CRProjectSignatures* pSignatures = m_pDoc->pGetSignatures();
    SetDlgItemText(IDC_DESIGNED, pSignatures->strGetName(CRProjectSignatures::ROLE_DESIGNED));
    SetDlgItemText(IDC_SUPERVISED, pSignatures->strGetName(CRProjectSignatures::ROLE_SUPERVISED));

    const HWND h = m_grid.m_hWnd;
    SpreadClearData(h, SP_ALL, SP_ALL);
    // The rows must exist before data is written to them; the last line of this method sets the
    // true count.
    SpreadSetMaxRows(h, nFillRows);

    CObArray aAll, aScope;
    aAll.Append(*m_pDoc->pGetAllTrussAr());
    if (IsDlgButtonChecked(IDC_SELECTED) == BST_CHECKED) {
        CRSelAr* pSelection = m_pDoc->pGetSelection();
        for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pSelection->pGetObject(i)))
                aScope.Add(pTruss);
    }
    else
        aScope.Append(aAll);
    CStringArray aMarks;
    vGetTrussMarks(aScope, aMarks);
    vSortStringsNumeric(aMarks);

    const bool bSets = bProductionSets();
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i) {
        const int nRow = int(i) + 1;
        SpreadSetData(h, 1, nRow, aMarks[i]);
        SpreadSetData(h, 5, nRow, strPadDigitRuns(aMarks[i]));
        // Searches all trusses and not the chosen scope, so a mark shows the same names in both
        // views.
        if (const CRTruss* pFirst = pFindTrussByName(aMarks[i], aAll, 0, false)) {
            SpreadSetData(h, 2, nRow, pFirst->m_strDesignedBy);
            // A supervisor's name appears only while the truss is marked approved; otherwise the
            // cell stays blank.
            if (pFirst->m_bApproved)
                SpreadSetData(h, 3, nRow, pFirst->m_strApprovedBy);
        }
        if (bSets)
            SpreadSetData(h, 4, nRow, strGetProductionSets(m_pDoc, aMarks[i]));
    }
    SpreadSetMaxRows(h, int(aMarks.GetSize()));
}

void CRSignaturesDlg::vSortBy(int nCol)
{
    using namespace kvsignaturesdlg;
    // The column comes straight from the grid's message and indexes m_bSorted, so other columns,
    // such as the row header 0, are turned away.
    if (nCol < 1 || nCol > nColumns)
        return;
    // The flag tells how the column is sorted now: false sorts ascending and becomes true, so the
    // next click sorts descending. Each column keeps its own flag.
    const bool bDescending = m_bSorted[nCol];
    m_bSorted[nCol] = !m_bSorted[nCol];
    // The mark sorts by its padded key, so T10 follows T9.
    const int nKey = nCol == 1 ? 5 : nCol;
    const HWND h = m_grid.m_hWnd;
    const int nRows = SpreadGetMaxRows(h);
    // Whole rows are copied out, sorted and written back, because the hidden key must stay with
    // its mark.
    std::vector<CRow> rows(size_t(std::max(nRows, 0)));
    for (int r = 1; r <= nRows; ++r)
        for (int c = 1; c <= nColumns; ++c)
            rows[size_t(r - 1)][size_t(c)] = m_grid.strGetCellText(c, r);
    std::stable_sort(rows.begin(), rows.end(), [&](const CRow& a, const CRow& b) {
        const int n = a[size_t(nKey)].Compare(b[size_t(nKey)]);
        if (n != 0)
            return bDescending ? n > 0 : n < 0;
        // Rows with equal keys stay in ascending mark order in both directions, so one designer's
        // marks remain easy to find.
        return a[5].Compare(b[5]) < 0;
    });
    for (int r = 1; r <= nRows; ++r)
        for (int c = 1; c <= nColumns; ++c)
            SpreadSetData(h, c, r, rows[size_t(r - 1)][size_t(c)]);
}

void CRSignaturesDlg::vOpenRow(int nRow)
{
    using namespace kvsignaturesdlg;
    if (m_pDoc == nullptr)
        return;
    // The mark is read from the grid because after sorting the row number no longer matches the
    // order of vFill.
    const CString strMark = m_grid.strGetCellText(1, nRow);
    CObArray aAll;
    aAll.Append(*m_pDoc->pGetAllTrussAr());
    CRTruss* pTruss = pFindTrussByName(strMark, aAll, 0, false);
    if (pTruss == nullptr)
        return;
    CRSelAr* pSelection = m_pDoc->pGetSelection();
    // The truss becomes the whole selection before the command is posted, so it is what the
    // command finds selected.
    pSelection->vClear();
    pSelection->Add(pTruss);
    // Posting instead of sending lets this handler finish and call EndDialog before the command
    // runs.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, nIdOpenTruss, 0);
    EndDialog(IDOK);
}

void CRSignaturesDlg::OnScope() { vFill(); }

void CRSignaturesDlg::OnSize(UINT nType, int cx, int cy)
{
    CRDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before vSetupGrid has attached the grid, when there is nothing to lay out
    // yet.
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    const int nMargin = nScaleByDpi(20);
    const CRect rcGrid = GetChildRect(&m_grid);
    // With a scale of 1, a client area of 600 by 400 and a grid top of 120, the grid becomes 580
    // wide and 240 high. The lower bound of 0 catches windows smaller than the margins.
    m_grid.MoveWindow(rcGrid.left, rcGrid.top, std::max(cx - nMargin, 0), std::max(cy - nScaleByDpi(40) - rcGrid.top, 0));
    for (CSeparator* pSeparator : {&m_sepProject, &m_sepTrusses}) {
        if (pSeparator->GetSafeHwnd() == nullptr)
            continue;
        const CRect rc = GetChildRect(pSeparator);
        pSeparator->MoveWindow(rc.left, rc.top, std::max(cx - nMargin, 0), 12);
    }
    if (CWnd* pClose = GetDlgItem(IDOK)) {
        const CRect rc = GetChildRect(pClose);
        // The button keeps its size and follows the bottom right corner.
        pClose->MoveWindow(cx - nScaleByDpi(85), cy - nScaleByDpi(30), rc.Width(), rc.Height());
    }
    CRect rcAbove(0, 0, cx, rcGrid.top);
    InvalidateRect(&rcAbove);
}

LRESULT CRSignaturesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Other messages can carry the same low word with an lParam that is no cell. That is why the
    // message is compared first and pCell is read only after it matches.
    if ((int)LOWORD(wParam) == IDC_GRID && lParam != 0) {
        const auto* pCell = (const SPREAD_CELL*)lParam;
        if (message == SPM_CLICK && pCell->Row == SP_HEADER) {
            vSortBy(pCell->Col);
            return 1;
        }
        // Header cells are excluded, so a double-click there opens no truss.
        if (message == SPM_DBLCLK && pCell->Row >= 1 && pCell->Col >= 1) {
            vOpenRow(pCell->Row);
            return 1;
        }
    }
    return CRDialog::WindowProc(message, wParam, lParam);
}

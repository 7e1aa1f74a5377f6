/*
 * Shows a list of loose timber pieces in a grid, row r holding piece r - 1, and rebuilds that list
 * when the dialog is confirmed. OnInitDialog sets up the columns and the two choice lists before
 * it fills the rows, lDataChange completes a row while the user enters data, and OnDelete closes
 * the gap of a removed row. These three work on grid cells alone; the pieces themselves change
 * only in OnOK. The order of m_aKinds ties a place in the series list to a member kind, both when
 * loading and when saving.
 */
#include "trussedit/RSepPieceDlg.h"

#include "platform/win32/ui/WinCtrl.h"

#include "app/KapDoc.h"
#include "platform/spread/SS32D25.h"
#include "runtime/DlgHelpers.h"
#include "runtime/MenuHelpers.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"

#include <cstdlib>
#include <iterator>

namespace kvseppiecedlg
{
enum : UINT
{
    ID_LOOSE_TIMBER = 32941,
    IDS_COLUMNS = 63140,
    IDS_NONE = 62239,
    IDS_FIRST_KIND = 62768,
};
// Columns count from 1, as the grid does. Columns 5 and 6 have no name here: they hold width and
// height, so the four measures lie side by side in 5 to 8. The last three values are numbers of
// document settings, not columns.
enum : int
{
    nColumnCount = 9,
    nColMark = 1,
    nColSet = 2,
    nColSeries = 3,
    nColQuantity = 4,
    nColNet = 7,
    nColGross = 8,
    nColGrade = 9,
    nPerMarkQuantities = 254,
    nProductionSets = 255,
    nTimesRoofs = 175,
};

CString strLoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

} // namespace kvseppiecedlg

BEGIN_MESSAGE_MAP(CRSepPieceDlg, CRDialog)
    ON_BN_CLICKED(CRSepPieceDlg::IDC_DELETE, OnDelete)
    ON_MESSAGE(SPM_DATACHANGE, lDataChange)
END_MESSAGE_MAP()

int iFindShort(const CArray<short, short>& aValues, short nValue)
{
    // Duplicates give the first place. OnInitDialog adds 1 to the result, so the -1 of a missing
    // value becomes entry 0, the one for no series.
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
        if (aValues[i] == nValue)
            return (int)i;
    return -1;
}

CRSepPieceDlg::CRSepPieceDlg(CRPieceAr* pPieces, CWnd* pParent) : CRDialog(IDD, pParent), m_pPieces(pPieces) {}

void CRSepPieceDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_CommonCheck(pDX, IDC_TIMES_ROOFS, kvseppiecedlg::nTimesRoofs);
}

BOOL CRSepPieceDlg::OnInitDialog()
{
    using namespace kvseppiecedlg;
    CRDialog::OnInitDialog();
    SetWindowText(strGetCommandText(ID_LOOSE_TIMBER, 0, 0));
    CKapDoc* pDoc = pGetActiveDoc();
    // Without sets the set column is hidden at the end, and the series column takes over its share
    // of the width: 0.18 + 0.13 = 0.31.
    const bool bSets = pDoc != nullptr && pDoc->nGetCommonInt(nPerMarkQuantities) != 0;
    m_grid.SubclassDlgItem(IDC_GRID, this);
    const HWND h = m_grid.m_hWnd;
    SpreadSetMaxCols(h, nColumnCount);
    static const GSpreadSwitch aSwitches[] = {{1, TRUE},  {3, TRUE},  {4, TRUE}, {14, TRUE},
                                              {19, TRUE}, {22, TRUE}, {10, FALSE}};
    m_grid.vSetSwitches(aSwitches, int(std::size(aSwitches)));
    const GSpreadColumn aDefs[nColumnCount] = {
        {0.09f, GSPREAD_EDIT_RIGHT, 20},   {0.13f, GSPREAD_COMBO, 20},        {bSets ? 0.18f : 0.31f, GSPREAD_COMBO, 20},
        {0.08f, GSPREAD_NUMBER_RIGHT, 20}, {0.08f, GSPREAD_NUMBER_RIGHT, 20}, {0.08f, GSPREAD_NUMBER_RIGHT, 20},
        {0.1f, GSPREAD_NUMBER_RIGHT, 20},  {0.1f, GSPREAD_NUMBER_RIGHT, 20},  {0.08f, GSPREAD_EDIT_RIGHT, 20},
    };
    m_grid.vDefineColumns(aDefs, nColumnCount, strLoadText(IDS_COLUMNS), TRUE);
    m_grid.vScaleColWidth(SP_HEADER, 2.0);

    CString strSets;
    const int nSets = pDoc != nullptr ? pDoc->nGetCommonInt(nProductionSets) : 0;
    // The choices are joined by tabs and start with set 1 at place 0, hence the - 1 when a row is
    // loaded and the + 1 when it is saved.
    for (int i = 1; i <= nSets; ++i)
    {
        CString str;
        str.Format("%i", i);
        strSets += (i > 1 ? "\t" : "") + str;
    }
    CString strSeries = strLoadText(IDS_NONE);
    m_aKinds.RemoveAll();
    // Kinds 11 and 12 are left out, so from there on a kind and its place differ: kind 13 has
    // index 11 in m_aKinds and place 12 in the choice list, after the text for none. The text
    // numbers keep the gap, as they are formed from k itself.
    for (short k = 0; k <= 14; ++k)
    {
        if (k == 11 || k == 12)
            continue;
        m_aKinds.Add(k);
        strSeries += "\t" + strLoadText(IDS_FIRST_KIND + k);
    }
    const int nRows = m_pPieces != nullptr ? (int)m_pPieces->GetSize() : 0;
    if (SpreadGetMaxRows(h) < nRows)
        SpreadSetMaxRows(h, nRows);
    // The cells need their lists before the rows are filled, since vSetComboSel chooses by place
    // in the list.
    SPREAD_CELLTYPE setType{};
    SpreadSetCellType(h, nColSet, SP_ALL, SpreadSetTypeComboBox(&setType, 0, strSets));
    SPREAD_CELLTYPE seriesType{};
    SpreadSetCellType(h, nColSeries, SP_ALL, SpreadSetTypeComboBox(&seriesType, 0, strSeries));
    for (int i = 0; i < nRows; ++i)
    {
        const auto* pPiece = static_cast<const CRSepPiece*>(m_pPieces->GetAt(i));
        const int r = i + 1;
        SpreadSetData(h, nColMark, r, pPiece->m_strMark);
        m_grid.vSetComboSel(nColSet, r, pPiece->m_nProductionSet - 1);
        m_grid.vSetComboSel(nColSeries, r, iFindShort(m_aKinds, pPiece->m_nMemberKind) + 1);
        m_grid.vSetCellInt(nColQuantity, r, pPiece->m_nQuantity);
        const double aValues[4] = {pPiece->m_dWidth, pPiece->m_dHeight, pPiece->m_dLength, pPiece->m_dGrossLength};
        for (int k = 0; k < 4; ++k)
            m_grid.vSetCellReal(5 + k, r, aValues[k], 2);
        SpreadSetData(h, nColGrade, r, pPiece->m_strGrade);
    }
    if (!bSets)
        m_grid.vShowColumn(nColSet, 0);
    return TRUE;
}

// Fills in what is still open in the changed row. The rules test that their target is empty or
// unchosen, so an entry already made is not overwritten.
LRESULT CRSepPieceDlg::lDataChange(WPARAM, LPARAM lParam)
{
    using namespace kvseppiecedlg;
    const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
    if (pCell == nullptr)
        return 0;
    const HWND h = m_grid.m_hWnd;
    const int c = pCell->Col, r = pCell->Row;
    if (c != nColSeries && m_grid.nGetComboSel(nColSeries, r) < 0)
        m_grid.vSetComboSel(nColSeries, r, 0);
    // Entering 2400 as net length also gives 2400 as gross length; changing the net length to 2500
    // later leaves the gross length alone.
    if (c == nColNet && SpreadGetDataLen(h, nColGross, r) <= 0)
        SpreadSetData(h, nColGross, r, strGetSpreadCell(h, nColNet, r));
    // The grade is taken from the row above, which row 1 does not have.
    if (c != nColGrade && SpreadGetDataLen(h, nColGrade, r) <= 0 && r > 1)
        SpreadSetData(h, nColGrade, r, strGetSpreadCell(h, nColGrade, r - 1));
    if (c != nColSet && m_grid.nGetComboSel(nColSet, r) < 0 && r > 1)
        m_grid.vSetComboSel(nColSet, r, 0);
    return 0;
}

// With three filled rows and row 2 active, row 2 takes over row 3 and row 3 is emptied. If the
// active row lies below the last filled one, the loop does not start and nothing changes.
void CRSepPieceDlg::OnDelete()
{
    using namespace kvseppiecedlg;
    const HWND h = m_grid.m_hWnd;
    int nCol = 0, nRow = 0;
    if (!SpreadGetActiveCell(h, &nCol, &nRow) || nRow < 1)
        return;
    int nCols = 0, nLast = 0;
    SpreadGetDataCnt(h, &nCols, &nLast);
    // The rows below move up by one; the last one empties.
    for (int r = nRow; r <= nLast; ++r)
        for (int c = 1; c <= nColumnCount; ++c)
        {
            // Choice cells move by their place in the list instead of by text; -1 leaves the last
            // row with nothing chosen.
            if (c == nColSet || c == nColSeries)
            {
                m_grid.vSetComboSel(c, r, r < nLast ? m_grid.nGetComboSel(c, r + 1) : -1);
                continue;
            }
            if (r < nLast)
                SpreadSetData(h, c, r, strGetSpreadCell(h, c, r + 1));
            else
                SpreadClearData(h, c, r);
        }
}

void CRSepPieceDlg::OnOK()
{
    using namespace kvseppiecedlg;
    if (!UpdateData(TRUE))
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    // The undo step has to come before the old pieces are deleted, or the state to return to would
    // be gone.
    if (pDoc != nullptr)
        pDoc->vStoreUndoStep(ID_LOOSE_TIMBER);
    if (m_pPieces != nullptr)
    {
        // Pointers to the old pieces do not survive this: the list is built again from the grid,
        // with a new piece for each row.
        for (INT_PTR i = 0; i < m_pPieces->GetSize(); ++i)
            delete m_pPieces->GetAt(i);
        m_pPieces->RemoveAll();
        const HWND h = m_grid.m_hWnd;
        int nCols = 0, nLast = 0;
        SpreadGetDataCnt(h, &nCols, &nLast);
        for (int r = 1; r <= nLast; ++r)
        {
            auto* pPiece = new CRSepPiece;
            pPiece->m_strMark = strGetSpreadCell(h, nColMark, r);
            // A set never chosen (a first row, or the column hidden while the
            // project uses no sets) is the first, as for a new piece: a second
            // set the project may not have would keep the piece out of every
            // set's cutting list.
            const int nSet = m_grid.nGetComboSel(nColSet, r);
            pPiece->m_nProductionSet = (short)(nSet >= 0 ? nSet + 1 : 1);
            const int nSeries = m_grid.nGetComboSel(nColSeries, r);
            // Place 0 gives -1 for none and place p gives m_aKinds[p - 1], so place 12 gives back
            // kind 13. A row with nothing chosen is stored as -2, which OnInitDialog also shows as
            // none.
            pPiece->m_nMemberKind =
                nSeries >= 1 && nSeries - 1 < m_aKinds.GetSize() ? m_aKinds[nSeries - 1] : (short)(nSeries == 0 ? -1 : -2);
            pPiece->m_nQuantity = (short)m_grid.dGetCellReal(nColQuantity, r);
            pPiece->m_dWidth = m_grid.dGetCellReal(5, r);
            pPiece->m_dHeight = m_grid.dGetCellReal(6, r);
            pPiece->m_dLength = m_grid.dGetCellReal(nColNet, r);
            pPiece->m_dGrossLength = m_grid.dGetCellReal(nColGross, r);
            pPiece->m_strGrade = strGetSpreadCell(h, nColGrade, r);
            m_pPieces->Add(pPiece);
        }
    }
    if (pDoc != nullptr)
        pDoc->vSetModified(true);
    CRDialog::OnOK();
}

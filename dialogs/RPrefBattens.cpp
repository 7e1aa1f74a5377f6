/*
 * Shows one grid row per batten kind and copies the cells back into the same document records on
 * OK. A single table of member pointers drives both directions, so OnInitDialog and OnOK agree on
 * which column belongs to which field. The second spacing has a special case: -1 in the record
 * stands for an empty cell in the grid, and each method translates one way.
 */
#include "dialogs/RPrefBattens.h"

#include "app/KapDoc.h"
#include "bracing/RBattenData.h"
#include "platform/afx/AfxString.h"
#include "platform/spread/SS32D25.h"

#include <iterator>

namespace prefbattens
{

constexpr UINT nColumnTitles = 62015;
// The description and the seven values of a record.
constexpr int nColumns = 8;
constexpr int nDecimals = 1;
// An unset second spacing shows empty on this colour.
constexpr COLORREF crUnset = RGB(255, 255, 192);

// The order is the grid's column order after the name: column c holds entry c - 2, so column 7 is
// entry 5, dM2. Moving an entry means changing the header string and nM2Column too.
double CRBattenData::*const g_apValues[nColumns - 1] = {
    &CRBattenData::dAWidth, &CRBattenData::dAHeight, &CRBattenData::dBWidth, &CRBattenData::dBHeight,
    &CRBattenData::dM1,     &CRBattenData::dM2,      &CRBattenData::dM3,
};
constexpr int nM2Column = 7;

} // namespace prefbattens

IMPLEMENT_DYNAMIC(CRPrefBattens, CPropertyPage)

BEGIN_MESSAGE_MAP(CRPrefBattens, CRPropPage)
END_MESSAGE_MAP()

CRPrefBattens::CRPrefBattens(CKapDoc* pDoc) : CRPropPage(IDD), m_pDoc(pDoc != nullptr ? pDoc : pGetActiveDoc()) {}

BOOL CRPrefBattens::OnInitDialog()
{
    using namespace prefbattens;
    CRPropPage::OnInitDialog();
    m_grid.SubclassDlgItem(IDC_GRID, this);
    GSpreadColumn aColumns[nColumns] = { { 0.23f, 1, 0 } };
    for (int i = 1; i < nColumns; ++i)
        aColumns[i] = { 0.11f, GSPREAD_NUMBER_RIGHT, 10 };
    SpreadSetMaxCols(m_grid.m_hWnd, nColumns);
    SpreadSetMaxRows(m_grid.m_hWnd, BATTEN_KINDS);
    CString strHeaders;
    strHeaders.LoadString(nColumnTitles);
    m_grid.vDefineColumns(aColumns, nColumns, strHeaders, TRUE);
    m_grid.vScaleRowHeight(SP_HEADER, 2.0);
    if (m_pDoc == nullptr)
        return TRUE;
    // Kinds count from 0 and the grid's data rows from 1, hence the + 1 here and in OnOK. A kind
    // without a record keeps its name but has no values.
    for (int nKind = 0; nKind < BATTEN_KINDS; ++nKind)
    {
        const int nRow = nKind + 1;
        CString strName;
        strName.LoadString(nBattenKindNameFirst + UINT(nKind));
        m_grid.vSetCellStatic(1, nRow, strName, 1);
        const CRBattenData* pData = m_pDoc->pGetBattenData(nKind);
        if (pData == nullptr)
            continue;
        for (int c = 2; c <= nColumns; ++c)
        {
            const double dValue = pData->*g_apValues[c - 2];
            if (c == nM2Column && dValue == -1.0)
                SpreadSetColor(m_grid.m_hWnd, c, nRow, crUnset, RGB(0, 0, 0));
            else
                m_grid.vSetCellReal(c, nRow, dValue, nDecimals);
        }
    }
    return TRUE;
}

void CRPrefBattens::OnOK()
{
    using namespace prefbattens;
    // Floor projects do not use battens; their records stay as they are.
    if (m_pDoc != nullptr && m_grid.m_hWnd != nullptr && !m_pDoc->bIsRestricted())
    {
        for (int nKind = 0; nKind < BATTEN_KINDS; ++nKind)
        {
            CRBattenData* pData = m_pDoc->pGetBattenData(nKind);
            if (pData == nullptr)
                continue;
            for (int c = 2; c <= nColumns; ++c)
            {
                // An emptied cell is not read as zero: dM2 becomes -1, while the other fields keep
                // the value they had in the record.
                const CString strCell = m_grid.strGetCellText(c, nKind + 1);
                if (!strCell.IsEmpty())
                    pData->*g_apValues[c - 2] = m_grid.dGetCellReal(c, nKind + 1);
                else if (c == nM2Column)
                    pData->dM2 = -1.0;
            }
        }
    }
    CRPropPage::OnOK();
}

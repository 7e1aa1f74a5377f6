/*
 * Lets the user edit the program's colours in a list and stores them on OK. Each row keeps its
 * working colour as item data, so edits and resets touch only the list until OnOK copies the rows
 * to the colour table and saves it. m_anRowIds runs parallel to the rows and gives the colour
 * number of each, so the list must not be sorted or lose rows. The buttons, the double click and
 * the list's own message all work on the selected row or on all rows through the same helpers.
 */
#include "dialogs/RShowColor.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/AppFlags.h"
#include "view3d/RColorTable.h"

namespace showcolor {

constexpr int kList = 1378;
constexpr int kResetAll = 1377;
constexpr int kReset = 1365;
constexpr int kEdit = 1379;
constexpr int kDisableFilling = 1488;
constexpr int kToolbarColors = 2280;
constexpr UINT kColumnsText = 64251;
constexpr int kFlagDisableFilling = 0;
constexpr int kFlagToolbarColors = 19;

} // namespace showcolor

BEGIN_MESSAGE_MAP(CRShowColor, CRPropPage)
    ON_NOTIFY(LVN_ITEMCHANGED, 1378, OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, 1378, OnDblClk)
    ON_MESSAGE(WM_APP + 2, OnListRequest)
    ON_BN_CLICKED(1379, OnEdit)
    ON_BN_CLICKED(1365, OnReset)
    ON_BN_CLICKED(1377, OnResetAll)
    ON_BN_CLICKED(2280, OnToolbarColors)
END_MESSAGE_MAP()

CRShowColor::CRShowColor() : CRPropPage(403) {}

void CRShowColor::DoDataExchange(CDataExchange* pDX)
{
    CRPropPage::DoDataExchange(pDX);
    DDX_Control(pDX, showcolor::kList, m_list);
}

BOOL CRShowColor::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CString strColumns;
    strColumns.LoadString(showcolor::kColumnsText);
    // One string holds both headings, split at the bar: "Name|Colour" gives "Name" and "Colour".
    // Without a bar the whole text heads the first column and the second has no heading.
    const int nBar = strColumns.Find('|');
    CRect rc;
    m_list.GetClientRect(&rc);
    m_list.InsertColumn(0, nBar >= 0 ? strColumns.Left(nBar) : strColumns, LVCFMT_LEFT, rc.Width() * 69 / 100);
    m_list.InsertColumn(1, nBar >= 0 ? strColumns.Mid(nBar + 1) : CString(), LVCFMT_CENTER, rc.Width() * 24 / 100);
    // Cleared first, so that filling the list again does not leave old numbers in front of the new
    // ones.
    m_anRowIds.clear();
    for (short i = 0; i < CRColorTable::nColors; ++i)
    {
        // The row order comes from nGetColorNumber, so row and colour number can differ. The
        // number, not the row, selects the name, the current colour and the default.
        const short nId = (short)nGetColorNumber(i);
        CString strName;
        strName.LoadString(showcolor::kColumnsText + nId);
        const int nRow = m_list.InsertItem(i, strName);
        m_list.SetItemData(nRow, crGetCurrentColor(nId));
        m_anRowIds.push_back(nId);
    }
    CheckDlgButton(showcolor::kDisableFilling, CRAppFlags::pInstance()->bGet(showcolor::kFlagDisableFilling));
    vUpdateResetAll();
    // No row is selected yet, so both buttons wait for OnItemChanged to enable them.
    GetDlgItem(showcolor::kEdit)->EnableWindow(FALSE);
    GetDlgItem(showcolor::kReset)->EnableWindow(FALSE);
    CheckDlgButton(showcolor::kToolbarColors, CRAppFlags::pInstance()->bGet(showcolor::kFlagToolbarColors));
    return TRUE;
}

// Gives the first selected row, or -1 when there is none; callers test for a negative row before
// using it as an index.
int CRShowColor::nSelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

bool CRShowColor::bRowIsDefault(int nRow) const
{
    // Compares with the built-in default, not with the colour the page opened with, so a colour
    // changed in an earlier session also counts as changed.
    return (COLORREF)m_list.GetItemData(nRow) == crGetDefaultColor(m_anRowIds[nRow]);
}

void CRShowColor::vSetRowColor(int nRow, COLORREF cr)
{
    // Item data means nothing to the list control itself, so a new value does not repaint the row;
    // the redraw has to be asked for.
    m_list.SetItemData(nRow, cr);
    m_list.RedrawItems(nRow, nRow);
}

void CRShowColor::vUpdateResetAll()
{
    bool bAnyChanged = false;
    // One row that differs from its default is enough to enable the button. It must be worked out
    // again after each change of a row's colour.
    for (int i = 0; i < (int)m_anRowIds.size(); ++i)
        bAnyChanged = bAnyChanged || !bRowIsDefault(i);
    GetDlgItem(showcolor::kResetAll)->EnableWindow(bAnyChanged ? TRUE : FALSE);
}

void CRShowColor::vEditColor()
{
    const int nRow = nSelectedRow();
    if (nRow < 0)
        return;
    // CC_RGBINIT makes the chooser open on the row's working colour, which may be an edit not yet
    // saved.
    CColorDialog dlg((COLORREF)m_list.GetItemData(nRow), CC_RGBINIT, this);
    // The chooser's custom colours are the table's, and stay changed there.
    dlg.m_cc.lpCustColors = pGetCustomColors();
    // Cancelling leaves the row and the changed mark as they were.
    if (dlg.DoModal() != IDOK)
        return;
    vSetRowColor(nRow, dlg.GetColor());
    m_bChanged = 1;
    vUpdateResetAll();
}

void CRShowColor::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    const int nRow = nSelectedRow();
    GetDlgItem(showcolor::kEdit)->EnableWindow(nRow >= 0 ? TRUE : FALSE);
    // Reset is offered only for a selected row that differs from its default. The test for a row
    // comes first, because bRowIsDefault indexes m_anRowIds with it.
    GetDlgItem(showcolor::kReset)->EnableWindow(nRow >= 0 && !bRowIsDefault(nRow) ? TRUE : FALSE);
    *pResult = 0;
}

void CRShowColor::OnDblClk(NMHDR*, LRESULT* pResult)
{
    vEditColor();
    *pResult = 0;
}

LRESULT CRShowColor::OnListRequest(WPARAM, LPARAM)
{
    vEditColor();
    return 0;
}

void CRShowColor::OnEdit() { vEditColor(); }

void CRShowColor::OnReset()
{
    const int nRow = nSelectedRow();
    if (nRow >= 0)
    {
        vSetRowColor(nRow, crGetDefaultColor(m_anRowIds[nRow]));
        m_bChanged = 1;
    }
    vUpdateResetAll();
}

void CRShowColor::OnResetAll()
{
    // Rows already at their default are skipped, which saves their redraw.
    for (int i = 0; i < (int)m_anRowIds.size(); ++i)
        if (!bRowIsDefault(i))
            vSetRowColor(i, crGetDefaultColor(m_anRowIds[i]));
    vUpdateResetAll();
    m_bChanged = 1;
}

// A click only marks the page as changed; the flag itself is stored in OnOK.
void CRShowColor::OnToolbarColors() { m_bChanged = 1; }

void CRShowColor::OnOK()
{
    CRColorTable* pTable = pGetColorTable();
    // Writes each row, changed or not, and then saves the table once after the loop.
    for (int i = 0; i < (int)m_anRowIds.size(); ++i)
        vSetCurrentColor(pTable, m_anRowIds[i], (COLORREF)m_list.GetItemData(i));
    vSaveColorTable(pTable);
    CRAppFlags::pInstance()->vSet(showcolor::kFlagDisableFilling, IsDlgButtonChecked(showcolor::kDisableFilling) == BST_CHECKED);
    CRAppFlags::pInstance()->vSet(showcolor::kFlagToolbarColors, IsDlgButtonChecked(showcolor::kToolbarColors) == BST_CHECKED);
    CRPropPage::OnOK();
}

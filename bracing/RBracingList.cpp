/*
 * Shows one row per brace type in a report list and lets the user change it. The cells and the
 * packed item data are the working store: painting, clicks and the row dialog all read a row's
 * values back from there. A double click fills the dialog from the row and writes the result back,
 * while a single click flips a switch in place. Painting lets the control draw first, then covers
 * the line type and colour text with a line sample and a swatch.
 */
#include "bracing/RBracingList.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "dialogs/REditLineTypesDlg.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/DesignCodeTests.h"

#include <cstdlib>

namespace bracinglist
{

// One list column: the string resource of its title, its least width in pixels and its LVCFMT
// alignment.
struct SColumn
{
    UINT nTitle;
    int nWidth;
    int nFormat;
};

// vInsertColumns numbers the columns by their position here, so the order has to agree with the
// COL_ constants used to read and write cells.
const SColumn g_aColumns[] = {
    { 64495, 115, LVCFMT_LEFT }, { 64496, 70, LVCFMT_CENTER }, { 64497, 85, LVCFMT_LEFT },
    { 64498, 40, LVCFMT_LEFT },  { 64499, 45, LVCFMT_CENTER }, { 64500, 45, LVCFMT_CENTER },
};

constexpr UINT nYesString = 62209;
constexpr UINT nNoString = 62210;
constexpr UINT nInvisibleString = 64707;
constexpr UINT nEditLineTypesBitmap = 2523;

CString strYesNo(bool b)
{
    CString str;
    str.LoadString(b ? nYesString : nNoString);
    return str;
}

// "line type,thickness" as the list column shows it.
void vSplitLineColumn(const CString& strCell, int& nLineType, int& nThickness)
{
    // "7,3" gives line type 7 and thickness 3. Without a comma the whole text is the line type and
    // the thickness is 0, which OnPaint does not draw.
    const int nComma = strCell.Find(',');
    nLineType = atoi(nComma >= 0 ? CString(strCell.Left(nComma)) : strCell);
    nThickness = nComma >= 0 ? atoi(strCell.Mid(nComma + 1)) : 0;
}

// The thickness is a code, not a width, and does not rise with the pen: 2 gives 3, 5 gives 4, but
// 4 gives only 2. Code 3 never gets here from vPaintRow, which writes a word for it instead.
int nSamplePenWidth(int nThickness)
{
    switch (nThickness)
    {
    case 2: return 3;
    case 4: return 2;
    case 5: return 4;
    default: return 1;
    }
}

} // namespace bracinglist

BEGIN_MESSAGE_MAP(CRBracingList, CListCtrl)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CKapDoc* CRBracingList::pGetDoc() const { return m_pDoc != nullptr ? m_pDoc : pGetActiveDoc(); }

void CRBracingList::vInsertColumns()
{
    int nCol = 0;
    for (const bracinglist::SColumn& col : bracinglist::g_aColumns)
    {
        CString strTitle;
        strTitle.LoadString(col.nTitle);
        InsertColumn(nCol, strTitle, col.nFormat, col.nWidth);
        // A title wider than its column in the desktop's font still reads whole.
        SetColumnWidth(nCol, LVSCW_AUTOSIZE_USEHEADER);
        // The fit to the header can also come out narrower than the table's width, which counts as
        // the minimum.
        if (GetColumnWidth(nCol) < col.nWidth)
            SetColumnWidth(nCol, col.nWidth);
        ++nCol;
    }
}

void CRBracingList::vSetItemData(int nRow, int nType, bool bVisible, bool bAuto)
{
    // The type sits in the high word, Auto in bits 8 to 15 and Visible in the low byte. Type 19,
    // visible and not automatic, becomes 0x00130001.
    const DWORD dw = (DWORD(nType & 0xFFFF) << 16) | (DWORD(bAuto ? 1 : 0) << 8) | DWORD(bVisible ? 1 : 0);
    SetItemData(nRow, dw);
}

void CRBracingList::vGetItemData(int nRow, int& nType, bool& bVisible, bool& bAuto) const
{
    const DWORD dw = DWORD(GetItemData(nRow));
    // The shift is unsigned, so types come back as 0 to 65535; a negative type would not survive
    // the round trip.
    nType = int(dw >> 16);
    bAuto = ((dw >> 8) & 0xFF) == 1;
    bVisible = (dw & 0xFF) == 1;
}

// Rewrites the two Yes/No cells from the item data, so it has to run after vSetItemData or the
// texts keep the old state.
void CRBracingList::vShowFlags(int nRow)
{
    int nType = 0;
    bool bVisible = false;
    bool bAuto = false;
    vGetItemData(nRow, nType, bVisible, bAuto);
    SetItemText(nRow, COL_VISIBLE, bracinglist::strYesNo(bVisible));
    SetItemText(nRow, COL_AUTO, bracinglist::strYesNo(bAuto));
}

// Finds a row by the type in its item data, so callers need not assume that row numbers equal type
// numbers. Gives -1 when no row has the type.
int CRBracingList::nFindType(int nType) const
{
    for (int i = 0; i < GetItemCount(); ++i)
    {
        int nRowType = 0;
        bool bVisible = false;
        bool bAuto = false;
        vGetItemData(i, nRowType, bVisible, bAuto);
        if (nRowType == nType)
            return i;
    }
    return -1;
}

void CRBracingList::vEditSelected()
{
    const int nRow = GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        return;
    CKapDoc* pDoc = pGetDoc();
    CRBracingProp dlg(GetParent(), pDoc);
    dlg.m_strTitle = GetItemText(nRow, COL_TYPE);
    dlg.m_strLabel = GetItemText(nRow, COL_LABEL);
    bracinglist::vSplitLineColumn(GetItemText(nRow, COL_LINE_TYPE), dlg.m_nLineType, dlg.m_nThickness);
    // The colour cell holds the COLORREF as a decimal number, so pure blue reads 16711680;
    // vPaintRow parses the same text for the swatch.
    dlg.m_crColour = COLORREF(atol(GetItemText(nRow, COL_COLOUR)));
    int nType = 0;
    vGetItemData(nRow, nType, dlg.m_bVisible, dlg.m_bAuto);
    dlg.m_bAutoEnabled = bCanGenerateBraceType(pDoc, nType);
    // The two longitudinal rows take colour and switches from row 0.
    const bool bFollowsRow0 = nType == BRACE_LONGITUDINAL_RAFTER || nType == BRACE_LONGITUDINAL_CEILING;
    dlg.m_bColourEnabled = !bFollowsRow0;
    dlg.m_bVisibleEnabled = !bFollowsRow0;
    if (bFollowsRow0)
        dlg.m_bAutoEnabled = false;

    // While the dialog is open, repaints of the list get only the control's own drawing. The flag
    // has to be back on before the Invalidate below, or the samples would stay missing.
    m_bPaint = false;
    const INT_PTR nResult = dlg.DoModal();
    m_bPaint = true;
    if (nResult != IDCANCEL)
    {
        CString strLine;
        strLine.Format("%i,%i", dlg.m_nLineType, dlg.m_nThickness);
        CString strColour;
        strColour.Format("%li", long(dlg.m_crColour));
        // The target's type is passed separately because vSetItemData replaces the whole packed
        // value; a follower row written with row 0's type could no longer be found by nFindType.
        const auto vApply = [&](int nTarget, int nTargetType) {
            SetItemText(nTarget, COL_LABEL, dlg.m_strLabel);
            SetItemText(nTarget, COL_LINE_TYPE, strLine);
            SetItemText(nTarget, COL_COLOUR, strColour);
            vSetItemData(nTarget, nTargetType, dlg.m_bVisible, dlg.m_bAuto);
            vShowFlags(nTarget);
        };
        vApply(nRow, nType);
        if (nType == BRACE_LONGITUDINAL)
            for (int nFollower : { int(BRACE_LONGITUDINAL_RAFTER), int(BRACE_LONGITUDINAL_CEILING) })
                if (const int nOther = nFindType(nFollower); nOther >= 0)
                    vApply(nOther, nFollower);
    }
    vShowFlags(nRow);
    // Needed after a cancel too, since rows repainted behind the dialog have lost their samples.
    Invalidate();
}

void CRBracingList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    Default();
    // Testing near the left edge instead of at the click's own x finds the row whichever column
    // was hit.
    const int nRow = HitTest(CPoint(2, point.y));
    if (nRow < 0)
        return;
    SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    vEditSelected();
}

void CRBracingList::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    Default();
    LVHITTESTINFO hit{};
    hit.pt = point;
    // Besides returning the row, the call fills hit.iSubItem, which decides the switch to flip.
    const int nRow = SubItemHitTest(&hit);
    if (nRow < 0)
        return;
    int nType = 0;
    bool bVisible = false;
    bool bAuto = false;
    vGetItemData(nRow, nType, bVisible, bAuto);
    // Auto flips only for types the document can generate. A click on another column, or on an
    // Auto cell that may not change, leaves the row untouched.
    if (hit.iSubItem == COL_VISIBLE)
        bVisible = !bVisible;
    else if (hit.iSubItem == COL_AUTO && bCanGenerateBraceType(pGetDoc(), nType))
        bAuto = !bAuto;
    else
        return;
    vSetItemData(nRow, nType, bVisible, bAuto);
    vShowFlags(nRow);
}

void CRBracingList::OnPaint()
{
    Default();
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT || !m_bPaint)
        return;
    // Default() has already run the control's paint cycle and validated the window, so a CPaintDC
    // would now be clipped to nothing. A client DC can still draw over the result.
    CClientDC dc(this);
    const int nLongest = nGetLongestLineTypePattern(pGetDoc());
    for (int i = GetTopIndex(); i < GetItemCount(); ++i)
    {
        int nLineType = 0;
        int nThickness = 0;
        bracinglist::vSplitLineColumn(GetItemText(i, COL_LINE_TYPE), nLineType, nThickness);
        // A row that cannot be drawn leaves the rest of the list plain.
        if (nThickness < 1 || nThickness > 5)
            return;
        vPaintRow(dc, i, nLongest);
    }
}

// The DC is shared by all rows of one paint pass, so each block puts back the font, pen, text
// colour and background mode it changed.
void CRBracingList::vPaintRow(CDC& dc, int nRow, int nLongestPattern)
{
    int nLineType = 0;
    int nThickness = 0;
    bracinglist::vSplitLineColumn(GetItemText(nRow, COL_LINE_TYPE), nLineType, nThickness);

    CRect rc;
    if (GetSubItemRect(nRow, COL_LINE_TYPE, LVIR_BOUNDS, rc))
    {
        rc.left += 1;
        rc.top += 1;
        rc.right -= 3;
        rc.bottom -= 1;
        // Covers the raw "line type,thickness" text that the control has just drawn.
        dc.FillSolidRect(&rc, RGB(255, 255, 255));
        CFont* pOldFont = dc.SelectObject(CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT)));
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF crOldText = dc.SetTextColor(RGB(0, 0, 0));
        CString strIndex;
        // Line types are stored from 0 but shown from 1, so a stored 11 reads "12".
        strIndex.Format("%d", nLineType + 1);
        dc.TextOut(rc.left + 3, rc.top, strIndex);
        CRect rcSample(rc);
        // Room for the number is reckoned as one "X" per digit. With an 8 pixel "X", "12" puts the
        // sample 3 + 16 + 3 = 22 pixels from the left.
        rcSample.left = rc.left + 3 + dc.GetTextExtent(CString("X")).cx * strIndex.GetLength() + 3;
        if (nThickness == 3)
        {
            CString strInvisible;
            strInvisible.LoadString(bracinglist::nInvisibleString);
            dc.DrawText(strInvisible, &rcSample, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        else
        {
            CKapDoc* pDoc = pGetDoc();
            const CRUserLineType* pType = pDoc != nullptr ? pDoc->pGetLineTypeAr()->pGetType(nLineType) : nullptr;
            vDrawLineTypeSample(&dc, pType, nLongestPattern, rcSample, bracinglist::nSamplePenWidth(nThickness));
        }
        dc.SetTextColor(crOldText);
        dc.SetBkMode(nOldMode);
        dc.SelectObject(pOldFont);
    }
    if (GetSubItemRect(nRow, COL_COLOUR, LVIR_BOUNDS, rc))
    {
        rc.right -= 3;
        rc.bottom -= 1;
        rc.top += 1;
        rc.left += 1;
        CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* pOldPen = dc.SelectObject(&penBlack);
        dc.MoveTo(rc.left, rc.top);
        dc.LineTo(rc.right, rc.top);
        dc.LineTo(rc.right, rc.bottom);
        dc.LineTo(rc.left, rc.bottom);
        dc.LineTo(rc.left, rc.top);
        // The pen has to leave the DC before penBlack is destroyed at the end of this block.
        dc.SelectObject(pOldPen);
        // Only left and top move in, because FillSolidRect leaves out the right and bottom edges
        // and so spares the frame there.
        rc.left += 1;
        rc.top += 1;
        dc.FillSolidRect(&rc, COLORREF(atol(GetItemText(nRow, COL_COLOUR))));
    }
}

// ----------------------------------------------------------- row dialog

BEGIN_MESSAGE_MAP(CRBracingProp, CDialog)
    ON_BN_CLICKED(1579, OnEditLineTypes)
END_MESSAGE_MAP()

CRBracingProp::CRBracingProp(CWnd* pParent, CKapDoc* pDoc)
    : CDialog(IDD, pParent), m_pDoc(pDoc != nullptr ? pDoc : pGetActiveDoc())
{
}

// The base call comes first and the controls are subclassed before use. Each combo box is filled
// before its selection, which goes by item data and not by position.
BOOL CRBracingProp::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_cbLineType.SubclassDlgItem(IDC_LINE_TYPE, this);
    m_cbThickness.SubclassDlgItem(IDC_THICKNESS, this);
    m_btnColour.SubclassDlgItem(IDC_COLOUR, this);
    m_btnEditLineTypes.SubclassDlgItem(IDC_EDIT_LINE_TYPES, this);
    m_btnEditLineTypes.bSetBitmap(bracinglist::nEditLineTypesBitmap);

    SetWindowText(m_strTitle);
    SetDlgItemText(IDC_LABEL, m_strLabel);
    m_btnColour.m_clrColor = m_crColour;
    CheckDlgButton(IDC_VISIBLE, m_bVisible ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AUTO, m_bAuto ? BST_CHECKED : BST_UNCHECKED);
    m_cbLineType.vFill(m_pDoc);
    m_cbLineType.iSelectData(DWORD_PTR(m_nLineType));
    m_cbThickness.vFill();
    m_cbThickness.iSelectData(DWORD_PTR(m_nThickness));
    // A disabled control still shows its value, and OnOK reads it back, so a locked setting
    // returns unchanged.
    GetDlgItem(IDC_COLOUR)->EnableWindow(m_bColourEnabled ? TRUE : FALSE);
    GetDlgItem(IDC_VISIBLE)->EnableWindow(m_bVisibleEnabled ? TRUE : FALSE);
    GetDlgItem(IDC_AUTO)->EnableWindow(m_bAutoEnabled ? TRUE : FALSE);
    return TRUE;
}

void CRBracingProp::OnEditLineTypes() { vEditLineTypesFor(this, m_pDoc, m_cbLineType); }

// Copies the controls into the members while the windows still exist; vEditSelected reads those
// members after DoModal has returned.
void CRBracingProp::OnOK()
{
    GetDlgItemText(IDC_LABEL, m_strLabel);
    m_bVisible = IsDlgButtonChecked(IDC_VISIBLE) == BST_CHECKED;
    m_bAuto = IsDlgButtonChecked(IDC_AUTO) == BST_CHECKED;
    m_crColour = m_btnColour.m_clrColor;
    // Without a choice the row keeps what it had.
    if (m_cbLineType.iGetSel() >= 0)
        m_nLineType = int(m_cbLineType.dwGetSelData());
    if (m_cbThickness.iGetSel() >= 0)
        m_nThickness = int(m_cbThickness.dwGetSelData());
    CDialog::OnOK();
}

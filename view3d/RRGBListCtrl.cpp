/*
 * Lets the standard list control do its own painting and mouse handling first, then adds the
 * swatches and the row selection on top.
 */
#include "view3d/RRGBListCtrl.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"

BEGIN_MESSAGE_MAP(CRRGBListCtrl, CListCtrl)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

bool CRRGBListCtrl::bGetSwatchRect(int nItem, CRect& rc) const
{
    CRect rcRow;
    if (!GetItemRect(nItem, &rcRow, 0))
        return false;
    const int nLeft = rcRow.left + GetColumnWidth(0);
    rc.SetRect(nLeft, rcRow.top, nLeft + GetColumnWidth(1), rcRow.bottom);
    return true;
}

void CRRGBListCtrl::OnPaint()
{
    // The standard painting also validates the window, so a plain client DC serves for the
    // swatches; drawn earlier, they would be painted over.
    Default();
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return;
    CClientDC dc(this);
    for (int i = GetTopIndex(); i < GetItemCount(); ++i)
    {
        CRect rc;
        if (!bGetSwatchRect(i, rc))
            continue;
        rc.right -= 3;
        rc.bottom -= 1;
        rc.top += 1;
        rc.left += 1;
        dc.MoveTo(rc.left, rc.top);
        dc.LineTo(rc.right, rc.top);
        dc.LineTo(rc.right, rc.bottom);
        dc.LineTo(rc.left, rc.bottom);
        dc.LineTo(rc.left, rc.top);
        // FillRect leaves out the right and bottom edges, so moving only left and top keeps the
        // whole frame visible.
        rc.left += 1;
        rc.top += 1;
        CBrush brush((COLORREF)GetItemData(i));
        dc.FillRect(&rc, &brush);
    }
}

void CRRGBListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    Default();
    (void)nFlags;
    // Testing near the left edge makes the height of the click alone pick the row.
    const int nItem = HitTest(CPoint(2, point.y));
    if (nItem >= 0)
        SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CRRGBListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

// A report list whose rows carry a colour as item data, shown as a framed
// swatch in the second column; a click anywhere in a row selects it.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"

class CRRGBListCtrl : public CListCtrl
{
public:
    // The second column's cell of a row; false when the row has none.
    bool bGetSwatchRect(int nItem, CRect& rc) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

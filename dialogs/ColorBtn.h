// A push button that shows a colour (or a stroke for "no colour") and lets
// the user choose another with the colour dialog.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"

class CColorBtn : public CButton
{
public:
    CColorBtn() = default;
    void vSetHasColor(bool bHasColor);

    COLORREF m_clrColor = 0;
    bool m_bHasColor = true;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()
};

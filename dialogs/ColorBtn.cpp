/*
 * Paints an owner-drawn colour button and lets a click choose its colour. The click is reflected
 * back to the button, so OnClicked changes the colour and the flag itself; it and vSetHasColor
 * then invalidate the window, and DrawItem shows the new state. DrawItem compares the item state
 * with the one last drawn, which all colour buttons share.
 */
#include "dialogs/ColorBtn.h"

#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCImage.h"

#include <algorithm>

namespace colorbtn {

// What the last colour button drew, shared by all of them, so the focus
// rectangle is drawn only when the focus really changed.
UINT g_nLastState = 0;
UINT g_nLastAction = 0;

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);

} // namespace colorbtn

BEGIN_MESSAGE_MAP(CColorBtn, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CColorBtn::vSetHasColor(bool bHasColor)
{
    m_bHasColor = bHasColor;
    if (m_hWnd)
        Invalidate();
}

void CColorBtn::OnClicked()
{
    // CC_RGBINIT opens the dialog on the present colour. Cancelling leaves both the colour and the
    // flag unchanged.
    CColorDialog dlg(m_clrColor, CC_RGBINIT, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_clrColor = dlg.GetColor();
    m_bHasColor = true;
    Invalidate();
}

void CColorBtn::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    if (!pDC)
        return;
    const RECT& rc = lpDis->rcItem;
    bool bDisabled = lpDis->itemState & ODS_DISABLED;
    // When only the focus moved, the face is still intact and just the focus rectangle below needs
    // work.
    if (lpDis->itemAction != ODA_FOCUS) {
        // The push-button frame, sunk while pressed.
        CRect rcFrame(rc);
        DrawFrameControl(lpDis->hDC, &rcFrame, DFC_BUTTON,
                         DFCS_BUTTONPUSH | ((lpDis->itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));

        CRect rcOutline(rc.left + 3, rc.top + 3, rc.right - 4, rc.bottom - 4);
        CBrush brOutline(bDisabled ? colorbtn::kGrey : RGB(0, 0, 0));
        pDC->FrameRect(&rcOutline, &brOutline);
        CRect rcInside(rcOutline.left + 1, rcOutline.top + 1, rcOutline.right, rcOutline.bottom);
        if (m_bHasColor && !bDisabled) {
            pDC->FillSolidRect(&rcInside, m_clrColor);
        } else if (m_bHasColor) {
            // A disabled button hides its colour behind a checkerboard: neighbouring pixels differ
            // in the parity of x + y.
            for (int y = rcInside.top; y < rcInside.bottom; ++y)
                for (int x = rcInside.left; x < rcInside.right; ++x)
                    pDC->SetPixel(x, y, ((x + y) & 1) ? colorbtn::kLightGrey : colorbtn::kGrey);
        } else {
            CPen pen(PS_SOLID, 1, bDisabled ? colorbtn::kGrey : RGB(0, 0, 0));
            CPen* pOld = pDC->SelectObject(&pen);
            pDC->MoveTo(rcOutline.left, rcOutline.bottom);
            pDC->LineTo(rcOutline.right, rcOutline.top);
            // The old pen goes back before the local one is destroyed, since a pen must not be
            // deleted while selected.
            pDC->SelectObject(pOld);
        }
    }
    if (bDisabled) {
        colorbtn::g_nLastState = lpDis->itemState;
        return;
    }
    bool bFocus = lpDis->itemState & ODS_FOCUS;
    bool bFocusChanged = (lpDis->itemState ^ colorbtn::g_nLastState) & ODS_FOCUS;
    // DrawFocusRect inverts pixels, so a second call removes the rectangle; that is why it runs on
    // both gain and loss of focus. A full redraw has wiped it, so a focused button needs it again.
    if (bFocusChanged || (lpDis->itemAction == ODA_DRAWENTIRE && bFocus)) {
        int nSmaller = std::min(rc.right - rc.left, rc.bottom - rc.top);
        // Small buttons get a smaller inset: a shorter side of 8 gives 2, and from 16 on it is 3.
        int nInset = nSmaller < 16 ? nSmaller / 4 : 3;
        CRect rcFocus(rc.left + nInset, rc.top + nInset, rc.right - nInset, rc.bottom - nInset);
        pDC->DrawFocusRect(&rcFocus);
    }
    colorbtn::g_nLastState = lpDis->itemState;
    colorbtn::g_nLastAction = lpDis->itemAction;
}

#include "dialogs/SliderCtrlEx.h"

#include "platform/win32/ui/WinCtrl.h"

BEGIN_MESSAGE_MAP(CSliderCtrlEx, CSliderCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CSliderCtrlEx::vSetNoValue(bool bNoValue)
{
    m_bNoValue = bNoValue;
    vShowThumb(!bNoValue);
}

void CSliderCtrlEx::vShowThumb(bool bShow)
{
    LONG lStyle = GetWindowLong(m_hWnd, GWL_STYLE);
    SetWindowLong(m_hWnd, GWL_STYLE, bShow ? (lStyle & ~LONG(TBS_NOTHUMB)) : (lStyle | LONG(TBS_NOTHUMB)));
}

void CSliderCtrlEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The click that gives the slider a value also places the thumb.
    if (m_bNoValue)
        vSetNoValue(false);
    CSliderCtrl::OnLButtonDown(nFlags, point);
}

BOOL CSliderCtrlEx::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam >= VK_PRIOR && pMsg->wParam <= VK_DOWN && m_bNoValue)
        vSetNoValue(false);
    return CSliderCtrl::PreTranslateMessage(pMsg);
}

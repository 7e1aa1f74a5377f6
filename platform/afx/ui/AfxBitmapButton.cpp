#include "platform/afx/ui/AfxBitmapButton.h"

BOOL CBitmapButton::LoadBitmaps(UINT nIDUp, UINT nIDSel, UINT nIDFocus, UINT nIDDisabled)
{
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (!m_bitmap.LoadBitmap(nIDUp))
        return FALSE;
    BOOL bAll = TRUE;
    if (nIDSel != 0 && !m_bitmapSel.LoadBitmap(nIDSel))
        bAll = FALSE;
    if (nIDFocus != 0 && !m_bitmapFocus.LoadBitmap(nIDFocus))
        bAll = FALSE;
    if (nIDDisabled != 0 && !m_bitmapDisabled.LoadBitmap(nIDDisabled))
        bAll = FALSE;
    return bAll;
}

void CBitmapButton::SizeToContent()
{
    BITMAP bm {};
    if (m_bitmap.m_hObject == nullptr || !m_bitmap.GetBitmap(&bm))
        return;
    SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || m_bitmap.m_hObject == nullptr)
        return;
    CBitmap* pBitmap = &m_bitmap;
    const UINT nState = lpDIS->itemState;
    if ((nState & ODS_SELECTED) && m_bitmapSel.m_hObject != nullptr)
        pBitmap = &m_bitmapSel;
    else if ((nState & ODS_FOCUS) && m_bitmapFocus.m_hObject != nullptr)
        pBitmap = &m_bitmapFocus;
    else if ((nState & ODS_DISABLED) && m_bitmapDisabled.m_hObject != nullptr)
        pBitmap = &m_bitmapDisabled;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CDC memDC;
    if (pDC == nullptr || !memDC.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    const RECT& rc = lpDIS->rcItem;
    pDC->BitBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(pOld);
}

#include "dialogs/GPicture.h"

#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinUser.h"

namespace gpicture {

constexpr COLORREF kTransparent = RGB(192, 192, 192);

} // namespace gpicture

BEGIN_MESSAGE_MAP(CGPicture, CButton)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CGPicture::~CGPicture()
{
    if (m_memDC.GetSafeHdc())
        m_memDC.DeleteDC();
}

int CGPicture::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CButton::OnCreate(lpCreateStruct); }

BOOL CGPicture::OnEraseBkgnd(CDC*)
{
    // The picture covers the button; erasing first would only flicker.
    return TRUE;
}

void CGPicture::vSetBitmap(int nBitmapId, int nPressedId, bool bResize)
{
    if (nBitmapId == 0)
        return;
    m_nBitmapId = nBitmapId;
    m_nPressedId = nPressedId;
    CBitmap bmp;
    BITMAP bm {};
    if (bmp.LoadBitmap(UINT(nBitmapId)))
        bmp.GetBitmap(&bm);
    m_bmInfo = bm;
    if (m_hWnd)
        Invalidate();
    if (!bResize)
        return;
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, BrelUtils::DPIFix(bm.bmWidth, m_hWnd), BrelUtils::DPIFix(bm.bmHeight, m_hWnd),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_nPictureWidth = bm.bmWidth;
    m_nPictureHeight = bm.bmHeight;
    m_bStretch = true;
}

void CGPicture::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    if (m_nBitmapId == 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    if (!pDC)
        return;
    const bool bFullOrSelect = lpDis->itemAction == ODA_DRAWENTIRE || lpDis->itemAction == ODA_SELECT;
    const int nId = (m_nPressedId && bFullOrSelect && (lpDis->itemState & ODS_SELECTED)) ? m_nPressedId : m_nBitmapId;
    m_bitmap.DeleteObject();
    if (!m_bitmap.LoadBitmap(UINT(nId)))
        return;
    m_bitmap.GetBitmap(&m_bmInfo);
    const int w = m_bmInfo.bmWidth, h = m_bmInfo.bmHeight;
    CRect rcClient(lpDis->rcItem);
    if (m_hWnd)
        GetClientRect(&rcClient);
    m_szDraw = CSize(rcClient.Width(), rcClient.Height());
    if (!m_memDC.GetSafeHdc())
        m_memDC.CreateCompatibleDC(pDC);
    m_pOldBitmap = m_memDC.SelectObject(&m_bitmap);

    // The light grey of the picture becomes whatever the button stands on.
    const COLORREF clrBack = pDC->GetBkColor();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m_memDC.GetPixel(x, y) == gpicture::kTransparent)
                m_memDC.SetPixel(x, y, clrBack);

    const bool bDisabled = lpDis->itemState & ODS_DISABLED;
    if (m_bStretch && m_nPictureWidth > 0 && m_nPictureHeight > 0 && !bDisabled) {
        if (m_bMirror)
            pDC->StretchBlt(m_szDraw.cx, 0, -m_szDraw.cx, m_szDraw.cy, &m_memDC, 0, 0, w, h, SRCCOPY);
        else
            pDC->StretchBlt(0, 0, m_szDraw.cx, m_szDraw.cy, &m_memDC, 0, 0, w, h, SRCCOPY);
    }
    if (bDisabled) {
        CRect rcDraw(0, 0, m_szDraw.cx, m_szDraw.cy);
        pDC->FillSolidRect(&rcDraw, GetSysColor(COLOR_BTNFACE));
        // A monochrome copy: what differs from the memory DC's background
        // is dark and shows as the shadow, a pixel down and to the right.
        const int cx = BrelUtils::DPIFix(w, m_hWnd), cy = BrelUtils::DPIFix(h, m_hWnd);
        CDC scaled;
        CBitmap bmpScaled;
        scaled.CreateCompatibleDC(pDC);
        bmpScaled.CreateCompatibleBitmap(pDC, cx, cy);
        CBitmap* pOldScaled = scaled.SelectObject(&bmpScaled);
        scaled.StretchBlt(0, 0, cx, cy, &m_memDC, 0, 0, w, h, SRCCOPY);
        const COLORREF clrLight = m_memDC.GetBkColor(), clrShadow = GetSysColor(COLOR_BTNSHADOW);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                if (scaled.GetPixel(x, y) != clrLight)
                    pDC->SetPixel(x + 1, y + 1, clrShadow);
        scaled.SelectObject(pOldScaled);
        scaled.DeleteDC();
    } else if (!m_bStretch) {
        if (m_bMirror)
            pDC->StretchBlt(w, 0, -w, h, &m_memDC, 0, 0, w, h, SRCCOPY);
        else
            pDC->BitBlt(0, 0, w, h, &m_memDC, 0, 0, SRCCOPY);
    }
    m_memDC.SelectObject(m_pOldBitmap);
    m_pOldBitmap = nullptr;
    m_bitmap.DeleteObject();
}

/*
 * Sizes a captioned child window from a bitmap resource and repaints it by stretching that bitmap
 * over the client area. Only the resource id lasts between calls: bCreate loads the bitmap to
 * measure it and OnPaint loads it afresh for each repaint, so neither keeps a bitmap handle.
 */
#include "dialogs/RFloat.h"

#include "app/DpiScale.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinResource.h"

namespace rfloat {

// Windows of this class start on a byte boundary (a setting of the system's
// own window classes; here it only keeps the class style the same).
constexpr UINT kByteAlignWindow = 0x2000;

HBITMAP hLoadBitmap(WORD nId)
{
    HINSTANCE hModule = AfxFindResourceHandle(MAKEINTRESOURCE(nId), RT_BITMAP);
    return hModule ? LoadBitmap(hModule, MAKEINTRESOURCE(nId)) : nullptr;
}

} // namespace rfloat

BEGIN_MESSAGE_MAP(CRFloat, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRFloat::CRFloat() : m_strClassName(AfxRegisterWndClass(rfloat::kByteAlignWindow | CS_HREDRAW | CS_VREDRAW)) {}

bool CRFloat::bCreate(CWnd* pParent, UINT nBitmapId)
{
    m_nBitmapId = WORD(nBitmapId);
    CBitmap bitmap;
    if (!bitmap.Attach(rfloat::hLoadBitmap(m_nBitmapId)))
        return false;
    BITMAP bm {};
    bitmap.GetBitmap(&bm);
    if (!pParent || !pParent->GetSafeHwnd())
        return false;
    CRect rcParent;
    pParent->GetClientRect(&rcParent);
    const int fx = nGetSystemMetricsDpi(SM_CXDLGFRAME), fy = nGetSystemMetricsDpi(SM_CYDLGFRAME);
    const int cy = nGetSystemMetricsDpi(SM_CYCAPTION);
    // The outer width is the bitmap plus two frames, measured back from the parent's right edge: a
    // parent 800 wide, a frame of 3 and a bitmap 200 wide put the left edge at 800 - 6 - 200 =
    // 594.
    const CRect rc(rcParent.right - 2 * fx - bm.bmWidth, rcParent.top, rcParent.right, 2 * fy + cy + bm.bmHeight);
    return CreateEx(0, m_strClassName, "", WS_CHILD | WS_VISIBLE | WS_CAPTION, rc, pParent, 1) != FALSE;
}

void CRFloat::OnPaint()
{
    CPaintDC dc(this);
    CBitmap bitmap;
    if (!bitmap.Attach(rfloat::hLoadBitmap(m_nBitmapId)))
        return;
    BITMAP bm {};
    bitmap.GetBitmap(&bm);
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    dc.StretchBlt(0, 0, rcClient.Width(), rcClient.Height(), &memDC, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    // The bitmap must leave the device context before its destructor deletes it.
    memDC.SelectObject(pOld);
    memDC.DeleteDC();
}

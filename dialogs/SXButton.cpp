#include "dialogs/SXButton.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/brelutils/ui/BrelUtilsBitmap.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinResource.h"

#include <algorithm>

namespace sxbutton {

// The picture from the module that holds a bitmap of that id, or a PNG
// resource of it.
bool bLoadPicture(UINT nId, CBitmap& bitmap)
{
    HINSTANCE hModule = AfxFindResourceHandle(MAKEINTRESOURCE(nId), RT_BITMAP);
    if (hModule && BrelUtils::LoadPNGFromResource(hModule, nId, bitmap))
        return true;
    hModule = AfxFindResourceHandle(MAKEINTRESOURCE(nId), "PNG");
    return hModule && BrelUtils::LoadPNGFromResource(hModule, nId, bitmap);
}

void vBlendPicture(CDC* pDC, HBITMAP hBitmap, int x, int y, int cx, int cy, int w, int h)
{
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    HGDIOBJ hOld = memDC.SelectObject(HGDIOBJ(hBitmap));
    const BLENDFUNCTION blend {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(pDC->m_hDC, x, y, cx, cy, memDC.m_hDC, 0, 0, w, h, blend);
    memDC.SelectObject(hOld);
    memDC.DeleteDC();
}

} // namespace sxbutton

CSXButton::~CSXButton()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    if (m_hDisabledBitmap)
        DeleteObject(m_hDisabledBitmap);
}

bool CSXButton::bSetBitmap(UINT nResourceId)
{
    CBitmap normal, grey;
    if (!sxbutton::bLoadPicture(nResourceId, normal) || !sxbutton::bLoadPicture(nResourceId, grey))
        return false;
    BITMAP bm {};
    normal.GetBitmap(&bm);
    // The grey copy keeps the picture's transparency, so blending it over
    // an empty picture of the same size would give the copy itself.
    HDC hDC = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
    BrelUtils::ConvertToDisabled(HBITMAP(grey.m_hObject), hDC);
    if (hDC)
        ::ReleaseDC(m_hWnd, hDC);
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    if (m_hDisabledBitmap)
        DeleteObject(m_hDisabledBitmap);
    m_hBitmap = HBITMAP(normal.Detach());
    m_hDisabledBitmap = HBITMAP(grey.Detach());
    m_nWidth = bm.bmWidth;
    m_nHeight = bm.bmHeight;
    return true;
}

void CSXButton::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    if (!pDC)
        return;
    const bool bPressed = lpDis->itemState & ODS_SELECTED;
    const bool bDisabled = lpDis->itemState & ODS_DISABLED;
    HBITMAP hPicture = bDisabled ? m_hDisabledBitmap : m_hBitmap;
    const int cxDrawn = BrelUtils::DPIFix(m_nWidth, m_hWnd), cyDrawn = BrelUtils::DPIFix(m_nHeight, m_hWnd);
    CRect rcClient(lpDis->rcItem);
    if (m_hWnd)
        GetClientRect(&rcClient);
    const int cxClient = rcClient.Width(), cyClient = rcClient.Height();
    const int nOffset = bPressed ? 1 : 0;

    if (lpDis->itemAction != ODA_FOCUS) {
        CRect rcItem(lpDis->rcItem);
        DrawFrameControl(lpDis->hDC, &rcItem, DFC_BUTTON, DFCS_BUTTONPUSH | (bPressed ? DFCS_PUSHED : 0));
        CString strCaption;
        if (m_hWnd)
            GetWindowText(strCaption);
        if (hPicture) {
            const int x = strCaption.IsEmpty() ? (cxClient - cxDrawn) >> 1 : lpDis->rcItem.left + m_nImageMargin;
            const int y = (cyClient - cyDrawn) >> 1;
            sxbutton::vBlendPicture(pDC, hPicture, x + nOffset, y + nOffset, cxDrawn, cyDrawn, m_nWidth, m_nHeight);
        }
        if (!strCaption.IsEmpty()) {
            const CSize szText = pDC->GetTextExtent(strCaption);
            const int x = hPicture ? m_nImageGap +
                                         std::max(0, cxClient - int(szText.cx) - m_nImageGap - m_nImageMargin - cxDrawn) / 2 +
                                         m_nImageMargin + cxDrawn
                                   : (cxClient - int(szText.cx)) / 2;
            const int y = (cyClient - int(szText.cy)) / 2 - 1;
            const int nOldMode = pDC->SetBkMode(TRANSPARENT);
            DrawState(lpDis->hDC, nullptr, nullptr, LPARAM(LPCTSTR(strCaption)), WPARAM(strCaption.GetLength()),
                      x + nOffset, y + nOffset, szText.cx, szText.cy, DST_PREFIXTEXT | (bDisabled ? DSS_DISABLED : 0));
            pDC->SetBkMode(nOldMode);
        }
    }
    if (!bDisabled) {
        const bool bFocusChanged = (lpDis->itemState & ODS_FOCUS) != (m_nLastState & ODS_FOCUS);
        if (bFocusChanged || (lpDis->itemAction != ODA_FOCUS && (lpDis->itemState & ODS_FOCUS))) {
            CRect rc(lpDis->rcItem);
            const int d = std::min(rc.Width(), rc.Height());
            const int nInset = std::min(3, d / 4);
            rc.DeflateRect(nInset, nInset);
            pDC->DrawFocusRect(&rc);
        }
    }
    m_nLastState = lpDis->itemState;
    m_nLastAction = lpDis->itemAction;
}

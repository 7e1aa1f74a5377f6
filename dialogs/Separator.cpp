#include "dialogs/Separator.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinCtrl.h"

BEGIN_MESSAGE_MAP(CSeparator, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CSeparator::OnPaint()
{
    CPaintDC dc(this);
    vPaint(&dc);
}

void CSeparator::vPaint(CDC* pDC)
{
    const DWORD dwStyle = GetStyle();
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    CString strCaption;
    GetWindowText(strCaption);
    const int w = rcWindow.Width(), h = rcWindow.Height();
    const COLORREF clrShadow = GetSysColor(COLOR_BTNSHADOW), clrLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (h > w) {
        pDC->Draw3dRect(w / 2, 0, 2, h, clrShadow, clrLight);
        return;
    }
    CFont* pFont = CFont::FromHandle(HFONT(SendMessage(WM_GETFONT)));
    CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
    const int tw = pDC->GetTextExtent(strCaption).cx;
    const DWORD dwAlign = dwStyle & SS_TYPEMASK;
    UINT nFormat = 0;
    if (dwAlign == SS_RIGHT) {
        pDC->Draw3dRect(0, h / 2, w - tw - 10, 2, clrShadow, clrLight);
        nFormat = DT_RIGHT;
    } else if (dwAlign == SS_CENTER) {
        pDC->Draw3dRect(0, h / 2, (w - tw) / 2 - 10, 2, clrShadow, clrLight);
        pDC->Draw3dRect((w - tw) / 2 + tw + 10, h / 2, (w - tw) / 2 - 10, 2, clrShadow, clrLight);
        nFormat = DT_CENTER;
    } else {
        pDC->Draw3dRect(tw + 10, h / 2, w - tw - 10, 2, clrShadow, clrLight);
    }
    if (dwStyle & SS_NOPREFIX)
        nFormat |= DT_NOPREFIX;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strCaption, &rcClient, nFormat);
    pDC->SetBkMode(nOldMode);
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}

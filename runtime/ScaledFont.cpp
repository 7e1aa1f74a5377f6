#include "runtime/ScaledFont.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"

HFONT CreateScaledFont(CWnd* pWnd, int nWeight)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return nullptr;
    HFONT hFont = (HFONT)pWnd->SendMessage(WM_GETFONT, 0, 0);
    CFont* pFont = hFont ? CFont::FromHandle(hFont) : nullptr;
    LOGFONT lf {};
    if (!pFont || !pFont->GetLogFont(&lf))
        return nullptr;
    lf.lfWeight = nWeight;
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return nullptr;
    return (HFONT)font.Detach();
}

#include "views/RHatchCombo.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"

namespace
{
constexpr int nHatchCountHc = 14;
constexpr UINT nNoneStringHc = 62093;
constexpr int nNoneHeightHc = 18;
// The first hatch index drawn as a line filling.
constexpr int nFirstLineFillHc = 8;

// The hatch style of a sample, -1 for a solid brush, -2 for none.
int nHatchStyleHc(int nIndex)
{
    if (nIndex == 0)
        return -2;
    switch (nIndex < nFirstLineFillHc ? nIndex : nIndex - 6)
    {
    case 2: return HS_CROSS;
    case 3: return HS_DIAGCROSS;
    case 4: return HS_BDIAGONAL;
    case 5: return HS_FDIAGONAL;
    case 6: return HS_HORIZONTAL;
    case 7: return HS_VERTICAL;
    default: return -1;
    }
}
}

void CRHatchCombo::vFill()
{
    const int nSel = GetCurSel();
    ResetContent();
    CString strNone;
    strNone.LoadString(nNoneStringHc);
    SetItemData(AddString(strNone), 0);
    for (int i = 1; i < nHatchCountHc; ++i)
        SetItemData(AddString(""), (DWORD_PTR)i);
    if (nSel >= 0 && nSel < GetCount())
        SetCurSel(nSel);
    // The samples need more room than the text of "None".
    const int nHeight = 3 * GetItemHeight(0);
    for (int i = 1; i < nHatchCountHc; ++i)
        SetItemHeight(i, (UINT)nHeight);
    SetItemHeight(-1, (UINT)nHeight);
}

void CRHatchCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMis)
{
    if (lpMis != nullptr)
        lpMis->itemHeight = lpMis->itemID == 0 ? nNoneHeightHc : 3 * nNoneHeightHc;
}

void CRHatchCombo::vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData)
{
    const int nIndex = (int)dwData;
    const COLORREF cr = nIndex < nFirstLineFillHc ? RGB(0, 0, 0) : RGB(255, 0, 0);
    RECT rcSample = {rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
    const int nStyle = nHatchStyleHc(nIndex);
    CBrush brush;
    if (nStyle == -1)
        brush.CreateSolidBrush(cr);
    else if (nStyle >= 0)
        brush.CreateHatchBrush(nStyle, cr);
    CPen pen(PS_SOLID, 1, cr);
    // "None" is an empty box: the brush is hollow.
    CGdiObject* pOldBrush = nStyle == -2 ? pDC->SelectStockObject(HOLLOW_BRUSH) : pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&rcSample);
    pDC->SelectObject(pOldPen);
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush->GetSafeHandle());
    if (nStyle == -2)
    {
        CString strNone;
        GetLBText(0, strNone);
        CFont font;
        CFont* pOldFont = bMakePickerFont(font, nDpi) ? pDC->SelectObject(&font) : nullptr;
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strNone, &rcSample, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetBkMode(nOldMode);
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
    }
}

#include "dialogs/LineTypeCombo.h"

#include <algorithm>

#include "app/KapDoc.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/DrawHelpers.h"

namespace linecombo
{
constexpr UINT IDS_LINETHICK_INVISIBLE = 64707;
constexpr int nSampleItemHeight = 18;
constexpr short nScreenMode = 0;
}

DWORD_PTR CROwnerDrawnComboBox::dwGetSelData() const
{
    const int nSel = GetCurSel();
    return nSel < 0 ? (DWORD_PTR)-1 : GetItemData(nSel);
}

int CROwnerDrawnComboBox::iSelectData(DWORD_PTR dwData)
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemData(i) == dwData)
        {
            SetCurSel(i);
            return i;
        }
    SetCurSel(-1);
    return -1;
}

void CROwnerDrawnComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMis)
{
    if (lpMis != nullptr)
        lpMis->itemHeight = linecombo::nSampleItemHeight;
}

CDC* pDrawItemFrame(LPDRAWITEMSTRUCT lpDis, RECT& rcInner, COLORREF& crText)
{
    if (lpDis == nullptr || lpDis->hDC == nullptr || (int)lpDis->itemID < 0)
        return nullptr;
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    rcInner = lpDis->rcItem;
    rcInner.left += 2;
    rcInner.top += 2;
    rcInner.right -= 2;
    rcInner.bottom -= 2;
    CBrush white(RGB(255, 255, 255));
    pDC->FillRect(&rcInner, &white);
    crText = (lpDis->itemState & ODS_DISABLED) != 0 ? RGB(192, 192, 192) : RGB(0, 0, 0);
    if ((lpDis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0)
    {
        // White over an item no longer selected takes its focus frame away.
        CPen pen(PS_SOLID, 2, (lpDis->itemState & ODS_SELECTED) != 0 ? crText : RGB(255, 255, 255));
        CPen* pOldPen = pDC->SelectObject(&pen);
        CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
        pDC->Rectangle(&rcInner);
        if (pOldBrush != nullptr)
            pDC->SelectObject(pOldBrush->GetSafeHandle());
        pDC->SelectObject(pOldPen);
    }
    return pDC;
}

void CROwnerDrawnComboBox::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    RECT rc;
    CDC* pDC = pDrawItemFrame(lpDis, rc, m_crItemText);
    if (pDC == nullptr)
        return;
    vDrawSample(pDC, rc, lpDis->itemData);
}

void CRLineType::vFill(CKapDoc* pDoc)
{
    m_pDoc = pDoc;
    const DWORD_PTR dwOld = dwGetSelData();
    ResetContent();
    if (pDoc == nullptr)
        return;
    const CRLineTypeAr* pTypes = pDoc->pGetLineTypeAr();
    for (int i = 0; i < (int)pTypes->GetSize(); ++i)
    {
        CString strItem;
        strItem.Format("%d", i + 1);
        SetItemData(AddString(strItem), (DWORD_PTR)i);
    }
    nPatternMax = nGetLongestLineTypePattern(pDoc);
    if (dwOld != (DWORD_PTR)-1)
        iSelectData(dwOld);
}

void CRLineType::vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData)
{
    const CRUserLineType* pType = m_pDoc != nullptr ? m_pDoc->pGetLineTypeAr()->pGetType((int)dwData) : nullptr;
    vDrawLineTypeItem(pDC, rc, (int)dwData, pType, nPatternMax, m_crItemText, nDpi, GetSafeHwnd());
}

bool bMakePickerFont(CFont& font, UINT nDpi)
{
    LOGFONT lf{};
    if (GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf) == 0)
        return false;
    const long long nScaled = (long long)lf.lfHeight * (nDpi != 0 ? nDpi : 96);
    // Rounded half away from zero, as the heights are negative for a
    // character height.
    lf.lfHeight = LONG(nScaled >= 0 ? (nScaled + 48) / 96 : (nScaled - 48) / 96);
    return font.CreateFontIndirect(&lf) != FALSE;
}

namespace linecombo
{
// The picker font selected while an item's text is drawn; the stock font
// when no scaled one can be made.
class CPickerFontScope
{
public:
    CPickerFontScope(CDC* pDC, UINT nDpi) : m_pDC(pDC)
    {
        CFont* pFont = bMakePickerFont(m_font, nDpi) ? &m_font
                                                     : CFont::FromHandle((HFONT)GetStockObject(DEFAULT_GUI_FONT));
        m_pOld = pDC->SelectObject(pFont);
    }
    ~CPickerFontScope() { m_pDC->SelectObject(m_pOld); }
    CPickerFontScope(const CPickerFontScope&) = delete;
    CPickerFontScope& operator=(const CPickerFontScope&) = delete;

private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOld = nullptr;
};
} // namespace linecombo

void vDrawLineTypeItem(CDC* pDC, const RECT& rc, int nIndex, const CRUserLineType* pType, int nPatternMax,
                       COLORREF crText, UINT nDpi, HWND hPicker)
{
    if (pDC == nullptr)
        return;
    CString strNumber;
    strNumber.Format("%d", nIndex + 1);
    const int nMargin = BrelUtils::DPIFix(3, hPicker);
    int nColumn = 0;
    {
        const linecombo::CPickerFontScope font(pDC, nDpi);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF crOld = pDC->SetTextColor(crText);
        RECT rcText = rc;
        rcText.left += nMargin;
        pDC->DrawText(strNumber, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        nColumn = int(1.5 * pDC->GetTextExtent("X").cx * strNumber.GetLength());
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nOldMode);
    }
    RECT rcSample = rc;
    rcSample.left += nMargin + nColumn;
    rcSample.right -= nMargin;
    vDrawLineTypeSample(pDC, pType, nPatternMax, rcSample, 1, crText);
}

void CRLineThick::vFill()
{
    // The item data are the stored thickness codes; the order lists them by
    // drawn width, with the invisible line first.
    static const DWORD_PTR adwCodes[] = { 3, 1, 4, 2, 5 };
    const DWORD_PTR dwOld = dwGetSelData();
    ResetContent();
    for (int n = 0; n < 5; ++n)
    {
        CString strItem;
        strItem.Format("%d", n + 1);
        SetItemData(AddString(strItem), adwCodes[n]);
    }
    if (dwOld != (DWORD_PTR)-1)
        iSelectData(dwOld);
}

int CRLineThick::nSampleWidth(DWORD_PTR dwData)
{
    switch (dwData)
    {
    case 1: return 1;
    case 4: return 2;
    case 2: return 3;
    case 5: return 4;
    default: return 0;
    }
}

void CRLineThick::vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData)
{
    if (dwData == 3)
    {
        CString strText;
        strText.LoadString(linecombo::IDS_LINETHICK_INVISIBLE);
        const linecombo::CPickerFontScope font(pDC, nDpi);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        RECT rcText = rc;
        pDC->DrawText(strText, &rcText, DT_CENTER | DT_TOP | DT_SINGLELINE);
        pDC->SetBkMode(nOldMode);
        return;
    }
    const int nWidth = nSampleWidth(dwData);
    if (nWidth <= 0)
        return;
    CPen pen(PS_SOLID, nWidth, RGB(0, 0, 0));
    CPen* pOld = pDC->SelectObject(&pen);
    const int y = (rc.top + rc.bottom) / 2;
    pDC->MoveTo(rc.left + 3, y);
    pDC->LineTo(rc.right - 3, y);
    pDC->SelectObject(pOld);
}

void vDrawLineTypeSample(CDC* pDC, const CRUserLineType* pType, int nPatternMax, const RECT& rc, int nPenWidth,
                         COLORREF crPen)
{
    if (pDC == nullptr || pType == nullptr || rc.right <= rc.left)
        return;
    const int y = (rc.top + rc.bottom) / 2;
    CPen penSolid(PS_SOLID, nPenWidth, crPen);
    CPen* pOld = pDC->SelectObject(&penSolid);
    if (pType->m_nKind < 1 || pType->m_nKind > 3)
    {
        pDC->MoveTo(rc.left, y);
        pDC->LineTo(rc.right, y);
        pDC->SelectObject(pOld);
        return;
    }
    const int anFull[6] = { pType->m_nL1, pType->m_nL2, pType->m_nL3, pType->m_nL2, pType->m_nL3, pType->m_nL2 };
    const int nEntries = 2 * pType->m_nKind;
    int anLen[6] = {};
    int nSum = 0;
    for (int i = 0; i < nEntries; ++i)
        nSum += anFull[i];
    if (nSum <= 0 || nPatternMax <= 0)
    {
        pDC->SelectObject(pOld);
        return;
    }
    const double dScale = nPatternMax / 25.0;
    for (int i = 0; i < nEntries; ++i)
    {
        anLen[i] = int(anFull[i] / dScale);
        // A short dot must not vanish from the sample.
        if (anLen[i] == 0 && anFull[i] != 0)
            anLen[i] = 2;
    }
    int x = rc.left;
    for (int i = 0; x < rc.right + anLen[0]; i = (i + 1) % nEntries)
    {
        const int nEnd = std::min(int(rc.right), x + anLen[i]);
        if (i % 2 == 0 && nEnd > x)
        {
            pDC->MoveTo(x, y);
            pDC->LineTo(nEnd, y);
        }
        x += anLen[i];
        if (x >= rc.right)
            break;
    }
    pDC->SelectObject(pOld);
}

int nGetLongestLineTypePattern(const CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return 0;
    const CRLineTypeAr* pTypes = const_cast<CKapDoc*>(pDoc)->pGetLineTypeAr();
    int nMax = 0;
    for (int i = 0; i < (int)pTypes->GetSize(); ++i)
        if (const CRUserLineType* pType = pTypes->pGetType(i))
            nMax = std::max(nMax, pType->m_nL1 + pType->m_nL2 + pType->m_nL3);
    return nMax;
}

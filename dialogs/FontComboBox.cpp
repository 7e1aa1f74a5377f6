/*
 * Fills a combo box with the TrueType faces the system reports and paints each name in its own
 * face. Creation posts kMsgFill, whose handler calls vFill; vFillFonts does the same on request.
 * The enumeration stores a heap copy of the LOGFONT as item data, DrawItem reads it, and
 * vFreeFonts deletes it before a refill and on destruction. bNoFonts switches off filling, drawing
 * and freeing together.
 */
#include "dialogs/FontComboBox.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinUser.h"

#include <cstdint>

BEGIN_MESSAGE_MAP(CFontComboBox, CROwnerDrawnComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(CFontComboBox::kMsgFill, OnFill)
END_MESSAGE_MAP()

namespace fontcombo {

// 11 points at the base DPI, in tenths of a point.
constexpr int kSampleTenths = 110;

int CALLBACK nAddTrueTypeFace(const LOGFONT* pLf, const TEXTMETRIC*, DWORD dwType, LPARAM lParam)
{
    if (dwType != TRUETYPE_FONTTYPE)
        return 1;
    auto* pCombo = reinterpret_cast<CComboBox*>(lParam);
    int n = pCombo->AddString(pLf->lfFaceName);
    // The enumeration's structure cannot be relied on after the callback, so the entry gets its
    // own copy.
    if (n >= 0)
        pCombo->SetItemDataPtr(n, new LOGFONT(*pLf));
    return 1;
}

// Rounds positive values to the nearest whole number, with a 64-bit product against overflow; a
// zero divisor gives -1.
int nMulDiv(int a, int b, int c) { return c ? int((int64_t(a) * b + (c / 2)) / c) : -1; }

} // namespace fontcombo

CFontComboBox::CFontComboBox()
    : crHighlight(GetSysColor(COLOR_HIGHLIGHT)), crText(GetSysColor(COLOR_WINDOWTEXT)),
      crHighlightText(GetSysColor(COLOR_HIGHLIGHTTEXT)), crWindow(GetSysColor(COLOR_WINDOW))
{
}

void CFontComboBox::vFillFonts()
{
    // vFill does nothing while this flag is set. If there is no window yet, the cleared flag lets
    // OnCreate post the fill later.
    bNoFonts = FALSE;
    vFill();
}

void CFontComboBox::vFreeFonts()
{
    for (int i = 0; i < GetCount(); ++i) {
        delete static_cast<LOGFONT*>(GetItemDataPtr(i));
        // A second call or a late paint then finds null and not freed memory.
        SetItemDataPtr(i, nullptr);
    }
}

void CFontComboBox::vFill()
{
    if (bNoFonts || !m_hWnd)
        return;
    // Refilling must not leak the copies of the entries it throws away.
    vFreeFonts();
    ResetContent();
    CClientDC dc(this);
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesEx(dc.m_hDC, &lf, fontcombo::nAddTrueTypeFace, reinterpret_cast<LPARAM>(static_cast<CComboBox*>(this)), 0);
    bFilled = TRUE;
    // The heights are set for the screen's standard DPI and the base fits
    // them to the window's: it then knows which DPI they are for, and a
    // later size change at the same DPI leaves them alone.
    const int nHeight = nItemHeight(96);
    SetItemHeight(-1, UINT(nHeight));
    SetItemHeight(0, UINT(nHeight));
    nDpi = 96;
    vFitToDpi();
}

int CFontComboBox::nItemHeight(int nAtDpi)
{
    // The sample's height in pixels at that DPI, with a little air.
    const int nPixels = fontcombo::nMulDiv(fontcombo::kSampleTenths, nAtDpi, 720);
    // At 96 DPI the sample takes (110 * 96 + 360) / 720 = 15 pixels and the air 6, together 21; at
    // 144 DPI it is 22 + 9 = 31.
    return nPixels + fontcombo::nMulDiv(6, nAtDpi, 96);
}

void CFontComboBox::PreSubclassWindow()
{
    CROwnerDrawnComboBox::PreSubclassWindow();
    nBaseDpi = int(BrelUtils::GetDPI(m_hWnd));
}

int CFontComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CROwnerDrawnComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Posting delays the fill until the creation has finished.
    if (!bNoFonts)
        PostMessage(kMsgFill);
    return 0;
}

LRESULT CFontComboBox::OnFill(WPARAM, LPARAM)
{
    vFill();
    return 0;
}

void CFontComboBox::OnDestroy()
{
    if (!bNoFonts)
        vFreeFonts();
    CROwnerDrawnComboBox::OnDestroy();
}

void CFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMis)
{
    if (lpMis)
        lpMis->itemHeight = UINT(nItemHeight(int(BrelUtils::GetDPI(m_hWnd))));
}

void CFontComboBox::vDrawSample(CDC*, const RECT&, DWORD_PTR) {}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    if (bNoFonts || !lpDis || !lpDis->hDC)
        return;
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    bool bSelected = (lpDis->itemState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(&lpDis->rcItem, bSelected ? crHighlight : crWindow);
    pDC->SetTextColor(bSelected ? crHighlightText : crText);
    pDC->SetBkMode(TRANSPARENT);
    // An empty control is painted with item -1: it gets its background, but there is no item data
    // to read.
    if (int(lpDis->itemID) < 0)
        return;
    auto* pStored = reinterpret_cast<LOGFONT*>(lpDis->itemData);
    if (!pStored)
        return;
    LOGFONT lf = *pStored;
    // CreatePointFontIndirect takes tenths of a point. The size follows the window away from its
    // first DPI: from 96 to 144 it becomes 110 * 144 / 96 = 165.
    lf.lfHeight = fontcombo::nMulDiv(fontcombo::kSampleTenths, int(BrelUtils::GetDPI(m_hWnd)), nBaseDpi);
    lf.lfWidth = 0;
    CFont font;
    if (!font.CreatePointFontIndirect(&lf, pDC))
        return;
    CFont* pOld = pDC->SelectObject(&font);
    CRect rc = lpDis->rcItem;
    rc.left += 2;
    pDC->DrawText(lf.lfFaceName, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SelectObject(pOld);
}

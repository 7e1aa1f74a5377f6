/*
 * Fills an owner-drawn list box with one entry per line type and keeps its row height in step with
 * the window's DPI. vFill stores the document pointer and the longest pattern for DrawItem to use
 * later, so the document must stay alive while the list can draw, or be replaced by another fill.
 */
#include "views/RLineTypeList.h"

#include "app/KapDoc.h"
#include "dialogs/LineTypeCombo.h"
#include "drawing/RUserLineType.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"

#include <algorithm>

namespace kvlinetypelist
{
constexpr int nItemHeight = 18;
}

BEGIN_MESSAGE_MAP(CRLineTypeList, CListBox)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CRLineTypeList::vFill(CKapDoc* pDoc)
{
    m_pDoc = pDoc;
    const int nOld = GetCurSel();
    ResetContent();
    nPatternMax = nGetLongestLineTypePattern(pDoc);
    if (pDoc != nullptr)
        for (int i = 0; i < (int)pDoc->pGetLineTypeAr()->GetSize(); ++i)
        {
            CString strItem;
            strItem.Format("%d", i + 1);
            // The text counts from 1 and the item data from 0. DrawItem finds the type by the
            // data, so the third entry reads "3" and carries 2.
            SetItemData(AddString(strItem), (DWORD_PTR)i);
        }
    // If the old index is past the new end, nothing is selected, because ResetContent cleared the
    // selection.
    if (nOld >= 0 && nOld < GetCount())
        SetCurSel(nOld);
}

void CRLineTypeList::MeasureItem(LPMEASUREITEMSTRUCT lpMis)
{
    if (lpMis != nullptr)
        lpMis->itemHeight = UINT(kvlinetypelist::nItemHeight * int(nDpi) / 96);
}

void CRLineTypeList::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    RECT rc;
    COLORREF crText = 0;
    CDC* pDC = pDrawItemFrame(lpDis, rc, crText);
    if (pDC == nullptr)
        return;
    const CRUserLineType* pType = m_pDoc != nullptr ? m_pDoc->pGetLineTypeAr()->pGetType(int(lpDis->itemData)) : nullptr;
    vDrawLineTypeItem(pDC, rc, int(lpDis->itemData), pType, nPatternMax, crText, nDpi, GetSafeHwnd());
}

void CRLineTypeList::vFitToDpi()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const UINT nNewDpi = BrelUtils::GetDPI(GetSafeHwnd());
    if (nNewDpi == nDpi)
        return;
    // Must be taken before nDpi is overwritten: going from 96 to 144 gives 1.5, so a height of 18
    // becomes 27.
    const double dFactor = double(nNewDpi) / double(nDpi != 0 ? nDpi : 96);
    nDpi = nNewDpi;
    const int nHeight = int(GetItemHeight(0) * dFactor);
    // Index 0 is set even in an empty list, since a list box with one common item height takes it
    // through that index.
    for (int i = 0; i < std::max(1, GetCount()); ++i)
        SetItemHeight(i, (UINT)nHeight);
}

void CRLineTypeList::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    vFitToDpi();
}

void CRLineTypeList::OnSize(UINT nType, int cx, int cy)
{
    CListBox::OnSize(nType, cx, cy);
    vFitToDpi();
}

#include "dialogs/LineTypeCombo.h"

#include <algorithm>

#include "app/KapDoc.h"
#include "drawing/RUserLineType.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"

namespace linecombo
{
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

void CROwnerDrawnComboBox::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    if (lpDis == nullptr || lpDis->hDC == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    const bool bSelected = (lpDis->itemState & ODS_SELECTED) != 0;
    CBrush background(::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    pDC->FillRect(&lpDis->rcItem, &background);
    if ((int)lpDis->itemID < 0)
        return;
    RECT rc = lpDis->rcItem;
    rc.left += 4;
    rc.right -= 4;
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
    if (dwOld != (DWORD_PTR)-1)
        iSelectData(dwOld);
}

void CRLineType::vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData)
{
    const CRUserLineType* pType = m_pDoc != nullptr ? m_pDoc->pGetLineTypeAr()->pGetType((int)dwData) : nullptr;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOld = pDC->SelectObject(&pen);
    const int y = (rc.top + rc.bottom) / 2;
    // The sample shows the pattern at a tenth of its world length.
    const int nDash = pType == nullptr || pType->m_nKind == 0 ? rc.right - rc.left : std::max(1, pType->m_nL1 / 10);
    const int nGap = pType == nullptr || pType->m_nKind == 0 ? 0 : std::max(1, pType->m_nL2 / 10);
    for (int x = rc.left; x < rc.right; x += nDash + nGap)
    {
        pDC->MoveTo(x, y);
        pDC->LineTo(std::min((int)rc.right, x + nDash), y);
    }
    pDC->SelectObject(pOld);
}

void CRLineThick::vFill()
{
    const DWORD_PTR dwOld = dwGetSelData();
    ResetContent();
    for (int n = 1; n <= 5; ++n)
    {
        CString strItem;
        strItem.Format("%d", n);
        SetItemData(AddString(strItem), (DWORD_PTR)n);
    }
    if (dwOld != (DWORD_PTR)-1)
        iSelectData(dwOld);
}

void CRLineThick::vDrawSample(CDC* pDC, const RECT& rc, DWORD_PTR dwData)
{
    CPen pen(PS_SOLID, std::max(1, iGetLineWidth((short)dwData, linecombo::nScreenMode) / 10), RGB(0, 0, 0));
    CPen* pOld = pDC->SelectObject(&pen);
    const int y = (rc.top + rc.bottom) / 2;
    pDC->MoveTo(rc.left, y);
    pDC->LineTo(rc.right, y);
    pDC->SelectObject(pOld);
}

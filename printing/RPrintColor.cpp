/*
 * Resolves, stores and edits the output colours of objects. A colour travels through a field
 * record of fixed size, written and read in the same field order. For a selection, the dialog
 * functions first test whether all records agree, show a mixed state if they don't, and on
 * applying leave whatever is still mixed as it was.
 */
#include "printing/RPrintColor.h"

#include "core/FieldRecord.h"
#include "dialogs/ColorBtn.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinCtrl.h"

#include <cstdint>

namespace printcolor
{
PFN_DISPLAY_COLOR g_pfnDisplayColor = nullptr;
}

void vSetDisplayColorHook(PFN_DISPLAY_COLOR pfn) { printcolor::g_pfnDisplayColor = pfn; }

COLORREF CRPrintColor::crGetEffective(int nDefaultIndex) const
{
    if (bUse)
        return crColor;
    // The hook may still be unset, and black then stands in for the display colour.
    if (nDefaultIndex < 1 || printcolor::g_pfnDisplayColor == nullptr)
        return 0;
    return printcolor::g_pfnDisplayColor(nDefaultIndex);
}

void CRPrintColor::vPut(CRFieldRecord& record) const
{
    // The fields add up to 4 + 1 + 1 + 1 = 7 bytes, which must stay equal to STORED_BYTES because
    // loading asks for exactly that many.
    record.vPut<int32_t>(bUse ? 1 : 0);
    record.vPut<BYTE>(GetRValue(crColor));
    record.vPut<BYTE>(GetGValue(crColor));
    record.vPut<BYTE>(GetBValue(crColor));
}

void CRPrintColor::vTake(CRFieldRecord& record)
{
    bUse = record.tTake<int32_t>() != 0;
    // Separate locals fix the reading order; takes nested inside RGB could run in any order and
    // swap the channels.
    const BYTE r = record.tTake<BYTE>();
    const BYTE g = record.tTake<BYTE>();
    const BYTE b = record.tTake<BYTE>();
    crColor = RGB(r, g, b);
}

void CRPrintColor::Serialize(CArchive& ar)
{
    // One piece: every line, text and polygon of a project carries a colour.
    CRFieldRecord record;
    if (ar.IsStoring())
    {
        vPut(record);
        record.vStore(ar);
    }
    else
    {
        record.vLoad(ar, STORED_BYTES);
        vTake(record);
    }
}

bool bPrintColorsAgree(int nMode, const CRPrintColorPtrAr& aColors)
{
    // Comparing with the first entry is enough, and lists of none or one agree without being
    // dereferenced. With two or more, no entry may be null.
    for (INT_PTR i = 1; i < aColors.GetSize(); ++i)
    {
        const CRPrintColor* pFirst = aColors[0];
        const CRPrintColor* p = aColors[i];
        if (nMode == 1 ? p->bUse != pFirst->bUse : p->crColor != pFirst->crColor)
            return false;
    }
    return true;
}

void vInitPrintColorControls(CButton* pCheck, CColorBtn* pColorBtn, const CRPrintColorPtrAr& aColors)
{
    if (aColors.GetSize() == 0)
        return;
    if (pCheck != nullptr)
    {
        // Flipping the style with 5 turns BS_AUTO3STATE (6) into BS_AUTOCHECKBOX (3). A second run
        // would flip it back, so this runs once per dialog.
        if (bPrintColorsAgree(1, aColors))
        {
            // The templates make the box three-state; agreeing switches need only two.
            pCheck->SetButtonStyle(pCheck->GetButtonStyle() ^ 5);
            pCheck->SetCheck(aColors[0]->bUse ? BST_CHECKED : BST_UNCHECKED);
        }
        else
            pCheck->SetCheck(BST_INDETERMINATE);
    }
    if (pColorBtn != nullptr)
    {
        if (bPrintColorsAgree(0, aColors))
        {
            pColorBtn->m_clrColor = aColors[0]->crColor;
            pColorBtn->vSetHasColor(true);
        }
        else
            pColorBtn->vSetHasColor(false);
    }
}

int nApplyPrintColorControls(int nCheck, const CColorBtn* pColorBtn, const CRPrintColorPtrAr& aColors)
{
    for (INT_PTR i = 0; i < aColors.GetSize(); ++i)
    {
        CRPrintColor* p = aColors[i];
        if (p == nullptr)
            continue;
        if (nCheck != BST_INDETERMINATE)
            p->bUse = nCheck == BST_CHECKED;
        if (pColorBtn != nullptr && pColorBtn->m_bHasColor)
            p->crColor = pColorBtn->m_clrColor;
    }
    // The count includes null entries that were skipped.
    return (int)aColors.GetSize();
}

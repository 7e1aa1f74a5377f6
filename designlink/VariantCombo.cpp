#include "designlink/VariantCombo.h"

#include "designlink/TypeSubTypes.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "trussdata/RFormats.h"
#include "truss/TrussAr.h"

namespace
{
bool bOffered(const CRFormats& formats, int nFamily, int nVariant, CRTrussAr* pTrusses)
{
    if (nFamily == 9)
        return false;
    if (nFamily == 4)
        return nVariant != 1 && nVariant != 2 && !formats.bIsUnavailable(nFamily, nVariant);
    return formats.bIsSelectable(nFamily, nVariant, pTrusses);
}

void vAddVariant(const CRFormats& formats, CComboBox* pCombo, int nFamily, int nVariant)
{
    const int nItem = pCombo->AddString(formats.GetTypeName(nFamily, nVariant));
    if (nItem >= 0)
        pCombo->SetItemData(nItem, (DWORD_PTR)formats.nGetFlatIndex(nFamily, nVariant));
}
}

void vFillVariantCombo(CRFormats* pFormats, CComboBox* pCombo, int nFamily, CRTrussAr* pTrusses, bool bSubType)
{
    if (pFormats == nullptr || pCombo == nullptr)
        return;
    const int nCount = pFormats->nGetVariantCount(nFamily);
    for (int i = 0; i < nCount; ++i)
    {
        const int nVariant = nGetDisplayVariant(nFamily, i);
        if (!bOffered(*pFormats, nFamily, nVariant, pTrusses) || !pFormats->bGetShowFlag(nFamily, nVariant))
            continue;
        if (pTrusses == nullptr && bIsTypeWithSubType(nFamily, nVariant) != bSubType && nFamily != 10)
            continue;
        vAddVariant(*pFormats, pCombo, nFamily, nVariant);
    }
    if (nFamily == 2 && pTrusses == nullptr && bSubType)
        vAddVariant(*pFormats, pCombo, 2, 1);
}

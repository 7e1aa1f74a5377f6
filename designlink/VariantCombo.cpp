/*
 * Builds the list of offered variants in one place and fills the combo from it, so that both ways
 * in give the same types in the same order. Items are added to those the combo already holds.
 */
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

void vAddVariant(const CRFormats& formats, std::vector<CRVariantEntry>& aList, int nFamily, int nVariant)
{
    aList.push_back({formats.nGetFlatIndex(nFamily, nVariant), formats.GetTypeName(nFamily, nVariant)});
}
}

void vGetVariantList(CRFormats* pFormats, std::vector<CRVariantEntry>& aList, int nFamily, CRTrussAr* pTrusses,
                     bool bSubType)
{
    if (pFormats == nullptr)
        return;
    const int nCount = pFormats->nGetVariantCount(nFamily);
    for (int i = 0; i < nCount; ++i)
    {
        const int nVariant = nGetDisplayVariant(nFamily, i);
        if (!bOffered(*pFormats, nFamily, nVariant, pTrusses) || !pFormats->bGetShowFlag(nFamily, nVariant))
            continue;
        // Applies without members only: family 5 variant 15 has a subtype and is listed when
        // bSubType is true, family 10 either way.
        if (pTrusses == nullptr && bIsTypeWithSubType(nFamily, nVariant) != bSubType && nFamily != 10)
            continue;
        vAddVariant(*pFormats, aList, nFamily, nVariant);
    }
    // With bSubType set the loop has dropped all of family 2, so this entry comes up once; the
    // offer and show checks are not asked for it.
    if (nFamily == 2 && pTrusses == nullptr && bSubType)
        vAddVariant(*pFormats, aList, 2, 1);
}

void vFillVariantCombo(CRFormats* pFormats, CComboBox* pCombo, int nFamily, CRTrussAr* pTrusses, bool bSubType)
{
    if (pCombo == nullptr)
        return;
    std::vector<CRVariantEntry> aList;
    vGetVariantList(pFormats, aList, nFamily, pTrusses, bSubType);
    for (const CRVariantEntry& entry : aList)
    {
        // AddString returns the item's real place, which a sorting combo chooses itself.
        const int nItem = pCombo->AddString(entry.strName);
        if (nItem >= 0)
            pCombo->SetItemData(nItem, (DWORD_PTR)entry.nFlatIndex);
    }
}

#include "printing/QuoteQuantities.h"

#include "app/KapDoc.h"
#include "bracing/RBraceSettings.h"
#include "core/GPointArray.h"
#include "core/RSelAr.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingInventory.h"
#include "printing/PathHelpers.h"

#include <cmath>

namespace kvquotequantities
{
constexpr UINT kAncillaryUnits = 63162;
constexpr UINT kQuoKindNames = 63050;
constexpr int kDeckingBoundaryType = 92;
const char* const kAncillaryNames[CRDeckingAncillaries::nAncillaryCount] = {"Screw", "Glue", "Tape"};

CRQuoteItem* pFindItem(CRQuoteItemList& aItems, const CString& strGuid)
{
    for (CRQuoteItem& item : aItems)
        if (item.strGuid.CompareNoCase(strGuid) == 0)
            return &item;
    return nullptr;
}
} // namespace kvquotequantities

using namespace kvquotequantities;

std::vector<CRQuoteMetalwork>* pGetQuoteMetalworkList()
{
    static std::vector<CRQuoteMetalwork> s_list;
    return &s_list;
}

int nCollectDeckingAncillaries(CKapDoc* pDoc, bool bSelectedOnly, CRQuoteItemList& aItems,
                               CRDeckingBoundary* pBoundary)
{
    aItems.clear();
    if (pDoc == nullptr)
        return 0;
    CString strUnits;
    strUnits.LoadString(kAncillaryUnits);
    CStringArray aUnits;
    vSplitByString(strUnits, "|", aUnits);

    CObArray aBoundaries;
    if (pBoundary != nullptr)
        aBoundaries.Add(pBoundary);
    else
    {
        if (bSelectedOnly && pDoc->pGetSelection() != nullptr)
            vGetObjectsOfType(*pDoc->pGetSelection(), kDeckingBoundaryType, aBoundaries);
        if (aBoundaries.GetSize() == 0)
            aBoundaries.Append(*pDoc->pGetDeckingBoundaryAr());
    }
    const CRDeckingInventory* pInventory = pGetDeckingInventory();
    for (INT_PTR b = 0; b < aBoundaries.GetSize(); ++b)
    {
        auto* p = dynamic_cast<CRDeckingBoundary*>(aBoundaries[b]);
        if (p == nullptr)
            continue;
        const double dSheetArea = p->m_dSheetWidth * p->m_dSheetLength;
        const double dSheets = dSheetArea > 0.01 ? p->m_aPnts.dGetArea3D() / dSheetArea : 0.0;
        if (dSheets == 0.0)
            continue;
        for (int i = 0; i < CRDeckingAncillaries::nAncillaryCount; ++i)
        {
            const double dQuantity = std::ceil(p->m_Ancillaries.dGetQuantity(i) * dSheets);
            if (dQuantity == 0.0)
                continue;
            const GUID guid = p->m_Ancillaries.GetItemId(i);
            CString strGuid;
            if (!bGuidToString(guid, strGuid))
                continue;
            if (CRQuoteItem* pItem = pFindItem(aItems, strGuid))
            {
                pItem->dQuantity += dQuantity;
                continue;
            }
            CRQuoteItem item;
            item.strDescription = CString("Unlisted(") + kAncillaryNames[i] + ")";
            const CRDeckingInventoryItem* pFound = nullptr;
            if (pInventory != nullptr && pInventory->bFindItem(i + 1, guid, &pFound) && pFound != nullptr)
                item.strDescription = pFound->m_strName;
            item.strGuid = strGuid;
            item.dQuantity = dQuantity;
            item.strUnit = i < aUnits.GetSize() ? aUnits[i] : CString();
            aItems.push_back(item);
        }
    }
    return int(aItems.size());
}

void vAddMetalworkCounts(std::map<CString, int>& mapCounts, std::map<CString, CString>* pDescriptions)
{
    for (const CRQuoteMetalwork& entry : *pGetQuoteMetalworkList())
    {
        CString strKey;
        strKey.LoadString(kQuoKindNames + UINT(entry.nKind));
        mapCounts[strKey] += nRoundHalfDown(entry.dCount);
        if (pDescriptions != nullptr)
            (*pDescriptions)[strKey] = strGetMetalworkDescription(entry.nKind);
    }
}

CString strGetMetalworkDescription(int nKind)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetBraceSettings() == nullptr)
        return CString();
    const CRBraceSettings settings = *pDoc->pGetBraceSettings();
    switch (nKind)
    {
    case 19: return settings.strGetLabel(21);
    case 20: return settings.strGetLabel(22);
    case 24: return settings.strGetLabel(24);
    default: return CString();
    }
}

short nRoundHalfDown(double dValue)
{
    const double dFloor = std::floor(dValue);
    return short(dValue - dFloor <= 0.5 ? dFloor : dFloor + 1.0);
}

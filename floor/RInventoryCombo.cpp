/*
 * Fills a drop list from the decking inventory and finds entries again by key. The filling stores
 * each item's pointer as entry data, and the search reads the key through that pointer, so the
 * items must outlive the entries.
 */
#include "floor/RInventoryCombo.h"

#include "floor/RDeckingInventory.h"
#include "platform/afx/ui/AfxCtrl.h"

#include <cstring>
#include <vector>

bool bIsValidInventoryItem(const CRInventoryItem* pItem) { return pItem != nullptr && pItem->bIsValid(); }

int nFillInventoryCombo(CComboBox* pCombo, int nCategory)
{
    if (pCombo == nullptr)
        return 0;
    CRDeckingInventory* pInventory = pGetDeckingInventory();
    std::vector<GUID> aIds;
    pInventory->nGetItemIds(nCategory, aIds);
    int nCount = 0;
    for (const GUID& id : aIds)
    {
        const CRInventoryItem* pItem = nullptr;
        if (!pInventory->bFindItem(nCategory, id, &pItem) || !bIsValidInventoryItem(pItem) || !pItem->bListed)
            continue;
        // A sorted list may insert anywhere, so the data goes to the returned index, not to
        // nCount.
        const int n = pCombo->AddString(strGetInventoryItemLabel(pItem));
        pCombo->SetItemDataPtr(n, const_cast<CRInventoryItem*>(pItem));
        ++nCount;
    }
    return nCount;
}

int nFindItemIndex(CComboBox* pCombo, const GUID& guid)
{
    // A null list skips the loop and gives -1.
    for (int i = 0; pCombo != nullptr && i < pCombo->GetCount(); ++i)
    {
        const auto* pItem = static_cast<const CRInventoryItem*>(pCombo->GetItemDataPtr(i));
        if (pItem != nullptr && std::memcmp(&pItem->guidItem, &guid, sizeof(GUID)) == 0)
            return i;
    }
    return -1;
}

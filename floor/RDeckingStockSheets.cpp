/*
 * Groups cut sheets by type and places each on a stock sheet by best fit. The bins and their used
 * widths are two arrays read with the same index, so both must be equally long on entry.
 */
#include "floor/RDeckingStockSheets.h"

#include "floor/RDeckingComponent.h"
#include "floor/RDeckingInventory.h"

#include <algorithm>

void vGroupStockSheets(const CObArray& aSheets, std::vector<CRStockSheet>& aBins, CArray<double, double>& aUsedWidths)
{
    std::vector<CRDeckingComponent*> aWork;
    for (INT_PTR i = 0; i < aSheets.GetSize(); ++i)
        aWork.push_back(dynamic_cast<CRDeckingComponent*>(aSheets.GetAt(i)));
    std::vector<std::vector<CRDeckingComponent*>> aGroups;
    while (!aWork.empty())
    {
        CRDeckingComponent* pLast = aWork.back();
        aWork.pop_back();
        if (pLast == nullptr)
            continue;
        std::vector<CRDeckingComponent*> aGroup{pLast};
        // Running backwards keeps the indices still to be visited valid after an erase.
        for (size_t i = aWork.size(); i-- > 0;)
            if (aWork[i] != nullptr && IsEqualGUID(aWork[i]->GetSheetType(), pLast->GetSheetType()))
            {
                aGroup.push_back(aWork[i]);
                aWork.erase(aWork.begin() + std::ptrdiff_t(i));
            }
        aGroups.push_back(aGroup);
    }
    CRDeckingInventory* pInventory = pGetDeckingInventory();
    for (const auto& aGroup : aGroups)
    {
        const CRInventoryItem* pItem = nullptr;
        if (aGroup.empty() || !pInventory->bFindItem(eInvSheet, aGroup.front()->GetSheetType(), &pItem))
            continue;
        const double S = pItem->dWidth;
        // Bins before this index hold other types or were passed in, and take no sheet of this
        // group.
        const size_t nFirstBin = aBins.size();
        for (size_t k = aGroup.size(); k-- > 0;)
        {
            CRDeckingComponent* pSheet = aGroup[k];
            double c = 0.0, dLength = 0.0;
            pSheet->vGetCutSize(c, dLength);
            const double dRoom = std::max(0.0, S - c);
            size_t nBest = aBins.size();
            // The fullest bin with room wins. With a stock width of 1200 and a cut of 500 the room
            // is 700, so of bins at 400, 600 and 800 the one at 600 is taken. A sheet wider than
            // the stock has room 0 and opens its own bin.
            for (size_t b = nFirstBin; b < aBins.size(); ++b)
            {
                const double u = aUsedWidths[INT_PTR(b)];
                if (aBins[b].size() < 2 && u > 0.0 && u <= dRoom &&
                    (nBest == aBins.size() || u > aUsedWidths[INT_PTR(nBest)]))
                    nBest = b;
            }
            if (nBest < aBins.size())
            {
                aBins[nBest].push_back(pSheet);
                aUsedWidths[INT_PTR(nBest)] += c;
            }
            else
            {
                aBins.push_back(CRStockSheet{pSheet});
                aUsedWidths.Add(c);
            }
        }
    }
}

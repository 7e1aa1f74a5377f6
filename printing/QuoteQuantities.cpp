/*
 * Gathers the amounts a quotation lists: decking ancillaries and sheets, metalwork counts and sets
 * of valley trusses. The two decking collectors empty the caller's list, fill it and return its
 * size; the inventory supplies the names, and an item it does not know is shown as
 * "Unlisted(...)". Metalwork comes from one list shared by the whole program, which has to be
 * filled before vAddMetalworkCounts adds it to the caller's maps. vSplitValleySet stands apart and
 * moves trusses from one array to another.
 */
#include "printing/QuoteQuantities.h"

#include "app/KapDoc.h"
#include "bracing/RBraceSettings.h"
#include "core/GPointArray.h"
#include "core/RSelAr.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingInventory.h"
#include "floor/RDeckingStockSheets.h"
#include "core/GeomFunc.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "trussedit/RoofSurfaceAt.h"
#include "truss/Truss.h"
#include "printing/PathHelpers.h"

#include <cmath>

namespace kvquotequantities
{
constexpr UINT kAncillaryUnits = 63162;
constexpr UINT kQuoKindNames = 63050;
constexpr int kDeckingBoundaryType = 92;
// The order is that of the ancillary index, which also picks the unit text and, plus one, the
// inventory kind; all of them must change together.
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

// The list is made at the first call and lives until the program ends; callers share it and must
// not delete it.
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
        // A given boundary goes before the selection, and a selection without any boundary falls
        // back to all boundaries of the project.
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
        // A fractional number of sheets, not rounded here. An area of 10,000,000 on sheets of 600
        // by 2400 gives about 6.94; a sheet size near zero gives 0 and the boundary is skipped,
        // which also avoids the division.
        const double dSheets = dSheetArea > 0.01 ? p->m_aPnts.dGetArea3D() / dSheetArea : 0.0;
        if (dSheets == 0.0)
            continue;
        for (int i = 0; i < CRDeckingAncillaries::nAncillaryCount; ++i)
        {
            // Rounded up for each boundary before adding: two boundaries needing 10.2 each give 11
            // + 11 = 22, where rounding the sum would give 21.
            const double dQuantity = std::ceil(p->m_Ancillaries.dGetQuantity(i) * dSheets);
            if (dQuantity == 0.0)
                continue;
            const GUID guid = p->m_Ancillaries.GetItemId(i);
            // No item chosen: counted under the all-zero key, glue and tape
            // would be added to the screws.
            if (bIsNullGUID(guid))
                continue;
            CString strGuid;
            if (!bGuidToString(guid, strGuid))
                continue;
            // The same item chosen in several boundaries, or for two ancillaries, becomes one
            // line; its text and unit are those of the first find.
            if (CRQuoteItem* pItem = pFindItem(aItems, strGuid))
            {
                pItem->dQuantity += dQuantity;
                continue;
            }
            CRQuoteItem item;
            item.strDescription = CString("Unlisted(") + kAncillaryNames[i] + ")";
            const CRInventoryItem* pFound = nullptr;
            if (pInventory != nullptr && pInventory->bFindItem(i + 1, guid, &pFound) && pFound != nullptr)
                item.strDescription = pFound->strName;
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
        // Added to what the map already holds, so the caller clears it for a fresh count. Each
        // entry is rounded by itself: two entries of 0.5 add nothing. Kinds whose names read the
        // same share one count.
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

// An exact half goes down: 2.5 gives 2 and 2.6 gives 3, while -1.5 gives -2. The result must fit a
// short.
short nRoundHalfDown(double dValue)
{
    const double dFloor = std::floor(dValue);
    return short(dValue - dFloor <= 0.5 ? dFloor : dFloor + 1.0);
}

int nCollectDeckingComponents(CKapDoc* pDoc, CRQuoteItemList& aItems)
{
    aItems.clear();
    if (pDoc == nullptr)
        return 0;
    std::vector<CRStockSheet> aSheets;
    CArray<double, double> aUsed;
    vGroupStockSheets(*pDoc->pGetDeckingComponentAr(), aSheets, aUsed);
    const CRDeckingInventory* pInventory = pGetDeckingInventory();
    CRQuoteItem current;
    const CRDeckingComponent* pPrevious = nullptr;
    for (const CRStockSheet& sheet : aSheets)
    {
        const CRDeckingComponent* pFirst = sheet.empty() ? nullptr : sheet.front();
        if (pFirst == nullptr)
            continue;
        // Only neighbours are compared, so sheets of one type make a single line only if
        // vGroupStockSheets delivers them one after another.
        if (pPrevious != nullptr && IsEqualGUID(pFirst->GetSheetType(), pPrevious->GetSheetType()))
        {
            if (current.adSize[0] != 0.0)
                current.dQuantity += 1.0;
        }
        else
        {
            // A new type begins, so the finished line is stored before current is reused; the test
            // holds back a line without quantity.
            if (current.dQuantity > 0.0)
                aItems.push_back(current);
            current = CRQuoteItem();
            current.strDescription = "Unlisted(" + pFirst->m_strName + ")";
            current.adSize[0] = pFirst->dGetWidth();
            current.adSize[1] = pFirst->dGetLength();
            current.adSize[2] = pFirst->dGetDepth();
            const CRInventoryItem* pItem = nullptr;
            if (pInventory != nullptr && pInventory->bFindItem(eInvSheet, pFirst->GetSheetType(), &pItem) &&
                pItem != nullptr)
            {
                current.strDescription = pItem->strName;
                current.adSize[0] = pItem->dWidth;
                current.adSize[1] = pItem->dLength;
                current.adSize[2] = pItem->dDepth;
            }
            current.dQuantity = 1.0;
            bGuidToString(pFirst->GetSheetType(), current.strGuid);
        }
        pPrevious = pFirst;
    }
    // The last type is still in current when the loop ends, as no other type came to push it out.
    if (current.dQuantity > 0.0)
        aItems.push_back(current);
    return int(aItems.size());
}

// Moves the first truss's set from aTrusses to aSet: the trusses parallel to it with an end near
// the same roof surface line. Where that line cannot be found, the first truss moves alone.
void vSplitValleySet(CObArray& aTrusses, CObArray& aSet)
{
    constexpr double dNear = 100.0;
    constexpr double dParallel = 0.005;
    if (aTrusses.GetSize() == 0)
        return;
    auto* pFirst = dynamic_cast<CRTruss*>(aTrusses[0]);
    auto vMoveFirstAlone = [&] {
        aSet.Add(aTrusses[0]);
        aTrusses.RemoveAt(0);
    };
    if (pFirst == nullptr)
        return vMoveFirstAlone();
    const double A = pFirst->dGetAngle();
    const CRRoofSurfaceLine* pLine = nullptr;
    // Below 100 the line has to be searched for: from a point 100 along the truss, on the highest
    // roof surface there, looking back towards the truss's start. From 100 on, the object at that
    // end is taken, if it is a roof surface line.
    if (pFirst->nGetEndCode(0) < 100)
    {
        CGPoint P;
        vPolarPnt(*pFirst->pGetPnt(0), dNear, A, P);
        CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pGetActiveDoc(), P);
        if (pSurface == nullptr)
            return vMoveFirstAlone();
        double dDist = 0.0;
        pLine = pSurface->pFindLineOnRay(P, A + 180.0, dDist);
    }
    else
        pLine = dynamic_cast<const CRRoofSurfaceLine*>(pFirst->pGetEndObject(0));
    if (pLine == nullptr)
        return vMoveFirstAlone();
    CGPoint Q1, Q2;
    pLine->vGetPnts(Q1, Q2);
    // Backwards, so that removing an entry does not shift those still to be tested. Inserting at
    // the front restores the order: if the first and third of three match, the third goes in first
    // and the first lands before it.
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (pTruss == nullptr)
            continue;
        const double d = std::fabs(pTruss->dGetAngle() - A);
        // Angles are in degrees, and opposite directions count as parallel. The test against 360
        // catches the wrap: 359.998 and 0 differ by 359.998, yet lie only 0.002 apart.
        const bool bParallel = d < dParallel || std::fabs(d - 180.0) < dParallel || std::fabs(d - 360.0) < dParallel;
        if (bParallel && (dDistPntSegment(*pTruss->pGetPnt(0), Q1, Q2) < dNear ||
                          dDistPntSegment(*pTruss->pGetPnt(1), Q1, Q2) < dNear))
        {
            aSet.InsertAt(0, pTruss);
            aTrusses.RemoveAt(i);
        }
    }
}

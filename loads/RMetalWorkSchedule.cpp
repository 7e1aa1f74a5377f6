// Metalwork counts and the schedule and legend texts made from them.
#include "loads/RMetalWorkSchedule.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "bracing/BracingTables.h"
#include "bracing/RBrace.h"
#include "designlink/TrussMarks.h"
#include "floor/RDeckingInventory.h"
#include "truss/Truss.h"
#include "trussdata/RDesignFileText.h"
#include "truss/TrussAr.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <algorithm>
#include <cmath>

namespace kvmetalworkschedule
{
constexpr int nSettingQuantityFactor = 155;
constexpr int nBraceWallPlateStrap = 25;
constexpr int nInventoryBrackets = 5;
constexpr UINT nIdsGrbLegend = 62067;
constexpr UINT nIdsGrbSchedule = 62068;
constexpr UINT nIdsGrbDefaultName = 62066;
constexpr UINT nIdsCeilingStrapLegend = 62177;
constexpr UINT nIdsCeilingStrapSchedule = 62178;

// Decimal text of the id, the key under which counts and names are stored: id 17 is kept under
// "17".
CString strIdKey(int nId)
{
    CString strKey;
    strKey.Format("%i", nId);
    return strKey;
}

// An id that has not been counted yet reads as 0, which lets callers add to a count without first
// creating it.
int nCountOf(const CRMetalWorkCountMap& map, const CString& strKey)
{
    int n = 0;
    return map.Lookup(strKey, n) ? n : 0;
}

// The factor multiplies the counts, so a missing document, which gives 0 here, turns them into 0.
int nQuantityFactor(const CKapDoc* pDoc) { return pDoc != nullptr ? pDoc->nGetCommonInt(nSettingQuantityFactor) : 0; }

const CRZqiData<CRMetalWork>* pTableOf(CKapDoc* pDoc)
{
    // Null when there is no document or no project data; callers have to test the result before
    // looking anything up.
    return pDoc != nullptr && pDoc->pGetProjectData() != nullptr ? pDoc->pGetProjectData()->m_pMetalWorkTable
                                                                 : nullptr;
}

// The design names of the table, each once.
void vGetTableNames(const CRZqiData<CRMetalWork>* pTable, CStringArray& asNames)
{
    if (pTable != nullptr)
        pTable->vGetNames(asNames);
}

CString strGeneralOf(const CKapDoc* pDoc) { return pDoc != nullptr ? pDoc->strGetZqiPath("general") : CString(); }

// "[2.5 kN]" from a load in newtons: at most three decimals, no trailing zeros.
CString strLoadText(double dNewtons)
{
    // No load means no text at all, not a bracket with a zero in it.
    if (dNewtons <= 0.0)
        return CString();
    CString strValue;
    strValue.Format("%.3f", dNewtons / 1000.0);
    // Characters go from the right only while a decimal point is present, which protects the zeros
    // of the whole part: 2500 N gives "2.500" and then "2.5", and 20000 N gives "20.000" and ends
    // as "20".
    while (strValue.Find('.') >= 0 && (strValue.Right(1) == "0" || strValue.Right(1) == "."))
    {
        const bool bDot = strValue.Right(1) == ".";
        strValue = strValue.Left(strValue.GetLength() - 1);
        if (bDot)
            break;
    }
    return "[" + strValue + " kN]";
}

int nDigits(int n)
{
    // Starts at 1 so that 0 takes one digit; 120 is divided twice and gives 3. The sign is not
    // counted.
    int nCount = 1;
    for (n = std::abs(n); n >= 10; n /= 10)
        ++nCount;
    return nCount;
}

// Column widths in characters, taken from the longest entry so that the lines of one schedule
// align.
struct SWidths
{
    int nCat = 0;
    int nName = 0;
    int nDigits = 1;
};

SWidths widthsOf(const CRMetalWorkAr& aItems, const CRMetalWorkCountMap& mapCounts, const CString& strGeneral)
{
    // Must run after the straps have been added, or their names and counts would not be allowed
    // for. List entries are used without a null test.
    SWidths w;
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
    {
        w.nCat = std::max(w.nCat, aItems[i]->strGetCatalogueName(strGeneral).GetLength());
        w.nName = std::max(w.nName, aItems[i]->m_strName.GetLength());
    }
    // The digits come from the whole count map, so a large count widens the column even if its
    // item is not in the list.
    for (POSITION pos = mapCounts.GetStartPosition(); pos != nullptr;)
    {
        CString strKey;
        int n = 0;
        mapCounts.GetNextAssoc(pos, strKey, n);
        w.nDigits = std::max(w.nDigits, nDigits(n));
    }
    return w;
}

// The two strap items the schedule adds when they are needed and new; they
// are owned by the caller's list of temporaries.
void vAddStraps(CKapDoc* pDoc, CRMetalWorkAr& aItems, CRMetalWorkCountMap& mapCounts, int nGable, int nPlate,
                int nMinimum, CRMetalWorkAr& aTemporary)
{
    CString strGable, strPlate;
    vGetStrapNames(pDoc, strGable, strPlate);
    // The entries hold references to the two local strings and so are valid only within this
    // function.
    const struct
    {
        const CString& strText;
        int nCount;
    } straps[2] = {{strGable, nGable}, {strPlate, nPlate}};
    for (const auto& s : straps)
    {
        // The strap is created before it is known whether it is wanted, because its id comes from
        // the parsed text. It goes into aTemporary in either case, so that it is deleted later
        // even if it never joins the list.
        auto* pStrap = new CRWallStrap(s.strText, s.nCount);
        aTemporary.Add(pStrap);
        // With a minimum of 1, a strap counted 0 times is left out. One whose id is already listed
        // is not added again and leaves the existing count as it is.
        if (s.nCount >= nMinimum && !bHasMetalWorkId(aItems, pStrap->m_nId))
        {
            aItems.Add(pStrap);
            mapCounts.SetAt(strIdKey(pStrap->m_nId), s.nCount);
        }
    }
}

void vDeleteTemporaries(CRMetalWorkAr& aItems, CRMetalWorkAr& aTemporary)
{
    // The temporaries leave the caller's list before they are deleted, so no dangling pointer
    // stays behind. Going backwards keeps the indexes still to be visited valid after RemoveAt.
    for (INT_PTR i = aItems.GetSize() - 1; i >= 0; --i)
        for (INT_PTR j = 0; j < aTemporary.GetSize(); ++j)
            if (aItems[i] == aTemporary[j])
            {
                aItems.RemoveAt(i);
                break;
            }
    for (INT_PTR j = 0; j < aTemporary.GetSize(); ++j)
        delete aTemporary[j];
    aTemporary.RemoveAll();
}

// The distinct items (by id) of the design names, and the trusses bearing them.
void vCollectByNames(CKapDoc* pDoc, const CStringArray& asNames, CRMetalWorkAr& aItems, CObArray& aTrusses)
{
    // The document must not be null; callers test it first. The items are borrowed from the
    // project's table, so the list must not delete them.
    const CRZqiData<CRMetalWork>* pTable = pTableOf(pDoc);
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < asNames.GetSize(); ++i)
    {
        // The first item found with an id stands for all others with that id, whichever design
        // name they belong to.
        if (const CRMetalWorkAr* pList = pTable != nullptr ? pTable->pLookup(asNames[i]) : nullptr)
            for (INT_PTR k = 0; k < pList->GetSize(); ++k)
                if (!bHasMetalWorkId(aItems, (*pList)[k]->m_nId))
                    aItems.Add((*pList)[k]);
        if (pAll != nullptr)
            vGetTrussesByZqpName(*pAll, asNames[i], aTrusses);
    }
}
} // namespace kvmetalworkschedule

// Returns the sum of the three fixing counts; the bracket count is handed back only through nGrb
// and is not part of the sum. All four outputs are reset first, so they are defined even without a
// document.
int nCountPresetFixings(CKapDoc* pDoc, int& nGrb, int& nFixingsA, int& nCeilingStraps, int& nFixingsC)
{
    nGrb = nFixingsA = nCeilingStraps = nFixingsC = 0;
    if (pDoc == nullptr)
        return 0;
    const CRObAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)); pTruss != nullptr && pTruss->m_Type.m_nFamily == 7)
            nGrb += pTruss->nGetGableBracketCount();
    // The fixings are looked up only if at least one truss of family 7 has gable brackets;
    // otherwise they stay 0.
    if (nGrb > 0)
    {
        nFixingsA = nCountSpandrelFixings(pGetFixingPresetA());
        nCeilingStraps = nCountSpandrelFixings(pGetCeilingStrapPreset());
        nFixingsC = nCountSpandrelFixings(pGetFixingPresetC());
    }
    return nFixingsA + nCeilingStraps + nFixingsC;
}

void vCountWallStraps(CKapDoc* pDoc, int& nGable, int& nWallPlate)
{
    nGable = nWallPlate = 0;
    if (pDoc == nullptr)
        return;
    const CRWallAr& aWalls = *pDoc->pGetWallAr();
    CArray<CGLine, const CGLine&> aLines;
    vGetJoinedWallLines(aWalls, aLines);
    // Line i belongs to wall i, so the two arrays are walked with one index and the shorter one
    // ends the loop.
    for (INT_PTR i = 0; i < aLines.GetSize() && i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        // A line of nearly no length contributes no straps of its own.
        if (pWall == nullptr || aLines[i].dLength2D() < 1.0)
            continue;
        // Walls with a family 7 truss beside them and a gable strap set on either side are left
        // out of this count.
        if (pWall->bHasFamily7Beside(pDoc) && (pWall->bIsGableStrapSet(1) || pWall->bIsGableStrapSet(2)))
            continue;
        // The wall stands for the whole straight run for the count.
        const CGPoint ptStart = pWall->GetEndPnt(0), ptEnd = pWall->GetEndPnt(1);
        // Only x and y come from the joined line; each end keeps its own height.
        pWall->vSetPnt(0, CGPoint(aLines[i].m_ptStart.x, aLines[i].m_ptStart.y, ptStart.z));
        pWall->vSetPnt(1, CGPoint(aLines[i].m_ptEnd.x, aLines[i].m_ptEnd.y, ptEnd.z));
        int nWallGable = 0, nWallPlate = 0;
        pWall->vGetStrapCounts(pDoc, nWallGable, nWallPlate);
        // The real ends must go back before anything else looks at the wall. Any early exit placed
        // between the two pairs of calls would leave the project's wall stretched.
        pWall->vSetPnt(0, ptStart);
        pWall->vSetPnt(1, ptEnd);
        nGable += nWallGable;
    }
    CObArray aPlateStraps;
    // The wall plate straps added here are braces of their own type, one strap for each brace.
    vCollectBracesOfType(*pDoc->pGetBraceAr(), kvmetalworkschedule::nBraceWallPlateStrap, aPlateStraps);
    nWallPlate += int(aPlateStraps.GetSize());
    const int nFactor = kvmetalworkschedule::nQuantityFactor(pDoc);
    // The factor is applied once, after summing: 3 gable straps with a factor of 2 give 6, and a
    // factor of 0 clears both counts.
    nGable *= nFactor;
    nWallPlate *= nFactor;
}

int nCountTrussesWithItem(CRMetalWork* pItem, const CObArray& aTrusses)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const CRZqiData<CRMetalWork>* pTable = kvmetalworkschedule::pTableOf(pDoc);
    int nCount = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr || pItem == nullptr)
            continue;
        const CRMetalWorkAr* pList = pTable != nullptr ? pTable->pLookup(pTruss->m_strDesignName) : nullptr;
        // An empty list stands in when the design has no entry in the table, since bCanPlaceOn()
        // takes a reference.
        CRMetalWorkAr aNone;
        if (!pItem->bCanPlaceOn(pTruss, pList != nullptr ? *pList : aNone))
            continue;
        // A basic truss stands for its whole quantity, any other for itself: a basic truss with
        // quantity 4 and two others make 6.
        nCount += pTruss->bIsBasicTruss() ? pTruss->nGetQuantity() : 1;
    }
    return nCount;
}

void vCountMetalWork(const CRZqiData<CRMetalWork>* pTable, const CObArray& aTrusses, CRMetalWorkCountMap& mapCounts,
                     CMapStringToString* pNames)
{
    using namespace kvmetalworkschedule;
    CStringArray asNames;
    // With a null table the name list stays empty, so the loop below, which uses the table
    // unchecked, does not run.
    vGetTableNames(pTable, asNames);
    const int nFactor = nQuantityFactor(pGetActiveDoc());
    for (INT_PTR i = 0; i < asNames.GetSize(); ++i)
    {
        const CRMetalWorkAr* pList = pTable->pLookup(asNames[i]);
        if (pList == nullptr || pList->GetSize() == 0)
            continue;
        CObArray aNamed;
        // Only trusses of this design name are offered to the items of that name, so an item is
        // not counted on trusses of another design.
        vGetTrussesByZqpName(aTrusses, asNames[i], aNamed);
        for (INT_PTR k = 0; k < pList->GetSize(); ++k)
        {
            CRMetalWork* pItem = (*pList)[k];
            const CString strKey = strIdKey(pItem->m_nId);
            if (pNames != nullptr)
                pNames->SetAt(strKey, pItem->m_strName);
            // Adds to the count instead of setting it, because the same id can occur under several
            // design names. Three trusses, a factor of 2 and an item on 2 sides add 12.
            mapCounts.SetAt(strKey, nCountOf(mapCounts, strKey) +
                                        nCountTrussesWithItem(pItem, aNamed) * nFactor * pItem->m_nSides);
        }
    }
}

void vAddStrapCount(int nCount, const CString& strStrap, CRMetalWorkCountMap& mapCounts, CMapStringToString* pNames)
{
    CStringArray aItems;
    nSplitDesignItems(strStrap, aItems);
    // Only entries of two or four items are accepted; the first is the id used as key, the second
    // the name. An empty or otherwise shaped entry adds nothing.
    if (aItems.GetSize() != 2 && aItems.GetSize() != 4)
        return;
    mapCounts.SetAt(aItems[0], kvmetalworkschedule::nCountOf(mapCounts, aItems[0]) + nCount);
    if (pNames != nullptr)
        pNames->SetAt(aItems[0], aItems[1]);
}

void vCountStraps(CRMetalWorkCountMap& mapCounts, CMapStringToString* pNames)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    int nGable = 0, nPlate = 0;
    vCountWallStraps(pDoc, nGable, nPlate);
    // Spandrel fixings of presets A and C are added to the gable and wall plate straps. The factor
    // is already in the wall counts and is not applied to the fixings here.
    const int nGableSum = nGable + nCountSpandrelFixings(pGetFixingPresetA());
    const int nPlateSum = nPlate + nCountSpandrelFixings(pGetFixingPresetC());
    // Saves reading the general file when there is nothing to add. If just one sum is 0, both are
    // still passed on, and that strap may be entered with a count of 0.
    if (nGableSum == 0 && nPlateSum == 0)
        return;
    CString strGable, strPlate;
    vGetStrapNames(pDoc, strGable, strPlate);
    vAddStrapCount(nGableSum, strGable, mapCounts, pNames);
    vAddStrapCount(nPlateSum, strPlate, mapCounts, pNames);
}

void vCountAllMetalWork(CKapDoc* pDoc, const CObArray& aTrusses, CRMetalWorkCountMap& mapCounts,
                        CMapStringToString* pNames)
{
    if (pDoc == nullptr)
        return;
    vCountMetalWork(kvmetalworkschedule::pTableOf(pDoc), aTrusses, mapCounts, pNames);
    vCountStraps(mapCounts, pNames);
}

bool bHasMetalWorkId(const CRMetalWorkAr& aItems, int nId)
{
    // Null entries are skipped, so a list with gaps can be searched.
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
        if (aItems[i] != nullptr && aItems[i]->m_nId == nId)
            return true;
    return false;
}

// The straps join aItems only for the duration of the call and are taken out again before the
// return, so the caller gets its list back as it was.
CString strMetalWorkSchedule(CKapDoc* pDoc, CRMetalWorkAr& aItems, const CObArray& aTrusses, bool bLegend,
                             bool bWithoutStraps, const CString& strPrefix)
{
    using namespace kvmetalworkschedule;
    if (pDoc == nullptr)
        return CString();
    CRMetalWorkCountMap mapCounts;
    vCountMetalWork(pTableOf(pDoc), aTrusses, mapCounts, nullptr);
    CRMetalWorkAr aTemporary;
    if (!bWithoutStraps)
    {
        int nGable = 0, nPlate = 0;
        vCountWallStraps(pDoc, nGable, nPlate);
        vAddStraps(pDoc, aItems, mapCounts, nGable, nPlate, 1, aTemporary);
    }
    const CString strGeneral = strGeneralOf(pDoc);
    const SWidths w = widthsOf(aItems, mapCounts, strGeneral);
    CString strFormat;
    // The format string is itself built by Format, with doubled percent signs surviving the first
    // pass. With no prefix, names of 8 and catalogue names of 10 characters, the legend gives
    // "%-8s %-12s %s"; the 2 extra are for the brackets. A schedule with 3 digits gives "%3d x
    // %-8s (%s)".
    if (bLegend)
        strFormat.Format("%s%%-%is %%-%is %%s\n", (LPCTSTR)strPrefix, w.nName, w.nCat + 2);
    else
        strFormat.Format("%s%%%id x %%-%is (%%s)\n", (LPCTSTR)strPrefix, w.nDigits, w.nName);
    CString strResult;
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
    {
        const CRMetalWork* pItem = aItems[i];
        const CString strCatalogue = pItem->strGetCatalogueName(strGeneral);
        CString strLine;
        if (bLegend)
            strLine.Format(strFormat, (LPCTSTR)pItem->m_strName, (LPCTSTR)("(" + strCatalogue + ")"),
                           (LPCTSTR)strLoadText(pItem->dGetCatalogueLoad(strGeneral)));
        else
        {
            // The schedule drops items that no truss bears, whereas the legend above lists them
            // regardless of their count.
            const int nCount = nCountOf(mapCounts, strIdKey(pItem->m_nId));
            if (nCount < 1)
                continue;
            strLine.Format(strFormat, nCount, (LPCTSTR)pItem->m_strName, (LPCTSTR)strCatalogue);
        }
        strResult += strLine;
    }
    // Has to wait until the lines are written, since the loop still reads the strap items.
    vDeleteTemporaries(aItems, aTemporary);
    // The legend's receivers add their own line break after the last line;
    // only that break goes, never a character of the text before it.
    if (bLegend && strResult.Right(1) == "\n")
        strResult = strResult.Left(strResult.GetLength() - 1);
    return strResult;
}

CString strMetalWorkScheduleForNames(CKapDoc* pDoc, const CStringArray& asNames, bool bLegend)
{
    if (pDoc == nullptr)
        return CString();
    CRMetalWorkAr aItems;
    CObArray aTrusses;
    // The trusses come from the document's full list, not from the caller, and the straps are
    // included.
    kvmetalworkschedule::vCollectByNames(pDoc, asNames, aItems, aTrusses);
    return strMetalWorkSchedule(pDoc, aItems, aTrusses, bLegend, false, CString());
}

CString strMetalWorkScheduleForTrusses(CKapDoc* pDoc, const CObArray& aTrusses, bool bLegend,
                                       const CString& strPrefix)
{
    if (pDoc == nullptr)
        return CString();
    CStringArray asNames;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr)
            continue;
        bool bKnown = false;
        // Names are compared without regard to case, so "T1" and "t1" make one entry and their
        // items are collected once.
        for (INT_PTR k = 0; k < asNames.GetSize() && !bKnown; ++k)
            bKnown = asNames[k].CompareNoCase(pTruss->m_strDesignName) == 0;
        if (!bKnown)
            asNames.Add(pTruss->m_strDesignName);
    }
    CRMetalWorkAr aItems;
    CObArray aNamed;
    kvmetalworkschedule::vCollectByNames(pDoc, asNames, aItems, aNamed);
    // The trusses counted are those found under the collected names, so passing one truss of a
    // design counts all trusses of that design. The straps are left out here.
    return strMetalWorkSchedule(pDoc, aItems, aNamed, bLegend, true, strPrefix);
}

CRMetalWorkLegendRows GetMetalWorkLegendRows(CKapDoc* pDoc, CRMetalWorkAr& aItems, const CObArray& aTrusses, int nMode)
{
    using namespace kvmetalworkschedule;
    CRMetalWorkLegendRows rows;
    if (pDoc == nullptr)
        return rows;
    // Mode 0 asks for the legend; any other value gives the schedule with counts.
    const bool bLegend = nMode == 0;
    CRMetalWorkCountMap mapCounts;
    vCountMetalWork(pTableOf(pDoc), aTrusses, mapCounts, nullptr);
    int nGable = 0, nPlate = 0;
    vCountWallStraps(pDoc, nGable, nPlate);
    int nGrb = 0, nFixingsA = 0, nCeiling = 0, nFixingsC = 0;
    nCountPresetFixings(pDoc, nGrb, nFixingsA, nCeiling, nFixingsC);
    // With brackets in the project, the preset fixings are counted together with the wall straps,
    // so that each strap gets one row with the total. This must precede vAddStraps(), which stores
    // the counts.
    if (nGrb > 0)
    {
        nGable += nFixingsA;
        nPlate += nFixingsC;
    }
    CRMetalWorkAr aTemporary;
    vAddStraps(pDoc, aItems, mapCounts, nGable, nPlate, 1, aTemporary);

    const CString strGeneral = strGeneralOf(pDoc);
    const SWidths w = widthsOf(aItems, mapCounts, strGeneral);
    CString strSymbolFirst, strPlainFormat, strSymbolSecond;
    if (bLegend)
    {
        // A row with a symbol is split in two so that the symbol can be drawn between the parts; a
        // plain row is held entirely in the first part. With 3 digits the schedule's first part is
        // "%3d x ".
        strSymbolSecond.Format(" %%-%is %%s\n", w.nCat + 2);
        strPlainFormat.Format("%%-%is %%-%is %%s\n", w.nName, w.nCat + 2);
    }
    else
    {
        strSymbolFirst.Format("%%%id x ", w.nDigits);
        strPlainFormat.Format("%%%id x %%-%is (%%s)\n", w.nDigits, w.nName);
    }
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
    {
        const CRMetalWork* pItem = aItems[i];
        const int nCount = nCountOf(mapCounts, strIdKey(pItem->m_nId));
        // Unlike the text version, uncounted items are dropped from the legend as well.
        if (nCount <= 0)
            continue;
        const CString strCatalogue = pItem->strGetCatalogueName(strGeneral);
        const CString strBracketed = "(" + strCatalogue + ")";
        const CString strLoadPart = strLoadText(pItem->dGetCatalogueLoad(strGeneral));
        CRMetalWorkLegendRow row;
        row.nSymbol = pItem->m_nSymbol;
        row.crColour = pItem->m_crColour;
        if (pItem->m_nSymbol != 0)
        {
            // In the legend nothing stands before the symbol, so the first part stays empty; in
            // the schedule it holds the count.
            if (bLegend)
                row.strSecond.Format(strSymbolSecond, (LPCTSTR)strBracketed, (LPCTSTR)strLoadPart);
            else
            {
                row.strFirst.Format(strSymbolFirst, nCount);
                row.strSecond.Format("(%s)\n", (LPCTSTR)strCatalogue);
            }
        }
        else if (bLegend)
            row.strFirst.Format(strPlainFormat, (LPCTSTR)pItem->m_strName, (LPCTSTR)strBracketed,
                                (LPCTSTR)strLoadPart);
        else
            row.strFirst.Format(strPlainFormat, nCount, (LPCTSTR)pItem->m_strName, (LPCTSTR)strCatalogue);
        rows.push_back(row);
    }
    // The rows hold their own texts, so the strap items can go before the remaining rows are
    // added.
    vDeleteTemporaries(aItems, aTemporary);

    if (nGrb > 0)
    {
        CString strBracket;
        CRDeckingInventory* pInventory = pGetDeckingInventory();
        std::vector<GUID> aIds;
        const CRInventoryItem* pFound = nullptr;
        // The first item of the inventory's bracket group gives the name. The pointer stays null
        // without an inventory or with an empty group, and the default text is used instead.
        if (pInventory != nullptr && pInventory->nGetItemIds(nInventoryBrackets, aIds) > 0)
            pInventory->bFindItem(nInventoryBrackets, aIds[0], &pFound);
        strBracket = pFound != nullptr ? pFound->strName : strDesignText(nIdsGrbDefaultName);
        CRMetalWorkLegendRow row;
        if (bLegend)
            row.strFirst.Format(strDesignText(nIdsGrbLegend), (LPCTSTR)strBracket);
        else
            row.strFirst.Format(strDesignText(nIdsGrbSchedule), nGrb, (LPCTSTR)strBracket);
        rows.push_back(row);
    }
    // Counted directly and not through the bracket test, so this row can appear in a project
    // without gable brackets. The preset is dereferenced only when it yields a count above 0.
    const int nStraps = nCountSpandrelFixings(pGetCeilingStrapPreset());
    if (nStraps > 0)
    {
        CRMetalWorkLegendRow row;
        const CString& strCode = pGetCeilingStrapPreset()->strCode;
        if (bLegend)
            row.strFirst.Format(strDesignText(nIdsCeilingStrapLegend), (LPCTSTR)strCode);
        else
            row.strFirst.Format(strDesignText(nIdsCeilingStrapSchedule), nStraps, (LPCTSTR)strCode);
        rows.push_back(row);
    }
    return rows;
}

// Items and trusses are collected by name exactly as for the text schedule; the rows' item order
// therefore follows the order of the names.
CRMetalWorkLegendRows GetMetalWorkLegendRowsForNames(CKapDoc* pDoc, const CStringArray& asNames, int nMode)
{
    if (pDoc == nullptr)
        return CRMetalWorkLegendRows();
    CRMetalWorkAr aItems;
    CObArray aTrusses;
    kvmetalworkschedule::vCollectByNames(pDoc, asNames, aItems, aTrusses);
    return GetMetalWorkLegendRows(pDoc, aItems, aTrusses, nMode);
}

/*
 * Writes the quote data of the active project to an INI file in the tmp folder beside the project
 * file. CRQuoteExport passes the trusses and optional roof lines to vWriteFile, which announces
 * the path, removes the old file and then calls one helper for each subject. The helpers share a
 * CIniWriter, which knows the file name and nothing else, and take their figures from the
 * document. Numbered keys start at 1 and go with a count key, so a reader can loop over them.
 * Exporting the roof lines also refills the program's shared quote metalwork list.
 */
#include "printing/RQuoteExport.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/RObAr.h"
#include "dialogs/RDragListCtrl.h"
#include "trussedit/RDesignLinks.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "dialogs/RDragListCtrl.h"
#include "floor/CassetteAncillaries.h"
#include "floor/RCassette.h"
#include "floor/RDeckingInventory.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "printing/PathHelpers.h"
#include "printing/QuoteQuantities.h"
#include "project/RLayers.h"
#include "roof/RRoofTotals.h"
#include "runtime/AppUtils.h"
#include "runtime/Presets.h"
#include "runtime/SettingsFiles.h"
#include "truss/Truss.h"
#include "trussprops/RPricing.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace kvquoteexport
{
constexpr int nRoofsSetting = 155;
constexpr int nTransportSetting = 140;
constexpr int nTransportCostSetting = 61;
constexpr int nBraceBatten = 11;
constexpr int nBraceCeilingStrap = 26;
// Taken off the maximum length when a brace is cut into stock pieces, so each full piece covers
// this much less than it measures.
constexpr double dSpliceAllowance = 600.0;

CString strInt(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

CString strReal(double d)
{
    CString s;
    s.Format("%f", d);
    return s;
}

// Joins key and number without a separator: "Truss" and 3 give "Truss3".
CString strNumbered(const char* pszKey, int n)
{
    CString s;
    s.Format("%s%d", pszKey, n);
    return s;
}

// Every entry of the file goes through the profile writer, so that the
// outside readers see the layout they expect from the profile functions.
class CIniWriter
{
public:
    // Nothing is opened or held here. Each vPut is a complete write that creates the file if
    // needed but not its folder, so the folder must exist before the first one.
    explicit CIniWriter(const CString& strFile) : m_strFile(strFile) {}
    void vPut(const CString& strSection, const CString& strKey, const CString& strValue) const
    {
        WritePrivateProfileString(strSection, strKey, strValue, m_strFile);
    }
    void vRemoveSection(const CString& strSection) const
    {
        // A null key makes the profile function delete the section with all its keys.
        WritePrivateProfileString(strSection, nullptr, nullptr, m_strFile);
    }

private:
    CString m_strFile;
};

// Gives null for an entry that is not a truss, so test the result before use.
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

int nRoofs(const CKapDoc* pDoc) { return pDoc->nGetCommonInt(nRoofsSetting); }

// The marks of the trusses with their counts, as the readers take them
// for a group or a layer: the trusses with the mark, times the plies of the
// first of them, times the number of roofs.
void vWriteMarkCounts(const CIniWriter& ini, const CString& strSection, const CObArray& aTrusses,
                      const CStringArray& aMarks, int nRoofCount)
{
    // The marks are counted, not the trusses: five trusses sharing two marks give 2.
    ini.vPut(strSection, "TrussCount", strInt(int(aMarks.GetSize())));
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aWithMark;
        vGetTrussesByMark(aTrusses, aMarks[m], aWithMark);
        const int n = int(m) + 1;
        ini.vPut(strSection, strNumbered("Truss", n), aMarks[m]);
        const CRTruss* pFirst = aWithMark.GetSize() > 0 ? pTrussAt(aWithMark, 0) : nullptr;
        // Three trusses of a mark with 2 plies on 2 roofs give 3 * 2 * 2 = 12. The plies of the
        // first truss stand for all with that mark; a mark without trusses is listed with 0.
        const int nCount = pFirst != nullptr ? int(aWithMark.GetSize()) * pFirst->m_nPlies * nRoofCount : 0;
        ini.vPut(strSection, strNumbered("Count", n), strInt(nCount));
    }
}

// Text that does not start with a number counts as 0, so an empty quantity needs no special case.
double dValueOf(const CString& strText) { return std::atof(strText); }

// Section "Roof": the model's quantity of each kind the readers know by name.
void vWriteRoofQuantities(const CIniWriter& ini)
{
    static const struct
    {
        const char* pszKey;
        int nKind;
    } aKinds[] = {{"Ridge", 1}, {"Eave", 2},     {"Area", 3},     {"Verge", 4},       {"Arris", 5},
                  {"Valley", 6}, {"Ceiling", 9}, {"AreaRed", 15}, {"CeilingRed", 16}, {"AgainstParapet", 17}};
    // The kind is passed with each request, so one newly made line can be asked for all of them.
    const CRQuoRoof fresh;
    for (const auto& k : aKinds)
        ini.vPut("Roof", k.pszKey, fresh.GetQuantityText(k.nKind));
}

// Works from the design file of each mark, not from the trusses, so a mark counts once however
// many trusses carry it. A missing file or entry reads as 0 struts and the mark adds nothing.
double dAtticStruttingLength(CKapDoc* pDoc)
{
    CStringArray aMarks;
    vGetTrussMarks(*pDoc->pGetAllTrussAr(), aMarks);
    double dLength = 0.0;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        const CString strFile = pDoc->strGetZqiPath(aMarks[i]);
        const int nStruts = GetPrivateProfileInt("Bracing", "NumberofAtticStrutting", 0, strFile);
        if (nStruts <= 0)
            continue;
        const int nType = GetPrivateProfileInt("General", "Type_no", 0, strFile);
        const int nCentres = GetPrivateProfileInt("Load", "CC", 0, strFile);
        char szDepth[81] = {};
        GetPrivateProfileString("General", "Depth", "", szDepth, sizeof szDepth, strFile);
        const CString strDepth(szDepth);
        // The depth is the part behind the first comma: "1,45" gives 45. Without a comma nothing
        // is deducted from the centres.
        const int nComma = strDepth.Find(',');
        const double dDepth = nComma >= 0 ? dValueOf(strDepth.Mid(nComma + 1)) : 0.0;
        // For example, type number 4, 2 struts, centres 600 and depth 45 add 4 * 2 * (600 - 45) /
        // 1000 = 4.44.
        dLength += double(nType) * nStruts * (nCentres - dDepth) / 1000.0;
    }
    return dLength;
}

// The main trusses with two plies carry the clips and screws their design
// results name; the products are listed in the order of their codes.
void vWriteClipsAndScrews(const CIniWriter& ini, CKapDoc* pDoc)
{
    CMap<CString, LPCTSTR, int, int> mapCollected;
    pDoc->vCollectScrews(mapCollected);
    // A CMap is walked in hash order. Copying it into a sorted map ties the numbering of the keys
    // to the codes instead.
    std::map<CString, int> mapScrews;
    for (POSITION pos = mapCollected.GetStartPosition(); pos != nullptr;)
    {
        CString strSku;
        int nCount = 0;
        mapCollected.GetNextAssoc(pos, strSku, nCount);
        mapScrews[strSku] = nCount;
    }
    ini.vPut("QelOWClips", "ClipsCount", strInt(pDoc->nGetClipsCount()));
    ini.vPut("PSTSScrews", "PSTSScrewsCount", strInt(int(mapScrews.size())));
    int n = 0;
    for (const auto& [strSku, nCount] : mapScrews)
    {
        ++n;
        ini.vPut("PSTSScrews", strNumbered("PSTSScrewsSKU", n), strSku);
        ini.vPut("PSTSScrews", strNumbered("PSTSScrewsQty", n), strInt(nCount));
    }
}

void vWriteRestraints(const CIniWriter& ini, CKapDoc* pDoc, const CRBraceSettings& settings)
{
    CStringArray aNames;
    CWordArray aCounts;
    if (CRQuoRoof::bGetStrapCounts(aNames, aCounts))
    {
        // The entries above zero are counted first because the total is written ahead of the
        // items, and without one neither the count nor an item is written.
        int nListed = 0;
        for (INT_PTR i = 0; i < aCounts.GetSize(); ++i)
            if (aCounts[i] > 0)
                ++nListed;
        if (nListed > 0)
        {
            ini.vPut("Roof", "RestraintCount", strInt(nListed));
            int n = 0;
            for (INT_PTR i = 0; i < aCounts.GetSize() && i < aNames.GetSize(); ++i)
            {
                if (aCounts[i] == 0)
                    continue;
                CString strItem;
                // The counts are for one roof: 5 pieces on 2 roofs are written as "name,10".
                strItem.Format("%s,%d", (LPCTSTR)aNames[i], int(aCounts[i]) * nRoofs(pDoc));
                // The number rises only for written items, so skipped zero counts leave no gaps in
                // the keys.
                ini.vPut("Roof", strNumbered("RestraintItem", ++n), strItem);
            }
        }
    }
    const CRQuoRoof fresh;
    double dStrapA = 0.0, dStrapB = 0.0;
    settings.vGetStrapSize(dStrapA, dStrapB);
    CString s;
    // Two quantities come first, then the two strap sizes; the noggin entry below has one quantity
    // and two sizes. A reader tells the values apart by position alone.
    s.Format("%s,%s,%f,%f", (LPCTSTR)fresh.GetQuantityText(12), (LPCTSTR)fresh.GetQuantityText(13), dStrapA, dStrapB);
    ini.vPut("Roof", "RestraintStrap", s);
    double dDepth = 0.0, dWidth = 0.0;
    settings.vGetTimberSizeAlt(dDepth, dWidth);
    s.Format("%s,%f,%f", (LPCTSTR)fresh.GetQuantityText(14), dDepth, dWidth);
    ini.vPut("Roof", "RestraintStrapNoggin", s);
    ini.vPut("Roof", "PlasticShoe", fresh.GetQuantityText(11));
}

void vWriteRoofLines(const CIniWriter& ini, const CObArray& aLines)
{
    ini.vPut("Roof", "Count", strInt(int(aLines.GetSize())));
    std::vector<CRQuoteMetalwork>* pMetalwork = pGetQuoteMetalworkList();
    // The list outlives the export, so without clearing it a second run would add the same entries
    // again.
    pMetalwork->clear();
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        auto* pLine = dynamic_cast<CRQuoRoof*>(aLines.GetAt(i));
        if (pLine == nullptr)
            continue;
        const int nKind = pLine->nGetKind();
        double dQuantity = dValueOf(pLine->GetQuantityText(nKind));
        // Kinds 19 and 20 hand their quantity to the shared metalwork list. Their roof item is
        // still written, but from a quantity of 0, so the amount does not appear in both places.
        if (nKind == 19 || nKind == 20)
        {
            pMetalwork->push_back({short(nKind), dQuantity});
            dQuantity = 0.0;
        }
        const int n = int(i) + 1;
        CString strItem;
        // The highest kind number is written as 0. It is looked up at run time, so adding a kind
        // moves this case along with it.
        strItem.Format("%i,%f,%f", nKind == nGetMaxQuoKind() ? 0 : nKind, pLine->dApplyAdjustment(dQuantity),
                       pLine->dGetTotal());
        ini.vPut("Roof", strNumbered("Item", n), strItem);
        ini.vPut("Roof", strNumbered("Desc", n), pLine->m_strDescription);
    }
}

void vWriteWalls(const CIniWriter& ini, CKapDoc* pDoc)
{
    // The totals are divided by 1000 on writing: 12500 becomes "12.500000".
    CRWallTotals totals;
    vGetWallTotals(pDoc, totals);
    ini.vPut("Wall", "SideWallLength", strReal(totals.dSideWalls / 1000.0));
    ini.vPut("Wall", "HeadWallLength", strReal(totals.dHeadWalls / 1000.0));
    ini.vPut("Wall", "SupportWallLength", strReal(totals.dSupportingWalls / 1000.0));
    ini.vPut("Wall", "InnerWallLength", strReal(totals.dInnerWalls / 1000.0));
    ini.vPut("Wall", "OuterWallLength", strReal(totals.dOuterWalls / 1000.0));
    ini.vPut("Wall", "FireWallLength", strReal(totals.dFireWalls / 1000.0));
}

// Collects the braces into a temporary array just to take its size; the project's own brace array
// is what it searches.
int nCountBraces(CKapDoc* pDoc, int nType)
{
    CObArray aOfType;
    vCollectBracesOfType(*pDoc->pGetBraceAr(), nType, aOfType);
    return int(aOfType.GetSize());
}

void vWriteMetalwork(const CIniWriter& ini, CKapDoc* pDoc, const CObArray& aTrusses)
{
    // Gathers the counts from all sources under one code before anything is written, so a code
    // found by several of them gives one entry with the sum. The map also puts the entries in code
    // order.
    std::map<CString, int> mapCounts;
    CRMetalWorkCountMap mapCollected;
    vCollectMetalwork(pDoc, aTrusses, mapCollected, nullptr);
    for (POSITION pos = mapCollected.GetStartPosition(); pos != nullptr;)
    {
        CString strKey;
        int nCount = 0;
        mapCollected.GetNextAssoc(pos, strKey, nCount);
        mapCounts[strKey] += nCount;
    }
    vAddMetalworkCounts(mapCounts, nullptr);
    // Ceiling straps come from the preset items and from braces of the strap type, added together.
    // With no preset there is no code to file them under, and a total of 0 adds no entry.
    if (const CRFixingPreset* pPreset = pGetCeilingStrapPreset())
        if (const int nStraps = nCountPresetItems(pPreset) + nCountBraces(pDoc, nBraceCeilingStrap); nStraps > 0)
            mapCounts[pPreset->strCode] += nStraps;

    CString strProfit;
    // A project without pricing gets a profit of 0.000, so the key is always present.
    strProfit.Format("%.3f", pDoc->pGetPricing() != nullptr ? pDoc->pGetPricing()->pGetAt(ePricingMetalwork)->m_dValue : 0.0);
    ini.vPut("Metalwork", "Profit", strProfit);
    ini.vPut("Metalwork", "MetalworkCount", strInt(int(mapCounts.size())));
    const CString strGeneral = strGetDesignProjectFile(pDoc);
    int n = 0;
    for (const auto& [strKey, nCount] : mapCounts)
    {
        ++n;
        char szValue[257] = {};
        GetPrivateProfileString("MetalWork", strKey, "", szValue, sizeof szValue, strGeneral);
        CStringArray aParts;
        vSplitByString(szValue, ",", aParts);
        // The stored text is price, percentage and description. "2.50,20,Hanger" gives the
        // description Hanger, the price 2.50 and a profit of 2.50 * 20 / 100 = 0.5. With fewer
        // than three parts the code itself serves as description, and price and profit are 0.
        const bool bPriced = aParts.GetSize() > 2;
        ini.vPut("Metalwork", strNumbered("Desc", n), bPriced ? aParts[2] : strKey);
        ini.vPut("Metalwork", strNumbered("Count", n), strInt(nCount));
        ini.vPut("Metalwork", strNumbered("Price", n), bPriced ? aParts[0] : CString("0"));
        ini.vPut("Metalwork", strNumbered("Profit", n),
                 bPriced ? strReal(dValueOf(aParts[0]) * dValueOf(aParts[1]) / 100.0) : CString("0"));
    }
}

CString strDesignNames(CKapDoc* pDoc, const CObArray& aSet)
{
    CString strNames;
    for (INT_PTR i = 0; i < aSet.GetSize(); ++i)
        if (const CRTruss* pTruss = pTrussAt(aSet, i))
        {
            // The comma goes in front of every name but the first, so skipped entries leave no
            // stray separators.
            if (!strNames.IsEmpty())
                strNames += ",";
            strNames += pDoc->pGetDesignLinks()->strGetDesignName(*pTruss);
        }
    return strNames;
}

void vWriteValleySets(const CIniWriter& ini, CKapDoc* pDoc, const CObArray& aTrusses)
{
    CObArray aValleys;
    vGetTrussesByType(aTrusses, 0, 4, aValleys);
    int nSets = 0;
    // Ends only on an empty set, so vSplitValleySet has to take the trusses it returns out of
    // aValleys. What it leaves behind is written below.
    for (;;)
    {
        CObArray aSet;
        vSplitValleySet(aValleys, aSet);
        if (aSet.GetSize() == 0)
            break;
        ini.vPut("Valley", strNumbered("Set", ++nSets), strDesignNames(pDoc, aSet));
    }
    // Valleys that belong to no set follow as sets of one and continue the same numbering, so a
    // reader needs no second list.
    for (INT_PTR i = 0; i < aValleys.GetSize(); ++i)
    {
        CObArray aSingle;
        aSingle.Add(aValleys[i]);
        ini.vPut("Valley", strNumbered("Set", ++nSets), strDesignNames(pDoc, aSingle));
    }
    // Written last because the number of sets is known only after both loops.
    ini.vPut("Valley", "NoSet", strInt(nSets));
}

void vWriteLayers(const CIniWriter& ini, CKapDoc* pDoc)
{
    CUIntArray aIds;
    pDoc->pGetLayers()->vGetLayerIds(aIds);
    std::vector<std::pair<CString, CObArray*>> aLayers;
    // Sized in full beforehand because aLayers keeps pointers to its elements. Growing it inside
    // the loop would move them and leave those pointers dangling.
    std::vector<CObArray> aHolders(size_t(aIds.GetSize()));
    for (INT_PTR l = 0; l < aIds.GetSize(); ++l)
    {
        CObArray& aOnLayer = aHolders[size_t(l)];
        // Layers without trusses are dropped here, so the layer numbers in the file count the used
        // layers and are not the layer ids.
        if (bGetTrussesOnLayer(int(aIds[l]), aOnLayer))
            aLayers.emplace_back(pDoc->pGetLayers()->strGetLayerName(int(aIds[l])), &aOnLayer);
    }
    ini.vPut("General", "LayerCount", strInt(int(aLayers.size())));
    for (size_t l = 0; l < aLayers.size(); ++l)
        ini.vPut("General", strNumbered("Layer", int(l) + 1), aLayers[l].first);
    // The separate layer sections are written from two used layers upwards. With one, its name
    // under General is all there is.
    if (aLayers.size() < 2)
        return;
    for (const auto& [strName, pOnLayer] : aLayers)
    {
        CStringArray aMarks;
        vGetTrussMarks(*pOnLayer, aMarks);
        // The marks of a layer are sorted by number here, unlike those of the groups, which keep
        // the order vGetTrussMarks gives.
        vSortStringsNumeric(aMarks);
        vWriteMarkCounts(ini, "Layer_" + strName, *pOnLayer, aMarks, nRoofs(pDoc));
    }
}

void vWriteBracing(const CIniWriter& ini, CKapDoc* pDoc, const CRBraceSettings& settings)
{
    const double M = settings.dGetMaxLength();
    // Equal pieces are merged under a text key of width, depth, length and type. The key is split
    // again below, so its order and its semicolons must match there.
    std::map<CString, int> mapPieces;
    int nIntersections = 0;
    CRObAr* pBraces = pDoc->pGetBraceAr();
    for (INT_PTR i = 0; i < pBraces->GetSize(); ++i)
    {
        auto* pBrace = dynamic_cast<CRBrace*>(pBraces->GetAt(i));
        if (pBrace == nullptr)
            continue;
        const double L = pBrace->dGetLength();
        auto vAdd = [&](double dLength, int nCount) {
            CString strKey;
            strKey.Format("%f;%f;%f;%i", pBrace->m_dWidth, pBrace->m_dDepth, dLength, pBrace->nGetType());
            mapPieces[strKey] += nCount;
        };
        const double s = M - dSpliceAllowance;
        // Without room for a splice a brace cannot be cut into stock lengths;
        // it then goes as the one piece it is.
        if (M >= L || s <= 0.0)
            vAdd(L, 1);
        else
        {
            // With M 5400 a full piece covers s = 4800. A brace of 12000 gives 12000 / 4800 = 2.5,
            // so two pieces of 5400 and a rest of 4800 * 0.5 = 2400. At 9600 the rest is 0 and no
            // further piece is added.
            const int n = int(L / s);
            vAdd(M, n);
            const double dRest = s * (L / s - n);
            if (dRest > 0.0)
                vAdd(dRest, 1);
        }
        if (pBrace->nGetType() == nBraceBatten)
        {
            // Adds up the trusses each batten crosses, so a truss crossed by three battens counts
            // three times.
            CObArray aCrossed;
            pBrace->bGetCrossedTrusses(*pDoc->pGetAllTrussAr(), aCrossed);
            nIntersections += int(aCrossed.GetSize());
        }
    }
    int n = 0;
    for (const auto& [strKey, nCount] : mapPieces)
    {
        CStringArray aParts;
        vSplitByString(strKey, ";", aParts);
        if (aParts.GetSize() < 4)
            continue;
        const int nType = std::atoi(aParts[3]);
        double dSize = 0.0;
        // Types 6 and 7 are not looked up in the table. They get the size 0, as does a piece the
        // table does not know.
        if (nType != 6 && nType != 7 && !settings.bGetBracingTableValue(dValueOf(aParts[0]), dValueOf(aParts[1]), dSize))
            dSize = 0.0;
        CString strPiece;
        // The order is type, total length, width, depth, single length and table size. Two pieces
        // of 5400 have a total length of 10800.
        strPiece.Format("%s,%f,%s,%s,%s,%f", (LPCTSTR)aParts[3], dValueOf(aParts[2]) * nCount, (LPCTSTR)aParts[0],
                        (LPCTSTR)aParts[1], (LPCTSTR)aParts[2], dSize);
        ini.vPut("Bracing", strNumbered("Piece_", ++n), strPiece);
    }
    // Taken from the running number after the loop, so it agrees with the Piece_ keys written.
    ini.vPut("Bracing", "PiecesCount", strInt(n));
    ini.vPut("Bracing", "MaxLength", strReal(M));
    ini.vPut("Bracing", "BattenTrussIntersections", strInt(nIntersections));
}

void vWriteItems(const CIniWriter& ini, const CString& strSection, const CRQuoteItemList& aItems, bool bAncillary)
{
    CString s;
    for (size_t i = 0; i < aItems.size(); ++i)
    {
        const CRQuoteItem& item = aItems[i];
        const int n = int(i) + 1;
        ini.vPut(strSection, strNumbered("Desc", n), item.strDescription);
        // Ancillaries are described by a unit, decking by its three sizes in whole numbers, such
        // as "2400x600x22". The other keys are the same for both.
        if (bAncillary)
            ini.vPut(strSection, strNumbered("Unit", n), item.strUnit);
        else
        {
            s.Format("%.0fx%.0fx%.0f", item.adSize[0], item.adSize[1], item.adSize[2]);
            ini.vPut(strSection, strNumbered("DeckingSize", n), s);
        }
        ini.vPut(strSection, strNumbered("Guid", n), item.strGuid);
        s.Format("%.3f", item.dQuantity);
        ini.vPut(strSection, strNumbered("Count", n), s);
        // The first extra value is the price and the second the profit, so the lists must be
        // filled in that order.
        s.Format("%.2f", item.adExtra[0]);
        ini.vPut(strSection, strNumbered("Price", n), s);
        s.Format("%.2f", item.adExtra[1]);
        ini.vPut(strSection, strNumbered("Profit", n), s);
    }
}

void vWriteDecking(const CIniWriter& ini, CKapDoc* pDoc)
{
    CRQuoteItemList aComponents;
    // The collector fills the list and returns the count in one call, so it has to run before
    // vWriteItems.
    ini.vPut("Decking", "DeckingCount", strInt(nCollectDeckingComponents(pDoc, aComponents)));
    vWriteItems(ini, "Decking", aComponents, false);
    CRQuoteItemList aAncillaries;
    ini.vPut("DeckingAncillary", "AncillaryCount", strInt(nCollectDeckingAncillaries(pDoc, false, aAncillaries)));
    vWriteItems(ini, "DeckingAncillary", aAncillaries, true);
}

void vWriteCassettes(const CIniWriter& ini, CKapDoc* pDoc)
{
    const CCassetteAncillaries* pSettings = pDoc->pGetCassetteAncillaries();
    if (pSettings == nullptr)
        return;
    GUID guid{};
    pSettings->GetItem(0, guid);
    CString strGuid;
    // The cast drops the fraction: 1.9 gives one strap, and 0.9 gives none, which ends the
    // function below.
    const int nStraps = int(pSettings->dGetQuantity(0));
    // Without a usable strap id and at least one strap no cassette is written at all, not even the
    // count.
    if (IsEqualGUID(guid, GUID{}) || !bGuidToString(guid, strGuid) || nStraps <= 0)
        return;
    CRObAr* pCassettes = pDoc->pGetCassetteAr();
    ini.vPut("Cassette", "CassetteCount", strInt(int(pCassettes->GetSize())));
    for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
    {
        auto* pCassette = dynamic_cast<CRCassette*>(pCassettes->GetAt(i));
        CString strSection;
        strSection.Format("Cassette_%d", int(i) + 1);
        // An entry that is not a cassette still gets its section, with an empty description, so
        // the section numbers run up to the count without a gap.
        ini.vPut(strSection, "Desc", pCassette != nullptr ? pCassette->strGetName() : CString());
        ini.vPut(strSection, "LiftingStrapSku1", strGuid);
        ini.vPut(strSection, "LiftingStrapCount1", strInt(nStraps));
    }
}

void vWriteGableBrackets(const CIniWriter& ini, CKapDoc* pDoc)
{
    int nBrackets = 0;
    CRTrussAr* pMain = pDoc->pGetTrussAr();
    // Adds up the brackets of the main trusses; if there are none, the GRB section is left out.
    for (INT_PTR i = 0; i < pMain->GetSize(); ++i)
        if (const CRTruss* pTruss = pTrussAt(*pMain, i))
            nBrackets += pTruss->nGetGableBracketCount();
    if (nBrackets <= 0)
        return;
    // The fallback name, used when the inventory is absent or does not know the item.
    CString strName = "Gable restraint bracket";
    CString strGuid;
    const CRDeckingInventory* pInventory = pGetDeckingInventory();
    std::vector<GUID> aIds;
    if (pInventory != nullptr && pInventory->nGetItemIds(eInvGableRestraintBracket, aIds) > 0 && !aIds.empty())
    {
        // The first id listed is the one used. It is written even when the lookup below finds no
        // item; only the name then falls back.
        bGuidToString(aIds.front(), strGuid);
        const CRInventoryItem* pItem = nullptr;
        if (!IsEqualGUID(aIds.front(), GUID{}) &&
            pInventory->bFindItem(eInvGableRestraintBracket, aIds.front(), &pItem) && pItem != nullptr)
            strName = pItem->strName;
    }
    ini.vPut("GRB", "Desc1", strName);
    ini.vPut("GRB", "GRBGuid1", strGuid);
    ini.vPut("GRB", "GRBCount1", strInt(nBrackets));
}
// Both the writer and strGetPath use this, so a caller asking for the path gets the one written
// to. It depends on where the project is saved.
CString strPathOf(const CKapDoc* pDoc) { return strGetDirWithSlash(pDoc->GetPathName()) + "tmp\\quote.zqi"; }

// The whole file, section by section in the order the readers expect.
void vWriteFile(const CObArray& aTrusses, const CObArray* pLines)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CString strFile = strPathOf(pDoc);
    // The path is recorded in the settings file and the registry before any content exists, so
    // finding it there does not prove that the export wrote a file.
    WritePrivateProfileString("Quote", "Path", strFile, strGetSettingsFile("KAP.INI", TRUE));
    bWriteRegistryString("Export", "Quote", strFile);
    // Profile writes change single keys and keep the rest, so an old file would leave its surplus
    // entries among the new ones.
    DeleteFile(strFile);
    // A project kept outside a job folder has no tmp folder yet; without it
    // the readers would find no file at all.
    CreateDirectory(strFile.Left(strFile.ReverseFind('\\')), nullptr);

    CObArray aUngrouped, aGrouped;
    // Trusses without a group are listed by mark under General. Grouped ones appear there only
    // through the group name, and their marks go into the group's section.
    vSplitByGroup(aTrusses, aUngrouped, aGrouped);
    CStringArray aMarks;
    vGetTrussMarks(aUngrouped, aMarks);
    // With no marks and no groups the export stops here. The old file is already deleted, so no
    // outdated quote stays behind.
    if (aMarks.GetSize() == 0 && aGrouped.GetSize() == 0)
        return;

    const CIniWriter ini(strFile);
    const int nRoofCount = nRoofs(pDoc);
    ini.vPut("General", "TrussCount", strInt(int(aMarks.GetSize())));
    ini.vPut("General", "NoPro", strInt(nRoofCount));
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        ini.vPut("General", strNumbered("Truss", int(i) + 1), aMarks[i]);

    CStringArray aGroups;
    vGetTrussGroups(aGrouped, aGroups);
    ini.vPut("General", "GroupCount", strInt(int(aGroups.GetSize())));
    for (INT_PTR g = 0; g < aGroups.GetSize(); ++g)
        ini.vPut("General", strNumbered("Group", int(g) + 1), aGroups[g]);
    for (INT_PTR g = 0; g < aGroups.GetSize(); ++g)
    {
        CObArray aInGroup;
        // Counts are taken within the group: a mark used in two groups appears in both sections,
        // each with its own number.
        vGetTrussesByGroup(aGrouped, aGroups[g], aInGroup);
        CStringArray aGroupMarks;
        vGetTrussMarks(aInGroup, aGroupMarks);
        ini.vRemoveSection(aGroups[g]);
        vWriteMarkCounts(ini, aGroups[g], aInGroup, aGroupMarks, nRoofCount);
    }

    // The position in this list is the index passed to strGetJobText, so reordering the names
    // would put texts under the wrong keys. The loop bound must follow its length.
    static const char* const apszTexts[] = {"Text1", "Text2", "Text3", "Text4", "JobNo", "CodeNo", "DrawNo"};
    for (int i = 0; i < 7; ++i)
        ini.vPut("General", apszTexts[i], pDoc->strGetJobText(i));
    // Writes -1 when the transport setting is off, which keeps a transport cost of 0 distinct from
    // no transport.
    ini.vPut("General", "TransCost",
             pDoc->nGetCommonInt(nTransportSetting) != 0 ? strReal(pDoc->dGetCommonReal(nTransportCostSetting))
                                                          : CString("-1"));

    vWriteRoofQuantities(ini);
    // Takes a copy, or settings built from the document when it holds none, so the helpers below
    // need no null test.
    const CRBraceSettings settings = pDoc->pGetBraceSettings() != nullptr ? *pDoc->pGetBraceSettings()
                                                                           : CRBraceSettings(pDoc);
    const CRQuoRoof fresh;
    CString s;
    double dDepth = 0.0, dWidth = 0.0;
    settings.vGetTimberSize(dDepth, dWidth);
    // Depth and width are reused for the strongback further down, so this text has to be formatted
    // before they are overwritten.
    s.Format("%s,%f,%f,%f", (LPCTSTR)fresh.GetQuantityText(7), dDepth, dWidth, settings.dGetMaxLength());
    ini.vPut("Roof", "Bracing", s);
    double dPlywood = 0.0, dPlywoodWidth = 0.0;
    settings.vGetPlywoodSize(dPlywood, dPlywoodWidth);
    s.Format("%s,%f", (LPCTSTR)fresh.GetQuantityText(18), dPlywood);
    ini.vPut("Roof", "PlywoodBracing", s);
    double dSteelA = 0.0, dSteelB = 0.0;
    settings.vGetSteelSize(dSteelA, dSteelB);
    s.Format("%s,%f,%f", (LPCTSTR)fresh.GetQuantityText(8), dSteelA, dSteelB);
    ini.vPut("Roof", "SteelBracing", s);
    int nInside = 0, nOutside = 0;
    vCountCorners(pDoc, nInside, nOutside);
    ini.vPut("Roof", "InsideCornerQty", strInt(nInside));
    ini.vPut("Roof", "OutsideCornerQty", strInt(nOutside));
    // The key is written only for a length above 0, so a reader must cope with its absence.
    if (const double dAttic = dAtticStruttingLength(pDoc); dAttic > 0.0)
        ini.vPut("Roof", "AtticStruttingLength", strReal(dAttic));
    CString strGrade;
    settings.vGetStrongback(dDepth, dWidth, strGrade);
    s.Format("%s,%f,%f,%s", (LPCTSTR)fresh.GetQuantityText(10), dDepth, dWidth, (LPCTSTR)strGrade);
    ini.vPut("Roof", "Strongback", s);

    vWriteRestraints(ini, pDoc, settings);
    vWriteClipsAndScrews(ini, pDoc);
    // Lines given by the caller replace the project's own list completely; the two are not merged.
    vWriteRoofLines(ini, pLines != nullptr ? *pLines : *pDoc->pGetQuoRoofAr());
    vWriteWalls(ini, pDoc);
    // Metalwork and valley sets are limited to the trusses passed in. The layer, bracing, decking,
    // cassette and bracket helpers get only the document and so do not follow that selection.
    vWriteMetalwork(ini, pDoc, aTrusses);
    vWriteValleySets(ini, pDoc, aTrusses);
    vWriteLayers(ini, pDoc);
    vWriteBracing(ini, pDoc, settings);
    vWriteDecking(ini, pDoc);
    vWriteCassettes(ini, pDoc);
    vWriteGableBrackets(ini, pDoc);
}
} // namespace kvquoteexport

// Only the pointer is kept, so the lines must live until vWrite has run. Null selects the
// project's own roof lines.
CRQuoteExport::CRQuoteExport(CRQuoRoofAr* pLines) : m_pLines(pLines), m_bUseLines(pLines != nullptr) {}

CString CRQuoteExport::strGetPath(const CKapDoc* pDoc) { return kvquoteexport::strPathOf(pDoc); }

// Works on the active document, whereas strGetPath uses the document it is given; the path matches
// only if both are the same. Without an active document nothing is written.
void CRQuoteExport::vWrite(const CObArray& aTrusses)
{
    kvquoteexport::vWriteFile(aTrusses, m_bUseLines ? m_pLines : nullptr);
}

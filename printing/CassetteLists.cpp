/*
 * Builds the plain-text cassette and decking lists, turning object arrays into rows whose printf
 * formats are themselves computed at run time. strCassetteList makes one block per cassette, sorts
 * the blocks, joins them and wraps the result for a form if asked. Member rows and brace rows take
 * their column widths from vGetCassetteColumnFormats, run on the same two arrays for both, so the
 * two tables line up. Decking goes another way: components are sorted by name, runs of equal names
 * are counted, and the counts are multiplied by a factor such as the number of roofs.
 */
#include "printing/CassetteLists.h"

#include <algorithm>
#include <cstdlib>

#include "designlink/TrussCounts.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "designlink/TrussMarks.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingComponentNames.h"
#include "loads/RMetalWorkSchedule.h"
#include "platform/afx/AfxColl.h"
#include "printing/ListMarkup.h"
#include "printing/MaterialLists.h"
#include "printing/TextHelpers.h"
#include "runtime/SplitText.h"
#include "truss/Truss.h"

namespace kvcassettelists
{
// The weight and size texts are printed as plain labels, while the other four serve as printf
// formats, so their placeholders must keep the number, order and types of the arguments passed to
// them.
enum : UINT
{
    IDS_CASSETTE_WEIGHT = 61999,
    IDS_DECKING_SIZE = 62038,
    IDS_DECKING_TOTAL = 2312,
    IDS_DECKING_LINE = 2313,
    IDS_DECKING_CUT_LINE = 2317,
    IDS_DECKING_COUNT = 2373,
};
const char* const pszIndent = "   ";

CString strCassetteText(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

// Callers cast CString arguments to LPCTSTR because an object passed through the ellipsis gets no
// conversion to the type %s expects.
CString strCassetteF(LPCTSTR pszFormat, ...)
{
    CString s;
    va_list args;
    va_start(args, pszFormat);
    s.FormatV(pszFormat, args);
    va_end(args);
    return s;
}

// The member's height as the lists show it: its own first timber entry,
// else the design file's timber height, else the stored depth. bDesign
// tells whether the design file was asked.
CString strMemberHeight(CRTruss* pTruss, double* pdValue)
{
    const CRDimensions& dims = pTruss->m_Dimensions;
    if (dims.nGetCount() != 0)
    {
        const int n = dims.nGetDim(dims.nGetIdAt(0));
        if (pdValue != nullptr)
            *pdValue = n;
        return strCassetteF("%i", n);
    }
    if (pTruss->bHasDesignFile())
    {
        CMapStringToString map;
        CString strHeight;
        // The lookup runs only after a successful read. If either fails, the text stays empty and
        // the value becomes 0; otherwise the text is returned as the file spells it and the value
        // is its number.
        const bool bRead = bReadDesignTimber(pTruss->GetDesignFileName(), map) && map.Lookup("height", strHeight);
        if (pdValue != nullptr)
            *pdValue = bRead ? std::atof(strHeight) : 0.0;
        return strHeight;
    }
    const double d = pTruss->dGetMemberDepth();
    if (pdValue != nullptr)
        *pdValue = d;
    return strCassetteF("%.0f", d);
}

void vWiden(int& nWidth, const CString& s) { nWidth = std::max(nWidth, s.GetLength()); }

// The key doubles as storage: strCassetteBraceLines splits it at ";" to get the four values back,
// so field order and separator must stay in step with it. A brace B1 of 95 x 45 x 1200 becomes
// "B1;95.000000;45.000000;1200.000000".
CString strBraceKey(CRBrace* pBrace)
{
    return strCassetteF("%s;%f;%f;%f", (LPCTSTR)pBrace->strGetName(), pBrace->m_dDepth, pBrace->m_dWidth,
                pBrace->dGetLength());
}

// Equal braces counted, in the order each first appears.
void vCountBraces(const CObArray& aBraces, CStringArray& aKeys, CArray<int, int>& aCounts)
{
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
    {
        auto* pBrace = dynamic_cast<CRBrace*>(aBraces[i]);
        if (pBrace == nullptr)
            continue;
        const CString strKey = strBraceKey(pBrace);
        INT_PTR k = 0;
        // aKeys and aCounts run in parallel. A search that ends at the size means a new key, which
        // gets a count of 0 before the shared increment; keys X, Y, X end as counts 2 and 1.
        while (k < aKeys.GetSize() && aKeys[k] != strKey)
            ++k;
        if (k == aKeys.GetSize())
        {
            aKeys.Add(strKey);
            aCounts.Add(0);
        }
        ++aCounts[k];
    }
}

CString strBlock(CKapDoc* pDoc, CRCassette* pCassette, const CString& strUnit, bool bWithDecking)
{
    CString strOut = strCassetteF("%s:\r\n", (LPCTSTR)pCassette->strGetName());
    const CObArray& aMembers = pCassette->m_arMembers;
    const CObArray& aBraces = pCassette->m_arBraces;
    CRCassetteColumnFormats f;
    vGetCassetteColumnFormats(aMembers, aBraces, f);
    // Height, thickness and length sit in "%N.0f" columns, so they must be passed as double; an
    // int there would be undefined behaviour in the variadic call.
    const CString strRow = "   " + f.strName + " " + f.strHeight + " x " + f.strThickness + " x " + f.strLength + " " +
                           f.strCount + " %s";
    CStringArray aMarks;
    vGetTrussMarks(aMembers, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aSame;
        // Members sharing a mark become one row: the first stands for the group in height, width,
        // length and plies, and the group's size is the count.
        vGetTrussesByMark(aMembers, aMarks[m], aSame);
        if (aSame.GetSize() == 0)
            continue;
        auto* pFirst = static_cast<CRTruss*>(aSame[0]);
        double dHeight = 0.0;
        strMemberHeight(pFirst, &dHeight);
        strOut += strCassetteF(strRow, (LPCTSTR)aMarks[m], dHeight, pFirst->m_dWidth, pFirst->dGetTimberLength(),
                       (int)aSame.GetSize(), (LPCTSTR)strUnit);
        // The inner call puts the ply format into the text and the outer one fills in the number:
        // "%1i" gives " %1i-ply" and then " 2-ply". Single-ply members get no suffix.
        if (pFirst->nGetCount() > 1)
            strOut += strCassetteF(strCassetteF(" %s-ply", (LPCTSTR)f.strPlies), pFirst->nGetCount());
        strOut += "\r\n";
    }
    strOut += strCassetteBraceLines(aBraces, aMembers);
    strOut += strMetalWorkScheduleForTrusses(pDoc, aMembers, false, pszIndent);
    if (bWithDecking && pCassette->pGetDecking() != nullptr)
        strOut += strCassetteDeckingList(pCassette->pGetDecking(), pszIndent);
    // Decking weight is added under the same flag that lists the decking, so the printed weight
    // covers what the block shows.
    double dWeight = pCassette->dGetWeight();
    if (bWithDecking)
        dWeight += pCassette->dGetDeckingWeight();
    strOut += strCassetteF("   %s %0.1f kg\r\n", (LPCTSTR)strCassetteText(IDS_CASSETTE_WEIGHT), dWeight);
    double dLength = 0.0, dWidth = 0.0;
    pCassette->vGetSize(dLength, dWidth);
    strOut += strCassetteF("   %s %0.f x %0.f\r\n", (LPCTSTR)strCassetteText(IDS_DECKING_SIZE), dLength, dWidth);
    return strOut;
}
} // namespace kvcassettelists

void vGetCassetteColumnFormats(const CObArray& aMembers, const CObArray& aBraces, CRCassetteColumnFormats& formats)
{
    using namespace kvcassettelists;
    int nName = 1, nHeight = 1, nThick = 1, nLength = 1, nCount = 1, nPlies = 1;
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aMembers[i]);
        if (pTruss == nullptr)
            continue;
        vWiden(nName, pTruss->m_strMark);
        vWiden(nHeight, strMemberHeight(pTruss, nullptr));
        vWiden(nThick, strCassetteF("%.0f", pTruss->m_dWidth));
        vWiden(nLength, strCassetteF("%.0f", pTruss->dGetTimberLength()));
        vWiden(nCount, strCassetteF("%i", nGetListQuantity(pTruss)));
        vWiden(nPlies, strCassetteF("%i", pTruss->nGetCount()));
    }
    CStringArray aKeys;
    CArray<int, int> aCounts;
    vCountBraces(aBraces, aKeys, aCounts);
    // Names and sizes are measured brace by brace, but the count column must fit the totals of
    // equal braces, hence the separate pass over aCounts.
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(aBraces[i]))
        {
            vWiden(nName, pBrace->strGetName());
            vWiden(nHeight, strCassetteF("%.0f", pBrace->m_dDepth));
            vWiden(nThick, strCassetteF("%.0f", pBrace->m_dWidth));
            vWiden(nLength, strCassetteF("%.0f", pBrace->dGetLength()));
        }
    for (INT_PTR i = 0; i < aCounts.GetSize(); ++i)
        vWiden(nCount, strCassetteF("%i", aCounts[i]));
    // Doubled percent signs come out of this pass as one, so a longest name of 6 characters gives
    // "%-6s" and a height of 3 digits gives "%3.0f". Names align left, numbers right. The widths
    // start at 1, so empty arrays still give usable formats.
    formats.strName = strCassetteF("%%-%is", nName);
    formats.strHeight = strCassetteF("%%%i.0f", nHeight);
    formats.strThickness = strCassetteF("%%%i.0f", nThick);
    formats.strLength = strCassetteF("%%%i.0f", nLength);
    formats.strCount = strCassetteF("%%%ii", nCount);
    formats.strPlies = strCassetteF("%%%ii", nPlies);
}

CString strCassetteBraceLines(const CObArray& aBraces, const CObArray& aMembers)
{
    using namespace kvcassettelists;
    CStringArray aKeys;
    CArray<int, int> aCounts;
    vCountBraces(aBraces, aKeys, aCounts);
    CRCassetteColumnFormats f;
    vGetCassetteColumnFormats(aMembers, aBraces, f);
    const CString strLine = "   " + f.strName + " " + f.strHeight + " x " + f.strThickness + " x " + f.strLength +
                            " " + f.strCount + " %s\r\n";
    const CString strUnit = strCassetteText(65419);
    CString strOut;
    for (INT_PTR i = 0; i < aKeys.GetSize(); ++i)
    {
        CStringArray aParts;
        vSplitByChar(aKeys[i], ';', aParts, TRUE);
        // The row format takes one name and three numbers from the key, so a key that does not
        // split into exactly four parts is passed over.
        if (aParts.GetSize() != 4)
            continue;
        strOut += strCassetteF(strLine, (LPCTSTR)aParts[0], std::atof(aParts[1]), std::atof(aParts[2]), std::atof(aParts[3]),
                       aCounts[i], (LPCTSTR)strUnit);
    }
    return strOut;
}

CString strCassetteList(CKapDoc* pDoc, const CObArray* pCassettes, bool bFormMode, bool bWithDecking)
{
    using namespace kvcassettelists;
    if (pDoc == nullptr)
        return CString();
    const CObArray& aCassettes = pCassettes != nullptr ? *pCassettes : *pDoc->pGetCassetteAr();
    if (aCassettes.GetSize() == 0)
        return CString();
    const CString strUnit = strGetListUnit(bFormMode);
    CStringArray aBlocks, aKeys;
    for (INT_PTR i = 0; i < aCassettes.GetSize(); ++i)
        if (auto* pCassette = dynamic_cast<CRCassette*>(aCassettes[i]))
        {
            const CString strOne = strBlock(pDoc, pCassette, strUnit, bWithDecking);
            aBlocks.Add(strOne);
            // Each block is its own sort key. Since a block opens with the cassette's name, the
            // name decides the order first.
            aKeys.Add(strOne);
        }
    vSortByKeys(aBlocks, aKeys);
    CString strOut;
    for (INT_PTR i = 0; i < aBlocks.GetSize(); ++i)
    {
        if (i > 0)
            strOut += "\r\n";
        strOut += aBlocks[i];
    }
    if (strOut.IsEmpty())
        return strOut;
    // Form text is set in a fixed-width font, without which the padded columns would not align;
    // otherwise a line break closes the list.
    return bFormMode ? strWrapMonospaced(strOut) : strOut + "\r\n";
}

CString strAllCassettesList(CKapDoc* pDoc, bool bFormMode)
{
    return strCassetteList(pDoc, nullptr, bFormMode, false);
}

CString strGetCassetteInfoText(CKapDoc* pDoc, const CObArray& aCassettes)
{
    return strCassetteList(pDoc, &aCassettes, false, true);
}

CString strDeckingComponentLine(int nCount, double dSize1, double dSize2, const CString& strName,
                                const CString& strIndent)
{
    using namespace kvcassettelists;
    const CString strCount = strCassetteF("%d no.", nCount);
    return strCassetteF(strCassetteText(IDS_DECKING_LINE), (LPCTSTR)strIndent, (LPCTSTR)strCount, dSize1, dSize2, (LPCTSTR)strName);
}

// Grouping works on neighbours, so the components are first sorted by name. Names A, B, A with
// factor 2 give "4 no." for A and "2 no." for B. Entries of another class are dropped, and an
// array without components gives an empty text.
CString strDeckingComponentList(const CObArray& aComponents, int nFactor, const CString& strIndent)
{
    std::vector<CRDeckingComponent*> aSorted;
    for (INT_PTR i = 0; i < aComponents.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRDeckingComponent*>(aComponents[i]))
            aSorted.push_back(p);
    if (aSorted.empty())
        return CString();
    std::stable_sort(aSorted.begin(), aSorted.end(), bComponentNameLess);
    CString strOut;
    for (size_t i = 0; i < aSorted.size();)
    {
        size_t k = i + 1;
        while (k < aSorted.size() && aSorted[k]->m_strName == aSorted[i]->m_strName)
            ++k;
        // Width and length come from the first component of the run, which the stable sort leaves
        // in input order.
        strOut += strDeckingComponentLine(int(k - i) * nFactor, aSorted[i]->dGetWidth(), aSorted[i]->dGetLength(),
                                          aSorted[i]->m_strName, strIndent);
        i = k;
    }
    return strOut;
}

CString strCassetteDeckingList(const CRDeckingBoundary* pBoundary, const CString& strIndent)
{
    if (pBoundary == nullptr)
        return CString();
    // The pointers are copied into a plain CObArray, which does not own its elements, because the
    // shared list routine takes that type. Factor 1 leaves the counts as they are for a single
    // boundary.
    CObArray aComponents;
    for (INT_PTR i = 0; i < pBoundary->m_arComponents.GetSize(); ++i)
        aComponents.Add(pBoundary->m_arComponents.GetAt(i));
    return strDeckingComponentList(aComponents, 1, strIndent);
}

CString strDeckingDetailedList(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return CString();
    CObArray aComponents;
    pDoc->vGetDeckingComponentsToUse(aComponents);
    return strDeckingComponentList(aComponents, nGetRoofCount(pDoc), CString());
}

CString strDeckingTotalLine(CKapDoc* pDoc, bool bSelectedFirst)
{
    using namespace kvcassettelists;
    // Without a document the line is still produced, with a count of 0. Otherwise 12 components on
    // 3 roofs give 36.
    int nCount = 0;
    if (pDoc != nullptr)
    {
        CObArray aComponents;
        if (bSelectedFirst)
            pDoc->vGetDeckingComponentsToUse(aComponents);
        else
            aComponents.Append(*pDoc->pGetDeckingComponentAr());
        nCount = int(aComponents.GetSize()) * nGetRoofCount(pDoc);
    }
    return strCassetteF(strCassetteText(IDS_DECKING_TOTAL), nCount);
}

CString strDeckingCountLine(const CRDeckingBoundary* pBoundary)
{
    using namespace kvcassettelists;
    if (pBoundary == nullptr)
        return CString();
    return strDeckingCountText(int(pBoundary->m_arComponents.GetSize()));
}

CString strDeckingCountText(int nCount)
{
    using namespace kvcassettelists;
    return strCassetteF(strCassetteText(IDS_DECKING_COUNT), nCount);
}

CString strDeckingCutLine(int nCount, const CString& strBoard, const std::vector<CRCutPatternPart>& aParts)
{
    using namespace kvcassettelists;
    // A part with head 2400 and entries (2, A) and (1, B) reads "2400 (2xA, 1xB)". Separators are
    // written before an item from the second on, so none trails. A part without entries keeps its
    // empty brackets.
    CString strPattern;
    for (size_t i = 0; i < aParts.size(); ++i)
    {
        if (i > 0)
            strPattern += " + ";
        strPattern += aParts[i].strHead + " (";
        for (size_t k = 0; k < aParts[i].aEntries.size(); ++k)
        {
            if (k > 0)
                strPattern += ", ";
            strPattern += strCassetteF("%dx%s", aParts[i].aEntries[k].first, (LPCTSTR)aParts[i].aEntries[k].second);
        }
        strPattern += ")";
    }
    const CString strCount = strCassetteF("%d no.", nCount);
    return strCassetteF(strCassetteText(IDS_DECKING_CUT_LINE), (LPCTSTR)strCount, (LPCTSTR)strBoard, (LPCTSTR)strPattern);
}

/*
 * Builds the text table with one row per trussmark. strTrussMarkSummary collects the trusses of
 * the active document and strTrussMarkTable sorts them, drops those bIncluded refuses and takes
 * each run of equal marks as a group. For a group vAddPlies gathers one ply count per piece,
 * strQuantityText turns the counts into text, and vGroupValues gives the measures.
 * bHasTrussMarkSummary applies the same filter to tell whether there would be a row.
 */
#include "printing/TrussMarkSummary.h"

#include <algorithm>
#include <cstdlib>

#include "designlink/TrussCounts.h"
#include "app/KapDoc.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMeasures.h"
#include "printing/MaterialLists.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"

namespace kvmarksummary
{
// Both formats receive the same two arguments, the number of pieces and then the plies.
enum : UINT
{
    IDS_PIECES = 64943,
    IDS_PIECES_PLIES = 64944,
};

CString strMarkSummaryF(LPCTSTR pszFormat, ...)
{
    CString s;
    va_list args;
    va_start(args, pszFormat);
    s.FormatV(pszFormat, args);
    va_end(args);
    return s;
}

// Under a UK code family 5 is left out except for its variant 15; under other codes all trusses
// pass.
bool bIncluded(CKapDoc* pDoc, CRTruss* pTruss)
{
    return !(bIsUKCode(pDoc->eDesignCode) && pTruss->m_Type.m_nFamily == 5 && pTruss->m_Type.m_nVariant != 15);
}

// Length, height and thickness of a group, from its first truss.
void vGroupValues(CRTruss* pTruss, double& L, double& H, double& T)
{
    const CRTrussType& type = pTruss->m_Type;
    if (type.m_nFamily == 1)
    {
        const CString strHeight = pTruss->bHasDesignFile()
                                      ? strGetProfileString("GEO_ZOL", "Height", "", pTruss->GetDesignFileName())
                                      : CString();
        // -1 stands for a length that is not known; the table prints a dash for it.
        L = strHeight.IsEmpty() ? -1.0 : std::atof(strHeight);
    }
    else
        L = pTruss->dGetEndPntDistance();
    // H stays 0 outside the two cases below, and the table picks its row form by that.
    H = T = 0.0;
    if (type.m_nFamily == 5 && type.m_nVariant == 15)
    {
        H = dGetCodedHeight(pTruss);
        T = pTruss->m_dWidth;
    }
    else if (type.m_nFamily == 8)
    {
        H = dGetDimTotal26(pTruss);
        T = pTruss->m_dWidth;
    }
}

// Adds one entry per piece. A truss that is not basic is one piece with its own plies; a basic
// truss stands for several.
void vAddPlies(CKapDoc* pDoc, CRTruss* pTruss, CUIntArray& aPlies)
{
    // The plies themselves: a basic truss answers its count with its pieces.
    const int nPly = std::max(1, (int)pTruss->m_nPlies);
    if (!pTruss->bIsBasicTruss())
    {
        aPlies.Add((UINT)nPly);
        return;
    }
    int n = nGetBasicTrussPieces(pDoc, pTruss);
    int r = 0;
    // Here the list quantity is split into full pieces and a rest of single plies: 7 at 2 plies
    // gives n = 3 and r = 1, so 2, 2, 2, 1. nPly is at least 1, which keeps the division valid.
    if (pTruss->m_strMark == pTruss->m_strDesignName)
    {
        const int nTotal = nGetListQuantity(pTruss, true);
        n = nTotal / nPly;
        r = nTotal - n * nPly;
    }
    for (int i = 0; i < n; ++i)
        aPlies.Add((UINT)nPly);
    for (int i = 0; i < r; ++i)
        aPlies.Add(1u);
}
} // namespace kvmarksummary

CString strQuantityText(const CUIntArray& aPlies)
{
    using namespace kvmarksummary;
    const int R = nGetRoofCount(pGetActiveDoc());
    const INT_PTR n = aPlies.GetSize();
    CString strFormat;
    // With the counts in ascending order, a first and last entry of 1 mean that all are 1. An
    // unsorted array could pick the wrong format.
    strFormat.LoadString(n > 0 && aPlies[0] == 1 && aPlies[n - 1] == 1 ? IDS_PIECES : IDS_PIECES_PLIES);
    CString strOut;
    // Each run of equal counts becomes one item: 1, 1, 2 with 3 roofs gives 6 pieces of 1 ply and
    // 3 of 2 plies. An empty array gives an empty text.
    for (INT_PTR i = 0; i < n;)
    {
        INT_PTR k = i + 1;
        while (k < n && aPlies[k] == aPlies[i])
            ++k;
        if (i > 0)
            strOut += ", ";
        strOut += strMarkSummaryF(strFormat, int(k - i) * R, (int)aPlies[i]);
        i = k;
    }
    return strOut;
}

CString strTrussMarkTable(CKapDoc* pDoc, const CObArray& aTrusses, bool bWithLengths)
{
    using namespace kvmarksummary;
    if (pDoc == nullptr)
        return CString();
    CObArray aSorted;
    // The caller's array is const, so a copy is sorted.
    aSorted.Append(aTrusses);
    vSortTrussesByZqpName(aSorted);
    std::vector<CRTruss*> aIncluded;
    int W = 0;
    for (INT_PTR i = 0; i < aSorted.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aSorted[i]); pTruss != nullptr && bIncluded(pDoc, pTruss))
        {
            aIncluded.push_back(pTruss);
            // The width comes from the included trusses alone, so a long mark that is filtered out
            // does not widen the column.
            W = std::max(W, pTruss->m_strMark.GetLength());
        }
    CString strOut;
    for (size_t i = 0; i < aIncluded.size();)
    {
        // Compares neighbours, so it needs the sorting above to bring equal marks together. Case
        // is ignored, and the row shows the spelling of the group's first truss.
        size_t k = i + 1;
        while (k < aIncluded.size() && aIncluded[k]->m_strMark.CompareNoCase(aIncluded[i]->m_strMark) == 0)
            ++k;
        CUIntArray aPlies;
        for (size_t j = i; j < k; ++j)
            vAddPlies(pDoc, aIncluded[j], aPlies);
        // strQuantityText joins adjacent equal counts and looks at the first and last entry, so
        // the counts must be in order.
        vSortUIntArray(aPlies);
        const CString Q = strQuantityText(aPlies);
        const CString& strMark = aIncluded[i]->m_strMark;
        double L = 0.0, H = 0.0, T = 0.0;
        vGroupValues(aIncluded[i], L, H, T);
        // The inner call puts the width into the format and the outer one fills it: W = 5 turns
        // the pattern into "%-5s - %s". H is tested before L, so a group with a section prints it
        // whatever its length is.
        if (!bWithLengths)
            strOut += strMarkSummaryF(strMarkSummaryF("%%-%is - %%s\r\n", W), (LPCTSTR)strMark, (LPCTSTR)Q);
        else if (H != 0.0)
            strOut += strMarkSummaryF(strMarkSummaryF("%%-%is  %%3.0f x %%3.0f x %%4.0f   %%s\r\n", W), (LPCTSTR)strMark, T, H, L, (LPCTSTR)Q);
        else if (L == -1.0)
            strOut += strMarkSummaryF(strMarkSummaryF("%%-%is -         - %%s\r\n", W), (LPCTSTR)strMark, (LPCTSTR)Q);
        else
            strOut += strMarkSummaryF(strMarkSummaryF("%%-%is - %%-4.0f mm - %%s\r\n", W), (LPCTSTR)strMark, L, (LPCTSTR)Q);
        i = k;
    }
    return strOut;
}

CString strTrussMarkSummary(bool bWithLengths)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    CObArray aTrusses;
    vGetListTrusses(pDoc, aTrusses);
    return strTrussMarkTable(pDoc, aTrusses, bWithLengths);
}

bool bHasTrussMarkSummary(CKapDoc* pDoc, const CObArray& aTrusses)
{
    if (pDoc == nullptr)
        return false;
    // The same rule as the table's rows: a trimmer alone under a UK code
    // still gives a row, so its entry must not be greyed.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]);
            pTruss != nullptr && kvmarksummary::bIncluded(pDoc, pTruss))
            return true;
    return false;
}

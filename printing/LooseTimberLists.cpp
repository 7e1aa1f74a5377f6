/*
 * Builds two text lists of timber: one row per hand-entered piece from the project's piece array,
 * and a table of the trusses of family 5. The table is made variant by variant: a size text and a
 * length text per ply go into two parallel arrays, which are sorted together and written as one
 * row per distinct size. Lengths come from each member's design file through strStockText or
 * strStockTextForId, and strLengthsText merges them into counted groups.
 */
#include "printing/LooseTimberLists.h"

#include "app/KapDoc.h"
#include "designlink/TrussLists.h"
#include "core/RObAr.h"
#include "printing/MaterialLists.h"
#include "printing/PathHelpers.h"
#include "printing/TextHelpers.h"
#include "runtime/Profile.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"
#include "truss/Truss.h"

#include <cstdlib>

namespace kvlooselists
{
constexpr UINT kPieceKindTexts = 62768;
constexpr int kCommonPerRoof = 175;
// Members of this variant take their length text from the design file's "Length" key instead of
// "Stock"; the variant below gets no rows in the infill table.
constexpr short kStockLengthVariant = 18;
constexpr short kSkippedVariant = 15;

CString strDesignValue(const CRTruss& member, LPCTSTR pszKey, LPCTSTR pszDefault)
{
    return strGetProfileString("GEO_ZOL", pszKey, pszDefault, member.GetDesignFileName());
}

CString strSize(const CRTruss& member, const CRDimensions& dims, int nId)
{
    // Equal sizes must give equal texts, because strInfillTable groups its rows by comparing them.
    // The fixed field widths keep the columns in line: width 45 and dimension 90 give " 45x90  "
    // followed by the name.
    CString s;
    s.Format("%3.0fx%-3i %-5s", member.m_dWidth, dims.nGetDim(nId), LPCTSTR(dims.GetName(nId)));
    return s;
}

// The group's lengths in order of their totals, equal ones counted once.
CString strLengthsText(CKapDoc* pDoc, CStringArray& aLengths)
{
    // Text order comes first so that identical texts stand side by side. The totals alone cannot
    // do that: "(3000+1200)" and "(1200+3000)" get the same key there, and the loop below compares
    // neighbours only.
    vSortStrings(aLengths);
    vSortLengthTexts(aLengths);
    CString strText;
    for (INT_PTR i = 0; i < aLengths.GetSize();)
    {
        INT_PTR j = i + 1;
        while (j < aLengths.GetSize() && aLengths[j].CompareNoCase(aLengths[i]) == 0)
            ++j;
        strText += strLengthGroupText(pDoc, int(j - i), aLengths[i]);
        i = j;
    }
    return strText;
}
} // namespace kvlooselists

using namespace kvlooselists;

CString strLooseTimberList()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    const CString strUnit = strGetListUnit(true);
    // Quantities are multiplied by the number of roofs only when common value 175 is non-zero: 4
    // pieces on 3 roofs print as 12 with it and as 4 without. strLengthGroupText multiplies in
    // either case.
    const int nFactor = pDoc->nGetCommonInt(kCommonPerRoof) != 0 ? nGetRoofCount(pDoc) : 1;
    CString strList;
    CRPieceAr& aPieces = *pDoc->pGetPieceAr();
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
    {
        const auto* pPiece = dynamic_cast<const CRSepPiece*>(aPieces.GetAt(i));
        if (pPiece == nullptr)
            continue;
        if (!pPiece->m_strMark.IsEmpty())
            strList += pPiece->m_strMark + " ";
        if (pPiece->m_nMemberKind >= 0)
        {
            CString strKind;
            strKind.LoadString(kPieceKindTexts + UINT(pPiece->m_nMemberKind));
            strList += strKind + " ";
        }
        CString strRow;
        strRow.Format("%d %s %.0f x %.0f x %.0f %s\r\n", pPiece->m_nQuantity * nFactor, LPCTSTR(strUnit),
                      pPiece->m_dWidth, pPiece->m_dHeight, pPiece->m_dLength, LPCTSTR(pPiece->m_strGrade));
        strList += strRow;
    }
    return strList;
}

CString strInfillList(int nDetail)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CObArray aTrusses;
    vGetListTrusses(pDoc, aTrusses);
    return strInfillTable(pDoc, aTrusses, nDetail);
}

CString strInfillTable(CKapDoc* pDoc, const CObArray& aTrusses, int nDetail)
{
    if (pDoc == nullptr)
        return CString();
    CObArray aMembers;
    vGetTrussesByType(aTrusses, 5, -1, aMembers);
    CString strTable;
    for (short nVariant = 0; nVariant <= 20; ++nVariant)
    {
        if (nVariant == kSkippedVariant)
            continue;
        CStringArray aSizes, aLengths;
        for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
        {
            auto* pMember = dynamic_cast<CRTruss*>(aMembers[i]);
            if (pMember == nullptr || pMember->m_Type.m_nVariant != nVariant)
                continue;
            const CRDimensions& dims = pMember->m_Dimensions;
            CArray<int, int> aIds;
            dims.vGetIds(aIds);
            const bool bDesigned = pMember->bDesignFileExists(pDoc);
            // Without a design file the ids are narrowed to those that apply to the member's type;
            // with one they are all kept. The loop runs backwards because RemoveAt moves the later
            // ids down.
            if (!bDesigned)
            {
                const int nTypeIndex = pMember->nGetTypeIndex(pDoc);
                for (INT_PTR k = aIds.GetSize() - 1; k >= 0; --k)
                    if (!bIsDimForType(aIds[k], nTypeIndex, -1, 0))
                        aIds.RemoveAt(k);
            }
            const int nPlies = pMember->m_nPlies;
            for (INT_PTR k = 0; k < aIds.GetSize(); ++k)
            {
                CString strSizeText = strSize(*pMember, dims, aIds[k]);
                CString strLength;
                if (aIds.GetSize() == 1)
                {
                    // The mark becomes part of the text the rows are grouped by, so equal sizes
                    // with different marks get rows of their own.
                    if (nDetail == 2)
                        strSizeText = pMember->m_strMark + " " + strSizeText;
                    if (bDesigned)
                        strLength = strStockText(*pMember);
                }
                else if (bDesigned)
                    strLength = strStockTextForId(*pMember, aIds[k]);
                // One entry per ply in both arrays, so a two-ply member counts twice in the
                // lengths.
                for (int p = 0; p < nPlies; ++p)
                {
                    aSizes.Add(strSizeText);
                    aLengths.Add(strLength);
                }
            }
        }
        if (aSizes.GetSize() == 0)
            continue;
        // The loop below takes a run of equal neighbours in aSizes as one group and reads the same
        // index range from aLengths, so both arrays have to stay in step.
        vSortByKeys(aLengths, aSizes);
        const CString strTypeName = pDoc->pGetFormats()->GetTypeName(5, nVariant);
        bool bFirst = true;
        for (INT_PTR i = 0; i < aSizes.GetSize();)
        {
            INT_PTR j = i + 1;
            while (j < aSizes.GetSize() && aSizes[j].CompareNoCase(aSizes[i]) == 0)
                ++j;
            CString strLengths;
            if (nDetail != 0)
            {
                CStringArray aGroup;
                for (INT_PTR k = i; k < j; ++k)
                    aGroup.Add(aLengths[k]);
                strLengths = strLengthsText(pDoc, aGroup);
            }
            CString strRow;
            strRow.Format("%-11s%-11s%s\r\n", bFirst ? LPCTSTR(strTypeName) : "", LPCTSTR(aSizes[i]),
                          LPCTSTR(strLengths));
            strTable += strRow;
            bFirst = false;
            i = j;
        }
    }
    return strTable;
}

bool bHasLooseTimber(const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]); pTruss != nullptr && pTruss->m_Type.m_nFamily == 5)
            return true;
    return false;
}

CString strStockText(const CRTruss& member)
{
    if (member.m_Type.m_nVariant == kStockLengthVariant)
        return strDesignValue(member, "Length", "");
    const CString strStock = strDesignValue(member, "Stock", "0");
    // A single length such as "3600" is returned as it is, while "3000,1200" becomes
    // "(3000+1200)". The "+" is how vSortLengthTexts recognises a compound length.
    if (strStock.Find(',') < 0)
        return strStock;
    CStringArray aItems;
    vSplitByString(strStock, ",", aItems);
    CString strJoined;
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
        strJoined += (i ? "+" : "") + aItems[i];
    return "(" + strJoined + ")";
}

CString strStockTextForId(const CRTruss& member, int nId)
{
    if (member.m_Type.m_nVariant == kStockLengthVariant)
        return strDesignValue(member, "Length", "");
    // Each stock item is read as "length:id" and only those of nId are kept:
    // "3000:1,1200:2,1800:1" gives "(3000+1800)" for id 1 and "1200" for id 2. An item without
    // exactly one colon is passed over, so the default "0" gives an empty text.
    CStringArray aItems;
    vSplitByString(strDesignValue(member, "Stock", "0"), ",", aItems);
    CString strJoined;
    int nKept = 0;
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
    {
        CStringArray aParts;
        vSplitByString(aItems[i], ":", aParts);
        if (aParts.GetSize() != 2 || std::atoi(aParts[1]) != nId)
            continue;
        strJoined += (nKept++ ? "+" : "") + aParts[0];
    }
    return nKept > 1 ? "(" + strJoined + ")" : strJoined;
}

void vSortLengthTexts(CStringArray& aTexts)
{
    CStringArray aKeys;
    for (INT_PTR i = 0; i < aTexts.GetSize(); ++i)
    {
        CString strText = aTexts[i];
        int nValue = 0;
        int nCompound = 0;
        if (strText.Find('+') < 0)
            nValue = std::atoi(strText);
        else
        {
            nCompound = 1;
            // atoi would read "(3000" as 0. Only this copy loses its brackets; the text in the
            // array keeps them.
            strText.Remove('(');
            strText.Remove(')');
            CStringArray aParts;
            vSplitByString(strText, "+", aParts);
            for (INT_PTR k = 0; k < aParts.GetSize(); ++k)
                nValue += std::atoi(aParts[k]);
        }
        CString strKey;
        // Zero-padding makes the text order of the keys their numeric order. "4200" gets
        // 00000042000 and "(3000+1200)" gets 00000042001, so the single length comes first.
        strKey.Format("%010i%i", nValue, nCompound);
        aKeys.Add(strKey);
    }
    vSortByKeys(aTexts, aKeys);
}

CString strLengthGroupText(CKapDoc* pDoc, int nCount, const CString& strLength)
{
    const int n = nCount * nGetRoofCount(pDoc);
    CString s;
    if (n < 2)
        s.Format("%s,", LPCTSTR(strLength));
    else
        s.Format("%ix%s,", n, LPCTSTR(strLength));
    return s;
}

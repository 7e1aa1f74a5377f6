/*
 * Fills the placeholder of a name format with the first number or letters that no matching
 * existing name uses. strNextName first cuts the variable part out of each existing name, then
 * tries candidates in order against those parts. Nothing is remembered between calls, so a name
 * just handed out must be in aExisting before the next call.
 */
#include "trussedit/RNameGenerator.h"

#include "app/KapDoc.h"
#include "trussdata/RFormats.h"

#include <cstdlib>

CRNameGenerator::CRNameGenerator(CKapDoc* pDoc) : m_bUpperCase(pDoc != nullptr && pDoc->nGetCommonInt(69) != 0) {}

CString CRNameGenerator::strNextName(const CString& strFormat, const CStringArray& aExisting) const
{
    // Kinds and parts grow together, so one index serves both; names that do not match the format
    // block nothing.
    CArray<int, int> anKinds;
    CStringArray aParts;
    for (INT_PTR i = 0; i < aExisting.GetSize(); ++i) {
        CString strPart;
        if (const int nKind = CRFormats::nMatchNameFormat(aExisting[i], strFormat, strPart); nKind != 0) {
            anKinds.Add(nKind);
            aParts.Add(strPart);
        }
    }
    int nPos = -1;
    const int nKind = nGetFormatPlaceholder(strFormat, nPos);
    // A format without a placeholder comes back unchanged, even if that name exists.
    if (nKind == 0)
        return strFormat;
    const CString strBefore = strFormat.Left(nPos), strAfter = strFormat.Mid(nPos + 1);
    if (nKind == 1) {
        CString strName;
        strName.Format("%s%d%s", (LPCTSTR)strBefore, nFirstFreeNumber(anKinds, aParts), (LPCTSTR)strAfter);
        return strName;
    }
    return strBefore + strFirstFreeLetters(aParts) + strAfter;
}

bool CRNameGenerator::bNumberUsed(int nNumber, const CArray<int, int>& anKinds, const CStringArray& aParts) const
{
    for (INT_PTR i = 0; i < aParts.GetSize() && i < anKinds.GetSize(); ++i)
        if (anKinds[i] == 1 && std::atoi(aParts[i]) == nNumber)
            return true;
    return false;
}

int CRNameGenerator::nFirstFreeNumber(const CArray<int, int>& anKinds, const CStringArray& aParts) const
{
    for (int n = 1; n <= 101; ++n)
        if (!bNumberUsed(n, anKinds, aParts))
            return n;
    return 0;
}

bool CRNameGenerator::bLettersUsed(const CStringArray& aParts, const CString& strLetters) const
{
    for (INT_PTR i = 0; i < aParts.GetSize(); ++i)
        if (aParts[i].CompareNoCase(strLetters) == 0)
            return true;
    return false;
}

CString CRNameGenerator::strFirstFreeLetters(const CStringArray& aParts) const
{
    CString strCandidate = m_bUpperCase ? "A" : "a";
    for (int nStep = 0; nStep <= 100; ++nStep) {
        if (!bLettersUsed(aParts, strCandidate))
            return strCandidate;
        strCandidate = strNextLetters(strCandidate);
    }
    return "a";
}

// The leading :: picks the free function; without it this method would call itself forever.
CString CRNameGenerator::strNextLetters(const CString& strLetters) const
{
    if (strLetters.IsEmpty())
        return m_bUpperCase ? "A" : "a";
    // The same step as the free member marks take.
    return ::strNextLetters(strLetters);
}

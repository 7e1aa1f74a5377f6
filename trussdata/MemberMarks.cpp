// Marks of new members, decking sheets and cassettes, generated from the
// catalogue's mark formats: '%' a number, '&' letters, '#' before '%' the
// zero padding. Every member counts whatever its type, so types with the
// same format share one sequence.
#include "trussdata/RFormats.h"

#include "app/KapDoc.h"
#include "designlink/TypeSubTypes.h"
#include "floor/RCassette.h"
#include "floor/RDeckingComponent.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "trussedit/MarkText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace kvmarks
{
CString strWithoutPadding(const CString& strFormat)
{
    CString str = strFormat;
    str.Remove('#');
    return str;
}

// The '#' characters right before the first '%'.
int nPadding(const CString& strFormat)
{
    const int nPos = strFormat.Find('%');
    int nPad = 0;
    for (int i = nPos - 1; nPos > 0 && i >= 0 && strFormat[i] == '#'; --i)
        ++nPad;
    return nPad;
}

// A mark format's placeholder and the texts before and after it, read once
// for all the marks a new mark is chosen among: read again for each of them,
// the format cost more than the marks (a script's trusses are marked one by
// one, each against all the others).
struct MarkPattern
{
    int nKind = 0;
    CString strPrefix;
    CString strSuffix;

    explicit MarkPattern(const CString& strFormat);
    int nParse(const CString& strMark, CString& strText) const;
};

void vCollect(const CString& strMark, const MarkPattern& pattern, CStringArray& aTexts, CArray<int, int>& aKinds)
{
    CString strText;
    const int nKind = pattern.nParse(strMark, strText);
    if (nKind == 0)
        return;
    aTexts.Add(strText);
    aKinds.Add(nKind);
}
} // namespace kvmarks

// Marks and names read their formats' placeholders alike.
int nFindMarkPlaceholder(const CString& strTemplate, int& nPos) { return nGetFormatPlaceholder(strTemplate, nPos); }

bool bMarkPartMatches(const CString& strText, int nKind)
{
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        const unsigned char c = (unsigned char)strText[i];
        if (nKind == 1 ? !isdigit(c) : !isalpha(c))
            return false;
    }
    return nKind == 1 || nKind == 2;
}

kvmarks::MarkPattern::MarkPattern(const CString& strFormat)
{
    const CString strTemplate = strWithoutPadding(strFormat);
    int nPos = -1;
    nKind = nFindMarkPlaceholder(strTemplate, nPos);
    if (nKind == 0)
        return;
    strPrefix = strTemplate.Left(nPos);
    strSuffix = strTemplate.Mid(nPos + 1);
}

int nParseMarkNumber(const CString& strMark, const CString& strFormat, CString& strText)
{
    return kvmarks::MarkPattern(strFormat).nParse(strMark, strText);
}

int kvmarks::MarkPattern::nParse(const CString& strMark, CString& strText) const
{
    if (nKind == 0)
        return 0;
    if (strMark.GetLength() < strPrefix.GetLength() ||
        strMark.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) != 0)
        return 0;
    CString strRest = strMark.Mid(strPrefix.GetLength());
    if (!strSuffix.IsEmpty())
    {
        const int nAt = strRest.Find(strSuffix);
        if (nAt < 0 || nAt != strRest.GetLength() - strSuffix.GetLength())
            return 0;
        strRest = strRest.Left(nAt);
    }
    if (strRest.GetLength() != 1)
        strRest = strStripUKSuffix(strRest);
    if (!bMarkPartMatches(strRest, nKind))
        return 0;
    strText = strRest;
    return nKind;
}

CString strNextLetters(const CString& strLetters)
{
    if (strLetters.IsEmpty())
        return "a";
    CString str = strLetters;
    for (int i = str.GetLength() - 1; i >= 0; --i)
    {
        const char c = str[i];
        if (c == 'z')
            str.SetAt(i, 'a');
        else if (c == 'Z')
            str.SetAt(i, 'A');
        else
        {
            str.SetAt(i, char(c + 1));
            return str;
        }
    }
    str.Insert(0, strLetters[0] == 'Z' ? 'A' : 'a');
    return str;
}

CString CRFormats::GetFreeNumber(const CString& strPrefix, const CString& strSuffix, int nPad, int nFamily,
                                 int nVariant, const CStringArray& aTexts, const CArray<int, int>& aKinds) const
{
    const CString strStart = GetStartText(nFamily, nVariant);
    int nCandidate = strStart.IsEmpty() ? 1 : atoi(strStart);
    // The first number from the start that no member has: the numbers in
    // order, passed once, not the whole list again after each one taken.
    std::vector<int> aTaken;
    aTaken.reserve(size_t(aTexts.GetSize()));
    for (INT_PTR i = 0; i < aTexts.GetSize(); ++i)
        if (aKinds[i] == 1)
            aTaken.push_back(atoi(aTexts[i]));
    std::sort(aTaken.begin(), aTaken.end());
    for (auto it = std::lower_bound(aTaken.begin(), aTaken.end(), nCandidate); it != aTaken.end() && *it <= nCandidate; ++it)
        if (*it == nCandidate)
            ++nCandidate;
    CString strNumber;
    if (nPad == 0)
        strNumber.Format("%d", nCandidate);
    else
    {
        CString strNumberFormat;
        strNumberFormat.Format("%%0%id", nPad + 1);
        strNumber.Format(strNumberFormat, nCandidate);
    }
    return strPrefix + strNumber + strSuffix;
}

CString CRFormats::GetFreeLetters(const CString& strPrefix, const CString& strSuffix, int nFamily, int nVariant,
                                  const CStringArray& aTexts) const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    CString strCandidate = GetStartText(nFamily, nVariant);
    if (strCandidate.IsEmpty())
        strCandidate = "a";
    if (pDoc->pGetCommon()->nGetInt(69) != 0)
        strCandidate.MakeUpper();
    else
        strCandidate.MakeLower();
    int nSteps = 0;
    for (INT_PTR i = 0; i < aTexts.GetSize() && nSteps < 100; ++i)
        if (aTexts[i].CompareNoCase(strCandidate) == 0)
        {
            strCandidate = strNextLetters(strCandidate);
            ++nSteps;
            i = -1;
        }
    return strPrefix + strCandidate + strSuffix;
}

CString CRFormats::GetFreeMark(const CString& strFormat, int nFamily, int nVariant, const CStringArray& aTexts,
                               const CArray<int, int>& aKinds) const
{
    if (aTexts.GetSize() != aKinds.GetSize())
        return CString();
    const int nPad = kvmarks::nPadding(strFormat);
    const CString strTemplate = kvmarks::strWithoutPadding(strFormat);
    int nPos = -1;
    const int nKind = nFindMarkPlaceholder(strTemplate, nPos);
    if (nKind == 0)
        return strTemplate;
    const CString strPrefix = strTemplate.Left(nPos);
    const CString strSuffix = strTemplate.Mid(nPos + 1);
    if (nKind == 1)
        return GetFreeNumber(strPrefix, strSuffix, nPad, nFamily, nVariant, aTexts, aKinds);
    return GetFreeLetters(strPrefix, strSuffix, nFamily, nVariant, aTexts);
}

CString CRFormats::GetNextMarkIn(int nFlatIndex, CRTrussAr& aTrusses) const
{
    return CRMarkRun(*this, aTrusses).strTake(nFlatIndex);
}

struct CRMarkRun::CTaken
{
    explicit CTaken(const CString& strFormatIn) : strFormat(strFormatIn), pattern(strFormatIn) {}
    CString strFormat;
    kvmarks::MarkPattern pattern;
    CStringArray aTexts;
    CArray<int, int> aKinds;
};

CRMarkRun::CRMarkRun(const CRFormats& formats, CRTrussAr& aTrusses) : m_formats(formats), m_aTrusses(aTrusses) {}

CRMarkRun::~CRMarkRun() = default;

CRMarkRun::CTaken& CRMarkRun::rTakenOf(const CString& strFormat)
{
    for (const auto& pTaken : m_aTaken)
        if (pTaken->strFormat == strFormat)
            return *pTaken;
    auto pTaken = std::make_unique<CTaken>(strFormat);
    // The members' marks as they are now, with those handed out: a mark the
    // caller gave a member of the list counts twice, which changes no free
    // mark.
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (const CRTruss* pTruss = m_aTrusses.pGetTruss(i))
            kvmarks::vCollect(pTruss->m_strMark, pTaken->pattern, pTaken->aTexts, pTaken->aKinds);
    for (INT_PTR i = 0; i < m_aHanded.GetSize(); ++i)
        kvmarks::vCollect(m_aHanded[i], pTaken->pattern, pTaken->aTexts, pTaken->aKinds);
    m_aTaken.push_back(std::move(pTaken));
    return *m_aTaken.back();
}

CString CRMarkRun::strTake(int nFlatIndex)
{
    int nFamily = 0, nVariant = 0;
    m_formats.vGetTypePos(nFlatIndex, nFamily, nVariant);
    const CTaken& taken = rTakenOf(m_formats.GetMarkFormat(nFamily, nVariant));
    const CString strMark = m_formats.GetFreeMark(taken.strFormat, nFamily, nVariant, taken.aTexts, taken.aKinds);
    m_aHanded.Add(strMark);
    for (const auto& pTaken : m_aTaken)
        kvmarks::vCollect(strMark, pTaken->pattern, pTaken->aTexts, pTaken->aKinds);
    return strMark;
}

CString CRFormats::GetNextMark(int nFlatIndex) const
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussAr aNone;
    return GetNextMarkIn(nFlatIndex, pDoc != nullptr ? *pDoc->pGetAllTrussAr() : aNone);
}

CString CRFormats::GetNextPanelMark(int nVariant) const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || nVariant < 0 || nVariant > 2)
        return CString();
    const CString strFormat = GetMarkFormat(12, nVariant);
    const kvmarks::MarkPattern pattern(strFormat);
    CStringArray aTexts;
    CArray<int, int> aKinds;
    if (nVariant == 1)
    {
        CRObAr* pCassettes = pDoc->pGetCassetteAr();
        for (INT_PTR i = 0; i < pCassettes->GetSize(); ++i)
            if (const auto* pCassette = dynamic_cast<const CRCassette*>(pCassettes->GetAt(i)))
                kvmarks::vCollect(pCassette->m_csMark, pattern, aTexts, aKinds);
    }
    else
    {
        CRObAr* pSheets = pDoc->pGetDeckingComponentAr();
        for (INT_PTR i = 0; i < pSheets->GetSize(); ++i)
            if (const auto* pSheet = dynamic_cast<const CRDeckingComponent*>(pSheets->GetAt(i)))
                kvmarks::vCollect(pSheet->m_strName, pattern, aTexts, aKinds);
    }
    return GetFreeMark(strFormat, 12, nVariant, aTexts, aKinds);
}

CString CRFormats::GetShiftedMark(const CString& strMark, CRTruss* pTruss, int nStep) const
{
    if (!bHasDigit(strMark))
    {
        CString str = strMark;
        vShiftLetters(str, nStep, str.GetLength() - 1);
        return str;
    }
    int nPad = 0;
    if (pTruss != nullptr)
    {
        const int f = pTruss->m_Type.m_nFamily, v = pTruss->m_Type.m_nVariant;
        if (f >= 0 && f < nFormatFamilyCount && v >= 0 && v < m_aMarkFormats[f].GetSize())
            nPad = kvmarks::nPadding(m_aMarkFormats[f][v]);
    }
    CString strPrefix, strNumber, strSuffix;
    vSplitLittra(strMark, strPrefix, strNumber, strSuffix);
    CString strResult;
    if (nPad > 0)
    {
        CString strFormat;
        strFormat.Format("%%s%%0%id%%s", nPad + 1);
        strResult.Format(strFormat, (LPCTSTR)strPrefix, atoi(strNumber) + nStep, (LPCTSTR)strSuffix);
    }
    else
        strResult.Format("%s%i%s", (LPCTSTR)strPrefix, atoi(strNumber) + nStep, (LPCTSTR)strSuffix);
    return strResult;
}

void CRFormats::vShiftMarks(const std::vector<std::pair<CString, CRTruss*>>& aMarks, int nStep,
                            CStringArray& aResult) const
{
    for (const auto& mark : aMarks)
        aResult.Add(GetShiftedMark(mark.first, mark.second, nStep));
}

// How the common settings lie in the project file body, and how a file of an
// older version that held fewer settings fills the ones it lacks.
#include "project/RCommon.h"

#include "app/KapDoc.h"
#include "loads/RWindInput.h"
#include "platform/afx/AfxArchive.h"
#include "project/DesignCodeDefaults.h"
#include "trussdata/RFormats.h"
#include "trussdata/RecordFormat.h"
#include "trussdata/TrussType.h"

#include <algorithm>

namespace kvcommonserialize
{
// Files before this format carry no flag block.
constexpr short nFlagFormat = 380;

// How many values of a stored block to keep and how many to step over.
int nReadCount(CArchive& ar, int nSize, int& nSurplus)
{
    WORD wCount = 0;
    ar >> wCount;
    const int nKeep = std::min<int>(wCount, nSize);
    nSurplus = wCount - nKeep;
    return nKeep;
}

void vSkip(CArchive& ar, int nBytes)
{
    BYTE ab[64];
    while (nBytes > 0)
    {
        const int nPart = std::min<int>(nBytes, int(sizeof ab));
        if (ar.Read(ab, UINT(nPart)) != UINT(nPart))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        nBytes -= nPart;
    }
}
} // namespace kvcommonserialize

void CRCommon::Serialize(CArchive& ar)
{
    using namespace kvcommonserialize;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    const short nFormat = nGetRecordFormat(ar);
    // Without a document of its own the per-code defaults follow the active one.
    const int nDesignCode = pDoc != nullptr ? pDoc->eDesignCode : -2;

    if (ar.IsStoring())
    {
        if (pDoc != nullptr && pDoc->eDesignCode != 3)
            vSyncWindCalcCommon(pDoc, true);
        ar << WORD(nIntCount);
        for (short n : m_anInt)
            ar << n;
        ar << WORD(nRealCount);
        for (double d : m_adReal)
            ar << d;
        ar << WORD(nTextCount);
        for (const CString& str : m_astrText)
            ar << str;
        if (nFormat >= nFlagFormat)
        {
            ar << WORD(nFlagCount);
            for (int i = 0; i < nFlagCount; ++i)
                // The design program expects flag 2 set in every file.
                ar << BYTE(i == 2 ? 1 : m_abFlag[i]);
        }
        vShareWithCatalogue(pDoc, nFormat);
        return;
    }

    vReadInts(ar);
    vReadReals(ar, nDesignCode);
    vReadTexts(ar);
    if (nFormat >= nFlagFormat)
        vReadFlags(ar);
    vShareWithCatalogue(pDoc, nFormat);
}

// Older formats kept the mark text size and the cassette type's name among
// the common settings rather than in the type catalogue.
void CRCommon::vShareWithCatalogue(CKapDoc* pDoc, int nFormat) const
{
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    if (pFormats == nullptr || nFormat > 516)
        return;
    if (nFormat < 489)
        for (int f = 0; f < nFormatFamilyCount; ++f)
            for (int v = 0; v < nGetFamilyVariantCount(f); ++v)
                pFormats->vSetTextSize(f, v, m_adReal[4]);
    if (!m_astrText[23].IsEmpty())
        pFormats->vSetTypeName(12, 1, m_astrText[23]);
}

void CRCommon::vReadInts(CArchive& ar)
{
    int nSurplus = 0;
    const int n = kvcommonserialize::nReadCount(ar, nIntCount, nSurplus);
    for (int i = 0; i < n; ++i)
        ar >> m_anInt[i];
    kvcommonserialize::vSkip(ar, nSurplus * int(sizeof(short)));

    if (n <= 156)
        m_anInt[156] = m_anInt[144];
    if (n <= 164)
        m_anInt[164] = m_anInt[161];
    if (n <= 294)
        m_anInt[294] = m_anInt[109];
    if (n <= 300)
        m_anInt[300] = m_anInt[6];
    if (n <= 325)
    {
        m_anInt[325] = m_anInt[130];
        if (m_anInt[325] == 2)
            m_anInt[325] = 0;
    }
}

void CRCommon::vReadReals(CArchive& ar, int nDesignCode)
{
    int nSurplus = 0;
    const int m = kvcommonserialize::nReadCount(ar, nRealCount, nSurplus);
    for (int i = 0; i < m; ++i)
        ar >> m_adReal[i];
    kvcommonserialize::vSkip(ar, nSurplus * int(sizeof(double)));

    if (m <= 39)
        m_adReal[39] = m_adReal[9];
    if (m <= 69)
        m_adReal[69] = m_adReal[10];
    if (m <= 87)
        m_adReal[87] = dDefaultCommonReal87(nDesignCode);
    if (m <= 88)
        m_adReal[88] = dDefaultCommonReal88(nDesignCode);
    if (m <= 95)
        m_adReal[95] = nDefaultCommonReal95(nDesignCode);
    if (m <= 99)
        m_adReal[99] = m_adReal[2];
    if (m <= 144)
        m_adReal[144] = m_adReal[76];
}

void CRCommon::vReadTexts(CArchive& ar)
{
    int nSurplus = 0;
    const int n = kvcommonserialize::nReadCount(ar, nTextCount, nSurplus);
    for (int i = 0; i < n; ++i)
        ar >> m_astrText[i];
    CString strDropped;
    for (int i = 0; i < nSurplus; ++i)
        ar >> strDropped;
}

void CRCommon::vReadFlags(CArchive& ar)
{
    int nSurplus = 0;
    const int n = kvcommonserialize::nReadCount(ar, nFlagCount, nSurplus);
    for (int i = 0; i < n; ++i)
    {
        BYTE b = 0;
        ar >> b;
        m_abFlag[i] = b == 1 ? 1 : 0;
    }
    kvcommonserialize::vSkip(ar, nSurplus);
    if (n <= 25)
        m_abFlag[25] = 1;
}

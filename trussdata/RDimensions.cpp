#include "trussdata/RDimensions.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "project/DesignCodeDepths.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "trussdata/RecordFormat.h"

#include <algorithm>
#include <initializer_list>
#include "runtime/DebugTrace.h"

IMPLEMENT_DYNAMIC(CRDimData, CObject)
IMPLEMENT_DYNAMIC(CRDimensions, CObject)

namespace kvdimensions
{
constexpr short nFirstStoredFormat = 117;
constexpr short nActiveFormat = 124;
constexpr short nGradeFormat = 163;
constexpr short nLockFormat = 169;
constexpr short nExtraTextFormat = 391;
constexpr short nMaskedCountFormat = 464;
// Stored counts from format 464 are combined with this value; files pass
// between programs that agree on it.
constexpr unsigned short nCountMask = 0x4B56;

// A whole number of millimetres from a setting; a value no whole number
// can hold (a damaged file, or no number at all) gives none.
int nWholeOrNone(double d) { return d > -2147483648.0 && d < 2147483648.0 ? int(d) : 0; }

// What a document's design code and settings give the defaults.
struct CDocValues
{
    explicit CDocValues(CKapDoc* pDoc)
    {
        if (pDoc == nullptr)
            return;
        nCode = pDoc->eDesignCode;
        bUK = bIsUKCode(nCode);
        dSetting10 = pDoc->pGetCommon()->dGetReal(10);
        nSetting231 = pDoc->nGetCommonInt(231);
    }
    int nWidth() const { return nWholeOrNone(dSetting10 + 0.5); }
    bool bNorwegian() const { return nCode == 2 || nCode == 104; }
    int nCode = 0;
    bool bUK = false;
    double dSetting10 = 0.0;
    int nSetting231 = 0;
};

int nDefaultLastWidth(int nSetting231)
{
    switch (nSetting231) {
    case 0: return 195;
    case 1: return 219;
    case 2: return 254;
    case 3: return 222;
    case 4: case 5: return 305;
    case 6: return 426;
    default: return 0;
    }
}
} // namespace kvdimensions

CRDimData::CRDimData(const CRDimData& src) : CObject() { *this = src; }

namespace kvdimensions
{
// A record that changes a block it shares copies every entry, and most
// entries hold no texts: two texts with one buffer are the same text already
// (a copied text shares its block until either changes), so only a text of
// its own is copied.
void vCopyText(CString& strTo, const CString& strFrom)
{
    if (strTo.GetString() != strFrom.GetString())
        strTo = strFrom;
}
} // namespace kvdimensions

CRDimData& CRDimData::operator=(const CRDimData& src)
{
    m_nId = src.m_nId;
    m_nGroup = src.m_nGroup;
    m_nDepth = src.m_nDepth;
    kvdimensions::vCopyText(m_strText, src.m_strText);
    kvdimensions::vCopyText(m_strGrade, src.m_strGrade);
    m_nLockCode = src.m_nLockCode;
    m_nMaxDepth = src.m_nMaxDepth;
    kvdimensions::vCopyText(m_strExtra, src.m_strExtra);
    return *this;
}

namespace kvdimensions
{
// An entry read in the record's format: the record reads its four dozen
// entries in one format, asked of the archive once for all of them.
void vReadEntry(CArchive& ar, short nFormat, CRDimData& entry)
{
    short nId = 0, nGroup = 0, nDepth = 0;
    ar >> nId >> nGroup >> nDepth >> entry.m_strText;
    entry.m_nId = nId;
    entry.m_nGroup = nGroup;
    entry.m_nDepth = nDepth;
    entry.m_strGrade.Empty();
    entry.m_strExtra.Empty();
    entry.m_nLockCode = -1;
    entry.m_nMaxDepth = 0;
    if (nFormat >= kvdimensions::nGradeFormat)
        ar >> entry.m_strGrade;
    if (nFormat >= kvdimensions::nLockFormat)
        ar >> entry.m_nLockCode >> entry.m_nMaxDepth;
    if (nFormat >= kvdimensions::nExtraTextFormat)
        ar >> entry.m_strExtra;
}
} // namespace kvdimensions

void CRDimData::Serialize(CArchive& ar)
{
    const short nFormat = nGetRecordFormat(ar);
    if (ar.IsStoring()) {
        ar << short(m_nId) << short(m_nGroup) << short(m_nDepth) << m_strText;
        if (nFormat >= kvdimensions::nGradeFormat)
            ar << m_strGrade;
        if (nFormat >= kvdimensions::nLockFormat)
            ar << m_nLockCode << m_nMaxDepth;
        if (nFormat >= kvdimensions::nExtraTextFormat)
            ar << m_strExtra;
        return;
    }
    kvdimensions::vReadEntry(ar, nFormat, *this);
}

int nGetDimCount(int nFormat)
{
    static const int s_aLimits[][2] = {{338, 26}, {346, 30}, {360, 33}, {375, 35}, {376, 36}, {414, 38},
                                       {430, 39}, {436, 43}, {460, 47}, {490, 48}};
    for (const auto& limit : s_aLimits)
        if (nFormat < limit[0])
            return limit[1];
    return 51;
}

CRDimensions::CRDimensions() { vSetDefaults(); }

CRDimensions::~CRDimensions() = default;

// A block that more than one record holds never holds an extra text: a copy
// leaves them out, so the source's block is shared only while it holds none.
CRSharedItems<CRDimData> CRDimensions::aItemsFor(const CRDimensions& src)
{
    signed char nExtras = src.m_aItems.nNote();
    if (nExtras < 0) {
        nExtras = 0;
        for (int i = 0; i < src.nGetCount() && nExtras == 0; ++i)
            if (!src.pItemAt(i)->m_strExtra.IsEmpty())
                nExtras = 1;
        src.m_aItems.vNote(nExtras);
    }
    if (nExtras == 0)
        return src.m_aItems;
    CRSharedItems<CRDimData> copy;
    CArray<CRDimData, const CRDimData&>& aCopy = copy.aEdit();
    aCopy.SetSize(src.nGetCount());
    for (int i = 0; i < src.nGetCount(); ++i) {
        aCopy[i] = *src.pItemAt(i);
        aCopy[i].m_strExtra.Empty();
    }
    copy.vNote(0);
    return copy;
}

CRDimensions::CRDimensions(const CRDimensions& src) : CObject(), m_aItems(aItemsFor(src))
{
    m_bActive = src.m_bActive;
    m_bGradeActive = src.m_bGradeActive;
    m_bLockActive = src.m_bLockActive;
    m_bMaxDimActive = src.m_bMaxDimActive;
}

CRDimensions& CRDimensions::operator=(const CRDimensions& src)
{
    if (this == &src)
        return *this;
    m_aItems = aItemsFor(src);
    m_bActive = src.m_bActive;
    m_bGradeActive = src.m_bGradeActive;
    m_bLockActive = src.m_bLockActive;
    m_bMaxDimActive = src.m_bMaxDimActive;
    return *this;
}

void CRDimensions::vAppendDefault(int nId, int nDepth) { m_aItems.aEdit().Add(CRDimData(nId, nId + 1, nDepth)); }

void CRDimensions::vSetDefaults(CKapDoc* pDoc)
{
    const kvdimensions::CDocValues doc(pDoc);
    m_bOwnValues = m_bActive = 1;
    m_bGradeActive = m_bLockActive = m_bMaxDimActive = 0;
    // Every truss made starts with these four dozen entries and a project's
    // read makes thousands: one block for them, filled where they lie.
    constexpr int nDefaults = 48;
    vRemoveAll();
    CArray<CRDimData, const CRDimData&>& aItems = m_aItems.aEdit();
    aItems.SetSize(nDefaults);
    for (int nId = 0; nId < nDefaults; ++nId) {
        int nDepth = 145;
        if (nId == 10 || nId == 20)
            nDepth = doc.bUK ? 72 : 145;
        else if (nId == 11)
            nDepth = doc.bUK ? 60 : 0;
        else if ((nId >= 26 && nId <= 29) || nId == 38)
            nDepth = 47;
        else if (nId >= 30 && nId <= 32)
            nDepth = 0;
        else if (nId == 33)
            nDepth = pDoc != nullptr ? doc.nWidth() : 48;
        else if (nId == 34)
            nDepth = pDoc != nullptr ? doc.nWidth() : 36;
        else if (nId == 35)
            nDepth = pDoc != nullptr ? nGetDefaultFloorTrussDepth(doc.nCode) : 45;
        else if (nId == 39 || nId == 40)
            nDepth = pDoc != nullptr ? doc.nWidth() : 0;
        else if (nId == 43 || nId == 45)
            nDepth = 140;
        else if (nId == 44)
            nDepth = 120;
        else if (nId == 46)
            nDepth = 100;
        else if (nId == 47)
            nDepth = 72;
        CRDimData* pEntry = &aItems[nId];
        pEntry->m_nId = nId;
        pEntry->m_nGroup = nId + 1;
        pEntry->m_nDepth = nDepth;
    }
}

void CRDimensions::vUpgradeDefaults(int nFormat, CKapDoc* pDoc)
{
    // From format 514 on only a list shorter than 42 entries takes a row:
    // every mark's record of a house is read through here, and the depths
    // the rows would add were looked up all the same.
    if (!bHasItem(0) || (nFormat >= 514 && nGetCount() >= 42))
        return;
    const kvdimensions::CDocValues doc(pDoc);
    const auto dim = [this](int nId) { return nGetDim(nId); };
    const auto atPos = [this](int nPos) { return nGetCount() > nPos ? pItemAt(nPos)->m_nDepth : 145; };
    // Each row of the upgrade: the format it applies below (0 for every
    // format), the entry count it applies below (0 for any) and what it adds.
    const auto row = [&](int nBelow, int nCountBelow, std::initializer_list<std::pair<int, int>> aEntries) {
        if (nBelow != 0 && nFormat >= nBelow)
            return;
        if (nCountBelow != 0 && nGetCount() >= nCountBelow)
            return;
        for (const auto& [nId, nDepth] : aEntries)
            vAppendDefault(nId, nDepth);
    };
    const bool bUK = doc.bUK;
    row(183, 0, {{9, 145}, {10, bUK ? 72 : 145}, {11, bUK ? 60 : -1}});
    row(187, 0, {{12, 145}});
    if (nFormat < 191) {
        const int n13 = atPos(5), n14 = atPos(6);
        row(191, 0, {{13, n13}, {14, n14}});
    }
    row(193, 0, {{15, 145}});
    row(202, 0, {{16, 145}});
    // Depths that refer to other entries are taken as each row is reached.
    if (nFormat < 218)
        row(218, 0, {{17, bUK ? 147 : dim(5)}});
    if (nFormat < 236)
        row(236, 0, {{18, bUK ? 120 : dim(5)}, {19, bUK ? 120 : dim(6)}});
    if (nFormat < 262)
        row(262, 0, {{20, dim(10)}});
    if (nFormat < 276) {
        vAppendDefault(21, bUK ? dim(18) : dim(0));
        vAppendDefault(22, bUK ? dim(19) : dim(20));
        vAppendDefault(23, dim(21));
        vAppendDefault(24, dim(22));
    }
    if (nFormat < 281)
        row(281, 0, {{25, dim(0)}});
    const int nTruncated = kvdimensions::nWholeOrNone(doc.dSetting10);
    const int n47 = bUK ? 47 : nTruncated;
    row(338, 30, {{26, n47}, {27, n47}, {28, n47}, {29, n47}});
    row(346, 33, {{30, nGetDefaultWebDepth(doc.nCode)}, {31, nGetDefaultCollarDepth(doc.nCode)},
                  {32, nGetDefaultRoomVerticalDepth(doc.nCode)}});
    row(360, 35, {{33, doc.bNorwegian() ? 48 : doc.nWidth()}, {34, doc.bNorwegian() ? 36 : doc.nWidth()}});
    row(375, 36, {{35, nGetDefaultFloorTrussDepth(doc.nCode)}});
    row(376, 38, {{36, dim(0)}, {37, dim(3)}});
    row(414, 39, {{38, 219}});
    row(430, 43, {{39, dim(33)}, {40, dim(33)}});
    row(0, 42, {{41, dim(26)}, {42, dim(26)}});
    row(436, 47, {{43, 140}, {44, 120}, {45, 140}, {46, 100}});
    row(460, 48, {{47, dim(26)}});
    row(491, 51, {{48, 47}, {49, 47}});
    row(514, 51, {{50, kvdimensions::nDefaultLastWidth(doc.nSetting231)}});
}

void CRDimensions::vFixOldDepths(CKapDoc* pDoc)
{
    if (!bHasItem(0))
        return;
    const bool bUK = kvdimensions::CDocValues(pDoc).bUK;
    CArray<CRDimData, const CRDimData&>& aItems = m_aItems.aEdit();
    for (int i = 0; i < nGetCount(); ++i) {
        CRDimData* p = &aItems[i];
        if (p->m_nId == 10 || p->m_nId == 20)
            p->m_nDepth = bUK ? 72 : 145;
        else if (p->m_nId == 11)
            p->m_nDepth = bUK ? 60 : 0;
    }
}

void CRDimensions::vRemoveAll() { m_aItems.RemoveAll(); }

void CRDimensions::vAddEntry(int nId, int nGroup, int nDepth, const CString& strGrade, int nLockCode, int nMaxDepth,
                             const CString& strExtra)
{
    CArray<CRDimData, const CRDimData&>& aItems = m_aItems.aEdit();
    CRDimData* p = &aItems[aItems.Add(CRDimData(nId, nGroup, nDepth))];
    p->m_strGrade = strGrade;
    p->m_nLockCode = nLockCode;
    p->m_nMaxDepth = nMaxDepth;
    p->m_strExtra = strExtra;
}

const CRDimData* CRDimensions::pFindItem(int nId) const
{
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nId == nId)
            return pItemAt(i);
    return nullptr;
}

// A block shared with other records is copied only for a real change:
// most members set the project's own depths again.
template <class T> void CRDimensions::vSetField(int nId, T CRDimData::*pField, const T& value)
{
    int nFirst = 0;
    while (nFirst < nGetCount() && (pItemAt(nFirst)->m_nId != nId || pItemAt(nFirst)->*pField == value))
        ++nFirst;
    if (nFirst == nGetCount())
        return;
    CArray<CRDimData, const CRDimData&>& aItems = m_aItems.aEdit();
    for (int i = nFirst; i < nGetCount(); ++i)
        if (aItems[i].m_nId == nId)
            aItems[i].*pField = value;
}

bool CRDimensions::bHasItem(int nId) const { return pFindItem(nId) != nullptr; }

int CRDimensions::nGetIdAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < nGetCount() ? pItemAt(nIndex)->m_nId : 0;
}

int CRDimensions::nGetDimAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < nGetCount() ? pItemAt(nIndex)->m_nDepth : 0;
}

int CRDimensions::nGetDim(int nId) const
{
    const CRDimData* p = pFindItem(nId);
    return p != nullptr ? p->m_nDepth : 0;
}

void CRDimensions::vSetDim(int nId, int nDepth)
{
    vSetField(nId, &CRDimData::m_nDepth, nDepth);
}

int CRDimensions::nGetLockCode(int nId) const
{
    const CRDimData* p = pFindItem(nId);
    return p != nullptr ? p->m_nLockCode : 0;
}

void CRDimensions::vSetItemExtra(int nId, int nLockCode)
{
    vSetField(nId, &CRDimData::m_nLockCode, nLockCode);
}

int CRDimensions::nGetItemValue(int nId) const
{
    const CRDimData* p = pFindItem(nId);
    return p != nullptr ? p->m_nMaxDepth : 0;
}

void CRDimensions::vSetItemValue(int nId, int nMaxDepth)
{
    vSetField(nId, &CRDimData::m_nMaxDepth, nMaxDepth);
}

CString CRDimensions::GetGrade(int nId) const
{
    const CRDimData* p = pFindItem(nId);
    return p != nullptr ? p->m_strGrade : CString();
}

CString CRDimensions::GetText(int nId) const
{
    const CRDimData* p = pFindItem(nId);
    return p != nullptr ? p->m_strText : CString();
}

void CRDimensions::vSetText(int nId, const CString& strText)
{
    vSetField(nId, &CRDimData::m_strText, strText);
}

void CRDimensions::vSetGrade(int nId, const CString& strGrade)
{
    vSetField(nId, &CRDimData::m_strGrade, strGrade);
}

CString CRDimensions::GetExtraText(int nId) const
{
    const CRDimData* p = pFindItem(nId);
    return p != nullptr ? p->m_strExtra : CString();
}

void CRDimensions::Serialize(CArchive& ar)
{
    const short nFormat = nGetRecordFormat(ar);
    if (nFormat < kvdimensions::nFirstStoredFormat)
        return;
    const bool bMasked = nFormat >= kvdimensions::nMaskedCountFormat;
    if (ar.IsStoring()) {
        const int nCount = std::min(nGetCount(), nGetDimCount(nFormat));
        ar << (unsigned short)(bMasked ? nCount ^ kvdimensions::nCountMask : nCount);
        // Storing changes no entry: a block other records hold stays theirs too.
        for (int i = 0; i < nCount; ++i)
            const_cast<CRDimData*>(pItemAt(i))->Serialize(ar);
    } else {
        vRemoveAll();
        unsigned short nStored = 0;
        ar >> nStored;
        const int nCount = bMasked ? nStored ^ kvdimensions::nCountMask : nStored;
        // One block for the entries a project stores; a damaged count asks
        // for no more than that before its entries are there to be read.
        CArray<CRDimData, const CRDimData&>& aItems = m_aItems.aEdit();
        aItems.SetSize(0, std::min(nCount, nGetDimCount(nFormat)));
        for (int i = 0; i < nCount; ++i) {
            aItems.SetSize(i + 1);
            kvdimensions::vReadEntry(ar, nFormat, aItems[i]);
        }
        if (bHasItem(0)) {
            if (nCount < 5)
                vAppendDefault(4, 145);
            if (nCount < 6)
                for (int nId : {5, 6, 7, 8})
                    vAppendDefault(nId, 145);
        }
        // A project the project search reads only for its texts keeps its
        // list as stored: nothing of it is ever shown or saved.
        CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
        if (pDoc == nullptr || !pDoc->m_bQuiet)
            vUpgradeDefaults(nFormat, pDoc);
    }
    for (auto [nFrom, pFlag] : {std::pair{kvdimensions::nActiveFormat, &m_bActive},
                                {kvdimensions::nGradeFormat, &m_bGradeActive},
                                {kvdimensions::nLockFormat, &m_bLockActive},
                                {kvdimensions::nLockFormat, &m_bMaxDimActive}}) {
        if (nFormat < nFrom)
            continue;
        if (ar.IsStoring())
            vWriteRecordFlag(ar, *pFlag);
        else
            *pFlag = nReadRecordFlag(ar);
    }
}

int CRDimensions::nGetMaxValue(int nGroup) const
{
    int nMax = 0;
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nGroup == nGroup && pItemAt(i)->m_nDepth > nMax)
            nMax = pItemAt(i)->m_nDepth;
    return nMax;
}

void CRDimensions::vDebugPrint(int nCategory) const
{
    if (nCategory != 14)
        return;
    CString strLine;
    strLine.Format("CRDimensions active %d own %d", m_bActive, m_bOwnValues);
    vTrace(0, strLine);
    for (int i = 0; i < nGetCount(); ++i)
    {
        const CRDimData* p = pItemAt(i);
        strLine.Format("\tid %d group %d depth %d grade %s text %s lock %d max %d", p->m_nId, p->m_nGroup, p->m_nDepth,
                       (LPCTSTR)p->m_strGrade, (LPCTSTR)p->m_strText, p->m_nLockCode, p->m_nMaxDepth);
        vTrace(0, strLine);
    }
}

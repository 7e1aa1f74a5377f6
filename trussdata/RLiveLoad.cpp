/*
 * Keeps live loads as a flat list of entries and finds them by a case number from 1 to 6, which
 * stands for a group and a kind. Lookups walk the list and answer from the first entry that
 * matches, while changes reach each entry that matches. An entry stores and loads itself, and the
 * record around it writes the count, decides by the archive's record format which entries take
 * part, and on loading fills in what an older format did not carry. The entries are held by value,
 * so copying a record copies them through their own assignment.
 */
#include "trussdata/RLiveLoad.h"

#include "trussdata/RecordFormat.h"

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "runtime/DebugTrace.h"

IMPLEMENT_DYNAMIC(CRLive, CObject)
IMPLEMENT_DYNAMIC(CRLiveLoad, CObject)

namespace kvliveload
{
// Project formats from which the live loads of group 3 are stored and each
// entry carries its own active flag.
constexpr short nEntryActiveFormat = 445;
constexpr short nFormerActiveFormat = 124;
constexpr short nFirstStoredFormat = 117;

void vCaseToGroupKind(int nCase, int& nGroup, int& nKind)
{
    if (nCase < 1 || nCase > 6) {
        nGroup = nKind = 0;
        return;
    }
    // Integer division pairs the cases: case 3 gives group (3 + 1) / 2 = 2 and kind 2 - 1 = 1,
    // case 6 gives group 7 / 2 = 3 and kind 2 - 0 = 2.
    nGroup = (nCase + 1) / 2;
    nKind = 2 - nCase % 2;
}
} // namespace kvliveload

int CRLive::nGetCase() const
{
    if (m_nKind > 2 || m_nGroup < 1 || m_nGroup > 3)
        return 0;
    // The way back from vCaseToGroupKind: group 3 with kind 1 gives 1 + 2 * 2 = 5.
    return m_nKind + 2 * (m_nGroup - 1);
}

CRLive& CRLive::operator=(const CRLive& src)
{
    // The copy constructor runs through this operator as well, so a field added to the class must
    // be copied here or it is lost whenever an entry is copied.
    m_nGroup = src.m_nGroup;
    m_nKind = src.m_nKind;
    m_dLoad = src.m_dLoad;
    m_dFactor = src.m_dFactor;
    m_bActive = src.m_bActive;
    return *this;
}

void CRLive::Serialize(CArchive& ar)
{
    const short nFormat = nGetRecordFormat(ar);
    if (ar.IsStoring()) {
        ar << short(m_nGroup) << short(m_nKind) << m_dLoad << m_dFactor;
        if (nFormat >= kvliveload::nEntryActiveFormat)
            vWriteRecordFlag(ar, m_bActive ? 1 : 0);
        return;
    }
    // Group and kind are stored as shorts but held as ints, so they are read through locals of the
    // stored width; reading into the members would take the wrong number of bytes.
    short nGroup = 0, nKind = 0;
    ar >> nGroup >> nKind >> m_dLoad >> m_dFactor;
    m_nGroup = nGroup;
    m_nKind = nKind;
    // An entry of an earlier format leaves its flag as it was; the record sets it once all entries
    // are read.
    if (nFormat >= kvliveload::nEntryActiveFormat)
        m_bActive = nReadRecordFlag(ar) != 0;
}

CRLiveLoad::CRLiveLoad() { vSetDefaults(); }

CRLiveLoad::~CRLiveLoad() = default;

// Both flags start from their initial values in the class, 0 and 1, whatever src holds.
CRLiveLoad::CRLiveLoad(const CRLiveLoad& src) : CObject(), m_aItems(src.m_aItems) {}

CRLiveLoad& CRLiveLoad::operator=(const CRLiveLoad& src)
{
    if (this != &src)
        m_aItems.Copy(src.m_aItems);
    return *this;
}

void CRLiveLoad::vSetDefaults()
{
    m_bFormerActive = 0;
    m_bOwnValues = 1;
    // The six entries stand in case order, case n at index n - 1. Later additions and removals may
    // end that order, so the lookups search by group and kind.
    m_aItems.SetSize(6);
    for (int nCase = 1; nCase <= 6; ++nCase) {
        int nGroup, nKind;
        kvliveload::vCaseToGroupKind(nCase, nGroup, nKind);
        m_aItems[nCase - 1] = CRLive(nGroup, nKind, 0.0, 1.0, false);
    }
}

void CRLiveLoad::vRemoveAll() { m_aItems.RemoveAll(); }

void CRLiveLoad::vAddItem(int nGroup, int nKind, double dLoad, double dFactor, bool bActive)
{
    m_aItems.Add(CRLive(nGroup, nKind, dLoad, dFactor, bActive));
}

template <class Fn> void CRLiveLoad::vForEachOfCase(int nCase, Fn fnChange)
{
    int nGroup, nKind;
    kvliveload::vCaseToGroupKind(nCase, nGroup, nKind);
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nGroup == nGroup && pItemAt(i)->m_nKind == nKind)
            fnChange(*pEditAt(i));
}

const CRLive* CRLiveLoad::pFindCase(int nCase) const
{
    int nGroup, nKind;
    kvliveload::vCaseToGroupKind(nCase, nGroup, nKind);
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(i)->m_nGroup == nGroup && pItemAt(i)->m_nKind == nKind)
            return pItemAt(i);
    return nullptr;
}

bool CRLiveLoad::bHasCase(int nCase) const { return pFindCase(nCase) != nullptr; }

bool CRLiveLoad::bIsActive(int nCase) const
{
    const CRLive* p = pFindCase(nCase);
    return p != nullptr && p->m_bActive;
}

double CRLiveLoad::dGetLoad(int nCase) const
{
    const CRLive* p = pFindCase(nCase);
    return p != nullptr ? p->m_dLoad : 0.0;
}

double CRLiveLoad::dGetFactor(int nCase) const
{
    const CRLive* p = pFindCase(nCase);
    return p != nullptr ? p->m_dFactor : 0.0;
}

void CRLiveLoad::vSetActive(int nCase, bool bActive)
{
    vForEachOfCase(nCase, [&](CRLive& e) { e.m_bActive = bActive; });
}

void CRLiveLoad::vSetLoad(int nCase, double dLoad)
{
    vForEachOfCase(nCase, [&](CRLive& e) { e.m_dLoad = dLoad; });
}

void CRLiveLoad::vSetFactor(int nCase, double dFactor)
{
    vForEachOfCase(nCase, [&](CRLive& e) { e.m_dFactor = dFactor; });
}

int CRLiveLoad::nGetCaseAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= nGetCount())
        AfxThrowInvalidArgException();
    return pItemAt(nIndex)->nGetCase();
}

void CRLiveLoad::Serialize(CArchive& ar)
{
    const short nFormat = nGetRecordFormat(ar);
    if (nFormat < kvliveload::nFirstStoredFormat)
        return;
    const bool bWithGroup3 = nFormat >= kvliveload::nEntryActiveFormat;
    if (ar.IsStoring()) {
        short nCount = 0;
        // The count is taken with the same test as the writing loop below, because the reader
        // takes exactly that many entries. A default record stored in format 444 counts 4 of its 6
        // entries.
        for (int i = 0; i < nGetCount(); ++i)
            if (bWithGroup3 || pItemAt(i)->m_nGroup != 3)
                ++nCount;
        ar << nCount;
        for (int i = 0; i < nGetCount(); ++i)
            if (bWithGroup3 || pItemAt(i)->m_nGroup != 3)
                const_cast<CRLive*>(pItemAt(i))->Serialize(ar); // storing changes no entry
        if (!bWithGroup3)
            vWriteRecordFlag(ar, m_bFormerActive);
        return;
    }
    vRemoveAll();
    short nCount = 0;
    ar >> nCount;
    // The entry is added empty and then reads itself in its place in the list.
    for (int i = 0; i < nCount; ++i)
        pEditAt(int(m_aItems.Add(CRLive())))->Serialize(ar);
    if (bWithGroup3)
        return;
    if (nFormat >= kvliveload::nFormerActiveFormat)
        m_bFormerActive = nReadRecordFlag(ar);
    // This runs before the entries of group 3 are added, so the old flag does not switch those on.
    for (int i = 0; i < nGetCount(); ++i)
        pEditAt(i)->m_bActive = m_bFormerActive != 0;
    // Files of those formats knew no loads of group 3.
    for (int nCase : {5, 6}) {
        if (bHasCase(nCase))
            continue;
        int nGroup, nKind;
        kvliveload::vCaseToGroupKind(nCase, nGroup, nKind);
        vAddItem(nGroup, nKind, 0.0, 1.0, false);
    }
}

void CRLiveLoad::vDebugPrint(int nCategory) const
{
    if (nCategory != 14)
        return;
    CString strLine;
    strLine.Format("CRLiveLoad own %d", m_bOwnValues);
    vTrace(0, strLine);
    for (int i = 0; i < m_aItems.GetSize(); ++i)
    {
        const CRLive* p = pItemAt(i);
        strLine.Format("\tgroup %d kind %d value %g factor %g active %d", p->m_nGroup, p->m_nKind, p->m_dLoad,
                       p->m_dFactor, p->m_bActive ? 1 : 0);
        vTrace(0, strLine);
    }
}

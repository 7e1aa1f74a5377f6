// How the dead-load and bracing records of a member and of the project lie
// in the project file.
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RecordFormat.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"

namespace kvrecordstorage
{
// These are the format versions from which a part of a record is stored. Reading and writing must
// test the same constant, or everything after that part is read from the wrong place.
constexpr short nFirstStoredFormat = 117;
constexpr short nActiveFlagFormat = 124;
constexpr short nDeadFactorFormat = 294;
constexpr short nCoveringFormat = 356;
constexpr short nRoofHorizontalFormat = 170;
constexpr short nWindBraceFormat = 376;
// The design program keeps load factors in single precision.
const double dDefaultFactor = double(1.2f);
} // namespace kvrecordstorage

short nGetRecordFormat(const CArchive& ar)
{
    // An archive without a CKapDoc gives 0, which is below every threshold here. The two list
    // records are then skipped entirely, both when loading and when storing.
    const CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    return pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
}

int nReadRecordFlag(CArchive& ar)
{
    BYTE b = 0;
    ar >> b;
    return b;
}

void vWriteRecordFlag(CArchive& ar, int bFlag) { ar << BYTE(bFlag != 0 ? 1 : 0); }

void CRDead::Serialize(CArchive& ar)
{
    const short nFormat = nGetRecordFormat(ar);
    if (ar.IsStoring()) {
        // The numbers are stored as short although the fields are set from wider types, so the
        // reader below must use short variables in the same order.
        ar << short(m_nLoadNo) << short(m_nMemberKind) << m_dLoad;
        if (nFormat >= kvrecordstorage::nDeadFactorFormat)
            ar << m_dFactor;
        return;
    }
    short nLoadNo = 0, nKind = 0;
    ar >> nLoadNo >> nKind >> m_dLoad;
    m_nLoadNo = nLoadNo;
    m_nMemberKind = nKind;
    if (nFormat >= kvrecordstorage::nDeadFactorFormat)
        ar >> m_dFactor;
    else
        m_dFactor = kvrecordstorage::dDefaultFactor;
}

void CRDeadLoad::Serialize(CArchive& ar)
{
    const short nFormat = nGetRecordFormat(ar);
    // This return comes before vRemoveAll, so loading such a format leaves the present list
    // untouched.
    if (nFormat < kvrecordstorage::nFirstStoredFormat)
        return;
    if (ar.IsStoring()) {
        ar << short(nGetCount());
        for (int i = 0; i < nGetCount(); ++i)
            const_cast<CRDead*>(pItemAt(i))->Serialize(ar); // storing changes no entry
        vWriteRecordFlag(ar, m_bActive);
        return;
    }
    vRemoveAll();
    short nCount = 0;
    ar >> nCount;
    // An empty entry is added first and then reads itself in place at the index Add returned.
    for (int i = 0; i < nCount; ++i)
        pEditAt(int(m_aItems.Add(CRDead())))->Serialize(ar);
    if (nFormat >= kvrecordstorage::nActiveFlagFormat)
        m_bActive = nReadRecordFlag(ar);
    // Records of before the louvred hip tile load lack it.
    if (nCount <= 3 && bHasItem(0))
        vAddItem(3, 4, 900.0, kvrecordstorage::dDefaultFactor);
}

void CRBracData::Serialize(CArchive& ar)
{
    const short nFormat = nGetRecordFormat(ar);
    if (ar.IsStoring()) {
        ar << short(m_nId) << short(m_nNumber) << short(m_nMode) << short(m_nCode) << m_dValue;
        if (nFormat >= kvrecordstorage::nCoveringFormat)
            ar << m_nCovering;
        return;
    }
    short nId = 0, nNumber = 0, nMode = 0, nCode = 0;
    ar >> nId >> nNumber >> nMode >> nCode >> m_dValue;
    m_nId = nId;
    m_nNumber = nNumber;
    m_nMode = nMode;
    m_nCode = nCode;
    // Set before the format test, so records without this value load as 0.
    m_nCovering = 0;
    if (nFormat >= kvrecordstorage::nCoveringFormat)
        ar >> m_nCovering;
}

void CRBracing::Serialize(CArchive& ar)
{
    const short nFormat = nGetRecordFormat(ar);
    if (nFormat < kvrecordstorage::nFirstStoredFormat)
        return;
    if (ar.IsStoring()) {
        // Formats before the wind brace know one item less of the own list.
        const int nCount = nGetCount() - (m_bOwnValues != 0 && nFormat < kvrecordstorage::nWindBraceFormat ? 1 : 0);
        // The shortened count is what is written, so the loop and a later reader agree. With own
        // values and six items, an older format gets five; the one left off is the last, so the
        // wind brace must stay at the end of the list.
        ar << short(nCount);
        for (int i = 0; i < nCount; ++i)
            const_cast<CRBracData*>(pItemAt(i))->Serialize(ar); // storing changes no entry
        vWriteRecordFlag(ar, m_bActive);
        return;
    }
    vRemoveAll();
    short nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; ++i)
        pEditAt(int(m_aItems.Add(CRBracData())))->Serialize(ar);
    if (nFormat >= kvrecordstorage::nActiveFlagFormat)
        m_bActive = nReadRecordFlag(ar);
    // A format below 170 passes both tests and gets both items, this one first. The order matters
    // because the wind brace has to end up last.
    if (nFormat < kvrecordstorage::nRoofHorizontalFormat)
        vAddItem(3, 4, 1, 3, 0.0, 0);
    // Restores the item that storing in an older format leaves off, with the default value 500 and
    // not the one the member had.
    if (nFormat < kvrecordstorage::nWindBraceFormat)
        vAddItem(5, 6, 1, 2, 500.0, 0);
}

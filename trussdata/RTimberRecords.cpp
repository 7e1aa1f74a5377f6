// What the property sheet's Material page and the material lists ask of
// the bracing and timber-size records: ids, groups and display order, which
// kinds apply to a member type, and the values several members share.
#include "trussdata/RBracing.h"
#include "trussdata/RDimensions.h"

#include "app/KapDoc.h"
#include "project/DesignCodeTests.h"
#include "trussdata/TrussType.h"

#include <cmath>

// Answers questions about bracing and timber-size records in three layers. Small lookups read one
// record by id, number or group; fixed tables decide which ids are listed and which apply to a
// member type; and the bCommon functions compare one value over a list of records. Those last
// treat a record of the wrong type, or one lacking the id asked for, as giving no answer, not as a
// difference.
double CRBracing::dGetValueByKind(int nNumber) const
{
    // The first entry with the number wins, and 0.0 also stands for no such entry.
    for (INT_PTR i = 0; i < m_aItems.GetSize(); ++i)
        if (pItemAt(int(i))->m_nNumber == nNumber)
            return pItemAt(int(i))->m_dValue;
    return 0.0;
}

// A missing id gives 0, the same as a stored 0, so bCommonDepth asks bHasItem first.
int CRBracing::nGetMode(int nId) const
{
    const CRBracData* p = pFindItem(nId);
    return p != nullptr ? p->m_nMode : 0;
}

int CRBracing::nGetCovering(int nId) const
{
    const CRBracData* p = pFindItem(nId);
    return p != nullptr ? p->m_nCovering : 0;
}

void CRBracing::vGetIdList(CArray<int, int>& aIds) const
{
    for (INT_PTR i = 0; i < m_aItems.GetSize(); ++i)
        aIds.Add(pItemAt(int(i))->m_nId);
}

// Collects the entries' depths, duplicates included, not their ids. The count covers this call
// only: two matches added to an unemptied array of three return 2, not 5.
int CRDimensions::nGetIdsOfGroup(int nGroup, CArray<int, int>& aDepths, bool bEmptyFirst) const
{
    if (bEmptyFirst)
        aDepths.RemoveAll();
    int nCount = 0;
    for (int i = 0; i < nGetCount(); ++i)
        if (pItemAt(int(i))->m_nGroup == nGroup) {
            aDepths.Add(pItemAt(int(i))->m_nDepth);
            ++nCount;
        }
    return nCount;
}

int CRDimensions::nGetGroup(int nId) const
{
    const CRDimData* p = pFindItem(nId);
    return p != nullptr ? p->m_nGroup : 0;
}

void CRDimensions::vAddCopyOf(int nSourceId, int nNewId)
{
    vAddEntry(nNewId, nNewId + 1, nGetDim(nSourceId), CString(), -1, 0, CString());
}

void CRDimensions::vGetIdList(CArray<int, int>& aIds) const
{
    for (int i = 0; i < nGetCount(); ++i)
        aIds.Add(pItemAt(int(i))->m_nId);
}

void CRDimensions::vGetDisplayIds(CKapDoc* pDoc, CArray<int, int>& aIds) const
{
    // Without own values the stored ids are listed in stored order. Otherwise the fixed order
    // below is given without checking that the record holds each id: 0 to 50 once each for a UK
    // document, and 46 of them, without 12 and 16 to 19, for another or a null one.
    if (!m_bOwnValues) {
        vGetIdList(aIds);
        return;
    }
    const bool bUK = pDoc != nullptr && bIsUKCode(pDoc->eDesignCode);
    static const int anStart[] = {0, 1, 25, 2, 4, 3, 30, 31, 32, 5, 6, 7, 8, 9};
    static const int anMiddle[] = {13, 14, 15};
    static const int anUK[] = {16, 17, 18, 19};
    static const int anEnd[] = {38, 10, 20, 11, 21, 22, 23, 24, 26, 41, 42, 27, 28, 29, 33,
                                34, 39, 40, 35, 36, 37, 43, 44, 45, 46, 47, 48, 49, 50};
    for (int n : anStart)
        aIds.Add(n);
    if (bUK)
        aIds.Add(12);
    for (int n : anMiddle)
        aIds.Add(n);
    if (bUK)
        for (int n : anUK)
            aIds.Add(n);
    for (int n : anEnd)
        aIds.Add(n);
}

// Gives the family 5 variant an id belongs to, -1 for none. Variants 13, 14, 15 and 17 have no
// case here; bDimApplies matches them by its own tests.
int nTimberVariantOfDim(int nId)
{
    switch (nId) {
    case 5: return 0;
    case 6: return 1;
    case 7: return 2;
    case 8: return 3;
    case 9: return 4;
    case 12: return 5;
    case 13: return 6;
    case 14: return 7;
    case 15: return 8;
    case 16: return 9;
    case 17: return 10;
    case 18: return 11;
    case 19: return 12;
    case 38: return 18;
    case 48: return 16;
    case 49: return 19;
    case 50: return 20;
    default: return -1;
    }
}

// Runs down a ladder of early returns, so the order matters: later tests rely on the cases above
// them being gone, and moving one can change the answer for other ids.
bool bDimApplies(int nId, int nTypeIndex, int nGirder, bool bDormer)
{
    short f = -1, v = -1;
    bGetTypeOfFlatIndex(nTypeIndex, f, v);
    auto bIn = [nId](std::initializer_list<int> ids) {
        for (int n : ids)
            if (n == nId)
                return true;
        return false;
    };
    if (nId == 25)
        return false;
    if (f == 2)
        return nId == 2;
    if (f == 11)
        return nId == 47;
    // Ids 43 to 46 must be settled before the aReserved table, whose family 4 row holds only 36
    // and 37 and would refuse them.
    if (nId == 43 || nId == 44)
        return f == 4 && v == 2;
    if (nId == 45 || nId == 46)
        return f == 4 && v == 1;
    if (f == 5) {
        if (v > 21)
            return true;
        if (nId == 23)
            return v == 13;
        if (nId == 24)
            return v == 14;
        // A variant takes its own id, and some take more. For variant 16, id 48 matches by the
        // table, and 13, 49 and 50 by the tests below, while 12 maps to 5 and is refused.
        const int t = nTimberVariantOfDim(nId);
        if (t < 0)
            return false;
        if (t == v)
            return true;
        if (nId == 13)
            return v == 16 || v == 17 || v == 19 || v == 20;
        if (nId == 14)
            return v == 15;
        if (nId >= 48 && nId <= 50)
            return v == 16 || v == 19 || v == 20;
        return false;
    }
    if (f == 3)
        return nId == 0;
    if (f == 0 && v == 4)
        return bIn({10, 11, 20});
    if (f == 0 && v == 6)
        return bIn({21, 22});
    if (nId == 21 || nId == 22)
        return false;
    if (f == 6)
        return nId == 0 || nId == 1;
    // These ids belong to types already answered above, so a type that gets this far must refuse
    // them.
    if (bIn({5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 38, 48, 49, 50, 10, 11, 20}))
        return false;
    // Id 2 drops out at nGirder 1 and id 4 at nGirder 0; another value drops neither here.
    if (nId == 2 && nGirder == 1)
        return false;
    if (nId == 4 && nGirder == 0)
        return false;
    if (nId == 30)
        return bHasWebDim(f, v, bDormer);
    struct Reserved
    {
        int nFamily;
        std::initializer_list<int> ids;
    };
    // Works both ways: a family with a row accepts only that row's ids from here on, and other
    // families refuse them. Id 33 applies to family 9 but not to 0, and id 3 does not apply to 9.
    static const Reserved aReserved[] = {
        {8, {26, 41, 42}}, {10, {35}}, {9, {33, 34, 39, 40}}, {7, {27, 28, 29}}, {4, {36, 37}}};
    bool bReserved = false;
    for (const Reserved& r : aReserved)
        for (int n : r.ids)
            bReserved = bReserved || n == nId;
    for (const Reserved& r : aReserved)
        if (f == r.nFamily) {
            for (int n : r.ids)
                if (n == nId)
                    return true;
            return false;
        }
    if (bReserved)
        return false;
    if (nId == 31 || nId == 32)
        return bDormer && f == 0 && (v == 0 || v == 1);
    return true;
}

bool bDefaultDimShown(int nId, CKapDoc* pDoc, bool bDormer)
{
    // Id 25 hangs on a document setting, so it is hidden when there is no document.
    if (nId == 25)
        return pDoc != nullptr && pDoc->nGetCommonInt(182) != 0;
    if (nId == 31 || nId == 32)
        return bDormer;
    return nId < 43 || nId > 46;
}

namespace kvtimberrecords
{
// Whether every record of the list that answers gives the same value; the
// first answering record gives it.
template <class Value, class Fn> bool bCommonOver(const CObArray& aRecords, Fn fnValue, Value& result)
{
    // Answers of 97, none, 97 and 120 return false with result left at 97. When no record answers,
    // the return is true and result is untouched, so a caller must set it beforehand.
    bool bFirst = true;
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i) {
        Value value{};
        if (!fnValue(aRecords[i], value))
            continue;
        if (bFirst) {
            result = value;
            bFirst = false;
        }
        else if (!(value == result))
            return false;
    }
    return true;
}

template <class Fn> bool bCommonFlag(const CObArray& aRecords, Fn fnFlag)
{
    int nFlag = 0;
    return bCommonOver<int>(aRecords, fnFlag, nFlag);
}

const CRDimensions* pDims(CObject* p) { return dynamic_cast<const CRDimensions*>(p); }
const CRBracing* pBrac(CObject* p) { return dynamic_cast<const CRBracing*>(p); }
} // namespace kvtimberrecords

bool bCommonActive(const CObArray& aRecords)
{
    using namespace kvtimberrecords;
    // The comma expression stores the flag and then returns true, which means that the record
    // answered, whatever the flag's value.
    return bCommonFlag(aRecords, [](CObject* p, int& n) {
        if (const CRDimensions* d = pDims(p))
            return n = d->m_bActive, true;
        if (const CRBracing* b = pBrac(p))
            return n = b->m_bActive, true;
        return false;
    });
}

bool bCommonGradeActive(const CObArray& aRecords)
{
    using namespace kvtimberrecords;
    // Bracing records give no answer here, so a list of them alone returns true.
    return bCommonFlag(aRecords, [](CObject* p, int& n) {
        const CRDimensions* d = pDims(p);
        return d != nullptr && (n = d->m_bGradeActive, true);
    });
}

bool bCommonLockActive(const CObArray& aRecords)
{
    using namespace kvtimberrecords;
    return bCommonFlag(aRecords, [](CObject* p, int& n) {
        const CRDimensions* d = pDims(p);
        return d != nullptr && (n = d->m_bLockActive, true);
    });
}

bool bCommonMaxDimActive(const CObArray& aRecords)
{
    using namespace kvtimberrecords;
    return bCommonFlag(aRecords, [](CObject* p, int& n) {
        const CRDimensions* d = pDims(p);
        return d != nullptr && (n = d->m_bMaxDimActive, true);
    });
}

// The id is read as a size in timber records and as a mode in bracing records, and both are
// compared as plain ints in a mixed list.
bool bCommonDepth(int nId, const CObArray& aRecords, int& nResult)
{
    using namespace kvtimberrecords;
    return bCommonOver<int>(aRecords, [nId](CObject* p, int& n) {
        if (const CRDimensions* d = pDims(p))
            return d->bHasItem(nId) && (n = d->nGetDim(nId), true);
        const CRBracing* b = pBrac(p);
        return b != nullptr && b->bHasItem(nId) && (n = b->nGetMode(nId), true);
    }, nResult);
}

bool bCommonMaxDepth(int nId, const CObArray& aRecords, int& nResult)
{
    using namespace kvtimberrecords;
    return bCommonOver<int>(aRecords, [nId](CObject* p, int& n) {
        if (const CRDimensions* d = pDims(p))
            return d->bHasItem(nId) && (n = d->nGetItemValue(nId), true);
        const CRBracing* b = pBrac(p);
        return b != nullptr && b->bHasItem(nId) && (n = b->nGetItemValue(nId), true);
    }, nResult);
}

bool bCommonLockCode(int nId, const CObArray& aRecords, int& nResult)
{
    using namespace kvtimberrecords;
    return bCommonOver<int>(aRecords, [nId](CObject* p, int& n) {
        if (const CRDimensions* d = pDims(p))
            return d->bHasItem(nId) && (n = d->nGetLockCode(nId), true);
        const CRBracing* b = pBrac(p);
        return b != nullptr && b->bHasItem(nId) && (n = b->nGetCovering(nId), true);
    }, nResult);
}

bool bCommonGrade(int nId, const CObArray& aRecords, CString& strResult)
{
    using namespace kvtimberrecords;
    return bCommonOver<CString>(aRecords, [nId](CObject* p, CString& str) {
        const CRDimensions* d = pDims(p);
        return d != nullptr && d->bHasItem(nId) && (str = d->GetGrade(nId), true);
    }, strResult);
}

bool bCommonBracValue(int nId, const CObArray& aRecords, double& dResult)
{
    // Each value is held against the first, within 1.0, not against its neighbour: 600, 600.8 and
    // 599.3 agree, though the last two are 1.5 apart.
    bool bFirst = true;
    for (INT_PTR i = 0; i < aRecords.GetSize(); ++i) {
        const CRBracing* b = kvtimberrecords::pBrac(aRecords[i]);
        if (b == nullptr || !b->bHasItem(nId))
            continue;
        const double d = b->dGetItemDouble(nId);
        if (bFirst) {
            dResult = d;
            bFirst = false;
        }
        else if (std::fabs(d - dResult) > 1.0)
            return false;
    }
    return true;
}

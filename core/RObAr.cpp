/*
 * Loads lists of object pointers with checks on what was read, and supplies the search, ordering
 * and text helpers used on such lists. Loading first lets the base class read everything, then
 * filters the entries by class and by ownership, where the archive keeps track of which objects
 * are already claimed. Most searches build on iFindInArray, which compares pointers and not
 * contents. Openings are sorted through a hook that must be registered beforehand.
 */
#include "core/RObAr.h"

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"

IMPLEMENT_SERIAL(CRObAr, CObArray, 1)
IMPLEMENT_SERIAL(CRStrArray, CStringArray, 1)

void CRObAr::Serialize(CArchive& ar)
{
    if (!ar.IsLoading())
    {
        CObArray::Serialize(ar);
        return;
    }
    try
    {
        CObArray::Serialize(ar);
    }
    catch (...)
    {
        // What was read before the file failed stays in the list until the
        // document is emptied: it must pass the same checks, or an entry
        // another list holds too is deleted twice.
        bDropForeignEntries(ar);
        throw;
    }
    // Runs only after a complete read. The bad entries have already left the list when the
    // exception is raised.
    if (bDropForeignEntries(ar))
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
}

// Does nothing for a list that has no element class and does not own its entries.
bool CRObAr::bDropForeignEntries(CArchive& ar)
{
    const CRuntimeClass* pClass = pGetElementClass();
    const bool bOwns = m_bOwnsWhatIsRead || bOwnsReadElements(ar);
    if (pClass == nullptr && !bOwns)
        return false;
    bool bBad = false;
    // Runs backwards so that RemoveAt does not shift entries still to be checked.
    for (INT_PTR i = GetSize() - 1; i >= 0; --i)
    {
        CObject* pObject = GetAt(i);
        // An untyped list keeps its null entries, as it always has.
        if (pObject == nullptr && pClass == nullptr)
            continue;
        // The claim is tested last, so an entry of the wrong class is never claimed for this list.
        if (pObject != nullptr && (pClass == nullptr || pObject->IsKindOf(pClass)) &&
            (!bOwns || ar.KvClaimOwned(pObject)))
            continue;
        // A null entry dropped here does not set bBad, so the read still succeeds.
        if (pObject == nullptr && bSkipsNullEntries())
        {
            RemoveAt(i);
            continue;
        }
        // Deleted only when nothing else of the file can hold it: it may
        // belong to another list.
        RemoveAt(i);
        ar.KvDeleteUnheld(pObject);
        bBad = true;
    }
    return bBad;
}

// The given object is asked about each entry in turn, and the first non-zero answer ends the
// search.
bool CRObAr::bAnyMatches(CRObject* pObject)
{
    if (pObject == nullptr)
        return false;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (pObject->bReserved74(static_cast<CRObject*>(GetAt(i))) != 0)
            return true;
    return false;
}

// The cast passes over null entries and objects that are not a CRObject.
void CRObAr::vUpdateEach()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(GetAt(i)))
            pObject->vUpdate();
}

// Returns the first match or -1. A null p finds the first null entry, which bContains rules out
// beforehand.
int iFindInArray(const CObArray& a, const CObject* p)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a.GetAt(i) == p)
            return (int)i;
    return -1;
}

// The range check matters when aNew is shorter than aOld: place 4 in an aNew of 3 entries gives
// null.
CObject* pGetCounterpart(const CObject* p, const CObArray& aOld, const CObArray& aNew)
{
    const int n = p != nullptr ? iFindInArray(aOld, p) : -1;
    return n >= 0 && n < aNew.GetSize() ? aNew.GetAt(n) : nullptr;
}

bool bAddUnique(CObArray& a, CObject* p)
{
    if (iFindInArray(a, p) >= 0)
        return false;
    a.Add(p);
    return true;
}

void vAppendArray(CObArray& a, const CObArray& aSource)
{
    for (INT_PTR i = 0; i < aSource.GetSize(); ++i)
        a.Add(aSource.GetAt(i));
}

void vToggle(CObArray& a, CObject* p)
{
    const int i = iFindInArray(a, p);
    if (i >= 0)
        a.RemoveAt(i);
    else
        a.Add(p);
}

bool bContains(const CObArray& a, const CObject* p)
{
    return p != nullptr && iFindInArray(a, p) >= 0;
}

void vRemoveNulls(CObArray& a)
{
    for (INT_PTR i = a.GetSize() - 1; i >= 0; --i)
        if (a.GetAt(i) == nullptr)
            a.RemoveAt(i);
}

CObject* pGetLast(const CObArray& a)
{
    return a.GetSize() == 0 ? nullptr : a.GetAt(a.GetSize() - 1);
}

// Both the last index and a negative one give null, so -1 does not fetch the first element.
CObject* pGetNext(const CObArray& a, int nIndex)
{
    return (nIndex >= 0 && nIndex < a.GetSize() - 1) ? a.GetAt(nIndex + 1) : nullptr;
}

// At most one of the two loops runs, depending on the sign. [A, B, C] becomes [C, A, B] for 1 and
// [B, C, A] for -1.
void vRotateOrder(CObArray& a, int nCount)
{
    if (a.GetSize() == 0)
        AfxThrowInvalidArgException();
    if (nCount == 0 || a.GetSize() == 1)
        return;
    for (int k = 0; k < nCount; ++k)
    {
        CObject* p = a.GetAt(a.GetSize() - 1);
        a.RemoveAt(a.GetSize() - 1);
        a.InsertAt(0, p);
    }
    for (int k = 0; k < -nCount; ++k)
    {
        CObject* p = a.GetAt(0);
        a.RemoveAt(0);
        a.Add(p);
    }
}

// Only the sign of nStep counts. nCurrent is moved to the element returned, ready for the next
// call; when nothing is found it ends on the start position. With 3 entries, nCurrent 7 and step
// 1, the start becomes 2 and the first entry tried is 0.
CObject* pCycleArray(const CObArray& a, int& nCurrent, int nStep)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const int nSize = (int)a.GetSize();
    if (nSize == 0 || pDoc == nullptr || nStep == 0)
        return nullptr;
    const int nDir = nStep > 0 ? 1 : -1;
    // A start outside the array counts as the nearest end, so the walk ends.
    const int nStart = nCurrent < 0 ? 0 : (nCurrent >= nSize ? nSize - 1 : nCurrent);
    nCurrent = nStart;
    for (;;)
    {
        nCurrent += nDir;
        if (nCurrent < 0)
            nCurrent = nSize - 1;
        else if (nCurrent >= nSize)
            nCurrent = 0;
        CObject* p = a.GetAt(nCurrent);
        if (p != nullptr && pDoc->bHasObject(p))
            return p;
        // Tested after the entry itself, so the start gets its turn before the walk gives up.
        if (nCurrent == nStart)
            return nullptr;
    }
}

namespace robar
{
// Compares the exact class name, so an object of a derived class does not match its base's name.
bool bClassIs(const CObject* p, const char* pszName)
{
    if (p == nullptr)
        return false;
    const CRuntimeClass* pClass = p->GetRuntimeClass();
    return pClass != nullptr && CString(pClass->m_lpszClassName).Compare(pszName) == 0;
}
} // namespace robar

bool bHasModelObject(const CObArray& a)
{
    static const char* const aszModel[] = {"CRWall", "CRTruss", "CRRoofSurface", "CRPlane", "CRBrace",
                                           "CRDeckingComponent", "CRCassette", "CRLoadArea",
                                           "CR3DDrawingObject"};
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        for (const char* psz : aszModel)
            if (robar::bClassIs(a.GetAt(i), psz))
                return true;
    return false;
}

bool bHasTruss(const CObArray& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (robar::bClassIs(a.GetAt(i), "CRTruss"))
            return true;
    return false;
}

// The comparison is strict: a difference equal to the tolerance is no match, and a tolerance of 0
// finds nothing.
int iFindValue(const CArray<double, double>& a, double dValue, double dTolerance)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
    {
        const double d = a.GetAt(i) - dValue;
        if ((d < 0 ? -d : d) < dTolerance)
            return (int)i;
    }
    return -1;
}

void vSwapValues(CArray<int, int>& a, int i, int j)
{
    if (i == j)
        return;
    const int n = a.GetAt(i);
    a.SetAt(i, a.GetAt(j));
    a.SetAt(j, n);
}

int iFindString(const CStringArray& a, LPCTSTR psz)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a.GetAt(i).Compare(psz) == 0)
            return (int)i;
    return -1;
}

// Returns the new index, or -1 when the text is already there, not the index of the existing one.
int nAddUniqueString(CStringArray& a, LPCTSTR psz)
{
    if (iFindString(a, psz) >= 0)
        return -1;
    return (int)a.Add(psz);
}

// The separator goes before each entry but the first, so empty entries still get theirs and an
// empty array gives an empty string.
CString strJoinStrings(const CStringArray& a, LPCTSTR pszSeparator)
{
    CString strJoined;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (i > 0)
            strJoined += pszSeparator;
        strJoined += a.GetAt(i);
    }
    return strJoined;
}

void vSortStrings(CStringArray& a)
{
    for (INT_PTR i = 0; i + 1 < a.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < a.GetSize(); ++j)
            if (a.GetAt(j).Compare(a.GetAt(i)) < 0)
            {
                const CString strI = a.GetAt(i);
                const CString strJ = a.GetAt(j);
                // Each removal is followed by an insertion at the same index. The entries behind i
                // are thus back in place before j is used.
                a.RemoveAt(i);
                a.InsertAt(i, strJ);
                a.RemoveAt(j);
                a.InsertAt(j, strI);
            }
}

namespace robar
{
PFN_OPENING_STATION g_pfnOpeningStation = nullptr;

// Without a hook every station is 0.0, and vSortOpeningsAlongLine then leaves the order as it is.
double dOpeningStation(const CGLine& line, CObject* pOpening)
{
    return g_pfnOpeningStation != nullptr ? g_pfnOpeningStation(line, static_cast<CRObject*>(pOpening)) : 0.0;
}
} // namespace robar

void vSetOpeningStationHook(PFN_OPENING_STATION pfn) { robar::g_pfnOpeningStation = pfn; }

// Exchanges entry i with any later one of smaller station. Stations 30, 10, 20 become 10, 30, 20
// in the first pass and 10, 20, 30 in the second. Openings with equal stations may change their
// order when others are exchanged around them.
void vSortOpeningsAlongLine(CObArray& aOpenings, const CGLine& line)
{
    for (INT_PTR i = 0; i + 1 < aOpenings.GetSize(); ++i)
    {
        double dKeyI = robar::dOpeningStation(line, aOpenings.GetAt(i));
        for (INT_PTR j = i + 1; j < aOpenings.GetSize(); ++j)
        {
            const double dKeyJ = robar::dOpeningStation(line, aOpenings.GetAt(j));
            if (dKeyJ < dKeyI)
            {
                CObject* p = aOpenings.GetAt(i);
                aOpenings.SetAt(i, aOpenings.GetAt(j));
                aOpenings.SetAt(j, p);
                // Entry i is now the other opening, so its key must follow, or later comparisons
                // would use the station of the one moved away.
                dKeyI = dKeyJ;
            }
        }
    }
}

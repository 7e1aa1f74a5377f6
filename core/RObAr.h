// Serialisable arrays of object pointers, and the free functions every
// subsystem uses on them. The arrays hold pointers only: the objects belong
// to the document's model.
#pragma once

#include "platform/afx/AfxColl.h"

class CGLine;
class CRObject;

class CRObAr : public CObArray
{
    DECLARE_SERIAL(CRObAr)
public:
    CRObAr() = default;
    ~CRObAr() override = default;

    // Whether the object claims any element; no object class claims one.
    virtual bool bAnyMatches(CRObject* pObject);
    // Every model object of the list is brought up to date.
    void vUpdateEach();

    // A list with an element class checks what it read: an element of
    // another class, a null entry or an object that another list of the
    // same file already holds makes the read fail, and such entries leave
    // the list first, so nothing uses or deletes them as the wrong thing.
    void Serialize(CArchive& ar) override;

    // The document's own lists own what they read, whatever its class: an
    // object that another owning list of the same file already holds (a
    // back reference where the object itself belongs) makes the read fail
    // and leaves this list, instead of being deleted twice when the
    // document is emptied.
    void vOwnWhatIsRead() { m_bOwnsWhatIsRead = true; }
    // A plain list of the document whose entries are all of one class, so
    // that a file holding anything else there is refused as damaged
    // instead of being used as that class.
    void vHoldOnly(const CRuntimeClass* pClass) { m_pHeldClass = pClass; }

protected:
    // The class of the elements of a model list; null for untyped lists.
    virtual const CRuntimeClass* pGetElementClass() const { return m_pHeldClass; }
    // Whether this list owns what it read from the archive, so that no other
    // list of the file may hold the same object.
    virtual bool bOwnsReadElements(const CArchive&) const { return false; }
    // Whether a null entry is dropped without making the read fail.
    virtual bool bSkipsNullEntries() const { return false; }

private:
    // Removes the entries the checks refuse; whether there were any.
    bool bDropForeignEntries(CArchive& ar);

    bool m_bOwnsWhatIsRead = false;
    const CRuntimeClass* m_pHeldClass = nullptr;
};

class CRStrArray : public CStringArray
{
    DECLARE_SERIAL(CRStrArray)
public:
    CRStrArray() = default;
};

int iFindInArray(const CObArray& a, const CObject* p);
// The element of aNew at the place p has in aOld; null when p is not there.
CObject* pGetCounterpart(const CObject* p, const CObArray& aOld, const CObArray& aNew);
bool bAddUnique(CObArray& a, CObject* p);
void vAppendArray(CObArray& a, const CObArray& aSource);
void vToggle(CObArray& a, CObject* p);
bool bContains(const CObArray& a, const CObject* p);
void vRemoveNulls(CObArray& a);
CObject* pGetLast(const CObArray& a);
CObject* pGetNext(const CObArray& a, int nIndex);
// Moves the last element to the front count times (the first to the end for
// a negative count); an empty array raises the invalid-argument exception.
void vRotateOrder(CObArray& a, int nCount);
// The next element in the step's direction that the active document still
// holds, wrapping round; the start is tried last. Null when none is held.
CObject* pCycleArray(const CObArray& a, int& nCurrent, int nStep);
bool bHasModelObject(const CObArray& a);
bool bHasTruss(const CObArray& a);

// The station of an opening along a line: the smallest station of the points
// of its outline. The openings register how their outline is found.
using PFN_OPENING_STATION = double (*)(const CGLine& line, CRObject* pOpening);
void vSetOpeningStationHook(PFN_OPENING_STATION pfn);
// Ascending by station along the line.
void vSortOpeningsAlongLine(CObArray& aOpenings, const CGLine& line);

int iFindValue(const CArray<double, double>& a, double dValue, double dTolerance);
void vSwapValues(CArray<int, int>& a, int i, int j);
int iFindString(const CStringArray& a, LPCTSTR psz);
int nAddUniqueString(CStringArray& a, LPCTSTR psz);
// The texts in order with the separator between them.
CString strJoinStrings(const CStringArray& a, LPCTSTR pszSeparator);
void vSortStrings(CStringArray& a);

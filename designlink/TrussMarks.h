// Small lookups over arrays of trusses by mark and design-file name. The
// arrays never own their trusses; outputs are appended to, never cleared.
#pragma once

#include "platform/afx/AfxColl.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CGPoint;
class CKapDoc;
class CRTruss;

namespace kvmarks
{
// The key under which marks that CompareNoCase calls equal are one.
std::string strMarkKey(const CString& strMark);
// Whether a truss's text (its mark or design name) is exactly the one the
// truss asked before gave: the trusses of a mark stand together in a
// house, so a walk that lists each text once knows such a one already.
class CRRepeatedText
{
public:
    bool bRepeats(const CString& strText);
    // The next text is taken as new (after a truss that gave other texts).
    void vForget() { m_pszLast = nullptr; }

private:
    const char* m_pszLast = nullptr;
};
}

// Each mark once, in array order; marks differing only in case count as one.
void vGetTrussMarks(const CObArray& aTrusses, CStringArray& aMarks);
// The first truss of each mark, in array order: the trusses whose marks
// vGetTrussMarks lists, and those pFindTrussByName finds for them.
void vGetFirstTrussPerMark(const CObArray& aTrusses, CObArray& aFirsts);
// The distinct marks (as vGetTrussMarks) of the document's trusses of a
// kind; kind 2, the one the truss drawing commands ask for: the selected
// trusses that have a design file. Other kinds give none.
void vGetTrussMarksOfKind(CKapDoc* pDoc, int nKind, CStringArray& aMarks);
// Each design-file name once (exact text), in array order. With bHoist
// under the hoist design the variant names stand in for a truss's own name
// when it has several, and *pbSeveral tells that some truss had.
void vGetZqpNames(const CObArray& aTrusses, CStringArray* pNames, bool bHoist = false, bool* pbSeveral = nullptr);
// The distinct non-empty group names, exact text.
void vGetTrussGroups(const CObArray& aTrusses, CStringArray& aGroups);
// While one lives on this thread, design files are being written and the
// trusses stay as they are: none is renamed, replaced, deleted, moved or
// otherwise changed. The lookups of trusses by mark or design name below
// (vGetTrussesByMark, vGetTrussesByZqpName, pFindTrussByName) then use an
// index of the array asked about, and the writers keep what they measure of
// every truss for the burst, where each file would measure the whole house
// again. Trusses added to or taken from an array are seen. The burst's
// settings reads look for the design program's handler once, not per read
// (KvNamedObjectsBurst), and find the settings files' paths once
// (CSettingsFilesBurst).
class CRDesignWriteBurst
{
public:
    CRDesignWriteBurst();
    ~CRDesignWriteBurst();
    CRDesignWriteBurst(const CRDesignWriteBurst&) = delete;
    CRDesignWriteBurst& operator=(const CRDesignWriteBurst&) = delete;
};
// The number of the outermost CRDesignWriteBurst living on this thread, a new
// one for each; 0 outside any. What is kept of the trusses of a house holds
// inside one burst on the burst's promise.
int nGetDesignWriteBurst();
// Whether this thread is the framework's own: the one thread that asks the
// document's arrays for their versions, since an array has one asker.
bool bAsksArrayVersions();
// Whether this thread may keep what it measured of a truss in the truss: the
// framework's own, or the one thread of a run where no thread was named the
// framework's (the program's parts run on their own, as the unit tests do).
// The 3D window's render thread measures afresh.
bool bKeepsTrussMeasures();
// The objects an array held when a reader kept them, and whether an array
// holds them still, in order. On the thread that asks versions, the version
// seen at the last check that found them spares comparing every element
// while nothing has touched the array since.
class CRKeptObjects
{
public:
    bool bHeldBy(const CObArray& a);
    void vKeep(const CObArray& a);
    const std::vector<CObject*>& aObjects() const { return m_aObjects; }

private:
    std::vector<CObject*> m_aObjects;
    const CObArray* m_pSeen = nullptr;
    unsigned long long m_nSeenVersion = 0;
};
// The places of objects in an array, for a reader that looks up where a few
// of them stand among a house's thousands: kept sorted by object, so that
// building it takes one block and not a block for each object.
class CRObjectPlaces
{
public:
    void vClear() { m_aSorted.clear(); }
    void vAdd(const CObject* pObject, size_t nPlace) { m_aSorted.emplace_back(pObject, nPlace); }
    // Once every place is added, before the first look-up.
    void vSort();
    // Appends the places added for the object, the smallest first.
    void vAppendPlaces(const CObject* pObject, std::vector<size_t>& aPlaces) const;

private:
    std::vector<std::pair<const CObject*, size_t>> m_aSorted;
};
// What a reader keeps of an array for a CRDesignWriteBurst: the array's
// objects as the running burst saw them. What was derived from the trusses
// then serves while the array holds the same objects; the burst's promise
// covers the trusses themselves.
class CRBurstArrayView
{
public:
    // How many times in a row the array has been asked about in the running
    // burst while it held the same objects, this ask included: 1 at the
    // first ask (or after a change), 0 outside a burst. A reader derives its
    // findings only from an ask that shows the array is asked about often,
    // so that a burst over one truss never pays for them.
    int nAsk(const CObArray& a);

private:
    const CObArray* m_pArray = nullptr;
    int m_nBurst = 0;
    int m_nAsks = 0;
    CRKeptObjects m_kept;
};
// Which of the design program's load entries at a point belongs to the
// truss: its place, in array order, among the trusses whose plan outline
// starts within a millimetre of the point; -1 when it is not one of them.
int nGetEntryNumber(const CRTruss* pTruss, const CObArray& aTrusses, const CGPoint& p);
// The trusses whose mark equals the text without regard to case.
void vGetTrussesByMark(const CObArray& aTrusses, const CString& strMark, CObArray& aResult);
// The trusses whose design name equals the name without regard to case.
void vGetTrussesByZqpName(const CObArray& aTrusses, const CString& strName, CObArray& aResult);
// The trusses of every design name at once, as vGetTrussesByZqpName gives
// them name by name: for a pass over all names of a house, where a scan per
// name would make the pass grow with names times trusses. It holds what the
// array held when made; a change of names or trusses needs a new one.
class CRTrussesByZqpName
{
public:
    explicit CRTrussesByZqpName(const CObArray& aTrusses);
    // Appends the trusses of the name, in array order.
    void vGet(const CString& strName, CObArray& aResult) const;
    // While one lives on this thread, vGetTrussesByZqpName asked about the
    // array the index was made of answers from the index: for readers
    // called back by a pass that holds one and keeps the names as they are.
    class CInUse
    {
    public:
        explicit CInUse(const CRTrussesByZqpName& index);
        ~CInUse();
        CInUse(const CInUse&) = delete;
        CInUse& operator=(const CInUse&) = delete;

    private:
        const CRTrussesByZqpName* m_pPrevious;
    };

private:
    friend void vGetTrussesByZqpName(const CObArray& aTrusses, const CString& strName, CObArray& aResult);
    const CObArray* m_pArray;
    std::unordered_map<std::string, std::vector<CRTruss*>> m_byName;
};
// The first truss whose mark (its design-file name with bByZqpName) equals
// the name without regard to case and, for a set above 0, whose production
// set is that set.
CRTruss* pFindTrussByName(const CString& strName, const CObArray& aTrusses, short nProductionSet, bool bByZqpName);
// The first truss of the document's combined truss array whose design-file
// name equals the name without regard to case.
CRTruss* pFindTrussByZqpPath(const CString& strName, CKapDoc* pDoc);
// pFindTrussByZqpPath for many names of one document: the first truss of
// each base name, found in one pass. It holds what the document held when
// made.
class CRFirstTrussPerZqpBase
{
public:
    explicit CRFirstTrussPerZqpBase(CKapDoc* pDoc);
    CRTruss* pFind(const CString& strName) const;

private:
    std::unordered_map<std::string, CRTruss*> m_first;
};
// The trusses of the group name, exact text.
void vGetTrussesByGroup(const CObArray& aTrusses, const CString& strGroup, CObArray& aResult);
// The trusses with an empty group text and those with a group, in order.
void vSplitByGroup(const CObArray& aTrusses, CObArray& aWithoutGroup, CObArray& aWithGroup);
// Whether a truss of the document uses the design file: its own design file
// or its mark's file is that path, compared without regard to case.
bool bIsDesignFileUsed(CKapDoc* pDoc, const CString& strPath);

// The mark of the array equal to the text without regard to case, in the
// letter case it is stored with; the text itself when no truss carries it.
CString strGetStoredMark(const CString& strText, const CObArray& aTrusses);

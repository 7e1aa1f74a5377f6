// What an item of the truss list's tree stands for: a list of trusses,
// cassettes, or braces and decking components, with the counts, names and
// order the tree shows; and the small list helpers that go with them.
#pragma once

#include "core/RObAr.h"
#include "floor/RCassetteAr.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "truss/TrussAr.h"

#include <cstdint>
#include <unordered_map>

class CKapDoc;
class CObject;
class CRObject;
class CRSelAr;
class CRTruss;

// Entry i of the old objects to be replaced by entry i of the new ones (by
// none past their end), for every item of a list at once: the result is what
// replacing them one after another makes, in the time of one look at each
// object an item holds.
class CRListReplacements
{
public:
    CRListReplacements(const CObArray& aOld, const CObArray& aNew);
    const CObArray& m_aOld;
    const CObArray& m_aNew;
    // Where each old object stands among the old ones.
    std::unordered_map<const CObject*, INT_PTR> m_mapOld;
    // Off when an old object repeats or a new one is among the old: then
    // each replacement may meet what an earlier one left, and they are made
    // one after another.
    bool m_bAtOnce = true;
    CObject* pNewAt(INT_PTR i) const { return i < m_aNew.GetSize() ? m_aNew[i] : nullptr; }
};

class CRListTreeData
{
public:
    virtual ~CRListTreeData() = default;
    virtual CObject* pGetFirst() = 0;
    virtual CRTruss* pGetTruss() = 0;
    // Its objects join the selection; a truss list also hands on its first truss.
    virtual void vAppendObjects(CObArray& aSelection, CObArray& aTrusses) = 0;
    virtual int nGetCount(CKapDoc* pDoc) = 0;
    virtual bool bCountDiffers(CKapDoc* pDoc) = 0;
    virtual bool bContains(CObject* pObject) = 0;
    virtual void vRemove(CObject* pObject) = 0;
    virtual bool bIsEmpty() = 0;
    virtual int nCompare(CRListTreeData* pOther) = 0;
    // The name the item is ordered by among items of its own kind.
    virtual CString strSortName() = 0;
    virtual bool bAllOfType(short nTypeIndex, CKapDoc* pDoc) = 0;
    // A double-click on the item's leaf.
    virtual void vOpen(CKapDoc* pDoc) = 0;
    virtual void vReplace(CObject* pOld, CObject* pNew) = 0;
    virtual void vReplaceMany(const CRListReplacements& replacements) = 0;

private:
    friend class CRListSortKeys;
    // The ordering key of strSortName, made for the sort m_nSortKeyOf.
    CString m_strSortKey;
    std::uint64_t m_nSortKeyOf = 0;
};

// One sort of a list's items: the sort hands it to nCompareTreeItems, and
// each item's name is padded and upper-cased once, at its first comparison,
// not once per comparison.
class CRListSortKeys
{
public:
    CRListSortKeys();
    const CString& strKeyOf(CRListTreeData* pData) const;

private:
    std::uint64_t m_nSort;
};

class CRTrussTreeData : public CRListTreeData
{
public:
    explicit CRTrussTreeData(const CObArray& aTrusses);
    CObject* pGetFirst() override;
    CRTruss* pGetTruss() override;
    void vAppendObjects(CObArray& aSelection, CObArray& aTrusses) override;
    int nGetCount(CKapDoc* pDoc) override;
    bool bCountDiffers(CKapDoc* pDoc) override;
    bool bContains(CObject* pObject) override;
    void vRemove(CObject* pObject) override;
    bool bIsEmpty() override;
    int nCompare(CRListTreeData* pOther) override;
    CString strSortName() override;
    bool bAllOfType(short nTypeIndex, CKapDoc* pDoc) override;
    void vOpen(CKapDoc* pDoc) override;
    void vReplace(CObject* pOld, CObject* pNew) override;
    void vReplaceMany(const CRListReplacements& replacements) override;

    CRTrussAr m_aTrusses;
};

class CRCassetteTreeData : public CRListTreeData
{
public:
    explicit CRCassetteTreeData(const CObArray& aCassettes);
    CObject* pGetFirst() override;
    CRTruss* pGetTruss() override { return nullptr; }
    void vAppendObjects(CObArray& aSelection, CObArray& aTrusses) override;
    int nGetCount(CKapDoc* pDoc) override;
    bool bCountDiffers(CKapDoc*) override { return false; }
    bool bContains(CObject* pObject) override;
    void vRemove(CObject* pObject) override;
    bool bIsEmpty() override;
    int nCompare(CRListTreeData* pOther) override;
    CString strSortName() override;
    bool bAllOfType(short, CKapDoc*) override { return false; }
    void vOpen(CKapDoc* pDoc) override;
    void vReplace(CObject* pOld, CObject* pNew) override;
    void vReplaceMany(const CRListReplacements& replacements) override;

    CObArray m_aCassettes;
};

class CRObjectTreeData : public CRListTreeData
{
public:
    // 11 braces, 94 decking components.
    CRObjectTreeData(const CObArray& aObjects, int nType);
    CObject* pGetFirst() override;
    CRTruss* pGetTruss() override { return nullptr; }
    void vAppendObjects(CObArray& aSelection, CObArray& aTrusses) override;
    int nGetCount(CKapDoc* pDoc) override;
    bool bCountDiffers(CKapDoc*) override { return false; }
    bool bContains(CObject* pObject) override;
    void vRemove(CObject* pObject) override;
    bool bIsEmpty() override;
    int nCompare(CRListTreeData* pOther) override;
    CString strSortName() override;
    bool bAllOfType(short, CKapDoc*) override { return false; }
    void vOpen(CKapDoc* pDoc) override;
    void vReplace(CObject* pOld, CObject* pNew) override;
    void vReplaceMany(const CRListReplacements& replacements) override;

    CObArray m_aObjects;
    int m_nType = 11;
};

// A brace's or a decking component's name; empty for anything else.
CString strGetObjectName(CObject* pObject);
// A brace's brace type or a decking component's kind; -1 for anything else.
short nGetObjectCode(CObject* pObject);
// Digit runs shorter than three padded with "0", upper case, exact order:
// T2 before T10, t1 equal to T1.
int nCompareNatural(const CString& a, const CString& b);
// What nCompareNatural compares a name by, in exact order.
CString strNaturalKey(const CString& strName);
// The sort callback of the truss list: empty items after all others. lSort
// is 0 or a CRListSortKeys of the sort under way.
int nCompareTreeItems(LPARAM lData1, LPARAM lData2, LPARAM lSort);
// Later repeats go, the first occurrence stays.
void vRemoveDuplicateObjects(CObArray& aObjects);
void vRemoveDuplicateStrings(CStringArray& aStrings);

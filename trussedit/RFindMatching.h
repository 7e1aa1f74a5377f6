// Identical-truss matching: which trusses of a pool are built like a truss
// that already carries a mark, so that they can share its design and mark.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CGPointArray;
class CKapDoc;
class CRComparator;
class CRTruss;
class CRTrussAr;

// One matched truss and the mark it is to be given, in the order found.
struct CRMatch
{
    CRTruss* pTruss = nullptr;
    CString strMark;
};

// A match list is archived as the truss object and its target mark.
template <>
void AFXAPI SerializeElements<CRMatch>(CArchive& ar, CRMatch* pMatches, INT_PTR nCount);

class CRMatchAr : public CArray<CRMatch, const CRMatch&>
{
public:
    // Drops every pair whose truss is one of the array's.
    void vRemoveTrusses(const CObArray& aTrusses);
};

// The matches grouped for confirmation: the trusses of one current mark
// that are to move to one target mark.
class CRMatchGroups
{
public:
    explicit CRMatchGroups(const CRMatchAr& aMatches);
    ~CRMatchGroups();
    CRMatchGroups(const CRMatchGroups&) = delete;
    CRMatchGroups& operator=(const CRMatchGroups&) = delete;

    INT_PTR nGetCount() const { return m_aMarks.GetSize(); }
    // Appends group i's trusses and gives its target mark; nothing for an
    // index outside the groups.
    void vGetGroup(INT_PTR i, CObArray& aTrusses, CString& strMark) const;

private:
    CStringArray m_aMarks;
    std::vector<std::unique_ptr<CRTrussAr>> m_aGroups;
};

class CRFindMatching
{
public:
    explicit CRFindMatching(CKapDoc* pDoc);
    virtual ~CRFindMatching();
    CRFindMatching(const CRFindMatching&) = delete;
    CRFindMatching& operator=(const CRFindMatching&) = delete;

    // Pairs are appended to the matches; the caller's arrays stay as they are.
    void vFindMatches(const CObArray& aPool, const CObArray& aReference, CRMatchAr& aMatches);
    bool bMatches(CRTruss* pCandidate, CRTruss* pReference);
    void vMatchGroupTruss(CRTruss* pTruss, CObArray& aPool, CObArray& aFound);
    // Computes and keeps the end-support and prepared wall-support lists.
    void vPrepareSupports(CRTruss* pTruss);
    void vReduceToOuterSupports(CGPointArray& aSupports);
    void vAddCrossingGirderSupport(CRTruss* pTruss, CGPointArray& aSupports);
    // Per mark the hip-station count of its first truss (0 for types
    // without hip stations); nothing without link matching.
    void vGetLinkCounts(const CObArray& aTrusses, std::map<CString, INT_PTR>& aCounts);
    // The trusses of marks whose count changed need designing again.
    void vInvalidateChangedLinks(const CObArray& aTrusses, const std::map<CString, INT_PTR>& aBefore);

    CKapDoc* pGetDoc() const { return m_pDoc; }

private:
    bool bSetting(int nIndex) const;

    CKapDoc* m_pDoc;
    CArray<CRComparator*, CRComparator*> m_aComparators;
    CMap<CRTruss*, CRTruss*, CGPointArray*, CGPointArray*> m_EndSupports;
    CMap<CRTruss*, CRTruss*, CGPointArray*, CGPointArray*> m_WallSupports;
};

// When the trusses of the group do not all share one match group, none keeps one.
void vResetMixedMatchGroups(const CObArray& aGroup);
void vApplyMatches(CRFindMatching& finder, const CRMatchAr& aMatches);
// The distinct current marks of the matched trusses.
void vGetReleasedMarks(const CRMatchAr& aMatches, CStringArray& aMarks);
// Keeps the marks no truss of the document carries any more, in natural order.
void vRemoveMarksInUse(CKapDoc* pDoc, CStringArray& aMarks);
// Matches and applies without asking, then tidies the marks left over.
void vFindMatchingTrusses(CKapDoc* pDoc, const CObArray& aPool, const CObArray& aReference);

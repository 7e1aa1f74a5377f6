/*
 * Finds trusses that can take over the mark of an equal truss, and carries the change out.
 * CRFindMatching walks the reference marks in sorted order, compares the remaining pool with the
 * trusses of each mark through a row of comparators, and records truss and target mark as CRMatch
 * entries. Support points are worked out once per truss and kept in two maps for the life of the
 * finder. The free functions at the end apply the matches and tidy up the marks that became free;
 * the old marks must be gathered before the matches are applied.
 */
#include "trussedit/RFindMatching.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "dialogs/RDragListCtrl.h"
#include "runtime/WindowHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/MarkRename.h"
#include "trussedit/RComparator.h"
#include "views/DegMath.h"

#include <cmath>

namespace
{
// The 16-bit project settings matching reads.
constexpr int nLinkMatching = 100;
constexpr int nAutoInternalSupport = 103;
constexpr int nFlyingRafter = 55;
// Under the South African code a girder is never the same piece as a
// plain truss of its shape.
constexpr short nCodeSA = 15;

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return static_cast<CRTruss*>(a[i]); }

// Runs from the end because RemoveAt moves the later entries down; the mark is compared without
// regard to case.
void vRemoveByMark(CObArray& aPool, const CString& strMark)
{
    for (INT_PTR i = aPool.GetSize() - 1; i >= 0; --i)
        if (pTrussAt(aPool, i)->m_strMark.CompareNoCase(strMark) == 0)
            aPool.RemoveAt(i);
}

bool bHoldsObject(const CObArray& a, const CObject* p)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == p)
            return true;
    return false;
}

// A crossing angle between 0 and 90 degrees.
double dFold90(double d)
{
    d = dFoldTo180(d);
    return d > 90.0 ? 180.0 - d : d;
}

// Upper-case form of a mark for use as a map key, so that "a1" and "A1" share one entry.
CString strKey(const CString& strMark)
{
    CString s = strMark;
    s.MakeUpper();
    return s;
}
} // namespace

// ---- Results ----------------------------------------------------------------

template <>
void AFXAPI SerializeElements<CRMatch>(CArchive& ar, CRMatch* pMatches, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        if (ar.IsStoring())
            ar << static_cast<CObject*>(pMatches[i].pTruss) << pMatches[i].strMark;
        else
        {
            // Read without a class check, so the type is tested by the cast below. The order,
            // object first and then mark, must stay the same as in the storing branch.
            CObject* pObject = ar.ReadObject(nullptr);
            pMatches[i].pTruss = dynamic_cast<CRTruss*>(pObject);
            // An object that is not a truss, brought along by this record
            // alone, has no other owner once the record is refused.
            if (pObject != nullptr && pMatches[i].pTruss == nullptr)
            {
                ar.KvDeleteUnheld(pObject);
                AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
            }
            ar >> pMatches[i].strMark;
        }
    }
}

void CRMatchAr::vRemoveTrusses(const CObArray& aTrusses)
{
    for (INT_PTR i = GetSize() - 1; i >= 0; --i)
        if (bHoldsObject(aTrusses, GetAt(i).pTruss))
            RemoveAt(i);
}

// Puts matches into one group when both the target mark and the truss's present mark are equal, in
// order of first appearance. Matches A1 to B, A2 to B, A1 to B give two groups: the first and
// third, then the second. Since present marks are read here, the groups must be built before the
// matches are applied.
CRMatchGroups::CRMatchGroups(const CRMatchAr& aMatches)
{
    std::vector<bool> aTaken(size_t(aMatches.GetSize()), false);
    for (INT_PTR i = 0; i < aMatches.GetSize(); ++i)
    {
        if (aTaken[size_t(i)])
            continue;
        const CRMatch& first = aMatches[i];
        auto pGroup = std::make_unique<CRTrussAr>();
        pGroup->Add(first.pTruss);
        for (INT_PTR k = i + 1; k < aMatches.GetSize(); ++k)
        {
            const CRMatch& other = aMatches[k];
            if (!aTaken[size_t(k)] && other.strMark == first.strMark &&
                other.pTruss->m_strMark == first.pTruss->m_strMark)
            {
                pGroup->Add(other.pTruss);
                aTaken[size_t(k)] = true;
            }
        }
        // The mark and its group are added together, so one index serves both lists in vGetGroup.
        m_aMarks.Add(first.strMark);
        m_aGroups.push_back(std::move(pGroup));
    }
}

CRMatchGroups::~CRMatchGroups() = default;

// Appends to the caller's list; an index out of range leaves both outputs as they were.
void CRMatchGroups::vGetGroup(INT_PTR i, CObArray& aTrusses, CString& strMark) const
{
    if (i < 0 || i >= m_aMarks.GetSize())
        return;
    aTrusses.Append(*m_aGroups[size_t(i)]);
    strMark = m_aMarks[i];
}

// ---- The engine -------------------------------------------------------------

CRFindMatching::CRFindMatching(CKapDoc* pDoc) : m_pDoc(pDoc)
{
    // The table size has to be set while the map is still empty.
    m_EndSupports.InitHashTable(17);
    m_WallSupports.InitHashTable(17);
    // bMatches asks the comparators in this order and stops at the first that agrees. The finder
    // owns them and deletes them in its destructor.
    m_aComparators.Add(new CRStdComparator(pDoc));
    m_aComparators.Add(new CRMonoComparator(pDoc));
    m_aComparators.Add(new CRCeilingComparator(pDoc));
    m_aComparators.Add(new CRMainComparator(pDoc));
    m_aComparators.Add(new CRMainHipcornerComparator(pDoc));
    m_aComparators.Add(new CRStagedHipComparator(pDoc));
}

CRFindMatching::~CRFindMatching()
{
    for (INT_PTR i = 0; i < m_aComparators.GetSize(); ++i)
        delete m_aComparators[i];
    // The maps hold plain pointers, so the point lists must be deleted one by one; the trusses
    // used as keys are not owned and stay.
    for (auto* pMap : {&m_EndSupports, &m_WallSupports})
    {
        for (POSITION pos = pMap->GetStartPosition(); pos != nullptr;)
        {
            CRTruss* pKey = nullptr;
            CGPointArray* pList = nullptr;
            pMap->GetNextAssoc(pos, pKey, pList);
            delete pList;
        }
    }
}

// Without a document every setting counts as off.
bool CRFindMatching::bSetting(int nIndex) const { return m_pDoc != nullptr && m_pDoc->nGetCommonInt(nIndex) != 0; }

// Appends the matches found to aMatches. Work is done on a copy of the pool, so the caller's list
// keeps its entries while matched trusses and the marks already handled drop out of the copy.
void CRFindMatching::vFindMatches(const CObArray& aPool, const CObArray& aReference, CRMatchAr& aMatches)
{
    CObArray aLeft;
    aLeft.Append(aPool);
    for (INT_PTR i = 0; i < aLeft.GetSize(); ++i)
        vPrepareSupports(pTrussAt(aLeft, i));
    for (INT_PTR i = 0; i < aReference.GetSize(); ++i)
        vPrepareSupports(pTrussAt(aReference, i));

    CStringArray aMarks;
    vGetTrussMarks(aReference, aMarks);
    // The order decides the result: a truss that fits several marks goes to the first of them in
    // this sorting, as it then leaves the pool.
    vSortStringsNumeric(aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aGroup;
        vGetTrussesByMark(aReference, aMarks[m], aGroup);
        // A truss is never offered its own mark, nor a mark after it.
        vRemoveByMark(aLeft, aMarks[m]);
        // Must come before the comparison, because vMatchGroupTruss turns away candidates whose
        // match group differs from that of the reference truss.
        vResetMixedMatchGroups(aGroup);
        CObArray aFound;
        for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
            vMatchGroupTruss(pTrussAt(aGroup, i), aLeft, aFound);
        for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
            aMatches.Add(CRMatch{pTrussAt(aFound, i), aMarks[m]});
    }
}

// Moves the pool trusses that match t into aFound. The cheap tests on type, plies, match group and
// attic room come first, the comparators last. Removal from the pool keeps a truss from being
// found again by the next truss of the same mark.
void CRFindMatching::vMatchGroupTruss(CRTruss* t, CObArray& aPool, CObArray& aFound)
{
    const bool bLinkMatching = bSetting(nLinkMatching);
    for (INT_PTR i = aPool.GetSize() - 1; i >= 0; --i)
    {
        CRTruss* c = pTrussAt(aPool, i);
        if (c->m_Type != t->m_Type)
            continue;
        // With link matching on, a different number of plies does not rule out a match.
        if (!bLinkMatching && c->m_nPlies != t->m_nPlies)
            continue;
        if (c->nGetMatchGroup() != t->nGetMatchGroup())
            continue;
        // Room sizes are compared exactly, and only when both trusses have an attic room; if just
        // one has, the decision is left to the comparators.
        if (c->bHasAtticRoom() && t->bHasAtticRoom() &&
            (c->dGetAtticRoomDim() != t->dGetAtticRoomDim() || c->dGetAtticRoomWidth() != t->dGetAtticRoomWidth()))
            continue;
        if (bMatches(c, t))
        {
            aFound.Add(c);
            aPool.RemoveAt(i);
        }
    }
}

bool CRFindMatching::bMatches(CRTruss* pCandidate, CRTruss* pReference)
{
    // Both calls must precede the lookups: they make sure the four lists exist, and the pointers
    // are dereferenced below without a test.
    vPrepareSupports(pCandidate);
    vPrepareSupports(pReference);
    CGPointArray* pRefWall = nullptr;
    CGPointArray* pRefEnd = nullptr;
    CGPointArray* pCandWall = nullptr;
    CGPointArray* pCandEnd = nullptr;
    m_WallSupports.Lookup(pReference, pRefWall);
    m_EndSupports.Lookup(pReference, pRefEnd);
    m_WallSupports.Lookup(pCandidate, pCandWall);
    m_EndSupports.Lookup(pCandidate, pCandEnd);
    const bool bSameGirder = pReference->bHasReturn() == pCandidate->bHasReturn();
    const bool bCodeSA = m_pDoc != nullptr && m_pDoc->eDesignCode == nCodeSA;
    for (INT_PTR i = 0; i < m_aComparators.GetSize(); ++i)
    {
        CRComparator* pComparator = m_aComparators[i];
        // One comparator must say yes to all steps itself; a candidate accepted by one and found
        // equal by another does not match.
        if (pComparator->bAccepts(pCandidate) && (!bCodeSA || bSameGirder) &&
            pComparator->bCompare(pReference, *pRefWall, *pRefEnd, pCandidate, *pCandWall, *pCandEnd) &&
            pComparator->bCheckPair(pReference, pCandidate))
            return true;
    }
    return false;
}

// Fills both maps for a truss on first use. The end support map alone tells whether that was done,
// so the two entries must always be set together. A truss changed afterwards keeps its old lists
// in this finder.
void CRFindMatching::vPrepareSupports(CRTruss* pTruss)
{
    CGPointArray* pCached = nullptr;
    if (m_EndSupports.Lookup(pTruss, pCached))
        return;
    auto* pEnd = new CGPointArray;
    pTruss->vGetEndSupports(m_pDoc, *pEnd, 2);
    m_EndSupports.SetAt(pTruss, pEnd);
    auto* pWall = new CGPointArray;
    pTruss->vGetWallSupportsEx(m_pDoc, *pWall, nullptr, nullptr, false, nullptr);
    // Reduction comes first, so that the points added by the next two calls are not thrown out as
    // inner supports.
    vReduceToOuterSupports(*pWall);
    vAddCrossingGirderSupport(pTruss, *pWall);
    pTruss->vAddCutEndStations(m_pDoc, *pWall);
    m_WallSupports.SetAt(pTruss, pWall);
}

void CRFindMatching::vReduceToOuterSupports(CGPointArray& aSupports)
{
    // With internal supports made automatically only the outer bearings
    // tell two trusses apart.
    if (!bSetting(nLinkMatching) || !bSetting(nAutoInternalSupport) || aSupports.GetSize() <= 4)
        return;
    // Points count in pairs, two to a support. After sorting, an odd last point is dropped and
    // only the first and last pair stay: of 8 points, indexes 2 to 5 go; of 7, n is 6, the seventh
    // point goes and then indexes 2 and 3.
    aSupports.vSortSegments();
    const INT_PTR n = aSupports.GetSize() / 2 * 2;
    aSupports.RemoveAt(n, aSupports.GetSize() - n);
    aSupports.RemoveAt(2, n - 4);
}

// Adds the girder crossing a hip diagonal member as one more support, given as two stations along
// the member. Nothing is added when the setting is off, no girder crosses, or the two directions
// are parallel.
void CRFindMatching::vAddCrossingGirderSupport(CRTruss* T, CGPointArray& aSupports)
{
    if (m_pDoc == nullptr || !T->m_Type.bIsHipDiagonalGroup() || !bSetting(nFlyingRafter))
        return;
    const bool bDiagonalHip = T->m_Type.m_nFamily == 0 && T->m_Type.m_nVariant == 2;
    CRTrussAr& aTrusses = *m_pDoc->pGetTrussAr();
    CRTruss* pGirder = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* O = aTrusses.pGetTruss(i);
        // The girder that holds the hip member up is of its storey: while
        // storeys are kept apart the floor below's girder under it in plan
        // gives it no support.
        if (O == nullptr || !O->bHasReturn() || O == T || T->pGetEndObject(0) == O || O->pGetEndObject(0) == T ||
            O->pGetEndObject(1) == T || !m_pDoc->bOnOneStorey(T, O))
            continue;
        if (bDiagonalHip && O->m_Type.m_nFamily == 0 && O->m_Type.m_nVariant == 2)
            continue;
        CGPoint x;
        if (!bIntersectSegments(*T->pGetPnt(0), *T->pGetPnt(1), *O->pGetPnt(0), *O->pGetPnt(1), x))
            continue;
        // Of several crossing girders the one nearest to the member's point 0 is taken.
        const double d = x.dDist(*T->pGetPnt(0));
        if (pGirder == nullptr || d < dBest)
        {
            pGirder = O;
            dBest = d;
        }
    }
    if (pGirder == nullptr)
        return;
    // The choice used the reference points; the station is measured afresh on the side lines of
    // both members, from the side point at end 0.
    CGPoint t0, t1, o0, o1, x;
    T->GetSidePnt(t0, -1, 0, 1);
    T->GetSidePnt(t1, -1, 1, 1);
    pGirder->GetSidePnt(o0, -1, 0, 1);
    pGirder->GetSidePnt(o1, -1, 1, 1);
    const double dT = dGetAngle(t0, t1), dO = dGetAngle(o0, o1);
    if (iIntersectDirsPnt(t0, dT, o0, dO, x) == 0)
        return;
    const double dSin = dSinDeg(dFold90(std::fabs(dT - dO)));
    if (std::fabs(dSin) < 1e-9)
        return;
    // The girder's width measured along the crossing member.
    const double w = pGirder->dGetThickness() / dSin;
    const double s = t0.dDist(x);
    aSupports.Add(CGPoint(s - w / 2.0, 0.0, 0.0));
    aSupports.Add(CGPoint(s + w / 2.0, 0.0, 0.0));
}

// Notes for each mark the number of hip stations of its first truss, 0 when that is no hip end.
// With link matching off the map is left as it was.
void CRFindMatching::vGetLinkCounts(const CObArray& aTrusses, std::map<CString, INT_PTR>& aCounts)
{
    if (!bSetting(nLinkMatching))
        return;
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        CRTruss* pFirst = pFindTrussByName(aMarks[i], aTrusses, 0, false);
        INT_PTR n = 0;
        if (pFirst != nullptr && pFirst->m_Type.bIsHipEnd())
        {
            CArray<double, double> aValues;
            CUIntArray aStationCounts;
            pFirst->vGetHipStations(aTrusses, aValues, aStationCounts);
            n = aValues.GetSize();
        }
        aCounts[strKey(aMarks[i])] = n;
    }
}

// Takes the counts that vGetLinkCounts gave before a change, counts again and invalidates the
// designs of marks whose number differs, such as 3 before and 4 now. A mark without an earlier
// count is passed over.
void CRFindMatching::vInvalidateChangedLinks(const CObArray& aTrusses, const std::map<CString, INT_PTR>& aBefore)
{
    std::map<CString, INT_PTR> aAfter;
    vGetLinkCounts(aTrusses, aAfter);
    for (const auto& [strMark, n] : aAfter)
    {
        auto it = aBefore.find(strMark);
        if (it == aBefore.end() || it->second == n)
            continue;
        CObArray aOfMark;
        vGetTrussesByMark(aTrusses, strMark, aOfMark);
        for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
            pTrussAt(aOfMark, i)->vInvalidateDesign(m_pDoc);
    }
}

// ---- Applying ---------------------------------------------------------------

void vResetMixedMatchGroups(const CObArray& aGroup)
{
    bool bMixed = false;
    for (INT_PTR i = 1; i < aGroup.GetSize() && !bMixed; ++i)
        bMixed = pTrussAt(aGroup, i)->nGetMatchGroup() != pTrussAt(aGroup, 0)->nGetMatchGroup();
    if (!bMixed)
        return;
    for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
        pTrussAt(aGroup, i)->vSetMatchGroup(0);
}

void vApplyMatches(CRFindMatching& finder, const CRMatchAr& aMatches)
{
    CKapDoc* pDoc = finder.pGetDoc();
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = 0; i < aMatches.GetSize(); ++i)
    {
        CRTruss* pTruss = aMatches[i].pTruss;
        const CString& strTarget = aMatches[i].strMark;
        // The source is looked up while the truss still carries its old mark; once vSetMark has
        // run, the search by target mark could return the truss itself.
        if (CRTruss* pSource = pFindTrussByName(strTarget, *pDoc->pGetTrussAr(), 0, false))
            pTruss->vCopyDesignData(pSource);
        CObArray aOne;
        aOne.Add(pTruss);
        vCollectIntoMark(pDoc, aOne, strTarget);
        pTruss->vSetMark(strTarget);
    }
}

// Reads the marks the trusses carry now, so it has to run before vApplyMatches; afterwards it
// would return the target marks.
void vGetReleasedMarks(const CRMatchAr& aMatches, CStringArray& aMarks)
{
    CObArray aTrusses;
    for (INT_PTR i = 0; i < aMatches.GetSize(); ++i)
        aTrusses.Add(aMatches[i].pTruss);
    vGetTrussMarks(aTrusses, aMarks);
}

// Leaves in the list only marks that no truss of the document carries any longer, sorted. It is
// meaningful only after the new marks are set.
void vRemoveMarksInUse(CKapDoc* pDoc, CStringArray& aMarks)
{
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = aMarks.GetSize() - 1; i >= 0; --i)
    {
        CObArray aCarrying;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), aMarks[i], aCarrying);
        if (aCarrying.GetSize() > 0)
            aMarks.RemoveAt(i);
    }
    vSortStringsNumeric(aMarks);
}

void vFindMatchingTrusses(CKapDoc* pDoc, const CObArray& aPool, const CObArray& aReference)
{
    if (pDoc == nullptr)
        return;
    CRFindMatching finder(pDoc);
    CRMatchAr aMatches;
    finder.vFindMatches(aPool, aReference, aMatches);
    if (aMatches.GetSize() == 0)
        return;
    CStringArray aReleased;
    // Old marks are gathered first, then the matches are applied, and only then can marks still
    // carried by other trusses be struck out. What remains goes to the file deletion and gap
    // closing calls.
    vGetReleasedMarks(aMatches, aReleased);
    vApplyMatches(finder, aMatches);
    vRemoveMarksInUse(pDoc, aReleased);
    vAskDeleteUnusedMarkFiles(pDoc, aReleased);
    vCloseMarkGaps(pDoc, aReleased);
    vRefreshListViews(pDoc);
}

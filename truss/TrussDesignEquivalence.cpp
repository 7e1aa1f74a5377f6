// Whether two trusses of one mark can share one design file. The design
// links ask it for every truss against the first truss of each group; a
// truss that is designed differently in any way that matters to the design
// program gets a design file of its own.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "loads/RHoistLoadData.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RLoadArea.h"
#include "loads/RLoadAreaData.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "project/DesignCodeFile.h"
#include "truss/TrussAr.h"
#include "floor/RInfillSection.h"
#include "views/DegMath.h"
#include "walls/ROpening.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvequivalence
{
// Family 5 with variant 10 is taken as a post. The test picks the posts standing along a truss and
// also exempts a post from being compared by such distances.
bool bIsPost(const CRTruss& truss) { return truss.m_Type.m_nFamily == 5 && truss.m_Type.m_nVariant == 10; }

// Takes angles in degrees and treats opposite directions as parallel. The differences 0, 180 and
// 360 are all tested because angles wrap: 179.998 and 0.001 differ by 179.997, which is 0.003 from
// 180 and so counts as parallel.
bool bParallel(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

// Counts the diagonal hips and hipboards whose line crosses the line of the given truss. The
// document is used without a test, so the caller has to rule out null first, as bSameDesignAs
// does.
int nCountHipCrossings(CKapDoc* pDoc, const CRTruss& truss)
{
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    int nCount = 0;
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i) {
        const CRTruss* pHip = pTrusses->pGetTruss(i);
        CGPoint ptCross;
        if (pHip != nullptr && pHip->m_Type.bIsDiagonalHipOrHipboard() &&
            bIntersectSegments(pHip->m_Pnt[0], pHip->m_Pnt[1], truss.m_Pnt[0], truss.m_Pnt[1], ptCross))
            ++nCount;
    }
    return nCount;
}

// Sorted lists of equal length whose pairs lie within the tolerance.
bool bSortedListsDiffer(std::vector<double> a, std::vector<double> b, double dTolerance)
{
    // Comparing the sizes first keeps the pairwise loop within both lists.
    if (a.size() != b.size())
        return true;
    // The vectors are copies, so sorting leaves the callers' lists in their order. It makes the
    // order of finding irrelevant: with tolerance 5, {100, 900} and {903, 98} are compared as 100
    // with 98 and 900 with 903, and do not differ. A gap equal to the tolerance still counts as
    // the same.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > dTolerance)
            return true;
    return false;
}

std::vector<double> Values(const CArray<double, double>& ad)
{
    std::vector<double> v;
    for (INT_PTR i = 0; i < ad.GetSize(); ++i)
        v.push_back(ad[i]);
    return v;
}

// Where the loads arriving on a truss are measured from: its start, moved
// back by the start extension the design gives it.
CGPoint GetTransferReference(const CRTruss& truss)
{
    // Adding 180 degrees to the truss's direction points back past its start. A truss starting at
    // x 0 in direction 0 with an extension of 50 is measured from x -50, so a load at x 1000 lies
    // at distance 1050.
    return ptPolarPnt(truss.m_Pnt[0], truss.m_dStartExtension, const_cast<CRTruss&>(truss).dGetAngle() + 180.0);
}

// Height is ignored: two points above each other have distance 0.
double dPlanDist(const CGPoint& a, const CGPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Two support results of the design program bear alike on what carries
// them; where along their own truss they lie is the places' business.
constexpr double dSameSupportResult = 1.0;
bool bSameSupportResult(const CRSupportRecord& a, const CRSupportRecord& b)
{
    // Flags, kind and type code must be equal, while height and width may each differ by up to the
    // tolerance, the limit included.
    return a.m_nFlags == b.m_nFlags && a.m_nKind == b.m_nKind && a.m_nTrussTypeCode == b.m_nTrussTypeCode &&
           std::fabs(a.m_dHeight - b.m_dHeight) <= dSameSupportResult &&
           std::fabs(a.m_dWidth - b.m_dWidth) <= dSameSupportResult;
}

// True for the types whose crossings with openings bSameDesignAs does not compare. In family 0
// that is variants 4 and 6, in family 2 everything but variant 2, and families 1, 3 and 5 to 9 as
// a whole. Family 0 with variant 1 therefore has its openings compared.
bool bValleyOrDormerOrExempt(const CRTruss& truss)
{
    const short nFamily = truss.m_Type.m_nFamily, nVariant = truss.m_Type.m_nVariant;
    if (nFamily == 0)
        return nVariant == 4 || nVariant == 6;
    if (nFamily == 2)
        return nVariant != 2;
    return nFamily == 1 || nFamily == 3 || nFamily == 5 || nFamily == 6 || nFamily == 7 || nFamily == 8 ||
           nFamily == 9;
}
} // namespace kvequivalence

// Stores the new id in every case; the result only reports whether the change matters to load
// transfers. It is true when a nonzero id was replaced by a different one on a truss with a design
// state above zero that has at least one carrier, incoming or manual entry. Going from 0 to 7 or
// from 7 to 7 gives false; going from 7 to 9 with one carrier gives true.
bool CRTruss::bSetLinkId(UINT nId)
{
    const UINT nPrevious = m_nLinkId;
    m_nLinkId = nId;
    if (nPrevious == 0 || nPrevious == nId || m_nDesignState <= 0)
        return false;
    const CRTrussAuxData* pAux = const_cast<CRTruss*>(this)->pGetAuxData();
    if (pAux == nullptr)
        return false;
    return pAux->m_aCarriers.GetSize() > 0 || pAux->m_aIncoming.GetSize() > 0 || pAux->m_aManual.GetSize() > 0;
}

// Runs through the tests and stops at the first difference, with the plain member comparisons
// ahead of those that search the document. Several tests are switched on by the type or settings
// of this truss alone, so which truss is asked and which is passed as other can matter.
bool CRTruss::bSameDesignAs(CKapDoc* pDoc, const CRTruss& other) const
{
    using namespace kvequivalence;
    if (m_nDesignCase != other.m_nDesignCase)
        return false;
    // When the design case of this truss is not automatic, equal case numbers settle the question,
    // and nothing below is compared.
    if (!m_bDesignCaseAuto)
        return true;
    // The return flags are compared as true or false, so two different nonzero values count as
    // equal.
    if (m_nPlies != other.m_nPlies || (m_bHasReturn != 0) != (other.m_bHasReturn != 0))
        return false;
    if (bCodeHasGableWind() && m_nGableWind != other.m_nGableWind)
        return false;
    // Spacings of 600 and 601 pass as the same, 600 and 602 do not.
    if (std::fabs(m_dLoadCC - other.m_dLoadCC) > 1.9)
        return false;
    if (bTransferDiffers(pDoc, other) || bFloorOpeningsDiffer(pDoc, other))
        return false;
    // The null test has to come first, because the array size and the crossing count both go
    // through the document. Only hips and hip corners are counted, and macro code 163 is exempt.
    if (pDoc != nullptr && m_Type.bIsHipOrHipCorner() && m_nMacroCode != 163 && pDoc->pGetTrussAr()->GetSize() > 0 &&
        nCountHipCrossings(pDoc, *this) != nCountHipCrossings(pDoc, other))
        return false;
    if (bSupportsDiffer(pDoc, other) || bPostDistancesDiffer(pDoc, other))
        return false;
    // End supports are compared only when the external support setting of this truss is 2;
    // bEndSupportsDiffer then applies conditions of its own.
    if (m_nExternalSupport == 2 && bEndSupportsDiffer(pDoc, other))
        return false;
    if (!bValleyOrDormerOrExempt(*this) && bOpeningDistancesDiffer(pDoc, other))
        return false;
    if (bInfillDiffers(other))
        return false;
    // The joist measure is compared only when this truss has a dormer; for others a different
    // value does not separate the designs.
    if (bTrussHasDormer(pDoc, this) && !bNearlyEqual005(m_dIntJoist, other.m_dIntJoist))
        return false;
    return !bHoistLoadsDiffer(pDoc, other) && !bLoadAreasDiffer(pDoc, other);
}

// Lets each load area append its pieces for this truss, together with the area's index in the
// document. The array is not emptied here, so callers start with an empty one. Without a document
// nothing is added, and two trusses then compare as equal.
void CRTruss::vGetLoadAreaData(CKapDoc* pDoc, CArray<CRLoadAreaData, const CRLoadAreaData&>& aPieces) const
{
    if (pDoc == nullptr)
        return;
    CRObAr* pAreas = pDoc->pGetLoadAreaAr();
    for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
        if (auto* pArea = dynamic_cast<CRLoadArea*>(pAreas->GetAt(i)))
            pArea->vGetTrussLoads(int(i), const_cast<CRTruss*>(this), aPieces);
}

// Collects from the lines of the wanted kind. Kind -1 takes all lines, and a line of type 2 is
// taken whatever the kind: kind 0 takes types 0 and 2 and leaves type 1. A truss with hoist loads
// switched off contributes nothing, so it equals another truss that has none.
void CRTruss::vGetHoistLoadData(CKapDoc* pDoc, int nKind, CArray<CRHoistLoadData*, CRHoistLoadData*>& aLoads) const
{
    if (pDoc == nullptr || m_bUseHoistLoads == 0)
        return;
    CRHoistLoadLineAr* pLines = pDoc->pGetHoistLoadLineAr();
    for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
        if (CRHoistLoadLine* pLine = pLines->pGetAt(i);
            pLine != nullptr && (nKind == -1 || pLine->m_nType == 2 || pLine->m_nType == nKind))
            pLine->vCollectLoadData(this, aLoads);
}

bool CRTruss::bLoadAreasDiffer(CKapDoc* pDoc, const CRTruss& other) const
{
    CRLoadAreaDataAr a, b;
    vGetLoadAreaData(pDoc, a);
    other.vGetLoadAreaData(pDoc, b);
    if (a.GetSize() != b.GetSize())
        return true;
    // The pieces arrive in the order of the document's areas, which says nothing about the truss,
    // so both lists are put in one order before they are compared pair by pair. std::sort needs
    // bIsBelow to be a strict ordering: a piece must not be below itself.
    const auto vSort = [](CRLoadAreaDataAr& aPieces) {
        std::sort(aPieces.GetData(), aPieces.GetData() + aPieces.GetSize(),
                  [](const CRLoadAreaData& x, const CRLoadAreaData& y) { return x.bIsBelow(y); });
    };
    vSort(a);
    vSort(b);
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i].bDiffers(b[i]))
            return true;
    return false;
}

// Compares the hoist loads of kind 0, which by the rule in vGetHoistLoadData includes lines of
// type 2. Both lists are sorted before the pairwise comparison, and unequal counts are a
// difference at once.
bool CRTruss::bHoistLoadsDiffer(CKapDoc* pDoc, const CRTruss& other) const
{
    CRHoistLoadDataAr a, b;
    vGetHoistLoadData(pDoc, 0, a);
    other.vGetHoistLoadData(pDoc, 0, b);
    if (a.GetSize() != b.GetSize())
        return true;
    vSortLoadData(a);
    vSortLoadData(b);
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i]->bDiffers(*b[i]))
            return true;
    return false;
}

// Looks at all trusses with this truss's mark, not just at this truss against the others. The
// answer is false without asking when common setting 100 is 1 and the design case is automatic.
bool CRTruss::bMarkHoistLoadsDiffer(CKapDoc* pDoc) const
{
    if (pDoc == nullptr || (pDoc->nGetCommonInt(100) == 1 && m_bDesignCaseAuto))
        return false;
    CObArray aSameMark;
    vGetTrussesByMark(*pDoc->pGetTrussAr(), m_strMark, aSameMark);
    // Starting j after i takes each pair once: three trusses give three comparisons. Both load
    // lists are collected anew for each pair, so the cost grows with the square of the number of
    // trusses.
    for (INT_PTR i = 0; i < aSameMark.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aSameMark.GetSize(); ++j)
        {
            auto* p = dynamic_cast<CRTruss*>(aSameMark[i]);
            auto* q = dynamic_cast<CRTruss*>(aSameMark[j]);
            if (p != nullptr && q != nullptr && p->bHoistLoadsDiffer(pDoc, *q))
                return true;
        }
    return false;
}

// Lists how far along this truss the parallel posts beside it stand, measured from ptA, the first
// end of the side line. The result is replaced, not appended to, and follows the order of the
// truss array; the comparison sorts it later.
void CRTruss::vGetPostDistances(CKapDoc* pDoc, CArray<double, double>& adDistances) const
{
    using namespace kvequivalence;
    adDistances.RemoveAll();
    if (pDoc == nullptr)
        return;
    CRTruss* pThis = const_cast<CRTruss*>(this);
    CGPoint ptA, ptB;
    pThis->GetSidePnt(ptA, -1, 0, 1);
    pThis->GetSidePnt(ptB, -1, 1, 1);
    const double dAngle = dGetLineAngle180(ptA, ptB);
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i) {
        CRTruss* pPost = pTrusses->pGetTruss(i);
        if (pPost == nullptr || pPost == this || !bIsPost(*pPost))
            continue;
        CGPoint ptP0, ptP1;
        pPost->GetSidePnt(ptP0, -1, 0, 1);
        pPost->GetSidePnt(ptP1, -1, 1, 1);
        if (!bParallel(dGetLineAngle180(ptP0, ptP1), dAngle))
            continue;
        const CGPoint ptMid((ptP0.x + ptP1.x) / 2.0, (ptP0.y + ptP1.y) / 2.0);
        CGPoint ptFoot;
        // A post whose middle does not project onto the side line between its ends stands beyond
        // the truss and is skipped.
        if (!bGetFootPntOnSegment(ptA, ptB, ptMid, ptFoot))
            continue;
        // The foot point may lie no farther from the post's first side point than both thicknesses
        // together, so two members 45 thick allow 90.
        if (std::hypot(ptP0.x - ptFoot.x, ptP0.y - ptFoot.y) > dGetThickness() + pPost->dGetThickness())
            continue;
        adDistances.Add(std::hypot(ptFoot.x - ptA.x, ptFoot.y - ptA.y));
    }
}

bool CRTruss::bPostDistancesDiffer(CKapDoc* pDoc, const CRTruss& other) const
{
    using namespace kvequivalence;
    // A post is not told apart by the posts next to it.
    if (bIsPost(*this))
        return false;
    CArray<double, double> adOwn, adOther;
    vGetPostDistances(pDoc, adOwn);
    other.vGetPostDistances(pDoc, adOther);
    return bSortedListsDiffer(Values(adOwn), Values(adOther), 1.0);
}

void CRTruss::vGetOpeningDistances(CKapDoc* pDoc, CArray<double, double>& aDistances) const
{
    aDistances.RemoveAll();
    if (pDoc == nullptr)
        return;
    // Only an opening of the truss's own storey cuts it while storeys are
    // kept apart: one of another floor over it makes no other design.
    CObArray aOpenings;
    pDoc->vGetOpeningsOnLayerOf(const_cast<CRTruss*>(this), aOpenings);
    const CGLine line(m_Pnt[0], m_Pnt[1]);
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
    {
        // Only openings whose mode is the site cut and whose cut points with the truss line can be
        // found count. Each adds two distances, near and far: an opening from 1200 to 2100 adds
        // both numbers, and another truss with 1203 and 2104 still matches within the tolerance of
        // 5.
        const auto* pOpening = dynamic_cast<const CROpening*>(aOpenings.GetAt(i));
        double dNear = 0.0, dFar = 0.0;
        if (pOpening != nullptr && pOpening->nGetIntersectMode() == CROpening::INTERSECT_SITE_CUT &&
            pOpening->bGetCutPnts(line, dNear, dFar))
        {
            aDistances.Add(dNear);
            aDistances.Add(dFar);
        }
    }
}

bool CRTruss::bOpeningDistancesDiffer(CKapDoc* pDoc, const CRTruss& other) const
{
    // The crossing distances that came with the project file stand for the
    // openings until the project is saved again.
    if (m_aStoredOpeningDist.GetSize() > 0 || other.m_aStoredOpeningDist.GetSize() > 0)
        return kvequivalence::bSortedListsDiffer(kvequivalence::Values(m_aStoredOpeningDist),
                                                 kvequivalence::Values(other.m_aStoredOpeningDist), 5.0);
    // Reached only when neither truss has stored distances. A single truss with stored ones sends
    // both to the comparison above, where a truss without any differs by list length.
    CArray<double, double> aOwn, aOther;
    vGetOpeningDistances(pDoc, aOwn);
    other.vGetOpeningDistances(pDoc, aOther);
    return kvequivalence::bSortedListsDiffer(kvequivalence::Values(aOwn), kvequivalence::Values(aOther), 5.0);
}

// Infill separates only two trusses that are both of family 0. Unlike the other comparisons this
// one asks for something shared rather than for equal lists.
bool CRTruss::bInfillDiffers(const CRTruss& other) const
{
    if (m_Type.m_nFamily != 0 || other.m_Type.m_nFamily != 0)
        return false;
    if (m_aStoredInfill.GetSize() > 0 || other.m_aStoredInfill.GetSize() > 0)
    {
        // One common value is enough: {3, 7} and {7, 9} do not differ. When only one truss has
        // stored values there is nothing to share, and the two differ.
        for (INT_PTR i = 0; i < m_aStoredInfill.GetSize(); ++i)
            for (INT_PTR j = 0; j < other.m_aStoredInfill.GetSize(); ++j)
                if (m_aStoredInfill[i] == other.m_aStoredInfill[j])
                    return false;
        return true;
    }
    // The sections as laid now: two trusses that bound one section alike
    // are designed alike.
    if (m_arInfillSections.GetSize() != other.m_arInfillSections.GetSize())
        return true;
    if (m_arInfillSections.GetSize() == 0)
        return false;
    // Searches the sections of this truss for one that the other truss also bounds. Only the
    // bounding trusses count; being a member of the section is not enough.
    for (INT_PTR i = 0; i < m_arInfillSections.GetSize(); ++i)
    {
        const CRInfillSection* pSection = m_arInfillSections[i];
        if (pSection == nullptr)
            continue;
        CRTrussAr aBounding, aMembers;
        pSection->vCollectTrusses(aBounding, aMembers);
        for (INT_PTR j = 0; j < aBounding.GetSize(); ++j)
            if (aBounding.GetAt(j) == &other)
                return false;
    }
    return true;
}

// With both lists empty, bInfillDiffers and bOpeningDistancesDiffer go over to the sections and
// openings of the current model.
void CRTruss::vClearStoredInfillData()
{
    m_aStoredInfill.RemoveAll();
    m_aStoredOpeningDist.RemoveAll();
}

// Compares the lists place by place, without sorting, and by x alone with a tolerance of 10, so
// both must come in the same order. Two empty lists match.
bool bPointListsMatch(const CGPointArray& a, const CGPointArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 10.0)
            return false;
    return true;
}

// Keeps the support points near the truss's support level and removes the others. Four points or
// fewer leave no inner support to judge, and the list is emptied.
void CRTruss::vFilterInnerSupports(CGPointArray& aPnts) const
{
    const INT_PTR n = aPnts.GetSize();
    if (n <= 4)
    {
        aPnts.RemoveAll();
        return;
    }
    const CGPoint& ptFirst = aPnts[0];
    const CGPoint& ptLast = aPnts[n - 1];
    // Heights are measured from the lower end point, except in the hip diagonal group, which uses
    // the first point. The value is copied here, before the loop removes points and ptFirst and
    // ptLast can no longer be relied on.
    const double dRef = m_Type.bIsHipDiagonalGroup() ? ptFirst.z : (ptFirst.z < ptLast.z ? ptFirst.z : ptLast.z);
    double dLevel = m_dSupportLevel;
    // Turns the level into a height above dRef. With a level of 2700, an end height of 300 and
    // dRef 2400 it becomes 0, so a point at 2450 is 50 away and stays, while one at 2600 is 200
    // away and goes.
    if (m_bSupportLevelRelative != 0)
        dLevel -= m_dEndHeight[0] + dRef;
    // Running backwards keeps the indexes still to be visited valid when a point is removed.
    for (INT_PTR i = n - 1; i >= 0; --i)
        if (std::fabs((aPnts[i].z - dRef) - dLevel) > 100.0)
            aPnts.RemoveAt(i);
}

// Reduces the support points to those at the ends. Family 0 with variant 2, 3 or 8 keeps just the
// first point when there are at least two; otherwise a list of more than three keeps its first and
// last, and a shorter one is emptied.
void CRTruss::vFilterEndSupports(CGPointArray& aPnts) const
{
    const short nFamily = m_Type.m_nFamily, nVariant = m_Type.m_nVariant;
    const bool bHipLine = nFamily == 0 && (nVariant == 2 || nVariant == 3 || nVariant == 8);
    if (bHipLine && aPnts.GetSize() >= 2)
    {
        aPnts.SetSize(1);
        return;
    }
    if (aPnts.GetSize() > 3)
    {
        // The two points are copied, not referenced, because the array is emptied before they are
        // added again.
        const CGPoint ptFirst = aPnts[0], ptLast = aPnts[aPnts.GetSize() - 1];
        aPnts.RemoveAll();
        aPnts.Add(ptFirst);
        aPnts.Add(ptLast);
        return;
    }
    aPnts.RemoveAll();
}

// Compares the inner supports, and only when common setting 103 is on and this truss is of a type
// that bIsStdTrussFloorJoistOrMetalWeb accepts. Otherwise the trusses do not differ in this
// respect.
bool CRTruss::bSupportsDiffer(CKapDoc* pDoc, const CRTruss& other) const
{
    if (pDoc == nullptr || pDoc->nGetCommonInt(103) == 0)
        return false;
    if (!m_Type.bIsStdTrussFloorJoistOrMetalWeb())
        return false;
    auto vInner = [pDoc](const CRTruss& truss, CGPointArray& aPnts) {
        const_cast<CRTruss&>(truss).vGetSupportPnts(pDoc, nullptr, aPnts);
        truss.vFilterInnerSupports(aPnts);
        // Takes away the last and the first pair of what the filter left, so six points become the
        // middle two. With fewer than four points left, nothing is taken away.
        if (aPnts.GetSize() >= 4)
        {
            aPnts.RemoveAt(aPnts.GetSize() - 2, 2);
            aPnts.RemoveAt(0, 2);
        }
    };
    CGPointArray aOwn, aOther;
    vInner(*this, aOwn);
    vInner(other, aOther);
    return !bPointListsMatch(aOwn, aOther);
}

// The counterpart of bSupportsDiffer for the ends, switched on by common setting 151 and a type
// test of its own. The same point comparison follows, so only x counts.
bool CRTruss::bEndSupportsDiffer(CKapDoc* pDoc, const CRTruss& other) const
{
    if (pDoc == nullptr || pDoc->nGetCommonInt(151) == 0)
        return false;
    if (!m_Type.bIsNotValleyOrPlank())
        return false;
    auto vEnds = [pDoc](const CRTruss& truss, CGPointArray& aPnts) {
        const_cast<CRTruss&>(truss).vGetSupportPnts(pDoc, nullptr, aPnts);
        truss.vFilterEndSupports(aPnts);
    };
    CGPointArray aOwn, aOther;
    vEnds(*this, aOwn);
    vEnds(other, aOther);
    return !bPointListsMatch(aOwn, aOther);
}

// Tells whether supports at these places would land on each other if a truss of this length were
// turned round. The places must be sorted in ascending order, since the first and last are taken
// as the outermost. One place or none is not symmetric.
bool CRTruss::bIsSymmetricPlaceList(const CArray<double, double>& aPlaces, double dLength)
{
    const INT_PTR n = aPlaces.GetSize();
    if (n <= 1)
        return false;
    if (n > 4)
        return true;
    // Compares the distance of the first place from the start with that of the last from the end.
    // With length 8000 and places 100 and 7800 these are 100 and 200, which is within 300.
    if (std::fabs(aPlaces[0] - (dLength - aPlaces[n - 1])) > 300.0)
        return false;
    const double dHalf = dLength / 2.0;
    switch (n)
    {
    case 2: return true;
    case 3: return std::fabs(aPlaces[1] - dHalf) <= 300.0;
    // With four places the two inner ones must be about equally far from the middle. For length
    // 8000, places 2500 and 5400 lie 1500 and 1400 from 4000, a gap of 100, which passes.
    default: return std::fabs(std::fabs(aPlaces[1] - dHalf) - std::fabs(aPlaces[2] - dHalf)) < 300.0;
    }
}

// Applies to family 8 and to family 5 with variant 15. Finds the floor opening that loads each
// truss and lets the openings compare their loads; if several load the same truss, the last in the
// array is used.
bool CRTruss::bFloorOpeningsDiffer(CKapDoc* pDoc, const CRTruss& other) const
{
    const short nFamily = m_Type.m_nFamily, nVariant = m_Type.m_nVariant;
    if (pDoc == nullptr || !(nFamily == 8 || (nFamily == 5 && nVariant == 15)))
        return false;
    const CRFloorOpening *pMine = nullptr, *pTheirs = nullptr;
    CRObAr* pOpenings = pDoc->pGetOpeningAr();
    for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
    {
        auto* pOpening = dynamic_cast<const CRFloorOpening*>(pOpenings->GetAt(i));
        const CRTruss* pLoaded = pOpening != nullptr ? pOpening->pGetLoadedTruss() : nullptr;
        if (pLoaded == nullptr)
            continue;
        if (pLoaded == this)
            pMine = pOpening;
        if (pLoaded == &other)
            pTheirs = pOpening;
    }
    if (pMine == nullptr && pTheirs == nullptr)
        return false;
    // At least one opening is known here. It is the one asked, and a missing counterpart is passed
    // as null.
    return pMine != nullptr ? pMine->bLoadsDiffer(pTheirs) : pTheirs->bLoadsDiffer(nullptr);
}

// Compares the loads arriving on both trusses in steps: their number, then a match for each load,
// then for members lying across others the supports they come from.
bool CRTruss::bTransferDiffers(CKapDoc* pDoc, const CRTruss& other) const
{
    CRTransferDataAr aOwn, aOther;
    const_cast<CRTruss*>(this)->pGetAuxData()->vGetAllIncoming(aOwn);
    const_cast<CRTruss&>(other).pGetAuxData()->vGetAllIncoming(aOther);
    if (aOwn.GetSize() != aOther.GetSize())
        return true;
    if (!bTransferListsMatch(pDoc, other, aOwn, aOther))
        return true;
    // Members that lie across the trusses they carry: the loads must also
    // come from the same supports of those trusses.
    if (!m_Type.bIsPurlinBinderTrimmerOrNoggin())
        return false;
    CArray<int, int> aOwnKeys, aOtherKeys;
    vGetTransferKeys(pDoc, aOwnKeys);
    other.vGetTransferKeys(pDoc, aOtherKeys);
    // An entry without a source truss yields no key, so the key lists can be of different lengths
    // even when the transfers are equally many; only the common part is compared.
    const INT_PTR n = std::min(aOwnKeys.GetSize(), aOtherKeys.GetSize());
    for (INT_PTR i = 0; i < n; ++i)
        if (aOwnKeys[i] != aOtherKeys[i])
            return true;
    return false;
}

void CRTruss::vGetTransferKeys(CKapDoc* pDoc, CArray<int, int>& aKeys) const
{
    aKeys.RemoveAll();
    CRTransferDataAr aEntries;
    const_cast<CRTruss*>(this)->pGetAuxData()->vGetAllIncoming(aEntries);
    std::vector<int> keys;
    for (INT_PTR i = 0; i < aEntries.GetSize(); ++i)
    {
        CRTruss* pCarried = aEntries[i].m_pObject;
        if (pCarried == nullptr)
            continue;
        // The support is looked up by where the load leaves the truss it
        // comes from, measured along that truss: this member lies across it,
        // so the distance along this member would name a support only by
        // chance.
        const CGPoint ptOrigin = pCarried->GetStationOrigin();
        const double x = dGetStationAlongDir(
            ptOrigin, ::dGetAngle(pCarried->m_DesignLine[0], pCarried->m_DesignLine[1]), aEntries[i].m_Pnt);
        keys.push_back(pCarried->nFindSupportAt(x, const_cast<CRTruss*>(this), pDoc));
    }
    // Sorting makes the keys comparable whatever the order in which the loads were entered.
    std::sort(keys.begin(), keys.end());
    for (int nKey : keys)
        aKeys.Add(nKey);
}

bool CRTruss::bTransferListsMatch(CKapDoc* pDoc, const CRTruss& other, const CRTransferDataAr& aOwn,
                                  const CRTransferDataAr& aOther) const
{
    if (aOwn.GetSize() != aOther.GetSize())
        return false;
    // Matches are struck off this copy, so one load of the other truss answers for only one load
    // here: two equal loads at one place need two partners.
    CRTransferDataAr aLeft;
    aLeft.Copy(aOther);
    // Each truss measures from its own reference, which lets trusses at different places in the
    // plan be compared. A load 1200 from this one's reference can match a load 1230 from the
    // other's.
    const CGPoint ptRef = kvequivalence::GetTransferReference(*this);
    for (INT_PTR i = 0; i < aOwn.GetSize(); ++i)
        if (!bFindTransferMatch(pDoc, other, aOwn[i], kvequivalence::dPlanDist(aOwn[i].m_Pnt, ptRef), aLeft))
            return false;
    return true;
}

// Finds the first load of the other truss whose distance lies within 50 of d, whose source has the
// same design name regardless of case, and whose support records match, and removes it from
// aOther. When nothing fits, the list is left unchanged.
bool CRTruss::bFindTransferMatch(CKapDoc* pDoc, const CRTruss& other, const CRTransferData& entry, double d,
                                 CRTransferDataAr& aOther) const
{
    const CGPoint ptRef = kvequivalence::GetTransferReference(other);
    const CString strName = entry.m_pObject != nullptr ? entry.m_pObject->m_strDesignName : CString();
    for (INT_PTR k = 0; k < aOther.GetSize(); ++k)
    {
        const CRTransferData& candidate = aOther[k];
        const CString strOther = candidate.m_pObject != nullptr ? candidate.m_pObject->m_strDesignName : CString();
        if (std::fabs(kvequivalence::dPlanDist(candidate.m_Pnt, ptRef) - d) > 50.0 ||
            strName.CompareNoCase(strOther) != 0 || !bTransferRecordsMatch(pDoc, entry, candidate))
            continue;
        aOther.RemoveAt(k);
        return true;
    }
    return false;
}

// Compares two loads by source truss and by the support results of the design program. When either
// has no source truss, they match only if both have none.
bool CRTruss::bTransferRecordsMatch(CKapDoc* pDoc, const CRTransferData& a, const CRTransferData& b) const
{
    if (a.m_pObject == nullptr || b.m_pObject == nullptr)
        return a.m_pObject == b.m_pObject;
    // Places matter only when both loads come from the very same truss; for two different trusses
    // the support records alone decide.
    if (a.m_pObject == b.m_pObject && !bTransferPlacesMatch(pDoc, a, b))
        return false;
    CRLoadTransferMap* pMap = pDoc != nullptr ? pDoc->pGetLoadTransferMap() : nullptr;
    const CRSupportRecord* pA = pGetSupportRecord(pMap, a.m_pObject->m_strDesignName, a.m_nIndex);
    const CRSupportRecord* pB = pGetSupportRecord(pMap, b.m_pObject->m_strDesignName, b.m_nIndex);
    // When one record is missing the loads match only if the other is missing too, so two loads
    // without results count as alike.
    if (pA == nullptr || pB == nullptr)
        return pA == pB;
    return kvequivalence::bSameSupportResult(*pA, *pB);
}

bool CRTruss::bTransferPlacesMatch(CKapDoc* pDoc, const CRTransferData& a, const CRTransferData& b) const
{
    if (a.m_nIndex == b.m_nIndex)
        return true;
    // Another support of the same truss carries the same load only when the
    // truss could be turned end for end.
    CRTruss* pSource = a.m_pObject;
    CArray<double, double> aPlaces;
    // The caller has already made sure that the source truss is not null. If it has no support
    // results its list of places is empty, which does not count as symmetric, and the loads do not
    // match.
    pSource->vGetTransferPlaces(pDoc, aPlaces);
    return bIsSymmetricPlaceList(aPlaces, pSource->dGetLength());
}

// Lists the truss's support positions from the load transfer map, moved by the x of the design
// origin. With no supports in the map the list stays empty.
void CRTruss::vGetTransferPlaces(CKapDoc* pDoc, CArray<double, double>& aPlaces)
{
    aPlaces.RemoveAll();
    CRLoadTransferMap* pMap = pDoc != nullptr ? pDoc->pGetLoadTransferMap() : nullptr;
    const int nCount = nGetSupportCount(pMap, m_strDesignName);
    if (nCount == 0)
        return;
    double dX = 0.0, dZ = 0.0;
    bReadDesignOrigin(dX, dZ);
    std::vector<double> v;
    for (int i = 0; i < nCount; ++i)
        v.push_back(dGetSupportPosition(pMap, m_strDesignName, i) + dX);
    // bIsSymmetricPlaceList reads the first and last entries as the outermost supports, so the
    // order in the map is not relied on.
    std::sort(v.begin(), v.end());
    for (double d : v)
        aPlaces.Add(d);
}

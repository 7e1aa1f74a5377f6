// The small computations the design-file sections write: counts of related
// members, end-cut angle texts, timber-size ranges and the ordering of
// support stretches. None of them changes the model.
#include "trussdata/RDesignValues.h"
#include "trussdata/RDesignFileText.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "designlink/TrussPredicates.h"
#include "designlink/TrussDesignQueries.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "loads/RTrussAuxData.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "truss/EdgeAngles.h"
#include "truss/Truss.h"
#include "trussdata/RDimensions.h"
#include "views/DegMath.h"
#include "roof/TanDeg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace kvdesignvalues
{
// A rule is on when its setting holds a value that cuts a chamfer: for the
// stub cut that is "Chamfer", stored as 0.
bool bChamferRule(CKapDoc* pDoc, int nRule) { return pDoc != nullptr && bIsChamferMode(*pDoc->pGetCommon(), nRule); }

// The edge chamfer rules that hips, hip corners and jack members follow.
bool bAnyEdgeRule(CKapDoc* pDoc, const CRTruss& truss)
{
    return pDoc != nullptr && bEdgeChamfersOn(*pDoc->pGetCommon(), truss);
}

// Pair n takes places 2n and 2n+1 of the array, so nPair must stay below half the point count.
double dMidX(const CGPointArray& aPnts, INT_PTR nPair) { return (aPnts[2 * nPair].x + aPnts[2 * nPair + 1].x) / 2.0; }

// The list holds 90, 270 and 90 after one full turn. Nothing is normalised here, so a caller must
// bring its angle into that range first.
bool bNear90(double d)
{
    for (double a : {90.0, 270.0, 450.0})
        if (std::fabs(d - a) < 0.005)
            return true;
    return false;
}
} // namespace kvdesignvalues

bool bSegmentsOverlap(const CGPoint& p1, const CGPoint& p2, const CGPoint& q1, const CGPoint& q2)
{
    // The helper hands back the ends of the shared stretch; only its yes or no is used here.
    CGPoint ptFrom, ptTo;
    return bGetSegmentOverlap(p1, p2, q1, q2, ptFrom, ptTo);
}

// Counts the trusses of this truss's type that are linked to the same carrier and lie on the same
// side of it.
int CRTruss::nCountSameTypeAtEnd1()
{
    // Family 0 passes with each of its variants, another family only with variant 2: family 5
    // variant 0 gives 0 at once.
    if (m_Type.m_nFamily != 0 && m_Type.m_nVariant != 2)
        return 0;
    // The cast gives null both for an empty end and for an object that is no truss.
    auto* pCarrier = dynamic_cast<CRTruss*>(m_pEndObject[1]);
    if (pCarrier == nullptr || !bIsLinkedToTruss(1))
        return 0;
    CGLine carrier;
    pCarrier->GetLine(carrier);
    // The side is taken from the middle of the member, because an end that meets the carrier may
    // lie on its line and tell no side.
    const bool bLeft = carrier.bIsLeft(m_Pnt[0].GetMid(m_Pnt[1]));
    int nCount = 0;
    for (INT_PTR i = 0; i < pCarrier->m_aLinkedTrusses.GetSize(); ++i)
    {
        CRTruss* p = pCarrier->m_aLinkedTrusses.pGetTruss(i);
        // This truss meets its own conditions, so it is part of the count when the carrier lists
        // it.
        if (p != nullptr && p->m_Type == m_Type && carrier.bIsLeft(p->m_Pnt[0].GetMid(p->m_Pnt[1])) == bLeft)
            ++nCount;
    }
    return nCount;
}

namespace kvdesignvalues
{
// What a family's quantity is counted from, truss by truss.
struct SQuantitySource
{
    const CRTruss* pTruss;
    short nFamily, nVariant, nPlies, nProductionSet;
    int nQuantity;
    bool bBasic;
    CString strMark;
    // The stored pointer is compared but never followed, so a truss deleted since then leaves only
    // an old address. A new truss at that address is told apart as soon as one of the other values
    // differs.
    bool bSameAs(CRTruss* p) const
    {
        return pTruss == p && nFamily == p->m_Type.m_nFamily && nVariant == p->m_Type.m_nVariant &&
               nPlies == p->m_nPlies && nProductionSet == p->m_nProductionSet && nQuantity == p->m_nQuantity &&
               bBasic == p->bIsBasicTruss() && strMark == p->m_strMark;
    }
};

// The last count with all it was counted from.
struct SQuantityMemo
{
    // Null marks a memo that matches nothing, since the memo is consulted only with a document at
    // hand.
    const CKapDoc* pDoc = nullptr;
    int nDesignCode = 0, nFamily = -1, nPerMark = 0, nSum = 0;
    // The burst of design-file writes the sources were last checked in.
    int nBurst = 0;
    // One entry per truss, in the order of the document's list; the check compares them place by
    // place.
    std::vector<SQuantitySource> aSources;
    // The sources' objects side by side: inside a burst they alone are
    // checked, by the array's version or in one compare.
    CRKeptObjects kept;
};

// Filters the list by family first and then takes marks and quantities from the filtered trusses,
// so a mark borne only by other families adds nothing.
int nCountFamilyQuantity(int nDesignCode, const CObArray& aTrusses, int nFamily)
{
    CObArray aOfFamily;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (p == nullptr || p->m_Type.m_nFamily != nFamily)
            continue;
        // The exception belongs to family 0 alone: variant 4 of another family is counted under a
        // UK code as well.
        if (nFamily == 0 && p->m_Type.m_nVariant == 4 && bIsUKCode(nDesignCode))
            continue;
        aOfFamily.Add(p);
    }
    CStringArray aMarks;
    vGetTrussMarks(aOfFamily, aMarks);
    CArray<short, short> aQuantities;
    vGetMarkQuantities(aMarks, aOfFamily, aQuantities);
    // The quantities are shorts, but the sum is an int and may exceed their range.
    int nSum = 0;
    for (INT_PTR i = 0; i < aQuantities.GetSize(); ++i)
        nSum += aQuantities[i];
    return nSum;
}
} // namespace kvdesignvalues

int nGetFamilyQuantity(int nDesignCode, const CObArray& aTrusses, int nFamily)
{
    using namespace kvdesignvalues;
    // The common file beside every design file carries this count: writing
    // the files of a house would count every truss once per file. The count
    // follows from the document's trusses (marks, types, plies, quantities,
    // production sets) and its per-mark rule alone, so while none of them
    // changed the last count holds.
    CKapDoc* pDoc = pGetActiveDoc();
    // The arrays are compared by address. Another list, even one with the same trusses, is counted
    // directly and leaves the memo as it was.
    if (pDoc == nullptr || static_cast<const CObArray*>(pDoc->pGetAllTrussAr()) != &aTrusses)
        return nCountFamilyQuantity(nDesignCode, aTrusses, nFamily);
    // Each thread has its own memo, so no lock is needed. It holds one result: asking for two
    // families in turn counts anew each time.
    thread_local SQuantityMemo memo;
    const int nPerMark = pDoc->pGetCommon()->nGetInt(254);
    // The equal sizes matter beyond this test: they keep the index into aSources within range in
    // the loop below.
    bool bSame = memo.pDoc == pDoc && memo.nDesignCode == nDesignCode && memo.nFamily == nFamily &&
                 memo.nPerMark == nPerMark && memo.aSources.size() == size_t(aTrusses.GetSize());
    // Inside a burst of design-file writes the trusses keep what the count
    // is made of: the same trusses in the same places tell it.
    const int nBurst = nGetDesignWriteBurst();
    // Burst 0 means that no burst is running. The short check applies only once a full check or a
    // fresh count has been made in the same burst.
    const bool bInBurst = bSame && nBurst != 0 && memo.nBurst == nBurst;
    if (bInBurst)
        bSame = memo.kept.bHeldBy(aTrusses);
    for (INT_PTR i = 0; bSame && !bInBurst && i < aTrusses.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRTruss*>(aTrusses[i]);
        bSame = p != nullptr && memo.aSources[size_t(i)].bSameAs(p);
    }
    // A full check that succeeds records the burst, so the next call within it takes the short
    // check. A failed one clears the number before the recount.
    memo.nBurst = bSame ? nBurst : 0;
    if (bSame)
        return memo.nSum;
    memo.nSum = nCountFamilyQuantity(nDesignCode, aTrusses, nFamily);
    memo.pDoc = pDoc;
    memo.nDesignCode = nDesignCode;
    memo.nFamily = nFamily;
    memo.nPerMark = nPerMark;
    memo.nBurst = nBurst;
    memo.aSources.clear();
    memo.kept.vKeep(aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (p == nullptr)
        {
            // Never the same again: counted afresh at the next ask.
            memo.pDoc = nullptr;
            break;
        }
        memo.aSources.push_back({p, p->m_Type.m_nFamily, p->m_Type.m_nVariant, p->m_nPlies, p->m_nProductionSet,
                                 p->m_nQuantity, p->bIsBasicTruss(), p->m_strMark});
    }
    return memo.nSum;
}


// Either end is enough for 2, and the loop stops at the first that qualifies. The end object must
// be a truss and the link of that same end must be set.
int nGetDormerLinkCode(bool bCondition, CRTruss* pTruss)
{
    if (!bCondition || pTruss == nullptr)
        return 0;
    for (short e = 0; e < 2; ++e)
    {
        auto* pOther = dynamic_cast<CRTruss*>(pTruss->pGetEndObject(e));
        if (pOther != nullptr && pTruss->bIsLinkedToTruss(e) && pOther->bHasDormer())
            return 2;
    }
    return 1;
}

bool CRTruss::bChamferTransferApplies(CKapDoc* pDoc, int nFamily, int nVariant)
{
    return bHasChamferRule(pDoc, nFamily, nVariant);
}

// Both are needed: the member's own wish to take chamfers over, and a rule for its type.
bool CRTruss::bChamferToTransfer(CKapDoc* pDoc)
{
    return bTransferChamfer() && bChamferTransferApplies(pDoc, m_Type.m_nFamily, m_Type.m_nVariant);
}

CString GetTransferChamferText(CKapDoc* pDoc, CRTruss* pTruss) { return pTruss->bChamferToTransfer(pDoc) ? "1" : "0"; }

// A member that takes no chamfers over counts the trusses of its mark whose stored chamfer is 0.
// For the others the type and the settings decide whether chamfers are asked for, and only then
// are the trusses compared.
int CRTruss::nGetEqualChamferCount(CKapDoc* pDoc, CRTrussAr* pTrusses)
{
    using namespace kvdesignvalues;
    if (!bTransferChamfer())
    {
        // Asked for every design file written: inside a write burst the
        // trusses of the mark come from its index, not from a scan.
        int nCount = 0;
        // Without a list the document's own trusses serve; with neither the count is 0.
        CRTrussAr* pAll = pTrusses != nullptr ? pTrusses : pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
        CObArray aOfMark;
        if (pAll != nullptr)
            vGetTrussesByMark(*pAll, m_strMark, aOfMark);
        for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
            if (static_cast<CRTruss*>(aOfMark[i])->m_nStoredChamfer == 0)
                ++nCount;
        return nCount;
    }
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    bool bAsked = false;
    switch (f)
    {
    case 0:
        if (v == 1 || v == 5)
            bAsked = bChamferRule(pDoc, 36);
        else if (v == 2 || v == 3 || v == 8)
            bAsked = bAnyEdgeRule(pDoc, *this);
        else if (v == 4)
            return pDoc != nullptr && bChamferRuleAny(*pDoc->pGetCommon()) ? bChamferFromFile(pDoc) : 0;
        else if (v == 0 || v == 6 || v == 7)
        {
            if (bChamferRule(pDoc, 97) && pDoc != nullptr)
            {
                CObArray aMark;
                vGetTrussesByMark(*pDoc->pGetTrussAr(), m_strMark, aMark);
                // One truss of the mark whose type has a rule is enough, so the search ends at the
                // first.
                for (INT_PTR i = 0; i < aMark.GetSize() && !bAsked; ++i)
                {
                    auto* p = static_cast<CRTruss*>(aMark[i]);
                    bAsked = p->bChamferTransferApplies(pDoc, p->m_Type.m_nFamily, p->m_Type.m_nVariant);
                }
            }
        }
        break;
    // These two families are compared whatever the settings say.
    case 3:
    case 9: bAsked = true; break;
    case 4: bAsked = v == 2; break;
    // The order matters. Variant 2 looks at the edge rules alone; rule 145 covers all other
    // variants; only when it is off do 153 and 154 count, and only for variants 0 and 13. With
    // just 154 on, variant 0 is compared and variant 1 gives 0.
    case 5:
        if (v == 2)
            bAsked = bAnyEdgeRule(pDoc, *this);
        else if (bChamferRule(pDoc, 145))
            bAsked = true;
        else if (v == 0 || v == 13)
            bAsked = bChamferRule(pDoc, 153) || bChamferRule(pDoc, 154);
        break;
    default: break;
    }
    return bAsked ? nCheckEqualChamfers(pDoc, pTrusses) : 0;
}

CString CRTruss::GetRafterAngleText(int iEnd)
{
    CGPointArray aEnd;
    vGetEndOutline(iEnd, aEnd);
    CKapDoc* pDoc = pGetActiveDoc();
    // An end outline of other than two points is no single straight cut; it leaves the surface
    // null and the text "0".
    CRRoofSurface* pSurface = aEnd.GetSize() == 2 && pDoc != nullptr ? pGetRoofSurface(pDoc) : nullptr;
    if (pSurface == nullptr)
        return "0";
    const double p = pSurface->m_dPlaneAngle;
    // The angle in plan between the member and its cut edge.
    double d = dGetAngle() - ::dGetAngle(aEnd[1], aEnd[0]);
    d = kvdeg::dNorm360(d);
    // An edge has no direction, so angles half a turn apart are the same cut: 225 becomes 45.
    if (d >= 180.0)
        d -= 180.0;
    // A square cut is written as "0"; this also keeps the tangent away from 90 degrees, where it
    // has no value.
    if (kvdesignvalues::bNear90(d))
        return "0";
    const double t = dTanDeg(d);
    const double dCos = dCosDeg(p);
    // The two ends convert in opposite ways. With d = 45 and a plane of 60 degrees, t is 1 and
    // dCos 0.5: end 0 gives atan(2) = 63.43, end 1 gives atan(0.5) = 26.57.
    const double a = std::atan(iEnd == 0 ? t / dCos : t * dCos) * kvdeg::kDegPerRad;
    CString strText;
    // The sign is dropped, so cuts of 45 and 135 degrees give the same text.
    strText.Format("%.2f", std::fabs(a));
    return strText;
}

CString CRTruss::GetRafterAnglesText()
{
    // Angles are computed only for family 3 with this flag set; otherwise the stored end cuts are
    // written as whole numbers.
    if (m_Type.m_nFamily == 3 && m_bStored319 != 0)
        return GetRafterAngleText(0) + "," + GetRafterAngleText(1);
    CString strText;
    strText = strDesignFormat("%i,%i", m_nEndCut[0], m_nEndCut[1]);
    return strText;
}

CString CRTruss::GetStoredPairText() const
{
    return strDesignFormat("%f,%f", m_dSetting74[0], m_dSetting74[1]);
}

CString GetDimensionRangeText(const CRDimensions& dims, double dFirst, double dSecond)
{
    int n[3];
    if (dims.bHasItem(0))
    {
        // With entry 0 present both stations get its depth, so the swap below changes nothing in
        // the sizes.
        n[0] = n[1] = dims.nGetDim(0);
        n[2] = dims.nGetDim(1);
    }
    else
    {
        // Without entry 0 the largest depth of groups 1 to 3 is taken; a group with no entry gives
        // 0.
        for (int k = 0; k < 3; ++k)
            n[k] = dims.nGetMaxValue(k + 1);
    }
    // The first two sizes belong to the stations and move with them; the third stays. Stations 5
    // and 2 with sizes 145, 170, 120 give "2.00,5.00,170,145,120".
    if (dFirst > dSecond)
    {
        std::swap(dFirst, dSecond);
        std::swap(n[0], n[1]);
    }
    CString strText;
    strText.Format("%.2f,%.2f,%d,%d,%d", dFirst, dSecond, n[0], n[1], n[2]);
    return strText;
}

void vAddPointText(double x, double y, CStringArray& aTexts)
{
    CString strText;
    strText = strDesignFormat("%f,%f", x, y);
    // Texts are compared, not coordinates: points that differ by less than the format shows count
    // as one.
    for (INT_PTR i = 0; i < aTexts.GetSize(); ++i)
        if (aTexts[i] == strText)
            return;
    aTexts.Add(strText);
}

void vSetLineHeight(CGLine& line, double dHeight)
{
    for (int i = 0; i < 2; ++i)
    {
        // p is a copy, so the new height reaches the line only through vSetPnt; x and y stay as
        // they were.
        CGPoint p = line.GetPnt(i);
        p.z = dHeight;
        line.vSetPnt(i, p);
    }
}

void vSortSupportPairs(CGPointArray& aPnts, CArray<double, double>* pValues, CUIntArray* pFlags, CObArray* pObjects)
{
    if (aPnts.GetSize() % 2 != 0)
        return;
    const INT_PTR nPairs = aPnts.GetSize() / 2;
    auto swapIn = [](auto* pList, INT_PTR i, INT_PTR j)
    {
        // A parallel list may be shorter than the pairs: an exchange that reaches past its end is
        // left out for that list.
        if (pList != nullptr && i < pList->GetSize() && j < pList->GetSize())
        {
            auto t = pList->GetAt(i);
            pList->SetAt(i, pList->GetAt(j));
            pList->SetAt(j, t);
        }
    };
    for (INT_PTR i = 0; i < nPairs; ++i)
        for (INT_PTR j = i + 1; j < nPairs; ++j)
            if (kvdesignvalues::dMidX(aPnts, i) > kvdesignvalues::dMidX(aPnts, j))
            {
                // Both points move together, and their order within the pair is kept.
                for (int k = 0; k < 2; ++k)
                {
                    const CGPoint t = aPnts[2 * i + k];
                    aPnts[2 * i + k] = aPnts[2 * j + k];
                    aPnts[2 * j + k] = t;
                }
                swapIn(pValues, i, j);
                swapIn(pFlags, i, j);
                swapIn(pObjects, i, j);
            }
}

void vGetMultipleAndLadderTrusses(const CObArray& aTrusses, CObArray& aResult)
{
    // A truss that meets both conditions is added once. The result list is added to, not emptied
    // first.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRTruss*>(aTrusses[i]); p != nullptr && (p->bIsMultiple() || p->m_Type.m_nFamily == 6))
            aResult.Add(p);
}

void CRTruss::vFindDormerCheeks(const CObArray& aTrusses, CRTruss*& pLeft, CRTruss*& pRight)
{
    // Both outputs are cleared first, so a side without a cheek comes back null.
    pLeft = pRight = nullptr;
    CGLine mine;
    GetLine(mine);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRTruss*>(aTrusses[i]);
        if (p == nullptr || p == this || p->m_pAux == nullptr || p->m_pAux->m_Dormer.m_bCheek == 0)
            continue;
        CGLine other;
        p->GetLine(other);
        CGPoint ptCross;
        // Only a cheek whose line crosses this member's line belongs to it.
        if (!mine.bIntersect(other, ptCross))
            continue;
        // pSide refers to the caller's pointer itself, so setting it sets the result. The crossing
        // goes to the side of the nearer end, with m_Pnt[0] as left; one exactly in the middle
        // goes right.
        CRTruss*& pSide = ptCross.dDist(m_Pnt[0]) < ptCross.dDist(m_Pnt[1]) ? pLeft : pRight;
        // Of several cheeks on one side the highest id wins, so the order of the list does not
        // decide.
        if (pSide == nullptr || p->m_nUniqueId > pSide->m_nUniqueId)
            pSide = p;
    }
}

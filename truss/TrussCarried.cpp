// What rests on a truss: the trusses whose load it takes from its
// reference side, as the follow-up of a changed truss asks for them.
#include "truss/Truss.h"

#include "core/GeomFunc.h"
#include "loads/RTrussAuxData.h"
#include "truss/TrussAr.h"

namespace kvcarried
{
constexpr short nFamilyLooseTimber = 5;
constexpr double dHipRaftMargin = 200.0;

// Compares addresses only, so two different trusses with equal data count as two.
bool bHolds(const CObArray& aList, const CObject* pObject)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (aList[i] == pObject)
            return true;
    return false;
}

// Drops nulls and repeats, so a truss that several of the searches in vGetCarriedTrusses find is
// still listed once.
void vAddOnce(CObArray& aList, CObject* pObject)
{
    if (pObject != nullptr && !bHolds(aList, pObject))
        aList.Add(pObject);
}

bool bIsHipMonoOrPlatedFrame(const CRTruss& truss) { return truss.m_Type.bIsHipMonoOrPlatedFrame(); }
} // namespace kvcarried

// Appends to pOut without emptying it; pOut may be null. The return value is the number of entries
// in pAll, not the number of partners found, so read the matches from pOut.
INT_PTR CRTruss::vAddEndCutPartners(CRTrussAr* pAll, CObArray* pOut)
{
    if (pAll == nullptr)
        return 0;
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
    {
        CRTruss* pOther = pAll->pGetTruss(i);
        if (pOther == nullptr || pOther->m_pAux == nullptr)
            continue;
        for (short j = 0; j < 2; ++j)
            if (pOther->bHasEndCut(j) && pOther->m_pAux->m_pCutPartner[j] == this)
            {
                if (pOut != nullptr)
                    pOut->Add(pOther);
                // A truss cut against this one at both ends is added once only.
                break;
            }
    }
    return pAll->GetSize();
}

// Runs three searches in turn: linked trusses, trusses cut against this one, then hips crossing
// it. Without pAll only the first runs. Loose timber is split off to pLooseOut in the first search
// only, and is dropped there when pLooseOut is null.
void CRTruss::vGetCarriedTrusses(CRTrussAr* pAll, CObArray* pOut, CObArray* pLooseOut)
{
    using namespace kvcarried;
    if (pOut == nullptr)
        return;
    for (INT_PTR i = 0; i < m_aLinkedTrusses.GetSize(); ++i)
    {
        CRTruss* pLinked = m_aLinkedTrusses.pGetTruss(i);
        if (pLinked == nullptr || !pLinked->bHasDesignFile())
            continue;
        const CGPoint ptMid((pLinked->m_Pnt[0].x + pLinked->m_Pnt[1].x) / 2.0,
                            (pLinked->m_Pnt[0].y + pLinked->m_Pnt[1].y) / 2.0,
                            (pLinked->m_Pnt[0].z + pLinked->m_Pnt[1].z) / 2.0);
        if (!bIsOnRefSide(ptMid))
            continue;
        if (pLinked->m_Type.m_nFamily == nFamilyLooseTimber)
        {
            if (pLooseOut != nullptr)
                vAddOnce(*pLooseOut, pLinked);
        }
        else
            vAddOnce(*pOut, pLinked);
    }
    if (pAll == nullptr)
        return;
    CObArray aCut;
    vAddEndCutPartners(pAll, &aCut);
    for (INT_PTR i = 0; i < aCut.GetSize(); ++i)
    {
        // Each entry passed the test in vAddEndCutPartners, so m_pAux is set and one end names
        // this truss: if it is not end 0, it is end 1.
        auto* pCut = static_cast<CRTruss*>(aCut[i]);
        // Tested where it stands: at the end that is not cut against this one.
        const short nCutEnd = pCut->bHasEndCut(0) && pCut->m_pAux->m_pCutPartner[0] == this ? 0 : 1;
        if (pCut->bHasDesignFile() && bIsOnRefSide(pCut->m_Pnt[1 - nCutEnd]))
            vAddOnce(*pOut, pCut);
    }
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
    {
        CRTruss* pHip = pAll->pGetTruss(i);
        if (pHip == nullptr || pHip == this || !bIsHipMonoOrPlatedFrame(*pHip) || !pHip->bHasDesignFile())
            continue;
        CGPoint ptCross;
        if (!bIntersectSegments(m_Pnt[0], m_Pnt[1], pHip->m_Pnt[0], pHip->m_Pnt[1], ptCross))
            continue;
        // Both points get z = 0, so the distance is measured in plan. With dGetHipRaftBC() at
        // 1500, a crossing up to 1700 from the hip's start counts.
        const CGPoint ptStart(pHip->m_Pnt[0].x, pHip->m_Pnt[0].y, 0.0);
        if (ptStart.dDist(CGPoint(ptCross.x, ptCross.y, 0.0)) > pHip->dGetHipRaftBC() + dHipRaftMargin)
            continue;
        if (bIsOnRefSide(pHip->m_Pnt[0]))
            vAddOnce(*pOut, pHip);
    }
}

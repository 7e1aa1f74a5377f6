// How low a member sits where it meets what holds it up: the walls it
// crosses and the members of its own kind that carry one of its ends.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/TrussGeometryQueries.h"
#include "loads/RTrussAuxData.h"
#include "project/DesignCodeTests.h"
#include "trussdata/RDesignValues.h"
#include "walls/RWall.h"

// Finds the lowest level at which a truss meets a crossed wall or a truss carrying one of its
// ends. bGetLowestStoreyHit collects the walls and hands them to bGetLowestHit, which adds the
// carriers of the same storey. A carrier counts only after bIsEndCarriedBy accepts it, and that in
// turn rejects crossings that bCrossesOnSupport finds over a support of the other truss.
bool CRTruss::bGetLowestHit(CKapDoc* pDoc, const CObArray& aWalls, double& dOut)
{
    bool bAny = false;
    auto vConsider = [&](double d) {
        // The first hit overwrites whatever the caller passed in; after that only lower levels do,
        // so 2500, 2400, 2700 leaves 2400. Without a hit the output stays untouched.
        if (!bAny || d < dOut)
            dOut = d;
        bAny = true;
    };
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls[i]);
        CGPointArray aCuts;
        // A wall counts only when the placement line gives at least two cuts; the first supplies
        // the level.
        if (pWall != nullptr && pWall->nIntersect(m_Pnt[0], m_Pnt[1], aCuts, true, false) != 0 &&
            aCuts.GetSize() >= 2)
            vConsider(aCuts[0].z);
    }
    if (pDoc != nullptr && m_Type.bIsStdTrussHipEndOrFloorMember())
    {
        CGPoint ptB, ptEnd;
        vGetDesignBaseLine(ptB, ptEnd);
        CObArray aStorey;
        vGetStoreyTrusses(pDoc, this, aStorey);
        for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
        {
            auto* pOther = dynamic_cast<CRTruss*>(aStorey[i]);
            if (pOther == nullptr || pOther == this || !pOther->m_Type.bIsStdTrussHipEndOrFloorMember())
                continue;
            for (short nEnd = 0; nEnd < 2; ++nEnd)
            {
                double dLevel = 0.0;
                if (bGetCarrierLevel(pDoc, pOther, nEnd, ptB, dLevel))
                    vConsider(dLevel);
            }
        }
    }
    return bAny;
}

// Without a document the wall list stays empty and the carriers are skipped too, so the answer is
// false.
bool CRTruss::bGetLowestStoreyHit(CKapDoc* pDoc, double& dOut)
{
    CObArray aWalls;
    if (pDoc != nullptr)
        pDoc->vGetWallsForTruss(this, aWalls);
    return bGetLowestHit(pDoc, aWalls, dOut);
}

bool CRTruss::bGetCarrierLevel(CKapDoc* pDoc, CRTruss* pOther, short nEnd, const CGPoint& ptB, double& dOut)
{
    if (pOther == nullptr || !bIsEndCarriedBy(nEnd, pOther, pDoc))
        return false;
    // The other truss is asked first, along this one's base line. If it gives no level, the roles
    // are swapped and this truss is asked along the other's line.
    if (bGetCarryingLevel(pDoc, pOther, ptB, dGetAngle(), dOut, this))
        return true;
    return bGetCarryingLevel(pDoc, this, pOther->m_Pnt[0], pOther->dGetAngle(), dOut, pOther);
}

bool CRTruss::bIsEndCarriedBy(short nEnd, CRTruss* pOther, CKapDoc* pDoc)
{
    if (pOther == nullptr || nEnd < 0 || nEnd > 1)
        return false;
    // A cut partner settles the matter before the end object and the girder rule are looked at.
    if (bHasEndCut(nEnd) && m_pAux != nullptr && m_pAux->m_pCutPartner[nEnd] == pOther)
        return !bCrossesOnSupport(pOther, pDoc);
    if (m_pEndObject[nEnd] != pOther)
        return false;
    const short nFamily = m_Type.m_nFamily;
    const bool bBinderCarrier = pOther->m_Type.m_nFamily == 5 && pOther->m_Type.m_nVariant == 7;
    // These pairings escape the girder rule below: a family 0 truss on a carrier of family 5,
    // variant 7, and a family 5 or 8 member on any carrier.
    const bool bLooseCarrier = (nFamily == 0 && bBinderCarrier) || nFamily == 5 || nFamily == 8;
    // Under the codes of the United Kingdom only a girder carries another
    // truss's end.
    if (!bLooseCarrier && pDoc != nullptr && bIsUKCode(pDoc->eDesignCode) && !pOther->bIsGirder())
        return false;
    return !bCrossesOnSupport(pOther, pDoc);
}

bool CRTruss::bCrossesOnSupport(CRTruss* pOther, CKapDoc* pDoc)
{
    if (pOther == nullptr)
        return false;
    CGLine extent;
    GetExtentLine(extent);
    CGPoint ptX;
    if (!extent.bIntersect(CGLine(pOther->m_Pnt[0], pOther->m_Pnt[1]), ptX))
        return false;
    CGPointArray aPairs;
    pOther->vGetWallSupportsEx(pDoc, aPairs, nullptr, nullptr, false, nullptr);
    const double dAlong = pOther->m_Pnt[0].dDist(ptX);
    // The x values of each pair bound one support, as distances from the other truss's first
    // point. For a support from 0 to 140, a crossing at 90 lies on it and one at 600 does not.
    for (INT_PTR i = 0; i + 1 < aPairs.GetSize(); i += 2)
        if (bInRange(aPairs[i].x, aPairs[i + 1].x, dAlong, 0.2))
            return true;
    return false;
}

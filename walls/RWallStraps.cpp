// Restraint straps of a wall: how many gable straps each level and how many
// wall-plate straps the wall carries, the trusses beside it that the straps
// tie it to, and the wall lines the gable straps run along.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "loads/RLoadArea.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "walls/RWallType.h"

#include <cmath>

namespace kvwallstraps
{
// Setting 239 switches every strap count of the project on or off.
bool bStrapsOn(CKapDoc* pDoc) { return pDoc != nullptr && pDoc->nGetCommonInt(239) != 0; }

// A count a hair above a whole number is that number, not the next.
int nRoundUpCount(double n)
{
    // A wall shorter than one spacing gives a negative number here and gets no strap.
    if (n < 0.0)
        return 0;
    // 3.00005 gives 3, since it lies within 0.0001 of a whole number; 3.2 gives 4.
    const double dWhole = std::round(n);
    if (std::fabs(n - dWhole) < 0.0001)
        return int(dWhole);
    return int(std::ceil(n));
}
} // namespace kvwallstraps

// Straps stand between the spacings, not at the wall's ends, hence the minus one: 6000 at a
// spacing of 2000 gives 2, and 5000 gives 1.5, rounded up to 2.
int nStrapsForLength(double dLength, double dSpacing)
{
    if (dSpacing <= 0.0)
        return 0;
    return kvwallstraps::nRoundUpCount(dLength / dSpacing - 1.0);
}

int nPlateStrapsForLength(double dLength, double dZoneWidth, double dSpacing)
{
    if (dSpacing <= 0.0)
        return 0;
    const double n = (dLength - 2.0 * (dZoneWidth + 100.0)) / dSpacing - 1.0;
    // This must come before the rounding: nRoundUpCount turns a negative count into 0, and a wall
    // too short for any strap would still get the two end ones. An n of exactly 0 does give 2.
    if (n < 0.0)
        return 0;
    return kvwallstraps::nRoundUpCount(n) + 2;
}

// Beside means parallel, near enough and overlapping more than half of the wall's length, not the
// truss's: on a wall of 6000 an overlap of 3000 is not enough. The distance runs from the middle
// of the truss to the wall line, and dDist is set even when the answer is false.
bool CRWall::bIsTrussBeside(CRTruss& truss, double dMaxDist, double& dDist) const
{
    const CGLine ref = GetLine();
    const CGLine line(*truss.pGetPnt(0), *truss.pGetPnt(1));
    dDist = ref.dDistToLine(line.GetMidPnt());
    CGLine overlap;
    return bWallAnglesParallel(truss.dGetAngle(), const_cast<CRWall*>(this)->dGetAngle()) && dDist <= dMaxDist &&
           line.bOverlap(ref, overlap) && overlap.dLength2D() > dGetLength2D() / 2.0;
}

// Keeps the nearest truss on each side of the wall, so at most two. The left one comes first in
// aFound; with nothing on the left, aFound[0] is the right one. The search ends at the first truss
// that crosses the wall and keeps what it has by then, so the order of aTrusses matters.
int CRWall::nFindTrussesBeside(const CObArray& aTrusses, CObArray& aFound, bool bSkipSpandrels, double dMaxDist)
{
    // Cleared before the first return, so a wall that is neither outer wall nor firewall leaves no
    // earlier results behind.
    aFound.RemoveAll();
    if (!bIsOuterWall() && !bIsFirewall())
        return 0;
    const CGLine ref = GetLine();
    CRTruss* apSide[2] = {nullptr, nullptr};
    double adDist[2] = {0.0, 0.0};
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr)
            continue;
        const short f = pTruss->m_Type.m_nFamily, v = pTruss->m_Type.m_nVariant;
        // Family 7 drops out only on request, because bHasFamily7Beside looks for just that family
        // in the result.
        if (f == 8 || f == 9 || (f == 0 && v == 4) || (f == 7 && bSkipSpandrels))
            continue;
        const CGLine line(*pTruss->pGetPnt(0), *pTruss->pGetPnt(1));
        CGPoint ptCross;
        // Past a truss across the wall the wall is no gable wall any more.
        if (line.bIntersect(ref, ptCross))
            break;
        double dDist = 0.0;
        if (!bIsTrussBeside(*pTruss, dMaxDist, dDist))
            continue;
        // A truss that gets here is parallel to the wall and does not cross it, so its start point
        // alone tells the side.
        const int nSide = ref.bIsLeft(line.m_ptStart) ? 0 : 1;
        // At equal distance the truss that comes earlier in the list stays.
        if (apSide[nSide] == nullptr || dDist < adDist[nSide])
        {
            apSide[nSide] = pTruss;
            adDist[nSide] = dDist;
        }
    }
    if (apSide[0] != nullptr)
        aFound.Add(apSide[0]);
    if (apSide[1] != nullptr && apSide[1] != apSide[0])
        aFound.Add(apSide[1]);
    return (apSide[0] != nullptr ? 1 : 0) + (apSide[1] != nullptr ? 1 : 0);
}

// A gable wall's straps tie it to the trusses of its own storey: with
// storeys kept apart the roof trusses over the wall of the floor below stand
// beside that wall in plan but are tied to the wall they bear on.
void CRWall::vGetStoreyTrusses(CKapDoc* pDoc, CObArray& aTrusses)
{
    if (pDoc != nullptr)
        pDoc->vGetTrussesOnLayerOf(this, aTrusses);
}

// Looks only at the nearest truss on each side within 100; a family 7 truss behind a nearer one of
// another family does not count.
bool CRWall::bHasFamily7Beside(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return false;
    CObArray aStorey, aFound;
    vGetStoreyTrusses(pDoc, aStorey);
    nFindTrussesBeside(aStorey, aFound, false, 100.0);
    for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aFound[i]); pTruss != nullptr && pTruss->m_Type.m_nFamily == 7)
            return true;
    return false;
}

int nFindParallelTrusses(CRWall* pWall, const CObArray& aTrusses, CObArray& aFound, bool bSkipSpandrels,
                         double dMaxDist)
{
    if (pWall == nullptr)
    {
        aFound.RemoveAll();
        return 0;
    }
    return pWall->nFindTrussesBeside(aTrusses, aFound, bSkipSpandrels, dMaxDist);
}

// A count that is set goes out as it stands. Otherwise the count for the wall's plan length is
// multiplied by the number of sides with a truss: length 6000, spacing 2000 and trusses on both
// sides give 2 * 2 = 4.
int CRWall::nGetCeilingStraps(CKapDoc* pDoc)
{
    if (!kvwallstraps::bStrapsOn(pDoc))
        return 0;
    if (bIsGableStrapSet(1))
        return nGableStraps[0];
    CObArray aStorey;
    vGetStoreyTrusses(pDoc, aStorey);
    return nCountTrussesBeside(aStorey) * nStrapsForLength(dGetLength2D(), pDoc->dGetCommonReal(78));
}

// Works like nGetCeilingStraps but measures the length along the top of the wall instead of in
// plan, and keeps its count in the second slot of nGableStraps.
int CRWall::nGetRafterStraps(CKapDoc* pDoc)
{
    if (!kvwallstraps::bStrapsOn(pDoc))
        return 0;
    if (bIsGableStrapSet(2))
        return nGableStraps[1];
    CObArray aStorey;
    vGetStoreyTrusses(pDoc, aStorey);
    const int nSides = nCountTrussesBeside(aStorey);
    if (nSides == 0)
        return 0;
    return nSides * nStrapsForLength(dGetTopLength(pDoc, true), pDoc->dGetCommonReal(78));
}

// The project switch comes first, then a set count, then the calculation. A set count therefore
// holds even for a wall that is not an outer or supporting one.
int CRWall::nGetPlateStraps(CKapDoc* pDoc, bool bAlongRoof)
{
    if (!kvwallstraps::bStrapsOn(pDoc))
        return 0;
    if (bIsPlateStrapSet())
        return nPlateStraps;
    if (!bIsOuterWall() || !bIsSupporting() || pWallType == nullptr)
        return 0;
    return nPlateStrapsForLength(dGetTopLength(pDoc, bAlongRoof), pWallType->dGetZoneWidth(0),
                                 pDoc->dGetCommonReal(79));
}

// Kind 1 is the ceiling count and kind 2 the rafter count, stored at index nKind - 1. The result
// is written back to the wall even when it is 0; another kind changes nothing.
int CRWall::nUpdateGableStraps(int nKind)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || (nKind != 1 && nKind != 2))
        return 0;
    const int n = nKind == 1 ? nGetCeilingStraps(pDoc) : nGetRafterStraps(pDoc);
    nGableStraps[nKind - 1] = n;
    return n;
}

int CRWall::nUpdatePlateStraps(bool bAlongRoof)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    nPlateStraps = nGetPlateStraps(pDoc, bAlongRoof);
    return nPlateStraps;
}

void CRWall::vGetGableStrapCounts(CKapDoc* pDoc, int& nRafter, int& nCeiling)
{
    nRafter = nGetRafterStraps(pDoc);
    nCeiling = nGetCeilingStraps(pDoc);
}

void CRWall::vGetStrapCounts(CKapDoc* pDoc, int& nGable, int& nPlate)
{
    int nRafter = 0, nCeiling = 0;
    vGetGableStrapCounts(pDoc, nRafter, nCeiling);
    nGable = nRafter + nCeiling;
    nPlate = nGetPlateStraps(pDoc, true);
}

// Not a plain query: it also stores the count in nPlateStraps. Any level other than 0 measures
// along the roof.
int CRWall::nGetWallPlateStrapCount(int nLevel) { return nUpdatePlateStraps(nLevel != 0); }

// Appends exactly one line for each entry of aWalls, so line nFirst + i belongs to entry i.
// Entries that are no wall, and lines joined into another, stay in place as empty lines to keep
// that order.
void vGetJoinedWallLines(const CObArray& aWalls, CArray<CGLine, const CGLine&>& aLines)
{
    // Lines the caller already had in the array take no part in the joining.
    const INT_PTR nFirst = aLines.GetSize();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        CGLine line;
        if (pWall != nullptr)
        {
            line = pWall->GetLine();
            line.m_ptStart.z = pWall->dGetRawZ(0, CRWall::LEVEL_UPPER);
            line.m_ptEnd.z = pWall->dGetRawZ(1, CRWall::LEVEL_UPPER);
        }
        aLines.Add(line);
    }
    // Joins the second line into the first when they share an end, lie on
    // one straight line and meet at one height; the second stays empty.
    auto bJoin = [](CGLine& a, CGLine& b) {
        // Passes over the empty lines, which would otherwise count as collinear and touching.
        if (a.dLength2D() < 0.1 || b.dLength2D() < 0.1)
            return false;
        CGPointArray aPnts;
        aPnts.Add(a.m_ptStart);
        aPnts.Add(a.m_ptEnd);
        aPnts.Add(b.m_ptStart);
        aPnts.Add(b.m_ptEnd);
        if (!bAllCollinear(aPnts))
            return false;
        for (int ia = 0; ia < 2; ++ia)
            for (int ib = 0; ib < 2; ++ib)
            {
                const CGPoint& pa = a.GetPnt(ia);
                const CGPoint& pb = b.GetPnt(ib);
                if (pa.bNear2D(pb) && std::fabs(pa.z - pb.z) < 1.0)
                {
                    // The new line runs between the two ends that are not shared. With a from 0 to
                    // 4000 and b from 7000 to 4000, ia and ib are both 1 and a becomes 0 to 7000.
                    // When a's start is the shared end, a turns round.
                    a = CGLine(a.GetPnt(1 - ia), b.GetPnt(1 - ib));
                    b = CGLine();
                    return true;
                }
            }
        return false;
    };
    // A joined line has a new end that may meet a line already passed over, so the pairs are tried
    // again until a round joins nothing. This ends because every join empties one line.
    bool bChanged = true;
    while (bChanged)
    {
        bChanged = false;
        for (INT_PTR i = nFirst; i < aLines.GetSize(); ++i)
            for (INT_PTR j = nFirst; j < aLines.GetSize(); ++j)
                if (i != j && bJoin(aLines[i], aLines[j]))
                    bChanged = true;
    }
}

/*
 * Turns brace candidates into braces. In the base vGenerate, the candidates a derived generator
 * supplies are gathered into runs across the trusses, and each run is sorted, oriented and split
 * at wide gaps and firewalls. A search then picks the chain of start and end pairs from which the
 * braces are built. Selection works on indexes into a sorted run, so grouping has to be finished
 * first. CRComputeDistribution holds the search state and clears it for each search, which lets
 * one object serve both selection passes.
 */
#include "bracing/RBraceFactory.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/GeomFunc.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"

#include <cmath>
#include <utility>

namespace kvbracefactory
{
// "Double Rafter bracing on small fronted buildings".
constexpr int nCommonCrossingBrace = 328;
constexpr double dDefaultSpacing = 600.0;
constexpr double dSpacingMargin = 100.0;
constexpr double dMinAngle = 35.0;
constexpr double dMaxAngle = 55.0;

bool bIsValley(const CRTruss* pTruss)
{
    return pTruss != nullptr && pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 4;
}
} // namespace kvbracefactory

void vSwapBracePairs(CRBracePair& a, CRBracePair& b) { std::swap(a, b); }

CRBraceFactory::CRBraceFactory(CKapDoc* pDoc, int nType) : m_nType(nType), m_pDoc(pDoc), m_nLayer(nGetActiveFrameLayer())
{
}

void CRBraceFactory::vGenerate(const CObArray& aTrusses, CObArray&)
{
    CRBraceRun aCandidates;
    vGetCandidatePairs(aTrusses, aCandidates);
    CRBraceRunList aRuns;
    vGroupRuns(aCandidates, aRuns);
    for (INT_PTR i = 0; i < aRuns.GetSize(); ++i)
    {
        const CRBraceRun& aRun = *aRuns[i];
        if (aRun.GetSize() == 0)
            continue;
        CRComputeDistribution distribution((int)aRun.GetSize(), nGetSpacing());
        CRBraceRun aSelected;
        vSelectPairs(aRun, distribution, aSelected);
        vCreateBraces(aSelected);
    }
}

CGLine CRBraceFactory::GetPairLine(const CRBracePair& a, const CRBracePair& b) { return CGLine(a.ptStart, b.ptEnd); }

void CRBraceFactory::vGroupRuns(CRBraceRun& aCandidates, CRBraceRunList& aRuns)
{
    while (aCandidates.GetSize() > 0)
    {
        // Copied by value, because a and b refer into it after the entry has been removed from the
        // array.
        const CRBracePair first = aCandidates[0];
        aCandidates.RemoveAt(0);
        const CGPoint& a = first.ptStart;
        const CGPoint& b = first.ptEnd;
        const double dTheta = first.pTruss != nullptr ? first.pTruss->dGetAngle() : 0.0;
        auto* pRun = new CRBraceRun;
        aRuns.Add(pRun);
        pRun->Add(first);
        // Projected along the first truss's direction onto the line through A.
        auto project = [&](const CGPoint& p) {
            CGPoint ptFoot = p;
            iIntersectDirsPnt(a, dTheta, p, dTheta + 90.0, ptFoot);
            return ptFoot;
        };
        for (INT_PTR j = aCandidates.GetSize() - 1; j >= 0; --j)
        {
            CRBracePair q = aCandidates[j];
            if (bOnDifferentValleySurfaces(first.pTruss, q.pTruss))
                continue;
            const CGPoint ptStartFoot = project(q.ptStart);
            // A candidate belongs to the run when its feet coincide with A and B in plan. One
            // entered the other way round, its start over B and its end over A, is accepted as
            // well and turned to match.
            if (ptStartFoot.bNear2D(a))
            {
                if (!project(q.ptEnd).bNear2D(b))
                    continue;
            }
            else if (ptStartFoot.bNear2D(b) && project(q.ptEnd).bNear2D(a))
                std::swap(q.ptStart, q.ptEnd);
            else
                continue;
            pRun->Add(q);
            aCandidates.RemoveAt(j);
        }
        // vSplitRun compares neighbours only, so the run has to be in order first. The pieces it
        // appends to aRuns do not disturb pRun, as the list holds pointers.
        vSortRun(*pRun, true);
        vSplitRun(*pRun, aRuns);
    }
}

void CRBraceFactory::vSortRun(CRBraceRun& aRun, bool bOrient)
{
    if (aRun.GetSize() == 0)
        return;
    // The direction is taken once, before a swap can put another truss in front. Turning by minus
    // this angle lays the direction across the trusses on the x axis: for trusses at 0 degrees a
    // start at (0, 600), seen from (0, 0), turns to (600, 0) and so comes after it.
    const double dTheta = (aRun[0].pTruss != nullptr ? aRun[0].pTruss->dGetAngle() : 0.0) + 90.0;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aRun.GetSize(); ++j)
        {
            CGPoint ptTurned = aRun[j].ptStart;
            vRotateCGPoint(aRun[i].ptStart, aRun[j].ptStart, -dTheta, ptTurned);
            if (aRun[i].ptStart.x > ptTurned.x)
                vSwapBracePairs(aRun[i], aRun[j]);
        }
    if (!bOrient)
        return;
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
    {
        CRBracePair& pair = aRun[i];
        // A start more than 1 higher than its end is exchanged, so 3000 and 2400 become 2400 and
        // 3000. Ends less than 1 apart count as level, and there the start becomes the one nearer
        // the truss's point 0; a level pair without a truss keeps its order.
        const double d = pair.ptStart.z - pair.ptEnd.z;
        bool bExchange = false;
        if (std::fabs(d) < 1.0)
        {
            if (pair.pTruss != nullptr)
                bExchange = pair.ptStart.dDist(*pair.pTruss->pGetPnt(1)) < pair.ptStart.dDist(*pair.pTruss->pGetPnt(0));
        }
        else if (d > 1.0)
            bExchange = true;
        if (bExchange)
        {
            std::swap(pair.ptStart, pair.ptEnd);
            pair.bFixOtherFace = pair.bFixOtherFace ? 0 : 1;
        }
    }
}

void CRBraceFactory::vSplitRun(CRBraceRun& aRun, CRBraceRunList& aRuns)
{
    // With trusses mostly 600 apart the limit is 700, so a bay of 1200 ends the run while one of
    // 650 does not.
    const double dGap = dGetTypicalSpacing(aRun) + kvbracefactory::dSpacingMargin;
    CArray<INT_PTR, INT_PTR> aBreaks;
    for (INT_PTR i = 0; i + 1 < aRun.GetSize(); ++i)
    {
        const CGLine line(aRun[i].ptStart, aRun[i + 1].ptStart);
        if (line.dLength2D() > dGap || bCrossesFirewall(line, aRun[i].pTruss))
            aBreaks.Add(i);
    }
    if (aBreaks.GetSize() == 0)
        return;
    // Pieces are copied while aRun is still whole; cutting it to the first piece comes last. Eight
    // pairs with breaks at 2 and 5 give 6 to 7, then 3 to 5, and aRun keeps 0 to 2.
    for (INT_PTR k = aBreaks.GetSize() - 1; k >= 0; --k)
    {
        const INT_PTR nFrom = aBreaks[k] + 1;
        const INT_PTR nTo = k + 1 < aBreaks.GetSize() ? aBreaks[k + 1] : aRun.GetSize() - 1;
        auto* pPiece = new CRBraceRun;
        for (INT_PTR i = nFrom; i <= nTo; ++i)
            pPiece->Add(aRun[i]);
        aRuns.Add(pPiece);
    }
    aRun.SetSize(aBreaks[0] + 1);
}

bool CRBraceFactory::bCrossesOpening(const CGLine& line, CRTruss* pStoreyOf)
{
    if (m_pDoc == nullptr)
        return false;
    // A stairwell of the floor below stops no brace of the upstairs trusses
    // while storeys are kept apart.
    CObArray aOpenings;
    if (pStoreyOf != nullptr)
        m_pDoc->vGetOpeningsOnLayerOf(pStoreyOf, aOpenings);
    else
        aOpenings.Append(*m_pDoc->pGetOpeningAr());
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
    {
        auto* pOpening = dynamic_cast<CROpening*>(aOpenings.GetAt(i));
        if (pOpening == nullptr || bIgnoreOpening(pOpening))
            continue;
        double dNear = 0.0, dFar = 0.0;
        if (pOpening->bGetCutPnts(line, dNear, dFar))
            return true;
    }
    return false;
}

bool CRBraceFactory::bCrossesFirewall(const CGLine& line, CRTruss* pStoreyOf)
{
    if (m_pDoc == nullptr)
        return false;
    // A firewall of the floor below does not part a row of upstairs trusses
    // while storeys are kept apart.
    CObArray aWalls;
    if (pStoreyOf != nullptr)
        m_pDoc->vGetWallsForTruss(pStoreyOf, aWalls);
    else
        aWalls.Append(*m_pDoc->pGetWallAr());
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        CGPoint ptCut;
        if (pWall != nullptr && pWall->bIsFirewall() && line.bIntersect(pWall->GetLine(), ptCut))
            return true;
    }
    return false;
}

void CRBraceFactory::vCreateBraces(const CRBraceRun& aSelected)
{
    // A plywood run becomes a single four-cornered panel between its first and last pair, the
    // corners given in order round its edge. The pairs between are not used.
    if (m_nType == BRACE_PLYWOOD_RAFTER)
    {
        if (aSelected.GetSize() < 2)
            return;
        const CRBracePair& first = aSelected[0];
        const CRBracePair& last = aSelected[aSelected.GetSize() - 1];
        auto* pBrace = new CRBrace(m_nType, first.ptStart, last.ptStart, last.ptEnd, first.ptEnd);
        vSetBraceViewByType(pBrace, m_nType);
        vAddBrace(pBrace);
        return;
    }
    const INT_PTR nBraces = aSelected.GetSize() / 2;
    for (INT_PTR k = 0; k < nBraces; ++k)
    {
        const CRBracePair& s = aSelected[2 * k];
        const CRBracePair& e = aSelected[2 * k + 1];
        // ptFrom must lie on the truss of s and ptTo on that of e, because the ends are linked in
        // that order. The fixing comes from the start pair alone.
        auto vMake = [&](const CGPoint& ptFrom, const CGPoint& ptTo) {
            auto* pBrace = new CRBrace(m_nType, ptFrom, ptTo);
            pBrace->vSetFixing(s.dFixWidth, s.bFixOtherFace != 0);
            pBrace->vLinkEnd(m_pDoc, 0, s.pTruss);
            pBrace->vLinkEnd(m_pDoc, 1, e.pTruss);
            vSetBraceViewByType(pBrace, m_nType);
            vAddBrace(pBrace);
        };
        vMake(s.ptStart, e.ptEnd);
        // On a short building one brace alone is crossed by a second one.
        const CRCommon* pCommon = m_pDoc != nullptr ? m_pDoc->pGetCommon() : nullptr;
        // The crossing brace joins the two corners the first one left free. A run with two or more
        // braces gets none, nor does one starting on a truss that bIsHipMonoOrPlatedFrame accepts.
        if (nBraces == 1 && pCommon != nullptr && pCommon->nGetInt(kvbracefactory::nCommonCrossingBrace) > 0 &&
            (s.pTruss == nullptr || !s.pTruss->m_Type.bIsHipMonoOrPlatedFrame()))
            vMake(s.ptEnd, e.ptStart);
    }
}

void CRBraceFactory::vAddBrace(CRBrace* pBrace)
{
    pBrace->vClearManual();
    pBrace->vSetLayer(m_nLayer);
    pBrace->vAdd(m_pDoc);
}

// ---- Distribution -----------------------------------------------------------

void CRBraceFactory::vSelectPairs(const CRBraceRun& aRun, CRComputeDistribution& distribution, CRBraceRun& aSelected)
{
    aSelected.RemoveAll();
    // The fallback runs only when the partners nearest 45 degrees give no complete chain, since it
    // widens the choice towards both ends of the run.
    vSelectPairsPass(&CRBraceFactory::vPartnersNearest45, aRun, distribution, aSelected);
    if (aSelected.GetSize() == 0)
        vSelectPairsPass(&CRBraceFactory::vPartnersFallback, aRun, distribution, aSelected);
}

void CRBraceFactory::vSelectPairsPass(PFN_PARTNERS pfnPartners, const CRBraceRun& aRun,
                                      CRComputeDistribution& distribution, CRBraceRun& aSelected)
{
    // A brace passes at least one truss between its ends, so two pairs cannot carry one.
    if (aRun.GetSize() < 3)
        return;
    CGCArray<CUIntArray> aPartners;
    for (int i = 0; i < (int)aRun.GetSize(); ++i)
    {
        auto* pList = new CUIntArray;
        aPartners.Add(pList);
        (this->*pfnPartners)(aRun, i, *pList);
    }
    CUIntArray aResult;
    distribution.vCompute(aRun, aPartners, aResult);
    for (INT_PTR k = 0; k + 1 < aResult.GetSize(); k += 2)
    {
        aSelected.Add(aRun[aResult[k]]);
        aSelected.Add(aRun[aResult[k + 1]]);
    }
}

void CRBraceFactory::vGetPartnerCandidates(const CRBraceRun& aRun, int i, CArray<double, double>& aAngles,
                                           CUIntArray& aIndexes)
{
    using namespace kvbracefactory;
    for (int j = i + 2; j < (int)aRun.GetSize(); ++j)
    {
        double dAngle = 0.0;
        if (!bGetBraceAngle(m_pDoc, m_nType, aRun[i].pTruss, aRun[j].pTruss, aRun[i].ptStart, aRun[j].ptEnd, dAngle))
            continue;
        // The limits are inclusive: 35 and 55 both pass. The line tested is the diagonal that
        // vCreateBraces later draws, from the start of i to the end of j.
        if (dAngle < dMinAngle || dAngle > dMaxAngle || bCrossesOpening(CGLine(aRun[i].ptStart, aRun[j].ptEnd), aRun[i].pTruss))
            continue;
        aIndexes.Add((UINT)j);
        aAngles.Add(dAngle);
    }
}

void vKeepNearest45(const CArray<double, double>& aAngles, const CUIntArray& aIndexes, CUIntArray& aResult)
{
    double r = 0.0;
    for (INT_PTR k = 0; k < aIndexes.GetSize(); ++k)
    {
        const double a = std::fabs(aAngles[k] - 45.0);
        if (aResult.GetSize() == 0 && k == 0)
        {
            aResult.Add(aIndexes[k]);
            r = a;
        }
        else if (std::fabs(a - r) < 1.0)
            aResult.Add(aIndexes[k]);
        else if (a < r)
        {
            aResult.RemoveAll();
            aResult.Add(aIndexes[k]);
            r = a;
        }
    }
}

void CRBraceFactory::vPartnersNearest45(const CRBraceRun& aRun, int i, CUIntArray& aPartners)
{
    CArray<double, double> aAngles;
    CUIntArray aIndexes;
    vGetPartnerCandidates(aRun, i, aAngles, aIndexes);
    vKeepNearest45(aAngles, aIndexes, aPartners);
}

void CRBraceFactory::vPartnersFallback(const CRBraceRun& aRun, int i, CUIntArray& aPartners)
{
    CArray<double, double> aAngles;
    CUIntArray aIndexes;
    vGetPartnerCandidates(aRun, i, aAngles, aIndexes);
    // All candidates are kept for a pair that may open the chain (0 or 1, as in bStopFirst) or
    // that reaches one of the last two pairs (as in bIsComplete); in a run of 10, a partner at 8
    // or 9 is enough.
    bool bAll = i <= 1;
    for (INT_PTR k = 0; !bAll && k < aIndexes.GetSize(); ++k)
        bAll = (INT_PTR)aIndexes[k] >= aRun.GetSize() - 2;
    if (bAll)
        aPartners.Append(aIndexes);
    else
        vKeepNearest45(aAngles, aIndexes, aPartners);
}

void CRComputeDistribution::vReset()
{
    aBest.RemoveAll();
    aCurrent.RemoveAll();
    nBest = nCount;
}

void CRComputeDistribution::vCompute(const CRBraceRun& aRun, const CGCArray<CUIntArray>& aPartners, CUIntArray& aResult)
{
    if (aRun.GetSize() < 3)
        return;
    vReset();
    aMemo.RemoveAll();
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        aMemo.Add((UINT)nCount);
    vSearch(aPartners, 0, 0);
    aResult.Copy(aBest);
}

// Depth-first search with backtracking: nStart is the pair where the last brace ended, nSpan the
// sum of index distances so far. Take six pairs, nSpacing 2 and partners 0-2, 1-3, 2-4, 3-5. The
// chain 0-2, 2-4 ends at 4, which is 6 - 2, and becomes the best with span 4; 1-3, 3-5 comes to 5
// and is passed over. The result is 0, 2, 2, 4.
void CRComputeDistribution::vSearch(const CGCArray<CUIntArray>& aPartners, int nStart, int nSpan)
{
    const int n = (int)aPartners.GetSize();
    // aMemo[nStart] is the smallest span with which this pair has been searched through. Coming
    // back with a larger one cannot beat what was found then, so the branch ends here; an equal
    // span is searched again.
    if (nStart < aMemo.GetSize() && (int)aMemo[nStart] < nSpan)
        return;
    // The next brace may start at the pair where the last one ended or up to nSpacing pairs
    // further on.
    for (int i = nStart; i < n && i <= nStart + nSpacing; ++i)
    {
        if (bStopFirst(i, nStart))
            break;
        const CUIntArray& aList = *aPartners[i];
        for (INT_PTR k = 0; k < aList.GetSize(); ++k)
        {
            const int j = (int)aList[k];
            aCurrent.Add((UINT)i);
            aCurrent.Add((UINT)j);
            const int d = nSpan + (j - i);
            const bool bComplete = bIsComplete(j, n);
            // The comparison is strict, so of two chains with equal span the one found first
            // stays.
            if (bComplete && d < nBest)
            {
                nBest = d;
                aBest.Copy(aCurrent);
            }
            else if (!bComplete && d < nBest)
                vSearch(aPartners, j, d);
            aCurrent.SetSize(aCurrent.GetSize() - 2);
        }
    }
    if (nStart < aMemo.GetSize() && nSpan < (int)aMemo[nStart])
        aMemo[nStart] = (UINT)nSpan;
}

void CRComputeDistributionEx::vSetRange(const CRBraceRun& aAlternative, const CRBraceRun& aRun)
{
    nFirst = nLast = -1;
    if (aRun.GetSize() == 0)
        return;
    // A truss missing from the alternative gives -1, and the exchange below moves that to nFirst.
    // bStopFirst then ends the first step at once and no chain results. The exchange also serves
    // an alternative that lists the trusses in the opposite order.
    nFirst = nFindTruss(aAlternative, aRun[0].pTruss);
    nLast = nFindTruss(aAlternative, aRun[aRun.GetSize() - 1].pTruss);
    if (nLast < nFirst)
        std::swap(nFirst, nLast);
}

int CRComputeDistributionEx::nFindTruss(const CRBraceRun& aRun, const CRTruss* pTruss)
{
    for (INT_PTR i = 0; i < aRun.GetSize(); ++i)
        if (aRun[i].pTruss == pTruss)
            return (int)i;
    return -1;
}

// ---- Helpers ------------------------------------------------------------------

double dGetTypicalSpacing(const CRBraceRun& aRun)
{
    if (aRun.GetSize() < 2)
        return kvbracefactory::dDefaultSpacing;
    CArray<double, double> aValues;
    CUIntArray aCounts;
    for (INT_PTR i = 0; i + 1 < aRun.GetSize(); ++i)
        vAddToHistogram(aRun[i].ptStart.dDist(aRun[i + 1].ptStart), aValues, aCounts);
    // Only a strictly higher count wins, so on a tie the spacing met first is returned.
    INT_PTR nBest = 0;
    for (INT_PTR i = 1; i < aCounts.GetSize(); ++i)
        if (aCounts[i] > aCounts[nBest])
            nBest = i;
    return aValues[nBest];
}

void vAddToHistogram(double dValue, CArray<double, double>& aValues, CUIntArray& aCounts)
{
    // The stored value is not moved towards later ones: after 600, a 600.9 is counted with it but
    // 601.5 opens an entry of its own.
    for (INT_PTR i = 0; i < aValues.GetSize(); ++i)
        if (std::fabs(aValues[i] - dValue) <= 1.0)
        {
            ++aCounts[i];
            return;
        }
    aValues.Add(dValue);
    aCounts.Add(1);
}

bool bIsBraceTypeAvailable(int nDesignCode, int nType)
{
    if (nType == BRACE_DESIGN || nType == BRACE_BATTEN)
        return true;
    if (bIsUKCode(nDesignCode))
        return nType != BRACE_T_BRACE;
    if (bIsCode15(nDesignCode))
        return nType != BRACE_LONGITUDINAL && nType != BRACE_WEB_CHEVRON;
    // A code that is neither UK nor code 15 gets the remaining types only while the project on
    // screen is restricted; no document is passed in to ask instead.
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr && pDoc->bIsRestricted();
}

bool bParallelTrussAngles(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}

bool bIsBraceTypeActive(CKapDoc* pDoc, int nType)
{
    return pDoc != nullptr && bIsBraceTypeAvailable(pDoc->eDesignCode, nType) && pDoc->pGetBraceSettings()->bIsAuto(nType);
}

void vSetBraceViewByType(CRBrace* pBrace, int nType)
{
    switch (nType)
    {
    case BRACE_CEILING: case BRACE_STEEL_BOTTOM: case BRACE_PLYWOOD_CEILING:
        pBrace->vSetViewMask(2);
        break;
    case BRACE_RAFTER: case BRACE_STEEL_TOP: case BRACE_PLYWOOD_RAFTER: case BRACE_LONGITUDINAL_RAFTER:
        pBrace->vSetViewMask(1);
        break;
    default:
        break;
    }
}

void vSetBraceViewByLevel(CRBrace* pBrace, int nLevel)
{
    // Level 3 has the bits of both masks, 1 and 2; a level outside 1 to 3 leaves the view as it
    // was.
    if (nLevel >= 1 && nLevel <= 3)
        pBrace->vSetViewMask(nLevel);
}

bool bOnDifferentValleySurfaces(CRTruss* pTruss1, CRTruss* pTruss2)
{
    using namespace kvbracefactory;
    if (!bIsValley(pTruss1) || !bIsValley(pTruss2))
        return false;
    CRRoofSurface* pSurface1 = pTruss1->pGetRoofSurface(nullptr);
    CRRoofSurface* pSurface2 = pTruss2->pGetRoofSurface(nullptr);
    // A valley whose surface is not found does not part a run: both must be there and differ.
    return pSurface1 != nullptr && pSurface2 != nullptr && pSurface1 != pSurface2;
}

CGPoint GetBraceTableOrigin(CRTruss* pTruss)
{
    CGPoint ptOrigin;
    // pTruss must not be null. A truss 38 thick at 0 degrees has its origin moved 19 along 90
    // degrees.
    pTruss->GetDesignOrigin(ptOrigin, 0, -1);
    CGPoint ptO;
    vPolarPnt(ptOrigin, pTruss->dGetThickness() / 2.0, pTruss->dGetAngle() + 90.0, ptO);
    ptO.z = ptOrigin.z;
    return ptO;
}

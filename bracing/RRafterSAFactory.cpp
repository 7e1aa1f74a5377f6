/*
 * Places the braces of a run of parallel trusses: rafter braces at regular stations with their
 * shelf or raking companions, and the bay members of long or high spans. For each run vPrepareRun
 * must go first, because the stations, the brace width and the bays all read the span, end value
 * and outer trusses it stores in the factory. A station then picks the truss pair whose brace lies
 * nearest to it, among pairs chosen to run close to 45 degrees. Members collected in the shared
 * generated object are finished once, after the last run.
 */
#include "bracing/RRafterSAFactory.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "core/ExtremeValue.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "designlink/MasterTrusses.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMeasures.h"
#include "roof/RRoofSurface.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "trussedit/CollectSurfaces.h"
#include "trussedit/RoofModelQueries.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>

namespace kvraftersa
{
constexpr double dNarrowSpan = 6600.0;
constexpr double dBraceDepth = 38.0;
constexpr double dTrackerTolerance = 0.01;
constexpr double dStepOff = 20.0;
// A run gets rafter braces only while its end value is below this; at exactly 450 it gets none.
constexpr double dLowEnd = 450.0;

// Into -90 .. 90 the way the 45-degree tests fold a direction difference.
double dFoldDeviation(double c)
{
    // Too small a value gains full turns while too large a one loses half turns: -135 becomes 225
    // and then 45, and 135 becomes -45. Callers take the absolute value, so both count as 45.
    while (c < -90.0)
        c += 360.0;
    while (c > 90.0)
        c -= 180.0;
    return c;
}

double dTrussAngle(const CRTruss* pTruss) { return pTruss != nullptr ? const_cast<CRTruss*>(pTruss)->dGetAngle() : 0.0; }

CGLine PlacementLine(CRTruss* pTruss) { return CGLine(pTruss->m_Pnt[0], pTruss->m_Pnt[1]); }

CGLine ExtentLine(CRTruss* pTruss)
{
    CGLine extent;
    return pTruss->GetExtentLine(extent);
}

double dSurfaceHeight(const CRRoofSurface* pSurface, CGPoint p)
{
    // The point is passed by value, so the caller's own height stays as it was.
    pSurface->GetSurfacePnt(p);
    return p.z;
}
// The walls a truss bears on and its braces stop at are those of its own
// storey, supporting or not; without a truss, every wall.
void vGetStoreyWalls(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aWalls)
{
    if (pDoc == nullptr)
        return;
    if (pTruss != nullptr)
        pDoc->vGetWallsForTruss(pTruss, aWalls);
    else
        aWalls.Append(*pDoc->pGetWallAr());
}
} // namespace kvraftersa

// ---- Free helpers -----------------------------------------------------------

bool bIsHipEndTruss(CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return false;
    // Two linked diagonal hips or hipboards mark a truss at which the roof turns into a hip end;
    // one alone does not.
    int n = 0;
    for (INT_PTR i = 0; i < pTruss->m_aLinkedTrusses.GetSize(); ++i)
    {
        const CRTruss* p = pTruss->m_aLinkedTrusses.pGetTruss(i);
        if (p != nullptr && p->m_Type.bIsDiagonalHipOrHipboard())
            ++n;
    }
    return n >= 2;
}

double dGetOuterExtension(CRTruss* pTruss, const CRTrussAr& aTrusses)
{
    if (aTrusses.GetSize() == 0 || pTruss == nullptr)
        return 0.0;
    // The outer trusses are listed from the run outwards, so the last one is the farthest and its
    // distance covers the whole extension. An empty list adds nothing, even for a hip end truss.
    const CGLine last = kvraftersa::ExtentLine(aTrusses.pGetTruss(aTrusses.GetSize() - 1));
    return last.dDistToLine(kvraftersa::ExtentLine(pTruss).m_ptStart);
}

bool bClipAtWall(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& a, const CGPoint& b, CGPoint& ptResult)
{
    if (pDoc == nullptr)
        return false;
    CGMinValue<double, CGPoint> nearest;
    CObArray aWalls;
    kvraftersa::vGetStoreyWalls(pDoc, pTruss, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(aWalls.GetAt(i));
    CGPointArray aCuts;
        if (pWall == nullptr || pWall->nIntersect(a, b, aCuts, false, !pWall->bIsSupporting()) == 0 || aCuts.GetSize() == 0)
            continue;
        // The farther cut of a wall lies on the side away from a, and among the walls the one
        // whose far cut is nearest wins. Cuts at 1000 and 1090 on one wall and 5000 and 5090 on
        // another give the point at 1090.
        INT_PTR nFar = 0;
        for (INT_PTR k = 1; k < aCuts.GetSize(); ++k)
            if (aCuts[k].dDist(a) > aCuts[nFar].dDist(a))
                nFar = k;
        nearest.vConsider(aCuts[nFar].dDist(a), aCuts[nFar]);
    }
    // With no wall cut the result is left untouched, so callers set it beforehand to the point
    // they want to keep.
    if (!nearest.bIsSet())
        return false;
    ptResult = nearest.GetItem();
    return true;
}

CGPoint GetWallClippedStart(CKapDoc* pDoc, CRTruss* pTruss, const CGLine& line)
{
    CGPoint p = line.m_ptStart;
    bClipAtWall(pDoc, pTruss, line.m_ptStart, line.m_ptEnd, p);
    return p;
}

CGPoint GetFacePntToward(CRTruss* pTruss, const CGPoint& p)
{
    CGPoint ptFoot = kvraftersa::ExtentLine(pTruss).GetFootPnt(p);
    // The foot takes the height of p, so the result is the face point level with p and not at the
    // truss's own height.
    ptFoot.z = p.z;
    const CGPoint ptFace = ptPolarPnt(ptFoot, pTruss->dGetThickness() / 2.0, dGetAngle(ptFoot, p));
    return CGPoint(ptFace.x, ptFace.y, ptFoot.z);
}

double dGetShelfLevel(CKapDoc* pDoc, const CGPoint& p, CRTruss* pTruss)
{
    const CRRoofSurface* pSurface = pGetRoofSurfaceAbove(pDoc, p);
    if (pSurface == nullptr)
        return p.z;
    // The dimension is read at the truss end nearer the point, and the height of the roof is
    // lowered by what it measures on this slope. With no surface above, the point's own height is
    // the level.
    const int nDim = nGetTrussDimValue(pTruss, 0, nGetNearerEnd(pTruss, p));
    return kvraftersa::dSurfaceHeight(pSurface, p) - dSlopeLength(nDim, *pSurface);
}

// ---- Generation ------------------------------------------------------------

void CRRafterSAFactory::vGenerate(const CObArray& aTrusses, CObArray& aNotAssigned)
{
    // Works on a copy so that the trusses left out here stay in the caller's list.
    CObArray aCopy;
    aCopy.Copy(aTrusses);
    vRemoveTrussesOfType(aCopy, 0, 2);
    vRemoveTrussesOfType(aCopy, 0, 3);
    vRemoveTrussesOfType(aCopy, 0, 8);
    CRAlternativeFactory::vGenerate(aCopy, aNotAssigned);
    // Must wait until all runs are through, because tie bays and hip ends add their member pairs
    // while the runs are handled.
    generated.vFinish();
}

void CRRafterSAFactory::vDistributeRun(CRBraceRun& aRun, CRBraceRun*, CObArray&)
{
    // Has to precede both tests, which read the values it stores; otherwise they would judge this
    // run by the one before.
    vPrepareRun(aRun);
    if (dEndValue < kvraftersa::dLowEnd)
        vPlaceRafterBraces(aRun);
    // Independent of the test above, so a run can get rafter braces and bay members.
    if (bIsLongOrHighSpan(dSpanMax, dEndValue))
        vPlaceBayMembers(aRun);
}

void CRRafterSAFactory::vPrepareRun(const CRBraceRun& aRun)
{
    dSpanMax = dGetPairRunSpanMax(aRun, m_pDoc);
    dEndValue = dGetPairRunEndValue(aRun);
    // The hip trusses continuing the run are of the run's storey: the floor
    // below's hip lying in line in plan ends no run of the roof above.
    CObArray aHips;
    CRTruss* pRunTruss = aRun.GetSize() > 0 ? aRun[0].pTruss : nullptr;
    CRTrussAr* pAll = m_pDoc != nullptr ? m_pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pAll != nullptr && i < pAll->GetSize(); ++i)
    {
        CRTruss* p = pAll->pGetTruss(i);
        if (p != nullptr && p->m_Type.m_nFamily == 0 && p->m_Type.m_nVariant == 1 &&
            (pRunTruss == nullptr || m_pDoc->bOnOneStorey(pRunTruss, p)))
            aHips.Add(p);
    }
    // The lists live in the factory and still hold the previous run's trusses. They are cleared
    // here because the collector returns early on an empty run without touching them.
    arBefore.RemoveAll();
    arAfter.RemoveAll();
    vCollectOuterTrusses(aRun, aHips, arBefore, arAfter);
}

void CRRafterSAFactory::vCollectOuterTrusses(const CRBraceRun& aRun, const CObArray& aCandidates,
                                             CRTrussAr& aBefore, CRTrussAr& aAfter)
{
    const INT_PTR n = aRun.GetSize();
    if (n == 0 || aRun[0].pTruss == nullptr || aRun[n - 1].pTruss == nullptr)
        return;
    CRTruss* pFirst = aRun[0].pTruss;
    CRTruss* pLast = aRun[n - 1].pTruss;
    const CGLine first = kvraftersa::PlacementLine(pFirst);
    // Direction from the first truss to the last, square to both. A single truss shows no
    // direction, so one side is simply taken as after and the other as before.
    double x = first.dGetAngle() - 90.0;
    if (n > 1)
        x = first.dGetAngle() + (first.bIsLeft(pLast->m_Pnt[0]) ? 90.0 : -90.0);
    vWalkParallelTrusses(pFirst, aCandidates, x + 180.0, aBefore);
    vWalkParallelTrusses(pLast, aCandidates, x, aAfter);
}

void CRRafterSAFactory::vWalkParallelTrusses(CRTruss* pStart, const CObArray& aCandidates, double dDirection,
                                             CRTrussAr& aOutput)
{
    // Walks from truss to truss: the nearest parallel one found becomes the start of the next
    // search. Each find leaves the copied list, so none is met twice and the loop must end.
    CObArray aLeft;
    aLeft.Copy(aCandidates);
    CKapDoc* pActive = pGetActiveDoc();
    // The widest gap the walk steps over; without an active document it is 0.
    const double dLimit = 2.0 * (pActive != nullptr ? pActive->dGetCommonReal(9) : 0.0);
    CRTruss* pTruss = pStart;
    while (aLeft.GetSize() > 0)
    {
        const CGLine s = kvraftersa::ExtentLine(pTruss);
        const CGPoint& P = s.m_ptStart;
        const double b = s.dGetAngle();
        INT_PTR nBest = -1;
        double dBest = 0.0;
        for (INT_PTR i = 0; i < aLeft.GetSize(); ++i)
        {
            auto* pCandidate = static_cast<CRTruss*>(aLeft[i]);
            if (pCandidate == nullptr || !bParallelTrussAngles(pCandidate->dGetAngle(), b))
                continue;
            const CGPoint M = kvraftersa::PlacementLine(pCandidate).GetMidPnt();
            CGPoint ptFoot;
            // Keeps only trusses ahead of the current one: a line turned 90 degrees back from the
            // walking direction has that direction on its left.
            if (!bIsLeftOfLine(P, dDirection - 90.0, M) || !s.bGetFootPnt(M, ptFoot))
                continue;
            const double d = ptFoot.dDist(M);
            if (nBest < 0 || d < dBest)
            {
                nBest = i;
                dBest = d;
            }
        }
        // A gap wider than the limit ends the walk, and trusses beyond it are not reached even if
        // they stand close together.
        if (nBest < 0 || dBest > dLimit)
            break;
        pTruss = static_cast<CRTruss*>(aLeft[nBest]);
        aOutput.Add(pTruss);
        aLeft.RemoveAt(nBest);
    }
}

// ---- Rafter braces at stations --------------------------------------------

void CRRafterSAFactory::vPlaceRafterBraces(const CRBraceRun& aRun)
{
    const double a = dGetPairRunLength(aRun);
    const double b = dGetPairRunMaxLength(m_pDoc, aRun);
    CGPointArray aStations;
    vGetRafterStations(aRun, a, b, aStations);
    vPlaceBracesAtStations(aRun, aStations);
}

void CRRafterSAFactory::vGetRafterStations(const CRBraceRun& aRun, double a, double b, CGPointArray& aStations)
{
    // A single truss has no partner to brace to, and a length limit that is not above zero would
    // make the division below meaningless.
    if (aRun.GetSize() < 2 || !(b > 0.0))
        return;
    double r = 0.0, e = 0.0;
    int k = 0;
    CRTruss* pFirst = aRun[0].pTruss;
    CRTruss* pLast = aRun[aRun.GetSize() - 1].pTruss;
    if (arBefore.GetSize() > 0 || bIsHipEndTruss(pFirst))
    {
        a += dGetOuterExtension(pFirst, arBefore);
        // A hip end takes over half a field, so each such end lowers the length the braces must
        // cover by b / 2 and is counted in k as half a step.
        r = b / 2.0;
        k = 1;
    }
    if (arAfter.GetSize() > 0 || bIsHipEndTruss(pLast))
    {
        a += dGetOuterExtension(pLast, arAfter);
        r += b / 2.0;
        k += 1;
    }
    // Rounded up so that no step exceeds b. For a length of 10000, a limit of 4000 and no hip
    // ends, 2.5 becomes 3 braces at steps of 3333.3.
    const int n = (int)std::ceil((a - r) / b);
    if (n <= 0)
        return;
    // The length is made up of n whole steps and k half ones. With 10000, 4000 and one hip end, n
    // is 2 and the step 20000 / 5 = 4000.
    const double dStep = 2.0 * a / (k + 2 * n);
    CGPoint o;
    if (arBefore.GetSize() == 0)
        o = pFirst != nullptr ? pFirst->m_Pnt[0] : aRun[0].ptStart;
    else
    {
        // Stations are counted from the outermost truss, as the length now includes the extension,
        // and the first half step is left to the hip end. In the example with a step of 4000 they
        // fall at 4000 and 8000.
        o = arBefore.pGetTruss(arBefore.GetSize() - 1)->m_Pnt[0];
        e = dStep / 2.0;
    }
    const double d = dGetAngle(aRun[0].ptStart, aRun[1].ptStart);
    // Each station is the middle of its step: steps of 3333.3 without a hip end give 1666.7, 5000
    // and 8333.3.
    for (int i = 0; i < n; ++i)
        aStations.Add(ptPolarPnt(o, e + dStep / 2.0 + i * dStep, d));
}

void CRRafterSAFactory::vPlaceBracesAtStations(const CRBraceRun& aRun, const CGPointArray& aStations)
{
    if (m_nType != BRACE_RAFTER)
        return;
    for (INT_PTR i = 0; i < aStations.GetSize(); ++i)
    {
        CGLine line;
        CRBracePair from, to;
        if (bGetBestPairAt(aRun, aStations[i], line, from, to))
            vCreateRafterBrace(line, from);
    }
}

bool CRRafterSAFactory::bGetBestPairAt(const CRBraceRun& aRun, const CGPoint& ptStation, CGLine& line,
                                       CRBracePair& from, CRBracePair& to)
{
    if (aRun.GetSize() < 2)
        return false;
    CGMinReal<double, CRResTrippel> best(kvraftersa::dTrackerTolerance);
    // Stops before the last truss, which has no later one to pair with.
    for (INT_PTR i = 0; i + 1 < aRun.GetSize(); ++i)
    {
        CRResTrippel candidate;
        candidate.from = aRun[i];
        candidate.to = GetBest45Partner(aRun, i);
        candidate.line = GetPairLine(candidate.from, candidate.to);
        const double u = kvraftersa::dTrussAngle(candidate.from.pTruss);
        const CGPoint M = candidate.line.GetMidPnt();
        CGPoint T = M;
        // Slides the middle of the brace along the truss direction until it is level with the
        // station, so only the distance across the trusses counts and not how far up the slope the
        // brace lies.
        iIntersectDirsPnt(ptStation, u + 90.0, M, u, T);
        best.vConsider(ptStation.dDist(T), candidate);
    }
    if (!best.bIsSet())
        return false;
    line = best.GetItem().line;
    from = best.GetItem().from;
    to = best.GetItem().to;
    return true;
}

CRBracePair CRRafterSAFactory::GetBest45Partner(const CRBraceRun& aRun, INT_PTR i)
{
    CRBracePair best;
    double dBest = 0.0;
    bool bFound = false;
    for (INT_PTR j = i + 1; j < aRun.GetSize(); ++j)
    {
        // With trusses 600 apart and a rise of 1800 along them, the third truss on gives 45
        // degrees exactly, while the second gives 56.3 and the fourth 36.9. On equal deviation the
        // nearer truss stays.
        const double d = std::fabs(dGetPairAngleDev(aRun[i], aRun[j]) - 45.0);
        if (!bFound || d < dBest)
        {
            best = aRun[j];
            dBest = d;
            bFound = true;
        }
    }
    return best;
}

double CRRafterSAFactory::dGetPairAngleDev(const CRBracePair& a, const CRBracePair& b)
{
    // The brace runs from the start of one pair to the end of the other and is measured against
    // the square to the first truss, so 0 means straight across and 90 along it.
    const double c = dGetAngle(a.ptStart, b.ptEnd) - (kvraftersa::dTrussAngle(a.pTruss) + 90.0);
    return std::fabs(kvraftersa::dFoldDeviation(c));
}

double CRRafterSAFactory::dGetRafterBraceWidth() const { return dSpanMax <= kvraftersa::dNarrowSpan ? 76.0 : 114.0; }

CGLine CRRafterSAFactory::GetPairLine(const CRBracePair& a, const CRBracePair& b)
{
    CGPoint q = a.ptStart, r = b.ptEnd;
    CRTruss* pTruss = a.pTruss != nullptr ? a.pTruss : b.pTruss;
    if (pTruss == nullptr)
        return CGLine(q, r);
    const double w = dGetRafterBraceWidth();
    const double dAxis = pTruss->dGetAngle();
    // The square to the truss that points from the start to the far end. Both ends are shifted in
    // this one direction.
    const double d = dAxis + (bIsLeftOfLine(q, dAxis, r) ? 90.0 : -90.0);
    if (a.pTruss != nullptr)
    {
        if (dSpanMax <= kvraftersa::dNarrowSpan)
        {
            const double g = dGetAngle(q, r);
            q = ptPolarPnt(q, a.pTruss->dGetThickness() / 2.0, d);
            // The start clears half the truss and half the brace width as seen along the truss.
            // For a thickness of 38, a width of 76 and 45 degrees, that is 19 + 26.9 = 45.9.
            q = ptPolarPnt(q, std::fabs(dCosDeg(g - a.pTruss->dGetAngle())) * w / 2.0, d);
        }
        else
        {
            const CGPoint P = ptPolarPnt(q, kvraftersa::dStepOff, d);
            // On wider spans the start moves halfway to the next truss of the same type, at its
            // old height. With no such truss ahead it stays on the truss line.
            if (CRTruss* pNext = pFindTrussAhead(a.pTruss->nGetTypeIndex(m_pDoc), P, d, a.pTruss))
            {
                CGPoint ptFoot = kvraftersa::PlacementLine(pNext).GetFootPnt(q);
                ptFoot.z = q.z;
                q = q.GetMid(ptFoot);
            }
        }
    }
    if (b.pTruss != nullptr)
    {
        // The angle is taken anew because the start has moved since.
        const double g = dGetAngle(q, r);
        r = ptPolarPnt(r, b.pTruss->dGetThickness() / 2.0 + std::fabs(dCosDeg(g - b.pTruss->dGetAngle())) * w / 2.0, d);
    }
    return CGLine(q, r);
}

void CRRafterSAFactory::vCreateRafterBrace(const CGLine& line, const CRBracePair& a)
{
    auto* pBrace = new CRBrace(m_nType, line.m_ptStart, line.m_ptEnd);
    pBrace->vSetFixing(a.dFixWidth, a.bFixOtherFace != 0);
    pBrace->vSetSize(dGetRafterBraceWidth(), kvraftersa::dBraceDepth);
    vAddBrace(pBrace);
    // A pair without a truss still gets its brace but no companion, since both kinds are laid out
    // from the truss.
    if (a.pTruss == nullptr)
        return;
    // The same limit as for the brace width: narrow spans get raking braces to both neighbours,
    // wider ones a single shelf brace.
    if (dSpanMax <= kvraftersa::dNarrowSpan)
        vCreateSideWebBraces(a);
    else
    {
        CGLine braceLine;
        pBrace->GetLine(braceLine);
        vCreateShelfBrace(braceLine, a.pTruss);
    }
}

void CRRafterSAFactory::vCreateShelfBrace(const CGLine& line, CRTruss* pTruss)
{
    const CGPoint P = GetWallClippedStart(m_pDoc, pTruss, line);
    const double dAxis = pTruss->dGetAngle();
    const double c = dAxis + (bIsLeftOfLine(P, dAxis, line.m_ptEnd) ? 90.0 : -90.0);
    const int k = pTruss->nGetTypeIndex(m_pDoc);
    CRTruss* pN1 = pFindTrussAhead(k, ptPolarPnt(P, kvraftersa::dStepOff, c), c, pTruss);
    if (pN1 == nullptr)
        return;
    const CGPoint F1 = GetFacePntToward(pN1, P);
    CRTruss* pN2 = pFindTrussAhead(k, ptPolarPnt(P, kvraftersa::dStepOff, c + 180.0), c + 180.0, pTruss);
    // The shelf brace needs a different neighbour on each side of the truss, because it runs from
    // face to face across it.
    if (pN2 == nullptr || pN2 == pN1)
        return;
    const CGPoint F2 = GetFacePntToward(pN2, P);
    const double z = dGetShelfLevel(m_pDoc, F2, pN2);
    // Both ends share the level found at the second neighbour, which keeps the brace horizontal
    // even where the roof falls across the trusses.
    auto* pBrace = new CRBrace(BRACE_SHELF, CGPoint(F2.x, F2.y, z), CGPoint(F1.x, F1.y, z));
    pBrace->vSetSize(228.0, kvraftersa::dBraceDepth);
    vAddBrace(pBrace);
}

void CRRafterSAFactory::vCreateSideWebBraces(const CRBracePair& a)
{
    CRTruss* pTruss = a.pTruss;
    if (pTruss == nullptr)
        return;
    const CGPoint& P = a.ptStart;
    double z = 0.0, h = 0.0;
    // The wall level must be known first, as the headroom is measured from it. Without a level, or
    // with 200 or less above it, the truss gets no raking braces.
    if (!bGetWallLevel(P, pTruss, z) || !bGetCeilingAbove(CGPoint(P.x, P.y, z), h))
        return;
    const int k = pTruss->nGetTypeIndex(m_pDoc);
    const CGPoint M = kvraftersa::ExtentLine(pTruss).GetMidPnt();
    // Each side is handled on its own, so a truss at the edge of a group still gets the brace to
    // its one neighbour.
    for (double s : {90.0, -90.0})
    {
        const double dSide = pTruss->dGetAngle() + s;
        const CGPoint Q = ptPolarPnt(M, pTruss->dGetThickness() / 2.0, dSide);
        if (CRTruss* pNeighbour = pFindTrussAhead(k, Q, dSide, pTruss))
            vCreateSideWebBrace(a, pNeighbour, Q, z);
    }
}

void CRRafterSAFactory::vCreateSideWebBrace(const CRBracePair& a, CRTruss* pNeighbour, const CGPoint& q, double z)
{
    const double dAxis = a.pTruss->dGetAngle();
    CGPoint r = a.ptStart;
    // Moves the start of the pair square to the truss onto the face that looks at the neighbour,
    // then gives it back its own height.
    iIntersectDirsPnt(a.ptStart, dAxis + 90.0, q, dAxis, r);
    r.z = a.ptStart.z;
    const CGPoint ptFoot = kvraftersa::ExtentLine(pNeighbour).GetFootPnt(r);
    CGPoint ptFrom = ptPolarPnt(ptFoot, pNeighbour->dGetThickness() / 2.0, dGetAngle(ptFoot, r));
    // The brace rises from wall level at the neighbour's near face to the pair's start on the
    // braced truss.
    ptFrom.z = z;
    auto* pBrace = new CRBrace(BRACE_RAKING, ptFrom, r);
    pBrace->vSetSize(114.0, kvraftersa::dBraceDepth);
    vAddBrace(pBrace);
}

bool CRRafterSAFactory::bGetWallLevel(const CGPoint& p, CRTruss* pTruss, double& z)
{
    CGMinValue<double, double> nearest;
    CObArray aWalls;
    kvraftersa::vGetStoreyWalls(m_pDoc, pTruss, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(aWalls.GetAt(i));
        CGPointArray aCuts;
        if (pWall == nullptr || pWall->nIntersect(pTruss->m_Pnt[0], pTruss->m_Pnt[1], aCuts, false, !pWall->bIsSupporting()) == 0 ||
            aCuts.GetSize() == 0)
            continue;
        // Compares the walls by their first cut and takes the height of that cut, so the wall
        // nearest the point sets the level.
        nearest.vConsider(aCuts[0].dDist(p), aCuts[0].z);
    }
    if (nearest.bIsSet())
    {
        z = nearest.GetItem();
        return true;
    }
    // A truss off the walls stands at its own level only when it has one, by
    // the rule every other user of the fixed level asks.
    if (pTruss->bHasFixedHeight())
    {
        z = pTruss->m_dSupportLevel;
        return true;
    }
    return false;
}

bool CRRafterSAFactory::bGetCeilingAbove(const CGPoint& p, double& h)
{
    CObArray aSurfaces;
    vCollectSurfaces(m_pDoc, true, aSurfaces);
    bool bFound = false;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]);
        if (pSurface == nullptr || !pSurface->bIsInside(p))
            continue;
        const double z = kvraftersa::dSurfaceHeight(pSurface, p);
        // Surfaces at or below the point are passed over, and the lowest of the rest counts as the
        // ceiling.
        if (z > p.z && (!bFound || z < h))
        {
            h = z;
            bFound = true;
        }
    }
    // The height found is handed back even when the result is false for lack of headroom, so it
    // says nothing without the return value.
    return bFound && h - p.z > 200.0;
}

void CRRafterSAFactory::vCreateBraces(const CRBraceRun& aSelected)
{
    if (m_nType != BRACE_RAFTER)
    {
        CRBraceFactory::vCreateBraces(aSelected);
        return;
    }
    // The selection is read in twos, start pair then end pair. A leftover entry is ignored, so
    // five entries give two braces.
    for (INT_PTR k = 0; 2 * k + 1 < aSelected.GetSize(); ++k)
        vCreateRafterBrace(GetPairLine(aSelected[2 * k], aSelected[2 * k + 1]), aSelected[2 * k]);
}

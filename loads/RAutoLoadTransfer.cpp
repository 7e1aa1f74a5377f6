// Automatic load transfer: for every support the design program reported for
// a truss, the member on the layout that carries it. The truss's carrier
// list gets one entry per support, and supports that rest on nothing stay in
// its open list so that the design-file writer can warn about them.
#include "loads/RAutoLoadTransfer.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "loads/LoadStageIndex.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "project/DesignCodeTests.h"
#include "truss/Truss.h"
#include "truss/TrussPair.h"
#include "trussedit/WallGeometry.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "roofgen/RPolicy.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kvautolt
{
// Member groups of the transfer rules, by family and variant.
bool bIs(const CRTruss* p, int f, int v) { return p != nullptr && p->m_Type.m_nFamily == f && p->m_Type.m_nVariant == v; }
bool bIsFamily(const CRTruss* p, int f) { return p != nullptr && p->m_Type.m_nFamily == f; }
bool bLooseOf(const CRTruss* p, std::initializer_list<int> variants)
{
    if (!bIsFamily(p, 5))
        return false;
    return std::find(variants.begin(), variants.end(), p->m_Type.m_nVariant) != variants.end();
}
bool bLoose(const CRTruss* p) { return bIsFamily(p, 5); }
bool bColumn(const CRTruss* p) { return bIsFamily(p, 1); }
bool bBeam(const CRTruss* p) { return bIsFamily(p, 2); }
bool bRafter(const CRTruss* p) { return bLooseOf(p, {0, 13}); }
bool bCeiling(const CRTruss* p) { return bLooseOf(p, {1, 14}); }
bool bCollar(const CRTruss* p) { return bLooseOf(p, {9}); }
bool bRidgeBoard(const CRTruss* p) { return bLooseOf(p, {4}); }
// The null test here is what lets every group test built on it take a missing truss and answer
// false.
bool bOfType(const CRTruss* p, bool (CRTrussType::*pfTest)() const) { return p != nullptr && (p->m_Type.*pfTest)(); }
bool bHipBoardGroup(const CRTruss* p) { return bOfType(p, &CRTrussType::bIsDiagonalHipHipboardOrRidgeBoard); }
bool bRoofPlaneTimber(const CRTruss* p) { return bOfType(p, &CRTrussType::bIsRoofPlaneTimber); }
bool bCeilingGroup(const CRTruss* p) { return bOfType(p, &CRTrussType::bIsLevelTimber); }
bool bLevelGroup(const CRTruss* p) { return bOfType(p, &CRTrussType::bIsBeamOrNonRafterTimber); }
bool bHipMono(const CRTruss* p) { return bOfType(p, &CRTrussType::bIsHipMonoOrPlatedFrame); }
bool bHip(const CRTruss* p) { return bOfType(p, &CRTrussType::bIsHipOrHipCorner); }
bool bDiagonal(const CRTruss* p) { return bOfType(p, &CRTrussType::bIsDiagonalHipOrHipboard); }
bool bHipSource(const CRTruss* p) { return bOfType(p, &CRTrussType::bIsDiagGroupOrRafter); }
bool bMainOrValley(const CRTruss* p) { return bOfType(p, &CRTrussType::bIsMainOrValley); }
bool bRidgeMember(const CRTruss* p) { return bLooseOf(p, {4, 6, 7}); }

double dLevel(const CRTruss* p) { return p->m_dEndHeight[0]; }
double dAngleOf(const CRTruss* p) { return ::dGetAngle(p->m_DesignLine[0], p->m_DesignLine[1]); }
// Lines that run in opposite directions count as parallel too: 10 and 190 degrees differ by 180,
// which passes the second test. The tolerance is 0.005 degrees either way.
bool bParallel(double a, double b)
{
    const double d = dFoldTo180(a - b);
    return d < 0.005 || d > 180.0 - 0.005;
}
bool bParallel(const CRTruss* p, const CRTruss* q) { return bParallel(dAngleOf(p), dAngleOf(q)); }
// A top hat bears on the first truss of its pair.
bool bIsSecondOfPairWith(const CRTruss* pSecond, const CRTruss* pFirst)
{
    const CRTrussPair* pPair = pSecond->pGetPair();
    return pPair != nullptr && pPair->bIsSecond(pSecond) && pPair->pGetFirst() == pFirst;
}
CRTruss* pEndTruss(const CRTruss* p, short i) { return dynamic_cast<CRTruss*>(p->pGetEndObject(i)); }

CPtrArray* pGetRecords(CKapDoc* pDoc, const CRTruss* p)
{
    return pGetSupportList(pDoc->pGetLoadTransferMap(), p->m_strDesignName);
}
// Answers null for a missing list and for an index outside it, so callers may pass an index they
// have not checked. The list keeps ownership of the record.
const CRSupportRecord* pRecord(const CPtrArray* pRecords, int i)
{
    if (pRecords == nullptr || i < 0 || i >= pRecords->GetSize())
        return nullptr;
    return static_cast<const CRSupportRecord*>(pRecords->GetAt(i));
}
double dXOffset(CRTruss* p)
{
    // Both values start at 0 and the result of the read is not looked at, so a read that leaves
    // them alone means no offset.
    double dX = 0.0, dZ = 0.0;
    p->bReadDesignOrigin(dX, dZ);
    return dX;
}
double dDesignLevel(CRTruss* p)
{
    CGPoint o;
    p->GetDesignOrigin(o, 1, -1);
    return o.z;
}
// Station of a point along the truss, from its station origin.
double dStationOf(CRTruss* p, const CGPoint& pt) { return dGetStationAlongDir(p->GetStationOrigin(), dAngleOf(p), pt); }
CGPoint ptAtStation(CRTruss* p, double s) { return ptPolarPnt(p->GetStationOrigin(), s, dAngleOf(p)); }
// Adds the design's x offset to the record's position before asking for the station.
// ptSupportPlanPnt leaves that offset out, so the two are not interchangeable for a truss whose
// offset is not 0.
double dSupportStation(CKapDoc* pDoc, CRTruss* p, const CRSupportRecord& r)
{
    return p->dGetSupportStation(pDoc, r.m_nRefCode, dXOffset(p) + r.m_dPosition);
}
double dSupportLevel(CRTruss* p, const CRSupportRecord& r) { return dDesignLevel(p) + r.m_dHeight; }
void vRemoveOpen(CRTruss* p, int i) { p->pGetAuxData()->bRemoveOpenSupport(i); }
// The stretch of the other truss's extent line along this truss, as stations.
void vGetExtentAlong(CRTruss* p, CRTruss* pOther, double& dMin, double& dMax)
{
    CGLine extent;
    pOther->GetExtentLine(extent);
    // The two ends are sorted because the other truss may be drawn against this one's direction;
    // callers rely on dMin not exceeding dMax.
    const double a = dStationOf(p, extent.m_ptStart), b = dStationOf(p, extent.m_ptEnd);
    dMin = std::min(a, b);
    dMax = std::max(a, b);
}

// A truss that may carry a support, with the plan point where the two meet. The point is kept
// because later steps turn it into stations and measure distances from it. The truss is only
// pointed to, not owned.
struct CRCandidate
{
    CRTruss* pTruss;
    CGPoint ptContact;
};
using CRCandidates = std::vector<CRCandidate>;

// Algorithm of the neighbour test: 1 the candidate crosses the source (with
// the crossing point), 2 it lies beside it, 0 neither.
int nNeighbour(CRTruss* pT, CRTruss* pS, CGPoint& ptCross)
{
    if (!pS->bGetActLTReceiver())
        return 0;
    const CGPoint p0 = pT->m_DesignLine[0], p1 = pT->m_DesignLine[1];
    const CGPoint r0 = pS->m_DesignLine[0], r1 = pS->m_DesignLine[1];
    // A cheap way out: no point of pS is further from r0 than its own length, so when r0 lies more
    // than 1.2 times that length from pT's line, pS cannot reach it. A 5000 long pS is dropped
    // beyond 6000.
    if (dDistPntLine(p0, p1, r0) > 1.2 * r0.dDist(r1))
        return 0;
    // A column is judged by its midpoint, since its short design line says little about direction.
    // The midpoint must lie within half the other member's thickness, for instance less than 22.5
    // from a member 45 thick, and its foot on that member becomes the crossing. When both are
    // columns, pS is taken as the column.
    if (bColumn(pS) || bColumn(pT))
    {
        CRTruss* pK = bColumn(pS) ? pS : pT;
        CRTruss* pM = pK == pS ? pT : pS;
        const CGPoint m = pK->m_DesignLine[0].GetMid(pK->m_DesignLine[1]);
        const CGLine line(pM->m_DesignLine[0], pM->m_DesignLine[1]);
        if (dDistPntSegment(m, line.m_ptStart, line.m_ptEnd) >= pM->dGetThickness() / 2.0)
            return 0;
        ptCross = line.GetFootPnt(m);
        return 1;
    }
    const double a = dAngleOf(pT), b = dAngleOf(pS);
    // This is the sine of the angle between the two lines, so the limit of 0.01 is about 0.6
    // degrees. Anything flatter is handled as parallel further down, where a crossing point would
    // be unstable.
    const double dDet = std::fabs(dCosDeg(a) * dSinDeg(b) - dSinDeg(a) * dCosDeg(b));
    if (dDet > 0.01)
    {
        CGPoint x;
        if (iIntersectDirsPnt(p0, a, r0, b, x) == 0)
            return 0;
        // A linked end is taken at its word: the crossing counts however far it lies from either
        // design line, without the distance test below.
        for (short i = 0; i < 2; ++i)
            if (pT->bIsEndLinked(i) && pT->pGetEndObject(i) == pS)
            {
                ptCross = x;
                return 1;
            }
        // Each line may miss the crossing by half the other member's thickness plus its width, the
        // width counting for at most 50. With pS 45 thick and 200 wide, pT may stop 22.5 + 50 =
        // 72.5 short of the crossing; with a width of 30 it may stop 52.5 short.
        const double dS = pS->dGetThickness() / 2.0 + std::min(50.0, pS->m_dWidth);
        const double dT = pT->dGetThickness() / 2.0 + std::min(50.0, pT->m_dWidth);
        if (dDistPntSegment(x, p0, p1) <= dS && dDistPntSegment(x, r0, r1) <= dT)
        {
            ptCross = x;
            return 1;
        }
        return 0;
    }
    // From here on the two are as good as parallel, and only chosen pairs of member groups count
    // as lying beside each other. L is the two thicknesses plus 1, so two members of 45 must be
    // less than 91 apart.
    const double L = pT->dGetThickness() + pS->dGetThickness() + 1.0;
    // Measured to pT's endless line, not to its segment, so a rafter counts wherever it lies along
    // that line. That is why vAssignLoadCarriers does not narrow the search for ceilings and
    // collars.
    auto nCollar = [&]() {
        return dDistPntLine(p0, p1, r0) < L || dDistPntLine(p0, p1, r1) < L ? 2 : 0;
    };
    if (!bLoose(pT))
        return bIsSecondOfPairWith(pT, pS) ? 2 : 0;
    if (bLoose(pS))
    {
        if (bRafter(pT) && bCeiling(pS))
            return dDistPntSegment(r0, p0, p1) < L || dDistPntSegment(r1, p0, p1) < L ? 2 : 0;
        if (bCeiling(pT) && bRafter(pS))
            return nCollar();
        if (bCollar(pT) && bRafter(pS))
            return nCollar();
        return 0;
    }
    if (bIsFamily(pS, 0))
    {
        if (bRidgeBoard(pT))
        {
            if (!(bIs(pS, 0, 0) || bIs(pS, 0, 1)))
                return 0;
            // One end of the board has to come within 1.1 thicknesses of the truss's own segment,
            // such as 49.5 for a truss 45 thick.
            const double d = 1.1 * pS->dGetThickness();
            return dDistPntSegment(p0, r0, r1) < d || dDistPntSegment(p1, r0, r1) < d ? 2 : 0;
        }
        if (bCollar(pT) && bHipMono(pS))
            return nCollar();
        return 0;
    }
    return bIsSecondOfPairWith(pT, pS) ? 2 : 0;
}

// Whether candidate M stands, at distance a along it and level b, on one of
// its own supports, so that the support of the source passes through it.
bool bStandsOnOwnSupport(CKapDoc* pDoc, CRTruss* pT, CRTruss* pM, double a, double b)
{
    if (bColumn(pM))
        return false;
    const CPtrArray* pRecords = pGetRecords(pDoc, pM);
    const int n = pRecords != nullptr ? int(pRecords->GetSize()) : 0;
    for (int i = 0; i < n; ++i)
    {
        const CRSupportRecord* pQ = pRecord(pRecords, i);
        if (pQ == nullptr || !pQ->bIsTransferring() || pQ->m_nRefCode == -1)
            continue;
        const double g = dSupportStation(pDoc, pM, *pQ);
        // A support on the candidate's own bearing proves nothing about the source. It is also
        // struck from the candidate's open list here, so this test changes pM and is no pure
        // query.
        if (bOnOwnBearing(pM, g, pQ->m_dWidth, dSupportLevel(pM, *pQ)))
        {
            vRemoveOpen(pM, i);
            continue;
        }
        if (!pM->bSupportTransferable(n, *pQ, g, pDoc))
            continue;
        // The reach is half the support's width, half the source's thickness and 50 more. A
        // support 100 wide under a source 45 thick counts when it is less than 122.5 from the
        // contact.
        if (std::fabs(g - a) >= pQ->m_dWidth / 2.0 + pT->dGetThickness() / 2.0 + 50.0)
            continue;
        // Being close in plan is enough, except when a hip mono group source meets a family 0,
        // variant 2 truss or another of the hip mono group. There the two support levels must also
        // be within 200, because such members can cross at different heights.
        if (!bHipMono(pT) || !(bIs(pM, 0, 2) || bHipMono(pM)) ||
            std::fabs(dDesignLevel(pM) + pQ->m_dHeight - b) <= 200.0)
            return true;
    }
    return false;
}

// Support plan point of a record: on the load line at the record's own
// position, without the design file's x offset.
CGPoint ptSupportPlanPnt(CKapDoc* pDoc, CRTruss* pT, const CRSupportRecord& r)
{
    return ptAtStation(pT, pT->dGetSupportStation(pDoc, r.m_nRefCode, r.m_dPosition));
}

// The truss linked at an end of the source that the support reaches.
CRTruss* pEndLinkedCarrier(CKapDoc* pDoc, CRTruss* pT, const CRSupportRecord& r)
{
    if (!r.bIsTransferring())
        return nullptr;
    const CGPoint p = ptSupportPlanPnt(pDoc, pT, r);
    for (short i = 0; i < 2; ++i)
    {
        // An end counts only with a code from 1 to 99 and a linked truss that may receive loads.
        // End 0 is asked first, so it wins when both ends are within 100 of the support.
        const short nCode = pT->nGetEndCode(i);
        CRTruss* pEnd = pEndTruss(pT, i);
        if (nCode == 0 || nCode >= 100 || pEnd == nullptr || !pEnd->bGetActLTReceiver())
            continue;
        CGPoint c;
        pT->GetSidePnt(c, -1, i, 1);
        if (c.dDist(p) <= 100.0)
            return pEnd;
    }
    return nullptr;
}

// Covered fraction of the support by one wall bearing interval.
bool bCoversWallBearing(CRTruss* pT, const CRSupportRecord& r, const CGPointArray& aBearings)
{
    const double c = r.m_dPosition + dXOffset(pT), w = r.m_dWidth;
    const double dNeeded = pT->m_Type.dGetOverlapThreshold();
    // The bearings come as pairs of points, start and end in either order; a last point without a
    // partner is ignored.
    for (INT_PTR k = 0; k + 1 < aBearings.GetSize(); k += 2)
    {
        const double x0 = std::min(aBearings[k].x, aBearings[k + 1].x);
        const double x1 = std::max(aBearings[k].x, aBearings[k + 1].x);
        // An interval shorter than 1 has no length to overlap with, so it is treated as a point
        // and accepted when it lies within one full support width of the centre.
        if (x1 - x0 < 1.0)
        {
            if (std::fabs(x0 - c) < w)
                return true;
            continue;
        }
        if (w <= 0.0)
            continue;
        // The share is the overlap divided by the support's width. A support at 1000 and 100 wide
        // spans 950 to 1050; a bearing from 980 to 1200 covers 70 of it, so 0.7 is held against
        // the threshold of the truss type.
        const double dOverlap = std::min(x1, c + w / 2.0) - std::max(x0, c - w / 2.0);
        if (dOverlap > 0.0 && dOverlap / w >= dNeeded)
            return true;
    }
    return false;
}

// Hip pre-filter: a Diagonal hip and a Hip competing for a hip mono's support.
void vHipPreFilter(CKapDoc* pDoc, CRTruss* pT, int i, CRCandidates& aCand)
{
    // Acts only on exactly two candidates, one of variant 2 and one of variant 1 in family 0; any
    // other mix is left to pChooseCarrier.
    if (aCand.size() != 2 || !bHipMono(pT) || !bIsNorwegianPolicy(pT->m_nHipPolicy))
        return;
    const int nDiag = bIs(aCand[0].pTruss, 0, 2) ? 0 : bIs(aCand[1].pTruss, 0, 2) ? 1 : -1;
    if (nDiag < 0 || !bIs(aCand[1 - nDiag].pTruss, 0, 1))
        return;
    const CPtrArray* pRecords = pGetRecords(pDoc, pT);
    const CRSupportRecord* pR = pRecord(pRecords, i);
    for (int k = 0; pR != nullptr && k < int(pRecords->GetSize()); ++k)
    {
        const CRSupportRecord* pQ = pRecord(pRecords, k);
        if (pQ == nullptr || pQ == pR)
            continue;
        // Two supports overlap when half the sum of their widths exceeds the distance between
        // them: 100 and 140 wide, they do so when less than 120 apart. The first overlapping
        // record decides.
        if ((pQ->m_dWidth + pR->m_dWidth) / 2.0 > std::fabs(pQ->m_dPosition - pR->m_dPosition))
        {
            // The higher of the two overlapping supports keeps the diagonal and loses the hip, the
            // lower one the other way round, so the pair ends up on different carriers. At equal
            // heights the diagonal is the one removed.
            const int nRemove = pR->m_dHeight > pQ->m_dHeight ? 1 - nDiag : nDiag;
            aCand.erase(aCand.begin() + nRemove);
            return;
        }
    }
}

// The part of the support's segment between the candidate's two faces.
double dCoverage(CKapDoc* pDoc, CRTruss* pT, CRTruss* pCand, const CRSupportRecord& r)
{
    // Gives the share of the support's width that lies over the candidate, from 0 to 1. A parallel
    // candidate and a support without width give 0, which also keeps the division below from
    // meeting a zero width.
    if (bParallel(pT, pCand) || r.m_dWidth <= 0.0)
        return 0.0;
    const CGPoint c = ptSupportPlanPnt(pDoc, pT, r);
    const double a = dAngleOf(pT);
    const CGPoint s0 = ptPolarPnt(c, -r.m_dWidth / 2.0, a), s1 = ptPolarPnt(c, r.m_dWidth / 2.0, a);
    CGPoint f0, f2;
    pCand->GetSidePnt(f0, -1, 0, 0);
    pCand->GetSidePnt(f2, -1, 0, 2);
    const double b = pCand->dGetAngle();
    // The second point is 1000 along the face, so the cross product divided by 1000 is a plain
    // distance from that face, with its sign telling the side.
    const CGPoint f0b = ptPolarPnt(f0, 1000.0, b);
    // Signed distances across the candidate, measured from its face 0.
    auto d = [&](const CGPoint& p) {
        const double dx = f0b.x - f0.x, dy = f0b.y - f0.y;
        return (dx * (p.y - f0.y) - dy * (p.x - f0.x)) / 1000.0;
    };
    const double dLo = std::min(d(f0), d(f2)), dHi = std::max(d(f0), d(f2));
    const double dA = std::min(d(s0), d(s1)), dB = std::max(d(s0), d(s1));
    if (dB - dA <= 0.0)
        return 0.0;
    // With the support reaching from 0 to 100 across the candidate and the faces at 40 and 140,
    // the overlap is 60 and the result 0.6. Overlaps of 0.1 or less count as none.
    const double dOverlap = std::min(dHi, dB) - std::max(dLo, dA);
    return dOverlap > 0.1 ? dOverlap / (dB - dA) : 0.0;
}

// UK hip test for carrier N and the midpoint F of the source's placement points.
bool bUKHipTest(CKapDoc* pDoc, CRTruss* pN, const CGPoint& F)
{
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    const double b = dAngleOf(pN);
    const CGPoint m = pN->m_DesignLine[0].GetMid(pN->m_DesignLine[1]);
    const CGLine nLine(pN->m_DesignLine[0], pN->m_DesignLine[1]);
    CRTruss* pReturn = nullptr;
    double dBest = 0.0;
    for (INT_PTR k = 0; k < pTrusses->GetSize(); ++k)
    {
        CRTruss* pR = pTrusses->pGetTruss(k);
        if (pR == nullptr || pR == pN || !pR->bHasReturn() || !bParallel(pR, pN))
            continue;
        const CGLine rLine(pR->m_DesignLine[0], pR->m_DesignLine[1]);
        CGPoint foot;
        if (!rLine.bGetFootPnt(m, foot))
            continue;
        // Despite its name this line runs along pN, through its midpoint. Comparing sides with F
        // therefore keeps only trusses on the same side of pN as the source.
        const CGLine across(m, ptPolarPnt(m, 1000.0, b));
        if (across.bIsLeft(pR->m_DesignLine[0]) != across.bIsLeft(F))
            continue;
        const double d = m.dDist(foot);
        if (pReturn == nullptr || d < dBest)
        {
            pReturn = pR;
            dBest = d;
        }
    }
    // With a return truss closer than 2410, the answer rests on what stands between the two: at
    // least one parallel member there, and loose timber only. A single member that is not loose,
    // or an empty gap, gives false.
    if (pReturn != nullptr && dBest < 2410.0)
    {
        const CGLine nPlace(pN->m_Pnt[0], pN->m_Pnt[1]);
        const CGLine rPlace(pReturn->m_Pnt[0], pReturn->m_Pnt[1]);
        bool bAny = false;
        for (INT_PTR k = 0; k < pTrusses->GetSize(); ++k)
        {
            CRTruss* pX = pTrusses->pGetTruss(k);
            if (pX == nullptr || pX == pN || pX == pReturn || !bParallel(pX, pN))
                continue;
            const CGPoint q = pX->m_Pnt[0];
            // A member lies between the two when it is on the return truss's side of pN and on
            // pN's side of the return truss.
            if (nPlace.bIsLeft(q) != nPlace.bIsLeft(pReturn->m_Pnt[0]) || rPlace.bIsLeft(q) != rPlace.bIsLeft(pN->m_Pnt[0]))
                continue;
            const CGPoint xm = pX->m_Pnt[0].GetMid(pX->m_Pnt[1]);
            CGPoint f1, f2;
            if (!nPlace.bGetFootPnt(xm, f1) || !rPlace.bGetFootPnt(xm, f2))
                continue;
            if (!bLoose(pX))
                return false;
            bAny = true;
        }
        return bAny;
    }
    // The outer wall N faces on F's side of its placement line.
    const CGPoint pm = pN->m_Pnt[0].GetMid(pN->m_Pnt[1]);
    const int nSide = CGLine(pN->m_Pnt[0], pN->m_Pnt[1]).bIsLeft(F) ? 1 : 0;
    // The wall of the carrier's own storey: while storeys are kept apart the
    // floor below's wall does not end the look across.
    CObArray aWalls;
    pDoc->vGetWallsForTruss(pN, aWalls);
    CRWall* pWall = pGetOuterWallFacing(pN->m_Pnt[0], pN->m_Pnt[1], nSide, &aWalls);
    CGPoint ptWall;
    // The look goes at right angles from the middle of pN to the wall. Without a wall, or without
    // a meeting point, nothing can speak against the test and it passes.
    if (pWall == nullptr || iIntersectDirsPnt(pm, b + 90.0, pWall->GetEndPnt(0), pWall->dGetAngle(), ptWall) == 0)
        return true;
    CRTruss* pHip = nullptr;
    double dNear = 0.0;
    for (INT_PTR k = 0; k < pTrusses->GetSize(); ++k)
    {
        CRTruss* pH = pTrusses->pGetTruss(k);
        CGPoint x;
        if (!bIs(pH, 0, 1) || !bIntersectSegments(pH->m_Pnt[0], pH->m_Pnt[1], pm, ptWall, x))
            continue;
        // Of several hips crossed on the way, the one nearest the wall is measured. It must be at
        // least 2410 from pN's design line for the test to pass; no hip at all passes too.
        if (pHip == nullptr || x.dDist(ptWall) < dNear)
        {
            pHip = pH;
            dNear = x.dDist(ptWall);
        }
    }
    return pHip == nullptr || dDistPntLine(nLine.m_ptStart, nLine.m_ptEnd, pHip->m_DesignLine[0]) >= 2410.0;
}

// Diagonal hip crossing filter: where one hip mono alone crosses, or a hip
// mono together with a hip, the hip mono does not carry the diagonal.
void vFilterDiagonalCrossings(CRCandidates& aCrossing)
{
    // Crossings less than 100 apart are treated as one place, represented by the first point found
    // there.
    std::vector<CGPoint> aKept;
    for (const CRCandidate& c : aCrossing)
    {
        bool bNear = false;
        for (const CGPoint& k : aKept)
            bNear = bNear || k.dDist(c.ptContact) < 100.0;
        if (!bNear)
            aKept.push_back(c.ptContact);
    }
    for (const CGPoint& k : aKept)
    {
        std::vector<CRTruss*> aGroup;
        bool bHipMonoIn = false, bHipIn = false;
        for (const CRCandidate& c : aCrossing)
            if (c.ptContact.dDist(k) < 100.0)
            {
                aGroup.push_back(c.pTruss);
                bHipMonoIn = bHipMonoIn || bHipMono(c.pTruss);
                bHipIn = bHipIn || bHip(c.pTruss);
            }
        // A place is acted on when one member alone crosses there, or when a hip mono and a hip
        // are both present. A lone hip mono is removed and a hip mono beside a hip leaves the hip;
        // a hip mono beside a main truss stays.
        if (aGroup.size() != 1 && !(bHipMonoIn && bHipIn))
            continue;
        for (size_t j = aCrossing.size(); j-- > 0;)
            if (bHipMono(aCrossing[j].pTruss) && aCrossing[j].ptContact.dDist(k) < 100.0)
                aCrossing.erase(aCrossing.begin() + long(j));
    }
}
} // namespace kvautolt

// Tells whether support i of the source reaches the candidate that meets it at station x. Both the
// matching step and the pruning of open supports ask it. It also changes the source: a support
// that is not transferable is struck from its open list, while one on the source's own bearing
// gives false and stays listed for the later pruning.
bool bCarriedAtStation(CKapDoc* pDoc, CRTruss* pSource, int i, CRTruss* pCandidate, double x)
{
    using namespace kvautolt;
    if (pDoc == nullptr || pSource == nullptr || pCandidate == nullptr)
        return false;
    const double dT = dAngleOf(pSource), dN = dAngleOf(pCandidate);
    // The length of source that the candidate covers. For a skew crossing the thickness is divided
    // by the sine of the angle, so 45 at 30 degrees becomes 90; a parallel candidate keeps its
    // plain thickness, as the sine would be near zero.
    double e = pCandidate->dGetThickness();
    if (bColumn(pCandidate))
    {
        // Folds a difference of directions into 0 to 90, so that it does not matter which way
        // either line was drawn.
        auto fold90 = [](double d) {
            d = std::fabs(dFoldTo180(d));
            return d > 90.0 ? 180.0 - d : d;
        };
        // A column is as wide along the source as its side that runs with it.
        if (fold90(pCandidate->dGetAngle() - dT) < fold90(pCandidate->dGetAngle() + 90.0 - dT))
            e = pCandidate->dGetLength();
    }
    else if (!bParallel(dT, dN))
        e = pCandidate->dGetThickness() / std::fabs(dSinDeg(dFoldTo180(dT - dN)));
    const CPtrArray* pRecords = pGetRecords(pDoc, pSource);
    const int n = pRecords != nullptr ? int(pRecords->GetSize()) : 0;
    const CRSupportRecord* pR = pRecord(pRecords, i);
    if (i >= n || pR == nullptr || !pR->bIsTransferring())
        return false;
    const double s = dSupportStation(pDoc, pSource, *pR);
    if (!pSource->bSupportTransferable(n, *pR, s, pDoc))
    {
        vRemoveOpen(pSource, i);
        return false;
    }
    if (bOnOwnBearing(pSource, s, pR->m_dWidth, dSupportLevel(pSource, *pR)))
        return false;
    // Half the covered length, half the support's width and 50 of slack: with 45 and 100 that
    // makes 122.5, and the support must be closer to x than this.
    return e / 2.0 + 50.0 + pR->m_dWidth / 2.0 > std::fabs(s - x);
}

// Picks one of two rival carriers. The rules are tried in order and the first that fits decides,
// so moving one changes the results of those after it. A and B must both be given; A wins when no
// rule fits. Here x is the level of the support, not a station as in bCarriedAtStation.
CRTruss* pChooseCarrier(CKapDoc* pDoc, CRTruss* pT, CRTruss* A, CRTruss* B, double x, const CRSupportRecord& R)
{
    using namespace kvautolt;
    // 1 to 4: loose timber of the roof plane and of the ceiling.
    if (bRafter(pT))
    {
        if (bLoose(B) && bHipBoardGroup(A))
            return A;
        if (bLoose(A) && bHipBoardGroup(B))
            return B;
    }
    const bool bBothLoose = bLoose(A) && bLoose(B);
    if (bRoofPlaneTimber(pT) && bBothLoose)
    {
        if (bRoofPlaneTimber(A) && bCeilingGroup(B))
            return A;
        if (bCeilingGroup(A) && bRoofPlaneTimber(B))
            return B;
    }
    if (bCeilingGroup(pT) && bBothLoose)
    {
        // A collar chooses the opposite way from other ceiling timber: it goes to the roof plane
        // timber, the others to the ceiling member. Another collar among the two comes before
        // both.
        const bool bTCollar = bCollar(pT);
        if (bTCollar && (bCollar(A) || bCollar(B)))
            return bCollar(A) ? A : B;
        if (bCeilingGroup(A) && bRoofPlaneTimber(B))
            return bTCollar ? B : A;
        if (bRoofPlaneTimber(A) && bCeilingGroup(B))
            return bTCollar ? A : B;
    }
    if (bRafter(pT) && bBothLoose)
    {
        if (bParallel(A, pT))
            return A;
        if (bParallel(B, pT))
            return B;
    }
    // 5: a ceiling under a hip board.
    if (bCeiling(pT))
    {
        const int nT = pT->nGetTypeIndex(pDoc);
        if (bHipBoardGroup(A))
        {
            // When the rival has the ceiling's own type index, the hip board wins only if its
            // index is 2; otherwise the rival of the same type carries.
            if (B->nGetTypeIndex(pDoc) == nT)
                return A->nGetTypeIndex(pDoc) == 2 ? A : B;
            if (bRafter(B))
                return A;
        }
        if (bHipBoardGroup(B))
        {
            if (A->nGetTypeIndex(pDoc) == nT)
                return B->nGetTypeIndex(pDoc) == 2 ? B : A;
            if (bRafter(A))
                return B;
        }
    }
    // 6 to 11: the members of a hip end.
    if (bHip(pT) && !pT->bHasReturn())
    {
        if (bHipMono(B) && bHipBoardGroup(A))
            return A;
        if (bHipMono(A) && bHipBoardGroup(B))
            return B;
    }
    if (bHipMono(pT))
    {
        if (bRidgeBoard(A) && !B->bHasReturn())
            return A;
        if (bRidgeBoard(B) && !A->bHasReturn())
            return B;
        // Tells whether pX is linked at an end of the source and at an end of pY as well, that is,
        // whether it ties the two together.
        auto bEndMemberOfBoth = [&](CRTruss* pX, CRTruss* pY) {
            const bool bOfT = pEndTruss(pT, 0) == pX || pEndTruss(pT, 1) == pX;
            const bool bOfY = pEndTruss(pY, 0) == pX || pEndTruss(pY, 1) == pX;
            return bOfT && bOfY;
        };
        // For a support of kind 2 the diagonal loses, unless the rival is a hip mono and the
        // diagonal is an end member of both. This must stand before the next two rules, which
        // favour the diagonal over a hip.
        if (R.m_nKind == 2)
        {
            if (bDiagonal(A) && !(bHipMono(B) && bEndMemberOfBoth(A, B)))
                return B;
            if (bDiagonal(B) && !(bHipMono(A) && bEndMemberOfBoth(B, A)))
                return A;
        }
        if (bHip(B) && bDiagonal(A))
            return A;
        if (bHip(A) && bDiagonal(B))
            return B;
    }
    if (bLooseOf(pT, {2}))
    {
        if ((bIs(A, 0, 0) || bIs(A, 0, 5)) && bRidgeBoard(B))
            return A;
        if ((bIs(B, 0, 0) || bIs(B, 0, 5)) && bRidgeBoard(A))
            return B;
        if (bHipMono(A))
            return B;
        if (bHipMono(B))
            return A;
    }
    if (bIs(pT, 0, 2))
    {
        if (bHipMono(A))
            return B;
        if (bHipMono(B))
            return A;
    }
    if (bRidgeBoard(pT) && bIs(A, 0, 0) && bIs(B, 0, 0))
    {
        if (A->bHasReturn())
            return A;
        if (B->bHasReturn())
            return B;
    }
    // 13 to 16: levels.
    if (bLevelGroup(A) && bLevelGroup(B))
        return std::fabs(dLevel(A) - x) < std::fabs(dLevel(B) - x) ? A : B;
    // A beam beats a member that is not a beam only when its level is within 100 of the support's:
    // with the support at 2400, a beam at 2480 wins and one at 2520 leaves the choice to the rules
    // below.
    if (bBeam(A) && !bBeam(B) && std::fabs(dLevel(A) - x) <= 100.0)
        return A;
    if (bBeam(B) && !bBeam(A) && std::fabs(dLevel(B) - x) <= 100.0)
        return B;
    if (bCollar(pT))
    {
        if (A->bIsFloorJoist() && std::fabs(dLevel(pT) - dLevel(A)) > 300.0)
            return B;
        if (B->bIsFloorJoist() && std::fabs(dLevel(pT) - dLevel(B)) > 300.0)
            return A;
    }
    // Between a level member and a column the source's own level is the measure, not the
    // support's. A tie goes to B.
    if ((bLevelGroup(A) && bColumn(B)) || (bColumn(A) && bLevelGroup(B)))
        return std::fabs(dLevel(A) - dLevel(pT)) < std::fabs(dLevel(B) - dLevel(pT)) ? A : B;
    // 17, 18: the ends of the source, then the return spans.
    for (short i = 0; i < 2; ++i)
    {
        // End 0 is looked at before end 1, so if A and B are linked at opposite ends the one at
        // end 0 carries.
        if (pT->pGetEndObject(i) == A)
            return A;
        if (pT->pGetEndObject(i) == B)
            return B;
    }
    if (A->bHasReturn() && !B->bHasReturn())
        return A;
    if (B->bHasReturn() && !A->bHasReturn())
        return B;
    // 19: both handled before the source: the one that covers more of the support.
    if (R.m_nKind != 2)
    {
        CRTrussAr* pTrusses = pDoc->pGetTrussAr();
        const int nT = iFindInArray(*pTrusses, pT);
        const int nA = iFindInArray(*pTrusses, A), nB = iFindInArray(*pTrusses, B);
        // B needs strictly more coverage to win; equal shares, including two zeros from parallel
        // candidates, leave A. A truss missing from the array has a negative index and skips this
        // rule.
        if (nA >= 0 && nB >= 0 && nA < nT && nB < nT)
            return dCoverage(pDoc, pT, B, R) > dCoverage(pDoc, pT, A, R) ? B : A;
    }
    if (R.m_nTrussTypeCode == -1)
    {
        if (bRidgeMember(A) && !bRidgeMember(B))
            return A;
        if (bRidgeMember(B) && !bRidgeMember(A))
            return B;
    }
    return A;
}

// Returns the index of the first support of this truss that pOther reaches at station x, or -1 for
// a column, missing arguments or no match. Supports found on the truss's own bearing are struck
// from its open list on the way, so the call is not free of side effects.
int CRTruss::nFindSupportAt(double x, CRTruss* pOther, CKapDoc* pDoc)
{
    using namespace kvautolt;
    if (bColumn(this) || pDoc == nullptr || pOther == nullptr)
        return -1;
    const CPtrArray* pRecords = pGetRecords(pDoc, this);
    const int n = pRecords != nullptr ? int(pRecords->GetSize()) : 0;
    for (int i = 0; i < n; ++i)
    {
        const CRSupportRecord* pR = pRecord(pRecords, i);
        if (pR == nullptr || !pR->bIsTransferring() || pR->m_nRefCode == -1)
            continue;
        const double s = dSupportStation(pDoc, this, *pR);
        if (bOnOwnBearing(this, s, pR->m_dWidth, dSupportLevel(this, *pR)))
        {
            vRemoveOpen(this, i);
            continue;
        }
        if (bSupportTransferable(n, *pR, s, pDoc) &&
            pR->m_dWidth / 2.0 + pOther->dGetThickness() / 2.0 + 50.0 > std::fabs(s - x))
            return i;
    }
    return -1;
}

namespace kvautolt
{
// Pruning pass 1: a support resting on a truss of the other list.
bool bRestsOnOther(CKapDoc* pDoc, CRTruss* pT, int i, const CRSupportRecord& r, CRTruss* pX)
{
    CGPoint x0, x1, t0, t1;
    pX->GetSidePnt(x0, -1, 0, 1);
    pX->GetSidePnt(x1, -1, 1, 1);
    pT->GetSidePnt(t0, -1, 0, 1);
    pT->GetSidePnt(t1, -1, 1, 1);
    CGPoint o;
    pT->GetDesignOrigin(o, 1, -1);
    const double a = dAngleOf(pT);
    const CGPoint ptAtPos = ptPolarPnt(o, r.m_dPosition, a);
    // A support beyond end 1 lies outside the side line, so the line is lengthened to it;
    // otherwise a truss under that overhang would not be found to cross.
    if (dGetStationAlongDir(t0, a, ptAtPos) > dGetStationAlongDir(t0, a, t1))
        t1 = ptAtPos;
    CGPoint c;
    // Parallel lines have no crossing to use, so for this variant the middle of its side line
    // stands in as the contact.
    if (bLooseOf(pX, {10}) && bParallel(pX, pT))
        c = x0.GetMid(x1);
    else if (!bIntersectSegments(x0, x1, t0, t1, c))
    {
        // Members that just fail to touch are given a second chance: their endless lines are
        // crossed, and the point counts if it is within 100 of both segments.
        if (iIntersectDirsPnt(x0, ::dGetAngle(x0, x1), t0, a, c) == 0)
            return false;
        if (dDistPntSegment(c, x0, x1) > 100.0 || dDistPntSegment(c, t0, t1) > 100.0)
            return false;
    }
    return bCarriedAtStation(pDoc, pT, i, pX, dStationOf(pT, c));
}

// The truss's design origin, measured from its outline and read from its
// design file: the carriers stage of a truss asks it at every support and
// every neighbour, and nothing the stage does moves it.
class CDesignOriginOnce
{
public:
    explicit CDesignOriginOnce(CRTruss* pT) : m_pT(pT) {}
    const CGPoint& operator()()
    {
        // Worked out on the first call and kept, so a truss that leaves the stage early never pays
        // for it. The returned reference lives as long as this object.
        if (!m_origin)
        {
            CGPoint o;
            m_pT->GetDesignOrigin(o, 1, -1);
            m_origin = o;
        }
        return *m_origin;
    }
    // As the support's level is taken from the design level.
    double dSupportLevel(const CRSupportRecord& r) { return (*this)().z + r.m_dHeight; }

private:
    CRTruss* m_pT;
    std::optional<CGPoint> m_origin;
};

// Pruning pass 3: a wall that runs through the support, well above and below it.
// Where the truss crosses each wall is the same for every support of the
// truss: it is measured at the first support that asks, and each support is
// then held against those stretches alone.
class CWallsThroughTruss
{
public:
    // The origin is held by reference and must outlive this object. The two end flags are fixed
    // here because the measured stretches depend on them.
    CWallsThroughTruss(CKapDoc* pDoc, CRTruss* pT, CDesignOriginOnce& origin, bool bEnd0, bool bEnd1)
        : m_pDoc(pDoc), m_pT(pT), m_origin(origin), m_bEnd0(bEnd0), m_bEnd1(bEnd1)
    {
    }

    bool bThroughSupport(const CRSupportRecord& r)
    {
        if (!m_bMeasured)
            vMeasure();
        // The wall must start at least 99 below the support and reach at least 249 above it, and
        // overlap it in x with 26 to spare. A support at 2000 and 100 wide ends at 2050: a stretch
        // starting at 2070 still hits, as 2045 is not above 2051, but one starting at 2080 does
        // not.
        const double x = m_dOriginToSide + r.m_dPosition, w = r.m_dWidth / 2.0, h = r.m_dHeight;
        for (const SStretch& s : m_aStretches)
            if (s.B <= h - 100.0 + 1.0 && s.z0 >= h + 250.0 - 1.0 && s.x0 - 25.0 <= x + w + 1.0 &&
                x - w <= s.x1 + 25.0 + 1.0)
                return true;
        return false;
    }

private:
    // One stretch of the truss inside a wall: the wall's base and the top of
    // the stretch above the truss's level, and where it starts and ends on
    // the design's x.
    struct SStretch
    {
        double B, z0, x0, x1;
    };

    void vMeasure()
    {
        m_bMeasured = true;
        CGPoint e0, e1, c0;
        m_pT->GetExtremePnt(e0, 0);
        m_pT->GetExtremePnt(e1, 1);
        m_pT->GetSidePnt(c0, -1, 0, 1);
        m_dOriginToSide = m_origin().dDist(c0);
        const double a = ::dGetAngle(e0, e1);
        CRWallAr* pWalls = m_pDoc->pGetWallAr();
        for (INT_PTR k = 0; k < pWalls->GetSize(); ++k)
        {
            auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(k));
            CGPointArray aCuts;
            // A wall the truss only reaches into at an end counts only where
            // that end may rest on it.
            if (pWall == nullptr || !pWall->bGetCrossing(e0, e1, m_bEnd0, m_bEnd1, 25.0, aCuts))
                continue;
            const double B = pWall->dGetZ(0, CRWall::LEVEL_LOWER, false) - dLevel(m_pT);
            // The cuts come in pairs, entry and exit, and a wall may give several pairs. Their
            // stations are counted from the extreme point, so the start extension is added to
            // bring them onto the design's x.
            for (INT_PTR j = 0; j + 1 < aCuts.GetSize(); j += 2)
            {
                double x0 = dGetStationAlongDir(e0, a, aCuts[j]) + m_pT->m_dStartExtension;
                double x1 = dGetStationAlongDir(e0, a, aCuts[j + 1]) + m_pT->m_dStartExtension;
                if (x1 < x0)
                    std::swap(x0, x1);
                const double z0 = std::max(aCuts[j].z, aCuts[j + 1].z) - dLevel(m_pT);
                m_aStretches.push_back({B, z0, x0, x1});
            }
        }
    }

    CKapDoc* m_pDoc;
    CRTruss* m_pT;
    CDesignOriginOnce& m_origin;
    bool m_bEnd0, m_bEnd1;
    bool m_bMeasured = false;
    double m_dOriginToSide = 0.0;
    std::vector<SStretch> m_aStretches;
};
} // namespace kvautolt

// Works in four steps: sort the other trusses into crossing, adjacent and others; match them to
// the supports; reduce each support to one carrier; and prune what stays open. Both result lists
// are emptied before the early returns, so a truss that is no longer a source keeps no old
// carriers. Trusses handled earlier can be changed too, where a loop is cut.
void CRTruss::vAssignLoadCarriers(CKapDoc* pDoc)
{
    using namespace kvautolt;
    CDesignOriginOnce origin(this);
    CRTrussAuxData* pAux = pGetAuxData();
    pAux->m_aCarriers.RemoveAll();
    pAux->m_aOpenSupports.RemoveAll();
    if (pDoc == nullptr)
        return;
    const CPtrArray* pRecords = pGetRecords(pDoc, this);
    const int n = pRecords != nullptr ? int(pRecords->GetSize()) : 0;
    // With as many manual entries as supports there is nothing left to assign automatically, so
    // the work ends here with both lists empty.
    if (n == 0 || n == pAux->m_aManual.GetSize() || !bHasDesignFile() || !bGetActLTSource())
        return;
    // A valley rests on the trusses it lies on; it never reports supports as
    // unsupported.
    if (!bIs(this, 0, 4))
    {
        pAux->m_aOpenSupports.SetSize(n);
        for (int i = 0; i < n; ++i)
            pAux->m_aOpenSupports[i] = UINT(i);
    }
    const bool bSameLayer = pDoc->nGetCommonInt(157) == 0;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CRCandidates aCrossing;
    std::vector<CRTruss*> aAdjacent, aOther;
    // Over the whole house only the trusses near this one, those it is
    // linked to and the posts can carry it or lie beside it: the others
    // would only go to the list of others, in which a support finds nothing
    // that far away. A ceiling or collar takes as lying beside it what lies
    // anywhere along its line, so it asks every truss.
    std::vector<CRTruss*> aNear;
    bool bNearOnly = false;
    if (const CRLoadStageIndex* pIndex = CRLoadStageIndex::pLive(1, *pTrusses);
        pIndex != nullptr && !bCeiling(this) && !bCollar(this))
    {
        const CGPoint o = origin();
        std::vector<CGPoint> aReach;
        aReach.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            if (const CRSupportRecord* pR = pRecord(pRecords, i))
                aReach.push_back(ptPolarPnt(o, pR->m_dPosition, dAngleOf(this)));
        // When the index cannot answer, bNearOnly stays false and the loop below goes through the
        // whole truss array, so the index only saves time.
        bNearOnly = pIndex->bTrussesNear(*this, aReach.data(), aReach.size(), aNear);
    }
    const INT_PTR nLooked = bNearOnly ? INT_PTR(aNear.size()) : pTrusses->GetSize();
    for (INT_PTR k = 0; k < nLooked; ++k)
    {
        CRTruss* pS = bNearOnly ? aNear[size_t(k)] : pTrusses->pGetTruss(k);
        if (pS == nullptr || pS == this)
            continue;
        // A truss of the same mark is never a candidate, but it goes to aOther and can still close
        // an open support in the pruning.
        if (pS->m_strMark == m_strMark)
        {
            aOther.push_back(pS);
            continue;
        }
        if (bSameLayer && pS->nGetLayer() != nGetLayer())
            continue;
        bool bTest = pS->m_Type.bCanPassLoads();
        if (!bTest)
        {
            if (pDoc->eDesignCode != 15 && bIs(pS, 0, 4) && bIsFamily(this, 0))
                continue;
            if (bLooseOf(pS, {18, 19, 20}))
                continue;
            // A type that cannot pass loads on is still tested when it is the truss linked at end
            // 1 of the source.
            bTest = pGetEndObject(1) == pS;
        }
        if (!bTest)
        {
            aOther.push_back(pS);
            continue;
        }
        CGPoint c;
        switch (nNeighbour(this, pS, c))
        {
        case 1:
            aCrossing.push_back({pS, c});
            break;
        case 2:
            aAdjacent.push_back(pS);
            break;
        default:
            aOther.push_back(pS);
            break;
        }
    }
    if (bIs(this, 0, 2))
        vFilterDiagonalCrossings(aCrossing);

    // Matching.
    const bool bHipSourceFlag = pDoc->nGetCommonInt(170) == 0 && bHipSource(this);
    const double dX = dXOffset(this);
    std::vector<CRCandidates> aCand(static_cast<size_t>(n));
    // One crossing can enter the lists of several supports when they lie close together; the
    // contest for each support is held separately.
    for (const CRCandidate& c : aCrossing)
        for (int i = 0; i < n; ++i)
            if (bCarriedAtStation(pDoc, this, i, c.pTruss, dStationOf(this, c.ptContact)))
                aCand[size_t(i)].push_back(c);
    for (CRTruss* pN : aAdjacent)
    {
        double dMin = 0.0, dMax = 0.0;
        vGetExtentAlong(this, pN, dMin, dMax);
        if (bIsSecondOfPairWith(this, pN))
        {
            // The second truss of a pair rests on the first at its outermost supports only. With
            // supports at 500, 2000 and 4000 inside a stretch of 300 to 4500, those at 500 and
            // 4000 get the candidate and the one at 2000 does not.
            int nLow = -1, nHigh = -1;
            for (int i = 0; i < n; ++i)
            {
                const double s = pRecord(pRecords, i)->m_dPosition + dX;
                if (s <= dMin || s >= dMax)
                    continue;
                if (nLow < 0 || s < pRecord(pRecords, nLow)->m_dPosition + dX)
                    nLow = i;
                if (nHigh < 0 || s > pRecord(pRecords, nHigh)->m_dPosition + dX)
                    nHigh = i;
            }
            for (int i : {nLow, nHigh})
            {
                // With a single support inside the stretch nLow and nHigh are the same, and the
                // candidate must not be entered twice.
                if (i < 0 || (i == nHigh && nHigh == nLow && !aCand[size_t(i)].empty() &&
                              aCand[size_t(i)].back().pTruss == pN))
                    continue;
                aCand[size_t(i)].push_back({pN, ptAtStation(this, pRecord(pRecords, i)->m_dPosition + dX)});
            }
        }
        else if (bRidgeBoard(this))
        {
            CGLine own, other;
            GetExtentLine(own);
            pN->GetExtentLine(other);
            CGPoint foot;
            // Alongside means parallel and touching: the distance between the middle lines may
            // differ by at most 1 from half the sum of the thicknesses, such as 45 for two members
            // of 45. A board lying so is offered to every support.
            const bool bAlongside =
                bParallel(own.dGetAngle(), other.dGetAngle()) && own.bGetFootPnt(other.GetMidPnt(), foot) &&
                std::fabs(own.dDistToLine(other.GetMidPnt()) - (pN->dGetThickness() + dGetThickness()) / 2.0) <= 1.0;
            if (bAlongside)
            {
                const CGPoint o = origin();
                for (int i = 0; i < n; ++i)
                    aCand[size_t(i)].push_back({pN, ptPolarPnt(o, pRecord(pRecords, i)->m_dPosition + dX, dAngleOf(this))});
            }
            else
            {
                const double sMid = dStationOf(this, pN->m_DesignLine[0].GetMid(pN->m_DesignLine[1]));
                int nBest = -1;
                for (int i = 0; i < n; ++i)
                    if (nBest < 0 || std::fabs(pRecord(pRecords, i)->m_dPosition - sMid) <
                                         std::fabs(pRecord(pRecords, nBest)->m_dPosition - sMid))
                        nBest = i;
                if (nBest >= 0)
                {
                    const double d = std::fabs(pRecord(pRecords, nBest)->m_dPosition - sMid);
                    aCand[size_t(nBest)].push_back({pN, ptPolarPnt(pN->m_DesignLine[0], d, dAngleOf(this))});
                }
            }
        }
        else
        {
            int nBest = -1;
            for (int i = 0; i < n; ++i)
            {
                const double p = pRecord(pRecords, i)->m_dPosition;
                // Of the supports inside the neighbour's stretch, the one with the smallest
                // position is taken, whatever the order of the records.
                if (p > dMin && p < dMax && (nBest < 0 || p < pRecord(pRecords, nBest)->m_dPosition))
                    nBest = i;
            }
            if (nBest >= 0 && pRecord(pRecords, nBest)->bIsTransferring() &&
                !(bCeiling(this) && bRafter(pN) && m_dSupportLevel <= 100.0))
                aCand[size_t(nBest)].push_back({pN, ptAtStation(this, pRecord(pRecords, nBest)->m_dPosition)});
        }
    }
    for (int i = 0; i < n; ++i)
        if (pAux->nFindManualIndex(i) >= 0)
        {
            // A manual assignment takes precedence: with no candidates left, the support gets an
            // empty entry below, and it no longer counts as open.
            aCand[size_t(i)].clear();
            pAux->bRemoveOpenSupport(i);
        }
    pAux->m_aCarriers.RemoveAll();
    pAux->m_aIncoming.RemoveAll();
    CGPointArray aBearings;
    if (bLoose(this))
        vGetWallBearingPoints(pDoc, aBearings);

    for (int i = 0; i < n; ++i)
    {
        CRCandidates& cand = aCand[size_t(i)];
        const CRSupportRecord& R = *pRecord(pRecords, i);
        auto vNoCarrier = [&]() {
            // The 0 in an empty entry is a filler, not a support number, so readers must test the
            // pointer first. The open list is not touched here: a support stays open unless the
            // caller has struck it.
            pAux->m_aCarriers.Add(CRCarrierEntry{nullptr, 0});
            cand.clear();
        };
        if (bLoose(this) && bCoversWallBearing(this, R, aBearings))
        {
            pAux->bRemoveOpenSupport(i);
            cand.clear();
        }
        if (!R.bIsTransferring())
        {
            pAux->bRemoveOpenSupport(i);
            cand.clear();
        }
        const double x = origin.dSupportLevel(R);
        if (R.m_nTrussTypeCode != -1)
        {
            CRCandidates typed;
            for (const CRCandidate& c : cand)
                if (R.bMatchesTrussType(*c.pTruss))
                    typed.push_back(c);
            // The type only narrows the choice. If no candidate matches it, all of them stay in
            // the running rather than leaving the support without a carrier.
            if (!typed.empty())
                cand = typed;
        }
        if (cand.empty())
        {
            vNoCarrier();
            continue;
        }
        // Weeding needs a rival: a lone candidate is kept even if it stands on a support of its
        // own at that place.
        if (cand.size() > 1)
        {
            for (size_t j = cand.size(); j-- > 0;)
            {
                CRTruss* pM = cand[j].pTruss;
                if (bRafter(this) && bLooseOf(pM, {6}))
                    continue;
                if (bStandsOnOwnSupport(pDoc, this, pM, pM->m_DesignLine[0].dDist(cand[j].ptContact), x))
                    cand.erase(cand.begin() + long(j));
            }
            if (cand.empty())
            {
                // When the weeding has removed everyone, a truss linked at the end of the source
                // is the last resort before the support goes without a carrier.
                CRTruss* pEnd = pEndLinkedCarrier(pDoc, this, R);
                if (pEnd == nullptr)
                {
                    vNoCarrier();
                    continue;
                }
                CGPoint c;
                iIntersectDirsPnt(m_DesignLine[0], dAngleOf(this), pEnd->m_DesignLine[0], dAngleOf(pEnd), c);
                cand.push_back({pEnd, c});
            }
            else if (cand.size() > 1)
            {
                vHipPreFilter(pDoc, this, i, cand);
                // A knock-out from the back: of three candidates the last meets the second, and
                // the winner meets the first. Each round removes exactly one, so the loop ends
                // with a single winner. The references a and b are void after the erase and are
                // taken anew each round.
                while (cand.size() > 1)
                {
                    CRCandidate& a = cand[cand.size() - 1];
                    CRCandidate& b = cand[cand.size() - 2];
                    CRTruss* pWinner = pChooseCarrier(pDoc, this, a.pTruss, b.pTruss, x, R);
                    cand.erase(cand.begin() + long(pWinner == a.pTruss ? cand.size() - 2 : cand.size() - 1));
                }
            }
        }
        CRTruss* pW = cand.front().pTruss;
        const CGPoint ptContact = cand.front().ptContact;
        // Where a diagonal linked to the winner has an end within 100 of the contact, this support
        // is settled without a carrier and struck from the open list. Under a UK code the winner
        // stays if bUKHipTest passes.
        if (bHipSourceFlag && bMainOrValley(pW) && !pW->bHasReturn())
        {
            bool bDiagonalThere = false;
            for (INT_PTR k = 0; k < pW->m_aLinkedTrusses.GetSize() && !bDiagonalThere; ++k)
            {
                CRTruss* pL = pW->m_aLinkedTrusses.pGetTruss(k);
                bDiagonalThere = bDiagonal(pL) &&
                                 (pL->m_Pnt[0].dDist(ptContact) < 100.0 || pL->m_Pnt[1].dDist(ptContact) < 100.0);
            }
            if (bDiagonalThere && !(bIsUKCode(pDoc->eDesignCode) && bUKHipTest(pDoc, pW, m_Pnt[0].GetMid(m_Pnt[1]))))
            {
                pAux->bRemoveOpenSupport(i);
                vNoCarrier();
                continue;
            }
        }
        // A column cannot rest on something higher than its support. The support stays in the open
        // list, as nothing is found to carry it.
        if (bColumn(this) && dLevel(pW) > x)
        {
            vNoCarrier();
            continue;
        }
        CRTrussAuxData* pWAux = pW->pGetAuxData();
        // Two trusses must not carry each other. If the winner already lists this truss as its
        // carrier, that entry is emptied in place and this support gets none either, so the result
        // does not favour whichever truss was handled first.
        bool bLoop = pWAux->bHasManualTo(this);
        for (INT_PTR k = 0; k < pWAux->m_aCarriers.GetSize(); ++k)
            if (pWAux->m_aCarriers[k].first == this)
            {
                bLoop = true;
                pWAux->m_aCarriers.vChange(k, [](CRCarrierEntry& e) { e.first = nullptr; });
            }
        if (bLoop)
        {
            vNoCarrier();
            continue;
        }
        pAux->m_aCarriers.Add(CRCarrierEntry{pW, i});
        pAux->bRemoveOpenSupport(i);
        if ((bHipMono(this) || bRafter(this)) && bDiagonal(pW) && pW->bIsEndLinked(1) && pW->nGetEndCode(1) == 10)
        {
            CRTruss* pD = pEndTruss(pW, 1);
            CGLine extent;
            pW->GetExtentLine(extent);
            // A contact within 50 of the diagonal's far end loads the truss linked there as well.
            // It gets a second entry with the same support number, so the carrier list can be
            // longer than the number of supports and its positions are not support indexes.
            if (pD != nullptr && extent.m_ptEnd.dDist(ptContact) < 50.0)
                pAux->m_aCarriers.Add(CRCarrierEntry{pD, i});
        }
        cand.clear();
    }

    // Pruning of the open list.
    CUIntArray& aOpen = pAux->m_aOpenSupports;
    // The open list shrinks while it is walked, so it is walked from the end. The break matters
    // too: once the support is struck, k no longer points at it.
    for (INT_PTR k = aOpen.GetSize() - 1; k >= 0; --k)
    {
        const int i = int(aOpen[k]);
        const CRSupportRecord* pR = pRecord(pRecords, i);
        for (CRTruss* pX : aOther)
            if (pR != nullptr && bRestsOnOther(pDoc, this, i, *pR, pX))
            {
                pAux->bRemoveOpenSupport(i);
                break;
            }
    }
    double dStart = dX;
    if (std::fabs(dX) <= 10.0)
    {
        const CGPoint o = origin();
        CGPoint c;
        GetOutlinePnt(c, 0, -1);
        dStart = o.dDist(c) - m_dStartExtension;
    }
    for (INT_PTR k = aOpen.GetSize() - 1; k >= 0; --k)
    {
        const int i = int(aOpen[k]);
        const CRSupportRecord* pR = pRecord(pRecords, i);
        // Supports that pass no load on, and those over the truss's own bearing, need no carrier
        // and are not reported.
        if (pR == nullptr || !pR->bIsTransferring() ||
            bOnOwnBearing(this, dStart + pR->m_dPosition, pR->m_dWidth, origin.dSupportLevel(*pR)))
            aOpen.RemoveAt(k);
    }
    if (aOpen.GetSize() == 0 || (m_nStubSup[0] != 0 && m_nStubSup[1] != 0))
        return;
    CGPoint e0, e1;
    GetExtremePnt(e0, 0);
    GetExtremePnt(e1, 1);
    const double dSpan = e0.dDist(e1);
    bool bEnd0 = m_nStubSup[0] == 0, bEnd1 = m_nStubSup[1] == 0;
    for (INT_PTR k = 0; k < pAux->m_aWallSupports.GetSize(); ++k)
    {
        // An end stays in question only while no wall support lies within 100 of it. On a span of
        // 8000, one at 7950 is 50 from end 1 and clears bEnd1, so a wall merely reaching into that
        // end is not counted.
        bEnd0 = bEnd0 && pAux->m_aWallSupports[k].x >= 100.0;
        bEnd1 = bEnd1 && std::fabs(dSpan - pAux->m_aWallSupports[k].x) >= 100.0;
    }
    CWallsThroughTruss walls(pDoc, this, origin, bEnd0, bEnd1);
    for (INT_PTR k = aOpen.GetSize() - 1; k >= 0; --k)
    {
        const CRSupportRecord* pR = pRecord(pRecords, int(aOpen[k]));
        if (pR == nullptr || !pR->bIsTransferring() || walls.bThroughSupport(*pR))
            aOpen.RemoveAt(k);
    }
}

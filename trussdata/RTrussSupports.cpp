// Where a member bears on walls: the wall search in the member's design
// frame (x along the member from its design origin, z from its level), the
// support points of member ends resting on fire walls, and which members may
// carry another, over which stretch and at what level.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "loads/RSteelBeamPlate.h"
#include "core/RObAr.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GeomTurns.h"
#include "trussdata/RDimensions.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"
#include "designlink/TrussGeometryQueries.h"
#include "designlink/TrussMeasures.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "truss/TrussAr.h"
#include "trussdata/RDesignValues.h"
#include "trussdata/RSupportCandidates.h"
#include "trussdata/TrussType.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvtrusssupports
{
template <class List> void vRemovePair(List* pList, INT_PTR nPair)
{
    if (pList != nullptr && nPair < pList->GetSize())
        pList->RemoveAt(nPair);
}

// The member's level, from which the design frame's z is measured.
double dLevel(const CRTruss& truss) { return truss.m_dEndHeight[0]; }

// Where the far end's support points lie; measured only for an end that
// rests on a fire wall, as few do.
double dExtendedAxisLength(CRTruss& truss)
{
    CGLine axis;
    truss.GetExtendedAxisLine(axis, 1);
    return axis.dLength2D();
}

// Turns the points about the centre into the axis frame, each pair by x;
// false when one lies more than 1 outside the centre and the limit.
bool bPairsToAxisFrame(CGPointArray& aPnts, const CGPoint& ptCentre, const CGPoint& ptLimit, const SPlaneTurn& toAxis)
{
    for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
    {
        CGPoint q;
        toAxis.vTurn(ptCentre, aPnts[k], q);
        q.z = aPnts[k].z;
        aPnts[k] = q;
        if (q.x < ptCentre.x - 1.0 || q.x > ptLimit.x + 1.0)
            return false;
    }
    for (INT_PTR k = 0; k + 1 < aPnts.GetSize(); k += 2)
        if (aPnts[k + 1].x < aPnts[k].x)
        {
            const CGPoint t = aPnts[k];
            aPnts[k] = aPnts[k + 1];
            aPnts[k + 1] = t;
        }
    return true;
}
} // namespace kvtrusssupports

void CRTruss::vSearchWallSupports(CKapDoc* pDoc, const CObArray& aWalls, int nCutMode, CGPointArray& aPnts,
                                  CArray<double, double>* pValues, CArray<double, double>* pHeights,
                                  CUIntArray* pFlags, bool bNonSupporting, CObArray* pObjects)
{
    using namespace kvtrusssupports;
    if (pObjects != nullptr)
        pObjects->RemoveAll();
    const short f = m_Type.m_nFamily, v = m_Type.m_nVariant;
    if ((f == 0 && v == 4) || (f == 5 && v == 10))
        return;
    if (f == 4)
    {
        if (bNonSupporting)
            return;
        const double dRise = m_dEndHeight[1] - m_dEndHeight[0];
        const double d = std::sqrt(dGetPlanLength() * dGetPlanLength() + dRise * dRise);
        double a = 0.0, b = 0.0;
        if (bHasDesignFile())
        {
            const int nDefault = pDoc != nullptr ? pDoc->pGetDimensions()->nGetDim(3) : 0;
            a = m_Dimensions.nGetMaxValue(5);
            b = m_Dimensions.nGetMaxValue(6);
            if (a == 0.0)
                a = nDefault;
            if (b == 0.0)
                b = nDefault;
        }
        else
            a = b = m_Dimensions.bHasItem(3) ? m_Dimensions.nGetDim(3) : m_Dimensions.nGetDim(0);
        for (double x : {0.0, a, d - b, d})
            aPnts.Add(CGPoint(x, 0.0, 0.0));
        for (double x : {0.0, d})
        {
            if (pValues != nullptr)
                pValues->Add(x);
            if (pHeights != nullptr)
                pHeights->Add(0.0);
            if (pFlags != nullptr)
                pFlags->Add(1);
            if (pObjects != nullptr)
                pObjects->Add(nullptr);
        }
        return;
    }
    // Both extreme points from one look at the extent: each ask checks the
    // whole outline against the one it was measured from.
    const SExtentMemo& extent = extentMemo();
    const CGPoint e0 = extent.aExtreme[0], e1 = extent.aExtreme[1];
    CGPoint o;
    GetOutlinePnt(o, 0, -1);
    const double dAngle = dGetAngle();
    const double dLevelZ = dLevel(*this);
    // Every wall is met with the member's direction and its cuts turned
    // into the member's frame: the angle's cosine and sine once per search.
    const SPlaneTurn along(dAngle), toAxis(-dAngle);
    // Cut points of one wall, in the axis frame about the centre, become
    // support pairs with the wall's entries in the parallel lists; false
    // when a point lies outside the truss.
    auto bAddWall = [&](CRWall* pWall, CGPointArray& aCuts, const CGPoint& ptCentre, const CGPoint& ptLimit) {
        const double dHeight = pWall->dGetZ(0, CRWall::LEVEL_LOWER, true);
        // Where the wall's reference line meets the truss line, turned about
        // the end-0 extreme point whatever the centre of the cut points.
        CGPoint ptRef = e0;
        iIntersectTurnsPnt(pWall->Pnt(0), pWall->alongTurn(), e0, along, ptRef);
        CGPoint ptRefAxis;
        toAxis.vTurn(e0, ptRef, ptRefAxis);
        const double dRefX = ptRefAxis.x - ptCentre.x;
        if (!bPairsToAxisFrame(aCuts, ptCentre, ptLimit, toAxis))
            return false;
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            // In the design frame, as the pairs already found: the overlap
            // test compares the two.
            aCuts[k].x += m_dDesignXOffset - ptCentre.x;
            aCuts[k].y -= ptCentre.y;
            aCuts[k].z -= dLevelZ;
        }
        // A stretch inside one already found at about the same height adds nothing.
        for (INT_PTR n = aCuts.GetSize() / 2 - 1; n >= 0; --n)
        {
            const double ns = aCuts[2 * n].x, ne = aCuts[2 * n + 1].x;
            bool bDrop = false;
            for (INT_PTR k = aPnts.GetSize() / 2 - 1; k >= 0 && !bDrop; --k)
            {
                if (std::fabs(aCuts[2 * n].z - aPnts[2 * k].z) > 50.0)
                    continue;
                const double os = aPnts[2 * k].x, oe = aPnts[2 * k + 1].x;
                if (ns > os - 1.0 && ne < oe + 1.0)
                    bDrop = true;
                else if (os > ns - 1.0 && oe < ne + 1.0)
                {
                    aPnts.RemoveAt(2 * k, 2);
                    kvtrusssupports::vRemovePair(pValues, k);
                    kvtrusssupports::vRemovePair(pHeights, k);
                    kvtrusssupports::vRemovePair(pFlags, k);
                    kvtrusssupports::vRemovePair(pObjects, k);
                }
            }
            if (bDrop)
                aCuts.RemoveAt(2 * n, 2);
        }
        aPnts.Append(aCuts);
        const UINT nFlag = pWall->pGetType() != nullptr && pWall->pGetType()->m_nKind != CRWallType::KIND_INNER ? 1 : 0;
        for (INT_PTR k = 0; k < aCuts.GetSize() / 2; ++k)
        {
            if (pValues != nullptr)
                pValues->Add(dRefX + m_dDesignXOffset);
            if (pHeights != nullptr)
                pHeights->Add(dHeight);
            if (pFlags != nullptr)
                pFlags->Add(nFlag);
            if (pObjects != nullptr)
                pObjects->Add(pWall);
        }
        return true;
    };
    CGPoint e1Axis;
    toAxis.vTurn(o, e1, e1Axis);
    // A cut is a pair of points: room for both at the first. The room
    // serves every wall: the cuts of one are taken into the supports
    // before the next is measured.
    CGPointArray aCuts;
    aCuts.SetSize(0, 2);
    for (INT_PTR w = 0; w < aWalls.GetSize(); ++w)
    {
        // The framework's class record says what a language cast would, at
        // a fraction of its price: this runs for every wall under every truss.
        auto* pWall = DYNAMIC_DOWNCAST(CRWall, aWalls[w]);
        aCuts.KvEmptyKeepRoom();
        if (pWall == nullptr || pWall->nIntersect(e0, e1, aCuts, nCutMode != 0, bNonSupporting) == 0 ||
            aCuts.GetSize() < 2)
            continue;
        bAddWall(pWall, aCuts, o, e1Axis);
    }
    if (bNonSupporting || !m_Type.bIsTrussRafterOrCeiling() || m_nEndCode[1] == 2 || pDoc == nullptr)
        return;
    // An end that no wall under it holds may still sit on a wall of any
    // storey that it reaches into, beyond that wall's bearing layer.
    const double L = e0.dDist(e1);
    bool bOpen0 = true, bOpen1 = true;
    for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
    {
        bOpen0 = bOpen0 && !(aPnts[k].x < 100.0);
        bOpen1 = bOpen1 && !(std::fabs(aPnts[k].x - L) < 100.0);
    }
    if (!bOpen0 && !bOpen1)
        return;
    CGPoint e1FromEnd;
    toAxis.vTurn(e0, e1, e1FromEnd);
    const CRObAr& aAll = *pDoc->pGetWallAr();
    for (INT_PTR w = 0; w < aAll.GetSize(); ++w)
    {
        auto* pWall = DYNAMIC_DOWNCAST(CRWall, aAll.GetAt(w));
        CGPointArray aCuts;
        if (pWall != nullptr && pWall->bCutBearingLayer(e0, e1, bOpen0, bOpen1, 1.0, aCuts))
            bAddWall(pWall, aCuts, e0, e1FromEnd);
    }
}

void CRTruss::vGetWallSupportsEx(CKapDoc* pDoc, CGPointArray& aPnts, CArray<double, double>* pValues,
                                 CUIntArray* pFlags, bool bNonSupporting, CObArray* pObjects)
{
    if (pDoc == nullptr)
        return;
    CObArray aWalls;
    pDoc->vGetWallsForTruss(this, aWalls);
    vSearchWallSupports(pDoc, aWalls, 1, aPnts, pValues, nullptr, pFlags, bNonSupporting, pObjects);
}

void CRTruss::vGetWallBearings(CKapDoc* pDoc, CGPointArray& aPnts, CArray<double, double>& aHeights)
{
    if (pDoc == nullptr || (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 10))
        return;
    CObArray aWalls;
    pDoc->vGetWallsForTruss(this, aWalls);
    vGetWallBearings(pDoc, aWalls, aPnts, aHeights);
}

void CRTruss::vGetWallBearings(CKapDoc* pDoc, const CObArray& aWalls, CGPointArray& aPnts,
                               CArray<double, double>& aHeights)
{
    if (pDoc == nullptr || (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 10))
        return;
    const INT_PTR iFirst = nFirstFirewall(aWalls);
    for (int i = 0; i < 2; ++i)
    {
        CRWall* pUnder = pGetFirewallBetweenExtremes(aWalls, i, iFirst);
        if (pUnder == nullptr)
            continue;
        const double dLength = kvtrusssupports::dExtendedAxisLength(*this);
        // The fire wall runs up to the roof: the end bears where the roof is.
        double dRoof = 0.0;
        if (CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, m_Pnt[i]))
        {
            CGPoint p = m_Pnt[i];
            pSurface->GetSurfacePnt(p);
            dRoof = p.z;
        }
        const double z = dRoof - kvtrusssupports::dLevel(*this);
        const double x0 = i == 0 ? 0.0 : dLength - 100.0;
        aPnts.Add(CGPoint(x0, 0.0, z));
        aPnts.Add(CGPoint(x0 + 100.0, 0.0, z));
        aHeights.Add(pUnder->dGetZ(0, CRWall::LEVEL_LOWER, true));
    }
}

void CRTruss::vGetBearingWalls(CKapDoc* pDoc, const CObArray& aWalls, CObArray& aBearing)
{
    aBearing.RemoveAll();
    CGPointArray aPnts;
    CObArray aFound;
    vSearchWallSupports(pDoc, aWalls, 1, aPnts, nullptr, nullptr, nullptr, false, &aFound);
    for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
        if (aFound[i] != nullptr)
            bAddUnique(aBearing, aFound[i]);
}

void CRTruss::vGetObjectSupports(CKapDoc* pDoc, const CGPointArray& aCandidates, CGPointArray& aPnts,
                                 CObArray* pObjects)
{
    if (pDoc == nullptr || (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 10))
        return;
    const CObArray& aWalls = *pDoc->pGetWallAr();
    CObArray aStorey;
    pDoc->vGetWallsForTruss(this, aStorey);
    const double dAngle = dGetAngle();
    const INT_PTR iFirst = nFirstFirewall(aStorey);
    for (int i = 0; i < 2; ++i)
    {
        CRWall* pUnder = pGetFirewallBetweenExtremes(aStorey, i, iFirst);
        if (pUnder == nullptr)
            continue;
        const double dLength = kvtrusssupports::dExtendedAxisLength(*this);
        double z = 0.0;
        if (aCandidates.GetSize() > 0)
        {
            // The candidate farthest in plan from the end's placement point.
            INT_PTR iBest = 0;
            for (INT_PTR k = 1; k < aCandidates.GetSize(); ++k)
                if (aCandidates[k].dDist(m_Pnt[i]) > aCandidates[iBest].dDist(m_Pnt[i]))
                    iBest = k;
            z = aCandidates[iBest].z;
        }
        else
        {
            CRWall* pNearest = nullptr;
            double dBest = 0.0;
            for (INT_PTR w = 0; w < aWalls.GetSize(); ++w)
            {
                auto* pWall = dynamic_cast<CRWall*>(aWalls[w]);
                if (pWall == nullptr || pWall->bIsFirewall() || pWall->bOpen != 0)
                    continue;
                CGPoint ptCross;
                if (iIntersectDirsPnt(m_Pnt[i], dAngle, pWall->Pnt(0), pWall->dGetAngle(), ptCross) == 0 ||
                    !bPntOnSegment(pWall->Pnt(0), pWall->Pnt(1), ptCross, 0.05))
                    continue;
                const double d = ptCross.dDist(m_Pnt[i]);
                if (pNearest == nullptr || d < dBest)
                {
                    pNearest = pWall;
                    dBest = d;
                }
            }
            z = (pNearest != nullptr ? pNearest->dGetZ(0, CRWall::LEVEL_UPPER, false) : 0.0) - kvtrusssupports::dLevel(*this);
        }
        if (i == 0)
        {
            aPnts.Add(CGPoint(0.0, 0.0, z));
            aPnts.Add(CGPoint(100.0, 0.0, z));
        }
        else
        {
            aPnts.Add(CGPoint(dLength - 100.0, 0.0, z));
            aPnts.Add(CGPoint(dLength, 0.0, z));
        }
        if (pObjects != nullptr)
            pObjects->Add(pUnder);
    }
}

// Support candidates and truss relation tests.

namespace kvsupportcand
{
bool bIs(const CRTruss* p, int nFamily, int nVariant)
{
    return p != nullptr && p->m_Type.m_nFamily == nFamily && p->m_Type.m_nVariant == nVariant;
}
bool bFamily(const CRTruss* p, int nFamily) { return p != nullptr && p->m_Type.m_nFamily == nFamily; }

bool bIsIntermediateFloorJoist(const CRTruss* p) { return bIs(p, 2, 2); }
bool bIsSteelBeam(const CRTruss* p) { return bIs(p, 2, 1); }
bool bIsTimberBeam(const CRTruss* p) { return bIs(p, 5, 3); }

INT_PTR nIndexIn(CKapDoc* pDoc, const CRTruss* pTruss)
{
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
        if (pTrusses->pGetTruss(i) == pTruss)
            return i;
    return -1;
}

bool bAngleAlong(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
}
} // namespace kvsupportcand

double dGetBeamDepth(const CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return 0.0;
    if (!pTruss->bHasDesignFile())
        return pTruss->m_Dimensions.nGetDim(2);
    const int nDepth = pTruss->m_Dimensions.nGetMaxValue(4);
    return nDepth != 0 ? nDepth : pTruss->m_Dimensions.nGetMaxValue(3);
}

bool bIsCarrierKind(const CRTruss* pCandidate)
{
    using namespace kvsupportcand;
    return pCandidate != nullptr && (bFamily(pCandidate, 1) || bFamily(pCandidate, 2) || bIsTimberBeam(pCandidate) ||
                                     bIs(pCandidate, 5, 15));
}

bool bCanCarry(const CRTruss* pCarried, bool bAnyMember, const CRTruss* pCandidate)
{
    using namespace kvsupportcand;
    if (pCandidate == nullptr || bIsIntermediateFloorJoist(pCandidate))
        return false;
    if (bAnyMember)
        return !bIs(pCandidate, 5, 4);
    if (bFamily(pCandidate, 1) || bFamily(pCandidate, 2) || bIsTimberBeam(pCandidate))
        return true;
    return bFamily(pCarried, 8) && bIs(pCandidate, 5, 15);
}

bool bIntervalsOverlap(double a, double b, double c, double d)
{
    if (c > b || a > d)
        return false;
    if ((a + b) / 2.0 <= d)
        return true;
    return a <= c;
}

bool CRTruss::bCanCarryAtLevel(const CRTruss* pCarried) const
{
    using namespace kvsupportcand;
    if (pCarried == nullptr)
        return true;
    if (bFamily(this, 2) && bFamily(pCarried, 2))
    {
        double a = pCarried->m_dEndHeight[0];
        if (!bIsIntermediateFloorJoist(pCarried))
            a -= dGetBeamDepth(pCarried);
        double b = m_dEndHeight[0];
        if (bIsIntermediateFloorJoist(this))
            b += dGetBeamDepth(this);
        if (std::fabs(b - a) > 100.0)
        {
            if (!bIsSteelBeam(this))
                return false;
            return bIntervalsOverlap(b - dGetBeamDepth(this), b, a, a + dGetBeamDepth(pCarried));
        }
        return true;
    }
    if (bFamily(this, 1) && bFamily(pCarried, 2))
    {
        const double dCarried = pCarried->m_dEndHeight[0];
        return !(m_dEndHeight[0] < dCarried - dGetBeamDepth(pCarried) - 100.0 || m_dEndHeight[0] > dCarried + 10.0);
    }
    return true;
}

bool bNearEither(const CGPoint& p, const CGPoint& q, const CGPoint& x) { return x.bNear2D(p) || x.bNear2D(q); }

bool bSegmentsMeet(const CGPoint& a, const CGPoint& b, const CGPoint& p, const CGPoint& q, CGPoint& x)
{
    if (bIntersectSegments(a, b, p, q, x))
        return true;
    double dx = 0.0, dy = 0.0;
    if (iIntersectLines(a.x, a.y, b.x, b.y, p.x, p.y, q.x, q.y, dx, dy) == 0)
        return false;
    x.x = dx;
    x.y = dy;
    if (!bPntOnSegment(a, b, x, 0.05) && !bNearEither(a, b, x))
        return false;
    return bNearEither(p, q, x);
}

void vPickSideLine(const CGPoint& p, const CGPoint aFirst[2], const CGPoint aSecond[2], CGPoint aResult[2])
{
    const bool bFirst = p.dDist(aFirst[1]) < p.dDist(aSecond[0]);
    aResult[0] = bFirst ? aFirst[0] : aSecond[0];
    aResult[1] = bFirst ? aFirst[1] : aSecond[1];
}

bool CRTruss::bGetCarryingStretch(CKapDoc* pDoc, CRTruss* pCarried, const CGPoint& ptA, const CGPoint& ptB,
                                  CGPoint& ptG, CGPoint& ptH, bool bSteelProfile)
{
    using namespace kvsupportcand;
    if (!bCanCarryAtLevel(pCarried))
        return false;
    if (bIs(pCarried, 0, 4))
    {
        if (CRTrussType(*this).bIsHipDiagonalGroup() && nIndexIn(pDoc, pCarried) >= 0 &&
            nIndexIn(pDoc, pCarried) < nIndexIn(pDoc, this))
            return false;
        if (CRTrussType(*this).bIsLevelTimber())
            return false;
    }
    const bool bBeam = bFamily(this, 2) || bIsTimberBeam(this);
    bool bEndTaken = false;
    if (bFamily(this, 1))
    {
        CGPoint k[4];
        vGetPlanRect(k);
        bool bFound = false;
        for (int i = 0; i < 4 && !bFound; ++i)
        {
            if (!bSegmentsMeet(ptA, ptB, k[i], k[(i + 1) % 4], ptG))
                continue;
            if (bSegmentsMeet(ptA, ptB, k[(i + 2) % 4], k[(i + 3) % 4], ptH))
                bFound = true;
            else
            {
                ptH = GetNearerPnt(ptA, ptB, ptG);
                // A member wider than the stretch it finds on this side
                // tries the next side.
                bFound = pCarried == nullptr || !(pCarried->m_dWidth > ptG.dDist(ptH) + 1.0);
            }
        }
        if (!bFound)
            return false;
    }
    else
    {
        CGPoint e1[2], e2[2];
        GetOutlineEndPnt(e1[0], 0, 0);
        GetOutlineEndPnt(e1[1], 1, 0);
        GetOutlineEndPnt(e2[0], 0, 2);
        GetOutlineEndPnt(e2[1], 1, 2);
        // Trusses on a steel beam's wall plate bear on the plate's edges.
        if (bSteelProfile && bIsSteelBeam(this))
        {
            CGPoint aCorners[4] = {e1[0], e2[0], e2[1], e1[1]};
            pGetSteelPlate()->vFitOutline(aCorners);
            e1[0] = aCorners[0];
            e2[0] = aCorners[1];
            e2[1] = aCorners[2];
            e1[1] = aCorners[3];
        }
        CGPoint x1, x2;
        const bool b1 = bIntersectSegments(ptA, ptB, e1[0], e1[1], x1);
        const bool b2 = bIntersectSegments(ptA, ptB, e2[0], e2[1], x2);
        if (!b1 && !b2)
            return false;
        if (b1 && b2)
        {
            if (bNearEither(e1[0], e1[1], x1) && bNearEither(e2[0], e2[1], x2))
                return false;
            ptG = x1;
            ptH = x2;
        }
        else
        {
            const CGPoint x = b1 ? x1 : x2;
            const bool n = x.dDist(ptA) < x.dDist(ptB);
            const CGPoint ptEnd = n ? ptA : ptB;
            const CGPoint ptOther = n ? ptB : ptA;
            const bool bTakeEnd = !bBeam || ptEnd.dDist(x) <= 5.0;
            if (bTakeEnd)
            {
                const CGPoint ptMoved =
                    ptPolarPnt(ptEnd, dGetPlanThickness(), kvdeg::dDirOfDelta(ptOther.x - ptEnd.x, ptOther.y - ptEnd.y));
                (n ? ptG : ptH) = ptEnd;
                (n ? ptH : ptG) = ptMoved;
                bEndTaken = bBeam;
            }
            else
            {
                CGPoint aEdge[2];
                vPickSideLine(x, e1, e2, aEdge);
                if (!bIntersectSegments(ptA, ptB, aEdge[0], aEdge[1], ptG))
                    ptG = ptEnd;
                ptH = x;
            }
        }
    }
    if (bBeam)
    {
        ptG.z = m_dEndHeight[0];
        ptH.z = m_dEndHeight[1];
        if (bIsSteelBeam(this) && pGetSteelPlate()->m_bActive)
        {
            ptG.z += pGetSteelPlate()->m_dHeight;
            ptH.z += pGetSteelPlate()->m_dHeight;
        }
        if (bIsTimberBeam(this))
        {
            const int nAdd = nGetTrussDimValue(this, 8, 4);
            ptG.z += nAdd;
            ptH.z += nAdd;
        }
        double dLevel = 0.0;
        if (bEndTaken && bGetCarryingLevel(pDoc, this, ptA, kvdeg::dDirOfDelta(ptB.x - ptA.x, ptB.y - ptA.y), dLevel,
                                           pCarried))
            ptG.z = ptH.z = dLevel;
    }
    else if (bFamily(this, 1))
        ptG.z = ptH.z = m_dEndHeight[0];
    else
        ptG.z = ptH.z = 0.0;
    return true;
}

bool CRTruss::bIsLinkedTo(const CRTruss* pOther) const
{
    for (short i = 0; i < 2; ++i)
        if (bIsEndLinked(i) && pGetEndObject(i) == pOther)
            return true;
    return false;
}

bool CRTruss::bIsLineLinkedDiagonal(CKapDoc* pDoc)
{
    if (!CRTrussType(*this).bIsDiagonalHipOrHipboard() || m_nEndCode[0] <= 99 || m_nEndCode[1] <= 99)
        return false;
    CGPointArray aPnts;
    vGetWallSupportsEx(pDoc, aPnts, nullptr, nullptr, false, nullptr);
    return aPnts.GetSize() > 3;
}

bool CRTruss::bMeetsTruss(CKapDoc* pDoc, CRTruss* pOther, bool bDefault, int& nEnd)
{
    for (short i = 0; i < 2; ++i)
        if (pOther != nullptr && pGetEndObject(i) == pOther && bIsEndLinked(i))
        {
            nEnd = i;
            return true;
        }
    if (pOther == nullptr || !bIsLineLinkedDiagonal(pDoc))
        return bDefault;
    CGPoint k[4], m[4];
    vGetPlanRect(k);
    pOther->vGetPlanRect(m);
    const int aSides[2][2] = {{1, 2}, {0, 3}};
    for (const auto& s : aSides)
        for (const auto& t : aSides)
        {
            CGPoint x;
            if (bIntersectSegments(k[s[0]], k[s[1]], m[t[0]], m[t[1]], x))
            {
                nEnd = -1;
                return true;
            }
        }
    return false;
}

bool bIsCarrierPair(const CRTruss* pCarried, const CRTruss* pCarrier)
{
    using namespace kvsupportcand;
    if (pCarried == nullptr || pCarrier == nullptr)
        return false;
    if (bIs(pCarried, 0, 2) && pCarrier->bIsGirder() && pCarried->bIsLinkedToTruss(0) &&
        pCarried->pGetEndObject(0) == pCarrier)
        return true;
    if (!CRTrussType(*pCarried).bIsStdTrussHipEndOrFloorMember())
        return false;
    if (CRTrussType(*pCarrier).bIsStdTrussHipEndOrFloorMember())
        return true;
    if (!bFamily(pCarried, 0))
        return false;
    if (bIs(pCarried, 0, 7))
        return bFamily(pCarrier, 0);
    return bIs(pCarrier, 5, 7);
}

bool bIsBinderAboveFloorJoist(const CRTruss* pTruss, const CRTruss* pOther)
{
    using namespace kvsupportcand;
    if (!bIs(pTruss, 5, 8) || !bIs(pOther, 5, 7))
        return false;
    return pOther->m_dEndHeight[0] > pTruss->m_dEndHeight[0] + nGetTrussDimValue(pTruss, 2, 4) + 300.0;
}

CRRoofSurface* pFindHipEndSurface(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    const CGPoint ptMid = pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[1]);
    const double dAngle = pTruss->dGetAngle();
    CRRoofSurface* pFound = nullptr;
    int nFound = 0;
    for (double dSide : {-90.0, 90.0})
    {
        CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, ptPolarPnt(ptMid, 100.0, dAngle + dSide));
        if (pSurface != nullptr && pSurface->pGetPolygon().GetSize() == 3)
        {
            pFound = pSurface;
            ++nFound;
        }
    }
    return nFound == 1 ? pFound : nullptr;
}

CRHipSurfaceFilter::CRHipSurfaceFilter(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss == nullptr || !CRTrussType(*pTruss).bIsDiagonalHipOrHipboard())
        return;
    m_pSurface = pFindHipEndSurface(pDoc, pTruss);
    if (m_pSurface != nullptr)
    {
        m_bActive = true;
        m_dAngle = m_pSurface->dGetAngle() + 90.0;
    }
}

bool CRHipSurfaceFilter::bExcludes(CRTruss* pCandidate) const
{
    if (!m_bActive || pCandidate == nullptr || !pCandidate->bIsGirder())
        return false;
    if (!kvsupportcand::bAngleAlong(pCandidate->dGetAngle(), m_dAngle))
        return false;
    for (short i = 0; i < 2; ++i)
    {
        if (!pCandidate->bIsEndLinked(i) || pCandidate->nGetEndCode(i) < 100)
            continue;
        auto* pLine = DYNAMIC_DOWNCAST(CRRoofSurfaceLine, pCandidate->pGetEndObject(i));
        if (pLine != nullptr && pLine->m_pSurface == m_pSurface)
            return false;
    }
    return true;
}

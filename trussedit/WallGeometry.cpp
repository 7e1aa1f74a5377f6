/*
 * Answers geometric questions about walls and trusses by testing plan lines against a list of
 * walls, or by a snap search in the active view. The facing-wall search takes three samples along
 * a segment, lets each look for its nearest outer wall and then weighs the three distances. Chains
 * are built by following wall links within the given list. The view search borrows the view's
 * point buffer and a per-thread wall list, and must put both back before it returns. The remaining
 * functions spread points, set or read truss levels and shift lines sideways.
 */
#include "trussedit/WallGeometry.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>

namespace
{
// Directions count as parallel whichever way they run, so differences near 0, 180 and 360 all
// pass. 359.998 and 0.001 differ by 359.997, which is 0.003 from 360 and within a tolerance of
// 0.005. The angles must lie within one turn of each other.
bool bParallelDirs(double a, double b, double dTol)
{
    const double d = std::fabs(a - b);
    return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

// Snap types of a wall's three drawing passes: only walls are found.
constexpr WORD anWallTypes[] = {1, 2, 5};

int iFindWall(const CArray<CRWall*, CRWall*>& a, const CRWall* p)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == p)
            return int(i);
    return -1;
}

void vGroupInto(const CObArray& aWalls, CArray<CRWallAr*, CRWallAr*>& aChains)
{
    CArray<CRWall*, CRWall*> aLeft;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls[i]))
            aLeft.Add(pWall);
    // Each round starts a chain with the first wall left over and takes its members out of aLeft.
    // That puts a wall into one chain only and also ends the walk around a closed ring.
    while (aLeft.GetSize() > 0)
    {
        auto* pChain = new CRWallAr;
        CRWall* pFirst = aLeft[0];
        aLeft.RemoveAt(0);
        pChain->Add(pFirst);
        // The walk goes out from the first wall over end 0, then again over end 1. The chain
        // therefore holds the first wall, the walls beyond its end 0 and then those beyond its end
        // 1, not the order along the building.
        for (short e = 0; e < 2; ++e)
        {
            CRWall* pCurrent = pFirst;
            for (;;)
            {
                // Only link type 2 continues a chain. A linked wall that is not in the given list,
                // or is already taken, ends it.
                CRWall* pNext = pCurrent->nGetLinkType(e) == 2 ? pCurrent->pGetLink(e) : nullptr;
                const int k = pNext != nullptr && pNext != pFirst ? iFindWall(aLeft, pNext) : -1;
                if (k < 0)
                    break;
                pChain->Add(pNext);
                aLeft.RemoveAt(k);
                pCurrent = pNext;
            }
        }
        aChains.Add(pChain);
    }
}
} // namespace

namespace
{
// The walls a storey's search may find; records of others are passed over.
thread_local const CObArray* t_pWallsAllowed = nullptr;

// The buffer calls this for its records; 1 lets a record through. The list arrives through
// t_pWallsAllowed, which must be set before the filter is installed.
int nAllowedWall(const CRPointRecord* pRecord, DWORD)
{
    for (INT_PTR i = 0; i < t_pWallsAllowed->GetSize(); ++i)
        if (t_pWallsAllowed->GetAt(i) == pRecord->m_pObject)
            return 1;
    return 0;
}

double dWallTopAt(const CGPoint& p, const CObArray* pWalls)
{
    CKapView* pView = pGetActiveKapView();
    double dResult = 0.0;
    bool bFound = false;
    if (pView != nullptr)
    {
        CRPointBuffer& buffer = pView->pointBuffer;
        // The types and the filter belong to the view's shared buffer. They are removed again
        // below, or later searches in that view would stay limited to walls.
        for (WORD nType : anWallTypes)
            buffer.vAddType(nType);
        if (pWalls != nullptr)
        {
            t_pWallsAllowed = pWalls;
            buffer.vSetFilterFunc(nAllowedWall, 0);
        }
        CRObject* pObject = nullptr;
        WORD nType = 0;
        buffer.nFindObjectAt(p, pObject, nType);
        if (pWalls != nullptr)
        {
            buffer.vSetFilterFunc(nullptr, 0);
            t_pWallsAllowed = nullptr;
        }
        if (auto* pWall = dynamic_cast<CRWall*>(pObject))
        {
            const short nEnd = p.dDist(pWall->GetEndPnt(0)) < p.dDist(pWall->GetEndPnt(1)) ? 0 : 1;
            dResult = pWall->dGetZ(nEnd, CRWall::LEVEL_UPPER, true);
            bFound = true;
        }
        buffer.vClearTypes();
    }
    // Reached without a view as well as without a wall at the point; without a document the height
    // is 0.
    if (!bFound)
    {
        CKapDoc* pDoc = pGetActiveDoc();
        dResult = pDoc != nullptr ? pDoc->pGetCommon()->dGetReal(2) : 0.0;
    }
    return dResult;
}
} // namespace

double dGetWallTopAt(const CGPoint& p) { return dWallTopAt(p, nullptr); }

double dGetWallTopAt(const CGPoint& p, const CObArray& aWalls) { return dWallTopAt(p, &aWalls); }

// Looks square to dAngle from S and appends the nearest outer wall running parallel to dAngle,
// with its distance. When none is found both arrays stay as they were, so an index in them need
// not be the sample's number.
void vAddNearestOuterWall(const CObArray& aWalls, const CGPoint& S, double dAngle, int nSide,
                          CArray<CRWall*, CRWall*>& aFound, CArray<double, double>& aDistances)
{
    CRWall* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls[i]);
        if (pWall == nullptr || !bParallelDirs(pWall->dGetAngle(), dAngle, 0.005) || !pWall->bIsOuterWall())
            continue;
        const CGPoint E0 = pWall->GetEndPnt(0), E1 = pWall->GetEndPnt(1);
        CGPoint H;
        // The two directions are met as endless lines, so the hit must also lie on the wall
        // itself, give or take 0.05.
        if (iIntersectDirsPnt(S, dAngle + 90.0, E0, dGetAngle(E0, E1), H) == 0 || !bPntOnSegment(E0, E1, H, 0.05))
            continue;
        // A wall running through S itself is on neither side and counts for both. Otherwise the
        // hit must be on the wanted side; the 1000 only gives the test line a direction.
        if (!bNearXY(H, S, 0.0005))
        {
            const bool bLeft = CGLine(S, ptPolarPnt(S, 1000.0, dAngle)).bIsLeft(H);
            if (bLeft != (nSide == 1))
                continue;
        }
        const double d = S.dDist(H);
        if (pBest == nullptr || d < dBest)
        {
            pBest = pWall;
            dBest = d;
        }
    }
    if (pBest == nullptr)
        return;
    aFound.Add(pBest);
    aDistances.Add(dBest);
}

CRWall* pGetOuterWallFacing(const CGPoint& P, const CGPoint& Q, int nSide, const CObArray* pWalls)
{
    if (pWalls == nullptr)
    {
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc == nullptr)
            return nullptr;
        pWalls = pDoc->pGetWallAr();
    }
    const double a = dGetAngle(P, Q), L = P.dDist(Q);
    CArray<CRWall*, CRWall*> aWalls;
    CArray<double, double> D;
    for (double f : {0.25, 0.5, 0.75})
        vAddNearestOuterWall(*pWalls, ptPolarPnt(P, f * L, a), a, nSide, aWalls, D);
    const INT_PTR n = aWalls.GetSize();
    if (n == 0)
        return nullptr;
    // With three hits, agreement goes before nearness: distances 50, 200 and 200 give the second
    // wall, although the first is nearer. With fewer hits, or when no two agree against the third,
    // the nearest wall wins, the earlier one on a tie.
    if (n == 3)
    {
        // One sample off the line of the other two is a corner: keep the wall the two agree on.
        if (std::fabs(D[0] - D[1]) > 0.1 && std::fabs(D[1] - D[2]) < 0.1)
            return aWalls[1];
        if (std::fabs(D[1] - D[2]) > 0.1 && std::fabs(D[0] - D[2]) < 0.1)
            return aWalls[2];
        if (std::fabs(D[2] - D[0]) > 0.1 && std::fabs(D[0] - D[1]) < 0.1)
            return aWalls[0];
    }
    INT_PTR nBest = 0;
    for (INT_PTR i = 1; i < n; ++i)
        if (D[i] < D[nBest])
            nBest = i;
    return aWalls[nBest];
}

void vGetWallCrossings(const CObArray& aWalls, const CGPoint& A, const CGPoint& B, CGPoint& PA, CGPoint& PB,
                       CRWall** ppWallA, CRWall** ppWallB)
{
    if (ppWallA != nullptr)
        *ppWallA = nullptr;
    if (ppWallB != nullptr)
        *ppWallB = nullptr;
    const double a = dGetAngle(A, B);
    bool bAny = false;
    CGPoint bestA, bestB;
    CRWall *pWallA = nullptr, *pWallB = nullptr;
    double dA = 0.0, dB = 0.0;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls[i]);
        // A wall parallel to A-B has no single crossing point, so it is left out.
        if (pWall == nullptr || bParallelDirs(pWall->dGetAngle(), a, 0.005))
            continue;
        // The wall's own cut, layer by layer.
        CGPointArray aCuts;
        pWall->nIntersect(A, B, aCuts, false, false);
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            const CGPoint& C = aCuts[k];
            if (!bAny || A.dDist(C) < dA)
            {
                bestA = C;
                dA = A.dDist(C);
                pWallA = pWall;
            }
            if (!bAny || B.dDist(C) < dB)
            {
                bestB = C;
                dB = B.dDist(C);
                pWallB = pWall;
            }
            // Set only after both tests, so that the first crossing becomes the best for A and for
            // B alike. With crossings 20 and 80 along a segment of 100, A gets 20 and B gets 80; a
            // single crossing serves both.
            bAny = true;
        }
    }
    // The outputs are written only after the search, so a caller may pass the same points as input
    // and output.
    PA = bAny ? bestA : A;
    PB = bAny ? bestB : B;
    if (bAny && ppWallA != nullptr)
        *ppWallA = pWallA;
    if (bAny && ppWallB != nullptr)
        *ppWallB = pWallB;
}

void vGroupWallChains(const CObArray& aWalls, CArray<CRWallAr*, CRWallAr*>& aChains) { vGroupInto(aWalls, aChains); }

void vGroupWallChainsInto(const CObArray& aWalls, CGCArray<CRWallAr>& aChains) { vGroupInto(aWalls, aChains); }

// Adds points at the spacing from A while at least about two spacings remain, then halves a rest
// that is longer than one. Length 1000 at spacing 300 gives 300, 600 and, halfway through the last
// 400, 800. Length 900 gives 300 and 600, the tolerance of 1 letting the exact fit through. B is
// not added.
void vDistributePoints(const CGPoint& A, const CGPoint& B, double dSpacing, CGPointArray& aPoints)
{
    const double L = A.dDist(B), a = dGetAngle(A, B);
    double p = 0.0;
    while (L > p + 2.0 * dSpacing || std::fabs(p + 2.0 * dSpacing - L) < 1.0)
    {
        p += dSpacing;
        aPoints.Add(ptPolarPnt(A, p, a));
        // Without a positive step p would not advance and the loop would never end.
        if (dSpacing <= 0.0)
            break;
    }
    if (L > p + dSpacing + 0.6)
        aPoints.Add(ptPolarPnt(A, (p + L) / 2.0, a));
}

void vDistributeFromMiddle(const CGPoint& A, const CGPoint& B, double dSpacing, CGPointArray* pPoints)
{
    if (pPoints == nullptr)
        return;
    // The middle comes first, then the points toward A, then those toward B, so the list is not
    // sorted along the segment. Length 1000 at spacing 300 gives 500, 250 and 750.
    const CGPoint M = A.GetMid(B);
    pPoints->Add(M);
    vDistributePoints(M, A, dSpacing, *pPoints);
    vDistributePoints(M, B, dSpacing, *pPoints);
}

// The truss must not be null. A point on the left takes the last ply, any other ply 0; with one
// ply both are the same. The line passed in is filled and returned.
CGLine& GetTrussSideLineFacing(CGLine& line, CRTruss* pTruss, const CGPoint& p)
{
    CGLine trussLine;
    pTruss->GetLine(trussLine);
    const int nPly = trussLine.bIsLeft(p) ? pTruss->m_nPlies - 1 : 0;
    CGPoint p0, p1;
    pTruss->GetSidePnt(p0, nPly, 0, 1);
    pTruss->GetSidePnt(p1, nPly, 1, 1);
    line.vSet(p0, p1);
    return line;
}

void vSetTrussLevels(CRTruss* pTruss, double dLevel)
{
    if (pTruss == nullptr)
        return;
    for (int i = 0; i < 2; ++i)
    {
        pTruss->m_dEndHeight[i] = dLevel;
        pTruss->m_bEndFollowsLine[i] = 0;
    }
}

double dGetCeilingLevel(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return 0.0;
    // The byte the "Global" box of the fit page writes.
    if (pTruss->m_bSupportLevelRelative != 0 || pDoc == nullptr)
        return pTruss->m_dSupportLevel;
    double dHit = 0.0;
    const bool bHit = pTruss->bGetLowestStoreyHit(pDoc, dHit);
    // A level of 20 over a lowest hit at 250 gives 270; without a hit it stays 20.
    return pTruss->m_dSupportLevel + (bHit ? dHit : 0.0);
}

// ---- Offset lines ----------------------------------------------------------

CGLine& CGLineRef::GetOffsetToRef(CGLine& result) const
{
    // The normal points from the line to the reference point's side; the two moves below rely on
    // this too. Each end slides along it to the parallel through the reference point:
    // (0,0)-(100,0) with reference (30,20) gives (0,20)-(100,20).
    const double n = m_line.dGetNormalAngle(m_ptRef);
    for (int i = 0; i < 2; ++i)
    {
        CGPoint E = m_line.GetPnt(i);
        iIntersectDirsPnt(m_line.GetPnt(i), n, m_ptRef, n + 90.0, E);
        result.vSetPnt(i, E);
    }
    return result;
}

// A line without length has no side to move toward: nothing moves.
void CGLineRef::vMoveRefToward(double dDist)
{
    if (m_line.dLength2D() <= 0.0)
        return;
    // Turned by 180 degrees, the normal leads back to the line. The distance is not limited, so a
    // reference point 20 away moved by 25 ends up 5 beyond the line.
    m_ptRef = ptPolarPnt(m_ptRef, dDist, m_line.dGetNormalAngle(m_ptRef) + 180.0);
}

void CGLineRef::vOffsetToward(double dDist)
{
    if (m_line.dLength2D() <= 0.0)
        return;
    // Both ends move by the same step along one normal, so the line keeps its length and
    // direction.
    const double n = m_line.dGetNormalAngle(m_ptRef);
    m_line.vSet(ptPolarPnt(m_line.m_ptStart, dDist, n), ptPolarPnt(m_line.m_ptEnd, dDist, n));
}

// Where a member bears on walls: the wall search in the member's design
// frame (x along the member from its design origin, z from its level) and
// the support points of member ends resting on fire walls.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "trussdata/RDimensions.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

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
    CGPoint e0, e1, o;
    GetExtremePnt(e0, 0);
    GetExtremePnt(e1, 1);
    GetOutlinePnt(o, 0, -1);
    const double dAngle = dGetAngle();
    CGPoint e1Axis;
    vRotateCGPoint(o, e1, -dAngle, e1Axis);
    const double dLevelZ = dLevel(*this);
    for (INT_PTR w = 0; w < aWalls.GetSize(); ++w)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls[w]);
        CGPointArray aCuts;
        if (pWall == nullptr || pWall->nIntersect(e0, e1, aCuts, nCutMode != 0, bNonSupporting) == 0 ||
            aCuts.GetSize() < 2)
            continue;
        const double dHeight = pWall->dGetZ(0, CRWall::LEVEL_LOWER, true);
        // Where the wall's reference line meets the truss line, in the frame
        // of the end-0 extreme point (see the report on the open question).
        CGPoint ptRef = e0;
        iIntersectDirsPnt(pWall->Pnt(0), pWall->dGetAngle(), e0, dAngle, ptRef);
        CGPoint ptRefAxis;
        vRotateCGPoint(e0, ptRef, -dAngle, ptRefAxis);
        const double dRefX = ptRefAxis.x - o.x;
        if (!bToAxisFrame(aCuts, o, e1Axis))
            continue;
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            aCuts[k].x -= o.x;
            aCuts[k].y -= o.y;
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
                    vRemovePair(pValues, k);
                    vRemovePair(pHeights, k);
                    vRemovePair(pFlags, k);
                    vRemovePair(pObjects, k);
                }
            }
            if (bDrop)
                aCuts.RemoveAt(2 * n, 2);
        }
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            CGPoint p = aCuts[k];
            p.x += m_dDesignXOffset;
            aPnts.Add(p);
        }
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
    }
}

bool CRTruss::bToAxisFrame(CGPointArray& aPnts, const CGPoint& ptCentre, const CGPoint& ptLimit)
{
    const double dAngle = dGetAngle();
    for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
    {
        CGPoint q;
        vRotateCGPoint(ptCentre, aPnts[k], -dAngle, q);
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

void CRTruss::vGetWallSupportsEx(CKapDoc* pDoc, CGPointArray& aPnts, CArray<double, double>* pValues,
                                 CUIntArray* pFlags, bool bNonSupporting, CObArray* pObjects)
{
    if (pDoc == nullptr)
        return;
    vSearchWallSupports(pDoc, *pDoc->pGetWallAr(), 1, aPnts, pValues, nullptr, pFlags, bNonSupporting, pObjects);
}

void CRTruss::vGetObjectSupports(CKapDoc* pDoc, const CGPointArray& aCandidates, CGPointArray& aPnts,
                                 CObArray* pObjects)
{
    if (pDoc == nullptr || (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 10))
        return;
    const CObArray& aWalls = *pDoc->pGetWallAr();
    CGLine axis;
    GetExtendedAxisLine(axis, 1);
    const double dLength = axis.dLength2D();
    const double dAngle = dGetAngle();
    for (int i = 0; i < 2; ++i)
    {
        CRWall* pUnder = pGetFirewallBetweenExtremes(aWalls, i);
        if (pUnder == nullptr)
            continue;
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

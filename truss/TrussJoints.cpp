// The design joints of a truss as the document holds them per design name,
// the ones of its own span, the joints at its supports, and the load width
// an opening gives a trimmer.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/RZolJoint.h"
#include "walls/ROpening.h"

#include <cmath>

void CRTruss::vGetJoints(CKapDoc* pDoc, CRZolJointAr& aOut)
{
    if (pDoc == nullptr)
        return;
    const CRZolJointAr* pJoints = pDoc->pFindZolJoint(m_strDesignName);
    if (pJoints == nullptr || pJoints->GetSize() == 0)
        pJoints = pDoc->pFindZolJoint(m_strMark);
    if (pJoints != nullptr)
        aOut.Append(*pJoints);
}

void CRTruss::vFilterJointsInSpan(CRZolJointAr& aJoints)
{
    CGPoint ptOrigin, ptSide0, ptSide1;
    GetDesignOriginOnCentre(ptOrigin);
    GetSidePnt(ptSide0, -1, 0, 0);
    GetSidePnt(ptSide1, -1, 1, 0);
    const double dFrom = m_dStartExtension - ptOrigin.dDist(ptSide0);
    const double dTo = ptOrigin.dDist(ptSide1) + m_dStartExtension;
    for (INT_PTR i = aJoints.GetSize() - 1; i >= 0; --i)
        if (aJoints[i] == nullptr || !aJoints[i]->bIsWithin(dFrom, dTo))
            aJoints.RemoveAt(i);
}

void CRTruss::bFindEndJoints(CKapDoc* pDoc, CGPoint& pt0, bool& bFound0, CGPoint& pt1, bool& bFound1)
{
    bFound0 = bFound1 = false;
    CRZolJointAr aJoints;
    vGetJoints(pDoc, aJoints);
    vFilterJointsInSpan(aJoints);
    CGPoint ptOrigin;
    GetDesignOriginOnCentre(ptOrigin);
    const double dAngle = dGetAngle();
    double dBest0 = 0.0, dBest1 = 0.0;
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
    {
        if (!aJoints[i]->bIsBottomSide())
            continue;
        const CGPoint p = aJoints[i]->GetPointAt(ptOrigin, dAngle);
        const double d0 = p.dDist(m_Pnt[0]), d1 = p.dDist(m_Pnt[1]);
        if (!bFound0 || d0 < dBest0)
            pt0 = p, dBest0 = d0, bFound0 = true;
        if (!bFound1 || d1 < dBest1)
            pt1 = p, dBest1 = d1, bFound1 = true;
    }
    // One joint cannot support both ends: the farther end lets it go.
    if (bFound0 && bFound1 && pt0.bNear2D(pt1))
    {
        if (dBest1 >= dBest0)
            bFound1 = false;
        else
            bFound0 = false;
    }
}

bool CRTruss::bGetOpeningLoadWidth(CKapDoc* pDoc, double& dWidth)
{
    if (pDoc == nullptr || (m_nOpeningMode != 1 && m_nOpeningMode != 2))
        return false;
    // The opening the truss trims is one of its storey: another floor's
    // opening crossing it in plan gives it no load width while storeys are
    // kept apart.
    CObArray aOpenings;
    pDoc->vGetOpeningsOnLayerOf(this, aOpenings);
    for (INT_PTR i = 0; i < aOpenings.GetSize(); ++i)
    {
        auto* pOpening = dynamic_cast<CROpening*>(aOpenings.GetAt(i));
        if (pOpening == nullptr || !(m_nOpeningMode == 1 ? pOpening->bInCeiling() : pOpening->bInRafters()))
            continue;
        if (pOpening->bGetLoadWidth(this, dWidth))
            return true;
    }
    return false;
}


bool CRTruss::bGetJointPos(CKapDoc* pDoc, int nJoint, bool b3D, CGPoint& ptResult)
{
    CRZolJointAr aJoints;
    vGetJoints(pDoc, aJoints);
    if (nJoint < 0 || nJoint >= aJoints.GetSize() || aJoints[nJoint] == nullptr)
        return false;
    // Only a joint of the truss's own span has a place on it.
    CRZolJointAr aOwn;
    aOwn.Add(aJoints[nJoint]);
    vFilterJointsInSpan(aOwn);
    if (aOwn.GetSize() == 0)
        return false;
    CGPoint ptOrigin;
    GetDesignOriginOnCentre(ptOrigin);
    ptResult = b3D ? aJoints[nJoint]->GetPointAtOffset(ptOrigin, dGetAngle())
                   : aJoints[nJoint]->GetPointAt(ptOrigin, dGetAngle());
    return true;
}

int CRTruss::nFindNearestJoint(CKapDoc* pDoc, const CGPoint& p)
{
    CRZolJointAr aJoints;
    vGetJoints(pDoc, aJoints);
    int nBest = -1;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
    {
        CGPoint q;
        if (!bGetJointPos(pDoc, int(i), false, q) || !q.bNear2D(p))
            continue;
        const double d = std::fabs(q.z - p.z);
        if (nBest < 0 || d < dBest)
        {
            nBest = int(i);
            dBest = d;
        }
    }
    return nBest;
}

void CRTruss::vGetNearestJoint(CKapDoc* pDoc, int iEnd, CGPoint& ptResult, bool& bFound)
{
    bFound = false;
    CRZolJointAr aJoints;
    vGetJoints(pDoc, aJoints);
    CGPoint ptOrigin;
    GetDesignOriginOnCentre(ptOrigin);
    const double dAngle = dGetAngle();
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
    {
        if (aJoints[i] == nullptr || !aJoints[i]->bIsBottomSide())
            continue;
        const CGPoint q = aJoints[i]->GetPointAt(ptOrigin, dAngle);
        const double d = q.dDist(m_Pnt[iEnd]);
        if (!bFound || d < dBest)
        {
            ptResult = q;
            dBest = d;
            bFound = true;
        }
    }
}

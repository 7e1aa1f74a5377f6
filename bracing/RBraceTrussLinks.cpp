// How a brace keeps to the trusses it braces: its ends tied to truss joints,
// following them after every model update, its level taken from the joint,
// and the zigzag of a top-chord stiffener along its neighbouring truss.
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "designlink/RZolJoint.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "trussedit/CollectSurfaces.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvbracetruss
{
// An end put back within this plan distance of its joint follows it again.
constexpr double dRelinkDist = 10.0;

bool bInMainArray(CKapDoc* pDoc, CRTruss* pTruss)
{
    return pDoc != nullptr && pTruss != nullptr && bContains(*pDoc->pGetTrussAr(), pTruss);
}

// The lowest roof surface over the point that is not more than 5 below it.
void vTakeLowestSurfaceHeight(CKapDoc* pDoc, CGPoint& p)
{
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    bool bFound = false;
    double dLowest = 0.0;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        if (pSurface == nullptr || !pSurface->bIsInside(p))
            continue;
        CGPoint q = p;
        pSurface->GetSurfacePnt(q);
        if (q.z < p.z - 5.0)
            continue;
        if (!bFound || q.z < dLowest)
        {
            dLowest = q.z;
            bFound = true;
        }
    }
    if (bFound)
        p.z = dLowest;
}
} // namespace kvbracetruss

void CRBrace::vLinkEnd(CKapDoc* pDoc, int nEnd, CRTruss* pTruss)
{
    if (nEnd != 0 && nEnd != 1)
        return;
    m_apTruss[nEnd] = pTruss;
    m_abLinked[nEnd] = true;
    m_anJoint[nEnd] = pTruss != nullptr ? pTruss->nFindNearestJoint(pDoc, nEnd == 0 ? m_ptStart : m_ptEnd) : -1;
    if (m_anJoint[nEnd] == -1)
    {
        m_apTruss[nEnd] = nullptr;
        m_abLinked[nEnd] = false;
    }
}

void CRBrace::vEndChange()
{
    CKapDoc* pDoc = pGetActiveDoc();
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        CRTruss* pTruss = m_apTruss[nEnd];
        if (m_abLinked[nEnd] || pTruss == nullptr)
            continue;
        if (!kvbracetruss::bInMainArray(pDoc, pTruss) || m_anJoint[nEnd] < 0)
        {
            vUnlinkEnd(nEnd);
            continue;
        }
        CGPoint ptJoint;
        if (!pTruss->bGetJointPos(pDoc, m_anJoint[nEnd], bIsSteel(), ptJoint))
            continue;
        const CGPoint& p = nEnd == 0 ? m_ptStart : m_ptEnd;
        if (p.dDist(ptJoint) < kvbracetruss::dRelinkDist)
            m_abLinked[nEnd] = true;
        else
            vUnlinkEnd(nEnd);
    }
}

void CRBrace::vUpdateFromTrusses(CKapDoc* pDoc)
{
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        CRTruss* pTruss = m_apTruss[nEnd];
        if (!m_abLinked[nEnd] || pTruss == nullptr)
            continue;
        if (!kvbracetruss::bInMainArray(pDoc, pTruss))
        {
            vUnlinkEnd(nEnd);
            continue;
        }
        if (m_anJoint[nEnd] < 0)
            continue;
        CGPoint ptJoint;
        if (!pTruss->bGetJointPos(pDoc, m_anJoint[nEnd], bIsSteel(), ptJoint))
        {
            vUnlinkEnd(nEnd);
            continue;
        }
        if (m_nType == BRACE_STEEL_TOP)
            kvbracetruss::vTakeLowestSurfaceHeight(pDoc, ptJoint);
        (nEnd == 0 ? m_ptStart : m_ptEnd) = ptJoint;
    }
    if (m_nType == BRACE_TC_STIFFENER)
        vBuildStiffenerPnts(pDoc);
    if (bIsPlywood())
        vUpdatePlywoodCorners();
}

void CRBrace::vTakeLevelFromJoint(CKapDoc* pDoc)
{
    if (m_nType != BRACE_LONGITUDINAL)
        return;
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        CRTruss* pTruss = m_apTruss[nEnd];
        if (!m_abLinked[nEnd] || pTruss == nullptr || m_anJoint[nEnd] < 0)
            continue;
        CRZolJointAr aJoints;
        pTruss->vGetJoints(pDoc, aJoints);
        if (m_anJoint[nEnd] >= aJoints.GetSize() || aJoints[m_anJoint[nEnd]] == nullptr)
            continue;
        m_nLevel = aJoints[m_anJoint[nEnd]]->nGetSide();
        return;
    }
}

namespace kvbracetruss
{
// Whether the truss runs along the line in plan (within half a degree) with
// an extent that overlaps it, and how far its extent's middle lies off it.
bool bRunsAlong(CRTruss* pTruss, const CGLine& line, CGLine& overlap, double& dDist)
{
    const double dDiff = std::fabs(kvdeg::dReduceTurns(pTruss->dGetAngle() - line.dGetAngle()));
    if (!(dDiff < 0.5 || std::fabs(dDiff - 180.0) < 0.5 || std::fabs(dDiff - 360.0) < 0.5))
        return false;
    CGLine extent;
    pTruss->GetExtentLine(extent);
    if (!extent.bOverlap(line, overlap))
        return false;
    dDist = line.dDistToLine(extent.GetMidPnt());
    return true;
}
} // namespace kvbracetruss

CRTruss* CRBrace::pFindParallelTruss(const CObArray& aTrusses) const
{
    CGLine line;
    GetLine(line);
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        CGLine overlap;
        double dDist = 0.0;
        if (pTruss == nullptr || !kvbracetruss::bRunsAlong(pTruss, line, overlap, dDist) ||
            !line.bIsLeft(overlap.m_ptStart) || dDist <= pTruss->dGetThickness())
            continue;
        if (pBest == nullptr || dDist < dBest)
        {
            pBest = pTruss;
            dBest = dDist;
        }
    }
    return pBest;
}

void CRBrace::vBuildStiffenerPnts(CKapDoc* pDoc)
{
    m_aStiffenerPnts.RemoveAll();
    CGLine line;
    GetLine(line);
    // The stiffener braces the truss it lies on; the neighbour it zigzags to
    // is of that truss's storey, not one of the floor below lying between
    // in plan.
    CObArray aBraced, aTrusses;
    if (pDoc != nullptr)
    {
        CRObAr& aAll = *pDoc->pGetTrussAr();
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            auto* pOn = dynamic_cast<CRTruss*>(aAll.GetAt(i));
            CGLine overlap;
            double dDist = 0.0;
            if (pOn != nullptr && kvbracetruss::bRunsAlong(pOn, line, overlap, dDist) &&
                dDist <= pOn->dGetThickness())
                aBraced.Add(pOn);
        }
        vGetTrussesOfBracedStorey(pDoc, aBraced, aTrusses);
    }
    CRTruss* pTruss = pDoc != nullptr ? pFindParallelTruss(aTrusses) : nullptr;
    CGLine guide;
    if (pTruss != nullptr)
        pTruss->GetExtentLine(guide);
    else
        guide = line.GetMovedPolar(pDoc != nullptr ? pDoc->dGetCommonReal(9) : 0.0,
                                   ::dGetAngle(m_ptStart, m_ptEnd) + 90.0);
    double dStep = 0.0;
    if (pTruss != nullptr)
    {
        // The truss's bracing value of the end nearer the stiffener's middle.
        const CGPoint ptMid = line.GetMidPnt();
        const short nEnd = ptMid.dDist(*pTruss->pGetPnt(0)) < ptMid.dDist(*pTruss->pGetPnt(1)) ? 0 : 1;
        dStep = pTruss->dGetEndValue(nEnd);
    }
    if (dStep == 0.0)
        dStep = 400.0;
    CGPointArray aPnts;
    vDividePnts(line, dStep, aPnts);
    const CGLine* pCurrent = &line;
    const CGLine* pOther = &guide;
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize(); ++i)
    {
        if (i == 0)
            m_aStiffenerPnts.Add(pCurrent->GetFootPnt(aPnts[i]));
        m_aStiffenerPnts.Add(pOther->GetFootPnt(aPnts[i + 1]));
        std::swap(pCurrent, pOther);
    }
}

#include "designlink/MasterTrusses.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "designlink/TrussPredicates.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RoofModelQueries.h"

#include <cmath>

namespace kvmastertrusses
{
constexpr double dParallelTolerance = 0.005;
constexpr double dPreferSenseWithin = 1.0;
constexpr int nHipChamferSetting = 31;

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return static_cast<CRTruss*>(a.GetAt(i)); }

bool bParallel(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < dParallelTolerance || std::fabs(d - 180.0) < dParallelTolerance ||
           std::fabs(d - 360.0) < dParallelTolerance;
}

CGLine lineOf(CRTruss* pTruss)
{
    CGLine line;
    pTruss->GetLine(line);
    return line;
}

// The candidate whose segment the ray crosses nearest to its start; return
// spans are left out when asked.
CRTruss* pNearestOnRay(const CObArray& aCandidates, const CGPoint& pt, double dAngle, bool bSkipReturns)
{
    CGMinValue<double, CRTruss*> best;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        CRTruss* p = pTrussAt(aCandidates, i);
        if (bSkipReturns && p->bHasReturn())
            continue;
        const CGLine line = lineOf(p);
        CGPoint ptHit;
        if (bIntersectSegmentRay(line.m_ptStart, line.m_ptEnd, pt, dAngle, ptHit))
            best.vConsider(pt.dDist(ptHit), p);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}

CRTruss* pNearestTo(const CObArray& aCandidates, const CGPoint& pt, bool bSkipReturns)
{
    CGMinValue<double, CRTruss*> best;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        CRTruss* p = pTrussAt(aCandidates, i);
        if (bSkipReturns && p->bHasReturn())
            continue;
        const CGLine line = lineOf(p);
        best.vConsider(dDistPntSegment(pt, line.m_ptStart, line.m_ptEnd), p);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}
} // namespace kvmastertrusses

CRTruss* pFindParallelMaster(const CObArray& aTrusses, const CGLine& line, bool bDesignFileOnly)
{
    using namespace kvmastertrusses;
    const CGPoint ptMid = line.GetMidPnt();
    const double dAngle = line.dGetAngle();
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* p = pTrussAt(aTrusses, i);
        if (p == nullptr || (bDesignFileOnly && !p->bHasDesignFile()) || !p->bHasDormer())
            continue;
        const CGLine own = lineOf(p);
        if (!bParallel(own.dGetAngle(), dAngle))
            continue;
        CGPoint ptFoot;
        if (!own.bGetFootPnt(ptMid, ptFoot))
            continue;
        const double dValue = line.dDistToLine(p->m_Pnt[0]);
        if (pBest == nullptr)
        {
            pBest = p;
            dBest = dValue;
            continue;
        }
        // Two dormer trusses side by side: the one running the way of the
        // line is its master.
        if (std::fabs(dValue - dBest) <= dPreferSenseWithin)
        {
            const bool bSame = bSameAngle(own.dGetAngle(), dAngle, dParallelTolerance);
            const bool bBestSame = bSameAngle(lineOf(pBest).dGetAngle(), dAngle, dParallelTolerance);
            if (bSame != bBestSame)
            {
                if (bSame)
                {
                    pBest = p;
                    dBest = dValue;
                }
                continue;
            }
        }
        if (dValue < dBest)
        {
            pBest = p;
            dBest = dValue;
        }
    }
    return pBest;
}

CRTruss* pFindMasterTruss(CKapDoc* pDoc, CRTruss* pTruss)
{
    using namespace kvmastertrusses;
    if (pDoc == nullptr || pTruss == nullptr)
        return nullptr;
    CRTrussAr& aMain = *pDoc->pGetTrussAr();
    if (pTruss->m_Type.m_nFamily == 2 && pTruss->m_Type.m_nVariant == 2)
        return pFindParallelMaster(aMain, lineOf(pTruss), true);
    const CGPoint ptMid = pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[1]);
    const double dAngle = pTruss->dGetAngle() + 90.0;
    CObArray aCandidates, aFree;
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
    {
        CRTruss* p = aMain.pGetTruss(i);
        // Truss pairs do not exist in this program yet, so no candidate is
        // the second truss of one.
        if (p == nullptr || p == pTruss || p->m_Type.m_nFamily != 0 || p->m_Type.m_nVariant != 0 ||
            !p->bHasDesignFile() || !bHasDimensionsForKind(*p, pTruss->m_Type.m_nVariant))
            continue;
        aCandidates.Add(p);
        auto bLinkedToTruss = [p](short e) {
            return p->bIsEndLinked(e) && p->bIsLinkedToTruss(e) && p->pGetEndObject(e) != nullptr;
        };
        if (!bLinkedToTruss(0) && !bLinkedToTruss(1))
            aFree.Add(p);
    }
    for (const CObArray* pPass : {&aFree, &aCandidates})
    {
        CGPoint ptBase;
        double dDirection = 0.0;
        if (bGetHitSurfaceBase(pDoc, ptMid, dAngle, ptBase, dDirection))
            if (CRTruss* p = pNearestOnRay(*pPass, ptBase, dDirection, true))
                return p;
        if (CRTruss* p = pNearestTo(*pPass, ptMid, true))
            return p;
    }
    return pNearestTo(aCandidates, ptMid, false);
}

CRTruss* pFindTrussOnRay(const CObArray& aTrusses, int nTypeIndex, const CGPoint& pt, double dAngle)
{
    using namespace kvmastertrusses;
    CObArray aOfType;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* p = pTrussAt(aTrusses, i); p != nullptr && p->nGetTypeIndex() == nTypeIndex)
            aOfType.Add(p);
    return pNearestOnRay(aOfType, pt, dAngle, false);
}

CRTruss* pFindTrussAhead(int nTypeIndex, const CGPoint& pt, double dAngle)
{
    using namespace kvmastertrusses;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    CGMinValue<double, CRTruss*> best;
    CRTrussAr& aMain = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
    {
        CRTruss* p = aMain.pGetTruss(i);
        if (p == nullptr || p->nGetTypeIndex(pDoc) != nTypeIndex)
            continue;
        const CGLine line = lineOf(p);
        CGPoint ptHit;
        if (bIntersectSegmentRay(line.m_ptStart, line.m_ptEnd, pt, dAngle, ptHit) &&
            bIsLeftOfLine(pt, dAngle - 90.0, ptHit))
            best.vConsider(pt.dDist(ptHit), p);
    }
    return best.bIsSet() ? best.GetItem() : nullptr;
}

short nGetHipChamferMode(CKapDoc* pDoc, const CRTruss* pTruss)
{
    const short nMode = pDoc != nullptr ? pDoc->nGetCommonInt(kvmastertrusses::nHipChamferSetting) : 0;
    if (nMode == 3 && pTruss != nullptr && pTruss->m_Type.bIsDiagonalHipOrHipboard())
        return 2;
    return nMode;
}

short nSideCode(const CGLine& line, const CGPoint& pt) { return line.bIsLeft(pt) ? 2 : 0; }

short nSideCodeRight(const CGLine& line, const CGPoint& pt) { return line.bIsLeft(pt) ? 0 : 2; }

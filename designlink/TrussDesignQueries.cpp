#include "designlink/TrussDesignQueries.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "trussedit/CollectSurfaces.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvdesignq
{
// Every roof surface of the document that is a real roof face: ceilings
// and virtual helper surfaces carry no members. With an object, only the
// roof planes of its storey (setting 161): another floor's roof over a
// member in plan is none it lies on.
template <class F> void vForEachRoofSurface(CKapDoc* pDoc, CRObject* pStoreyOf, F f)
{
    CObArray aSurfaces;
    vCollectSurfacesOfStorey(pDoc, pStoreyOf, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]);
            pSurface != nullptr && !pSurface->bIsCeiling() && !pSurface->bIsVirtual())
            f(pSurface);
}

CGPoint ptLineMid(const CRTruss& truss)
{
    CGPoint m = truss.m_Pnt[0].GetMid(truss.m_Pnt[1]);
    m.z = 0.5 * (truss.m_dEndHeight[0] + truss.m_dEndHeight[1]);
    return m;
}
}

bool bIsRafterOnTwoSurfaces(CKapDoc* pDoc, CRTruss& truss)
{
    if (truss.m_Type.m_nFamily != 5 || truss.m_Type.m_nVariant != 0 || truss.m_nEndCut[0] != 3)
        return false;
    const CGPoint m = truss.m_Pnt[0].GetMid(truss.m_Pnt[1]);
    int n = 0;
    kvdesignq::vForEachRoofSurface(pDoc, &truss, [&](CRRoofSurface* s) { n += s->bIsInside(m) ? 1 : 0; });
    return n == 2;
}

double dGetMinBearingDist(CKapDoc* pDoc, CRTruss& truss)
{
    // A member hanging from another one bears from its very start.
    if (pDoc == nullptr || (truss.nGetEndState(0) == 1 && truss.nGetEndCode(0) < 100 && truss.pGetEndObject(0) != nullptr))
        return 0.0;
    if (!truss.m_Type.bIsHipMonoOrPlatedFrame())
        return 0.0;
    // Behind the support at the start no bearing member can carry it.
    CGPointArray aSupports;
    truss.vGetEndSupports(pDoc, aSupports, 0);
    double dMin = 0.0;
    for (INT_PTR i = 0; i + 1 < aSupports.GetSize(); i += 2)
        if (std::fabs(aSupports[i].x) < 0.5)
            dMin = std::max(dMin, aSupports[i + 1].x);
    return dMin;
}

CRTruss* pFindHipAtEnd(CKapDoc* pDoc, CRTruss& truss, int iEnd)
{
    if (pDoc == nullptr)
        return nullptr;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CRTruss* pBest = nullptr;
    double dBest = -1.0;
    const CGPoint& ptFar = truss.m_Pnt[iEnd == 0 ? 1 : 0];
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        CRTruss* pOther = pTrusses->pGetTruss(i);
        // Only a hip of the truss's storey cuts its hip end: while storeys are
        // kept apart the floor below's diagonal hip under it in plan does not.
        if (pOther == nullptr || pOther == &truss || !pOther->m_Type.bIsDiagonalHipOrHipboard() ||
            pOther->pGetEndObject(1) == &truss || !pDoc->bOnOneStorey(&truss, pOther))
            continue;
        CGPoint x;
        if (!bIntersectSegments(truss.m_Pnt[0], truss.m_Pnt[1], pOther->m_Pnt[0], pOther->m_Pnt[1], x))
            continue;
        const double d = ptFar.dDist(x);
        if (d > dBest)
        {
            dBest = d;
            pBest = pOther;
        }
    }
    return pBest;
}

CRRoofSurface* pFindSurfaceBeside(CKapDoc* pDoc, CRTruss& truss, double dAngle)
{
    const CGPoint m = kvdesignq::ptLineMid(truss);
    // Just off the member's line, so that a hip between two faces sees each face on its own side.
    CGPoint q = ptPolarPnt(m, 0.5 * truss.dGetThickness() + 1.0, truss.dGetAngle() + dAngle);
    CRRoofSurface* pBest = nullptr;
    double dBest = 0.0;
    kvdesignq::vForEachRoofSurface(pDoc, nullptr,
                                   [&](CRRoofSurface* s)
                                   {
                                       if (!s->bIsInside(q))
                                           return;
                                       CGPoint h = q;
                                       s->GetSurfacePnt(h);
                                       const double d = std::fabs(h.z - m.z);
                                       if (pBest == nullptr || d < dBest)
                                       {
                                           pBest = s;
                                           dBest = d;
                                       }
                                   });
    return pBest;
}

CRRoofSurface* pFindSurfaceUnder(CKapDoc* pDoc, CRTruss& member)
{
    const CGPoint m = member.m_Pnt[0].GetMid(member.m_Pnt[1]);
    const CGPoint q = ptPolarPnt(m, 0.2 * member.m_dWidth, member.dGetAngle() + 90.0);
    CRRoofSurface* pFound = nullptr;
    kvdesignq::vForEachRoofSurface(pDoc, &member,
                                   [&](CRRoofSurface* s)
                                   {
                                       if (pFound == nullptr && s->bIsInside(q))
                                           pFound = s;
                                   });
    return pFound;
}

bool bCrossesTruss(const CGLine& line, CRTruss& truss, CGPoint& ptResult)
{
    CGLine aLines[3];
    truss.GetExtentLine(aLines[0]);
    truss.GetSideLine(aLines[1], 0);
    truss.GetSideLine(aLines[2], 2);
    for (const CGLine& l : aLines)
        if (bIntersectSegments(line.m_ptStart, line.m_ptEnd, l.m_ptStart, l.m_ptEnd, ptResult))
            return true;
    return false;
}

int nCountLadderTrusses(CRTruss& truss, CKapDoc* pDoc) { return nCountSameMark(&truss, pDoc); }

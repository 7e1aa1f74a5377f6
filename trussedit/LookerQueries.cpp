#include "trussedit/LookerQueries.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "floor/RInfillSection.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/CollectSurfaces.h"
#include "views/DegMath.h"

#include <cmath>

namespace
{
constexpr double kSquareTol = 0.02;
constexpr double kOnOutlineTol = 0.05;

CRRoofSurface* SurfaceAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRRoofSurface*>(a.GetAt(i)); }

bool bOnOutline(const CGPointArray& aOutline, const CGPoint& p)
{
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        if (bPntOnSegment(aOutline[i], aOutline.GetNextPnt(i), p, kOnOutlineTol))
            return true;
    return false;
}

// Outline points of A that lie on B's outline.
void vSharedPnts(CRRoofSurface* pA, CRRoofSurface* pB, CGPointArray& aResult)
{
    const CGPointArray& aA = pA->pGetPolygon();
    for (INT_PTR i = 0; i < aA.GetSize(); ++i)
        if (bOnOutline(pB->pGetPolygon(), aA[i]) && aResult.iFindPnt(aA[i]) < 0)
            aResult.Add(aA[i]);
}

int nCountOnOutline(const CGPointArray& aPnts, CRRoofSurface* pSurface)
{
    int n = 0;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        if (bOnOutline(pSurface->pGetPolygon(), aPnts[i]))
            ++n;
    return n;
}
} // namespace

void vGetValleyNeighbours(CKapDoc* pDoc, CRRoofSurface* pSurface, CRRoofSurface*& pN1, CRRoofSurface*& pN2)
{
    pN1 = nullptr;
    pN2 = nullptr;
    if (pSurface == nullptr)
        return;
    pN1 = pGetBaseNeighbour(pDoc, pSurface);
    if (pN1 == nullptr)
        pN1 = pGetOppositeSurfaceAcrossFlat(pDoc, pSurface);
    // The valley points are where the surface and N1 meet; without N1 the
    // surface's own corners have to tell which roof the valley runs into.
    CGPointArray aValleyPnts;
    if (pN1 != nullptr)
        vSharedPnts(pSurface, pN1, aValleyPnts);
    const bool bAlternative = aValleyPnts.GetSize() == 0;
    if (bAlternative)
        aValleyPnts = pSurface->pGetPolygon();
    const double dAcross = pSurface->dGetAngle() + 90.0;
    CObArray aAll;
    vCollectSurfaces(pDoc, true, aAll);
    int nBest = 0;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRRoofSurface* p = SurfaceAt(aAll, i);
        if (p == nullptr || p == pSurface || p == pN1 || p->bIsCeiling())
            continue;
        if (!kvsurfgeom::bParallelDirs(p->dGetAngle(), dAcross, kSquareTol))
            continue;
        const int nCount = nCountOnOutline(aValleyPnts, p);
        if (nCount > nBest)
        {
            nBest = nCount;
            pN2 = p;
        }
    }
}

bool bGetValleyPnt(CRRoofSurface* pS, CRRoofSurface* pN1, CRRoofSurface* pN2, CGPoint& ptResult)
{
    if (pS == nullptr || pN2 == nullptr)
        return false;
    const CGPointArray& aOutline = pS->pGetPolygon();
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const CGPoint& p = aOutline[i];
        if ((pN1 == nullptr || bOnOutline(pN1->pGetPolygon(), p)) && bOnOutline(pN2->pGetPolygon(), p))
        {
            ptResult = p;
            return true;
        }
    }
    return false;
}

bool bPlanesCross(CKapDoc* pDoc, CRRoofSurface* pA, CRRoofSurface* pB)
{
    if (pA == nullptr || pB == nullptr || pA->m_pMyParent == pB->m_pMyParent)
        return false;
    const CGLine a = pA->GetBaseLine(), b = pB->GetBaseLine();
    CGPoint ptCross;
    if (kvsurfgeom::bParallelDirs(a.dGetAngle(), b.dGetAngle(), 0.005) || a.bIntersect(b, ptCross))
        return false;
    CObArray aAll;
    vCollectSurfaces(pDoc, true, aAll);
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRRoofSurface* p = SurfaceAt(aAll, i);
        if (p != nullptr && p != pA && p->m_pMyParent == pA->m_pMyParent && p->GetBaseLine().bIntersect(b, ptCross))
            return true;
    }
    return false;
}

CRRoofSurfaceLine* pFindLevelLineAt(CRRoofSurface* pSurface, const CGPoint& p, double& dDir)
{
    if (pSurface == nullptr)
        return nullptr;
    for (int i = 0; i < pSurface->nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
        if (pLine == nullptr || std::fabs(pLine->m_Pnt1.z - pLine->m_Pnt2.z) > 0.1)
            continue;
        if (pLine->m_Pnt1.bNear2D(p))
        {
            dDir = dGetAngle(pLine->m_Pnt1, pLine->m_Pnt2);
            return pLine;
        }
        if (pLine->m_Pnt2.bNear2D(p))
        {
            dDir = dGetAngle(pLine->m_Pnt2, pLine->m_Pnt1);
            return pLine;
        }
    }
    return nullptr;
}

bool bIsInfillBoundary(const CRTruss* pA, const CRTruss* pB)
{
    if (pA == nullptr || pB == nullptr)
        return false;
    for (INT_PTR i = 0; i < pA->m_arInfillSections.GetSize(); ++i)
        if (const CRInfillSection* p = pA->m_arInfillSections[i]; p != nullptr && p->bUsesTruss(pA) && p->bUsesTruss(pB))
            return true;
    return false;
}

CRTruss* pGetNearestValleyTruss(const CRTrussAr& aTrusses, const CRTruss* pBeam)
{
    if (pBeam == nullptr)
        return nullptr;
    CGLine beam;
    pBeam->GetLine(beam);
    CRTruss* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* p = aTrusses.pGetTruss(i);
        if (p == nullptr || p == pBeam || p->m_Type.m_nFamily != 0 || p->m_Type.m_nVariant != 4)
            continue;
        CGLine line;
        p->GetLine(line);
        if (!kvsurfgeom::bParallelDirs(line.dGetAngle(), beam.dGetAngle(), 0.005))
            continue;
        const double d = dDistSegments(line.m_ptStart, line.m_ptEnd, beam.m_ptStart, beam.m_ptEnd);
        if (pBest == nullptr || d < dBest)
        {
            pBest = p;
            dBest = d;
        }
    }
    return pBest;
}

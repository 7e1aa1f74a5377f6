// Where a hip-end or main truss reaches the top of the roof over it, as its
// design file's geometry section states it: the plan distance from the
// truss's start and, where the roof changes pitch there, the other pitch.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/TrussGeometryQueries.h"
#include "loads/RTrussAuxData.h"
#include "roof/RRoofSurface.h"
#include "runtime/Profile.h"
#include "runtime/TypeSelect.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RRoofSurfaceValues.h"
#include "trussedit/CollectSurfaces.h"
#include "trussedit/RoofModelQueries.h"

#include <cmath>

namespace kvhipcentre
{
constexpr double dOnBaseLine = 0.02;
constexpr double dParallelTol = 0.005;
constexpr double dProbeDistance = 100.0;
constexpr double dSameSlope = 0.1;

// Which side of its own base line a surface rises to: its outline's middle
// decides, since a base may lie anywhere on the outline.
bool bRisesLeft(CRRoofSurface* pSurface)
{
    const CGPointArray& aOutline = pSurface->pGetPolygon();
    CGPoint m;
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        m.x += aOutline[i].x;
        m.y += aOutline[i].y;
    }
    if (aOutline.GetSize() > 0)
    {
        m.x /= double(aOutline.GetSize());
        m.y /= double(aOutline.GetSize());
    }
    CGPoint b1;
    pSurface->vGetBase1Pnt(b1);
    return bIsLeftOfLine(b1, pSurface->dGetAngle(), m);
}

bool bParallel(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < dParallelTol || std::fabs(d - 180.0) < dParallelTol || std::fabs(d - 360.0) < dParallelTol;
}

// The base direction of the surface as it rises to the left.
double dRisingDirection(CRRoofSurface* pSurface)
{
    return bRisesLeft(pSurface) ? pSurface->dGetAngle() : pSurface->dGetAngle() + 180.0;
}

bool bSameRisingSide(CRRoofSurface* pA, CRRoofSurface* pB)
{
    double d = std::fmod(std::fabs(dRisingDirection(pA) - dRisingDirection(pB)), 360.0);
    if (d > 180.0)
        d = 360.0 - d;
    return d < 90.0;
}

template <class Test>
CRRoofSurface* pFindOtherSurface(CKapDoc* pDoc, CRRoofSurface* pSurface, Test bTest)
{
    if (pDoc == nullptr || pSurface == nullptr)
        return nullptr;
    CObArray aAll;
    vCollectSurfaces(pDoc, true, aAll);
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        auto* p = dynamic_cast<CRRoofSurface*>(aAll[i]);
        if (p != nullptr && p != pSurface && p->nGetLayer() == pSurface->nGetLayer() && bTest(p))
            return p;
    }
    return nullptr;
}
} // namespace kvhipcentre

CRRoofSurface* pGetAdjacentSurface(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    using namespace kvhipcentre;
    return pFindOtherSurface(pDoc, pSurface, [pSurface](CRRoofSurface* p) {
        CGPoint a1, a2, b1, b2;
        pSurface->vGetBase1Pnt(a1);
        pSurface->bGetBase2Pnt(a2);
        p->vGetBase1Pnt(b1);
        p->bGetBase2Pnt(b2);
        return dDistPntLine(a1, a2, b1) <= dOnBaseLine && dDistPntLine(a1, a2, b2) <= dOnBaseLine &&
               bSameRisingSide(pSurface, p);
    });
}

CRRoofSurface* pGetAdjacentSlopedSurface(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    using namespace kvhipcentre;
    return pFindOtherSurface(pDoc, pSurface, [pSurface](CRRoofSurface* p) {
        return !p->bIsFlat() && bParallel(pSurface->dGetAngle(), p->dGetAngle()) && !bSameRisingSide(pSurface, p);
    });
}

void vWriteHipCentreKey(CKapDoc* pDoc, CRTruss& truss, const char* pszFile)
{
    using namespace kvhipcentre;
    if (pDoc == nullptr || !truss.bIsHipOrMainWithStretches(pDoc, &truss))
        return;
    CGPoint p, q;
    truss.GetSidePnt(p, -1, 0, 1);
    truss.GetSidePnt(q, -1, 1, 1);
    // A cut start begins at its cut, where the extension is already spent.
    if (truss.bHasEndCut(0))
        truss.GetCutCentreLinePnt(p, 0);
    else if (truss.m_dStartExtension != 0.0)
        p = ptPolarPnt(p, truss.m_dStartExtension, (p - q).dGetAngle());
    CGPoint x;
    if (!bGetRoofPointOverSegment(pDoc, p, q, x, &truss))
        return;
    double d = p.dDist(CGLine(p, q).GetFootPnt(x));
    // The neighbour's slope follows the distance where it differs from
    // this surface's.
    const CRRoofSurface* pOtherSlope = nullptr;
    CRRoofSurface* pSurface = pGetRoofSurfaceAt(pDoc, ptPolarPnt(p, dProbeDistance, (q - p).dGetAngle()));
    if (pSurface != nullptr)
    {
        CRRoofSurface* pNeighbour = pGetAdjacentSurface(pDoc, pSurface);
        if (pNeighbour == nullptr || pNeighbour->bIsFlat())
        {
            pNeighbour = pGetAdjacentSlopedSurface(pDoc, pSurface);
            if (pNeighbour != nullptr)
                d = dGetRidgeDistance(pSurface, pNeighbour, p, q);
        }
        if (pNeighbour != nullptr && std::fabs(pSurface->m_dPlaneAngle - pNeighbour->m_dPlaneAngle) > dSameSlope)
            pOtherSlope = pNeighbour;
    }
    const auto vWrite = [&](LPCTSTR pszValue) {
        bWriteProfileString(strDesignText(64776), "HipCentre", pszValue, pszFile);
    };
    if (pOtherSlope != nullptr)
        vWrite(CDesignText("%.2f,%.2f", d, pOtherSlope->m_dPlaneAngle));
    else
        vWrite(CDesignText("%.2f", d));
}

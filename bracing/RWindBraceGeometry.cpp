#include "bracing/RWindBraceGeometry.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

namespace kvwindgeometry
{
// A wall met within this range of distances is taken as the only one.
constexpr double dSingleWallRange = 300.0;
} // namespace kvwindgeometry

double& dKeptWindOverhang()
{
    static double dOverhang = 50.0;
    return dOverhang;
}

void vFitLineToWalls(CKapDoc* pDoc, const CGPoint& ptA, const CGPoint& ptB, double dOverhang, CGLine& wallLine,
                     CGLine& extendedLine)
{
    const double a = dGetAngle(ptA, ptB);
    CGMinValue<double, double> dMin;
    CGMaxValue<double, double> dMax;
    CRWallAr* pWalls = pDoc != nullptr ? pDoc->pGetWallAr() : nullptr;
    for (INT_PTR i = 0; pWalls != nullptr && i < pWalls->GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(pWalls->GetAt(i));
        CGPointArray aCuts;
        if (pWall == nullptr || pWall->nIntersect(ptA, ptB, aCuts, false, true) == 0)
            continue;
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            const double d = ptA.dDist(aCuts[k]);
            dMin.vConsider(d, d);
            dMax.vConsider(d, d);
        }
    }
    if (!dMin.bIsSet())
        wallLine.vSet(ptA, ptB);
    else
    {
        if (dMax.GetValue() - dMin.GetValue() <= kvwindgeometry::dSingleWallRange)
        {
            // One wall only: the line reaches on to where the kept overhang
            // leaves it at the far end.
            const double dLength = ptA.dDist(ptB);
            const double o = dKeptWindOverhang();
            const double v = dMin.GetValue() < dLength / 2.0 ? dLength - o : o;
            dMin.vConsider(v, v);
            dMax.vConsider(v, v);
        }
        wallLine.vSet(ptPolarPnt(ptA, dMin.GetValue(), a), ptPolarPnt(ptA, dMax.GetValue(), a));
    }
    extendedLine.vSet(ptPolarPnt(wallLine.m_ptStart, dOverhang, a + 180.0), ptPolarPnt(wallLine.m_ptEnd, dOverhang, a));
}

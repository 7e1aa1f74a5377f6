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

CRWindBraceValues& rKeptWindBraceValues()
{
    static CRWindBraceValues values;
    return values;
}

double& dKeptWindOverhang() { return rKeptWindBraceValues().dOverhang; }

void vCollectWallCrossings(const CObArray& aWalls, const CGPoint& ptA, const CGPoint& ptB,
                           CGMinValue<double, double>& dMin, CGMaxValue<double, double>& dMax)
{
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(aWalls.GetAt(i));
        CGPointArray aCuts;
        // The flag picks the supporting or the other walls; any wall counts.
        if (pWall == nullptr || pWall->nIntersect(ptA, ptB, aCuts, false, !pWall->bIsSupporting()) == 0)
            continue;
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
        {
            const double d = ptA.dDist(aCuts[k]);
            dMin.vConsider(d, d);
            dMax.vConsider(d, d);
        }
    }
}

void vExtendSingleWallRange(const CGPoint& ptA, const CGPoint& ptB, CGMinValue<double, double>& dMin,
                            CGMaxValue<double, double>& dMax)
{
    if (dMax.GetValue() - dMin.GetValue() > kvwindgeometry::dSingleWallRange)
        return;
    // One wall only: the line reaches on to where the kept overhang leaves it
    // at the far end, whatever overhang the caller lengthens it by.
    const double dLength = ptA.dDist(ptB);
    const double o = dKeptWindOverhang();
    const double v = dMin.GetValue() < dLength / 2.0 ? dLength - o : o;
    dMin.vConsider(v, v);
    dMax.vConsider(v, v);
}

void vFitLineToWalls(CKapDoc* pDoc, const CGPoint& ptA, const CGPoint& ptB, double dOverhang, CGLine& wallLine,
                     CGLine& extendedLine, CRTruss* pStoreyOf)
{
    const double a = dGetAngle(ptA, ptB);
    CGMinValue<double, double> dMin;
    CGMaxValue<double, double> dMax;
    // A bay of upstairs trusses is not cut by the walls of the floor below
    // while storeys are kept apart.
    CObArray aWalls;
    if (pDoc != nullptr && pStoreyOf != nullptr)
        pDoc->vGetWallsForTruss(pStoreyOf, aWalls);
    else if (pDoc != nullptr)
        aWalls.Append(*pDoc->pGetWallAr());
    vCollectWallCrossings(aWalls, ptA, ptB, dMin, dMax);
    if (!dMin.bIsSet())
        wallLine.vSet(ptA, ptB);
    else
    {
        vExtendSingleWallRange(ptA, ptB, dMin, dMax);
        wallLine.vSet(ptPolarPnt(ptA, dMin.GetValue(), a), ptPolarPnt(ptA, dMax.GetValue(), a));
    }
    extendedLine.vSet(ptPolarPnt(wallLine.m_ptStart, dOverhang, a + 180.0), ptPolarPnt(wallLine.m_ptEnd, dOverhang, a));
}

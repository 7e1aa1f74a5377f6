#include "trussedit/WallPlateData.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "walls/RWall.h"

#include <cmath>
#include <map>
#include <utility>

namespace kvwallplate
{
constexpr double dParallelTol = 0.5;

bool bParallel(const CGLine& a, const CGLine& b)
{
    double d = std::fmod(std::fabs(a.dGetAngle() - b.dGetAngle()), 180.0);
    return d < dParallelTol || d > 180.0 - dParallelTol;
}
} // namespace kvwallplate

bool bGetWallPlateData(const CRRoofPlane* pPlane, double& dHeight, double& dDistance)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pPlane == nullptr || pDoc == nullptr)
        return false;
    CRWallAr* pWalls = pDoc->pGetWallAr();
    // Rounded to the millimetre, so that equal plates count as one.
    std::map<std::pair<long, long>, int> aCounts;
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
    {
        CRRoofSurface* pSurface = pPlane->pGetSurface(i);
        if (pSurface == nullptr)
            continue;
        const CGLine base = pSurface->GetBaseLine();
        if (base.dLength2D() < 1.0)
            continue;
        for (INT_PTR j = 0; j < pWalls->GetSize(); ++j)
        {
            auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(j));
            if (pWall == nullptr || !pWall->bIsOuterWall() || !kvwallplate::bParallel(pWall->GetLine(), base))
                continue;
            const CGPoint ptMid = pWall->GetLine().GetMidPnt();
            if (!pSurface->bIsInside(ptMid))
                continue;
            const CGLine face = pWall->GetNearestSideLine(base.GetFootPnt(ptMid));
            const double dDist = base.dDistToLine(face.GetMidPnt());
            const double dTop = pWall->dGetZAtPnt(CRWall::LEVEL_UPPER, ptMid);
            ++aCounts[{std::lround(dTop), std::lround(dDist)}];
        }
    }
    int nBest = 0;
    for (const auto& [key, nCount] : aCounts)
        if (nCount > nBest)
        {
            nBest = nCount;
            dHeight = double(key.first);
            dDistance = double(key.second);
        }
    return nBest > 0;
}

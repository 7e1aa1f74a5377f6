// The roof outline over a wall, in the wall's own frame (x along the wall,
// z the roof height), which the wall plate follows on a level wall.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "roof/RRoofSurface.h"
#include "trussedit/CollectSurfaces.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvwallprofile {

// Each axis is compared on its own and y is ignored: x of 1000.0 and 1000.8 match, 1000.0 and
// 1001.0 do not.
bool bSameInXZ(const CGPoint& a, const CGPoint& b)
{
    return std::fabs(a.x - b.x) <= 0.9 && std::fabs(a.z - b.z) <= 0.9;
}

double dPlanLength(const CGPointArray& aPairs)
{
    double d = 0.0;
    // Points count in pairs, start and end of one segment. Only the run along x is added, so slope
    // and gaps between segments do not count.
    for (INT_PTR i = 0; i + 1 < aPairs.GetSize(); i += 2)
        d += std::fabs(aPairs[i + 1].x - aPairs[i].x);
    return d;
}

} // namespace kvwallprofile

void vSortSegments(CGPointArray& aPairs)
{
    std::vector<std::pair<CGPoint, CGPoint>> a;
    for (INT_PTR i = 0; i + 1 < aPairs.GetSize(); i += 2)
    {
        // Each segment is turned to run from low to high x and then sorted by its start. The pairs
        // 500 to 200 and 0 to 200 become 0 to 200 and 200 to 500.
        CGPoint p = aPairs[i], q = aPairs[i + 1];
        if (p.x > q.x)
            std::swap(p, q);
        a.emplace_back(p, q);
    }
    std::stable_sort(a.begin(), a.end(), [](const auto& u, const auto& v) { return u.first.x < v.first.x; });
    aPairs.RemoveAll();
    for (const auto& pr : a)
    {
        aPairs.Add(pr.first);
        aPairs.Add(pr.second);
    }
}

void vMergeSegments(CGPointArray& aPairs)
{
    CGPointArray aKept;
    for (INT_PTR i = 0; i + 1 < aPairs.GetSize(); i += 2)
    {
        bool bRepeat = false;
        // Starts are compared with starts and ends with ends, so the segments must have been
        // through vSortSegments: the same one stored backwards would not be recognised.
        for (INT_PTR k = 0; k + 1 < aKept.GetSize() && !bRepeat; k += 2)
            bRepeat = kvwallprofile::bSameInXZ(aKept[k], aPairs[i]) && kvwallprofile::bSameInXZ(aKept[k + 1], aPairs[i + 1]);
        if (!bRepeat)
        {
            aKept.Add(aPairs[i]);
            aKept.Add(aPairs[i + 1]);
        }
    }
    aPairs = aKept;
}

void vChainSegments(const CGPointArray& aPairs, int nStart, CGPointArray& aChain)
{
    if (nStart < 0 || 2 * nStart + 1 >= aPairs.GetSize())
        return;
    aChain.Add(aPairs[2 * nStart]);
    aChain.Add(aPairs[2 * nStart + 1]);
    // One pass forward is made, so the pairs must be sorted. Where the roof branches the first
    // match wins: after 0 to 200, the pair 200 to 500 is taken, and a later 200 to 400 no longer
    // meets the chain's end.
    for (INT_PTR i = 2 * nStart + 2; i + 1 < aPairs.GetSize(); i += 2)
        if (kvwallprofile::bSameInXZ(aPairs[i], aChain[aChain.GetSize() - 1]))
        {
            aChain.Add(aPairs[i]);
            aChain.Add(aPairs[i + 1]);
        }
}

void vKeepLongestChain(CGPointArray& aPairs)
{
    CGPointArray aBest;
    for (int n = 0; 2 * n + 1 < aPairs.GetSize(); ++n)
    {
        CGPointArray aChain;
        vChainSegments(aPairs, n, aChain);
        // Each segment is tried as a start. The comparison is strict, so of equally long chains
        // the leftmost in sorted order stays.
        if (aBest.GetSize() == 0 || kvwallprofile::dPlanLength(aChain) > kvwallprofile::dPlanLength(aBest))
            aBest = aChain;
    }
    if (aBest.GetSize() > 0)
        aPairs = aBest;
}

void CRWall::vGetRoofProfile(CKapDoc* pDoc, CRWall* pWall, CGPointArray& aResult)
{
    if (pDoc == nullptr || pWall == nullptr)
        return;
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    CGPointArray aPairs;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        if (pSurface == nullptr || pSurface->bIsCeiling())
            continue;
        // The inside test builds the surface's outline when it has none yet.
        pSurface->bIsInside(pWall->PntStart);
        CGPointArray aOnSurface;
        if (!pSurface->bGetSegmentsInside(pWall->PntStart, pWall->PntEnd, aOnSurface))
            continue;
        for (INT_PTR k = 0; k < aOnSurface.GetSize(); ++k)
        {
            CGPoint p = aOnSurface[k];
            pSurface->GetSurfacePnt(p);
            aPairs.Add(p);
        }
    }
    if (aPairs.GetSize() < 2)
        return;
    const double dAngle = pWall->dGetAngle();
    for (INT_PTR k = 0; k < aPairs.GetSize(); ++k)
    {
        CGPoint p = aPairs[k];
        // Turning about the wall's start by minus its angle lays the wall along x. For a wall at
        // 90 degrees from (100, 100), the point (100, 400) becomes (400, 100): x counts from the
        // start's own x, not from zero.
        vRotateCGPoint(pWall->PntStart, aPairs[k], -dAngle, p);
        // The turn is in plan only, so the roof height is put back.
        p.z = aPairs[k].z;
        aPairs[k] = p;
    }
    vSortSegments(aPairs);
    vMergeSegments(aPairs);
    // The pairs are added to what the caller already has. Gaps and branches remain, as
    // vKeepLongestChain is not applied here.
    aResult.Append(aPairs);
}


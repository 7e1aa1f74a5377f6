/*
 * Gives the plan outline of a wall or truss as a point array, made on demand. With the cache open
 * it is stored by object address and made once; with it closed a single shared array is refilled
 * by each call, so a caller needing two outlines must copy the first. The cache must be closed
 * before objects move or die.
 */
#include "core/RPlanFootprint.h"

#include "core/GPointArray.h"
#include "truss/Truss.h"
#include "walls/RWall.h"

#include <map>
#include <memory>

namespace kvfootprint
{
struct CRCache
{
    std::map<const CRObject*, CGPointArray> m_mapFootprints;
};
std::unique_ptr<CRCache> g_pCache;
CGPointArray g_aUncached;

void vBuild(CRObject* pObject, CGPointArray& aResult)
{
    aResult.RemoveAll();
    if (auto* pWall = dynamic_cast<CRWall*>(pObject))
    {
        CGPoint aCorners[4];
        pWall->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
        for (const CGPoint& p : aCorners)
            aResult.Add(p);
    }
    else if (auto* pTruss = dynamic_cast<CRTruss*>(pObject))
    {
        CGPoint aPnts[6];
        int nCount = 0;
        pTruss->vGetPlanOutline(aPnts, &nCount);
        // The array holds six points, so a larger count is cut off here.
        for (int i = 0; i < nCount && i < 6; ++i)
            aResult.Add(aPnts[i]);
    }
}
} // namespace kvfootprint

const CGPointArray* pGetPlanFootprint(CRObject* pObject)
{
    using namespace kvfootprint;
    if (g_pCache == nullptr)
    {
        vBuild(pObject, g_aUncached);
        return &g_aUncached;
    }
    auto it = g_pCache->m_mapFootprints.find(pObject);
    if (it == g_pCache->m_mapFootprints.end())
    {
        // Map entries stay in place when others are added, so earlier results remain valid until
        // the cache closes. Empty footprints are kept too.
        it = g_pCache->m_mapFootprints.emplace(pObject, CGPointArray()).first;
        vBuild(pObject, it->second);
    }
    return &it->second;
}

void vBeginFootprintCache() { kvfootprint::g_pCache = std::make_unique<kvfootprint::CRCache>(); }

void vEndFootprintCache() { kvfootprint::g_pCache.reset(); }

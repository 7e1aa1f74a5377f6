// Walls whose top follows the roof: the roof heights over their ends.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "roof/RRoofSurface.h"
#include "trussedit/RoofSurfaceAt.h"
#include "walls/RWallType.h"

#include <cmath>

bool bIsUnderRoof(CKapDoc* pDoc, CGPoint& p)
{
    CRRoofSurface* pSurface = pGetHighestRoofSurfaceAt(pDoc, p);
    if (pSurface == nullptr)
        return false;
    pSurface->GetSurfacePnt(p);
    return true;
}

namespace {

// The lowest height of an end; of two heights within 1 of each other the
// corner farther along the wall counts.
struct CRWallMinTracker
{
    bool bSet = false;
    double dZ = 0.0;
    double dStation = 0.0;
    CGPoint pt;

    void vConsider(const CGPoint& p, double dAtStation)
    {
        if (bSet && std::fabs(p.z - dZ) <= 1.0)
        {
            if (dAtStation > dStation)
                vTake(p, dAtStation);
            return;
        }
        if (!bSet || p.z < dZ)
            vTake(p, dAtStation);
    }
    void vTake(const CGPoint& p, double dAtStation)
    {
        bSet = true;
        dZ = p.z;
        dStation = dAtStation;
        pt = p;
    }
};

} // namespace

void CRWall::vUpdatePlaneHeights()
{
    if (!bHeightFromRoof())
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    CRWallMinTracker aTrackers[2];
    const int nLayers = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
    for (int nLayer = 0; nLayer < 2 && nLayer < nLayers; ++nLayer)
    {
        if (nLayer == 1 && !pWallType->m_bSupport)
            break;
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        bool bAllUnder = true;
        for (CGPoint& p : c)
            bAllUnder = bIsUnderRoof(pDoc, p) && bAllUnder;
        if (!bAllUnder)
            continue;
        aTrackers[0].vConsider(c[0], dGetStation(c[0]));
        aTrackers[0].vConsider(c[1], dGetStation(c[1]));
        aTrackers[1].vConsider(c[3], dGetStation(c[3]));
        aTrackers[1].vConsider(c[2], dGetStation(c[2]));
    }
    if (!aTrackers[0].bSet || !aTrackers[1].bSet)
    {
        m_bUsePlaneHeight = 0;
        return;
    }
    dPlaneHeight[0] = aTrackers[0].dZ;
    dPlaneHeight[1] = aTrackers[1].dZ;
    if (std::fabs(dPlaneHeight[0] - dPlaneHeight[1]) > 0.1)
    {
        // The roof line through the two lowest corners, read at the ends.
        const double s0 = aTrackers[0].dStation, s1 = aTrackers[1].dStation;
        if (std::fabs(s1 - s0) > 1e-9)
        {
            const double dSlope = (aTrackers[1].dZ - aTrackers[0].dZ) / (s1 - s0);
            for (short n = 0; n < 2; ++n)
                dPlaneHeight[n] = aTrackers[0].dZ + dSlope * (dGetStation(Pnt(n)) - s0);
        }
    }
    m_bUsePlaneHeight = 1;
}

void CRWall::vUpdateSides()
{
    vUpdatePlaneHeights();
    // Corners kept from before would still carry the old upper edge.
    vRefreshOutlineCache();
}

void vUpdateWallSides(CRObAr& aWalls)
{
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i)))
            pWall->vUpdateSides();
}

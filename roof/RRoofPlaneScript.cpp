// Roof planes in the design script: a plane of one surface as a manual roof
// by its corners, any other as a combined roof by its limit lines with the
// pitch of the surface on each.
#include "roof/RRoofPlane.h"

#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceGeom.h"
#include "script/RScriptOut.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvplanescript
{
constexpr double dParallelTol = 0.005;
constexpr short nVirtualType = 2;
constexpr double dGablePitch = 90.0;
constexpr double dPi = 3.14159265358979323846;

// A point well inside an outline: the average of its corners when that is
// inside (every convex outline), else one beside the middle of an edge.
CGPoint ptInside(const CGPointArray& aOutline)
{
    auto bWellInside = [&](const CGPoint& p) { return aOutline.bIsInside(p) && !aOutline.bIsOnOutline(p); };
    const CGPoint ptAverage = aOutline.GetAveragePnt();
    if (bWellInside(ptAverage))
        return ptAverage;
    for (double dStep : {50.0, 5.0, 0.5})
        for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        {
            const CGPoint a = aOutline[i];
            const CGPoint b = aOutline.GetNextPnt(i);
            const double dLength = std::hypot(b.x - a.x, b.y - a.y);
            if (dLength <= 2.0 * dStep)
                continue;
            for (double dSide : {1.0, -1.0})
            {
                const CGPoint p((a.x + b.x) / 2.0 - dSide * dStep * (b.y - a.y) / dLength,
                                (a.y + b.y) / 2.0 + dSide * dStep * (b.x - a.x) / dLength);
                if (bWellInside(p))
                    return p;
            }
        }
    return aOutline[0];
}
} // namespace kvplanescript

void CRRoofPlane::vWriteRoofType(CRScriptOut& out, short nKind, bool bVirtual) const
{
    const short nType = bVirtual ? kvplanescript::nVirtualType : nKind;
    if (nType == out.nGetLastRoofType())
        return;
    out.vWriteLine("SetRoofType %i", (int)nType);
    out.vSetLastRoofType(nType);
}

CRRoofSurface* CRRoofPlane::pGetSurfaceOnLine(const CRPlaneLimitLine* pLine) const
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(i);
        if (!kvsurfgeom::bParallelDirs(pSurface->dGetAngle(), const_cast<CRPlaneLimitLine*>(pLine)->dGetAngle(),
                                       kvplanescript::dParallelTol))
            continue;
        const CRPlaneLimitLine* b1 = pSurface->m_pBase1Line;
        const CRPlaneLimitLine* b2 = pSurface->m_pBase2Line;
        const CRPlaneLimitLine* pNext = pLine->m_pNext;
        const CRPlaneLimitLine* pPrev = pLine->m_pPrev;
        if ((b1 == pLine && (b2 == pLine || b2 == pNext || b2 == pPrev))
            || (b2 == pLine && (b1 == pNext || b1 == pPrev)) || (b1 == pNext && b2 == pPrev)
            || (b1 == pPrev && b2 == pNext))
            return pSurface;
    }
    return nullptr;
}

void CRRoofPlane::vWriteDesignScript(CRScriptOut& out)
{
    // A plane of automatic ceilings is made afresh from the roofs at every
    // model update. Written, it would come back as a virtual roof (the
    // script's type 2) that no update removes, under the one made anew.
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        if (m_aSurfaces.pGetSurface(i)->nGetSurfaceKind() == CRRoofSurface::KIND_AUTO_CEILING)
            return;
    if (m_aSurfaces.GetSize() == 1)
    {
        CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(0);
        CGPointArray aAll, aPnts;
        pSurface->vGetLinePnts(aAll);
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            bool bSeen = false;
            for (INT_PTR k = 0; k < aPnts.GetSize() && !bSeen; ++k)
                bSeen = aPnts[k].bEqual(aAll[i]);
            if (!bSeen)
                aPnts.Add(aAll[i]);
        }
        if (aPnts.GetSize() < 3)
            return;
        vWriteRoofType(out, pSurface->nGetSurfaceKind(), pSurface->bIsVirtual());
        out.vWriteLine("StartManRoof %.2f,%.2f,%.2f", aPnts[0].x, aPnts[0].y, aPnts[0].z);
        for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
            out.vWriteLine("NextManPnt %.2f,%.2f,%.2f", aPnts[i].x, aPnts[i].y, aPnts[i].z);
        out.vWriteLine("EndManRoof");
        return;
    }
    if (m_LimitArea.nGetCount() < 3)
        return;
    CObArray aChain;
    CRPlaneLimitLine* pFirst = m_LimitArea.pGetLine(0);
    for (CRPlaneLimitLine* pLine = pFirst; pLine != nullptr;)
    {
        aChain.Add(pLine);
        pLine = pLine->m_pNext;
        if (pLine == pFirst)
            break;
    }
    if (aChain.GetSize() < 3)
        return;
    out.vWriteLine("StartCombinedRoof %.2f,%.2f", pFirst->m_Pnt1.x, pFirst->m_Pnt1.y);
    CRRoofSurface* pHeightSurface = nullptr;
    for (INT_PTR i = 0; i < aChain.GetSize(); ++i)
    {
        const auto* pLine = static_cast<const CRPlaneLimitLine*>(aChain.GetAt(i));
        CRRoofSurface* pSurface = pGetSurfaceOnLine(pLine);
        if (pSurface == nullptr)
        {
            out.vWriteLine("NextCombinedPnt %.2f,%.2f,%.2f", pLine->m_Pnt2.x, pLine->m_Pnt2.y, kvplanescript::dGablePitch);
            continue;
        }
        if (pHeightSurface == nullptr)
            pHeightSurface = pSurface;
        vWriteRoofType(out, pSurface->nGetSurfaceKind(), pSurface->bIsVirtual());
        out.vWriteLine("NextCombinedPnt %.2f,%.2f,%.2f,%d", pLine->m_Pnt2.x, pLine->m_Pnt2.y, pSurface->m_dPlaneAngle,
                       (int)pSurface->m_bClipConn);
    }
    if (pHeightSurface == nullptr || pHeightSurface->pGetPolygon().GetSize() < 3)
    {
        // No surface to hold the height: the reader keeps the plane as built.
        const CGPoint& ptLast = static_cast<const CRPlaneLimitLine*>(aChain.GetAt(aChain.GetSize() - 1))->m_Pnt1;
        out.vWriteLine("EndCombinedRoofZ %.2f,%.2f,%.2f", ptLast.x, ptLast.y, ptLast.z);
        return;
    }
    // The reader makes the height at the point level + depth / cos(pitch) +
    // tan(pitch) x offset, with the pitch of the surface that holds the
    // point and the top-chord depth the script last set. So the point is
    // one inside the first surface (a corner may belong to its neighbour
    // too), the offset 0, and the level the one that gives the surface's
    // own height there, for the depth this script sets, whatever depth the
    // project reading it has. The fourth item and the depth lines tell such
    // a line from one of older scripts, whose third item was the height and
    // which still read as they always did.
    CGPoint ptHeight = kvplanescript::ptInside(pHeightSurface->pGetPolygon());
    pHeightSurface->GetSurfacePnt(ptHeight);
    const int nDepth = std::max(1, out.nGetTopChordDepth());
    CString strPitch;
    strPitch.Format("%.2f", pHeightSurface->m_dPlaneAngle);
    const double dCos = std::cos(std::atof(strPitch) * kvplanescript::dPi / 180.0);
    const double dLevel = std::fabs(dCos) < 0.001 ? ptHeight.z - nDepth : ptHeight.z - nDepth / dCos;
    out.vWriteLine("TCDepth:=%d", nDepth);
    out.vWriteLine("EndCombinedRoofZ %.2f,%.2f,0.00,%.2f", ptHeight.x, ptHeight.y, dLevel);
    out.vWriteLine("TCDepth:=0");
}

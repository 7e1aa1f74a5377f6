// Roof planes in the design script: a plane of one surface as a manual roof
// by its corners, any other as a combined roof by its limit lines with the
// pitch of the surface on each.
#include "roof/RRoofPlane.h"

#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofSurface.h"
#include "roof/RSurfaceGeom.h"
#include "script/RScriptOut.h"

namespace kvplanescript
{
constexpr double dParallelTol = 0.005;
constexpr short nVirtualType = 2;
constexpr double dGablePitch = 90.0;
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

void CRRoofPlane::vWriteRoofScript(CRScriptOut& out)
{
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
    CGPoint ptHeight;
    if (pHeightSurface != nullptr && pHeightSurface->pGetPolygon().GetSize() > 0)
    {
        ptHeight = pHeightSurface->pGetPolygon()[0];
        pHeightSurface->GetSurfacePnt(ptHeight);
    }
    else
        ptHeight = static_cast<const CRPlaneLimitLine*>(aChain.GetAt(aChain.GetSize() - 1))->m_Pnt1;
    out.vWriteLine("EndCombinedRoofZ %.2f,%.2f,%.2f", ptHeight.x, ptHeight.y, ptHeight.z);
}

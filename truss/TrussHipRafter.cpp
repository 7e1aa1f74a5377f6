// Two small per-truss edits of the frame's truss commands: the sideways
// displacement of a hip rafter between its two roof surfaces, and locking
// the load transfer to the carriers found so far.
#include "truss/Truss.h"

#include "loads/RTrussAuxData.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/TypeSelect.h"

#include <cmath>

namespace kvtrusshiprafter
{
// The surface kind at which a hip surface's neighbour becomes the main roof.
constexpr short nHipKind = 3;

double dTanPitch(const CRRoofSurface* pSurface) { return std::tan(pSurface->m_dPlaneAngle * M_PI / 180.0); }
} // namespace kvtrusshiprafter

void CRTruss::vDisplaceHipRafter()
{
    using namespace kvtrusshiprafter;
    for (short i = 0; i < 2; ++i)
    {
        if (m_nEndCode[i] != 101 && m_nEndCode[i] != 102)
            continue;
        // Only the first such end counts, whether or not it can be moved.
        CRRoofSurfaceLine* pUnder = pFindEndSurfaceLine(i);
        auto* pLinked = dynamic_cast<CRRoofSurfaceLine*>(m_pEndObject[i]);
        if (pUnder == nullptr || pLinked == nullptr || pUnder->m_pSurface == nullptr || pLinked->m_pSurface == nullptr)
            return;
        const CRRoofSurface* pUnderSurface = pUnder->m_pSurface;
        const CRRoofSurface* pLinkedSurface = pLinked->m_pSurface;
        double dRatio = 0.0;
        CRRoofSurfaceLine* pFarLine = pUnder;
        if (pUnderSurface->nGetSurfaceKind() == nHipKind)
        {
            if (pLinkedSurface->nGetSurfaceKind() <= nHipKind)
                return;
            const double dBelow = dTanPitch(pLinkedSurface);
            if (dBelow == 0.0)
                return;
            dRatio = dTanPitch(pUnderSurface) / dBelow;
        }
        else
        {
            if (pUnderSurface->nGetSurfaceKind() < nHipKind + 1 || pLinkedSurface->nGetSurfaceKind() != nHipKind)
                return;
            const double dBelow = dTanPitch(pUnderSurface);
            if (dBelow == 0.0)
                return;
            dRatio = dTanPitch(pLinkedSurface) / dBelow;
            pFarLine = pLinked;
        }
        const double dThickness = dGetThickness();
        double dOffset = dThickness / 2.0 - dThickness / (dRatio * dRatio + 1.0);
        CGPoint ptStart, ptEnd;
        pFarLine->vGetPnts(ptStart, ptEnd);
        const CGPoint ptFar = ptStart.bNear2D(m_Pnt[i]) ? ptEnd : ptStart;
        if (bIsLeftOfLine(m_Pnt[0], dGetAngle(), ptFar))
            dOffset = -dOffset;
        m_dSideOffset = dOffset;
        return;
    }
}

void CRTruss::vReplaceTransferSources()
{
    if (m_pAux == nullptr)
        return;
    // Each carrier once, even when it takes several of the supports.
    CObArray aDone;
    for (INT_PTR i = 0; i < m_pAux->m_aCarriers.GetSize(); ++i)
    {
        CRTruss* pCarrier = m_pAux->m_aCarriers[i].first;
        if (pCarrier == nullptr || pCarrier == this || nFindInArray(aDone, pCarrier) >= 0)
            continue;
        aDone.Add(pCarrier);
        pCarrier->pGetAuxData()->vLockIncomingFrom(this, pCarrier);
    }
}

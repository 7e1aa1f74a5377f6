// What identical-truss matching asks of a truss beyond its geometry: the
// macro it came from, the design values it takes over with a new mark and
// the bearing of a cut-off overhang.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "loads/RTrussAuxData.h"

#include <cmath>

namespace
{
// How near a wall support must lie to an overhang's station to carry it.
constexpr double dCutOffReach = 500.0;

// The truss's level at the plan point, along its placement line.
double dLevelAt(CRTruss& truss, const CGPoint& p)
{
    const CGPoint& a = *truss.pGetPnt(0);
    const CGPoint& b = *truss.pGetPnt(1);
    const double dLength = a.dDist(b);
    if (dLength < 1e-4)
        return truss.m_dEndHeight[0];
    const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (dLength * dLength);
    return truss.m_dEndHeight[0] + t * (truss.m_dEndHeight[1] - truss.m_dEndHeight[0]);
}

// The other truss of the document whose placement line passes nearest to the
// point, within the reach.
CRTruss* pFindNearestTruss(CKapDoc* pDoc, CRTruss* pSelf, const CGPoint& p)
{
    CRTruss* pBest = nullptr;
    double dBest = dCutOffReach;
    CRTrussAr& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        // The overhang is cut off against a truss of its own storey: while
        // storeys are kept apart the floor below's truss right under the end
        // gives it neither a support nor that support's height.
        if (pOther == nullptr || pOther == pSelf || !pDoc->bOnOneStorey(pSelf, pOther))
            continue;
        const double d = dDistPntSegment(p, *pOther->pGetPnt(0), *pOther->pGetPnt(1));
        if (d < dBest)
        {
            dBest = d;
            pBest = pOther;
        }
    }
    return pBest;
}
} // namespace

bool CRTruss::bIsFromSpecialMacro() const
{
    const int n = nGetMacroNumber();
    return n == 149 || n == 150 || (n >= 152 && n <= 155);
}

void CRTruss::vCopyDesignData(const CRTruss* pSource)
{
    // The same values the trusses of one mark share when a project is read.
    vCopyDesignSettingsFrom(pSource);
}

void CRTruss::vAddCutEndStations(CKapDoc* pDoc, CGPointArray& aSupports)
{
    if (pDoc == nullptr)
        return;
    for (int i = 0; i < 2; ++i)
    {
        if (!bGetEndCutOption(i))
            continue;
        CRTruss* pPartner = m_pAux != nullptr ? m_pAux->m_pCutPartner[i] : nullptr;
        CGPoint ptEnd = m_Pnt[i];
        if (pPartner != nullptr)
            ptEnd = m_pAux->m_CutPnt[i];
        else
            pPartner = pFindNearestTruss(pDoc, this, ptEnd);
        if (pPartner == nullptr)
            continue;
        const double dStation = m_Pnt[0].dDist(ptEnd);
        if (bAnyPntNearX(aSupports, dStation, dCutOffReach))
            continue;
        // Heights in the support list are taken from the truss's own level.
        const double z = dLevelAt(*pPartner, ptEnd) - m_dEndHeight[0];
        aSupports.Add(CGPoint(dStation, 0.0, z));
        aSupports.Add(CGPoint(dStation, 0.0, z));
    }
}

// The overhang of a roof surface beyond the wall that carries its eaves: the
// height calculator at the wall reads it and moves the eaves to a new one.
#include "roof/RRoofSurface.h"

#include "core/GeomFunc.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RSurfaceGeom.h"
#include "roof/RoofQueries.h"
#include "roof/TanDeg.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvsurfoverhang
{
constexpr short nOuterSide = 3;

bool bHasEnd(const CRPlaneLimitLine* pLine, const CGPoint& p) { return pLine->m_Pnt1.bNear2D(p) || pLine->m_Pnt2.bNear2D(p); }

// From the base-1 line along the chain one way until the line holding base
// point 2; false when the chain ends or comes round first.
bool bWalk(CRPlaneLimitLine* pStart, const CGPoint& ptEnd, bool bForward, CObArray& aLines, double& dLength)
{
    dLength = 0.0;
    for (CRPlaneLimitLine* pLine = pStart; pLine != nullptr;)
    {
        aLines.Add(pLine);
        dLength += pLine->m_Pnt1.dDist(pLine->m_Pnt2);
        if (bHasEnd(pLine, ptEnd))
            return true;
        pLine = bForward ? pLine->m_pNext : pLine->m_pPrev;
        if (pLine == pStart)
            break;
    }
    return false;
}
} // namespace kvsurfoverhang

void CRRoofSurface::vGetBaseLines(CObArray& aLines) const
{
    using namespace kvsurfoverhang;
    if (m_pBase1Line == nullptr)
        return;
    CObArray aForward, aBackward;
    double dForward = 0.0, dBackward = 0.0;
    const bool bForward = bWalk(m_pBase1Line, m_Base2Pnt, true, aForward, dForward);
    const bool bBackward = bWalk(m_pBase1Line, m_Base2Pnt, false, aBackward, dBackward);
    if (!bForward && !bBackward)
        return;
    const bool bTakeForward = bForward && (!bBackward || dForward < dBackward);
    aLines.Append(bTakeForward ? aForward : aBackward);
}

double CRRoofSurface::dGetOverhangAtWall(CKapDoc* pDoc, CRWall* pWall) const
{
    if (pDoc == nullptr || pWall == nullptr)
        return 0.0;
    const CGLine side = GetWallSideLine(pWall, kvsurfoverhang::nOuterSide);
    const CGPoint ptMid((side.m_ptStart.x + side.m_ptEnd.x) / 2.0, (side.m_ptStart.y + side.m_ptEnd.y) / 2.0, 0.0);
    CGLine base = GetBaseLine();
    // The base line reaches as far as the roof does.
    const double dAngle = base.dGetAngle();
    base = CGLine(ptPolarPnt(base.m_ptStart, -1e7, dAngle), ptPolarPnt(base.m_ptEnd, 1e7, dAngle));
    return base.dSignedDist(ptMid, 1);
}

void CRRoofSurface::vSetOverhang(CKapDoc* pDoc, CRWall*, double dOverhang)
{
    vMoveOverhangBy(dOverhang - dGetOverhang(pDoc));
}

void CRRoofSurface::vSetOverhangAtWall(CKapDoc* pDoc, CRWall* pWall, double dOverhang)
{
    if (pDoc == nullptr || pWall == nullptr)
        return;
    vMoveOverhangBy(dOverhang - dGetOverhangAtWall(pDoc, pWall));
}

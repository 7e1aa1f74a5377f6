// Questions asked of one member in plan: where its sides start and end,
// its axis reaching back by the start extension, how another member turns
// against it, its tilted section line and whether a fire wall stands
// across it. None of them changes the member.
#include "truss/Truss.h"

#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "views/DegMath.h"
#include "walls/RWall.h"

#include <cmath>


CGPoint& CRTruss::GetEndSidePnt(CGPoint& ptResult, int nSide, int iEnd, short nMode)
{
    return GetExtentSidePnt(ptResult, nSide, iEnd, nMode);
}

CGLine& CRTruss::GetExtendedAxisLine(CGLine& result, short nMode)
{
    CGPoint s[2];
    for (int e = 0; e < 2; ++e)
    {
        if (bHasEndCut(short(e)))
            GetSidePnt(s[e], -1, e, nMode);
        else
            GetEndSidePnt(s[e], -1, e, nMode);
    }
    const double a = kvdeg::dDirOfDelta(s[0].x - s[1].x, s[0].y - s[1].y);
    CGPoint ptStart = s[0];
    vPolarPnt(s[0], m_dStartExtension, a, ptStart);
    result.vSet(ptStart, s[1]);
    return result;
}

double dFoldToHalfTurn(double d)
{
    while (d > 180.0)
        d -= 360.0;
    while (d < -180.0)
        d += 360.0;
    if (d >= 180.0)
        d -= 180.0;
    else if (d < 0.0)
        d += 180.0;
    return d;
}

double CRTruss::dGetRelativeAngle(CRTruss* pOther)
{
    double d = dFoldToHalfTurn(pOther->dGetAngle() - dGetAngle());
    CGLine mine, other;
    GetLine(mine);
    pOther->GetLine(other);
    if (mine.bIsLeft(other.GetMidPnt()))
        d = -d;
    return d;
}

double CRTruss::dGetMemberDepth() const { return dGetDesignDim(nullptr); }

CGLine& CRTruss::GetRotatedSectionLine(CGLine& result)
{
    CGPoint m = m_Pnt[0].GetMid(m_Pnt[1]);
    m.z = m_dEndHeight[0];
    const double dDepth = dGetMemberDepth();
    const double r = m_dRotation - 90.0;
    const double u = dDepth * dCosDeg(r), v = dDepth * dSinDeg(r);
    CGPoint n = m;
    vPolarPnt(m, u, dGetAngle() + 90.0, n);
    n.z = m_dEndHeight[0] + std::fabs(v);
    result.vSet(m, n);
    return result;
}

bool CRTruss::bCrossesExtentLine(const CGLine& line, CGPoint& ptResult)
{
    CGLine extent;
    GetExtentLine(extent);
    if (line.bIntersect(extent, ptResult))
        return true;
    for (int i = 0; i < 2; ++i)
        if (extent.bContains(line.GetPnt(i)))
        {
            ptResult = line.GetPnt(i);
            return true;
        }
    return false;
}

bool CRTruss::bFirewallBetweenExtremes(const CObArray& aWalls, int nWhich)
{
    return pGetFirewallBetweenExtremes(aWalls, nWhich) != nullptr;
}

INT_PTR CRTruss::nFirstFirewall(const CObArray& aWalls)
{
    INT_PTR iFirst = 0;
    for (; iFirst < aWalls.GetSize(); ++iFirst)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls[iFirst]); pWall != nullptr && pWall->bIsFirewall())
            break;
    return iFirst;
}

CRWall* CRTruss::pGetFirewallBetweenExtremes(const CObArray& aWalls, int nWhich)
{
    return pGetFirewallBetweenExtremes(aWalls, nWhich, nFirstFirewall(aWalls));
}

CRWall* CRTruss::pGetFirewallBetweenExtremes(const CObArray& aWalls, int nWhich, INT_PTR iFirst)
{
    // Most storeys have no fire wall: the member's ends are measured only
    // when one is there to cross.
    if (iFirst >= aWalls.GetSize())
        return nullptr;
    CGPoint p, q;
    GetExtremePnt(p, nWhich);
    GetExtremePnt(q, 1 - nWhich);
    for (INT_PTR i = iFirst; i < aWalls.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls[i]); pWall != nullptr && pWall->bFirewallCrosses(p, q))
            return pWall;
    return nullptr;
}

void CRTruss::vGetPlanRect(CGPoint pts[4])
{
    const double a = dGetAngle();
    const double t = dGetThickness();
    GetEndSidePnt(pts[0], -1, 0, 0);
    vPolarPnt(pts[0], t, a + 90.0, pts[1]);
    vPolarPnt(pts[1], dGetLength(), a, pts[2]);
    vPolarPnt(pts[2], t, a - 90.0, pts[3]);
}

CGPoint& CRTruss::GetSideCrossing(CGPoint& ptResult, const CGPoint& ptA, const CGPoint& ptB, const CGPoint& ptRef)
{
    CGPoint k[4];
    vGetPlanRect(k);
    const double dLine = kvdeg::dDirOfDelta(ptB.x - ptA.x, ptB.y - ptA.y);
    // A side parallel to the line leaves the intersection's fallback point,
    // which is passed on: the caller's value is never left as it came.
    CGPoint c0, c1;
    iIntersectDirsPnt(ptA, dLine, k[0], dGetAngle(), c0);
    iIntersectDirsPnt(ptA, dLine, k[1], dGetAngle(), c1);
    ptResult = c1.dDist(ptRef) < c0.dDist(ptRef) ? c1 : c0;
    return ptResult;
}

CGPoint GetNearerPnt(const CGPoint& a, const CGPoint& b, const CGPoint& r)
{
    return r.dDist(a) < r.dDist(b) ? a : b;
}

CGPoint GetVerticalNormal(const CGPoint& p, const CGPoint& q)
{
    const CGPoint d = q - p;
    const CGPoint e = CGPoint(0.0, 0.0, 1.0).Cross(d);
    CGPoint f = e.Cross(d);
    const double dLen = f.dLength();
    if (dLen > 0.0)
        f = f * (1.0 / dLen);
    return f;
}

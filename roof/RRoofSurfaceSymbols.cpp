// The slope arrows of a roof surface: one across the base line pointing up
// the roof, one beside a sloping base line along it.
#include "roof/RRoofSurface.h"

#include "core/GeomFunc.h"
#include "roof/RSurfaceGeom.h"
#include "views/DegMath.h"

namespace kvsurfsym
{
constexpr double dOnEdgeTol = 0.05;
constexpr double dSecondAnchor = 500.0;

CGPoint BaseMid(const CGPoint& a, const CGPoint& b) { return CGPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0); }

// The farthest point ahead of the start where the line at the direction
// meets an outline edge; the start itself when there is none.
CGPoint FarthestCross(const CGPointArray& aOutline, const CGPoint& ptFrom, double dAngle)
{
    const double c = dCosDeg(dAngle), s = dSinDeg(dAngle);
    CGPoint ptResult = ptFrom;
    double dBest = 0.0;
    const INT_PTR n = aOutline.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& e1 = aOutline[i];
        const CGPoint& e2 = aOutline[(i + 1) % n];
        CGPoint ptCross;
        if (e1.bNear2D(e2) || iIntersectDirsPnt(ptFrom, dAngle, e1, ::dGetAngle(e1, e2), ptCross) == 0 ||
            !bPntOnSegment(e1, e2, ptCross, dOnEdgeTol))
            continue;
        const double t = (ptCross.x - ptFrom.x) * c + (ptCross.y - ptFrom.y) * s;
        if (t > dBest)
        {
            dBest = t;
            ptResult = CGPoint(ptCross.x, ptCross.y, 0.0);
        }
    }
    return ptResult;
}
} // namespace kvsurfsym

void CRRoofSurface::vBuildSlopeSymbols(const CGPointArray* pOutline)
{
    if (pOutline == nullptr && m_Polygon.GetSize() == 0)
    {
        vMakeDefaultSymbol();
        return;
    }
    const double dBase = ::dGetAngle(m_Base1Pnt, m_Base2Pnt);
    const double d = m_dPlaneAngle < 0.0 ? dBase + 180.0 : dBase;
    vMakeSlopeSymbol(GetSymbolAnchor(0), d, m_aSymbol1);
    vMakeSlopeSymbol(GetSymbolAnchor(1), dBase + 90.0 + (m_dHeightBase2 > m_dHeightBase1 ? 180.0 : 0.0), m_aSymbol2);
}

CGPoint CRRoofSurface::GetSymbolAnchor(int nSymbol) const
{
    const double dBase = ::dGetAngle(m_Base1Pnt, m_Base2Pnt);
    CGPoint ptMid = kvsurfsym::BaseMid(m_Base1Pnt, m_Base2Pnt);
    if (nSymbol == 1)
    {
        CGPoint ptAnchor;
        vPolarPnt(ptMid, kvsurfsym::dSecondAnchor, dBase + 90.0, ptAnchor);
        return ptAnchor;
    }
    CGPointArray aOutline(m_Polygon);
    kvsurfgeom::vTurnCounterClockwise(aOutline);
    const double dUp = (m_dPlaneAngle < 0.0 ? dBase + 180.0 : dBase) + 90.0;
    const CGPoint ptFar = kvsurfsym::FarthestCross(aOutline, ptMid, dUp);
    // A flat surface has no up side: its arrow sits midway across it.
    if (bIsFlat())
    {
        const CGPoint ptBack = kvsurfsym::FarthestCross(aOutline, ptFar, dUp + 180.0);
        if (!ptBack.bNear2D(ptFar))
            ptMid = ptBack;
    }
    return kvsurfsym::BaseMid(ptMid, ptFar);
}

void CRRoofSurface::vMakeSlopeSymbol(const CGPoint& ptAnchor, double dRotation, CGPointArray& aResult) const
{
    const double a = m_dSymbolSize;
    const double x = ptAnchor.x, y = ptAnchor.y;
    aResult.RemoveAll();
    aResult.Add(CGPoint(x, y + a / 2.0));
    aResult.Add(CGPoint(x, y - a / 2.0));
    aResult.Add(CGPoint(x - a / 10.0, y - 3.0 * a / 10.0));
    aResult.Add(CGPoint(x + a / 10.0, y - 3.0 * a / 10.0));
    aResult.Add(CGPoint(x, y - 3.0 * a / 10.0));
    if (bIsFlat())
    {
        aResult.Add(CGPoint(x - a / 10.0, y + a / 2.0));
        aResult.Add(CGPoint(x + a / 10.0, y + a / 2.0));
        aResult.Add(CGPoint(x, y + a / 2.0 + a / 5.0));
    }
    for (INT_PTR i = 0; i < aResult.GetSize(); ++i)
        vRotateCGPoint(ptAnchor, aResult[i], dRotation, aResult[i]);
}

void CRRoofSurface::vMakeDefaultSymbol()
{
    // The plain arrow at the base middle, without a flat surface's head.
    vMakeSlopeSymbol(kvsurfsym::BaseMid(m_Base1Pnt, m_Base2Pnt), ::dGetAngle(m_Base1Pnt, m_Base2Pnt), m_aSymbol1);
    m_aSymbol1.SetSize(5);
}

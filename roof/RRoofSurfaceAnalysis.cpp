// How one roof surface relates to the others: shared and outer edges, lines
// met by rays and segments, and the true and the uncovered sloped areas the
// quantities and the quotation are made of.
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "core/GeomFunc.h"
#include "drawing/RPolygon.h"
#include "roof/RCommLine.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "runtime/DebugTrace.h"
#include "truss/Truss.h"
#include "views/DegMath.h"
#include "views/KapView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvsurfanalysis
{
// In degrees; bGetHighestCross and pFindLineAtPnt use it to set parallel lines aside.
constexpr double dAngleTol = 0.005;
// Ends that agree in plan but differ more than this in height make separate common lines: 300 and
// 300.4 are one line, 300 and 301 are two.
constexpr double dCommonHeightTol = 0.5;
constexpr double dOnLineTol = 0.19;
constexpr double dRayLength = 1000000.0;
constexpr double dTriangleTol = 0.1;
// A surface must lie lower than the other by more than this to count as covered, so two surfaces
// at equal height do not cover each other.
constexpr double dLowerTol = 0.01;
constexpr short nOverlapTestFlag = 59;
constexpr int nShowOverlaps = 4;
constexpr int nOverlapFillType = 8;
constexpr COLORREF crOverlap = 255;
constexpr int nDrawingObjectList = 2;

using Polygon = std::vector<CGPoint>;

bool bShowOverlaps()
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    return pFlags != nullptr && pFlags->nGet(nOverlapTestFlag) == nShowOverlaps;
}

// The developer's view of what the uncovered area left out: each covered
// piece as a red polygon in the drawing, where it can be checked by eye.
void vShowOverlap(const Polygon& aPiece)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a plan view the document takes no drawing object.
    if (pDoc == nullptr || pGetActiveKapView() == nullptr)
        return;
    auto* pOverlap = new CRPolygon;
    for (const CGPoint& p : aPiece)
        pOverlap->m_aPnts.Add(p);
    pOverlap->m_nFillType = nOverlapFillType;
    pOverlap->m_crFill = crOverlap;
    pOverlap->m_BorderColor.vSet(crOverlap);
    pOverlap->m_BorderColor.vSetUse(true);
    pDoc->vAddObject(pOverlap, nDrawingObjectList);
}

// Compares in plan and in either direction, as neighbours may run along a shared edge in opposite
// senses. Both ends must match, so an edge that covers just part of another is not found. An empty
// outline gives false.
bool bHasEdge(const CGPointArray& aOutline, const CGPoint& a, const CGPoint& b)
{
    const INT_PTR n = aOutline.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& p = aOutline[i];
        const CGPoint& q = aOutline[(i + 1) % n];
        if ((p.bNear2D(a) && q.bNear2D(b)) || (p.bNear2D(b) && q.bNear2D(a)))
            return true;
    }
    return false;
}

// Shoelace sum over x and y; z is ignored, so a sloped outline must first be turned flat to give
// its true area. (0,0), (4,0), (4,3) sums to 12 and gives 6. Fewer than three points give 0.
double dPlanArea(const Polygon& a)
{
    double d = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const CGPoint& p = a[i];
        const CGPoint& q = a[(i + 1) % a.size()];
        d += p.x * q.y - q.x * p.y;
    }
    return std::fabs(d) / 2.0;
}

// Positive when b lies left of the direction from o to a, negative when right, zero when the three
// are in line. The size is twice the triangle's area.
double dCross(const CGPoint& o, const CGPoint& a, const CGPoint& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise; points on the border count as inside.
bool bInTriangle(const CGPoint& p, const CGPoint& a, const CGPoint& b, const CGPoint& c)
{
    return dCross(a, b, p) >= 0.0 && dCross(b, c, p) >= 0.0 && dCross(c, a, p) >= 0.0;
}

// Ear clipping of a counter-clockwise outline.
std::vector<Polygon> aTriangulate(Polygon aPnts)
{
    std::vector<Polygon> aTriangles;
    // Each pass cuts off one corner, so a simple outline of n corners ends as n - 2 triangles. A
    // pass that finds nothing to cut returns, which keeps the loop from running forever.
    while (aPnts.size() > 3)
    {
        const size_t n = aPnts.size();
        bool bCut = false;
        for (size_t i = 0; i < n && !bCut; ++i)
        {
            const CGPoint& a = aPnts[(i + n - 1) % n];
            const CGPoint& b = aPnts[i];
            const CGPoint& c = aPnts[(i + 1) % n];
            // A reflex or straight corner is no ear. This test relies on the outline running
            // counter-clockwise.
            if (dCross(a, b, c) <= 0.0)
                continue;
            bool bEmpty = true;
            // Another corner in or on the triangle blocks the cut. The triangle's own three
            // corners are skipped because they lie on its border and would block every ear.
            for (size_t k = 0; k < n && bEmpty; ++k)
                if (k != i && k != (i + 1) % n && k != (i + n - 1) % n && bInTriangle(aPnts[k], a, b, c))
                    bEmpty = false;
            if (!bEmpty)
                continue;
            // a, b and c refer into aPnts, so the triangle has to be copied out before the erase
            // shifts the points.
            aTriangles.push_back({a, b, c});
            aPnts.erase(aPnts.begin() + (std::ptrdiff_t)i);
            bCut = true;
        }
        // A degenerate rest (collinear points) has no area left to give.
        if (!bCut)
            return aTriangles;
    }
    if (aPnts.size() == 3 && dCross(aPnts[0], aPnts[1], aPnts[2]) > 0.0)
        aTriangles.push_back(aPnts);
    return aTriangles;
}

// Testing the corners is enough because aOuter is a triangle and therefore convex.
bool bAllInside(const Polygon& aInner, const Polygon& aOuter)
{
    CGPointArray aOutline;
    for (const CGPoint& p : aOuter)
        aOutline.Add(p);
    for (const CGPoint& p : aInner)
        if (!kvsurfgeom::bInsideOrOn(aOutline, p, dTriangleTol))
            return false;
    return true;
}

// The part of a triangle inside a counter-clockwise convex one; the count of
// edge crossings met on the way tells whether the two overlap at all.
Polygon aClip(const Polygon& aSubject, const Polygon& aClipper, int& nCrossings)
{
    Polygon aResult = aSubject;
    nCrossings = 0;
    // Cuts the subject by one clipper edge at a time, keeping what lies on its left; the result of
    // one edge is the input of the next.
    for (size_t e = 0; e < aClipper.size() && !aResult.empty(); ++e)
    {
        const CGPoint& c1 = aClipper[e];
        const CGPoint& c2 = aClipper[(e + 1) % aClipper.size()];
        Polygon aInput;
        // The swap also leaves aResult empty, ready to collect the points kept for this edge.
        aInput.swap(aResult);
        for (size_t i = 0; i < aInput.size(); ++i)
        {
            const CGPoint& p = aInput[i];
            const CGPoint& q = aInput[(i + 1) % aInput.size()];
            const double dp = dCross(c1, c2, p), dq = dCross(c1, c2, q);
            if (dp >= 0.0)
                aResult.push_back(p);
            if ((dp >= 0.0) != (dq >= 0.0))
            {
                // dp and dq lie on different sides of zero here, so the divisor cannot be zero.
                // With dp = 3 and dq = -1, t is 0.75, three quarters of the way from p to q.
                const double t = dp / (dp - dq);
                // The new corner has no height yet; dGetUncoveredArea puts the piece onto the
                // surface afterwards.
                aResult.push_back(CGPoint(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, 0.0));
                ++nCrossings;
            }
        }
    }
    return aResult;
}

void vTraceLine(const char* pszFormat, double a, double b = 0.0, double c = 0.0)
{
    CString str;
    str.Format(pszFormat, a, b, c);
    vTrace(2, str);
}
} // namespace kvsurfanalysis

// Adds to aLines without clearing it, so one list can be filled by calling this for surface after
// surface. An edge already listed in either direction is skipped, which also means that an edge
// shared with several neighbours is recorded with the first one found.
void CRRoofSurface::vFindCommonLines(const CObArray& aSurfaces, CRCommLineAr& aLines)
{
    const INT_PTR n = m_Polygon.GetSize();
    for (INT_PTR k = 0; k < aSurfaces.GetSize(); ++k)
    {
        auto* pOther = static_cast<CRRoofSurface*>(aSurfaces.GetAt(k));
        if (pOther == this || pOther == nullptr)
            continue;
        for (INT_PTR i = 0; i < n; ++i)
        {
            const CGPoint& a = m_Polygon[i];
            const CGPoint& b = m_Polygon[(i + 1) % n];
            if (!kvsurfanalysis::bHasEdge(pOther->m_Polygon, a, b))
                continue;
            bool bListed = false;
            for (INT_PTR j = 0; j < aLines.GetSize() && !bListed; ++j)
            {
                const CRCommLine* pLine = aLines.pGetLine(j);
                const auto bSame = [](const CGPoint& p, const CGPoint& q) {
                    return p.bNear2D(q) && std::fabs(p.z - q.z) <= kvsurfanalysis::dCommonHeightTol;
                };
                bListed = (bSame(pLine->m_Pnt1, a) && bSame(pLine->m_Pnt2, b)) ||
                          (bSame(pLine->m_Pnt1, b) && bSame(pLine->m_Pnt2, a));
            }
            if (!bListed)
                aLines.Add(new CRCommLine(a, b, this, pOther));
        }
    }
}

// An edge is outer when no other surface has the same edge in plan; heights play no part. Lines
// are appended without a check for ones already listed, so a second call with the same list adds
// them again.
void CRRoofSurface::vFindOuterLines(const CObArray& aSurfaces, CRCommLineAr& aLines)
{
    const INT_PTR n = m_Polygon.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = m_Polygon[i];
        const CGPoint& b = m_Polygon[(i + 1) % n];
        bool bShared = false;
        for (INT_PTR k = 0; k < aSurfaces.GetSize() && !bShared; ++k)
        {
            auto* pOther = static_cast<const CRRoofSurface*>(aSurfaces.GetAt(k));
            bShared = pOther != this && pOther != nullptr && kvsurfanalysis::bHasEdge(pOther->m_Polygon, a, b);
        }
        // With no neighbour to name, the surface stands on both sides of the line.
        if (!bShared)
            aLines.Add(new CRCommLine(a, b, this, this));
    }
}

bool CRRoofSurface::bSharesEdgeWith(const CRRoofSurface* pOther) const
{
    if (pOther == nullptr || pOther == this)
        return false;
    const INT_PTR n = m_Polygon.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        if (kvsurfanalysis::bHasEdge(pOther->m_Polygon, m_Polygon[i], m_Polygon[(i + 1) % n]))
            return true;
    return false;
}

// Looks for a third surface that shares an edge with both. This surface and pOther drop out by
// themselves, since bSharesEdgeWith refuses a surface compared with itself; an edge the two share
// directly is therefore not enough.
bool CRRoofSurface::bSharesFlatNeighbourWith(const CRRoofSurface* pOther, const CObArray& aSurfaces) const
{
    if (pOther == nullptr || pOther == this)
        return false;
    for (INT_PTR k = 0; k < aSurfaces.GetSize(); ++k)
    {
        auto* pThird = static_cast<const CRRoofSurface*>(aSurfaces.GetAt(k));
        if (pThird != nullptr && bSharesEdgeWith(pThird) && pOther->bSharesEdgeWith(pThird))
            return true;
    }
    return false;
}

// A crossing at either end of this surface's own base line does not count. The ends of the other
// base line are not excluded, so swapping the two surfaces can change the answer.
bool CRRoofSurface::bBaseLinesCross(const CRRoofSurface* pOther) const
{
    if (pOther == nullptr)
        return false;
    CGPoint ptCross;
    if (!bIntersectSegments(m_Base1Pnt, m_Base2Pnt, pOther->m_Base1Pnt, pOther->m_Base2Pnt, ptCross))
        return false;
    return !ptCross.bNear2D(m_Base1Pnt) && !ptCross.bNear2D(m_Base2Pnt);
}

// ptResult is written only when something is found; its value on entry does not influence the
// choice.
bool CRRoofSurface::bGetHighestCross(const CGPoint& ptStart, const CGPoint& ptEnd, CGPoint& ptResult) const
{
    bool bFound = false;
    const auto vConsider = [&](const CGPoint& p) {
        if (!bFound || p.z > ptResult.z)
            ptResult = p;
        bFound = true;
    };
    const double dSegment = ::dGetAngle(ptStart, ptEnd);
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        const CGPoint& a = pGetLine(i)->m_Pnt1;
        const CGPoint& b = pGetLine(i)->m_Pnt2;
        if (kvsurfgeom::bParallelDirs(::dGetAngle(a, b), dSegment, kvsurfanalysis::dAngleTol))
        {
            // A line lying on the segment offers its ends.
            for (const CGPoint* p : {&a, &b})
                if (bPntOnSegment(ptStart, ptEnd, *p, 0.05))
                    vConsider(*p);
            continue;
        }
        CGPoint ptCross;
        if (!bIntersectSegments(a, b, ptStart, ptEnd, ptCross))
            continue;
        // The height is interpolated along the surface line: with ends at 100 and 200 and a
        // crossing a quarter of the way along, z is 125. A line without length gives the height of
        // its first point.
        const double dLength = a.dDist(b);
        ptCross.z = dLength > 0.0 ? a.z + (b.z - a.z) * a.dDist(ptCross) / dLength : a.z;
        vConsider(ptCross);
    }
    return bFound;
}

// First looks for lines ending at p and takes the one closest to a right angle with dAngle. nCode
// tells which end was met, 1 for m_Pnt1 and 2 for m_Pnt2; 4 means p was matched along a line, and
// -1 that there is none.
CRRoofSurfaceLine* CRRoofSurface::pFindLineAtPnt(const CGPoint& p, double dAngle, int& nCode) const
{
    CRRoofSurfaceLine* pBest = nullptr;
    double dBest = -1.0;
    nCode = -1;
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        CRRoofSurfaceLine* pLine = pGetLine(i);
        const double dLine = pLine->dGetAngle();
        if (kvsurfgeom::bParallelDirs(dLine, dAngle, kvsurfanalysis::dAngleTol))
            continue;
        const int nHere = pLine->m_Pnt1.bNear2D(p) ? 1 : (pLine->m_Pnt2.bNear2D(p) ? 2 : 0);
        if (nHere == 0)
            continue;
        // Folds the difference into 0 to 90 degrees, since a line has no sense of direction: 350
        // against 20 gives 330, then 150, then 30.
        double dBetween = std::fmod(std::fabs(dLine - dAngle), 180.0);
        if (dBetween > 90.0)
            dBetween = 180.0 - dBetween;
        if (dBetween > dBest)
        {
            dBest = dBetween;
            pBest = pLine;
            nCode = nHere;
        }
    }
    if (pBest != nullptr)
        return pBest;
    // No line qualified by its end, so the first one passing through p is taken. The angle is not
    // tested here, so a line parallel to dAngle can be returned.
    for (int i = 0; i < nGetLineCount(); ++i)
        if (bPntOnSegment(pGetLine(i)->m_Pnt1, pGetLine(i)->m_Pnt2, p, kvsurfanalysis::dOnLineTol))
        {
            nCode = 4;
            return pGetLine(i);
        }
    return nullptr;
}

// The ray is a segment of dRayLength, so lines beyond that are not met. dDist is -1 when nothing
// is found.
CRRoofSurfaceLine* CRRoofSurface::pFindLineOnRay(const CGPoint& p, double dAngle, double& dDist) const
{
    CGPoint ptFar;
    vPolarPnt(p, kvsurfanalysis::dRayLength, dAngle, ptFar);
    CRRoofSurfaceLine* pNearest = nullptr;
    dDist = -1.0;
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        CGPoint ptCross;
        if (!bIntersectSegments(pGetLine(i)->m_Pnt1, pGetLine(i)->m_Pnt2, p, ptFar, ptCross))
            continue;
        const double d = p.dDist(ptCross);
        // The null test lets the first hit in; no distance would be below the starting value of
        // -1.
        if (pNearest == nullptr || d < dDist)
        {
            pNearest = pGetLine(i);
            dDist = d;
        }
    }
    return pNearest;
}

// Finds the line whose second point is highest and requires the segment to cross both it and the
// line after it. The result is the corner where that following line starts, not a crossing point,
// and stays untouched on false.
bool CRRoofSurface::bGetTopCross(const CGPoint& ptStart, const CGPoint& ptEnd, CGPoint& ptResult) const
{
    const int n = nGetLineCount();
    if (n < 3)
        return false;
    int nTop = 0;
    for (int i = 1; i < n; ++i)
        if (pGetLine(i)->m_Pnt2.z > pGetLine(nTop)->m_Pnt2.z)
            nTop = i;
    if (nTop == 0 || nTop == n - 1)
        return false;
    CGPoint ptCross;
    const CRRoofSurfaceLine* pTop = pGetLine(nTop);
    const CRRoofSurfaceLine* pFollowing = pGetLine(nTop + 1);
    if (!bIntersectSegments(pTop->m_Pnt1, pTop->m_Pnt2, ptStart, ptEnd, ptCross) ||
        !bIntersectSegments(pFollowing->m_Pnt1, pFollowing->m_Pnt2, ptStart, ptEnd, ptCross))
        return false;
    ptResult = pFollowing->m_Pnt1;
    return true;
}

bool CRRoofSurface::bTopCrosses(const CGPoint& ptStart, const CGPoint& ptEnd) const
{
    CGPoint ptTop;
    return bGetTopCross(ptStart, ptEnd, ptTop);
}

// Applies to surfaces of exactly three lines: one truss of type index 1 whose line from point 0 to
// point 1 crosses both of the first two is enough.
bool CRRoofSurface::bTrussCrossesFirstLines() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (nGetLineCount() != 3 || pDoc == nullptr)
        return false;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR k = 0; k < pTrusses->GetSize(); ++k)
    {
        CRTruss* pTruss = pTrusses->pGetTruss(k);
        if (pTruss->nGetTypeIndex() != 1)
            continue;
        const CGPoint& a = *pTruss->pGetPnt(0);
        const CGPoint& b = *pTruss->pGetPnt(1);
        CGPoint ptCross;
        if (bIntersectSegments(a, b, pGetLine(0)->m_Pnt1, pGetLine(0)->m_Pnt2, ptCross) &&
            bIntersectSegments(a, b, pGetLine(1)->m_Pnt1, pGetLine(1)->m_Pnt2, ptCross))
            return true;
    }
    return false;
}

namespace kvsurfanalysis
{
// Base point 1 to the origin, the base along x and level, the roof flat:
// rotating the horizontal axis towards z counts positive.
void vTurnIntoPlane(const CGPoint& ptBase, double d, double s, double dPitch, std::vector<CGPoint>& aPnts)
{
    // All three angles are in degrees and are undone in this order: direction in plan, slope along
    // the base, pitch across it. Each step relies on the one before having brought the base into
    // line with its axis.
    const double c1 = dCosDeg(-d), s1 = dSinDeg(-d);
    const double c2 = dCosDeg(-s), s2 = dSinDeg(-s);
    const double c3 = dCosDeg(-dPitch), s3 = dSinDeg(-dPitch);
    for (CGPoint& p : aPnts)
    {
        const double x0 = p.x - ptBase.x, y0 = p.y - ptBase.y, z0 = p.z - ptBase.z;
        const double x1 = x0 * c1 - y0 * s1, y1 = x0 * s1 + y0 * c1, z1 = z0;
        // A base 400 long that rises 300 comes out 500 long and level.
        const double x2 = x1 * c2 - z1 * s2, z2 = x1 * s2 + z1 * c2, y2 = y1;
        // At a pitch of 45, a point 100 across and 100 up lands at y 141.4 and z 0, its true
        // distance from the base.
        const double y3 = y2 * c3 - z2 * s3, z3 = y2 * s3 + z2 * c3;
        p = CGPoint(x2 + ptBase.x, y3 + ptBase.y, z3 + ptBase.z);
    }
}
} // namespace kvsurfanalysis

// Without a second base point or with fewer than three corners it returns before the clearing, so
// aResult keeps what the caller passed in.
void CRRoofSurface::vGetTrueOutline(CGPointArray& aResult) const
{
    CGPoint ptBase1, ptBase2;
    vGetBase1Pnt(ptBase1);
    if (!bGetBase2Pnt(ptBase2) || m_Polygon.GetSize() <= 2)
        return;
    aResult.RemoveAll();
    const double d = ::dGetAngle(ptBase1, ptBase2);
    const double dLength = ptBase1.dDist(ptBase2);
    // Slope along the base in degrees: 300 of rise over 400 gives about 36.87. A base without
    // length counts as level.
    const double s = dLength > 0.0 ? std::atan((m_dHeightBase2 - m_dHeightBase1) / dLength) * kvdeg::kDegPerRad : 0.0;
    kvsurfanalysis::vTraceLine("dAng = %.2f", d);
    std::vector<CGPoint> aPnts(m_Polygon.GetData(), m_Polygon.GetData() + m_Polygon.GetSize());
    // Each corner of the copy is set onto the roof plane first; the rotation brings the outline
    // flat only if its points lie in that plane.
    for (CGPoint& p : aPnts)
        GetSurfacePnt(p);
    kvsurfanalysis::vTurnIntoPlane(ptBase1, d, s, m_dPlaneAngle, aPnts);
    for (const CGPoint& p : aPnts)
    {
        kvsurfanalysis::vTraceLine("%.2f, %.2f, %.2f", p.x, p.y, p.z);
        aResult.Add(p);
    }
}

// Adds to dTotal rather than setting it, so areas can be summed over many surfaces; the caller
// must start it at a defined value. Virtual surfaces add nothing.
void CRRoofSurface::vAddArea(double& dTotal) const
{
    if (m_bVirtual)
        return;
    CGPointArray aTrue;
    vGetTrueOutline(aTrue);
    dTotal += kvsurfanalysis::dPlanArea(std::vector<CGPoint>(aTrue.GetData(), aTrue.GetData() + aTrue.GetSize()));
}

// Takes the true area and subtracts each piece over which another non-virtual surface lies higher.
// Overlaps are found in plan, triangle against triangle, and then measured in this surface's own
// plane, so that both figures are sloped areas.
double CRRoofSurface::dGetUncoveredArea(const CObArray& aSurfaces) const
{
    using namespace kvsurfanalysis;
    if (m_bVirtual)
        return 0.0;
    double dArea = 0.0;
    vAddArea(dArea);
    CGPoint ptBase1, ptBase2;
    vGetBase1Pnt(ptBase1);
    // If there is no second base point, vAddArea has added nothing and the result is 0 whatever is
    // covered.
    bGetBase2Pnt(ptBase2);
    // Direction and slope must be derived as in vGetTrueOutline, or the pieces would be measured
    // in a different plane from dArea.
    const double d = ::dGetAngle(ptBase1, ptBase2);
    const double dLength = ptBase1.dDist(ptBase2);
    const double s = dLength > 0.0 ? std::atan((m_dHeightBase2 - m_dHeightBase1) / dLength) * kvdeg::kDegPerRad : 0.0;
    // aTriangulate and aClip need counter-clockwise input; the reversal is done on a copy, so the
    // stored polygons keep their order.
    const auto aCounterClockwise = [](const CGPointArray& aOutline) {
        CGPointArray aCopy(aOutline);
        if (aCopy.bIsClockwise())
            aCopy.vReverse();
        return Polygon(aCopy.GetData(), aCopy.GetData() + aCopy.GetSize());
    };
    const std::vector<Polygon> aOwn = aTriangulate(aCounterClockwise(m_Polygon));
    const bool bShow = bShowOverlaps();
    double dCovered = 0.0;
    for (INT_PTR k = 0; k < aSurfaces.GetSize(); ++k)
    {
        auto* pOther = static_cast<const CRRoofSurface*>(aSurfaces.GetAt(k));
        if (pOther == nullptr || pOther == this || pOther->m_bVirtual || pOther->m_Polygon.GetSize() == 0)
            continue;
        const std::vector<Polygon> aTheirs = aTriangulate(aCounterClockwise(pOther->m_Polygon));
        for (const Polygon& t1 : aOwn)
            for (const Polygon& t2 : aTheirs)
            {
                Polygon aPiece;
                // Containment is tested before clipping: a triangle wholly within the other meets
                // no crossings and would be dropped by the count below.
                if (bAllInside(t1, t2))
                    aPiece = t1;
                else if (bAllInside(t2, t1))
                    aPiece = t2;
                else
                {
                    int nCrossings = 0;
                    aPiece = aClip(t1, t2, nCrossings);
                    // A closed outline crosses a line an even number of times, so this means no
                    // crossing at all, and the triangles lie apart.
                    if (nCrossings <= 1)
                        aPiece.clear();
                }
                if (aPiece.size() <= 2)
                    continue;
                CGPoint ptMid;
                // The mean of the corners lies within the piece because the piece is convex.
                for (const CGPoint& p : aPiece)
                    ptMid += CGPoint(p.x, p.y, 0.0);
                ptMid = ptMid * (1.0 / (double)aPiece.size());
                CGPoint ptOwn = ptMid, ptTheirs = ptMid;
                GetSurfacePnt(ptOwn);
                pOther->GetSurfacePnt(ptTheirs);
                // Heights are compared at the midpoint alone, so a piece counts whole or not at
                // all. Against 300, an own height of 299.995 is not covered, 299.98 is.
                if (ptOwn.z >= ptTheirs.z - dLowerTol)
                    continue;
                // Corners taken from the other triangle or from clipping do not carry this
                // surface's heights, so they are set before the piece is drawn and turned.
                for (CGPoint& p : aPiece)
                    GetSurfacePnt(p);
                // Must come before the turn, which moves the points away from their place in the
                // project.
                if (bShow)
                    vShowOverlap(aPiece);
                vTurnIntoPlane(ptBase1, d, s, m_dPlaneAngle, aPiece);
                dCovered += dPlanArea(aPiece);
            }
    }
    // The covered pieces may add up to more than the area itself; the result stops at zero.
    return std::max(0.0, dArea - dCovered);
}

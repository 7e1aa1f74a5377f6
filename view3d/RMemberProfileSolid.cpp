// A profiled member as a solid: the section is turned onto the member's
// axis, laid against its top edge and projected along the axis onto the
// two end cuts; the solids draw the body between the two outlines.
#include "view3d/RMemberProfile.h"

#include <cmath>
#include <limits>

#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "platform/afx/AfxException.h"
#include "platform/gl/GLCalls.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RSolid.h"

namespace kvprofilesolid
{
constexpr double dDegToRad = 3.14159265358979323846 / 180.0;
// Tolerances in degrees and millimetres, as the design program's outlines need.
constexpr double dParallelTol = 0.005;
constexpr double dAxisEdgeTol = 0.1;
constexpr double dOnSegmentTol = 0.05;
constexpr double dEndTol = 0.1;
constexpr double dOnEdgeTol = 1.0;


// Angles are in degrees, and either sense along the axis counts. The test at 360 catches the wrap:
// 359.95 against 0 leaves d only 0.05 short of a full turn.
bool bAlongAxis(double dAngle, double dAxis, double dTol)
{
    double d = std::fmod(std::fabs(dAngle - dAxis), 360.0);
    return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

// P turned about C in the (x, z) plane.
CGPoint TurnedXZ(const CGPoint& c, const CGPoint& p, double dAngle)
{
    // Turning by -dAxis lays the axis on x, so callers can read the distance along the axis from x
    // and the distance across it from z.
    const double co = std::cos(dAngle * dDegToRad), si = std::sin(dAngle * dDegToRad);
    const double dx = p.x - c.x, dz = p.z - c.z;
    return CGPoint(c.x + dx * co - dz * si, p.y, c.z + dx * si + dz * co);
}

// Distance of P from Q across the axis (along axis + 90).
double dAcross(const CGPoint& q, const CGPoint& p, double dAxis)
{
    const double a = (dAxis + 90.0) * dDegToRad;
    return (p.x - q.x) * std::cos(a) + (p.z - q.z) * std::sin(a);
}

// The line through P along the axis meets the line through A and B at the
// returned parameter t along A-B; false when they are parallel.
bool bAxisCut(const CGPoint& p, double dAxis, const CGPoint& a, const CGPoint& b, double& t, CGPoint& ptHit)
{
    const double ux = std::cos(dAxis * dDegToRad), uz = std::sin(dAxis * dDegToRad);
    const double ex = b.x - a.x, ez = b.z - a.z;
    // The cross product of edge and axis direction: zero for a parallel edge and for one without
    // length in (x, z), such as a section edge running only in y.
    const double dDen = ex * uz - ez * ux;
    if (std::fabs(dDen) < 1e-12)
        return false;
    // t is not held to 0..1, so callers that need the hit on the edge ask bOnSegment. With axis 0,
    // P at z = 5, A (0, 0) and B (10, 10), dDen is -10, t is 0.5 and the hit is (5, 5).
    t = ((p.x - a.x) * uz - (p.z - a.z) * ux) / dDen;
    ptHit = CGPoint(a.x + ex * t, a.y + (b.y - a.y) * t, a.z + ez * t);
    return true;
}

bool bOnSegment(const CGPoint& a, const CGPoint& b, const CGPoint& p, double dTol)
{
    const double ex = b.x - a.x, ez = b.z - a.z;
    const double dLen = std::hypot(ex, ez);
    if (dLen < 1e-12)
        return std::hypot(p.x - a.x, p.z - a.z) <= dTol;
    const double s = ((p.x - a.x) * ex + (p.z - a.z) * ez) / dLen;
    const double dOff = std::fabs((p.x - a.x) * ez - (p.z - a.z) * ex) / dLen;
    return s >= -dTol && s <= dLen + dTol && dOff <= dTol;
}

bool bNearXZ(const CGPoint& a, const CGPoint& b, double dTol)
{
    return std::fabs(a.x - b.x) <= dTol && std::fabs(a.z - b.z) <= dTol;
}

void vCopyRange(const CGPointArray& src, INT_PTR nFrom, INT_PTR nTo, CGPointArray& dst)
{
    for (INT_PTR i = nFrom; i <= nTo; ++i)
        dst.Add(src.GetAt(i));
}
} // namespace kvprofilesolid

double dExtentY(const CGPointArray& aPoints, int nComponent)
{
    if (aPoints.GetSize() == 0)
        return 0.0;
    auto c = [nComponent](const CGPoint& p) { return nComponent == 0 ? p.x : nComponent == 1 ? p.y : p.z; };
    double lo = c(aPoints.GetAt(0)), hi = lo;
    for (INT_PTR i = 1; i < aPoints.GetSize(); ++i) {
        lo = std::min(lo, c(aPoints.GetAt(i)));
        hi = std::max(hi, c(aPoints.GetAt(i)));
    }
    return hi - lo;
}

void vShiftPoints(CGPointArray& aPoints, int nMode, double a, double b)
{
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i) {
        CGPoint& p = aPoints.ElementAt(i);
        if (nMode == 0) {
            p.x += a;
            p.y += b;
        } else if (nMode == 1) {
            p.y += a;
            p.z += b;
        } else {
            p.x += a;
            p.z += b;
        }
    }
}

void vRotateProfile(CGPointArray& aPoints, double dAngle)
{
    const double co = std::cos(dAngle * kvprofilesolid::dDegToRad), si = std::sin(dAngle * kvprofilesolid::dDegToRad);
    INT_PTR nTop = -1;
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i) {
        CGPoint& p = aPoints.ElementAt(i);
        const double y = p.y * co - p.z * si;
        const double z = p.y * si + p.z * co;
        p.y = y;
        p.z = z;
        if (nTop < 0 || p.z > aPoints.GetAt(nTop).z)
            nTop = i;
    }
    if (nTop >= 0) {
        const CGPoint ptTop = aPoints.GetAt(nTop);
        // Both coordinates move, so the top vertex itself lands on (0, 0). A rectangle 100 wide
        // and 50 deep, turned by 30 degrees, has its top at (86.6, 50), and its old origin corner
        // ends at (-86.6, -50).
        vShiftPoints(aPoints, 1, -ptTop.y, -ptTop.z);
    }
}

int iFindAxisEdge(const CGPointArray& aOutline, int nStart, double dAxis)
{
    using namespace kvprofilesolid;
    const int n = (int)aOutline.GetSize();
    if (n < 2)
        return -1;
    CGMaxReal<double, int> farthest(dAxisEdgeTol);
    for (int k = 0; k < n; ++k) {
        const int i = (nStart + k) % n;
        const CGPoint& p = aOutline.GetAt(i);
        if (!bAlongAxis(::dGetAngleXZ(p, aOutline.GetAt((i + 1) % n)), dAxis, dAxisEdgeTol))
            continue;
        farthest.vConsider(std::fabs(dAcross(aOutline.GetAt(nStart), p, dAxis)), i);
    }
    return farthest.bIsSet() ? farthest.GetItem() : -1;
}

void vSplitEndCuts(const CGPointArray& aOutline, double dAxis, CGPointArray& aFirst, CGPointArray& aSecond)
{
    using namespace kvprofilesolid;
    aFirst.RemoveAll();
    aSecond.RemoveAll();
    const int n = (int)aOutline.GetSize();
    if (n < 2)
        return;
    const int d = iFindAxisEdge(aOutline, 0, dAxis);
    if (d < 0)
        return;
    // Take the outline (0, 0), (0, 100), (3000, 100), (3000, 0) with axis 0. The edge farthest
    // from vertex 0 leaves vertex 1, so d = 1 and the first chain is vertices 0 to 1. From vertex
    // 1 only vertex 2 lies in the axis direction, so k = 2; the edge farthest from it leaves
    // vertex 3, and the second chain is vertices 2 to 3.
    vCopyRange(aOutline, 0, d, aFirst);
    const CGPoint& ptD = aOutline.GetAt(d);
    int k = -1;
    double dFarthest = -std::numeric_limits<double>::max();
    for (int i = d + 1; i < n; ++i) {
        const CGPoint& p = aOutline.GetAt(i);
        if (!bSameAngle(::dGetAngleXZ(ptD, p), dAxis, dAxisEdgeTol))
            continue;
        const double dAlong = TurnedXZ(ptD, p, -dAxis).x;
        // Taking the farthest such vertex leaves those part way along the long edge out of both
        // chains.
        if (dAlong > dFarthest) {
            dFarthest = dAlong;
            k = i;
        }
    }
    if (k < 0) {
        aFirst.RemoveAll();
        return;
    }
    const int e = iFindAxisEdge(aOutline, k, dAxis);
    // The second chain has to run forward from k within the list; an edge found before k by
    // wrapping round, or none at all (-1), gives no such range.
    if (e < k)
        AfxThrowInvalidArgException();
    vCopyRange(aOutline, k, e, aSecond);
}

void vOrientProfile(const CGPointArray& aSection, const CGPointArray& aFirst, double dAxis, CGPointArray& aOut)
{
    using namespace kvprofilesolid;
    if (aSection.GetSize() == 0 || aFirst.GetSize() == 0)
        return;
    const INT_PTR nStart = aOut.GetSize();
    for (INT_PTR i = 0; i < aSection.GetSize(); ++i)
        aOut.Add(TurnedXZ(CGPoint(), aSection.GetAt(i), dAxis));
    // Of vertices level within the tolerance the first is the top one.
    CGMaxReal<double, int> top(dAxisEdgeTol);
    for (INT_PTR i = 0; i < aFirst.GetSize(); ++i)
        top.vConsider(TurnedXZ(CGPoint(), aFirst.GetAt(i), -dAxis).z, int(i));
    const INT_PTR nTop = top.GetItem();
    CGPoint ptMove;
    CGPoint ptHit;
    double t = 0.0;
    // The foot of the top edge line on the line across the axis through the origin.
    if (!bAxisCut(aFirst.GetAt(nTop), dAxis, CGPoint(),
                  CGPoint(std::cos((dAxis + 90.0) * dDegToRad), 0.0, std::sin((dAxis + 90.0) * dDegToRad)), t, ptHit))
        return;
    // The move is purely across the axis, so the section stays in the plane through the origin:
    // with axis 0 and the top at z = 100, section heights 0 and -80 become 100 and 20. The cut
    // above is never parallel for a finite axis, since its line is square to it.
    ptMove = ptHit;
    for (INT_PTR i = nStart; i < aOut.GetSize(); ++i) {
        aOut.ElementAt(i).x += ptMove.x;
        aOut.ElementAt(i).z += ptMove.z;
    }
}

namespace kvprofilesolid
{
void vInsertInto(const CGPointArray& aFrom, CGPointArray& aInto, double dAxis)
{
    for (INT_PTR i = 0; i + 1 < aFrom.GetSize(); ++i) {
        const CGPoint& p = aFrom.GetAt(i);
        if (!bAlongAxis(::dGetAngleXZ(p, aFrom.GetAt(i + 1)), dAxis, dParallelTol))
            continue;
        // Going down from the last edge keeps the indices still to visit valid, since an insertion
        // only moves the elements after j.
        for (INT_PTR j = aInto.GetSize() - 2; j >= 0; --j) {
            const CGPoint a = aInto.GetAt(j);
            const CGPoint b = aInto.GetAt(j + 1);
            double t = 0.0;
            CGPoint ptHit;
            if (!bAxisCut(p, dAxis, a, b, t, ptHit) || !bOnSegment(a, b, ptHit, dOnSegmentTol))
                continue;
            if (bNearXZ(ptHit, a, dEndTol) || bNearXZ(ptHit, b, dEndTol))
                continue;
            aInto.InsertAt(j + 1, ptHit);
        }
    }
}
} // namespace kvprofilesolid

void vInsertCrossings(CGPointArray& aFirst, CGPointArray& aSecond, double dAxis)
{
    // A step in one end cut is carried along the member to the other: an axis edge at z = 40 in
    // the first chain gives a second cut from (3000, 100) to (3000, 0) the vertex (3000, 40).
    kvprofilesolid::vInsertInto(aFirst, aSecond, dAxis);
    kvprofilesolid::vInsertInto(aSecond, aFirst, dAxis);
}

void vAddKinkVertices(CGPointArray& aSection, const CGPointArray& aChain, double dAxis)
{
    using namespace kvprofilesolid;
    for (INT_PTR i = 1; i + 1 < aChain.GetSize(); ++i) {
        const CGPoint& p = aChain.GetAt(i);
        const INT_PTR n = aSection.GetSize();
        for (INT_PTR j = n - 1; j >= 0; --j) {
            const CGPoint a = aSection.GetAt(j);
            // The section is closed, so its last vertex joins the first. That edge is visited
            // first, before an insertion changes the size used in the modulo.
            const CGPoint b = aSection.GetAt((j + 1) % aSection.GetSize());
            double t = 0.0;
            CGPoint ptHit;
            if (!bAxisCut(p, dAxis, a, b, t, ptHit) || !bOnSegment(a, b, ptHit, dOnSegmentTol))
                continue;
            if (bNearXZ(ptHit, a, dEndTol) || bNearXZ(ptHit, b, dEndTol))
                continue;
            aSection.InsertAt(j + 1, CGPoint(ptHit.x, a.y, ptHit.z));
        }
    }
}

void vProjectOnCut(const CGPointArray& aSection, const CGPointArray& aChain, double dAxis, CGPointArray& aOut)
{
    using namespace kvprofilesolid;
    const INT_PTR nChain = aChain.GetSize();
    if (nChain == 0)
        return;
    const double ux = std::cos(dAxis * dDegToRad), uz = std::sin(dAxis * dDegToRad);
    auto dAlong = [&](const CGPoint& p) { return p.x * ux + p.z * uz; };
    for (INT_PTR i = 0; i < aSection.GetSize(); ++i) {
        const CGPoint& p = aSection.GetAt(i);
        bool bDone = false;
        // A section vertex resting on a chain edge along the axis projects to the whole edge, so
        // both its ends are added. The section's first vertex is left to the search below, having
        // no predecessor in the section to settle their order.
        for (INT_PTR j = 0; i > 0 && j + 1 < nChain && !bDone; ++j) {
            const CGPoint& a = aChain.GetAt(j);
            const CGPoint& b = aChain.GetAt(j + 1);
            if (!bAlongAxis(::dGetAngleXZ(a, b), dAxis, dParallelTol) || std::fabs(dAcross(a, p, dAxis)) > dOnEdgeTol)
                continue;
            const double dLast = aOut.GetSize() > 0 ? dAlong(aOut.GetAt(aOut.GetSize() - 1)) : dAlong(p);
            // The end nearer the last placed point goes first, so the outline walks on along the
            // edge instead of doubling back.
            const bool bAFirst = std::fabs(dAlong(a) - dLast) <= std::fabs(dAlong(b) - dLast);
            aOut.Add(CGPoint((bAFirst ? a : b).x, p.y, (bAFirst ? a : b).z));
            aOut.Add(CGPoint((bAFirst ? b : a).x, p.y, (bAFirst ? b : a).z));
            bDone = true;
        }
        if (bDone)
            continue;
        // The first chain edge, in chain order, that the vertex's axis line meets gives the point:
        // on a cut from (0, 0) to (50, 100) with axis 0, a vertex at z = 50 lands at (25, 50). The
        // section's y is kept.
        for (INT_PTR j = 0; j + 1 < nChain && !bDone; ++j) {
            const CGPoint& a = aChain.GetAt(j);
            const CGPoint& b = aChain.GetAt(j + 1);
            double t = 0.0;
            CGPoint ptHit;
            if (!bAxisCut(p, dAxis, a, b, t, ptHit))
                continue;
            if (bOnSegment(a, b, ptHit, dOnSegmentTol) || bNearXZ(ptHit, a, dEndTol) || bNearXZ(ptHit, b, dEndTol)) {
                aOut.Add(CGPoint(ptHit.x, p.y, ptHit.z));
                bDone = true;
            }
        }
        if (bDone)
            continue;
        double t = 0.0;
        CGPoint ptHit;
        // Vertices beyond the chain, as when the section is deeper than the member, go onto the
        // straight line through the chain's ends: z = -20 on a cut from (0, 0) to (0, 100) gives
        // (0, -20). If that line is parallel to the axis the vertex is dropped.
        if (bAxisCut(p, dAxis, aChain.GetAt(0), aChain.GetAt(nChain - 1), t, ptHit))
            aOut.Add(CGPoint(ptHit.x, p.y, ptHit.z));
    }
}

void CRMemberProfile::vPlaceOnCuts(const CGPointArray& aSection, const CGPointArray& aMemberOutline,
                                   CGPointArray& aStart, CGPointArray& aEnd) const
{
    using namespace kvprofilesolid;
    const INT_PTR n = aMemberOutline.GetSize();
    if (n == 0 || aSection.GetSize() == 0)
        return;
    // The outline's first and last vertices fix the axis, so the outline has to begin at one end
    // of the member and finish at the other.
    const double dAxis = ::dGetAngleXZ(aMemberOutline.GetAt(0), aMemberOutline.GetAt(n - 1));
    CGPointArray aFirst, aSecond, aOriented;
    vSplitEndCuts(aMemberOutline, dAxis, aFirst, aSecond);
    vOrientProfile(aSection, aFirst, dAxis, aOriented);
    vInsertCrossings(aFirst, aSecond, dAxis);
    // Both chains add their kinks to the one oriented section before either projection, so both
    // ends are projected from the same vertices. When no end cuts were found, the section is empty
    // and nothing is added.
    vAddKinkVertices(aOriented, aFirst, dAxis);
    vAddKinkVertices(aOriented, aSecond, dAxis);
    vProjectOnCut(aOriented, aFirst, dAxis, aStart);
    vProjectOnCut(aOriented, aSecond, dAxis, aEnd);
}

void CRMemberProfile::vDraw3D(CGPointArray* pMemberOutline, double dThickness, bool bFill, bool bOutline)
{
    if (pMemberOutline == nullptr)
        return;
    CGLSink& gl = glSink();
    gl.vPushMatrix();
    // Brings the section, which spans y from 0 to its width, to the middle of a timber lying from
    // -dThickness to 0: width 60 in thickness 100 shifts by -80 and ends between -80 and -20.
    gl.vTranslate(0.0, -(dGetWidth() + dThickness) / 2.0, 0.0);
    CGPointArray aOuterStart, aOuterEnd, aInnerStart, aInnerEnd;
    vPlaceOnCuts(m_aOuter, *pMemberOutline, aOuterStart, aOuterEnd);
    vPlaceOnCuts(m_aInner, *pMemberOutline, aInnerStart, aInnerEnd);
    const COLORREF crSaved = crGetOutlineColor();
    vSetOutlineColor(RGB(100, 100, 100));
    // Puts back the colour and the matrix on every way out of the drawing below, exceptions
    // included.
    struct CRestore
    {
        COLORREF cr;
        ~CRestore()
        {
            vSetOutlineColor(cr);
            glSink().vPopMatrix();
        }
    } restore{crSaved};
    const bool bOutlinePass = bDrawOutline() ? bOutline : false;
    if (aInnerStart.GetSize() > 0) {
        CRHollowSolid solid(&aOuterStart, &aOuterEnd, &aInnerStart, &aInnerEnd);
        solid.vDrawFilledAndOutlined(bFill, bOutlinePass);
    } else if (m_nKind == KIND_ROUND) {
        CRCylinderSolid solid(&aOuterStart, &aOuterEnd);
        solid.vDrawFilledAndOutlined(bFill, bOutlinePass);
    } else {
        CRSolid solid(&aOuterStart, &aOuterEnd);
        solid.vDrawFilledAndOutlined(bFill, bOutlinePass);
    }
}

void CRMemberProfile::vCentreAcross(CGPointArray& aPoints, const CGLine& line, double dThickness) const
{
    double dLowest = std::min(line.m_ptStart.y, line.m_ptEnd.y);
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        dLowest = std::min(dLowest, aPoints.GetAt(i).y);
    // With a line starting at its lowest y of 0, thickness 100 and a section from y 0 to 60,
    // dLowest is 0 and dDown is -20, so the points move up to 20 to 80.
    const double dDown = (dGetWidth() - dThickness) / 2.0 + (dLowest - line.m_ptStart.y);
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        aPoints.ElementAt(i).y -= dDown;
}

void CRMemberProfile::vGetSection2D(const CGLine& line, double dAngle, double dThickness, CGPointArray& aOut) const
{
    CGPointArray aSection;
    // Turning and centring change points in place, so they work on a copy and m_aOuter stays as
    // parsed. The turn comes first because it moves the top vertex to the origin, and centring
    // measures the resulting y.
    aSection.Copy(m_aOuter);
    vRotateProfile(aSection, dAngle);
    vCentreAcross(aSection, line, dThickness);
    const CGPoint& a = line.m_ptStart;
    const CGPoint& b = line.m_ptEnd;
    for (INT_PTR i = 0; i < aSection.GetSize(); ++i) {
        // On a line from (0, 0) to (50, 100) a point at y = 20 gets x = 10, while its y and z
        // stay.
        const CGPoint& p = aSection.GetAt(i);
        // Along the line as far as the point lies across the thickness.
        aOut.Add(CGPoint(dInterpolateY(a.y, a.x, b.y, b.x, p.y), p.y, p.z));
    }
}

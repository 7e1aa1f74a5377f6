/*
 * Turns the geometry of a cut member end into a front angle, a back angle and an optional signed
 * apex distance. The routes from edges and outlines subtract the member axis from an edge
 * direction, fold the result to a half turn and store how far it departs from 90 degrees. Two
 * outline points describe a single slanted cut and three a pointed end, and only the latter gets
 * an apex distance. The last two functions read project settings to decide whether edge chamfers
 * apply.
 */
#include "truss/EdgeAngles.h"

#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvedge
{
constexpr double kTol = 0.09;

bool bIsSquare(double a)
{
    // 89.95 counts as square, 89.9 does not. The callers here pass angles already folded to a half
    // turn, so for them only the comparison with 90 matters.
    const double c = std::fabs(90.0 - a);
    return c < kTol || std::fabs(c - 180.0) < kTol || std::fabs(c - 360.0) < kTol;
}

// Direction from p to q in 0..360, 0 for coinciding points.
double dDirection(const CGPoint& p, const CGPoint& q)
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001)
        return 0.0;
    return kvdeg::dDirOfDelta(dx, dy);
}
}

// Treats an angle as the slope of an undirected line, so opposite directions agree: 210 becomes
// -150 and then 30, the same as 30 itself. 180 becomes 0.
double dAngle0To180(double a)
{
    while (a > 180.0)
        a -= 360.0;
    while (a <= -180.0)
        a += 360.0;
    if (a >= 180.0)
        a -= 180.0;
    else if (a < 0.0)
        a += 180.0;
    return a;
}

// Keeps the direction, unlike the half-turn folding. Both -180 and 180 are left as they are.
double dAngleMinus180To180(double a)
{
    while (a > 180.0)
        a -= 360.0;
    while (a < -180.0)
        a += 360.0;
    return a;
}

// Goes up by full turns but down by half turns, so the result is a line's slope and not a
// direction: -100 becomes 260 and then 80.
double dAngleMinus90To90(double a)
{
    while (a < -90.0)
        a += 360.0;
    while (a > 90.0)
        a -= 180.0;
    return a;
}

bool CREdgeAngles::bDiffers(const CREdgeAngles& other) const
{
    using kvedge::kTol;
    // The distances are compared only when both records have one, so a leftover value behind a
    // cleared flag makes no difference.
    return std::fabs(m_dFront - other.m_dFront) > kTol || std::fabs(m_dBack - other.m_dBack) > kTol ||
           m_bHasApexDist != other.m_bHasApexDist ||
           (m_bHasApexDist && other.m_bHasApexDist && std::fabs(m_dApexDist - other.m_dApexDist) > kTol);
}

CString CREdgeAngles::GetText() const
{
    CString s;
    s.Format("%f,%f,%d,%f", m_dFront, m_dBack, m_bHasApexDist ? 1 : 0, m_dApexDist);
    return s;
}

void CREdgeAngles::vSwap()
{
    std::swap(m_dFront, m_dBack);
    // The sign tells on which side of the middle line the apex lies, so it must flip together with
    // front and back.
    m_dApexDist = -m_dApexDist;
}

// The front angle wins when both are set: 20 and 30 become 20 and 20, while 0 and 30 become 30 and
// 30. The apex distance is dropped.
void CREdgeAngles::vMakeSymmetric()
{
    m_bHasApexDist = 0;
    m_dApexDist = 0.0;
    if (std::fabs(m_dFront) > 0.1)
        m_dBack = m_dFront;
    else if (std::fabs(m_dBack) > 0.1)
        m_dFront = m_dBack;
}

void CREdgeAngles::vSetRightAngles()
{
    m_dFront = m_dBack = 90.0;
    m_dApexDist = 0.0;
    m_bHasApexDist = 0;
}

// Returns false for a nearly square edge and leaves the record untouched. Otherwise one angle is
// 0: an edge at 60 to the axis gives front 30, one at 120 gives back 30. This is the side
// assignment of the mirrored form of vSetFromAngleWith.
bool CREdgeAngles::bFromEdge(const CGPoint& p, const CGPoint& q, double dAxis)
{
    const double b = dAngle0To180(kvedge::dDirection(p, q) - dAxis);
    if (kvedge::bIsSquare(b))
        return false;
    if (b > 90.0)
    {
        m_dFront = 0.0;
        m_dBack = b - 90.0;
    }
    else
    {
        m_dBack = 0.0;
        m_dFront = 90.0 - b;
    }
    m_bHasApexDist = 0;
    m_dApexDist = 0.0;
    return true;
}

// Writes only one of the two angles and keeps the other, so two calls can describe both slopes of
// a point. Unmirrored, 60 and 240 both give back 30, and 120 gives front 30.
void CREdgeAngles::vSetFromAngleWith(double a, bool bMirrored)
{
    while (a < 0.0)
        a += 360.0;
    while (a >= 360.0)
        a -= 360.0;
    // The other end of the member sees front and back the other way round.
    if (a < 90.0 || (a >= 180.0 && a < 270.0))
        (bMirrored ? m_dFront : m_dBack) = 90.0 - dAngle0To180(a);
    else
        (bMirrored ? m_dBack : m_dFront) = dAngle0To180(a) - 90.0;
}

void CREdgeAngles::vSetFromAngle(double a) { vSetFromAngleWith(a, false); }

void CREdgeAngles::vSetFromAngleMirrored(double a) { vSetFromAngleWith(a, true); }

bool CREdgeAngles::bFromOutlineWith(const CGPointArray& aPnts, double dAxis, bool bMirrored)
{
    if (aPnts.GetSize() == 2)
    {
        const double a = kvedge::dDirection(aPnts[0], aPnts[1]) - dAxis;
        if (kvedge::bIsSquare(dAngle0To180(a)))
            return false;
        m_dFront = m_dBack = 0.0;
        vSetFromAngleWith(a, bMirrored);
        m_bHasApexDist = 0;
        m_dApexDist = 0.0;
        return true;
    }
    if (aPnts.GetSize() != 3)
        return false;
    const double a1 = kvedge::dDirection(aPnts[0], aPnts[1]) - dAxis;
    const double a2 = kvedge::dDirection(aPnts[2], aPnts[1]) - dAxis;
    // Cleared first because a square edge is skipped below and would otherwise leave an old angle.
    // If both edges fall on the same side, the second overwrites the first.
    m_dFront = m_dBack = 0.0;
    for (double a : {a1, a2})
        if (!kvedge::bIsSquare(dAngle0To180(a)))
            vSetFromAngleWith(a, bMirrored);
    vSetApexDist(aPnts, dAxis);
    return true;
}

bool CREdgeAngles::bFromOutline(const CGPointArray& aPnts, double dAxis)
{
    return bFromOutlineWith(aPnts, dAxis, false);
}

bool CREdgeAngles::bFromOutlineMirrored(const CGPointArray& aPnts, double dAxis)
{
    return bFromOutlineWith(aPnts, dAxis, true);
}

// Needs three points with the apex in the middle. With axis 0, p0 (0,0), apex (20,70) and p2
// (0,100), x is (0,100), the foot f is (0,70) and the midpoint m is (0,50), so the distance is 20.
// It is stored as positive if the apex is left of the line through m along the axis, else as
// negative.
void CREdgeAngles::vSetApexDist(const CGPointArray& aPnts, double dAxis)
{
    const CGPoint& p0 = aPnts.GetAt(0);
    const CGPoint& apex = aPnts.GetAt(1);
    const CGPoint& p2 = aPnts.GetAt(2);
    CGPoint x = p0;
    iIntersectDirsPnt(p0, dAxis + 90.0, p2, dAxis, x);
    CGPoint f = p0;
    bGetFootPntOnSegment(p0, x, apex, f);
    const CGPoint m = p0.GetMid(x);
    const CGLine side(m, CGPoint(m.x + dCosDeg(dAxis), m.y + dSinDeg(dAxis)));
    m_bHasApexDist = 1;
    const double d = m.dDist(f);
    m_dApexDist = side.bIsLeft(apex) ? d : -d;
}

// Uses the same sign rule as vSetApexDist but leaves both angles alone.
void CREdgeAngles::vSetDistToLine(const CGLine& line, const CGPoint& p)
{
    m_bHasApexDist = 1;
    const double d = line.dDistToLine(p);
    m_dApexDist = line.bIsLeft(p) ? d : -d;
}

// The same value can mean different things per setting: 3 counts for 31 but not for 32. A setting
// without a case gives false.
bool bIsChamferMode(const CRCommon& common, int nSetting)
{
    const short v = common.nGetInt(nSetting);
    switch (nSetting)
    {
    case 31: case 39: case 153: case 145: return v == 2 || v == 3;
    case 32: case 40: case 154: return v == 2;
    case 36: return v == 3 || v == 4;
    case 37: return v == -1;
    case 97: return v == 0 || v == 3;
    default: return false;
    }
}

bool bEdgeChamfersOn(const CRCommon& common, const CRTruss& truss)
{
    for (int n : {39, 40, 31, 32, 153, 154})
        if (bIsChamferMode(common, n))
            return true;
    // Setting 37 has a say only for these truss types, and only after none of the six general
    // settings has matched.
    if (truss.m_Type.bIsDiagonalHipOrHipboard())
        return bIsChamferMode(common, 37);
    return false;
}

/*
 * Cuts a chord polygon, worked in the x-z plane, where an opening bounded by two lines crosses it,
 * and hands back the pieces left on either side. An opening is built from text items, told which
 * members it concerns, and then asked to split polygons. An upright rectangle is cut at its x
 * limits, or at its z limits when the polygon lies wholly between the x limits; other shapes are
 * clipped by the two lines in turn. Pieces too small to keep come back empty, and edge attributes
 * follow the parts of edges that survive.
 */
#include "view3d/RZolOpening.h"

#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "platform/afx/AfxColl.h"
#include "runtime/DrawHelpers.h"
#include "runtime/SplitText.h"
#include "runtime/TypeSelect.h"
#include "trussdata/RChord.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace kvzolopen
{
double dItem(const CStringArray& aItems, INT_PTR i) { return std::atof(aItems.GetAt(i).GetString()); }

// Gives degrees between -180 and 180, so a line running down gives -90, not 270; a line without
// length in this plane gives 0.
double dLineAngleXZ(const CGLine& line)
{
    const double dx = line.m_ptEnd.x - line.m_ptStart.x, dz = line.m_ptEnd.z - line.m_ptStart.z;
    if (dx == 0.0 && dz == 0.0)
        return 0.0;
    return std::atan2(dz, dx) * 180.0 / M_PI;
}

// Judged by the bounding box in x and z: a piece 10 long but 0.5 high counts as degenerate, as
// does anything with fewer than three points.
bool bIsDegeneratePolygon(const CRChordPolygon& poly)
{
    if (poly.GetSize() < 3)
        return true;
    double xMin = poly.m_aPnts[0].x, xMax = xMin, zMin = poly.m_aPnts[0].z, zMax = zMin;
    for (INT_PTR i = 1; i < poly.GetSize(); ++i)
    {
        const CGPoint& p = poly.m_aPnts[i];
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
    }
    return xMax - xMin < 1.0 || zMax - zMin < 1.0;
}

// GetXZY puts z in the second coordinate, so the 2D comparison works on x and z and ignores y.
bool bNearXZ(const CGPoint& a, const CGPoint& b) { return a.GetXZY().bNear2D(b.GetXZY()); }

// The direction counts: an edge running from r to p does not match. The winding tests built on
// bSharesEdge depend on that.
bool bHasEdge(const CRChordPolygon& poly, const CGPoint& p, const CGPoint& r)
{
    const INT_PTR n = poly.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        if (bNearXZ(poly.m_aPnts[i], p) && bNearXZ(poly.m_aPnts[(i + 1) % n], r))
            return true;
    return false;
}

bool bSharesEdge(const CRChordPolygon& a, const CRChordPolygon& b)
{
    const INT_PTR n = b.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        if (bHasEdge(a, b.m_aPnts[i], b.m_aPnts[(i + 1) % n]))
            return true;
    return false;
}

bool bStrictlyBetween(double a, double b, double c) { return a < b - 0.1 && c > b + 0.1; }

// Tests the outline only, within 0.05; a point well inside the polygon gives false.
bool bPointOnPolygon(const CGPoint& p, const CRChordPolygon& poly)
{
    const INT_PTR n = poly.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& s = poly.m_aPnts[i];
        const CGPoint& e = poly.m_aPnts[(i + 1) % n];
        if (bPntOnSegmentXY(s.x, s.z, e.x, e.z, p.x, p.z, 0.05))
            return true;
    }
    return false;
}

// The crossing of edge S-E with the line where the coordinate `along` has
// the value v; the other plane coordinate is interpolated.
void vAddCrossing(const CGPoint& s, const CGPoint& e, const CRAvfInfo* pAttr, double v, double CGPoint::*along,
                  double CGPoint::*other, CRChordPolygon& out)
{
    // An edge lying along the cut has no single crossing; its end points are left to the caller's
    // own limit tests.
    if (std::fabs(s.*along - v) < 0.0005 && std::fabs(e.*along - v) < 0.0005)
        return;
    if (!bInRange(s.*along, e.*along, v, 0.2))
        return;
    CGPoint p(0.0, s.y, 0.0);
    p.*along = v;
    p.*other = dInterpolateY(s.*along, s.*other, e.*along, e.*other, v);
    // When the edge starts on the cut, the caller may just have added that same point, so a
    // crossing equal to the last point is dropped.
    if (out.GetSize() > 0 && bNearXZ(out.m_aPnts[out.GetSize() - 1], p))
        return;
    out.vAdd(p, pAttr);
}

void vAddCrossingX(const CGPoint& s, const CGPoint& e, const CRAvfInfo* pAttr, double x, CRChordPolygon& out)
{
    vAddCrossing(s, e, pAttr, x, &CGPoint::x, &CGPoint::z, out);
}

void vAddCrossingZ(const CGPoint& s, const CGPoint& e, const CRAvfInfo* pAttr, double z, CRChordPolygon& out)
{
    vAddCrossing(s, e, pAttr, z, &CGPoint::z, &CGPoint::x, out);
}

// Points up to `low` go left, from `high` on go right, with the crossings of
// both limits; `along` is x for a cut across x, z for one across z.
void vSplitAlong(const CRChordPolygon& poly, double dLow, double dHigh, double CGPoint::*along,
                 double CGPoint::* /*other*/, CRChordPolygon& left, CRChordPolygon& right)
{
    const INT_PTR n = poly.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& s = poly.m_aPnts[i];
        const CGPoint& e = poly.m_aPnts[(i + 1) % n];
        const CRAvfInfo* pAttr = poly.pGetChamfer(i);
        if (s.*along <= dLow)
            left.vAdd(s, pAttr);
        if (s.*along >= dHigh)
            right.vAdd(s, pAttr);
        // An attribute belongs to the edge that starts at its point. With limits 100 and 200, an
        // edge from 0 to 300 enters the right piece at 200, and that crossing carries the
        // attribute on; the crossing at 100 starts the new cut edge of the left piece and gets
        // none. On an edge running back from 300 to 0 the roles swap.
        const CRAvfInfo* pRight = bStrictlyBetween(s.*along, dHigh, e.*along) ? pAttr : nullptr;
        const CRAvfInfo* pLeft = bStrictlyBetween(e.*along, dLow, s.*along) ? pAttr : nullptr;
        const bool bAcrossX = along == &CGPoint::x;
        (bAcrossX ? vAddCrossingX : vAddCrossingZ)(s, e, pLeft, dLow, left);
        (bAcrossX ? vAddCrossingX : vAddCrossingZ)(s, e, pRight, dHigh, right);
    }
}

// A piece should wind like its source. One edge found in the source in the same direction is taken
// as proof; without one the piece is reversed.
void vFinishPiece(const CRChordPolygon& poly, CRChordPolygon& piece)
{
    if (bIsDegeneratePolygon(piece))
        piece.vRemoveAll();
    else if (!bSharesEdge(poly, piece))
        piece.vReverse();
}

// The polygon clipped by the edge line, keeping the side away from the
// reference point; worked in the x-z plane.
void vCutByLine(const CRChordPolygon& poly, const CGLine& line, const CGPoint& ptRef, CRChordPolygon& out)
{
    CRChordPolygon work;
    // Swapping y and z lets the 2D clipping work on the x-z plane; the second GetXZY on the way
    // out swaps them back.
    for (INT_PTR i = 0; i < poly.GetSize(); ++i)
        work.vAdd(poly.m_aPnts[i].GetXZY(), poly.pGetChamfer(i));
    const CGLine lnXZ(line.m_ptStart.GetXZY(), line.m_ptEnd.GetXZY());
    double a = dLineAngleXZ(line);
    if (a < 0.0)
        a += 360.0;
    // The kept side is given as a direction square to the line. For a line running down at x = 100
    // the angle is 270; a reference point at x = 200 is on its left, so 180 is used and the side
    // towards smaller x stays.
    const double dKeep = bIsLeftOfLine(lnXZ.m_ptStart, a, ptRef.GetXZY()) ? a - 90.0 : a + 90.0;
    CGPoint ptFrom, ptTo;
    vGetDimExtensionPnts(lnXZ.m_ptStart, lnXZ.m_ptEnd, 20.0, ptFrom, ptTo);
    work.vClip(ptFrom, ptTo, dKeep);
    for (INT_PTR i = 0; i < work.GetSize(); ++i)
        out.vAdd(work.m_aPnts[i].GetXZY(), work.pGetChamfer(i));
    if (!bSharesEdge(poly, out))
        out.vReverse();
}
}

CRZolOpening::CRZolOpening(const CStringArray& aItems)
{
    using kvzolopen::dItem;
    if (aItems.GetSize() == 4)
    {
        // Two opposite corners in any order. After sorting, line A runs down the left side and
        // line B up the right, so the four ends in sequence go round the rectangle. bIsVertical
        // tests for this layout and bCutsX reads the top from A's start.
        double x1 = dItem(aItems, 0), z1 = dItem(aItems, 1), x2 = dItem(aItems, 2), z2 = dItem(aItems, 3);
        if (x1 > x2)
            std::swap(x1, x2);
        if (z1 > z2)
            std::swap(z1, z2);
        m_LineA.vSet(CGPoint(x1, 0.0, z2), CGPoint(x1, 0.0, z1));
        m_LineB.vSet(CGPoint(x2, 0.0, z1), CGPoint(x2, 0.0, z2));
        return;
    }
    CGPointArray aPnts;
    for (INT_PTR i = 0; i + 1 < aItems.GetSize() + 1; i += 2)
        aPnts.Add(CGPoint(dItem(aItems, i), 0.0, dItem(aItems, i + 1)));
    if (aPnts.GetSize() == 4)
    {
        // Eight items give both lines as they stand, without sorting. With other counts of points
        // the lines keep their default state.
        m_LineA.vSet(aPnts[0], aPnts[1]);
        m_LineB.vSet(aPnts[2], aPnts[3]);
    }
}

// The fields are copied by hand here and in operator=, so a new data member has to be added to
// both.
CRZolOpening::CRZolOpening(const CRZolOpening& other) : m_LineA(other.m_LineA), m_LineB(other.m_LineB)
{
    m_aMembers.Copy(other.m_aMembers);
}

CRZolOpening& CRZolOpening::operator=(const CRZolOpening& other)
{
    if (this != &other)
    {
        m_LineA = other.m_LineA;
        m_LineB = other.m_LineB;
        m_aMembers.Copy(other.m_aMembers);
    }
    return *this;
}

// A lone "0" stores member 0, which makes the list non-empty and limits the opening to that
// number. Otherwise the first item is skipped and the positive numbers after it are stored:
// "2,5,7" gives 5 and 7. Entries are added to those already held.
void CRZolOpening::vSetMembers(const CString& strText)
{
    CStringArray aItems;
    vSplitByChar(strText, ',', aItems, TRUE);
    if (aItems.GetSize() == 1 && aItems[0] == "0")
    {
        m_aMembers.Add(0);
        return;
    }
    for (INT_PTR i = 1; i < aItems.GetSize(); ++i)
        if (const int n = std::atoi(aItems[i].GetString()); n > 0)
            m_aMembers.Add(UINT(n));
}

bool CRZolOpening::bAppliesTo(int nMember) const
{
    // An empty list means no restriction, so the opening applies to every member.
    if (m_aMembers.GetSize() == 0)
        return true;
    for (INT_PTR i = 0; i < m_aMembers.GetSize(); ++i)
        if (int(m_aMembers[i]) == nMember)
            return true;
    return false;
}

bool CRZolOpening::bIsVertical() const
{
    auto bUpright = [](const CGLine& line) {
        // Both directions count as upright: 90 gives a difference of 0, and -90 gives 180.
        const double d = std::fabs(kvzolopen::dLineAngleXZ(line) - 90.0);
        return d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
    };
    return bUpright(m_LineA) && bUpright(m_LineB) && m_LineA.m_ptStart.x <= m_LineB.m_ptEnd.x &&
           std::fabs(m_LineA.m_ptStart.z - m_LineB.m_ptEnd.z) < 0.1 &&
           std::fabs(m_LineA.m_ptEnd.z - m_LineB.m_ptStart.z) < 0.1;
}

bool CRZolOpening::bContainsPoint(const CGPoint& p) const
{
    CGPointArray aQuad;
    for (const CGPoint& q : {m_LineA.m_ptStart, m_LineA.m_ptEnd, m_LineB.m_ptStart, m_LineB.m_ptEnd})
        aQuad.Add(q.GetXZY());
    return iPntInPolygon(p.GetXZY(), aQuad, 0.05) == 1;
}

// On false the output polygons are left untouched; on true they are replaced, and either may be
// empty.
bool CRZolOpening::bSplit(const CRChordPolygon& poly, CRChordPolygon& left, CRChordPolygon& right) const
{
    return bIsVertical() ? bSplitVertical(poly, left, right) : bSplitByLines(poly, left, right);
}

// Gathers the heights at which the outline meets the two x limits within the opening's height,
// then asks whether they overlap the opening by at least 0.2. For an opening from 100 to 200 in x
// and 0 to 50 in z, a chord from 0 to 300 with z from 10 to 14 meets the limits at 10 and 14 and
// is cut.
bool CRZolOpening::bCutsX(const CRChordPolygon& poly) const
{
    const double xA = m_LineA.m_ptStart.x, xB = m_LineB.m_ptStart.x;
    const double zTop = m_LineA.m_ptStart.z, zBottom = m_LineA.m_ptEnd.z;
    CGMinValue<double, int> zMin;
    CGMaxValue<double, int> zMax;
    auto vAddZ = [&](double z) {
        zMin.vConsider(z, 0);
        zMax.vConsider(z, 0);
    };
    const INT_PTR n = poly.GetSize();
    INT_PTR nInside = 0;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& s = poly.m_aPnts[i];
        const CGPoint& e = poly.m_aPnts[(i + 1) % n];
        for (const double x : {xA, xB})
            if (bInRange(s.x, e.x, x, 0.2))
            {
                const double z = dInterpolateY(s.x, s.z, e.x, e.z, x);
                if (bInRange(zBottom, zTop, z, 0.2))
                    vAddZ(z);
            }
        if (bInRange(xA, xB, s.x, 0.2))
            ++nInside;
    }
    if (!zMin.bIsSet())
    {
        if (nInside == 0)
            return false;
        // A polygon wholly between the x limits may meet neither of them, so its own points supply
        // the heights. If just some points lie between and no crossing was found, nothing is set
        // and the result is false.
        if (nInside == n)
            for (INT_PTR i = 0; i < n; ++i)
                vAddZ(poly.m_aPnts[i].z);
    }
    return zMin.bIsSet() && zMax.GetValue() >= zBottom + 0.2 && zMin.GetValue() <= zTop - 0.2;
}

bool CRZolOpening::bSplitVertical(const CRChordPolygon& poly, CRChordPolygon& left, CRChordPolygon& right) const
{
    using namespace kvzolopen;
    if (!bCutsX(poly))
        return false;
    left.vRemoveAll();
    right.vRemoveAll();
    const double xA = m_LineA.m_ptStart.x, xB = m_LineB.m_ptStart.x;
    const double zTop = m_LineA.m_ptStart.z, zBottom = m_LineA.m_ptEnd.z;
    vSplitAlong(poly, xA, xB, &CGPoint::x, &CGPoint::z, left, right);
    // Neither piece has a point, so the polygon lies between the x limits. It is cut across z
    // instead: the part below the opening goes to left, the part above to right. If both stay
    // empty, the opening takes the whole polygon and the result is still true.
    if (left.GetSize() == 0 && right.GetSize() == 0)
        vSplitAlong(poly, zBottom, zTop, &CGPoint::z, &CGPoint::x, left, right);
    vFinishPiece(poly, left);
    vFinishPiece(poly, right);
    return true;
}

// All four line ends must lie on the polygon's outline, so lines that stop short of it or run past
// it do not cut.
bool CRZolOpening::bLinesCutPolygon(const CRChordPolygon& poly) const
{
    using namespace kvzolopen;
    for (const CGLine* pLine : {&m_LineA, &m_LineB})
        if (!bPointOnPolygon(pLine->m_ptStart, poly) || !bPointOnPolygon(pLine->m_ptEnd, poly))
            return false;
    return true;
}

bool CRZolOpening::bSplitByLines(const CRChordPolygon& poly, CRChordPolygon& first, CRChordPolygon& second) const
{
    using namespace kvzolopen;
    if (!bLinesCutPolygon(poly))
        return false;
    first.vRemoveAll();
    second.vRemoveAll();
    // Each line is given a point of the other as its reference, so both cuts drop the side where
    // the opening lies. Both start from the full polygon, not from each other's result.
    vCutByLine(poly, m_LineA, m_LineB.m_ptStart, first);
    vCutByLine(poly, m_LineB, m_LineA.m_ptStart, second);
    if (bIsDegeneratePolygon(first))
        first.vRemoveAll();
    if (bIsDegeneratePolygon(second))
        second.vRemoveAll();
    return true;
}

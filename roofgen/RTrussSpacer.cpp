/*
 * Works out truss places in plan as points and lines, with angles in degrees. For new places,
 * vDistributeAcross lays an axis square to a span, lets vCrossingsOnAxis split it at existing
 * lines and fills each piece at the spacing. vLinesBetween can turn such places into lines, and
 * the clipping and cutting methods change the caller's lines in place. The methods that collect
 * results append to the caller's array and do not empty it first.
 */
#include "roofgen/RTrussSpacer.h"

#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "floor/RInfillSection.h"
#include "views/DegMath.h"
#include "trussedit/WallGeometry.h"
#include "walls/ROpening.h"

#include <utility>

void CRTrussSpacer::vClipLineAtPolygon(CGLine& line, const CGPoint& ptKept, const CGPointArray& aPolygon) const
{
    for (INT_PTR i = 0; i < aPolygon.GetSize(); ++i)
    {
        CGPoint f;
        // A corner whose foot misses the line cuts nothing. Each cut shortens the line, so later
        // corners are tested against what is left of it.
        if (!bGetFootPntOnSegment(line.m_ptStart, line.m_ptEnd, aPolygon[i], f))
            continue;
        CGPoint k;
        // The piece kept runs from the end it keeps towards the cut.
        if (bGetFootPntOnSegment(line.m_ptStart, f, ptKept, k))
            line.m_ptEnd = f;
        else
            line = CGLine(line.m_ptEnd, f);
    }
}

void CRTrussSpacer::vCollectOverlaps(const CGLine& line, const CGLineAr& aLines, CGLineAr& aResult) const
{
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        CGLine overlap;
        // The whole line from aLines is added, not the shared piece, and an overlap of exactly 10
        // is still too short.
        if (line.bOverlap(aLines[i], overlap) && overlap.dLength2D() > 10.0)
            aResult.Add(aLines[i]);
    }
}

void CRTrussSpacer::vLinesBetween(const CGPoint& a, const CGPoint& b, const CGPointArray& aPlaces, double dAngle,
                                  CGLineAr& aResult) const
{
    for (INT_PTR i = 0; i < aPlaces.GetSize(); ++i)
    {
        CGPoint p = a, q = b;
        // Both ends lie on one line through the place, square to dAngle: the first where it meets
        // the line through a, the second where it meets the line through b.
        iIntersectDirsPnt(a, dAngle, aPlaces[i], dAngle + 90.0, p);
        iIntersectDirsPnt(b, dAngle, aPlaces[i], dAngle + 90.0, q);
        aResult.Add(CGLine(p, q));
    }
}

void CRTrussSpacer::vCrossingsOnAxis(const CGPoint& s, const CGPoint& e, const CGLineAr& aLines, double dAngle,
                                     CGPointArray& aResult) const
{
    aResult.Add(s);
    aResult.Add(e);
    const CGLine axis(s, e);
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        CGPoint x;
        // A line counts by its start point alone, projected square onto the axis. This gives its
        // true crossing only if it runs at right angles to dAngle.
        if (iIntersectDirsPnt(s, dAngle, aLines[i].m_ptStart, dAngle + 90.0, x) != 0 && axis.bContains(x))
            aResult.Add(x);
    }
    aResult.vSortByDistance(s, FALSE);
}

void CRTrussSpacer::vDistributeAcross(const CGLine& span, const CGLine& limit, const CGLineAr& aFirst,
                                      const CGLineAr& aSecond, double dSpacing, bool bFromMiddle,
                                      CGPointArray& aResult) const
{
    const CGPoint m = span.GetMidPnt();
    const double a = span.dGetAngle() + 90.0;
    CGPoint e = m;
    if (!limit.bIntersectRay(m, a, e))
        return;
    auto vPlaces = [&](const CGPointArray& aAxis, CGPointArray& aOut) {
        for (INT_PTR i = 0; i + 1 < aAxis.GetSize(); ++i)
        {
            // The first piece is walked backwards, from the first crossing to the middle of the
            // span, while the other pieces run outwards. The spacing is thus measured from an
            // existing line on both of its sides.
            const CGPoint& p = i == 0 ? aAxis[1] : aAxis[i];
            const CGPoint& q = i == 0 ? aAxis[0] : aAxis[i + 1];
            if (bFromMiddle)
                vDistributeFromMiddle(p, q, dSpacing, &aOut);
            else
                vDistributePoints(p, q, dSpacing, aOut);
        }
    };
    CGPointArray aP1, aList1, aList2;
    vCrossingsOnAxis(m, e, aFirst, a, aP1);
    vPlaces(aP1, aList1);
    if (m_bTwoSided)
    {
        CGPointArray aP2, aSecondCrossings;
        vCrossingsOnAxis(m, e, aSecond, a, aSecondCrossings);
        aP2.Append(aP1);
        for (INT_PTR i = 0; i < aSecondCrossings.GetSize(); ++i)
            if (aP2.iFindPnt(aSecondCrossings[i]) < 0)
                aP2.Add(aSecondCrossings[i]);
        aP2.vSortByDistance(m, FALSE);
        vPlaces(aP2, aList2);
        // Crossings found only in aSecond are places themselves and count in the comparison below.
        for (INT_PTR i = 0; i < aP2.GetSize(); ++i)
            if (aP1.iFindPnt(aP2[i]) < 0)
                aList2.Add(aP2[i]);
    }
    // The shorter list wins: 5 places against 7 give aList1, while 7 against 5, or equal counts,
    // give aList2. An empty aList2, as when m_bTwoSided is false, leaves aList1.
    aResult.Append(aList2.GetSize() == 0 || aList1.GetSize() < aList2.GetSize() ? aList1 : aList2);
}

void CRTrussSpacer::vCutLinesAtOpening(const CROpening& opening, double dMargin, CGLineAr& aLines) const
{
    if (aLines.GetSize() == 0)
        return;
    const double a = aLines[0].dGetAngle();
    CGPointArray aOutline;
    opening.vGetOutline(aOutline);
    if (aOutline.GetSize() == 0)
        return;
    const CGPoint o(0, 0, 0);
    double dMinA = 0.0, dMaxA = 0.0, dMinC = 0.0, dMaxC = 0.0;
    // The first outline point sets all four limits, so the zeros they start with never count as
    // stations.
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
    {
        const double dA = dGetStationAlongDir(o, a, aOutline[i]);
        const double dC = dGetStationAlongDir(o, a + 90.0, aOutline[i]);
        if (i == 0 || dA < dMinA)
            dMinA = dA;
        if (i == 0 || dA > dMaxA)
            dMaxA = dA;
        if (i == 0 || dC < dMinC)
            dMinC = dC;
        if (i == 0 || dC > dMaxC)
            dMaxC = dC;
    }
    CGPoint c1, c2;
    // The corners are built in a frame turned to the direction of the first line and then rotated
    // back into plan. An outline from 100 to 200 along the lines with a margin of 5 puts c1 at 205
    // and c2 at 95. The margin widens the gap along the lines only, not across them.
    vRotateCGPoint(o, CGPoint(dMaxA + dMargin, dMinC, 0.0), a, c1);
    vRotateCGPoint(o, CGPoint(dMinA - dMargin, dMaxC, 0.0), a, c2);
    const CGLine test(c1, c2);
    // Running downwards keeps the pieces added at the end from being visited again.
    for (INT_PTR i = aLines.GetSize() - 1; i >= 0; --i)
    {
        CGLine line = aLines[i];
        CGPoint x;
        if (!line.bIntersect(test, x))
            continue;
        CGPoint p1, p2;
        if (!line.bIntersectRay(c1, a + 90.0, p1) || !line.bIntersectRay(c2, a + 90.0, p2))
            continue;
        // The cuts are put in order along the line, so that the old entry keeps the piece before
        // the gap and the added one gets the piece behind it.
        if (line.dGetStation(p1) > line.dGetStation(p2))
            std::swap(p1, p2);
        aLines.Add(CGLine(p2, line.m_ptEnd));
        aLines[i].m_ptEnd = p1;
    }
}

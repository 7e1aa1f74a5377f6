/*
 * Tests a plan segment against the surface's limit lines without changing the surface. One query
 * asks whether it cuts two consecutive lines, beginning with the one whose start point is highest;
 * the other returns the highest crossing found on the outline.
 */
#include "roof/RRoofSurface.h"

#include "core/GeomFunc.h"
#include "roof/RRoofSurfaceLine.h"

namespace
{
// The line's height where the segment crosses it, taken along the line.
double dHeightOnLine(const CGPoint& a, const CGPoint& b, const CGPoint& p)
{
    const double dLength = a.dDist(b);
    return dLength < 1e-9 ? a.z : a.z + (b.z - a.z) * (a.dDist(p) / dLength);
}
} // namespace

bool CRRoofSurface::bSegmentCrossesTop(const CGPoint& p1, const CGPoint& p2) const
{
    const int nLines = nGetLineCount();
    if (nLines < 3)
        return false;
    int nTop = -1;
    double dTop = 0.0;
    for (int i = 0; i < nLines; ++i)
    {
        CGPoint a, b;
        pGetLine(i)->vGetPnts(a, b);
        if (nTop < 0 || a.z > dTop)
        {
            nTop = i;
            dTop = a.z;
        }
    }
    // A highest start on the first or last line ends the search, which also keeps nTop + 1 a valid
    // index below.
    if (nTop == 0 || nTop == nLines - 1)
        return false;
    for (int i = nTop; i <= nTop + 1; ++i)
    {
        CGPoint a, b, ptCross;
        pGetLine(i)->vGetPnts(a, b);
        if (!bIntersectSegments(p1, p2, a, b, ptCross))
            return false;
    }
    return true;
}

bool CRRoofSurface::bGetTopCrossing(const CGPoint& p1, const CGPoint& p2, CGPoint& ptOut) const
{
    bool bFound = false;
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        CGPoint a, b, ptCross;
        pGetLine(i)->vGetPnts(a, b);
        if (!bIntersectSegments(p1, p2, a, b, ptCross))
            continue;
        // The height must come from the limit line before the comparison, because the highest
        // crossing wins, not the first one found.
        ptCross.z = dHeightOnLine(a, b, ptCross);
        if (!bFound || ptCross.z > ptOut.z)
        {
            ptOut = ptCross;
            bFound = true;
        }
    }
    return bFound;
}

/*
 * Reads truss outlines from the Geo_ZOL section of a design file and finds the outline edge that a
 * given segment lies along. Reading takes two passes: Poly entries append polygons, then Camb
 * entries swap the points of polygons added in the same call, so the outlines must come first. The
 * edge search compares directed edges with the direction from p1 to p2, so the order of a
 * polygon's points matters. The array holds plain pointers, allocated while reading and freed by
 * vDeleteTrussPolygons.
 */
#include "drawing/RTrussPolygon.h"

#include "core/ExtremeValue.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "platform/afx/AfxColl.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"

#include <cmath>
#include <cstdlib>

namespace kvtrusspolygon
{
const char szSection[] = "Geo_ZOL";
// Edges within this many degrees of the segment run along it; the design
// program's directions never wrap round 0 here.
constexpr double dAlongTolerance = 5.0;
constexpr double dSamePointTolerance = 0.0001;

// An edge whose ends coincide within the tolerance has no direction of its own and counts as 0
// degrees.
double dEdgeDirection(const CGPoint& q, const CGPoint& r)
{
    if (std::fabs(q.x - r.x) < dSamePointTolerance && std::fabs(q.y - r.y) < dSamePointTolerance)
        return 0.0;
    return dGetAngle(q, r);
}

// The n points of an entry from item nFirst on, as x, y pairs.
void vTakePoints(const CStringArray& asItems, int nFirst, int n, CGPointArray& aPoints)
{
    for (int k = 0; k < n; ++k)
        aPoints.Add(CGPoint(atof(asItems[nFirst + 2 * k]), atof(asItems[nFirst + 2 * k + 1]), 0.0));
}
} // namespace kvtrusspolygon

void vReadTrussPolygons(const CString& strFile, CRTrussPolygonAr& aPolygons)
{
    using namespace kvtrusspolygon;
    const INT_PTR nFirstRead = aPolygons.GetSize();
    CStringArray asEntries;
    vGetProfileStringArray(szSection, "Poly", strFile, asEntries);
    for (INT_PTR i = 0; i < asEntries.GetSize(); ++i)
    {
        CStringArray asItems;
        vSplitByChar(asEntries[i], ',', asItems, TRUE);
        if (asItems.GetSize() < 2)
            continue;
        const int n = atoi(asItems[1]);
        // With n = 4 the coordinates fill items 2 to 9 and the kind is item 11, so at least 12
        // items are needed.
        if (n < 0 || asItems.GetSize() < 2 * n + 4)
            continue;
        auto* pPolygon = new CRTrussPolygon;
        vTakePoints(asItems, 2, n, *pPolygon);
        pPolygon->m_nKind = atoi(asItems[2 * n + 3]);
        aPolygons.Add(pPolygon);
    }
    CStringArray asCambers;
    vGetProfileStringArray(szSection, "Camb", strFile, asCambers);
    for (INT_PTR i = 0; i < asCambers.GetSize(); ++i)
    {
        CStringArray asItems;
        vSplitByChar(asCambers[i], ',', asItems, TRUE);
        if (asItems.GetSize() < 2)
            continue;
        const int n = atoi(asItems[1]);
        // The entry's number is 1-based and counts from this call's first polygon: with 3 polygons
        // there before, number 2 means index 4.
        const INT_PTR nTarget = nFirstRead + atoi(asItems[0]) - 1;
        if (n < 0 || asItems.GetSize() < 2 * n + 2 || nTarget < nFirstRead || nTarget >= aPolygons.GetSize())
            continue;
        // Only the points are replaced; the polygon keeps the kind its outline entry gave it.
        aPolygons[nTarget]->RemoveAll();
        vTakePoints(asItems, 2, n, *aPolygons[nTarget]);
    }
}

void vDeleteTrussPolygons(CRTrussPolygonAr& aPolygons)
{
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
        delete aPolygons[i];
    aPolygons.RemoveAll();
}

CGLine GetNearestParallelEdge(const CGPoint& p1, const CGPoint& p2, const CRTrussPolygonAr& aPolygons)
{
    using namespace kvtrusspolygon;
    const double a = dGetAngle(p1, p2);
    CGMinValue<double, CGLine> best;
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
    {
        const CRTrussPolygon& polygon = *aPolygons[i];
        for (INT_PTR k = 0; k < polygon.GetSize(); ++k)
        {
            const CGPoint q = polygon[k];
            const CGPoint r = polygon.GetNextPnt(k);
            // For a segment at 90 degrees an edge at 93 passes, while one at 95 or one running
            // back at 270 does not.
            if (std::fabs(a - dEdgeDirection(q, r)) >= dAlongTolerance)
                continue;
            // An edge that starts off the segment on its far side belongs to
            // another part.
            // (q strictly left of the line through p1 is p1 strictly right
            // of the line through q.)
            if (bIsLeftOfLine(p1, a, q) && !bPntOnSegment(p1, p2, q, 0.05))
                continue;
            // The edge's midpoint stands for the whole edge: it must project onto the segment, and
            // its distance to that foot is the score.
            const CGPoint m = q.GetMid(r);
            CGPoint ptFoot;
            if (!bGetFootPntOnSegment(p1, p2, m, ptFoot))
                continue;
            const double dScore = ptFoot.dDist(m);
            best.vConsider(dScore, CGLine(q, r));
        }
    }
    return best.bIsSet() ? best.GetItem() : CGLine(p1, p2);
}

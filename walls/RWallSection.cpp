/*
 * Turns each stretch where a section line crosses the wall into a four-cornered polygon, with x as
 * the distance along the line and y as the height.
 */
#include "walls/RWall.h"

#include "core/GPointArray.h"
#include "core/GeomFunc.h"

void CRWall::vGetSectionPolygons(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArrayArray& aPolygons)
{
    // Supporting and other walls alike: the section shows every wall it cuts.
    CGPointArray aCuts;
    nIntersect(ptStart, ptEnd, aCuts, false, bSupporting == 0);
    const double dAngle = CGLine(ptStart, ptEnd).dGetAngle();
    // Two successive cuts bound one stretch, so four cuts give two polygons and an unpaired last
    // cut gives none.
    for (INT_PTR i = 0; i + 1 < aCuts.GetSize(); i += 2)
    {
        double dLower[2] = {0.0, 0.0}, dUpper[2] = {0.0, 0.0}, x[2] = {0.0, 0.0};
        for (int k = 0; k < 2; ++k)
        {
            const CGPoint& p = aCuts[i + k];
            vGetZRangeAt(p, dLower[k], dUpper[k]);
            x[k] = dGetStationAlongDir(ptStart, dAngle, p);
        }
        CGPointArray aPolygon;
        aPolygon.Add(CGPoint(x[0], dLower[0], 0.0));
        aPolygon.Add(CGPoint(x[0], dUpper[0], 0.0));
        aPolygon.Add(CGPoint(x[1], dUpper[1], 0.0));
        aPolygon.Add(CGPoint(x[1], dLower[1], 0.0));
        vAddPointArrayCopy(aPolygons, aPolygon);
    }
}

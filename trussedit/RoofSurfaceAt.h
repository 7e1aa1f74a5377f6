// The roof surface over a plan point: the highest or the lowest of the
// project's roof surfaces (ceilings left out) whose outline holds the point.
#pragma once

class CGPoint;
class CKapDoc;
class CObArray;
class CRRoofSurface;

CRRoofSurface* pGetHighestRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p);
CRRoofSurface* pGetLowestRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p);
// The same rule over a list of surfaces the caller has chosen.
CRRoofSurface* pGetLowestRoofSurfaceIn(const CObArray& aSurfaces, const CGPoint& p);

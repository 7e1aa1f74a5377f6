// Small queries over roof surfaces, roof planes and walls that the roof
// model, roof generation, trusses and the design-script reader share. They
// read the model and change nothing.
#pragma once

#include "core/GPoint.h"

class CObArray;
class CGPointArray;
class CGPointArrayArray;
class CRRoofPlane;
class CRRoofPlaneAr;
class CRRoofSurface;
class CRWall;

// From the side point at the wall's start to the one at its end, over the
// whole wall.
CGLine GetWallSideLine(const CRWall* pWall, short nSide);
// Plan area in square metres from millimetres; under three points 0.
double dGetPolygonArea(const CGPointArray& aPolygon);
double dGetPolygonsArea(const CGPointArrayArray& aPolygons);
// Each plane's surfaces cover its outline without overlapping: no two of
// them cross, and their plan areas add up to the outline's within 1 m2.
bool bSurfacesConsistent(const CRRoofPlaneAr& aPlanes);
// False when an edge of one outline meets one of the other away from the
// ends of both, or where a corner of one resting on an edge of the other
// reaches into it.
bool bOutlinesDoNotCross(const CRRoofSurface* pFirst, const CRRoofSurface* pSecond);
// With the flag a point on an outline counts as on the surface.
CRRoofSurface* pFindSurfaceAt(const CGPoint& p, bool bOnOutline, const CRRoofSurface* pSkip);
void vCollectSurfacesAt(const CGPoint& p, CObArray& aResult, bool bOnOutline);
void vFindFirstOther(const CObArray& aFirst, const CObArray& aSecond, CRRoofSurface*& pFirst, CRRoofSurface*& pSecond);
void vCollectOtherManualSurfaces(const CRRoofPlane* pPlane, CObArray& aResult);
void vGetCommonPlanePnts(const CRRoofSurface* pFirst, const CRRoofSurface* pSecond, CGPointArray& aResult);
// The wall crossing of the segment nearest its start, with the wall's
// direction; only walls of the surface's storey when one is given (every
// storey's while storeys work together).
bool bFindNearestWallCrossing(const CGPoint& ptA, const CGPoint& ptB, CGPoint& ptResult, double& dAngle,
                              const CRRoofSurface* pStoreyOf = nullptr);

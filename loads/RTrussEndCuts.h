// The searches the end cuts of trusses rest on: the roof surface at a
// truss end, the walls that take part, and the wall crossing nearest an end.
#pragma once

#include "core/GPoint.h"

class CGPointArray;
class CKapDoc;
class CObArray;
class CRRoofSurface;
class CRTruss;

// The outline point lying farthest from the infinite line.
CGPoint FarthestPolygonPntFromLine(const CGPointArray& aPolygon, const CGLine& line);
// The roof surface holding the point, not running along the direction; a
// point just outside at the eaves takes the surface whose base line it lies
// on. Other layers count only with the project's setting.
CRRoofSurface* pFindRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p, double dDirection, int nLayer);
// Only the truss's own layer, unless the project lets every layer take part.
void vKeepWallsOnLayer(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aWalls);
// The crossing of a wall across the truss's centre line nearest the end.
bool bNearestWallCrossing(const CObArray& aWalls, CRTruss* pTruss, short e, CGPoint& ptResult);

// Questions about the document's roof model that roof generation, the
// construction commands and the truss macros ask: which surface lies over a
// point, which lies opposite or at the end of another, which edges and lines
// are horizontal, shared, overlapping or hit by a line. They change nothing;
// the surfaces and lines they return belong to the model.
#pragma once

#include "platform/afx/AfxTempl.h"

class CGLine;
class CGPoint;
class CGPointArray;
class CKapDoc;
class CObArray;
class CRObject;
class CRRoofSurface;
class CRRoofSurfaceLine;

// Surfaces at a plan point.
void vGetRoofSurfacesOfType(CKapDoc* pDoc, short nType, CObArray& aResult);
CRRoofSurface* pGetRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p);
// The same among the roof planes of the object's layer (every layer while
// the project lets roof planes of all layers count).
CRRoofSurface* pGetRoofSurfaceOnLayerAt(CKapDoc* pDoc, CRObject* pObject, const CGPoint& p);
CRRoofSurface* pFindRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p, bool bLowest);
CRRoofSurface* pFindSurfaceInAt(const CObArray& aSurfaces, const CGPoint& p, bool bLowest);
CRRoofSurface* pGetLowestSurfaceInAt(const CObArray& aSurfaces, const CGPoint& p);
// Roof surfaces (no ceilings) reaching higher than 10 below the point.
CRRoofSurface* pGetRoofSurfaceAbove(CKapDoc* pDoc, const CGPoint& p);
CRRoofSurface* pGetRoofSurfaceAboveAlong(CKapDoc* pDoc, const CGPoint& p, double dAngle);
CRRoofSurface* pGetLowestRoofSurfaceAbove(CKapDoc* pDoc, const CGPoint& p, double dHeight);
bool bGetCeilingSurfaceAt(CKapDoc* pDoc, const CGPoint& p, CRRoofSurface*& pResult);

// Relations between surfaces.
bool bHasSharedEdgeAlong(CRRoofSurface* pA, CRRoofSurface* pB, double dAngle);
bool bShareFlatNeighbour(CRRoofSurface* pA, CRRoofSurface* pB, const CObArray& aSurfaces, double dAngle);
bool bGetSharedEdge(CRRoofSurface* pA, CRRoofSurface* pB, CGLine& edge);
CRRoofSurface* pGetOppositeSurface(CKapDoc* pDoc, CRRoofSurface* pSurface);
CRRoofSurface* pGetOppositeSurfaceAcrossFlat(CKapDoc* pDoc, CRRoofSurface* pSurface);
CRRoofSurface* pGetSurfaceWithBaseEndAt(CKapDoc* pDoc, const CGPoint& p, const CRRoofSurface* pExcluded);
bool bBaseLinesMeet(CRRoofSurface* pA, CRRoofSurface* pB);
bool bBaseMeetsPlaneOf(CRRoofSurface* pA, CRRoofSurface* pB);
CRRoofSurface* pGetSurfaceMeetingBase(CKapDoc* pDoc, CRRoofSurface* pSurface);
CRRoofSurface* pGetSurfaceMeetingPlaneOf(CKapDoc* pDoc, CRRoofSurface* pSurface);
CRRoofSurface* pGetSurfaceAtBaseMid(CKapDoc* pDoc, CRRoofSurface* pSurface);
bool bGetCornerSurfaces(CKapDoc* pDoc, CRRoofSurface* pA, CRRoofSurface* pB, const CGPoint& p1, const CGPoint& p2,
                        CRRoofSurface*& pX, CRRoofSurface*& pY);

// Lines and edges of one surface.
bool bGetTopHorizontalEdge(CRRoofSurface* pSurface, CGLine& edge);
CRRoofSurfaceLine* pGetTopHorizontalLine(CRRoofSurface* pSurface);
CRRoofSurfaceLine* pGetBottomHorizontalLine(CRRoofSurface* pSurface);
bool bPointOnHorizontalEdge(const CGPoint& p, CRRoofSurface* pSurface);
double dGetTopEdgeZ(CRRoofSurface* pSurface);
bool bNearZ(const CGPoint& p, const CGPoint& q, double dTol);
double dGetInwardAngle(CRRoofSurfaceLine* pLine);
CRRoofSurfaceLine* pGetOverlappingLine(CRRoofSurface* pSurface, double dHeightTol, const CGPoint& p, const CGPoint& q);
CRRoofSurfaceLine* pGetMatchingLine(CRRoofSurface* pSurface, double dHeightTol, const CGPoint& p, const CGPoint& q);
CRRoofSurfaceLine* pGetFarthestLineOnRay(CRRoofSurface* pSurface, const CGPoint& p, double dAngle);
CRRoofSurfaceLine* pGetFarthestCrossLineOnRay(CRRoofSurface* pSurface, const CGPoint& p, double dAngle);
bool bGetLineEndFrom(CRRoofSurface* pSurface, const CGPoint& p, CGPoint& ptEnd);
CRRoofSurfaceLine* pGetSlopedLineFrom(const CGPoint& p, CRRoofSurface* pSurface);

// Values over the model.
// Groups values within 1 of each group's first value: the list keeps the
// first value of each group, the counts the group sizes.
void vGetHistogram(CArray<double, double>& aValues, CArray<int, int>& aCounts);
double dGetMostFrequent(const CArray<double, double>& aValues, const CArray<int, int>& aCounts);
// Where a line from the point first meets a hip-end triangle: the middle of
// that surface's base and the direction up its slope. With an object, only
// the triangles of its storey's roofs (setting 161) are met.
bool bGetHitSurfaceBase(CKapDoc* pDoc, const CGPoint& p, double dAngle, CGPoint& ptBase, double& dAngleOut,
                        CRObject* pStoreyOf = nullptr);

// Ridge and end surfaces.
void vGetOppositeAndEndSurfaces(CKapDoc* pDoc, CRRoofSurface* pSurface, CRRoofSurface*& pOpposite,
                                CRRoofSurface*& pEnd);
void vGetOppositeAndEndFallback(CKapDoc* pDoc, CRRoofSurface* pSurface, CRRoofSurface*& pOpposite,
                                CRRoofSurface*& pEnd);
bool bGetRidgePoints(CRRoofSurface* pA, CRRoofSurface* pB, CGPointArray& aPoints);
void vAddRidgeSamples(const CGLine& line, CGPointArray& aPoints);
int nCountLowestAt(const CObArray& aSurfaces, CRRoofSurface* pSurface, const CGPointArray& aPoints);
bool bGetHipEdge(CRRoofSurface* pSurface, const CGLine& ridge, CGLine& edge);
bool bGetSlopedEdgeByRays(const CGPointArray& aOutline, const CGLine& ridge, CGLine& edge);
bool bGetSlopedEdgeOnLine(const CGPointArray& aOutline, const CGPoint& p, double dAngle, CGLine& edge);
bool bGetHighestPntOver(CRRoofSurface* pA, CRRoofSurface* pB, CGPoint& ptResult);
bool bGetRidgeEndPnt(CRRoofSurface* pA, CRRoofSurface* pB, CRRoofSurface* pC, CGPoint& ptResult);

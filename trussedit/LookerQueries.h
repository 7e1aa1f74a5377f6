// Questions the area lookers ask about the roof model: which surfaces close
// a corner or a valley, where a valley meets the roof it runs into, and
// which trusses bound the same stretch of loose timber.
#pragma once

#include "trussedit/RoofModelQueries.h"

class CGLine;
class CGPoint;
class CKapDoc;
class CRRoofSurface;
class CRRoofSurfaceLine;
class CRTruss;
class CRTrussAr;

// The surface across the ridge carries the framing of a surface's base on
// to the other eave, so it is the base's neighbour for corners and valleys.
inline CRRoofSurface* pGetBaseNeighbour(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    return pGetOppositeSurface(pDoc, pSurface);
}
inline CRRoofSurface* pFindSurfaceAtBasePnt(CKapDoc* pDoc, const CGPoint& p, const CRRoofSurface* pExcluded)
{
    return pGetSurfaceWithBaseEndAt(pDoc, p, pExcluded);
}
inline bool bFindCornerSurfaces(CKapDoc* pDoc, CRRoofSurface* pA, CRRoofSurface* pB, const CGPoint& p1,
                                const CGPoint& p2, CRRoofSurface*& pX, CRRoofSurface*& pY)
{
    return bGetCornerSurfaces(pDoc, pA, pB, p1, p2, pX, pY);
}

// N1 continues the surface over its ridge, N2 lies across the valley, square
// to it: the surface's opposite and end surfaces. Either may come back null.
inline void vGetValleyNeighbours(CKapDoc* pDoc, CRRoofSurface* pSurface, CRRoofSurface*& pN1, CRRoofSurface*& pN2)
{
    vGetOppositeAndEndSurfaces(pDoc, pSurface, pN1, pN2);
}
// The point on the outlines of the valley's surfaces (N1 may be null) that
// also lies on the outline of the third surface.
inline bool bGetValleyPnt(CRRoofSurface* pS, CRRoofSurface* pN1, CRRoofSurface* pN2, CGPoint& ptResult)
{
    return bGetRidgeEndPnt(pS, pN1, pN2, ptResult);
}
inline bool bPlanesCross(CRRoofSurface* pA, CRRoofSurface* pB) { return bBaseMeetsPlaneOf(pA, pB); }
// A level surface line with an end at the point; the direction runs from the
// point to the line's other end.
CRRoofSurfaceLine* pFindLevelLineAt(CRRoofSurface* pSurface, const CGPoint& p, double& dDir);
bool bIsInfillBoundary(const CRTruss* pA, const CRTruss* pB);
// The valley truss of the list nearest to the beam and parallel to it.
CRTruss* pGetNearestValleyTruss(const CRTrussAr& aTrusses, const CRTruss* pBeam);

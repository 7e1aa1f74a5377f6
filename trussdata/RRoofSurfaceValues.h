// Values a member takes from the roof surfaces beside it and from the
// roof stretches of its neighbours.
#pragma once

class CGPoint;
class CGPointArray;
class CKapDoc;
class CObArray;
class CRRoofSurface;
class CRTruss;

// The surface under the point 100 beside the middle of the member's line,
// towards its angle plus the offset.
CRRoofSurface* pGetSideRoofSurface(CKapDoc* pDoc, CRTruss* pTruss, double dOffsetAngle);
// Every roof surface of the document whose outline holds the point; with
// nFlag 0 a point on an outline (0.05) does not count.
void vGetSurfacesAtPnt(CKapDoc* pDoc, const CGPoint& pt, CObArray& aSurfaces, int nFlag);
// The first surface of the first list with a different one of the second.
bool vGetFirstDistinctPair(const CObArray& aFirst, const CObArray& aSecond, CRRoofSurface*& pS1,
                           CRRoofSurface*& pS2);
// The plan distance from the first surface's base line to where the two
// surfaces' planes meet, measured along the segment A-B; 0 for planes
// that do not meet.
double dGetRidgeDistance(CRRoofSurface* pS1, CRRoofSurface* pS2, const CGPoint& ptA, const CGPoint& ptB);
// The highest level stretch of A over the lowest of B.
double dGetStretchClearance(const CGPointArray& aA, const CGPointArray& aB);
// The surface of the same storey whose base runs on the line of the given
// one's base and that rises to the same side; none when none.
CRRoofSurface* pGetAdjacentSurface(CKapDoc* pDoc, CRRoofSurface* pSurface);
// The sloped surface of the same storey whose base runs parallel to the
// given one's and that rises the other way, towards it; none when none.
CRRoofSurface* pGetAdjacentSlopedSurface(CKapDoc* pDoc, CRRoofSurface* pSurface);
// Where the roof over the member peaks, from its start: written into the
// geometry section for hip-end and main trusses whose roof allows it.
void vWriteHipCentreKey(CKapDoc* pDoc, CRTruss& truss, const char* pszFile);

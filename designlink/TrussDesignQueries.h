// Questions the design-file side asks about a framed member and its
// neighbours: cut modes, the roof surfaces beside
// and under a member, the members crossing it and its bearing start.
#pragma once

class CGLine;
class CGPoint;
class CKapDoc;
class CRRoofSurface;
class CRTruss;

// A horizontal-cut rafter over exactly two of the document's roof surfaces.
bool bIsRafterOnTwoSurfaces(CKapDoc* pDoc, CRTruss& truss);
// Where along the member from its start a bearing member may be found.
double dGetMinBearingDist(CKapDoc* pDoc, CRTruss& truss);
// The diagonal hip or hipboard crossing the member nearest its end.
CRTruss* pFindHipAtEnd(CKapDoc* pDoc, CRTruss& truss, int iEnd);
// The surface met from the middle of the member towards axis + angle.
CRRoofSurface* pFindSurfaceBeside(CKapDoc* pDoc, CRTruss& truss, double dAngle);
CRRoofSurface* pFindSurfaceUnder(CKapDoc* pDoc, CRTruss& member);
// The line crosses the member's extent line or one of its two faces.
bool bCrossesTruss(const CGLine& line, CRTruss& truss, CGPoint& ptResult);
// Members of the mark that carry a gable ladder, the member itself included
// (the count of the mark's members that stand for several trusses).
int nCountLadderTrusses(CRTruss& truss, CKapDoc* pDoc);

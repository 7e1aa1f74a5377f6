// Cutting roof surface outlines where the surfaces meet: every surface starts
// with its whole plane outline and loses what lies beyond its hips, valleys
// and junctions. The outline helpers work on plain point arrays so that the
// same cut serves every pair of surfaces.
#pragma once

class CGPoint;
class CGPointArray;
class CObArray;
class CRRoofSurface;

// The whole run over the surfaces of the set; surfaces of planes without
// automatic cutting leave the set on the way.
void vCutSurfaces(CObArray& aSurfaces);

// The first vertex the point equals, else the first edge it lies on (the
// edge from that vertex to the next); -1 when off the outline.
int nLocateOnOutline(const CGPointArray& aPolygon, const CGPoint& p, bool& bOnEdge);
// The piece of the segment inside the outline whose end lies nearest the
// reference height, that end first; heights are the surface's. False when
// no piece lies inside.
bool bClipSegmentToPolygon(const CRRoofSurface& surface, const CGPointArray& aPolygon, CGPoint& ptA,
                           CGPoint& ptB, double dRefHeight);
// Repeated points and spikes out.
void vCleanPolygon(CGPointArray& aPolygon);
// The polyline splits the outline between its ends; the mode decides the part
// kept where the cut crosses the first edge: 0 where the surface is higher,
// 1 the first point's part, 2 the other part, 3 where it is lower. A cut
// that misses the first edge keeps the first point's part, unless
// bRuleEverywhere lets mode 0 decide there too.
void vCutPolygon(CGPointArray& aPolygon, const CGPointArray& aPolyline, const CRRoofSurface& surface,
                 const CRRoofSurface& other, int nMode, bool bRuleEverywhere = false);
// The part holding the keep point stays; the outline is emptied when
// neither does.
void vCutPolygonKeeping(CGPointArray& aPolygon, const CGPointArray& aPolyline, const CRRoofSurface& surface,
                        const CRRoofSurface& other, const CGPoint& ptKeep);

// A point 5 beside the segment's middle on the side where the other surface
// is not higher; false when it is higher on both sides.
bool bGetHigherSidePnt(const CRRoofSurface& surface, const CRRoofSurface& other, const CGPoint& ptA,
                       const CGPoint& ptB, CGPoint& ptResult);
CGPoint GetKeepPnt(const CRRoofSurface& surface, const CRRoofSurface& other, const CGPointArray& aPolyline);
// For a flat surface: the side where the other surface rises above its level.
CGPoint GetFlatKeepPnt(const CRRoofSurface& surface, const CRRoofSurface& other, const CGPointArray& aPolyline);

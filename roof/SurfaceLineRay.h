// The roof edge a ray from a plan point meets first, over the whole roof of
// the active document.
#pragma once

class CGPoint;
class CObArray;
class CRRoofSurfaceLine;

// Null when no surface line of any roof plane lies in that direction.
CRRoofSurfaceLine* pGetSurfaceLineByRay(const CGPoint& p, double dAngle);
// The same over the roof surfaces of a list; a line met within 0.0005 of
// an earlier one's distance does not replace it. pDist receives the distance.
CRRoofSurfaceLine* pGetSurfaceLineByRayIn(const CObArray& aSurfaces, const CGPoint& p, double dAngle,
                                          double* pDist = nullptr);

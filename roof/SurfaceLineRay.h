// The roof edge a ray from a plan point meets first, over the whole roof of
// the active document.
#pragma once

class CGPoint;
class CObArray;
class CRRoofSurfaceLine;

// Null when no surface line of any roof plane lies in that direction.
CRRoofSurfaceLine* pGetSurfaceLineByRay(const CGPoint& p, double dAngle);
// The same over the roof surfaces of a list.
CRRoofSurfaceLine* pGetSurfaceLineByRayIn(const CObArray& aSurfaces, const CGPoint& p, double dAngle);

// The hip end a ray runs into: the triangular roof surface it meets first.
#pragma once

class CGPoint;
class CKapDoc;

// The midpoint of the surface's base line and the direction from there up
// to its apex; false when the ray meets no triangular surface.
bool bFindHipEndBase(CKapDoc* pDoc, const CGPoint& ptFrom, double dAngle, CGPoint& ptBase, double& dDirection);

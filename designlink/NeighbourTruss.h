// The truss next to another one, seen from a point beside it.
#pragma once

class CGPoint;
class CKapDoc;
class CRTruss;

// The nearest other truss that a ray from the point, square to the truss and
// away from it on the point's side, meets; null when it meets none.
CRTruss* pFindNeighbourTruss(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& pt);

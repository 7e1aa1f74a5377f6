// The members that close a hip end beside a hip truss: diagonal hips and
// hipboards.
#pragma once

class CKapDoc;
class CRTruss;

// The diagonal hip, else the hipboard, that crosses the hip's line nearest
// to its end on that side; null when none.
CRTruss* pFindHipNeighbour(CKapDoc* pDoc, CRTruss* pHip, int nSide);

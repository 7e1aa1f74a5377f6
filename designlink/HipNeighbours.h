// The members that close a hip end beside a hip truss: diagonal hips and
// hipboards.
#pragma once

class CKapDoc;
class CRTruss;

// The project's hipboard mode; 2 for a diagonal hip or hipboard while the
// project puts hipboards on its diagonal hips (setting 31 is 3).
int nGetHipBoardMode(CKapDoc* pDoc, const CRTruss* pTruss);
// The diagonal hip, else the hipboard, that crosses the hip's line nearest
// to its end on that side; null when none.
CRTruss* pFindHipNeighbour(CKapDoc* pDoc, CRTruss* pHip, int nSide);

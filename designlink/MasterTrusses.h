// The trusses a truss relates to: the master truss that carries a truss of
// a hip end (the design jobs create and design it first), the nearest truss
// of a type along a ray, and small codes used when outlines are placed.
#pragma once

class CGLine;
class CGPoint;
class CKapDoc;
class CObArray;
class CRTruss;

// The nearest dormer truss parallel to the line whose line the line's
// midpoint projects onto; of two within 1 of each other, the one running
// the line's way.
CRTruss* pFindParallelMaster(const CObArray& aTrusses, const CGLine& line, bool bDesignFileOnly);
CRTruss* pFindMasterTruss(CKapDoc* pDoc, CRTruss* pTruss);
// Of the trusses of the catalogue type that the ray crosses, the one it
// crosses first.
CRTruss* pFindTrussOnRay(const CObArray& aTrusses, int nTypeIndex, const CGPoint& pt, double dAngle);
// The same over the active project, counting only crossings ahead of the point.
CRTruss* pFindTrussAhead(int nTypeIndex, const CGPoint& pt, double dAngle);
// Project setting 31, a diagonal hip or hipboard taking 2 for 3.
short nGetHipChamferMode(CKapDoc* pDoc, const CRTruss* pTruss);
// 2 when the point lies left of the line, else 0; and the other way round.
short nSideCode(const CGLine& line, const CGPoint& pt);
short nSideCodeRight(const CGLine& line, const CGPoint& pt);

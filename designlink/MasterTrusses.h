// The trusses a truss relates to: the master truss that carries a truss of
// a hip end (the design jobs create and design it first), the nearest truss
// of a type along a ray, and small codes used when outlines are placed.
#pragma once

class CGLine;
class CGPoint;
class CKapDoc;
class CObArray;
class CRObject;
class CRRoofSurface;
class CRTruss;

// The nearest dormer truss parallel to the line whose line the line's
// midpoint projects onto; of two within 1 of each other, the one running
// the line's way.
CRTruss* pFindParallelMaster(const CObArray& aTrusses, const CGLine& line, bool bDesignFileOnly);
CRTruss* pFindMasterTruss(CKapDoc* pDoc, CRTruss* pTruss);
// Of the trusses of the catalogue type that the ray crosses, the one it
// crosses first.
CRTruss* pFindTrussOnRay(const CObArray& aTrusses, int nTypeIndex, const CGPoint& pt, double dAngle);
// The same over the active project, counting only crossings ahead of the
// point; with an object, only trusses of its storey (the floor below's
// members lying between in plan are no neighbours of a roof's member).
CRTruss* pFindTrussAhead(int nTypeIndex, const CGPoint& pt, double dAngle, CRObject* pStoreyOf = nullptr);
// Project setting 31, a diagonal hip or hipboard taking 2 for 3.
short nGetHipChamferMode(CKapDoc* pDoc, const CRTruss* pTruss);
// 2 when the point lies left of the line, else 0; and the other way round.
short nSideCode(const CGLine& line, const CGPoint& pt);
short nSideCodeRight(const CGLine& line, const CGPoint& pt);
// The longest diagonal hip or hipboard crossing the truss on the side of
// end 0 or 1 of it, seen from where the roof above it peaks.
CRTruss* pFindLongestHipCrossing(CKapDoc* pDoc, CRTruss* pTruss, short nSide);
// The roof surface the truss lies in: level along it, or for a kind-163
// member sloping along it.
CRRoofSurface* pFindLevelSurface(CKapDoc* pDoc, CRTruss* pTruss);
// The roof surface beside the truss towards its angle plus the offset;
// none where that surface rises away from the truss.
CRRoofSurface* pFindRoofSurfaceAhead(CKapDoc* pDoc, CRTruss* pTruss, double dAngleOffset);
// The lowest roof surface just left of the truss's middle.
CRRoofSurface* pGetRoofSurfaceBeside(CKapDoc* pDoc, CRTruss* pTruss);
// For a valley, the valleys parallel to it ending at the roof line it starts
// from (1 without such a line); 0 for any other member.
int nCountTrussesAtRoofLine(CRTruss* pTruss, CKapDoc* pDoc);
// The timber-size value a loose-timber member takes from its master truss
// when its catalogue type follows the main truss (rule 1) or goes one size
// above it (rule 2); the default for every other member, code or rule.
int nGetMasterDimValue(int nDefault, short nCode, CRTruss* pTruss, CKapDoc* pDoc);

// Questions about trusses in plan and in height: neighbours, supports, the
// roof above a segment, the steepest surface along a truss and a few line
// helpers. Nothing here keeps state.
#pragma once

#include "platform/afx/AfxTempl.h"

class CGLine;
class CGPoint;
class CGPointArray;
class CKapDoc;
class CObArray;
class CRObject;
class CRRoofSurface;
class CRTransform;
class CRTruss;
class CRTrussAr;

// The nearest other truss of the document's main truss array that a ray from
// the point meets, square to the truss and away from it on the point's side
// of its centre line; null when it meets none.
CRTruss* pFindTrussAcross(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& pt);
// The nearest parallel truss whose middle lies over the truss, on each
// side; true only when both sides have one.
bool bFindParallelNeighbours(CRTruss* pTruss, CRTrussAr& aTrusses, CRTruss*& pLeft, CRTruss*& pRight);
// Whether every truss's plan length lies within 1 of the first one's.
bool bAllSameLength(const CObArray& aTrusses);
// The height of a joist or trimmer carrying an end of another joist or
// trimmer; false when the carrier does not carry it.
bool bGetJoistSupportHeight(CRTruss* pCarrier, CRTruss* pJoist, double& dHeight);
// The height at which the truss bears: its fixed level, the joist or trimmer
// it hangs from, else its wall supports nearest its ends. The point and the
// angle are its callers' and play no part.
bool bGetSupportHeight(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& pt, double dAngle, double& dHeight,
                       CRTruss* pOther);
// The level at which the carrier carries a member at the point: its fixed
// level, the joist or trimmer bearing it gives the member, else its level
// between its wall supports where the line through the point at the angle
// crosses it.
bool bGetCarryingLevel(CKapDoc* pDoc, CRTruss* pCarrier, const CGPoint& pt, double dAngle, double& dLevel,
                       CRTruss* pCarried);
// The highest roof point over a segment: the ridge or top corner the
// segment crosses, else the highest crossing with any surface's lines. With
// an object, only the roofs of its storey (setting 161): the floor above's
// roof over a member in plan is not the one it lies under.
bool bGetRoofPointOverSegment(CKapDoc* pDoc, const CGPoint& p1, const CGPoint& p2, CGPoint& ptOut,
                              CRObject* pStoreyOf = nullptr);
// The largest plane angle of the roof surfaces with a line along the truss
// at one of its ends; false (and 0) when none runs along it.
bool dGetSteepestSurfaceAlong(CKapDoc* pDoc, CRTruss* pTruss, double& dAngle);
// Where a rising support run meets a falling one (x along the truss, z up),
// with the two slopes.
bool bFindSupportApex(const CGPointArray& aPairs, CGPoint& ptApex, double& dRising, double& dFalling);
bool bIsEvenSupportList(const CGPointArray& aPnts);
// The first crossing of the segment with the truss's extent line, else
// with its side-0 face, else with its far face.
bool bSegmentCrossesTruss(const CGLine& segment, CRTruss* pTruss, CGPoint& ptOut);
// A loose timber that no truss but other loose timber or its own end
// links crosses.
bool bIsUncrossedLooseTimber(CRTruss* pTruss, CKapDoc* pDoc);
bool bGetFirstPntOffLine(const CGPointArray& aPnts, const CGLine& line, CGPoint& ptOut);
// Whether the surface climbs away from the truss's middle in the truss's
// direction turned by the offset.
bool bRoofRisesBeside(const CRRoofSurface& surface, CRTruss* pTruss, double dAngleOffset);
// A rafter with horizontal end cuts whose middle lies in exactly two roof
// (not ceiling) surfaces.
bool bIsRafterUnderTwoSurfaces(CKapDoc* pDoc, CRTruss* pTruss);
// The feet of the point on the extent lines of A and B, moved sideways by
// the distance away from A's middle.
CGLine& GetShiftedFootLine(CGLine& line, CRTruss* pTrussA, CRTruss* pTrussB, const CGPoint& p, double dDist);
void vTransformLine(const CRTransform& transform, CGLine& line);
void vTransformLines(const CRTransform& transform, CArray<CGLine, const CGLine&>& aLines);
// An end reaching out further than 0.9 becomes a fixed end of type 0.
void vFixExtendedEnds(CRTruss* pTruss);

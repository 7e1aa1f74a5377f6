// Plan geometry helpers for framed members.
#pragma once

class CGPoint;
class CGPointArray;
class CKapDoc;
class CRTruss;
class CRTrussAr;

// Both end levels given, neither end following its line any more.
void vSetTrussEndLevels(CRTruss* pTruss, double dZ0, double dZ1);
// Every point of the outline at P in plan goes to Q, with its height taken
// on the slope of its edge piece.
void vMoveOutlineCorner(const CGPoint& p, const CGPoint& q, CGPointArray& aOutline);
// The wall crossings of A-B nearest to A and to B; the ends themselves when
// no wall is crossed.
void vSnapLineToWalls(CKapDoc* pDoc, const CGPoint& a, const CGPoint& b, CGPoint& ptA, CGPoint& ptB);
// A two-point line becomes the pairs of its pieces outside the joists (and
// rim boards) that cut it.
void vFitLineBetweenJoists(short nFamily, short nVariant, CGPointArray& aLine);
// Moves the truss sideways until its extent line passes through the point.
void vMoveTrussThrough(CRTruss* pTruss, const CGPoint& p);
// The trusses between the outer two move to equal spacing and take it,
// rounded to the module, as the spacing their loads are taken over; their
// layout spacing is not theirs to change here.
void vSpreadEvenly(CRTrussAr& aTrusses);

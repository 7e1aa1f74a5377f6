// Plan geometry helpers for framed members.
#pragma once

class CGPoint;
class CGPointArray;
class CKapDoc;
class CRTruss;
class CRTrussAr;

// Segment A-B clipped where it crosses the cutting segment C-D: mode 1
// keeps A to the crossing, mode 2 the crossing to B, any other mode writes
// nothing. Segments that do not cross within both give the whole of A-B.
// The crossing keeps the height of the end it replaces.
void vClipLine(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d, int nMode, CGPoint& p,
               CGPoint& q);
// The end pair of an outline (the last pair when a truss is given, else the
// first) slides along the outline's first-to-last direction onto the line
// through P at the angle.
void vCutOutlineEnd(const CRTruss* pTruss, const CGPoint& p, double dAngle, CGPointArray& aOutline);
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

// Numbers taken from a truss, its timber sizes, a roof surface or a few
// points. Nothing here keeps state or changes a truss; only the output
// arrays handed in are filled.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CGLine;
class CGPoint;
class CGPointArray;
class CKapDoc;
class CObArray;
class CRRoofSurface;
class CRTruss;
class CRTrussAr;
class CWnd;

// A designed member answers with the largest entry of the design
// program's member kind; an undesigned one with its own entry of the id.
int nGetTrussDimValue(const CRTruss* pTruss, short nId, short nKind);
double dGetDimValue14(const CRTruss* pTruss);
// Chord depth: the top chord's, else the bottom chord's once designed.
double dGetMemberDepth(const CRTruss* pTruss);
// Depth of a metal-web joist: both chords and its web.
double dGetDimTotal26(const CRTruss* pTruss);
// The height the lists give a trimmer: its coded dimension 14.
double dGetCodedHeight(const CRTruss* pTruss);
// The pieces a basic truss stands for (its fixed count, else its
// quantity); -1 when it is no basic truss or the count is unknown.
int nGetBasicTrussPieces(CKapDoc* pDoc, CRTruss* pTruss);
// The end-size entry of the truss end nearer the point's foot.
double dGetEndDimNear(const CRTruss* pTruss, const CGPoint& p);
// 1 when the point lies nearer placement point 0, else 2.
short nGetNearerEnd(const CRTruss* pTruss, const CGPoint& p);
double dSlopeLength(double dLength, const CRRoofSurface& surface);
double dGetRunForRise(double dHeightA, double dHeightB, double dPitch, double dThickness);
// The mean distance to the nearest parallel truss on each side; the load
// spacing when the truss lacks a neighbour on one side.
double dGetMeanSpacing(CRTruss* pTruss, CRTrussAr& aTrusses);
// To the module of the active project's design code, up when the value
// lies more than 0.9 above a whole module.
double nRoundToModule(double dValue);
// A centre spacing as the copy commands store it: to the module as above.
inline double dRoundSpacing(double dSpacing) { return nRoundToModule(dSpacing); }
// P0, the inner points and P1 of the equal steps not longer than the
// longest step; the step.
double dDivideSegment(const CGPoint& p0, const CGPoint& p1, double dLongestStep, CGPointArray& aPnts);
// Rise of the highest sloped chord over the outline's extent in x, for
// point pairs in truss coordinates.
double dGetChordRise(const CGPointArray& aPairs);
// Whether the lower point of the widest sloped support run lies at or
// beyond the truss's mid length.
bool bLowEndInSecondHalf(CKapDoc* pDoc, CRTruss* pTruss);
int nFindNearValue(const CArray<double, double>& aValues, double dValue);
// The stage of a hip-end truss among the members of its design in the list:
// the index of the first station within 100 of its own setback (variants 3
// and 8: of the point's distance to the truss's far extreme); 0 when none.
int nGetHipStationIndex(CRTruss* pTruss, const CObArray& aTrusses, const CGPoint& pt);
// 0: the truss line does not cross the segment near the point; 2 when the
// truss's far end lies left of the segment's direction, else 1.
short nGetTrimSide(CRTruss* pTruss, const CGPoint& ptStart, const CGPoint& ptEnd, const CGPoint& p);
// The quantity per mark of the first truss carrying the mark (case
// ignored), 0 when none does. A mark the design program never counted
// (-1) counts its pieces on the plan, so lists never print -1.
short nGetMarkQuantity(const CString& strMark, const CObArray& aTrusses);
// The level a truss bears at: its own set level, else its support height,
// else the project's base height plus its level; without a truss the
// project's default level.
double dGetTrussLevel(CKapDoc* pDoc, CRTruss* pTruss);
// For a hip diagonal whose end 0 rests on no truss, the smallest x of its
// support points; 0 otherwise.
double dGetLowestSupportX(CKapDoc* pDoc, CRTruss* pTruss);
// Whether direction a halves the angle between b and c, modulo 180.
bool bIsBisectingAngle(double a, double b, double c);
// 0 to 2 for the checked one of the first three buttons, 3 for the fifth
// (when given), else -1; the fourth id is not a button.
short nGetCheckedChoice(CWnd* pDialog, const UINT aIds[5]);
// False when a line of the list passes through p or q other than at its
// own ends.
bool bNoLineThroughPnts(const CArray<CGLine, const CGLine&>& aLines, const CGPoint& p, const CGPoint& q);

// The members and braces the wind bracing places in one bay or one run of
// trusses, and the wall line of a bay that the automatic brace generators
// share.
#pragma once

#include "drawing/RTrussPolygon.h"

class CGLine;
class CGPoint;
class CKapDoc;
class CRTruss;
class CRTrussAr;
class CObArray;
class CRWeb;
template <class V, class T> class CGMinValue;
template <class V, class T> class CGMaxValue;

// What the wind bracing dialog keeps between runs, for every document, until
// the program ends.
struct CRWindBraceValues
{
    int nNumber = 1;
    // 0 top chord, 1 bottom chord, 2 both.
    int nFollowChord = 0;
    double dRidgeDistance = 100.0;
    double dOverhang = 50.0;
    double dBeamOffset = 0.0;
    int bSteel = 0;
};
CRWindBraceValues& rKeptWindBraceValues();

// The overhang the wind bracing dialog keeps between runs; 50 at start.
double& dKeptWindOverhang();

// The part of A-B between its wall crossings (A-B itself when it crosses
// none), and that line lengthened by the overhang at both ends. With a truss
// given, only the walls of its storey count.
void vFitLineToWalls(CKapDoc* pDoc, const CGPoint& ptA, const CGPoint& ptB, double dOverhang, CGLine& wallLine,
                     CGLine& extendedLine, CRTruss* pStoreyOf = nullptr);
void vCollectWallCrossings(const CObArray& aWalls, const CGPoint& ptA, const CGPoint& ptB,
                           CGMinValue<double, double>& dMin, CGMaxValue<double, double>& dMax);
void vExtendSingleWallRange(const CGPoint& ptA, const CGPoint& ptB, CGMinValue<double, double>& dMin,
                            CGMaxValue<double, double>& dMax);

// ---- One bay ----------------------------------------------------------------
// nChord 0 top, 1 bottom; t2 follows t1 across the run. Wind brace members
// and end beams go to list A, K bracing members to list B.
void vCreateWindBraceMembers(CKapDoc* pDoc, int nWindBraceType, int nChord, double dRidgeDistance, CRTruss* t1,
                             CRTruss* t2, CRTrussAr& aListA, CRTrussAr& aListB);
void vCreateEndBeams(CKapDoc* pDoc, CRTruss* t1, CRTruss* t2, const CGLine& line, CRTrussAr& aList);
// A new beam through P from t1 to t2, already in the document.
CRTruss* pCreateBeamBetween(CKapDoc* pDoc, CRTruss* t1, CRTruss* t2, const CGPoint& P);
void vOrientBeam(CRTruss* pBeam, const CGPoint& ptMidOfSecond);
double dRidgeDistanceInPlan(CKapDoc* pDoc, const CGPoint& ptA, const CGPoint& ptQ, double d);

// ---- K bracing
// ----------------------------------------------------------------
void vCreateKBracing(CKapDoc* pDoc, CRTruss* t1, CRTruss* t2, CRTruss* M1, CRTruss* M2, CRTrussAr& aListB);
// In the truss's plane: x along the truss, y up.
CGLine GetWebLineInTruss(const CRWeb& web, const CRTrussPolygonAr& aPolygons, double dThickness, double dOffset);
// The line with its ends carried to the far faces of the chords it meets;
// the flags tell which ends moved.
CGLine GetLineToChordFaces(const CGLine& line, const CRTrussPolygonAr& aPolygons, bool* pbStartMoved = nullptr,
                           bool* pbEndMoved = nullptr);
bool bKMemberNeedsReverse(CRTruss* pK, CRTruss* M1, CRTruss* M2);

// ---- Diagonals
// ------------------------------------------------------------------
void vCreateSteelDiagonals(CKapDoc* pDoc, const CRTrussAr& aListA, const CRTrussAr& aRun, CRTrussAr& aEndBeams);
void GetSteelDiagonalLines(CRTruss* pMember, CRTruss* pFirst, CRTruss* pLast, CArray<CGLine, const CGLine&>& aLines);
CGPoint GetNearestFootOnLine(const CGLine& line, const CGPoint& r, const CGPoint& s);
void vCreateEndBeamsOfRun(CKapDoc* pDoc, CRTruss* a, CRTruss* b, CRTrussAr& aList);
void vCreateTimberDiagonals(CKapDoc* pDoc, const CRTrussAr& aListA);
// Moves the members aligned with the first one from the list to the group.
void vTakeAlignedMembers(CRTrussAr& aMembers, CRTrussAr& aGroup);
void vGetFacingFaceLines(CRTruss* m1, CRTruss* m2, CGLine& F1, CGLine& F2);
void vSetZOnRoof(CKapDoc* pDoc, CGPoint& p);
void vAddWindBrace(CKapDoc* pDoc, const CGPoint& P, const CGPoint& Q, CRTruss* pTruss);

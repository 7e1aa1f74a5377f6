// The wall line of a bay, shared by the wind bracing and the automatic brace
// generators.
#pragma once

class CGLine;
class CGPoint;
class CKapDoc;

// The overhang the wind bracing dialog keeps between runs; 50 at start.
double& dKeptWindOverhang();

// The part of A-B between its wall crossings (A-B itself when it crosses
// none), and that line lengthened by the overhang at both ends.
void vFitLineToWalls(CKapDoc* pDoc, const CGPoint& ptA, const CGPoint& ptB, double dOverhang, CGLine& wallLine,
                     CGLine& extendedLine);

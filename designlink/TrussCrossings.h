// What a newly drawn member does to the members it meets: the pieces a
// noggin or rim board is cut into between the joists, the marks it keeps to
// one design each, and the small level lookup the draw command needs.
#pragma once

#include "platform/afx/AfxString.h"

class CGPoint;
class CGPointArray;
class CKapDoc;
class CRTruss;
class CRTrussAr;

// A list of two points becomes the pieces of that line between the members
// that cut it: metal-web joists and rim boards, or every member when a rim
// board is drawn. Consecutive pairs of start and end points; unchanged when
// nothing cuts the line.
void vSplitAcrossTrusses(CKapDoc* pDoc, int nFamily, int nVariant, CGPointArray& aPnts);

// The level a joist under the truss sits at: its level, which may be kept
// relative to its end level; project double 60 without a truss.
double dGetJoistLevel(CKapDoc* pDoc, CRTruss* pTruss);

// A drawn or changed member whose mark is carried by members of another
// type or length takes the next free mark of its type, so that one mark
// always stands for one design. True when some mark changed.
bool bRegroupTrussMarks(CKapDoc* pDoc, CRTrussAr& aTrusses);

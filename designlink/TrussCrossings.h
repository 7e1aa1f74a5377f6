// What a newly drawn member does to the members it meets: the trusses a
// main, hip or flat truss or a spandrel crosses (to be trimmed or split),
// the pieces a noggin or rim board is cut into between the joists, and the
// small level and dimension lookups the draw command needs.
#pragma once

#include "platform/afx/AfxString.h"

class CGPoint;
class CGPointArray;
class CKapDoc;
class CRTruss;
class CRTrussAr;

// Spandrels, and main, hip, hip corner and flat trusses: members that other
// trusses stop at or are split by.
bool bIsCuttingType(int nFamily, int nVariant);

// The trusses of the document (visible layers only, the members linked at
// the member's ends left out) whose placement line crosses the member's;
// appended to aCrossed. The count found; 0 for a member that cuts nothing.
int nCollectCrossedTrusses(CKapDoc* pDoc, CRTruss* pMember, CRTrussAr& aCrossed);
// Each truss of the list is shortened to the member's nearer face, keeping
// its part on the left of the member's line when bLeft is set, else its
// part on the right, and its cut end is linked to the member.
void vTrimCrossedTrusses(CKapDoc* pDoc, CRTrussAr& aCrossed, CRTruss* pMember, bool bLeft);
// The trusses of the list that the member crosses are each split in two
// around the member's thickness; the number split.
int nSplitCrossedTrusses(CRTruss* pMember, CRTrussAr& aTrusses, CKapDoc* pDoc);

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

// Copies laid across a spandrel, main, hip or flat truss of the project are
// trimmed to it, keeping the part on the side of ptSource (where the copied
// truss lies), and the trimmed copies are re-marked where their mark now
// stands for another length. True when some copy changed.
bool bUpdateAfterCopy(CKapDoc* pDoc, CRTrussAr& aCopies, const CGPoint& ptSource);

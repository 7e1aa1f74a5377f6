// Splitting trusses where a line, a point or another truss meets them, and
// the trusses a truss crosses: the split and trim commands and the truss
// drawing command work through these.
#pragma once

#include "platform/afx/AfxColl.h"

class CGLine;
class CGPoint;
class CGPointArray;
class CKapDoc;
class CRTruss;
class CRTrussAr;

bool bIsCrossingCandidate(const CRTruss* pTruss);

// Splits each truss at its point: the truss keeps its start and a new one
// takes its end; with a splitting truss both halves stop at its faces and
// link to it. The number of new trusses.
int nSplitTrusses(CKapDoc* pDoc, CRTruss* pSplitter, const CObArray& aTrusses, const CGPointArray& aPoints);
int nSplitTrussesByLine(const CGLine& segment, const CObArray& aSelection, CKapDoc* pDoc);
int nSplitTrussesAtPoint(const CGPoint& p, const CObArray& aSelection, CKapDoc* pDoc);
int nSplitTrussesByTruss(CRTruss* pSplitter, const CObArray& aTrusses, CKapDoc* pDoc);
// Appends the trusses whose centre lines cross the truss's faces.
int nGetCrossingTrusses(CRTruss* pTruss, CRTrussAr& aCrossing);
// Trims, or cuts on site, the trusses of the array the new truss runs
// through, after the user chose how they are marked.
void vTrimCrossingTrusses(const CObArray& aTrusses, CRTruss* pNew, int nSide);
// Where the halves of s stop at the faces of t when t splits s.
void vGetWebEndPoints(CRTruss* s, CRTruss* t, CGPoint& p1, CGPoint& p2);
